#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. The server picks a free display number
# itself and hands it back once it accepts clients (-displayfd), so tests started side by
# side never race for a number, and none connects to another test's server. It never
# resets between clients (a client arriving during a reset would fail), and it goes when
# the command ends or this script is stopped.
#   with_display.sh [--screen WxHxD] [--wm] COMMAND...
#   --wm   also runs a window manager (openbox), for what only framed windows show
set -euo pipefail
screen=1280x720x24 wm=0
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --wm) wm=1; shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: with_display.sh [--screen WxHxD] [--wm] COMMAND..." >&2; exit 2; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/kingsway-x.XXXXXX")
server="" manager="" child=""
cleanup() {
  for p in $child $manager $server; do kill "$p" 2>/dev/null || true; done
  for p in $child $manager $server; do wait "$p" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" 3>"$dir/display" 2>"$dir/log" &
server=$!
# The number and a newline, or end of file when the server could not start.
read -r number <"$dir/display" ||
  { echo "with_display.sh: Xvfb did not start: $(cat "$dir/log")" >&2; exit 1; }
export DISPLAY=:$number
unset WAYLAND_DISPLAY XAUTHORITY

if [ "$wm" = 1 ]; then
  command -v openbox >/dev/null || { echo "with_display.sh: openbox is missing" >&2; exit 1; }
  openbox --sm-disable >"$dir/wm.log" 2>&1 &
  manager=$!
  # The manager is up once it owns the screen's selection.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$manager" 2>/dev/null || { echo "openbox ended: $(cat "$dir/wm.log")" >&2; exit 1; }
    sleep 0.05
  done
fi

# In the background, so that a stop reaches the traps above at once.
"$@" &
child=$!
set +e
wait "$child"
code=$?
child=""
exit "$code"
