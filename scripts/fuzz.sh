#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build/fuzz and runs each on
# its corpus for SECONDS (default 60), all five at once: the level file, the settings
# file, the whole game played on a level file (board scene, moves, undo and redo), the
# share-code reader (decode, round trip, check), and the player's own levels file (load,
# add, rename, delete, reload, then a level played through the game). New inputs are kept in
# build/fuzz/corpus; an input that fails (a crash, a sanitizer report, more than 10 s) is
# written to build/fuzz/artifacts and the script fails: fix it, then add the input to
# tests/fuzz/corpus/ so it is tried on every run from then on.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DKINGSWAY_FUZZ=ON -DKINGSWAY_TESTS=OFF -DKINGSWAY_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target LevelFileFuzz PrefsFileFuzz BoardSceneFuzz LevelCodeFuzz \
  MyLevelsFileFuzz >/dev/null

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  local target=$1 corpus=$2
  mkdir -p "$build/corpus/$corpus" "$build/artifacts"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="tests/fuzz/$corpus.dict" -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$corpus" "tests/fuzz/corpus/$corpus" >"$build/$target.log" 2>&1
}

run LevelFileFuzz levels &
levels=$!
run PrefsFileFuzz prefs &
prefs=$!
run BoardSceneFuzz scene &
scene=$!
run LevelCodeFuzz codes &
codes=$!
run MyLevelsFileFuzz mylevels &
mylevels=$!
status=0
wait "$levels" || status=1
wait "$prefs" || status=1
wait "$scene" || status=1
wait "$codes" || status=1
wait "$mylevels" || status=1

for target in LevelFileFuzz PrefsFileFuzz BoardSceneFuzz LevelCodeFuzz MyLevelsFileFuzz; do
  log="$build/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(grep -o 'corp: [0-9]*/[0-9a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  echo "$target: ${runs:-?} runs in ${seconds} s, coverage ${cov:-?} edges, corpus ${corpus:-?} (inputs/size)"
done
if [ "$status" -ne 0 ]; then
  for target in LevelFileFuzz PrefsFileFuzz BoardSceneFuzz LevelCodeFuzz MyLevelsFileFuzz; do
    grep -E "ERROR|runtime error|Test unit written|SUMMARY" "$build/$target.log" || true
  done
  echo "fuzzing found a failing input: see $build/artifacts/ and $build/*.log" >&2
fi
exit "$status"
