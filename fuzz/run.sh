#!/usr/bin/env bash
# Builds the save-file reader's libFuzzer target with clang (address and undefined-behaviour
# sanitizers) and runs it for a bounded time, starting from the seed files in fuzz/corpus/nrbf
# (files written by Mono's binary formatter and by our writer).
# Usage: fuzz/run.sh [SECONDS=60] [JOBS=1]
# New inputs go to build/fuzz/corpus (the seeds are not modified); a crash leaves crash-* files in
# build/fuzz and makes the script exit non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${2:-1}
out="$root/build/fuzz"
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/fuzz/nrbf_fuzz.cpp" "$root/engine/platform/nrbf.cpp" -o "$out/nrbf_fuzz"
cd "$out"
./nrbf_fuzz -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 corpus "$root/fuzz/corpus/nrbf"
