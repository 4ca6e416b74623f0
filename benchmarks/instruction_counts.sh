#!/bin/sh
# Instructions per lake of each model benchmark, counted by callgrind: stable
# where timings on a shared machine are not (the x87 logarithms and
# exponentials cost more time per instruction than the rest).
#   benchmarks/instruction_counts.sh BUILD/benchmarks/model_benchmark
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in BareArithmetic NumberTexts Conversion ModelStepsWithTexts RunModelWithTexts; do
    # The fixed run of the benchmark less an empty one of the same program.
    valgrind --tool=callgrind --callgrind-out-file="$work/full" --toggle-collect="*$name*" \
        "$program" --benchmark_filter="^$name/iterations" >/dev/null 2>&1
    total=$(callgrind_annotate "$work/full" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    iterations=$("$program" --benchmark_filter="^$name/iterations" --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR == 2 {print $2}')
    echo "$name: $((total / iterations)) instructions per lake"
done
