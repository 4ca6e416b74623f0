#!/usr/bin/env bash
# Lists every include that points up against the order of the layers
# (cmake/layers.txt, lowest first), and fails when there is one:
#
#   model < input < io < table < run < batch < {ui, cli, python, r} < qt < app, fuzz, benchmarks
#
# A folder may include its own headers and those of any layer below it; the
# folders of one line (ui/, cli/, python/, r/) include neither the other. tests/FOLDER/
# stands where FOLDER stands. Every spelling is read as the compiler finds
# it: "ui/main_window.h" and <ui/main_window.h> name ui/, and a quoted name
# is first looked for beside the including file, so "../ui/main_window.h" in
# model/ names ui/ too. The build's include roots already refuse the first
# two spellings (cmake/layer.cmake); nothing but this check refuses the third.
#
#   tools/check-layers.sh [SOURCE_DIR]
set -euo pipefail

top=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$top"
order=cmake/layers.txt

folders=()
while read -r -a line; do folders+=("${line[@]}"); done < <(grep -E '^[a-z]' "$order")
existing=()
for folder in "${folders[@]}" tests; do [ -d "$folder" ] && existing+=("$folder"); done

# The files of the tree (to tell where a quoted name is found), then every
# include line, as FILE:LINE:TEXT.
{
  find "${existing[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -printf 'file %p\n'
  { grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${existing[@]}" ||
    true; } | sed 's/^/include /'
} |
  awk -v order="$order" '
    BEGIN {
      rank_of_line = 0
      while ((getline line < order) > 0) {
        if (line !~ /^[a-z]/) continue
        n = split(line, names, /[[:space:]]+/)
        for (i = 1; i <= n; ++i) if (names[i] != "") rank[names[i]] = rank_of_line
        ++rank_of_line
      }
      status = 0
    }

    # The path with "." and "folder/.." taken out; a ".." above the top stays.
    function normal(path,    parts, n, i, kept, k, out) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0 && kept[k] != "..") { --k; continue }
        kept[++k] = parts[i]
      }
      out = ""
      for (i = 1; i <= k; ++i) out = out (i > 1 ? "/" : "") kept[i]
      return out
    }

    # The layer a path of the tree belongs to, "" when none.
    function layer(path,    parts, n) {
      n = split(path, parts, "/")
      if (parts[1] == "tests" && n > 2 && (parts[2] in rank)) return parts[2]
      if (n > 1 && (parts[1] in rank)) return parts[1]
      return ""
    }

    $1 == "file" { exists[normal(substr($0, 6))] = 1; next }

    {
      entry = substr($0, 9)
      file = entry; sub(/:.*/, "", file)
      rest = substr(entry, length(file) + 2)
      number = rest; sub(/:.*/, "", number)
      text = substr(rest, length(number) + 2)
      if (!match(text, /["<][^">]+[">]/)) next
      quoted = substr(text, RSTART, 1) == "\""
      name = substr(text, RSTART + 1, RLENGTH - 2)

      dir = file; sub(/\/[^\/]*$/, "", dir)
      path = normal(name)
      if (quoted && (normal(dir "/" name) in exists)) path = normal(dir "/" name)

      from = layer(file)
      to = layer(path)
      if (from == "" || to == "" || from == to) next
      if (rank[to] >= rank[from]) {
        printf "%s:%s: %s/ includes %s/ (%s), which is not below it\n", file, number, from, to,
          substr(text, RSTART, RLENGTH)
        status = 1
      }
    }

    END {
      if (status == 0) print "layers: every include points down"
      exit status
    }'
