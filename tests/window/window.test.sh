#!/usr/bin/env bash
# The real program in its window, driven through WebKitWebDriver under a private X server and a
# private D-Bus session (so that no session or accessibility daemon outlives the test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program="${TAVIK_WINDOW_PROGRAM:-${TAVIK_BIN:?}/tavik}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Script tests run side by side: the search for a free display starts at a random number so that
# two of them do not race for the same one.
NO_AT_BRIDGE=1 xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1920x1200x24" dbus-run-session -- node "$here/drive_window.mjs" "$program" "$work"
