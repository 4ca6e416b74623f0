#!/bin/sh
# Compares the whole output of two builds of vorande-run, CSV and JSON, on a
# reproducible table of varied lakes (see make_lake_table.py).
#   benchmarks/compare_lake_outputs.sh OLD_VORANDE_RUN NEW_VORANDE_RUN [ROWS] [SEED]
set -eu
old=$1
new=$2
rows=${3:-100000}
seed=${4:-1}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_lake_table.py" "$rows" "$seed" >"$work/lakes.csv"
status=0
for format in --csv ""; do
    # The exit status says whether every lake was calculated; both must agree.
    "$old" $format --lakes "$work/lakes.csv" >"$work/old.out" || echo "old: $?" >>"$work/old.out"
    "$new" $format --lakes "$work/lakes.csv" >"$work/new.out" || echo "new: $?" | sed 's/new/old/' >>"$work/new.out"
    if cmp -s "$work/old.out" "$work/new.out"; then
        echo "${format:-JSON}: $rows lakes (seed $seed), outputs identical ($(wc -c <"$work/new.out") bytes)"
    else
        echo "${format:-JSON}: $rows lakes (seed $seed), outputs DIFFER:"
        diff "$work/old.out" "$work/new.out" | head -20
        status=1
    fi
done
exit $status
