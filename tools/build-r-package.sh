#!/usr/bin/env bash
# Builds the R package from the tree: stages r/vorande in OUT/stage with the
# core's sources (model/ input/ io/ table/ run/ batch/) copied beside its own
# into src/, so that no copy of the core is kept by hand, builds the source
# package OUT/vorande_VERSION.tar.gz with R CMD build and installs it into
# the private library OUT/library.
#
#   tools/build-r-package.sh [OUT] [--test] [--check] [--document]
#
#   OUT         where everything goes (default: build/r-package)
#   --test      then run the package's tests against the installed package
#               (VORANDE_RUN, the path of vorande-run, adds the comparisons
#               with the command)
#   --check     then run R CMD check --no-manual on the built package
#   --document  write the help pages and NAMESPACE that roxygen2 makes of
#               the R sources back into r/vorande; without it, a stale one
#               in the tree fails the build (Rcpp's glue, RcppExports, is
#               made in the stage alone and never kept)
#
# R CMD check works on the built tarball, so the core's sources must be in
# the package itself: staging is what lets the tarball stand alone. Exits
# 77 (a skipped test for CTest) when R, Rcpp, roxygen2 or testthat is missing.
# VORANDE_JOBS bounds the compiler's parallel jobs (default 4).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$top/build/r-package
test=false check=false document=false
for argument in "$@"; do
  case $argument in
    --test) test=true ;;
    --check) check=true ;;
    --document) document=true ;;
    -*) echo "build-r-package.sh: unknown option $argument" >&2; exit 2 ;;
    *) out=$(realpath -m "$argument") ;;
  esac
done

for program in R Rscript; do
  command -v "$program" >/dev/null || { echo "build-r-package.sh: $program is not installed; skipped"; exit 77; }
done
for package in Rcpp roxygen2 testthat; do
  Rscript -e "quit(status = !requireNamespace('$package', quietly = TRUE))" ||
    { echo "build-r-package.sh: the R package $package is not installed; skipped"; exit 77; }
done

tree=$top/r/vorande
stage=$out/stage/vorande
rm -rf "$out/stage"
mkdir -p "$stage" "$out/library"
cp -a "$tree/." "$stage/"

# The core's layers below the packages, their sources as the tree has them.
objects=()
for layer in model input io table run batch; do
  mkdir -p "$stage/src/$layer"
  cp "$top/$layer"/*.h "$top/$layer"/*.cpp "$stage/src/$layer/"
  for source in "$top/$layer"/*.cpp; do
    name=${source##*/}
    objects+=("$layer/${name%.cpp}.o")
  done
done
list=$(printf ' \\\n  %s' "${objects[@]}")
awk -v list="$list" '{ sub(/@CORE_OBJECTS@/, list); print }' "$tree/src/Makevars.in" >"$stage/src/Makevars.in"

# The package's example table and model-run file are the program's own.
mkdir -p "$stage/inst/extdata"
cp "$top/examples/lakes.csv" "$top/examples/birch_lake_nlf.vrd" "$top/examples/unsampled_lakes.csv" \
  "$stage/inst/extdata/"

# What Rcpp and roxygen2 generate, made from the sources.
Rscript -e "Rcpp::compileAttributes('$stage')" >/dev/null
Rscript -e "suppressMessages(roxygen2::roxygenise('$stage', load_code = roxygen2::load_source))" >/dev/null
generated=(NAMESPACE man)
if $document; then
  rm -rf "$tree/man"
  for path in "${generated[@]}"; do cp -a "$stage/$path" "$tree/$path"; done
else
  for path in "${generated[@]}"; do
    diff -r "$tree/$path" "$stage/$path" >/dev/null 2>&1 || {
      echo "build-r-package.sh: r/vorande/$path is not what the sources generate; run tools/build-r-package.sh --document" >&2
      exit 1
    }
  done
fi

export MAKEFLAGS="-j${VORANDE_JOBS:-4}"
# The package's library without its debugging information, which for the
# core would make it 29 MB rather than 2 (its symbols stay, for R CMD
# check's look at the compiled code).
export _R_SHLIB_STRIP_=true R_STRIP_SHARED_LIB="strip --strip-debug"
cd "$out"
rm -f vorande_*.tar.gz
R CMD build --no-build-vignettes stage/vorande
tarball=$(ls vorande_*.tar.gz)
R CMD INSTALL --strip --library="$out/library" "$tarball"

if $test; then
  # The installed package, as a user has it; tests/testthat is the tree's.
  R_LIBS="$out/library" Rscript -e "
    library(testthat)
    library(vorande, lib.loc = '$out/library')
    results <- as.data.frame(test_dir('$tree/tests/testthat', package = 'vorande', load_package = 'installed',
                                      reporter = ProgressReporter\$new(show_praise = FALSE), stop_on_failure = TRUE))
  "
fi

if $check; then
  # It needs no network (offline, its look at the repository's index says
  # only that it cannot reach it). Its tests compare with vorande-run and the
  # tree's tables where VORANDE_RUN and VORANDE_SOURCE_DIR say where they are.
  R_LIBS="$out/library" _R_CHECK_FORCE_SUGGESTS_=false R CMD check --no-manual "$tarball"
  # R CMD check fails by itself on an error; a warning fails the build
  # too. Its notes are listed.
  log=vorande.Rcheck/00check.log
  grep -E '^\* .*\.\.\. NOTE' "$log" || true
  if grep -qE '^\* .*\.\.\. WARNING' "$log"; then
    echo "build-r-package.sh: R CMD check warns:" >&2
    grep -E '^\* .*\.\.\. WARNING' "$log" >&2
    exit 1
  fi
fi
