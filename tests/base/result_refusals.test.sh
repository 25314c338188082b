#!/usr/bin/env bash
# A Result takes no value that its type would not take implicitly, also through a coroutine's
# `co_return`: each refused case in result_test.cpp must fail to compile, with the build's own flags
# (the file without a case is built with the tests), and fail for that reason.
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
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cases=(1 2 3 4)
for refused in "${cases[@]}"; do
    (
        eval "$command -fsyntax-only -DTAVIK_REFUSED_CASE=$refused $(printf '%q' "$source_file")" \
            >"$out/$refused" 2>&1
        echo $? >"$out/$refused.status"
    ) &
done
wait
failures=0
for refused in "${cases[@]}"; do
    if [[ $(<"$out/$refused.status") == 0 ]]; then
        echo "refused case $refused compiles"
        failures=$((failures + 1))
    elif ! grep -Eq "(no matching function for call to|could not convert .* to) .tavik::Result<" \
        "$out/$refused"; then
        echo "refused case $refused fails for another reason:"
        head -20 "$out/$refused"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
