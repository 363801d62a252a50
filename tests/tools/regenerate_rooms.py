#!/usr/bin/env python3
"""Every room file a generator under tools/ writes is what that generator
writes today: the generators run in a scratch copy of the repository (their
own rooms/ and tools/, the rest linked read-only), and each room file they
write there must match the committed one byte for byte. A room edited by
hand, or a generator changed without its rooms written again, fails here.

    tests/tools/regenerate_rooms.py [REPO]
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

# In the order the rooms depend on each other: the coast, the helicopter and
# the story rooms start from level1_room as the level generator writes it.
GENERATORS = [
    "make_level_rooms.py",
    "make_coast_room.py",
    "make_heli_rooms.py",
    "make_story_rooms.py",
    "make_endless_rooms.py",
    "make_online_rooms.py",
    "base_rooms.py",
]


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    with tempfile.TemporaryDirectory(prefix="sortie-rooms-") as tmp:
        for name in os.listdir(repo):
            src = os.path.join(repo, name)
            if name in ("rooms", "tools"):
                shutil.copytree(src, os.path.join(tmp, name), ignore=shutil.ignore_patterns("__pycache__"))
            elif os.path.isdir(src) and not name.startswith(".") and not name.startswith("build"):
                os.symlink(src, os.path.join(tmp, name))
        before = {f: os.stat(os.path.join(tmp, "rooms", f)).st_mtime_ns for f in os.listdir(os.path.join(tmp, "rooms"))}
        written = set()
        for gen in GENERATORS:
            path = os.path.join(tmp, "tools", gen)
            if not os.path.exists(path):
                continue
            r = subprocess.run([sys.executable, path], cwd=tmp, capture_output=True, text=True)
            if r.returncode != 0:
                print(f"{gen} failed ({r.returncode}):\n{r.stdout}{r.stderr}")
                return 1
            for f in os.listdir(os.path.join(tmp, "rooms")):
                m = os.stat(os.path.join(tmp, "rooms", f)).st_mtime_ns
                if before.get(f) != m:
                    written.add(f)
                    before[f] = m
        differ = [f for f in sorted(written)
                  if not os.path.exists(os.path.join(repo, "rooms", f))
                  or not filecmp.cmp(os.path.join(tmp, "rooms", f), os.path.join(repo, "rooms", f), shallow=False)]
        print(f"{len(written)} room files regenerated")
        for f in differ:
            print(f"rooms/{f} differs from what its generator writes")
        return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
