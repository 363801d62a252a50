#!/usr/bin/env bash
# Runs the game binary headless with a script, a screenshot and state dumps,
# and checks what it wrote.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/input.txt" <<'SCRIPT'
# a tap in the middle of the screen
10 down 0 450 250
12 up 0 450 250
SCRIPT
"$game" --headless --room engine_demo_room --frames 60 --seed 7 --save-dir "$work/save" \
  --input "$work/input.txt" --screenshot 30:"$work/shot.png" --dump-state 60:"$work/state.json" \
  --dump-state 1:"$work/first.json"
python3 - "$work" <<'PY'
import json, struct, sys, zlib
work = sys.argv[1]
png = open(f"{work}/shot.png", "rb").read()
assert png[:8] == b"\x89PNG\r\n\x1a\n", "screenshot is not a PNG"
w, h = struct.unpack(">II", png[16:24])
assert (w, h) == (900, 505), (w, h)
s = json.load(open(f"{work}/state.json"))
assert s["frame"] == 60 and s["room"] == "engine_demo_room", s["frame"]
types = [i["type"] for i in s["instances"]]
assert "demo_jet" in types and "demo_tank" in types, types
for i in s["instances"]:
    for k in ("type", "id", "x", "y", "depth", "visible", "active", "fields"):
        assert k in i, k
first = json.load(open(f"{work}/first.json"))
jet0 = next(i for i in first["instances"] if i["type"] == "demo_jet")
jet = next(i for i in s["instances"] if i["type"] == "demo_jet")
assert jet["x"] > jet0["x"], "the jet did not move"
print("automation: screenshot and state dumps ok")
PY
# The same seed and script replay the same game.
"$game" --headless --room engine_demo_room --frames 60 --seed 7 --save-dir "$work/save2" \
  --input "$work/input.txt" --dump-state 60:"$work/again.json"
cmp "$work/state.json" "$work/again.json"
# Bad input is refused with a message, not run.
if "$game" --headless --frames 5 --room no_such_room --save-dir "$work/s3" 2>"$work/err.txt"; then
  echo "an unknown room was accepted"; exit 1
fi
grep -q "no room named" "$work/err.txt"
if "$game" --save-dir "$work/save" --print-save missing.dat 2>"$work/err2.txt"; then
  echo "a missing save file printed"; exit 1
fi
grep -q "no save file" "$work/err2.txt"
# A damaged file: the last good copy is shown, and the exit says it was damaged.
"$game" --headless --frames 5 --room room41 --save-dir "$work/save"  # a new install
"$game" --save-dir "$work/save" --print-save 172_uhh69.krj >"$work/wallet.json"
echo "half a file" >"$work/save/172_uhh69.krj"
set +e
"$game" --save-dir "$work/save" --print-save 172_uhh69.krj >"$work/wallet2.json" 2>"$work/err3.txt"
rc=$?
set -e
[ "$rc" -ne 0 ] || { echo "a damaged save file printed with exit 0"; exit 1; }
grep -q "damaged" "$work/err3.txt"
cmp "$work/wallet.json" "$work/wallet2.json"
rm "$work/save/172_uhh69.krj" "$work/save/172_uhh69.krj.bak"
echo "garbage" >"$work/save/172_uhh69.krj"
if "$game" --save-dir "$work/save" --print-save 172_uhh69.krj 2>"$work/err4.txt"; then
  echo "a damaged save file with no copy printed"; exit 1
fi
grep -q "damaged" "$work/err4.txt"
# A run started in a level room has the ads controller the first room makes,
# so a revive's video dial works there as it does after the logo.
"$game" --headless --frames 3 --room level1_room --seed 2 --save-dir "$work/s5" --dump-state 3:"$work/level.json"
python3 - "$work/level.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["room"] == "level1_room", s["room"]
assert sum(1 for i in s["instances"] if i["type"] == "o_control") == 1, "no ads controller in a --room run"
PY
echo "automation: ok"
