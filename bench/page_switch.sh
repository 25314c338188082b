#!/usr/bin/env bash
# Screen-switch benchmark: the companion, signed in against the stand-in with its samples, in its real
# window on a private X server with a private D-Bus session and a keyring that already holds a sign-in,
# driven through WebKitWebDriver: <warm-up> clicks through the rail (every screen's first visits), then
# <switches> more, weighing the page's web process every <every> switches. Prints, per run, the growth
# per 1,000 switches after the warm-up as a least-squares slope (bench/page_switch/switch.mjs tells
# what is weighed and why).
#   bench/page_switch.sh [ours|bare|still] [runs, default 3] [switches, default 3000] [warm-up, default 300] [every, default 100]
# `bare` runs the same screens' markup switched by a plain script in the same window, with the page's
# own code gone: what the web view keeps by itself; `still` clicks the current screen's button each
# time: the driver's own cost.
set -euo pipefail

if [[ ${1:-} != --inside ]]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  page=${1:-ours} runs=${2:-3} switches=${3:-3000} warm=${4:-300} every=${5:-100}
  [[ $page =~ ^(ours|bare|still)$ ]] || { echo "page_switch: the page is ours, bare or still, not $page" >&2; exit 2; }
  cd "$root"
  dev/setup bench
  cmake --build --preset bench --target tavik standin >/dev/null
  bin=$root/build/bench
  # The Node that dev/setup chose for the project, put first on PATH as for the tests.
  node_dir=$(cmake -L -N "$bin" | sed -n 's/^TAVIK_NODE_DIR:PATH=//p')
  [[ -z $node_dir ]] || export PATH=$node_dir:$PATH
  source "$root/bench/private_home.sh"
  # The player's window draws without compositing; only a window under automation composites
  # (src/platform/gtk/rendering.cpp), and composited drawing grows by itself, about 20 MiB per 1,000
  # switches, even where a switch only hides and shows elements already built. So the run draws as the
  # player's window does, unless TAVIK_BENCH_COMPOSITED=1 asks for the automation window's drawing.
  [[ ${TAVIK_BENCH_COMPOSITED:-} == 1 ]] || export WEBKIT_DISABLE_COMPOSITING_MODE=1
  timeout -k 10 $((120 + runs * (switches + warm))) xvfb-run -a -n $((100 + RANDOM % 800)) \
    -s "-screen 0 1920x1200x24" dbus-run-session -- \
    bash "$0" --inside "$root" "$bin" "$work" "$page" "$runs" "$warm" "$switches" "$every"
  exit
fi

root=$2 bin=$3 work=$4
shift 4
echo -n bench | "$root/tests/support/start-keyring.sh"
# The sign-in the companion finds at start, as a finished sign-in leaves it.
printf 'bench-token' | secret-tool store --label='Tavik companion sign-in' \
  service Tavik user companion battletag 'Bench#1234'
mkdir -p "$work/shots"
TAVIK_SRC=$root exec node "$root/bench/page_switch/switch.mjs" "$bin" "$work" "$work/shots" "$@"
