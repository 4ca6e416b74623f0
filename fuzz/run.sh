#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for a bounded time.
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

# Only what the target drives: the number reader with its helpers, the input
# sheet, the model-run file, the lakes table reader and the JSON string writer.
sources=(
  "$top/fuzz/model_run_fuzz.cpp"
  "$top/input/parse_number.cpp" "$top/input/input_sheet.cpp" "$top/input/ecoregion_defaults.cpp"
  "$top/input/conversion.cpp" "$top/model/checked_math.cpp"
  "$top/io/model_run_file.cpp" "$top/cli/csv_reader.cpp" "$top/cli/output_fields.cpp"
)
echo "building $out/model_run_fuzz"
"$clang" -std=c++20 -g -O1 -fno-omit-frame-pointer -ffp-contract=off \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top" "${sources[@]}" -o "$out/model_run_fuzz"

# Seeds: the example files and tables.
cp "$top"/examples/*.vrd "$top"/examples/*.csv "$out/corpus/" 2>/dev/null || true

echo "fuzzing for $seconds s"
"$out/model_run_fuzz" "$out/corpus" \
  -dict="$top/fuzz/model_run.dict" \
  -max_total_time="$seconds" -max_len=4096 -len_control=0 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/" -print_final_stats=1
