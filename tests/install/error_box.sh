#!/usr/bin/env bash
# The error box never outlives the game and never waits for ever: it closes when the game
# is stopped, and by itself after its time. On an 8-bit screen (no GL visual there) the
# game says on one line that it needs OpenGL 3.3.
#   error_box.sh GAME SOURCE_DIR      (under an X server: each case starts one of its own)
set -euo pipefail
game=$1 src=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kingsway-box.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy HOME=$tmp
unset KINGSWAY_NO_DIALOGS

# The live (not yet reaped) processes of a process group.
alive() {
  local p
  for p in $(pgrep -g "$1" || true); do
    [[ "$(ps -o stat= -p "$p" 2>/dev/null)" == Z* ]] || echo "$p"
  done
}
# Waits up to ten seconds for a condition.
eventually() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
no_box() { [ -z "$(alive "$1")" ]; }
# The box is the game's child that leads a process group of its own (other children, such
# as a session bus the desktop libraries start, do not).
box_up() {
  local c
  for c in $(pgrep -P "$1" || true); do
    [ "$(ps -o pgid= -p "$c" 2>/dev/null | tr -d ' ')" = "$c" ] && { box=$c; return 0; }
  done
  return 1
}
gone() { ! kill -0 "$1" 2>/dev/null || [[ "$(ps -o stat= -p "$1" 2>/dev/null)" == Z* ]]; }

# 1. A start that fails with a box up; SIGTERM to the game takes the box with it.
case_sigterm() {
  "$game" --prefs "$tmp/p1" --assets "$src/assets" --levels "$tmp/none.json" 2>"$tmp/1.err" &
  local pid=$!
  eventually box_up "$pid" || { kill -KILL "$pid"; fail "no error box came up: $(cat "$tmp/1.err")"; }
  sleep 0.5
  # A game gone by now did not wait for its box: say so, rather than kill's own complaint.
  kill -TERM "$pid" 2>/dev/null ||
    fail "the game ended before it was stopped, its box up for 0.5 s: $(cat "$tmp/1.err")"
  eventually gone "$pid" || { kill -KILL "$pid"; fail "the game did not stop on SIGTERM"; }
  wait "$pid" && fail "the game ended well after SIGTERM" || true
  eventually no_box "$box" || fail "the box outlived the game: $(alive "$box")"
  echo "ok: SIGTERM to the game closes its error box"
}

# 2. Nobody answers: the box closes after its time and the game exits 1.
case_timeout() {
  set +e
  KINGSWAY_ERROR_BOX_SECONDS=1 timeout 20 "$game" --prefs "$tmp/p2" --assets "$src/assets" \
    --levels "$tmp/none.json" 2>"$tmp/2.err"
  local code=$?
  set -e
  [ "$code" -eq 1 ] || fail "an unanswered box: exit $code (124: it waited)"
  echo "ok: an unanswered error box closes after its time, exit $code"
}

# 3. No GL visual on an 8-bit screen: one line, then the box (timed out here), exit 1.
case_no_gl() {
  set +e
  KINGSWAY_ERROR_BOX_SECONDS=1 timeout 20 "$game" --prefs "$tmp/p3" --assets "$src/assets" \
    --system-language en 2>"$tmp/3.err"
  local code=$?
  set -e
  [ "$code" -eq 1 ] || fail "on an 8-bit screen: exit $code: $(cat "$tmp/3.err")"
  grep -q "^kingsway: Kingsway needs OpenGL 3.3, which this display does not offer\. Install " \
    "$tmp/3.err" || fail "on an 8-bit screen it said: $(cat "$tmp/3.err")"
  [ "$(grep -c '^kingsway: ' "$tmp/3.err")" -eq 1 ] || fail "more than one line: $(cat "$tmp/3.err")"
  echo "ok: on an 8-bit screen it exits $code with: $(cat "$tmp/3.err")"
}

case "${3:-all}" in
  sigterm) case_sigterm ;;
  timeout) case_timeout ;;
  no-gl) case_no_gl ;;
  all)
    # The box opens its own connection after the game closed its one: the server must not
    # reset in between (with_display.sh's never does).
    display="$(dirname "$0")/../with_display.sh"
    "$display" --screen 1280x1024x24 "$0" "$game" "$src" sigterm
    "$display" --screen 1280x1024x24 "$0" "$game" "$src" timeout
    "$display" --screen 1280x1024x8 "$0" "$game" "$src" no-gl
    ;;
esac
