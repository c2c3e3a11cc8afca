#!/usr/bin/env bash
# The game in a browser: builds the web build and serves it on a local port.
#   scripts/web.sh [PORT]   build, then serve build/web/site on http://127.0.0.1:PORT/
#                           (default 8080; 0 picks a free one) until stopped
#   scripts/web.sh build    build only: build/web/site is then a folder any static file
#                           host can serve as it is
# The libraries come from scripts/web-libs.sh (built once, cached outside the checkout);
# scripts/setup.sh web installs what this needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="${KINGSWAY_WEB_BUILD:-$root/build/web}"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

build() {
  command -v emcmake >/dev/null || { echo "web.sh: no emscripten; run scripts/setup.sh web" >&2; exit 1; }
  local libs
  libs=$(scripts/web-libs.sh build)
  if [ ! -f "$out/CMakeCache.txt" ] || ! grep -q "KINGSWAY_WEB_LIBS:PATH=$libs\$" "$out/CMakeCache.txt"; then
    emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DKINGSWAY_WEB_LIBS="$libs" -DKINGSWAY_TESTS=OFF -DKINGSWAY_BENCH=OFF >/dev/null
  fi
  cmake --build "$out" -j"${KINGSWAY_JOBS:-$(nproc)}"
}

case "${1:-8080}" in
  build) build ;;
  ''|*[!0-9]*) echo "usage: scripts/web.sh [PORT] | scripts/web.sh build" >&2; exit 2 ;;
  *)
    build
    exec python3 "$root/scripts/web-serve.py" --port "$1" "$out/site"
    ;;
esac
