#!/usr/bin/env bash
# Runs one end-to-end driver (tests/e2e/<name>.mjs) in a desktop of its own: a private X server, a
# private D-Bus session with a fresh, unlocked keyring, fresh XDG folders in which the stub browser
# is the only web browser, so that the program never reaches the machine's keyring or a real
# browser. Everything runs under one time limit; screenshots land in the build folder.
#   bash desktop.sh <driver name> <time limit in seconds on an idle machine>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
driver=$1
# The factors that stretch the run's time limit below and every wait of the driver.
source "$here/../support/time_factors.sh"
limit=$(scaled_seconds "$2")
bin=${TAVIK_BIN:?}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="$bin/e2e/$driver"
rm -rf "$shots"
mkdir -p "$shots"

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" XDG_STATE_HOME="$work/state"
mkdir -p "$HOME" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_DATA_HOME/applications/tavik-stub-browser.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Stub browser
Exec=$here/stub-browser.sh %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
NoDisplay=true
EOF
cat >"$XDG_CONFIG_HOME/mimeapps.list" <<EOF
[Default Applications]
x-scheme-handler/http=tavik-stub-browser.desktop
x-scheme-handler/https=tavik-stub-browser.desktop
EOF
# The system's shared data without its applications: the machine's real browsers stay out of
# reach, while the schemas, icons and the MIME database are still found.
mkdir -p "$work/system"
for entry in /usr/share/*; do
  [[ $(basename "$entry") == applications ]] || ln -s "$entry" "$work/system/"
done
export XDG_DATA_DIRS="$work/system" XDG_CONFIG_DIRS="$work/system-config"
export TAVIK_E2E_BROWSER_LOG="$work/browser.log" TAVIK_E2E_HOLD="$work/hold-browser"
export NO_AT_BRIDGE=1 NO_COLOR=1
# One language whatever the machine's, so that the program's messages, the C library's among them,
# read as the drivers expect.
export LC_ALL=C.UTF-8
unset LANGUAGE
# How the desktop's keyring daemon starts, fresh and unlocked, returning once it serves the bus; a
# driver starts it again so.
export TAVIK_E2E_KEYRING_START="echo -n e2e | $(printf %q "$here/../support/start-keyring.sh")"

# `timeout` signals its whole process group, so the X server, the bus, the keyring, the stand-in,
# the driver and the program all end with it. Script tests run side by side: the search for a
# free display starts at a random number so that two of them do not race for the same one.
timeout -k 10 "$limit" xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1920x1200x24" \
  dbus-run-session -- bash -c '
    eval "$TAVIK_E2E_KEYRING_START" || exit
    exec node "$0" "$1" "$2" "$3"' \
  "$here/$driver.mjs" "$bin" "$work" "$shots"
