#!/usr/bin/env bash
# Compares what two builds of vorande-run print for a table of lakes, as JSON
# and as CSV: standard output byte for byte, standard error and the exit
# status. The table is a reproducible one of varied lakes
# (make_lake_table.py: every ecoregion and unit, odd texts, extreme
# magnitudes, faults at every step, names with commas, quotes and line ends,
# rows cut short, blank lines), or one given with --table.
#
#   benchmarks/compare_lake_outputs.sh [--table TABLE] [--todays-keys]
#       [--new-option OPTION]... OLD_VORANDE_RUN NEW_VORANDE_RUN [ROWS [SEED]]
#       [-- OPTION...]
#
# ROWS is 100000 and SEED 1 by default. OPTIONs are given to both runs (say
# --values, or --target tp=20 --confidence 90). --todays-keys compares each
# line only up to and with SecchiTSIeditBox (each CSV row's first 45 cells)
# and leaves standard error out, for a build older than the keys a table row
# adds. --new-option gives an option to the new build alone, for an old build
# that does not know it. Needs python3.
#
# The varied table holds a stray "1,5" among its point-decimal numbers, so a
# build that decides the table's number convention from its cells refuses
# it whole: give such a build --decimal-point (after --, or with
# --new-option for an older OLD). A comparison in which a run printed no
# line at all fails and says so.
set -euo pipefail

table=""
todays=false
newOptions=()
while [ $# -gt 0 ]; do
  case "$1" in
    --table) table=$(realpath "${2:?--table needs a table}"); shift 2 ;;
    --todays-keys) todays=true; shift ;;
    --new-option) newOptions+=("${2:?--new-option needs an option}"); shift 2 ;;
    *) break ;;
  esac
done
old=$(realpath "${1:?old vorande-run}")
new=$(realpath "${2:?new vorande-run}")
shift 2
rows=100000
seed=1
if [ $# -gt 0 ] && [ "$1" != -- ]; then rows=$1; shift; fi
if [ $# -gt 0 ] && [ "$1" != -- ]; then seed=$1; shift; fi
[ "${1:-}" = -- ] && shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "$table" ]; then
  cp "$table" "$work/lakes.csv"
else
  python3 "$here/make_lake_table.py" "$rows" "$seed" > "$work/lakes.csv"
fi

# Today's part of every line: the JSON object up to SecchiTSIeditBox, the
# CSV row's first 45 cells.
todays_part() {
  if [ "$1" = json ]; then
    sed 's/\("SecchiTSIeditBox":"[^"]*"\),"line":.*$/\1}/' "$2"
  else
    python3 -c '
import csv, sys
rows = csv.reader(open(sys.argv[1], newline="", encoding="utf-8", errors="surrogateescape"))
w = csv.writer(sys.stdout, lineterminator="\r\n")
for row in rows:
    w.writerow(row[:45])
' "$2"
  fi
}

status=0
for format in json csv; do
  flag=()
  [ "$format" = csv ] && flag=(--csv)
  set +e
  (cd "$work" && "$old" "${flag[@]}" "$@" --lakes lakes.csv > old.$format 2> old.err); oldStatus=$?
  (cd "$work" && "$new" "${flag[@]}" "${newOptions[@]}" "$@" --lakes lakes.csv > new.$format 2> new.err); newStatus=$?
  set -e
  if $todays; then
    todays_part $format "$work/old.$format" > "$work/old.cut"
    todays_part $format "$work/new.$format" > "$work/new.cut"
    : > "$work/old.err"
    : > "$work/new.err"
  else
    cp "$work/old.$format" "$work/old.cut"
    cp "$work/new.$format" "$work/new.cut"
  fi
  lines=$(wc -l < "$work/old.$format")
  for build in old new; do
    if [ ! -s "$work/$build.$format" ]; then
      echo "$format: the $build build printed no line: $(head -c 300 "$work/$build.err")"
      echo "(a table refused whole for its number convention needs --decimal-point: see the script's head)"
      status=1
    fi
  done
  if cmp -s "$work/old.cut" "$work/new.cut" && cmp -s "$work/old.err" "$work/new.err" &&
    [ "$oldStatus" = "$newStatus" ]; then
    echo "$format: $lines lines, the same bytes (exit status $oldStatus); $(sha256sum < "$work/old.cut" | cut -c1-16)"
  else
    echo "$format: DIFFERENT (exit status $oldStatus and $newStatus)"
    cmp "$work/old.cut" "$work/new.cut" | head -1 || true
    cmp "$work/old.err" "$work/new.err" | head -1 || true
    status=1
  fi
done
echo "not completed: $(grep -c '"Calculated":false' "$work/old.json" || true) of $(wc -l < "$work/old.json") lakes"
exit $status
