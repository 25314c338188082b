#!/usr/bin/env bash
# The stand-in's flip boards and send replies read as their records and are already in the one
# written form, so the page sees them byte for byte as they stand.
set -u
tool="${TAVIK_BIN:?}/record-check"
samples="${TAVIK_SRC:?}/tests/standin/samples/v1/views"
failures=0

check() {  # check <record> <sample name>
    local file="$samples/$2.json" output
    if ! output=$("$tool" "$1" < "$file"); then
        echo "$2.json is no $1: $output"
        failures=$((failures + 1))
    elif [[ "$output" != "$(cat "$file")" ]]; then
        echo "$2.json is not in the written form; it reads as: $output"
        failures=$((failures + 1))
    fi
}

check FlipAnswer flips
check FlipAnswer flips.empty
check FlipAnswer flips.none
check SendReply send
check SendReply send.nothing

exit $((failures > 0))
