#!/usr/bin/env bash
# The real game in a window against the bare SDL2 + OpenGL program of bench/bare (run it
# under a virtual X server; both programs are built with the game):
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/window/game_cpu.sh \
#       build/release/kingsway build/release/bench/bare/bare
# Both draw a 1280 x 720 window (SIZE=1920x1080 for another; the virtual screen must hold
# it). Three figures, each as game / bare from the same round,
# over RUNS rounds (default 5) that alternate the two programs; it prints the median of each:
#   cpu/frame  processor time per frame actually presented while the intro fades, from the
#              first frame on screen to the last (each program times itself)
#   first      exec to the first frame on screen (--frames 1), the best of three starts, in a
#              window and on a first run, which opens full screen
#   peak       peak memory (VmHWM) at rest: the game on level 1, the bare program after its
#              frame
# and the game's processor time over 5 s at rest on level 1. "The intro fades" from the
# first frame: the game runs with fresh settings, so the intro comes first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/kingsway}
bare=${2:-$root/build/release/bench/bare/bare}
runs=${RUNS:-5}
size=${SIZE:-1280x720}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} KINGSWAY_NO_DIALOGS=1 KINGSWAY_FRAME_STATS=1
ticks=$(getconf CLK_TCK)

# User + system time of one command, in seconds, into $cpu, its stderr into $work/err, and
# the wall time from exec to its first frame on screen, in ms, into $first. `times` reports
# this shell's finished children; it must run in this shell, not in a subshell.
run() {
  times > "$work/before"
  local start
  start=$(date +%s%N)
  "$@" >/dev/null 2>"$work/err" || true
  times > "$work/after"
  cpu=$(tail -q -n 1 "$work/before" "$work/after" | awk '
    { n = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); n += p[1] * 60 + p[2] } v[NR] = n }
    END { print v[2] - v[1] }')
  first=$(awk -v s="$start" '$1 == "first-frame" { printf "%.1f", ($2 - s) / 1e6 }' "$work/err")
  presented=$(sed -n 's/.*presented=\([0-9]*\).*/\1/p' "$work/err")
}

# Processor time per presented frame into $frame_ms: what the program reports from its
# first frame on screen to its last, over the frames presented between (so its start-up,
# which varies more than the frames on a busy machine, stays out); the exec-to-first-frame
# time into $first1. The intro fades from the first frame; a frame that does not change is
# not presented.
per_frame() {
  local dir=$1; shift
  run "$@" --frames 1
  first1=$first
  # The time to the first frame is wall time, which a busy machine stretches: the best of
  # three starts.
  for _ in 1 2; do
    run "$@" --frames 1
    first1=$(awk -v a="$first1" -v b="$first" 'BEGIN { print (b < a) ? b : a }')
  done
  rm -rf "$work/$dir"; mkdir -p "$work/$dir"
  run "$@" --frames 301
  local shown
  shown=$(sed -n 's/.*shown-cpu-ms=\([0-9.]*\).*/\1/p' "$work/err")
  frame_count=$(( ${presented:-2} - 1 ))
  frame_ms=$(awk -v c="${shown:-0}" -v n="$frame_count" 'BEGIN { printf "%.3f", c / (n > 0 ? n : 1) }')
}

peak_kib() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

mkdir -p "$work/rest"
echo '{"floats": {}, "ints": {"GDPR": 1}, "strings": {}}' > "$work/rest/prefs.json.in"
: > "$work/rows"
for ((i = 1; i <= runs; ++i)); do
  # Alternate which program goes first, so a busy moment on the machine hits both alike.
  for who in $( ((i % 2)) && echo "game bare" || echo "bare game"); do
    if [[ $who == game ]]; then
      per_frame "g$i" "$game" --window "$size" --assets "$root/assets" --prefs "$work/g$i"
      g_frame=$frame_ms g_count=$frame_count g_first=$first1
      # A first run opens full screen (no stored mode, no --window): the best of three.
      g_full=
      for _ in 1 2 3; do
        rm -rf "$work/full$i"; mkdir -p "$work/full$i"
        run "$game" --assets "$root/assets" --prefs "$work/full$i" --frames 1
        g_full=$(awk -v a="${g_full:-$first}" -v b="$first" 'BEGIN { print (b < a) ? b : a }')
      done
      # At rest: consent already given, the intro and the loading run their course, then
      # level 1 waits for the player.
      rm -rf "$work/rest/$i"; mkdir -p "$work/rest/$i"
      cp "$work/rest/prefs.json.in" "$work/rest/$i/prefs.json"
      "$game" --window "$size" --assets "$root/assets" --prefs "$work/rest/$i" >/dev/null 2>&1 &
      pid=$!
      sleep 12
      g_peak=$(peak_kib "$pid")
      read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
      sleep 5
      read -r u2 s2 < <(awk '{print $14, $15}' "/proc/$pid/stat")
      g_idle=$(awk -v d=$(( (u2 + s2) - (u1 + s1) )) -v t="$ticks" 'BEGIN { printf "%.0f", d / t * 1000 }')
      kill "$pid"; wait "$pid" 2>/dev/null || true
    else
      per_frame "b$i" "$bare" --window "$size" --assets "$root/assets"
      b_frame=$frame_ms b_first=$first1
      "$bare" --window "$size" --assets "$root/assets" --rest >/dev/null 2>&1 &
      pid=$!
      sleep 2
      b_peak=$(peak_kib "$pid")
      kill "$pid"; wait "$pid" 2>/dev/null || true
    fi
  done
  echo "$g_frame $b_frame $g_first $b_first $g_peak $b_peak $g_count $g_idle $g_full" >> "$work/rows"
  awk -v r="$i" '{ g[NR]=$0 } END { split(g[NR], v, " ");
    printf "round %d: cpu/frame %.2f / %.2f ms (%d game frames)  first %.0f (full screen %.0f) / %.0f ms  peak %.1f / %.1f MiB  idle %d ms/5 s\n",
      r, v[1], v[2], v[7], v[3], v[9], v[4], v[5] / 1024, v[6] / 1024, v[8] }' "$work/rows"
done

col() { awk -v c="$1" '{ print $c }' "$work/rows" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$work/rows" | median; }
printf '\nwindow %s\n' "$size"
printf '%-42s %10s %10s %8s %6s\n' "figure (median of $runs rounds)" game bare ratio goal
printf '%-42s %8.2f ms %8.2f ms %8.2f %6s\n' "processor time per presented frame" "$(col 1)" "$(col 2)" "$(ratio 1 2)" "<= 1.3"
printf '%-42s %8.0f ms %8.0f ms %8.2f %6s\n' "exec to first presented frame" "$(col 3)" "$(col 4)" "$(ratio 3 4)" "<= 1.3"
printf '%-42s %8.0f ms %8.0f ms %8.2f %6s\n' "the same, a first run in full screen" "$(col 9)" "$(col 4)" "$(ratio 9 4)" "<= 1.3"
printf '%-42s %7.1f MiB %7.1f MiB %7.2f %6s\n' "peak memory at rest on level 1" \
  "$(awk '{ print $5 / 1024 }' "$work/rows" | median)" "$(awk '{ print $6 / 1024 }' "$work/rows" | median)" "$(ratio 5 6)" "<= 1.1"
printf 'game at rest: %s ms of processor time over 5 s\n' "$(col 8)"
