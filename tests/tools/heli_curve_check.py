#!/usr/bin/env python3
"""The helicopter campaign rises from level 1 to 10: each level counts more
targets and puts more defences against the helicopter than the one before,
the curve written into docs/ is what the generator reads off the rooms it
writes, and the wins drawn with it grow longer level by level.

    tests/tools/heli_curve_check.py [REPO]
"""
import csv
import json
import os
import sys


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    sys.path.insert(0, os.path.join(repo, "tools"))
    import make_heli_rooms as gen

    faults = []
    measured = []
    for n in range(1, 11):
        with open(os.path.join(repo, "rooms", f"level{n}_room_h.json")) as f:
            measured.append(gen.curve_row(n, json.load(f)))
    with open(os.path.join(repo, "docs", "heli_curve.csv")) as f:
        written = list(csv.DictReader(f))
    if [list(r.keys()) for r in written[:1]] != [gen.CURVE_COLUMNS]:
        faults.append(f"docs/heli_curve.csv has the columns {list(written[0].keys()) if written else []}")
    for m, w in zip(measured, written):
        for c in gen.CURVE_COLUMNS:
            if str(m[c]) != w.get(c):
                faults.append(f"level {m['level']}: docs/heli_curve.csv gives {c} {w.get(c)}, the room {m[c]}")
    if len(written) != len(measured):
        faults.append(f"docs/heli_curve.csv holds {len(written)} levels, not {len(measured)}")
    for a, b in zip(measured, measured[1:]):
        for c in ("counted", "defences"):
            if b[c] <= a[c]:
                faults.append(f"level {b['level']} {c} {b[c]} does not rise over level {a['level']}'s {a[c]}")
    # The wins drawn with the curve: each takes more frames than the one
    # before and no fewer sorties.
    wins_csv = os.path.join(repo, "docs", "heli_wins.csv")
    if os.path.exists(wins_csv):
        with open(wins_csv) as f:
            wins = list(csv.DictReader(f))
        for a, b in zip(wins, wins[1:]):
            if int(b["frames"]) <= int(a["frames"]):
                faults.append(f"level {b['level']}'s win takes {b['frames']} frames, level {a['level']}'s {a['frames']}")
            if int(b["sorties"]) < int(a["sorties"]):
                faults.append(f"level {b['level']}'s win takes {b['sorties']} sorties, level {a['level']}'s {a['sorties']}")
    for f in faults:
        print(f)
    print(f"{len(measured)} helicopter levels, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
