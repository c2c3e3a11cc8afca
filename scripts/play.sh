#!/usr/bin/env bash
# Installs what is missing, builds a release build of Kingsway and starts the game.
# Extra arguments go to the game (for example --3d or --test-level 5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKINGSWAY_TESTS=OFF -DKINGSWAY_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kingsway
exec "$build/kingsway" "$@"
