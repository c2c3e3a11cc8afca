#!/usr/bin/env bash
# Installs what is missing, builds a release build of Kingsway and its level tool and
# starts the game. Extra arguments go to the game (for example --3d or --test-level 5).
# KINGSWAY_BUILD_DIR names an already configured build to use instead (the README test).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
build=${KINGSWAY_BUILD_DIR:-build/release}
if [ -z "${KINGSWAY_BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKINGSWAY_TESTS=OFF -DKINGSWAY_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target kingsway kingsway-levels
exec "$build/kingsway" "$@"
