#!/usr/bin/env bash
# Takes the README's screenshots with a release build, in a virtual X server when there is
# no display:  scripts/screenshots.sh [build/release/kingsway]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/kingsway}
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} KINGSWAY_NO_DIALOGS=1

run() {  # name, script text, extra arguments...
  local name=$1 script=$2
  shift 2
  rm -rf "$work/prefs" && mkdir -p "$work/prefs"
  printf '%b' "$script" > "$work/$name.script"
  local cmd=("$game" --assets "$root/assets" --prefs "$work/prefs" --script "$work/$name.script"
             --screenshot "$out/$name.png" --window 1280x720 "$@")
  if [ -z "${DISPLAY:-}" ]; then "$root/tests/with_display.sh" --screen 1920x1080x24 "${cmd[@]}"; else "${cmd[@]}"; fi
}

skip='wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\n'
# The board built and the house banner in, as every player sees a level once consent is
# given.
ready='wait 2.6\n'
run intro 'wait 2.4\n'
run loading "${skip}wait 0.45\n" --test-level 7
run selected "${skip}${ready}click 1 0\nwait 0.4\n" --test-level 26
# The rook steps off the trigger: its ring lights and the tile below the goal slides up.
run trigger "${skip}${ready}click 1 2\nwait 0.2\nclick 3 2\nwait 1\n" --test-level 26
# A hint: the piece to move lit, the square to move it to ringed.
run hint "${skip}${ready}key H\nwait 0.8\n" --test-level 26
# The solved moment: the level tool's shortest solution, then a second of the king's walk.
levels_tool=${LEVELS_TOOL:-$(dirname "$game")/tools/levels/kingsway-levels}
solution=$("$levels_tool" script "$root/assets/levels.json" --level 9 | sed '$d')
run solved "${skip}${ready}${solution//$'\n'/\\n}\nwait 1.7\n" --test-level 9
# A teaching line: the bishop's first level says how bishops move.
run teaching "${skip}${ready}" --test-level 2
# Back on a won level: the HUD sets the player's best beside the par.
run best "${skip}${ready}${solution//$'\n'/\\n}\nwait 12\ntap hud.levels\nwait 0.5\ntap levels.9\nwait 2.2\n" --test-level 9
# The key help: the features panel with its keys card, and the numbers over the pieces.
run keys "${skip}${ready}tap hud.settings\nwait 0.4\ntap features.toggle\nwait 0.4\ntap features.keyhelp\nwait 0.4\n" --test-level 9
# The level selector with the levels after the seventh still locked, and the settings
# menu with its sound panel open.
run levels "${skip}${ready}tap hud.levels\nwait 0.5\n" --test-level 7
run settings "${skip}${ready}tap hud.settings\nwait 0.4\ntap sound.toggle\nwait 0.4\nslide slider.music 0.6\nwait 0.3\n" --test-level 7
# The house ad banner under the board, once consent is given; again in German on a
# phone-shaped window, where its badge and tip must still fit.
run banner "${skip}wait 2.6\n" --test-level 26
run banner-de "${skip}wait 2.6\n" --test-level 26 --system-language de --window 540x960
# The interstitial after the fifth won level, at the end of the next loading screen.
win='click 1 0\nwait 0.2\nclick 1 1\nwait 4\n'
run interstitial "${skip}wait 1.5\n${win}${win}${win}${win}${win}wait 0.6\n" \
  --levels "$root/assets/levels_test/services.json"
# The 3D board: at rest, a piece picked up, a trigger's block half-way through its slide,
# and the same board from a low and from a high orbit.
run 3d-rest "${skip}${ready}" --3d --test-level 22
run 3d-selected "${skip}${ready}click 1 0\nwait 0.4\n" --3d --test-level 26
run 3d-trigger "${skip}${ready}click 1 2\nwait 0.2\nclick 3 2\nwait 0.15\n" --3d --test-level 26
# The 3D board with the house ad banner showing, on a desktop window and a phone-shaped one:
# the whole board stays clear of the HUD, the buttons and the banner.
run 3d-banner "${skip}wait 2.6\n" --3d --test-level 26
run 3d-portrait "${skip}wait 2.6\n" --3d --test-level 26 --window 540x960
for view in low:28 high:76; do
  sed "/\"board3d\"/,/}/ s/\"pitch\": [0-9.]*/\"pitch\": ${view#*:}/" "$root/assets/scene.json" \
    > "$work/scene-${view%:*}.json"
  run "3d-${view%:*}" "${skip}${ready}" --3d --test-level 26 --scene "$work/scene-${view%:*}.json"
done
# Both again in German on a desktop window and in Brazilian Portuguese on a phone-shaped one,
# and the language panel opened from the settings.
levels="${ready}tap hud.levels\nwait 0.5\n"
settings="${ready}tap hud.settings\nwait 0.4\ntap sound.toggle\nwait 0.5\n"
run levels-de "${skip}${levels}" --test-level 7 --system-language de
run settings-de "${skip}${settings}" --test-level 7 --system-language de
run levels-pt-BR "${skip}${levels}" --test-level 7 --system-language pt-BR --window 540x960
run settings-pt-BR "${skip}${settings}" --test-level 7 --system-language pt-BR --window 540x960
run languages "${skip}${ready}tap hud.settings\nwait 0.4\ntap hud.language\nwait 0.5\n" --system-language pt-BR
# The level editor on a 5 x 4 level being made, its check naming the square of a fault,
# and My levels with one level won in three stars.
editor="${ready}tap hud.levels\nwait 0.5\ntap levels.new\nwait 0.5\ntap editor.wider\n"
editor+='edit piece 0 0 king\nedit goal 4 3\nedit tile 1 1 hole\nedit tile 2 1 hole\nedit tile 3 2 hole\n'
editor+='edit piece 2 3 rook\nedit piece 1 0 bishop\ntap editor.tool.trigger\ntap editor.square.0.3\n'
editor+='tap editor.tool.block\ntap editor.square.1.3\ntap editor.square.1.2\ntap editor.check\nwait 0.8\n'
run editor "${skip}${editor}"
mine="${ready}tap hud.levels\nwait 0.5\ntap levels.new\nwait 0.5\nedit size 3 2\nedit piece 0 0 king\n"
mine+='edit goal 2 0\nedit tile 1 0 hole\nedit piece 1 1 rook\nedit save Round the hole\nwait 0.5\nedit play 1\n'
mine+='wait 0.5\nclick 1 1\nwait 0.3\nclick 0 1\nwait 5\n'
run mylevels "${skip}${mine}"
# Puzzles on 4 January 2027: the chooser opened from the level selector, in English and in
# German, and the card of the day's puzzle won with the level tool's shortest solution.
puzzles="${ready}tap hud.levels\nwait 0.5\ntap levels.puzzles\nwait 0.5\n"
run puzzles "${skip}${puzzles}" --date 2027-01-04
run puzzles-de "${skip}${puzzles}" --date 2027-01-04 --system-language de
"$levels_tool" daily 2027-01-04 --levels "$root/assets/levels.json" | grep '^{' |
  sed 's/"id":0/"id":1/; s/^/{"levels": [/; s/$/]}/' > "$work/daily.json"
daily=$("$levels_tool" script "$work/daily.json" --level 1 | grep -v '^#')
run daily "${skip}${ready}puzzle daily\nwait 0.5\n${daily//$'\n'/\\n}\nwait 9\n" --date 2027-01-04
run daily-de "${skip}${ready}puzzle daily\nwait 0.5\n${daily//$'\n'/\\n}\nwait 9\n" --date 2027-01-04 \
  --system-language de
echo "screenshots in $out"
