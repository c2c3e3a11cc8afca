#!/bin/sh
# The level tool's share codes: a shipped level with a trigger goes out as a code and comes
# back as a level file that validates and solves in as many moves; a damaged code is one
# error line and a failure.
set -eu
tool=$1
levels=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

code=$("$tool" encode "$levels" --level 22)
echo "code: $code"
"$tool" decode "$code" > "$work/one.json"
"$tool" validate "$work/one.json"
want=$("$tool" solve "$levels" --level 22 | head -1 | sed 's/^level 22: //; s/ states.*//')
got=$("$tool" solve "$work/one.json" | head -1 | sed 's/^level 1: //; s/ states.*//')
[ "$want" = "$got" ] || { echo "solved as '$got', the shipped level as '$want'"; exit 1; }

damaged=$(echo "$code" | sed 's/.$//')
if "$tool" decode "$damaged" 2> "$work/err"; then echo "a cut code decoded"; exit 1; fi
grep -q "^error: the code is cut short" "$work/err" || { cat "$work/err"; exit 1; }
[ "$(wc -l < "$work/err")" -eq 1 ] || { cat "$work/err"; exit 1; }
if "$tool" encode "$levels" --level 999 2> /dev/null; then echo "level 999 encoded"; exit 1; fi

# A code that holds no level to play is refused as Paste code refuses it, in its words.
printf '{"levels": [{"id": 1, "board": "r.t"}, {"id": 2, "board": "kxt\\nxxx"}]}' > "$work/bad.json"
for level in 1 2; do
  bad=$("$tool" encode "$work/bad.json" --level $level)
  if "$tool" decode "$bad" > /dev/null 2> "$work/err"; then echo "level $level decoded"; exit 1; fi
  cat "$work/err"
done
grep -q "^error: The level has no king.$" "$work/err" && { echo "wrong level refused"; exit 1; }
grep -q "^error: No way to win" "$work/err" || { cat "$work/err"; exit 1; }
echo ok
