#!/usr/bin/env bash
# Compares the whole output of two vorande-run binaries on a generated,
# varied table of lakes, JSON and CSV: every lake's line up to and with
# SecchiTSIeditBox (and every CSV row's first 45 cells) must be the same
# bytes; what the newer binary adds after them is left out of the comparison.
#
#   benchmarks/compare_output.sh OLD_BINARY NEW_BINARY [ROWS [TABLE]]
#
# ROWS is 100000 by default; TABLE, when given, is screened instead of the
# generated table (see compare_lake_outputs.sh). The table uses only what both
# read: exact field names as its header, commas, no row of empty cells. Needs
# python3 for cutting the CSV rows.
set -euo pipefail

old=${1:?old vorande-run}
new=${2:?new vorande-run}
rows=${3:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every ecoregion and some unlisted ones, every unit and some misspelt ones,
# names with commas, quotes and line ends, texts that are not numbers, lakes
# without an outflow, missing alkalinities, rows cut short, blank lines.
if [ -n "${4:-}" ]; then
  cp "$4" "$work/lakes.csv"
else
awk -v rows="$rows" 'BEGIN {
  srand(20261231)
  split("NLF CHF WCP NGP nlf Ngp", region, " ")
  split("HA Acres km2 mi2 ha acres", area, " ")
  split("m ft feet", depth, " ")
  split("ug/L mg/L ppb", conc, " ")
  split("mg/L meq/L", alk, " ")
  print "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,MeanDepthUnit,ObsTPText,ObsTPUnit,ObsChlrAText,ObsChlrAUnit,ObsSecchiText,ObsSecchiUnit,AlkalinityText,AlkalinityUnit,StreamPText,PrecipText,V3Text,S1Text"
  for (i = 1; i <= rows; i++) {
    a = area[1 + int(rand() * 6)]
    s = (a == "HA" || a == "ha" || a == "Acres" || a == "acres") ? 50 + rand() * 2000 : 0.5 + rand() * 20
    c = conc[1 + int(rand() * 3)]
    tp = (c == "mg/L") ? 0.01 + rand() * 0.2 : 10 + rand() * 200
    name = "Lake " i
    if (i % 7 == 0) name = "\"Lake " i ", \"\"east\"\"\""
    if (i % 101 == 0) name = "\"Lake " i "\r\nbay\""
    obsTP = (i % 53 == 0) ? "n/a" : sprintf("%.3f", tp)
    secchi = (i % 61 == 0) ? "-1" : sprintf("%.2f", 0.3 + rand() * 6)
    alkText = (i % 3 == 0) ? "" : sprintf("%.0f", 5 + rand() * 200)
    streamP = (i % 11 == 0) ? "0.05" : sprintf("%.0f", 20 + rand() * 300)
    precip = (i % 17 == 0) ? "0.3" : sprintf("%.2f", 0.5 + rand() * 0.4)
    v3 = (i % 89 == 0) ? "1e999" : sprintf("%.3f", 0.01 + rand() * 0.1)
    line = sprintf("%s,%s,%.2f,%s,%.2f,%s,%.1f,%s,%s,%s,%.1f,%s,%s,%s,%s,%s,%s,%s,%s,%.2f", name,
      region[1 + int(rand() * 6)], s * (0.5 + rand() * 30), a, s, a, 1 + rand() * 15, depth[1 + int(rand() * 3)],
      obsTP, c, 2 + rand() * 60, conc[1 + int(rand() * 3)], secchi, depth[1 + int(rand() * 3)], alkText,
      alk[1 + int(rand() * 2)], streamP, precip, v3, 0.2 + rand() * 0.5)
    if (i % 997 == 0) line = name ",NLF,10,km2"
    printf "%s\r\n", line
    if (i % 499 == 0) printf "\r\n"
  }
}' > "$work/lakes.csv"
fi

cut_csv() {
  python3 -c '
import csv, sys
out = sys.stdout.buffer
rows = csv.reader(open(sys.argv[1], newline="", encoding="utf-8", errors="surrogateescape"))
w = csv.writer(sys.stdout, lineterminator="\r\n")
for row in rows:
    w.writerow(row[:45])
' "$1"
}

status=0
for format in json csv; do
  flag=""; [ "$format" = csv ] && flag="--csv"
  set +e
  (cd "$work" && "$old" $flag --lakes lakes.csv > old.$format 2> old.err); oldStatus=$?
  (cd "$work" && "$new" $flag --lakes lakes.csv > new.$format 2> new.err); newStatus=$?
  set -e
  if [ "$format" = json ]; then
    sed 's/\("SecchiTSIeditBox":"[^"]*"\),"line":.*$/\1}/' "$work/new.json" > "$work/new.cut"
    cp "$work/old.json" "$work/old.cut"
  else
    cut_csv "$work/new.csv" > "$work/new.cut"
    cut_csv "$work/old.csv" > "$work/old.cut"
  fi
  lines=$(wc -l < "$work/old.$format")
  if cmp -s "$work/old.cut" "$work/new.cut" && [ "$oldStatus" = "$newStatus" ]; then
    echo "$format: $lines lines, the same bytes (exit status $oldStatus); $(sha256sum < "$work/old.cut" | cut -c1-16)"
  else
    echo "$format: DIFFERENT (exit status $oldStatus and $newStatus)"
    cmp "$work/old.cut" "$work/new.cut" | head -1 || true
    status=1
  fi
done
echo "not completed: $(grep -c '"Calculated":false' "$work/old.json") of $(wc -l < "$work/old.json") lakes"
exit $status
