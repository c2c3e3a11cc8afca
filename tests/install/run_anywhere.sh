#!/usr/bin/env bash
# The game works wherever it is: copied out of the source tree with its data, installed
# into a prefix, and unpacked from its Debian package, each run from another folder. The
# package passes lintian and the AppStream validator, and installed into a clean root
# that holds only its dependencies it plays a level and says when there is no display.
#   run_anywhere.sh GAME BUILD_DIR SOURCE_DIR
set -euo pipefail
game=$1 build=$2 src=$3
script="$src/examples/first-level.script"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kingsway-anywhere.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Plays the example level with the given game binary; the level must end won.
plays() {
  local bin=$1 name=$2
  "$bin" --headless --script "$script" --trace "$tmp/$name.trace" 2>"$tmp/$name.err" ||
    fail "$name: exit $? $(cat "$tmp/$name.err")"
  grep -q "event OnLevelEnd ZVB1.1 True 1" "$tmp/$name.trace" ||
    fail "$name: the level did not end won: $(grep -m3 ' error ' "$tmp/$name.trace")"
  echo "ok: $name plays a level from $(pwd)"
}

# 1. A copy of the built game with its data beside it.
mkdir -p "$tmp/copy"
cp "$game" "$tmp/copy/kingsway"
cp -RL "$src/assets" "$tmp/copy/assets"
plays "$tmp/copy/kingsway" copy

# 2. The game alone: the error names every place it looked in, on stderr and in the trace.
mkdir -p "$tmp/bare"
cp "$game" "$tmp/bare/kingsway"
if "$tmp/bare/kingsway" --headless --script "$script" --trace "$tmp/bare.trace" \
    2>"$tmp/bare.err"; then
  fail "bare: ran without its data"
fi
grep -q "looked in $tmp/bare/assets, " "$tmp/bare.err" || fail "bare: $(cat "$tmp/bare.err")"
grep -q "error Cannot find the game's data" "$tmp/bare.trace" || fail "bare: no error line"
echo "ok: without its data the game says where it looked"

# 3. Installed into a prefix.
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/kingsway bin/kingsway-levels share/kingsway/scene.json share/kingsway/levels.json \
         share/kingsway/lang/en.json share/kingsway/fonts/DejaVuSans.ttf \
         share/applications/com.quillmoor.Kingsway.desktop \
         share/metainfo/com.quillmoor.Kingsway.metainfo.xml \
         share/icons/hicolor/scalable/apps/com.quillmoor.Kingsway.svg \
         share/man/man6/kingsway.6.gz share/man/man6/kingsway-levels.6.gz \
         share/doc/kingsway/copyright share/doc/kingsway/changelog.gz; do
  [ -e "$tmp/prefix/$f" ] || fail "install: $f missing"
done
[ ! -e "$tmp/prefix/share/kingsway/levels_test" ] || fail "install: test levels installed"
version=$("$tmp/prefix/bin/kingsway" --version)
[[ "$version" =~ ^kingsway\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "install: --version says '$version'"
"$tmp/prefix/bin/kingsway-levels" solve "$tmp/prefix/share/kingsway/levels.json" --level 1 \
  >/dev/null || fail "install: the installed level tool cannot solve the installed level 1"
plays "$tmp/prefix/bin/kingsway" installed

# 4. The Debian package, unpacked.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null
deb=$(ls "$tmp"/deb/*.deb)
dpkg-deb -c "$deb" > "$tmp/deb.list"
grep -q "./usr/share/kingsway/scene.json" "$tmp/deb.list" || fail "deb: no data"
dpkg-deb -x "$deb" "$tmp/unpacked"
plays "$tmp/unpacked/usr/games/kingsway" deb

# 5. What a distribution checks: lintian (no error, no warning; the information tags are
# left: hardening flags and a stray word in the binary's data) and the AppStream record.
lintian --fail-on error,warning "$deb" > "$tmp/lintian.out" 2>&1 ||
  fail "lintian: $(grep -E '^[EW]:' "$tmp/lintian.out" || tail -5 "$tmp/lintian.out")"
! grep -E '^[EW]:' "$tmp/lintian.out" || fail "lintian has errors or warnings"
echo "ok: lintian finds no error or warning"
appstreamcli validate --pedantic --no-net \
  "$tmp/unpacked/usr/share/metainfo/com.quillmoor.Kingsway.metainfo.xml" > "$tmp/appstream.out" ||
  fail "appstream: $(cat "$tmp/appstream.out")"
echo "ok: the AppStream record validates"

# 6. Installed into a clean root: plays, and with no display says so.
mkdir -p "$tmp/clean"
"$src/tests/install/clean_root.sh" "$deb" "$script" "$tmp/clean"
