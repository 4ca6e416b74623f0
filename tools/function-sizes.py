#!/usr/bin/env python3
"""Lists the longest functions and the longest parameter lists of the
program's own sources (not tests/, benchmarks/ or fuzz/), from Universal
Ctags' line ranges and signatures.

    tools/function-sizes.py [--top N] [--params M]

prints the N longest functions (default 10), then every function with more
than M parameters (default 6), then the files over 600 lines."""
import argparse
import json
import os
import subprocess
import sys

FOLDERS = ["model", "input", "io", "table", "run", "batch", "ui", "cli", "qt", "app"]


def CountParameters(signature):
    inner = signature.strip()
    if inner.startswith("("):
        inner = inner[1:]
    depth = 0
    end = len(inner)
    for index, char in enumerate(inner):
        if char in "(<[{":
            depth += 1
        elif char in ")>]}":
            if depth == 0:
                end = index
                break
            depth -= 1
    inner = inner[:end].strip()
    if inner in ("", "void"):
        return 0
    depth = 0
    count = 1
    for char in inner:
        if char in "(<[{":
            depth += 1
        elif char in ")>]}":
            depth -= 1
        elif char == "," and depth == 0:
            count += 1
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--params", type=int, default=6)
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.chdir(root)
    files = []
    for folder in FOLDERS:
        for dirpath, _, names in os.walk(folder):
            files += [os.path.join(dirpath, n) for n in names if n.endswith((".cpp", ".h"))]
    files.sort()
    tags = subprocess.run(
        ["ctags", "--output-format=json", "--fields=+neS", "--c++-kinds=fp", "--language-force=C++", "-o", "-"]
        + files,
        check=True, capture_output=True, text=True).stdout
    functions = []
    for line in tags.splitlines():
        tag = json.loads(line)
        if tag.get("_type") != "tag":
            continue
        scope = tag.get("scope", "")
        name = (scope.split("::")[-1] + "::" if scope and "__anon" not in scope.split("::")[-1] and tag.get("scopeKind") != "namespace" else "") + tag["name"]
        length = tag["end"] - tag["line"] + 1 if tag.get("kind") == "function" and "end" in tag else 0
        functions.append((length, CountParameters(tag.get("signature", "()")), name, tag["path"], tag["line"], tag.get("kind")))
    print(f"The {args.top} longest functions (lines):")
    for length, _, name, path, line, _ in sorted((f for f in functions if f[5] == "function"), reverse=True)[: args.top]:
        print(f"  {length:5}  {name}  {path}:{line}")
    print(f"Parameter lists over {args.params}:")
    seen = set()
    for _, params, name, path, line, kind in sorted(functions, key=lambda f: (-f[1], f[3], f[4])):
        if params > args.params and (name, params) not in seen:
            seen.add((name, params))
            print(f"  {params:3}  {name}  {path}:{line}")
    print("Files over 600 lines:")
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as handle:
            count = sum(1 for _ in handle)
        if count > 600:
            print(f"  {count:5}  {path}")
    print(f"{len(files)} source files")


if __name__ == "__main__":
    sys.exit(main())
