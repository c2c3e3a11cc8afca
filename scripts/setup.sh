#!/usr/bin/env bash
# Installs the Debian packages Kingsway needs, and only those that are missing. Runs as
# root directly, otherwise through sudo. Made for Debian 12 (bookworm), the system the
# tests run on; another apt-based system with the same packages may do.
#   scripts/setup.sh play   what building and playing the game needs (scripts/play.sh)
#   scripts/setup.sh test   that, and the test, benchmark, fuzzing and packaging tools,
#                           and what the web build and its browser tests need
#                           (scripts/test.sh)
#   scripts/setup.sh web    the web build: the WebAssembly toolchain, a browser and its
#                           driver, and the sources of the libraries built for the web
#                           (scripts/web.sh, scripts/web-libs.sh)
set -euo pipefail

play=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libepoxy-dev libglm-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libgl1-mesa-dri  # an OpenGL driver (Mesa) for the window
  file             # cpack reads it to find the package's libraries
)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mesa-utils fonts-dejavu-core xdotool
  openbox                   # a window manager for the window tests that need its frames
  clang libclang-rt-14-dev  # the fuzz targets (libFuzzer)
  lintian appstream         # the package and its AppStream record checked
)
web=(
  emscripten              # compiler and libc for WebAssembly, offline on its own cache
  chromium                # the browser the web tests drive (headless, software WebGL 2)
  dpkg-dev                # apt-get source unpacks the libraries' sources with it
  ninja-build             # the web builds' generator
  python3                 # the local file server of scripts/web.sh
  xz-utils bzip2
)

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}" "${web[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  *) echo "usage: scripts/setup.sh play|test|web" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$1" = play ]; then
  exit 0
fi

# The web build: the libraries' Debian sources, unpacked once into a cache outside the
# checkout, and the browser driver (it downloads no browser: the tests use chromium's).
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/web-libs.sh" fetch
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
