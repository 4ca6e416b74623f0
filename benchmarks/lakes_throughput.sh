#!/usr/bin/env bash
# Times `vorande-run --lakes` on generated tables of lakes: lakes per second,
# CPU time per lake and peak memory (from /usr/bin/time -v, Debian package
# "time"); the table comes from make_lake_table.py --plausible (python3).
#
#   benchmarks/lakes_throughput.sh [ROWS...]      default 100000
#
# VORANDE_RUN names the binary (default: build/vorande-run); VORANDE_RUN_ARGS
# adds options (say --csv). Run it under `taskset -c 0` for one processor.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
run=${VORANDE_RUN:-$top/build/vorande-run}
[ -x "$run" ] || { echo "no vorande-run at $run (set VORANDE_RUN)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }
[ $# -gt 0 ] || set -- 100000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "vorande-run: $run ($(nproc) processors)"
printf '%10s %10s %12s %16s %14s\n' rows seconds lakes/s "CPU us/lake" "peak RSS (MB)"
for rows in "$@"; do
  table="$work/lakes-$rows.csv"
  # Plausible lakes of all four ecoregions: every run completes.
  python3 "$top/benchmarks/make_lake_table.py" "$rows" 7 --plausible > "$table"
  # shellcheck disable=SC2086
  /usr/bin/time -v -o "$work/time.txt" "$run" ${VORANDE_RUN_ARGS:-} --lakes "$table" > "$work/out.jsonl" 2> "$work/err.txt" || {
    echo "vorande-run failed on $rows rows (status $?)" >&2
    exit 1
  }
  expected=$rows; case "${VORANDE_RUN_ARGS:-}" in *--csv*) expected=$((rows + 1)) ;; esac
  [ "$(wc -l < "$work/out.jsonl")" -eq "$expected" ] || { echo "expected $expected lines of output" >&2; exit 1; }
  elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$work/time.txt")
  rss=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.txt")
  printf '%10d %10.2f %12.0f %16.1f %14s\n' "$rows" "$elapsed" "$(awk -v r="$rows" -v s="$elapsed" 'BEGIN { print (s > 0 ? r / s : 0) }')" \
    "$(awk -v r="$rows" -v c="$cpu" 'BEGIN { print c * 1e6 / r }')" "$rss"
done
