#!/usr/bin/env bash
# The libraries the web build links, built once for WebAssembly from Debian's source
# packages and kept in a cache outside the checkout, keyed by their versions, the
# compiler's and this script's, so a second build (or a fresh clone) reuses them.
#   scripts/web-libs.sh fetch   unpack the sources (needs the network once; setup.sh web)
#   scripts/web-libs.sh build   build them unless the cache has them; prints the prefix
#   scripts/web-libs.sh prefix  prints the prefix the current sources build into
# KINGSWAY_CACHE moves the cache (default: $XDG_CACHE_HOME/kingsway or ~/.cache/kingsway).
set -euo pipefail

cache="${KINGSWAY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kingsway}"
sources="$cache/web-src"
packages=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype fmtlib spdlog)
jobs="${KINGSWAY_JOBS:-$(nproc)}"
# Debian's emscripten finds its JavaScript tools (acorn for optimised links) there.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The folder of each package's unpacked source: <package>-<version>, one of each.
source_dir() {
  local found
  found=$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" -printf '%f\n' |
          sort -V | tail -n 1)
  [ -n "$found" ] || { echo "web-libs: no source of $1 in $sources; run scripts/setup.sh web" >&2; exit 1; }
  echo "$sources/$found"
}

fetch() {
  mkdir -p "$sources"
  local missing=()
  for p in "${packages[@]}"; do
    if ! find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$p-[0-9]*" | grep -q .; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # apt-get source needs a deb-src entry: the same archives the machine installs from.
  if ! apt-get source --print-uris -qq "${missing[0]}" >/dev/null 2>&1; then
    local list=/etc/apt/sources.list.d/kingsway-sources.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo[@]}" tee "$list" >/dev/null
    else
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${sudo[@]}" tee /etc/apt/sources.list.d/kingsway-sources.list >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
  fi
  (cd "$sources" && apt-get source -qq "${missing[@]}" >/dev/null)
  # Only the unpacked trees are kept.
  find "$sources" -maxdepth 1 -type f -delete
}

key() {
  {
    emcc --version 2>/dev/null | head -n 1
    for p in "${packages[@]}"; do basename "$(source_dir "$p")"; done
    sha256sum "$0" | cut -d' ' -f1
  } | sha256sum | cut -c1-16
}

prefix() { echo "$cache/web-libs/$(key)"; }

build() {
  command -v emcmake >/dev/null || { echo "web-libs: no emscripten; run scripts/setup.sh web" >&2; exit 1; }
  local out work
  out=$(prefix)
  if [ -f "$out/.complete" ]; then
    echo "$out"
    return 0
  fi
  # Built in place (paths in the libraries' CMake files name it); only a whole build is
  # marked complete, and an unmarked one is started over.
  work="$out.build"
  rm -rf "$out" "$work"
  mkdir -p "$work"
  local inst="$out"
  # emscripten keeps its own cache of system libraries; Debian's is prebuilt and read-only,
  # so nothing here writes to it.
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$inst"
                -DCMAKE_PREFIX_PATH="$inst" -DCMAKE_FIND_ROOT_PATH="$inst"
                -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
                -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2 -Wno-dev)
  one() {
    local name=$1; shift
    local src
    src=$(source_dir "$name")
    echo "web-libs: $(basename "$src")" >&2
    emcmake cmake -S "$src" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
      { echo "web-libs: $name failed; see $work/$name.log" >&2; tail -n 30 "$work/$name.log" >&2; return 1; }
  }
  # The slow configure of SDL runs beside the small libraries, in a process group of its
  # own that a failure elsewhere stops.
  set -m
  trap '[ -n "${sdl:-}" ] && kill -- "-$sdl" 2>/dev/null; true' EXIT
  one libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF &
  local sdl=$!
  one freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  one fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
  one spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
      -DSPDLOG_BUILD_SHARED=OFF
  wait "$sdl"
  sdl=
  local sdlcfg=(-DSDL2_DIR="$inst/lib/cmake/SDL2")
  one libsdl2-ttf "${sdlcfg[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
      -DSDL2TTF_HARFBUZZ=OFF -DFreetype_DIR="$inst/lib/cmake/freetype" \
      -DFREETYPE_LIBRARY="$inst/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$inst/include/freetype2"
  one libsdl2-mixer "${sdlcfg[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
      -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
  one libsdl2-image "${sdlcfg[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
      -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  rm -rf "$work"
  touch "$out/.complete"
  echo "$out"
}

case "${1:-}" in
  fetch) fetch ;;
  build) build ;;
  prefix) prefix ;;
  *) echo "usage: scripts/web-libs.sh fetch|build|prefix" >&2; exit 2 ;;
esac
