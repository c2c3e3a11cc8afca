#!/usr/bin/env bash
# The headless game built for the web and run under node plays every example script (and
# the scripts here: hints, searched in slices without threads) to the same trace, byte for
# byte, as the native game.
#   node_traces.sh NATIVE_KINGSWAY SOURCE_DIR
set -euo pipefail
native=$1 src=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kingsway-node.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
"$src/scripts/web.sh" build >"$tmp/build.log" 2>&1 || { tail -n 40 "$tmp/build.log" >&2; exit 1; }
web="${KINGSWAY_WEB_BUILD:-$src/build/web}/kingsway_headless.js"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
ran=0
for script in "$src"/examples/*.script "$src"/tests/web/*.script; do
  name=$(basename "$script" .script)
  for side in native web; do
    mkdir -p "$tmp/$side-$name"
    if [ $side = native ]; then run=("$native"); else run=(node --no-experimental-fetch "$web"); fi
    "${run[@]}" --headless --script "$script" --trace "$tmp/$side-$name.trace" \
      --assets "$src/assets" --prefs "$tmp/$side-$name" 2>"$tmp/$side-$name.err" ||
      { echo "FAIL: $side run of $name exited $?" >&2; cat "$tmp/$side-$name.err" >&2; exit 1; }
  done
  [ -s "$tmp/native-$name.trace" ] || { echo "FAIL: no native trace for $name" >&2; exit 1; }
  if ! cmp -s "$tmp/native-$name.trace" "$tmp/web-$name.trace"; then
    echo "FAIL: the traces of $name differ (native, then web):" >&2
    diff "$tmp/native-$name.trace" "$tmp/web-$name.trace" | head -n 20 >&2
    exit 1
  fi
  echo "same trace: $name ($(wc -l <"$tmp/web-$name.trace") lines)"
  ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "FAIL: no example scripts" >&2; exit 1; }
