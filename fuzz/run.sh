#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) through CMake and runs it for a bounded time.
#
#   fuzz/run.sh [SECONDS]     default 60
#
# Exits non-zero when the target found anything; the input that did it is
# left in the build folder (crash-*, leak-*, timeout-*, oom-*).
set -euo pipefail

seconds=${1:-60}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${VORANDE_FUZZ_BUILD:-$top/fuzz/build}
clang=${VORANDE_FUZZ_CXX:-clang++-14}
mkdir -p "$out/corpus"

# The target is built by CMake (VORANDE_FUZZ) with every library it links
# instrumented; only it is built, without the windows and the benchmarks.
echo "building $out/model_run_fuzz"
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$clang" -DVORANDE_FUZZ=ON \
  -DVORANDE_GUI=OFF -DVORANDE_BENCHMARKS=OFF >/dev/null
cmake --build "$out" -j "${VORANDE_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target model_run_fuzz

# Seeds: the example files and tables.
cp "$top"/examples/*.vrd "$top"/examples/*.csv "$out/corpus/" 2>/dev/null || true

echo "fuzzing for $seconds s"
"$out/model_run_fuzz" "$out/corpus" \
  -dict="$top/fuzz/model_run.dict" \
  -max_total_time="$seconds" -max_len=4096 -len_control=0 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/" -print_final_stats=1
