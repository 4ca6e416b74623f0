#!/usr/bin/env bash
# What --values costs per lake against a plain run of vorande-run --lakes:
# the CPU time (perf stat task-clock) of both on one processor, interleaved,
# RUNS runs each, on a generated table of plausible lakes. The figure is the
# ratio of the least CPU times: on a shared machine other work only ever
# adds time, and it varies by a third from run to run; the medians follow.
#
#   benchmarks/values_cost.sh [VORANDE_RUN [ROWS [RUNS]]]
#
# Needs perf (Debian package linux-perf) and python3.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
run=${1:-$top/build/vorande-run}
rows=${2:-100000}
runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v rows="$rows" 'BEGIN {
  srand(7)
  split("NLF CHF WCP NGP", region, " ")
  print "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText,AlkalinityText"
  for (i = 1; i <= rows; i++) {
    s = 50 + rand() * 2000
    printf "Lake %d,%s,%.1f,HA,%.1f,HA,%.2f,%.1f,%.1f,%.2f,%.0f\n", i, region[1 + int(rand() * 4)],
      s * (3 + rand() * 30), s, 1 + rand() * 15, 10 + rand() * 150, 2 + rand() * 60, 0.3 + rand() * 6, 5 + rand() * 200
  }
}' > "$work/lakes.csv"
cpu() { taskset -c 0 perf stat -x, -e task-clock "$run" "$@" --lakes "$work/lakes.csv" 2>&1 >/dev/null |
  awk -F, '/task-clock/ {print $1}'; }
plain=(); values=()
for _ in $(seq "$runs"); do plain+=("$(cpu)"); values+=("$(cpu --values)"); done
python3 - "$rows" "${plain[*]}" "${values[*]}" <<'PY'
import statistics, sys
rows = int(sys.argv[1])
plain = [float(t) for t in sys.argv[2].split()]
values = [float(t) for t in sys.argv[3].split()]
def line(name, a, b):
    print(f"{name}: plain {a * 1000 / rows:.1f} us of CPU per lake, --values {b * 1000 / rows:.1f}: {b / a:.2f} times")
line("least", min(plain), min(values))
line("median", statistics.median(plain), statistics.median(values))
PY
