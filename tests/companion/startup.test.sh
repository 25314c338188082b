#!/usr/bin/env bash
# The program's start from its environment: what reaches standard error and the exit code.
set -u
bin="${TAVIK_BIN:?}/tavik"
failures=0

# expect <name> <exit code> <standard error> -- <environment...>
expect() {
    local name=$1 code=$2 stderr_want=$3
    shift 4
    local stderr_got rc
    stderr_got=$(env -i "$@" "$bin" 2>&1 >/dev/null)
    rc=$?
    # A start that passes the configuration goes on to the window, which has no display here:
    # only the absence of a configuration message is checked then.
    if [[ $code == 0 ]]; then
        [[ $stderr_got == *"tavik: "* ]] && rc=1 || rc=0
        stderr_got=""
    fi
    if [[ $rc != "$code" || $stderr_got != "$stderr_want" ]]; then
        printf 'FAIL %s: exit %s (want %s), stderr %q (want %q)\n' "$name" "$rc" "$code" "$stderr_got" "$stderr_want"
        failures=$((failures + 1))
    else
        printf 'ok   %s\n' "$name"
    fi
}

no_home="tavik: no home folder is set, so there is nowhere to keep the companion's sign-in"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

expect "nothing set" 1 "$no_home" --
expect "only the server set" 1 "$no_home" -- TAVIK_SERVER=http://127.0.0.1:1
expect "server not text, but no home first" 1 "$no_home" -- TAVIK_SERVER=$'\xff'
expect "data folder not text" 1 'tavik: TAVIK_DATA_DIR is not valid text: "a\xffb"' -- TAVIK_DATA_DIR=$'a\xffb'
expect "xdg data home not text" 1 'tavik: XDG_DATA_HOME is not valid text: "\xc3"' -- XDG_DATA_HOME=$'\xc3'
expect "server not text, escapes" 1 'tavik: TAVIK_SERVER is not valid text: "q\"\\\t\u{1}\xed\xa0\x80"' \
    -- TAVIK_DATA_DIR="$data" TAVIK_SERVER=$'q"\\\t\x01\xed\xa0\x80'
expect "server not text, characters that hide" 1 \
    'tavik: TAVIK_SERVER is not valid text: "\xff\u{200b}\u{ad}\u{2028}e\u{301}\u{a0} é"' \
    -- TAVIK_DATA_DIR="$data" TAVIK_SERVER=$'\xff\xe2\x80\x8b\xc2\xad\xe2\x80\xa8e\xcc\x81\xc2\xa0 \xc3\xa9'
expect "xdg data home empty, no home" 1 "$no_home" -- XDG_DATA_HOME=
expect "xdg data home relative, no home" 1 "$no_home" -- XDG_DATA_HOME=data
expect "game root not text" 1 'tavik: TAVIK_WOW_ROOT is not valid text: "\xfe"' -- HOME="$data" TAVIK_WOW_ROOT=$'\xfe'
expect "archive not text" 1 'tavik: TAVIK_ARCHIVE_DIR is not valid text: "\x80"' -- HOME="$data" TAVIK_ARCHIVE_DIR=$'\x80'
expect "data folder alone is enough" 0 "" -- TAVIK_DATA_DIR="$data"
expect "home alone is enough" 0 "" -- HOME="$data"
expect "empty values are text" 0 "" -- TAVIK_DATA_DIR= TAVIK_SERVER= TAVIK_WOW_ROOT= TAVIK_ARCHIVE_DIR=

# expect_data_dir <name> <data folder> -- <environment...>: the folder the start's log line names.
expect_data_dir() {
    local name=$1 want=$2
    shift 3
    local line
    line=$(env -i NO_COLOR=1 "$@" "$bin" 2>/dev/null | grep -m1 "the companion started")
    if [[ $line != *" data_dir=$want" ]]; then
        printf 'FAIL %s: log line %q (want data_dir=%q)\n' "$name" "$line" "$want"
        failures=$((failures + 1))
    else
        printf 'ok   %s\n' "$name"
    fi
}

expect_data_dir "data folder as set" "$data/own" -- TAVIK_DATA_DIR="$data/own" HOME=/elsewhere
expect_data_dir "xdg data home" "$data/xdg/Corvantel/Tavik" -- XDG_DATA_HOME="$data/xdg" HOME=/elsewhere
expect_data_dir "xdg data home empty" "$data/.local/share/Corvantel/Tavik" -- XDG_DATA_HOME= HOME="$data"
expect_data_dir "xdg data home relative" "$data/.local/share/Corvantel/Tavik" -- XDG_DATA_HOME=xdg HOME="$data"
expect_data_dir "home empty" "/.local/share/Corvantel/Tavik" -- HOME=

if ((failures)); then
    echo "$failures start-up case(s) failed"
    exit 1
fi
