#!/usr/bin/env bash
# The window's start-up cost against the floor of a bare Qt program, measured
# in one X session (Xvfb, no window manager unless VORANDE_WM names one, such
# as openbox), the two programs taking turns: the time from launch to the
# first painted window and the peak memory.
#
#   [VORANDE_WM=openbox] benchmarks/startup_window.sh BUILD [RUNS] [PROGRAM]
#
# BUILD is a build folder with the benchmarks (bare_window and
# libfirst_paint_probe.so, built with the windows); PROGRAM is the program to
# measure, BUILD/vorande unless given. Prints each run and the medians.
set -euo pipefail

build=${1:?usage: $0 BUILD [RUNS] [PROGRAM]}
runs=${2:-15}
program=${3:-$build/vorande}
bare=$build/benchmarks/bare_window
probe=$build/benchmarks/libfirst_paint_probe.so
for file in "$bare" "$probe" "$program"; do
  [ -x "$file" ] || [ -f "$file" ] || { echo "missing: $file" >&2; exit 2; }
done

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill ${wm:-} "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
if [ -n "${VORANDE_WM:-}" ]; then
  DISPLAY=$display "$VORANDE_WM" >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi

# One launch; appends the probe's line to $work/NAME.
measure() {
  local name=$1 binary=$2 start
  start=${EPOCHREALTIME/./}
  DISPLAY=$display QT_QPA_PLATFORM=xcb VORANDE_PROBE_START=$start VORANDE_PROBE_OUT=$work/$name \
    LD_PRELOAD=$probe timeout 20 "$binary" >/dev/null 2>&1 || true
}

# A first launch of each warms the file and font caches; it is not counted.
measure warm "$bare"
measure warm "$program"
rm -f "$work/warm"
for _ in $(seq "$runs"); do
  measure bare "$bare"
  measure program "$program"
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2"; }

echo "runs: $runs each, interleaved, on Xvfb $display, window manager: ${VORANDE_WM:-none}"
for name in bare program; do
  [ -s "$work/$name" ] || { echo "no measurement for $name" >&2; exit 1; }
  paint=$(field first_paint_ms "$work/$name" | median)
  rss=$(field rss_at_first_paint_kb "$work/$name" | median)
  peak=$(field peak_rss_kb "$work/$name" | median)
  awk -v n="$name" -v p="$paint" -v r="$rss" -v k="$peak" \
    'BEGIN { printf "%-8s first paint %6.1f ms   memory at first paint %6.1f MB   peak %6.1f MB\n", n, p, r / 1024, k / 1024 }'
  eval "${name}_paint=$paint ${name}_peak=$peak"
done
awk -v a="$program_paint" -v b="$bare_paint" -v c="$program_peak" -v d="$bare_peak" \
  'BEGIN { printf "ratio    first paint %.2f   peak memory %.2f\n", a / b, c / d }'
