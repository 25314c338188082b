#!/usr/bin/env bash
# The stand-in's crate and farming boards read as their records and are already in the one written
# form, so the page sees them byte for byte as they stand; the scrambled answers of the tests read
# as the same boards.
set -u
tool="${TAVIK_BIN:?}/record-check"
samples="${TAVIK_SRC:?}/tests/standin/samples/v1/views"
answers="${TAVIK_SRC:?}/tests/farms/answers"
failures=0

check() {  # check <record> <file> <file holding the expected text>
    local output
    if ! output=$("$tool" "$1" < "$2"); then
        echo "$2 is no $1: $output"
        failures=$((failures + 1))
    elif [[ "$output" != "$(cat "$3")" ]]; then
        echo "$2 does not read as $3; it reads as: $output"
        failures=$((failures + 1))
    fi
}

for name in crates crates.empty; do
    check CrateAnswer "$samples/$name.json" "$samples/$name.json"
done
for name in farming farming.none farming.empty; do
    check FarmAnswer "$samples/$name.json" "$samples/$name.json"
done
check CrateAnswer "$answers/crates.noncanonical.json" "$samples/crates.json"
check FarmAnswer "$answers/farming.noncanonical.json" "$samples/farming.json"

exit $((failures > 0))
