#!/usr/bin/env bash
# record-check prints the canonical text or the read error on one line, and exits 0, 1 or 2.
set -u
tool="${TAVIK_BIN:?}/record-check"
failures=0

expect() {  # expect <record> <body> <wanted output> <wanted exit code>
    local output code
    output=$(printf '%s' "$2" | "$tool" "$1" 2>/dev/null)
    code=$?
    if [[ "$output" != "$3" || "$code" != "$4" ]]; then
        echo "record-check $1 <<< $2: got [$output] exit $code, wanted [$3] exit $4"
        failures=$((failures + 1))
    fi
}

expect Money '{"said":"1 gold","coins":[["1",{"gold":null}]],"x":0}' \
    '{"coins":[{"amount":"1","unit":"gold"}],"said":"1 gold"}' 0
expect Figure '["plain","x"] ' '{"kind":"plain","text":"x"}' 0
expect Figure '{"kind":"plain"}' 'missing field `text`' 1
expect Money '{"coins":[],"said":5}' 'invalid type: integer `5`, expected a string at line 1 column 20' 1
expect Tone $'"up"\xff' 'trailing characters at line 1 column 5' 1
expect EmptyState $'{"title":"\xff","body":"","steps":[]}' \
    $'{"title":"\xef\xbf\xbd","body":"","steps":[]}' 0
expect Nothing '{}' '' 2

exit $((failures > 0))
