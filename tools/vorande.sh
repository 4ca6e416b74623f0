#!/usr/bin/env bash
# Sets up a Debian 12 machine for VORANDE, builds it, and starts it or runs
# the whole suite.
#
#   tools/vorande.sh start   install what is missing, build the program and
#                            vorande-run, start the program
#   tools/vorande.sh test    install what is missing, build, run every check
#
# VORANDE_JOBS bounds the parallel build jobs (default: every core).
#
# Run as root or as a user who may use sudo; only Debian packages are
# installed, nothing else is downloaded.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${VORANDE_JOBS:-$(nproc 2>/dev/null || echo 2)}
export VORANDE_JOBS=$jobs

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 libacl1-dev libfmt-dev libzip-dev libexpat1-dev
  clang-14 libclang-rt-14-dev clang-format
  poppler-utils xvfb xauth time locales jq
  r-base-core r-base-dev r-cran-rcpp r-cran-testthat r-cran-roxygen2 python3-pandas
  pybind11-dev python3-dev python3-numpy python3-dask python3-distributed python3-pytest
)

install_packages() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The number tests also run under a comma-decimal locale when one exists.
install_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "no de_DE.UTF-8 locale: its number tests are skipped"
}

# build DIR "TARGET..." [cmake options...]: configures DIR and builds the
# targets in it ("all" for everything).
build() {
  local dir=$1 targets=$2
  shift 2
  cmake -S "$top" -B "$dir" "$@"
  # shellcheck disable=SC2086 # the targets are words
  cmake --build "$dir" -j "$jobs" --target $targets
}

run_suite() {
  local dir=$1
  shift
  (cd "$dir" && env "$@" ctest --output-on-failure -j "$jobs" --timeout 600)
}

case "${1:-}" in
  start)
    install_packages
    # The program, the headless command and the Python package, so that
    # every command of the README works; the test suite is left for `test`.
    build "$top/build" "vorande vorande-run _vorande" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDE_BENCHMARKS=OFF
    exec "$top/build/vorande"
    ;;
  test)
    install_packages
    install_test_locale
    echo "== format"
    "$top/tools/check-format.sh"
    echo "== every include points down the layers (in every spelling)"
    "$top/tools/check-layers.sh"
    echo "== build with warnings as errors, and the suite"
    build "$top/build-ci" all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDE_WERROR=ON
    run_suite "$top/build-ci"
    echo "== Release build (-O3) with warnings as errors, and the suite"
    # The optimiser's own warnings appear at -O3 only; the suite itself takes
    # seconds beside the build, so it runs on the optimised program too.
    build "$top/build-release" all -DCMAKE_BUILD_TYPE=Release -DVORANDE_WERROR=ON -DVORANDE_R_PACKAGE=OFF
    run_suite "$top/build-release"
    echo "== build with clang 14 and warnings as errors, and the suite"
    CXX=clang++-14 build "$top/build-clang" all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANDE_WERROR=ON \
      -DVORANDE_BENCHMARKS=OFF -DVORANDE_R_PACKAGE=OFF
    run_suite "$top/build-clang"
    echo "== the suite again under AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer"
    build "$top/build-sanitize" all -DCMAKE_BUILD_TYPE=Debug -DVORANDE_WERROR=ON -DVORANDE_SANITIZE=ON \
      -DVORANDE_BENCHMARKS=OFF -DVORANDE_R_PACKAGE=OFF
    # LeakSanitizer (part of gcc's AddressSanitizer on x86-64) is on: a leak fails the suite.
    run_suite "$top/build-sanitize" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    echo "== fuzzing the number reader, the model-run file reader and the lakes table screen"
    "$top/fuzz/run.sh" "${VORANDE_FUZZ_SECONDS:-60}"
    echo "== the program starts (offscreen) and installs into a staging folder"
    status=0
    QT_QPA_PLATFORM=offscreen timeout 5 "$top/build-ci/vorande" || status=$?
    [ "$status" -eq 124 ] || { echo "the program ended by itself (status $status)"; exit 1; }
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    cmake --install "$top/build-ci" --prefix "$stage" >/dev/null
    for file in bin/vorande bin/vorande-run share/vorande/vorhelp.hlp share/applications/vorande.desktop \
      lib/python3/dist-packages/vorande/__init__.py lib/python3/dist-packages/vorande/dask.py; do
      [ -e "$stage/$file" ] || { echo "missing from the install: $file"; exit 1; }
    done
    echo "== all checks passed"
    ;;
  *)
    echo "usage: $0 start|test" >&2
    exit 2
    ;;
esac
