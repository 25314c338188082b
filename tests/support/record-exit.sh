#!/usr/bin/env bash
# Stands in for the program where WebKitWebDriver starts it, so that a test sees how the program
# ended: runs $TAVIK_PROGRAM with the driver's arguments and appends its exit status to
# $TAVIK_EXIT_LOG, one line a run.
"${TAVIK_PROGRAM:?}" "$@"
status=$?
echo "$status" >>"${TAVIK_EXIT_LOG:?}"
exit "$status"
