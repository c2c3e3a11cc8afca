#!/usr/bin/env bash
# Installs what is missing, builds Kingsway with warnings as errors and the address and
# undefined-behaviour sanitizers, and runs every test suite; then fuzzes the level file, the
# settings file, the game played on a level file, share codes and the player's own levels
# file for a minute each (scripts/fuzz.sh, clang).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKINGSWAY_WERROR=ON -DKINGSWAY_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
scripts/fuzz.sh 60
