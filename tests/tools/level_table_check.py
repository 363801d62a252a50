#!/usr/bin/env python3
"""The jet campaign's table of levels is a campaign, not one level copied:
no two levels share a row, from level 42 on no two bring the same forces on
another look, every level opens on a first screen of its own (the forces
west to east, as a player meets them), the late levels rise over the ones
before them, and the curve written into docs/ is the table's.

    tests/tools/level_table_check.py [REPO]
"""
import csv
import json
import os
import sys

LATE = 42        # from here on the forces alone must differ
OPENING = 6      # the forces on a first screen, west to east


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    sys.path.insert(0, os.path.join(repo, "tools"))
    import make_level_rooms as gen

    faults = []
    rows = {r[0]: r for r in gen.LEVELS}
    if sorted(rows) != list(range(5, 78)):
        faults.append(f"the table holds levels {sorted(rows)}, not 5 to 77")

    def alike(key):
        seen = {}
        for n, r in sorted(rows.items()):
            seen.setdefault(key(r), []).append(n)
        return [v for v in seen.values() if len(v) > 1]

    for same in alike(lambda r: r[1:]):
        faults.append(f"levels {same} share one row")
    late = {n: r for n, r in rows.items() if n >= LATE}
    seen = {}
    for n, r in sorted(late.items()):
        seen.setdefault(r[2:], []).append(n)
    for same in (v for v in seen.values() if len(v) > 1):
        faults.append(f"levels {same} bring the same forces on another look")

    # The first screen as the room files hold it.
    forces = gen.COUNTS | gen.DEFENDS
    openings = {}
    for n in sorted(rows):
        with open(os.path.join(repo, "rooms", f"level{n}_room.json")) as f:
            room = json.load(f)
        ground = sorted((i for i in room["instances"] if i["type"] in forces and i["y"] > gen.SURFACE - 300),
                        key=lambda i: i["x"])
        seq = tuple(i["type"] for i in ground[:OPENING])
        openings.setdefault((rows[n][1], seq), []).append(n)
        if n >= LATE:
            openings.setdefault(("any look", seq), []).append(n)
    for (look, seq), same in openings.items():
        if len(same) > 1:
            faults.append(f"levels {same} open alike ({look}): {' '.join(seq)}")

    # The curve in docs/ is what the generator measures, and it rises: each
    # stretch of ten late levels brings more to fight than the one before.
    path = os.path.join(repo, "docs", "level_curve.csv")
    if not os.path.exists(path):
        faults.append("docs/level_curve.csv is missing")
    else:
        with open(path) as f:
            curve = {int(r["level"]): r for r in csv.DictReader(f)}
        for n in sorted(rows):
            with open(os.path.join(repo, "rooms", f"level{n}_room.json")) as f:
                want = gen.curve_row(rows[n], json.load(f))
            got = curve.get(n)
            if got is None or any(str(want[c]) != got[c] for c in gen.CURVE_COLUMNS):
                faults.append(f"level {n}'s line of docs/level_curve.csv is not what the generator measures")
        load = {n: int(r["counted"]) + int(r["defences"]) for n, r in curve.items()}
        stretches = [range(a, min(a + 10, 78)) for a in range(LATE - 10, 78, 10)]
        means = [sum(load[n] for n in s) / len(s) for s in stretches if all(n in load for n in s)]
        for k in range(1, len(means)):
            if means[k] <= means[k - 1]:
                faults.append(f"levels {stretches[k].start}-{stretches[k].stop - 1} bring no more to fight "
                              f"({means[k]:.1f}) than the ten before ({means[k - 1]:.1f})")

    for f in faults:
        print(f)
    print(f"{len(rows)} levels checked, {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
