#!/usr/bin/env bash
# The stand-in's answers read as their records and are already in the one written form, so the
# page sees them byte for byte as they stand; the table (samples.txt) names each answer's record.
set -u
tool="${TAVIK_BIN:?}/record-check"
src="${TAVIK_SRC:?}"
failures=0

while read -r record answer written; do
    [[ -z $record || $record == \#* ]] && continue
    written=${written:-$answer}
    if ! output=$("$tool" "$record" < "$src/$answer"); then
        echo "$answer is no $record: $output"
        failures=$((failures + 1))
    elif [[ "$output" != "$(cat "$src/$written")" ]]; then
        echo "$answer does not read as $written; it reads as: $output"
        failures=$((failures + 1))
    fi
done < "$(dirname "$0")/samples.txt"

exit $((failures > 0))
