#!/usr/bin/env bash
# The shell's checks that need a real window, run inside a private X server and D-Bus session,
# after the bridge's checks in the same process: those make script values of their own first.
set -euo pipefail
# Script tests run side by side: the search for a free display starts at a random number so that
# two of them do not race for the same one.
NO_AT_BRIDGE=1 xvfb-run -a -n $((100 + RANDOM % 800)) dbus-run-session -- "${TAVIK_BIN:?}/tests_platform" --gtest_filter='BridgeCallTest.*:ShellTest.*:ShellSignalTest.*'
