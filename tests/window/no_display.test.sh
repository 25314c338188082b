#!/usr/bin/env bash
# Without a display the shell cannot be built: one ERROR line "the shell could not run" on standard
# output, nothing on standard error, exit code 1.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -i TAVIK_DATA_DIR="$work" NO_COLOR=1 "${TAVIK_BIN:?}/tavik" >"$work/out" 2>"$work/err"
code=$?
status=0
if [[ $code != 1 ]]; then
    echo "FAIL exit code $code, want 1"
    status=1
fi
if [[ -s $work/err ]]; then
    echo "FAIL standard error is not empty: $(cat "$work/err")"
    status=1
fi
if [[ $(grep -c ' ERROR tavik: the shell could not run error=' "$work/out") != 1 ]]; then
    echo "FAIL no single line 'the shell could not run' in: $(cat "$work/out")"
    status=1
fi
((status)) || echo "ok   the shell that cannot be built ends the program with 1"
exit $status
