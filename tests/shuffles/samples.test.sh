#!/usr/bin/env bash
# The stand-in's shuffle boards, profession pages and batches read as their records and are
# already in the one written form, so the page sees them byte for byte as they stand.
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

check ShuffleAnswer shuffles
check ShuffleAnswer shuffles.empty
check ShuffleAnswer shuffles.none
check ProfessionAnswer profession
check ProfessionAnswer profession.none
check ProfessionAnswer profession.empty
check BatchAnswer batch
check BatchAnswer batch.short
check BatchAnswer batch.gone

exit $((failures > 0))
