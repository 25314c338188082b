#!/usr/bin/env bash
# The stand-in's market boards and item list read as their records and are already in the one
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

check MarketAnswer market
check MarketAnswer market.empty
check ItemListAnswer items

exit $((failures > 0))
