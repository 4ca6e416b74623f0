#!/bin/sh
# Compares the whole output of two builds of vorande-run, CSV and JSON, on a
# reproducible table of varied lakes (see make_lake_table.py): every ecoregion
# and unit, odd texts, extreme magnitudes and faults at every step.
#   benchmarks/compare_lake_outputs.sh OLD_VORANDE_RUN NEW_VORANDE_RUN [ROWS] [SEED]
set -eu
rows=${3:-100000}
here=$(dirname "$0")
table=$(mktemp)
trap 'rm -f "$table"' EXIT
python3 "$here/make_lake_table.py" "$rows" "${4:-1}" >"$table"
"$here/compare_output.sh" "$1" "$2" "$rows" "$table"
