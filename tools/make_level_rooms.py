#!/usr/bin/env python3
"""Writes the room order (rooms/order.json) and a stand-in room for every
campaign level that has no room of its own yet.

The room order puts each room at the number the game's launchers use: 21-27
the endless battlefields, 31-40 the helicopter levels, 42-121 the jet levels
3-77 (level 8 at 46 before level 7 at 47; 68-70 the story missions; 90 and
97 unused), 122-133 the fixed-reward battles. Unused numbers hold "". Every
other room keeps its place after them, in the order the file had them.

A stand-in level is a flyable runway mission built from level1_room's
ground, runway and controls, with one to three counted targets that move
about from level to level. A file marked "stand_in" is ours to rewrite; a
level room without that mark has been designed and is left alone.

    tools/make_level_rooms.py
"""
import json
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOMS = os.path.join(REPO, "rooms")

# Jet levels 3..77 by room number: the campaign's table.
JET_ROOM_NUMBERS = {
    3: 42, 4: 43, 5: 44, 6: 45, 7: 47, 8: 46,
    **{n: 39 + n for n in range(9, 29)},   # 48..67
    **{n: 42 + n for n in range(29, 48)},  # 71..89
    **{n: 43 + n for n in range(48, 54)},  # 91..96
    **{n: 44 + n for n in range(54, 78)},  # 98..121
}
TABLE_END = 134  # numbers 0..133


def numbered_rooms():
    slots = [""] * TABLE_END
    slots[0] = "room_logo"  # the game starts in the first room of the order
    for i in range(7):
        slots[21 + i] = f"benhaet_room_{i}"
    for n in range(1, 11):
        slots[30 + n] = f"level{n}_room_h"
    for n, num in JET_ROOM_NUMBERS.items():
        assert slots[num] == "", (n, num)
        slots[num] = f"level{n}_room"
    slots[68], slots[69], slots[70] = "benhaet_room_h3", "benhaet_room_alvand", "benhaet_room_baqdad"
    for i in range(12):
        slots[122 + i] = "isis_room" + "1" * (i + 1)
    return slots


# Rooms the game names by name only, after the numbered ones.
NAMED = ["room41", "engine_demo_room", "level1_room", "room4", "room_network", "room_network_hava",
         "map_room", "map_room_hava", "level2_room", "room_network1", "room_missile", "room_network2",
         "story_room_alvand", "story_room_baqdad", "story_room_oserak", "level2_room_h_mersad"]


def write_order():
    path = os.path.join(ROOMS, "order.json")
    old = []
    if os.path.exists(path):
        with open(path) as f:
            old = [n for n in json.load(f) if n]
    slots = numbered_rooms()
    rest = []
    for n in old + NAMED:
        if n not in slots and n not in rest:
            rest.append(n)
    order = slots + rest
    with open(path, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(n) for n in order) + "\n]\n")


# ---- stand-in levels -------------------------------------------------------------

# Where a target can stand on level1_room's ground east of the lake, and the
# height its foot needs there.
TARGET_SLOTS = [7250, 7450, 7620, 8260, 8440, 8620]
COUNTED = [("magar1_obj", 1821), ("palaeshgah_tanker_1", 1805), ("magar1_obj1", 1821)]
SCENERY = [("build9_obj", 1805), ("dakall_obj", 1773), ("build_green_obj1", 1813), ("oil_dakal_obj", 1773),
           ("palaeshgah_tanker_2", 1805)]
KEEP = {"room_look", "load_obj", "t2_obj", "water_obj", "ko10_obj", "solite_air", "frod_obj", "target_jet",
        "obj_airplane", "contrul_fast1", "obj_analog_stick", "fllowe_mouse", "o_radar"}


def stand_in(base, name, n):
    room = {k: v for k, v in base.items() if k != "instances"}
    room["name"] = name
    room["stand_in"] = True
    inst = [i for i in base["instances"] if i["type"] in KEEP]
    targets = 1 + n % 3
    used = set()
    for k in range(targets):
        slot = (n * 7 + k * 3) % len(TARGET_SLOTS)
        while slot in used:
            slot = (slot + 1) % len(TARGET_SLOTS)
        used.add(slot)
        kind, y = COUNTED[(n + k) % len(COUNTED)]
        inst.append({"type": kind, "x": TARGET_SLOTS[slot], "y": y})
    for k in range(2):
        slot = (n * 5 + k * 2 + 1) % len(TARGET_SLOTS)
        while slot in used:
            slot = (slot + 1) % len(TARGET_SLOTS)
        used.add(slot)
        kind, y = SCENERY[(n + 2 * k) % len(SCENERY)]
        inst.append({"type": kind, "x": TARGET_SLOTS[slot], "y": y})
    # The controls and the camera come last, as in level1_room.
    tail = {"contrul_fast1", "obj_analog_stick", "fllowe_mouse", "o_radar"}
    room["instances"] = [i for i in inst if i["type"] not in tail] + [i for i in inst if i["type"] in tail]
    return room


def ours_to_write(path):
    if not os.path.exists(path):
        return True
    with open(path) as f:
        return json.load(f).get("stand_in", False)


def write_stand_ins():
    with open(os.path.join(ROOMS, "level1_room.json")) as f:
        base = json.load(f)
    # Helicopter level 1 is being designed on its own; it stands in from level 2.
    names = [(f"level{n}_room", n) for n in range(2, 78)] + [(f"level{n}_room_h", 77 + n) for n in range(2, 11)]
    for name, seed in names:
        path = os.path.join(ROOMS, name + ".json")
        if ours_to_write(path):
            with open(path, "w") as f:
                json.dump(stand_in(base, name, seed), f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    write_order()
    write_stand_ins()
