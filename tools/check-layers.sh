#!/usr/bin/env bash
# Lists every #include "folder/..." in the source folders that points up
# against the order of the layers, and fails when there is one:
#
#   model < input < io < run < {ui, cli} < qt < app
#
# A folder may include its own headers and those of any layer below it; ui/
# and cli/ stand side by side and include neither the other.
#
#   tools/check-layers.sh [SOURCE_DIR]
set -euo pipefail

top=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
declare -A rank=([model]=0 [input]=1 [io]=2 [run]=3 [ui]=4 [cli]=4 [qt]=5 [app]=6 [fuzz]=6)

status=0
for folder in "${!rank[@]}"; do
  [ -d "$top/$folder" ] || continue
  while IFS=: read -r file line text; do
    included=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"$text")
    [ -n "$included" ] && [ -n "${rank[$included]+set}" ] || continue
    [ "$included" = "$folder" ] && continue
    if [ "${rank[$included]}" -ge "${rank[$folder]}" ]; then
      echo "${file#"$top"/}:$line: $folder/ includes $included/, which is not below it"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r --include='*.h' --include='*.cpp' "$top/$folder" || true)
done
[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
