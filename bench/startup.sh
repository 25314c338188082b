#!/usr/bin/env bash
# Start-up benchmark: the companion, signed in against the stand-in with its samples, beside a bare
# WebKitGTK window of the same size showing a static page, run alternately on a private X server
# with a private D-Bus session and a keyring that already holds a sign-in. Prints the medians of
# start → window mapped, → first paint of the page, → final picture, and the resident and
# proportional memory of each whole process tree, with the companion's figures as ratios to the
# bare window's. Paint and memory are measured by bench/startup/screen_watch.cpp (see there).
#   bench/startup.sh [pairs, default 5]
# Each run's frames and processes land in build/bench/startup/. Variables set for this script
# (WEBKIT_DISABLE_COMPOSITING_MODE, TAVIK_LOG, …) reach both programs.
set -euo pipefail

if [[ ${1:-} != --inside ]]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  pairs=${1:-5}
  cd "$root"
  dev/setup bench
  cmake --build --preset bench --target tavik standin bench_bare_window bench_screen_watch >/dev/null
  bin=$root/build/bench
  logs=$bin/startup
  rm -rf "$logs"
  mkdir -p "$logs"
  source "$root/bench/private_home.sh"
  # The screen is the window's size, so the window covers it (there is no window manager).
  timeout -k 10 $((60 + pairs * 90)) xvfb-run -a -n $((100 + RANDOM % 800)) \
    -s "-screen 0 1360x860x24 -br" dbus-run-session -- \
    bash "$0" --inside "$root" "$bin" "$logs" "$work" "$pairs"
  exit
fi

root=$2 bin=$3 logs=$4 work=$5 pairs=$6
echo -n bench | "$root/tests/support/start-keyring.sh"
# The sign-in the companion finds at start, as a finished sign-in leaves it.
printf 'bench-token' | secret-tool store --label='Tavik companion sign-in' \
  service Tavik user companion battletag 'Bench#1234'

"$bin/standin" --samples "$root/tests/standin/samples" >"$work/port" 2>"$logs/standin.log" &
standin=$!
trap 'kill $standin' EXIT
for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.1; done
export TAVIK_SERVER="http://127.0.0.1:$(head -1 "$work/port")"
export TAVIK_DATA_DIR="$work/tavik" TAVIK_WOW_ROOT="$work/wow" TAVIK_ARCHIVE_DIR="$work/archive"
mkdir -p "$TAVIK_WOW_ROOT"

# One run: the watcher's line, prefixed with the program's name. Each run starts with an empty
# cache folder, as a first start does: Mesa keeps compiled shaders there, which would make every
# later composited start faster than the first.
run() {
  local name=$1 log=$2
  shift 2
  local cache
  cache=$(mktemp -d -p "$work")
  echo "$name $(XDG_CACHE_HOME=$cache "$bin/bench_screen_watch" 3 30 "$@" 2>"$log")"
}

# The first pair warms the system's file cache and is not counted.
results=()
for round in $(seq 0 "$pairs"); do
  bare=$(run bare "$logs/bare-$round.log" "$bin/bench_bare_window")
  tavik=$(run tavik "$logs/tavik-$round.log" "$bin/tavik")
  echo "round $round: $bare | $tavik" >&2
  ((round == 0)) || results+=("$bare" "$tavik")
done

printf '%s\n' "${results[@]}" | awk -v pairs="$pairs" '
  function median(list, n,    i, j, t, sorted) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  {
    count[$1]++
    for (f = 2; f <= NF; f++) { split($f, kv, "="); value[$1, kv[1], count[$1]] = kv[2] }
  }
  END {
    split("mapped first_paint final rss_kib pss_kib", keys, " ")
    split("start → window mapped (s)|start → first paint (s)|start → final picture (s)|resident memory, whole tree (MiB)|proportional memory, whole tree (MiB)", labels, "|")
    printf "\n%d pairs, medians\n\n| figure | tavik | bare window | ratio |\n|---|---|---|---|\n", pairs
    for (k = 1; k <= 5; k++) {
      scale = keys[k] ~ /kib/ ? 1024 : 1
      for (i = 1; i <= pairs; i++) {
        t[i] = value["tavik", keys[k], i] / scale
        b[i] = value["bare", keys[k], i] / scale
        r[i] = t[i] / b[i]
      }
      printf "| %s | %.2f | %.2f | %.2f |\n", labels[k], median(t, pairs), median(b, pairs), median(r, pairs)
    }
    for (i = 1; i <= pairs; i++) n[i] = value["tavik", "frames", i]
    printf "\ntavik frames from mapped to final picture (median): %d\n", median(n, pairs)
  }'
