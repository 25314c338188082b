#!/usr/bin/env bash
# A Result takes no value that its type would not take implicitly, also through a coroutine's
# `co_return`: each refused case in result_test.cpp must fail to compile, with the build's own flags,
# while the file without a case compiles.
set -u
source_file="${TAVIK_SRC:?}/tests/base/result_test.cpp"
# The command that builds result_test.cpp, from the build's compile database.
command=$(node -e '
    const [database, source] = process.argv.slice(1);
    const entry = require(database).find((e) => e.file === source);
    if (!entry) process.exit(1);
    process.stdout.write(entry.command.replace(/ -o \S+/, "").replace(/ -c \S+/, ""));' \
    "${TAVIK_BIN:?}/compile_commands.json" "$source_file") || {
    echo "result_test.cpp is not in ${TAVIK_BIN}/compile_commands.json"
    exit 1
}
cd "$TAVIK_BIN" || exit 1
failures=0

try() {  # try <case>: compiles the file with that case, prints the compiler's output
    eval "$command -fsyntax-only -DTAVIK_REFUSED_CASE=$1 $(printf '%q' "$source_file")" 2>&1
}

if ! output=$(try 0); then
    echo "the file without a refused case does not compile:"
    echo "$output"
    exit 1
fi
for refused in 1 2 3 4; do
    if output=$(try "$refused"); then
        echo "refused case $refused compiles"
        failures=$((failures + 1))
    elif ! grep -q "no matching function for call to .tavik::Result<" <<<"$output" &&
        ! grep -q "could not convert .* to .tavik::Result<" <<<"$output"; then
        echo "refused case $refused fails for another reason:"
        echo "$output" | head -20
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
