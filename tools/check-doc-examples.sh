#!/usr/bin/env bash
# Runs every vorande-run example the READMEs show and fails when its output is
# not what the page prints, so the pages cannot drift from the program.
#
#   tools/check-doc-examples.sh [--update] VORANDE_RUN [PAGE...]
#
# With --update the pages are written again with the outputs the program
# prints now (read the diff before committing it).
#
# An example is a fenced block whose first line is "$ COMMAND"; the rest of
# the block is the output it shows (standard output, and standard error where
# the command sends it there with 2>&1). The README's commands are run from
# the top folder, examples/README.md's from examples/; "build/vorande-run"
# and a bare "vorande-run" both stand for the binary given.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
update=false
[ "${1:-}" = --update ] && { update=true; shift; }
binary=$(readlink -f "${1:?usage: check-doc-examples.sh [--update] VORANDE_RUN [PAGE...]}")
shift
pages=("$@")
[ ${#pages[@]} -eq 0 ] && pages=(README.md examples/README.md)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$binary" "$work/bin/vorande-run"

failures=0
examples=0
for page in "${pages[@]}"; do
  # Split the page into one file per example: line 1 the command, then the output.
  rm -f "$work"/example.*
  awk -v out="$work/example" '
    /^```/ { if (inside) { inside = 0; close(file) } else { inside = 1; first = 1 } next }
    inside && first { first = 0; if ($0 ~ /^\$ /) { n++; file = sprintf("%s.%03d", out, n); print > file } else inside = 0; next }
    inside { print >> file }
  ' "$top/$page"
  folder=$top
  [ "$(dirname "$page")" != . ] && folder=$top/$(dirname "$page")
  for example in "$work"/example.*; do
    [ -e "$example" ] || continue
    examples=$((examples + 1))
    command=$(head -n 1 "$example" | sed 's/^\$ //; s#build/vorande-run#vorande-run#g')
    tail -n +2 "$example" >"$work/expected"
    (cd "$folder" && PATH="$work/bin:$PATH" bash -o pipefail -c "$command" >"$work/actual" 2>/dev/null) || true
    if ! diff -u "$work/expected" "$work/actual" >"$work/diff"; then
      failures=$((failures + 1))
      echo "$page: the output of \"$command\" is not what the page shows:"
      head -n 20 "$work/diff"
    fi
  done
done
if $update; then
  for page in "${pages[@]}"; do
    folder=$top
    [ "$(dirname "$page")" != . ] && folder=$top/$(dirname "$page")
    inside=false first=false skipping=false
    while IFS= read -r line || [ -n "$line" ]; do
      if [[ $line == '```'* ]]; then
        if $inside; then inside=false skipping=false; else inside=true first=true; fi
        printf '%s\n' "$line"
        continue
      fi
      if $inside && $first; then
        first=false
        if [[ $line == '$ '* ]]; then
          printf '%s\n' "$line"
          command=$(sed 's/^\$ //; s#build/vorande-run#vorande-run#g' <<<"$line")
          (cd "$folder" && PATH="$work/bin:$PATH" bash -o pipefail -c "$command" 2>/dev/null) || true
          skipping=true
          continue
        fi
      fi
      $skipping || printf '%s\n' "$line"
    done <"$top/$page" >"$work/page"
    cp "$work/page" "$top/$page"
  done
  echo "pages written again: ${pages[*]}"
  exit 0
fi
[ "$examples" -gt 0 ] || { echo "no examples found in ${pages[*]}"; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "documented examples: all $examples print what the pages show"
