#!/usr/bin/env bash
# Runs every command of the README's `sh` blocks as written, from a folder laid out like a
# fresh clone after `scripts/play.sh` built it: build/release is this test's build. Each
# command must succeed; those that would open a window until it is closed get a frame
# limit, and the window runs on a virtual display.
#   run_readme.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 src=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kingsway-readme.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
clone=$tmp/clone
mkdir -p "$clone/build" "$tmp/home"
for entry in "$src"/* "$src"/.clang-format; do
  name=$(basename "$entry")
  [ "$name" = build ] || ln -s "$entry" "$clone/$name"
done
# Commands may write pictures into docs/: give them a copy.
rm "$clone/docs" && cp -R "$src/docs" "$clone/docs"
ln -s "$build" "$clone/build/release"

# Nothing the commands write reaches the real home, and no dialog waits for a click.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/.local/share
export SDL_AUDIODRIVER=dummy KINGSWAY_NO_DIALOGS=1 KINGSWAY_BUILD_DIR=$build
display=""
# The windows get a virtual X server of their own, one per command.
[ -n "${DISPLAY:-}" ] || display="$src/tests/with_display.sh --screen 1280x720x24 "

# The commands, one per line, from the README's sh blocks.
awk '/^```sh$/ { on = 1; next } /^```$/ { on = 0 } on && NF' "$src/README.md" > "$tmp/commands"
[ -s "$tmp/commands" ] || { echo "FAIL: no commands found in README.md" >&2; exit 1; }

cd "$clone"
failed=0 ran=0
# A command that sets the progress keeps it in a settings folder of its own: run as
# written, it must not overwrite the reader's own progress.
while IFS= read -r command; do
  [[ "$command" =~ --test-level ]] && [[ ! "$command" =~ --(prefs|headless) ]] &&
    { echo "FAIL: sets the stored progress without --prefs: $command" >&2; failed=$((failed + 1)); }
done < "$tmp/commands"
# Every key the game keeps between runs is listed where the README lists them.
keys=$(sed -nE 's/.*static inline const std::string [A-Z_]+ = "([A-Za-z]+)";.*/\1/p' \
  "$src/src/data/DataManager.h" "$src/src/data/FeatureSettings.h")
[ -n "$keys" ] || { echo "FAIL: no settings keys found in the sources" >&2; failed=$((failed + 1)); }
for key in $keys; do
  grep -q "\`$key\`" "$src/README.md" ||
    { echo "FAIL: the README does not list the settings key $key" >&2; failed=$((failed + 1)); }
done
while IFS= read -r command; do
  case "$command" in
    scripts/test.sh*) echo "skip (this suite): $command"; continue ;;
    # scripts/test.sh runs it after the suites, with the same build.
    scripts/fuzz.sh*) echo "skip (run by scripts/test.sh): $command"; continue ;;
    # The web tests build and serve it (web.Build, web.BrowserPlays.*); scripts/test.sh
    # runs the web setup through its own.
    scripts/web.sh*|"scripts/setup.sh web") echo "skip (the web tests run it): $command"; continue ;;
  esac
  run=$(sed -E 's/[[:space:]]+#.*$//' <<<"$command")
  # The game in a window runs until it is closed: stop it after a few frames.
  if [[ "$run" =~ ^(scripts/play\.sh|build/release/kingsway)( |$) ]] &&
     [[ ! "$run" =~ --(headless|script|frames|help|version) ]]; then
    run="$run --frames 5"
  fi
  if [[ "$run" =~ ^(scripts/play\.sh|build/release/kingsway|scripts/screenshots\.sh)( |$) ]] &&
     [[ ! "$run" =~ --(headless|help|version) ]]; then
    run="$display$run"
  fi
  ran=$((ran + 1))
  if timeout 240 bash -c "$run" >"$tmp/out" 2>&1 </dev/null; then
    echo "ok: $command"
  else
    echo "FAIL ($?): $command" >&2
    tail -n 20 "$tmp/out" >&2
    failed=$((failed + 1))
  fi
done < "$tmp/commands"

# The headless example played its level through.
grep -q "event OnLevelEnd ZVB1.1 True 1" "$clone/trace.txt" ||
  { echo "FAIL: the example script did not win level 1" >&2; failed=$((failed + 1)); }
[ "$failed" -eq 0 ] || { echo "$failed of $ran README commands failed" >&2; exit 1; }
