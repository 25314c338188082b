#!/usr/bin/env bash
# The shell's checks that need a real window, run inside a private X server and D-Bus session.
set -euo pipefail
NO_AT_BRIDGE=1 xvfb-run -a dbus-run-session -- "${TAVIK_BIN:?}/tests_platform" --gtest_filter='ShellTest.*'
