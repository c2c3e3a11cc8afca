#!/usr/bin/env bash
# Installs the Debian packages Kingsway needs, and only those that are missing. Runs as
# root directly, otherwise through sudo. Made for Debian 12 (bookworm), the system the
# tests run on; another apt-based system with the same packages may do.
#   scripts/setup.sh play   what building and playing the game needs (scripts/play.sh)
#   scripts/setup.sh test   that, and the test, benchmark, fuzzing and packaging tools
#                           (scripts/test.sh)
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

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  *) echo "usage: scripts/setup.sh play|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
