#!/usr/bin/env bash
# Builds the codec's libFuzzer target with clang (kept out of the CMake build, which uses g++) and
# runs it: fuzz/run.sh [seconds, default 60] [jobs, default 1]. New inputs land in build/fuzz/corpus;
# the seeds stay in tests/json/corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
seconds="${1:-60}"
jobs="${2:-1}"
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src" -I"$root/tests/json" \
    "$root/fuzz/codec_fuzz.cpp" "$root"/src/json/*.cpp "$root"/src/json/detail/*.cpp \
    -lfmt -lboost_json -o "$out/codec_fuzz"
cd "$out"
./codec_fuzz -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -max_len=4096 \
    -dict="$root/fuzz/codec.dict" -print_final_stats=1 corpus "$root/tests/json/corpus"
