#!/usr/bin/env bash
# Processor time of the real game in a window (run it under a virtual X server):
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/window/game_cpu.sh build/release/kingsway
# Prints the processor time per frame while the intro animates (frames back to back) and
# the processor time over 10 s of a level at rest.
set -euo pipefail
game=${1:-build/release/kingsway}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} KINGSWAY_NO_DIALOGS=1
ticks=$(getconf CLK_TCK)

# User + system time of one command, in seconds, into $result. `times` reports this shell's
# finished children; it must run in this shell, not in a subshell.
cpu_seconds() {
  times > "$work/before"
  "$@" >/dev/null 2>&1 || true
  times > "$work/after"
  result=$(tail -q -n 1 "$work/before" "$work/after" | awk '
    { n = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); n += p[1] * 60 + p[2] } v[NR] = n }
    END { print v[2] - v[1] }')
}

# Animating: 1 frame versus 301 frames of the intro's fade; the difference is 300 frames.
cpu_seconds "$game" --assets "$root/assets" --prefs "$work/a" --frames 1
one=$result
cpu_seconds "$game" --assets "$root/assets" --prefs "$work/b" --frames 301
many=$result
awk -v a="$one" -v b="$many" 'BEGIN { printf "animating: %.2f ms of processor time per frame\n", (b - a) / 300 * 1000 }'

# At rest: consent already given, the intro and the loading run their course, then the
# board waits for the player.
mkdir -p "$work/idle"
echo '{"floats": {}, "ints": {"GDPR": 1}, "strings": {}}' > "$work/idle/prefs.json"
"$game" --assets "$root/assets" --prefs "$work/idle" >/dev/null 2>&1 &
pid=$!
sleep 12
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
sleep 10
read -r u2 s2 < <(awk '{print $14, $15}' "/proc/$pid/stat")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v d=$(( (u2 + s2) - (u1 + s1) )) -v t="$ticks" \
  'BEGIN { printf "idle: %.0f ms of processor time over 10 s (%.2f%% of one core)\n", d / t * 1000, d / t * 10 }'
