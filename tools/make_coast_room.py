#!/usr/bin/env python3
"""Writes rooms/level4_room.json, the coastal mission.

The runway, the controls, the camera and the HUD are level1_room's, where
they are (the landing zone and the runway sit as the landing approach needs
them). East of the runway a coast road crosses a river gorge on a steel
bridge and runs down to the beach; a supply column drives that road between
its turn markers, soldiers walk it, and a small warship with a flak gun
lies off the beach. Past the warship the sea runs out to the room's east
side, where a sea stack stands as the rock does at the west end.

The player breaks the bridge (which turns the column back), sinks the
warship and hunts down the stranded column; the soldiers fire shoulder
missiles at a jet that passes low.

    tools/make_coast_room.py
"""
import json
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOMS = os.path.join(REPO, "rooms")

GROUND_Y = 1750    # ground pieces stand here; their surface lies 100 px lower
SURFACE = GROUND_Y + 100
PIECE = 512
WATER_Y = 1862     # the water's surface, just under the shore
SEA_FROM = 6225   # where the beach slope goes under that surface

# The ground from west to east, one 512 px piece each.
GROUND = [
    "t2_flat_sp", "t2_hills_sp", "t2_hill_sp", "t2_flat_sp",                      # the west end, the approach
    "t2_flat_sp", "t2_flat_sp", "t2_flat_sp", "t2_flat_sp", "t2_flat_sp", "t2_flat_sp",  # the airfield
    "t2_gorge_sp",                                                                # the river and its bridge
    "t2_flat_sp", "t2_bank_down_sp",                                              # the coast road, the beach
    "t2_lakebed_sp", "t2_lakebed_sp", "t2_lakebed_sp", "t2_lakebed_sp", "t2_lakebed_sp",  # the sea floor
]
ROOM_W = PIECE * len(GROUND)
BRIDGE_X = PIECE * GROUND.index("t2_gorge_sp") + PIECE // 2

# The forces: kind, x, y.
FORCES = [
    # the column's road, between its turn markers
    ("com_obj", 4700, SURFACE),
    ("back_obj", 6060, SURFACE),
    ("dakal31", BRIDGE_X, SURFACE),
    ("kamun_obj", 4830, SURFACE - 20),
    ("abrams_obj", 4980, SURFACE - 20),
    # soldiers on the coast road east of the bridge, and two watching the beach
    ("soljer_normal1", 5560, SURFACE - 20),
    ("soljer_normal1", 5700, SURFACE - 20),
    ("soljer_normal1", 5840, SURFACE - 20),
    ("soljer_normal1", 5980, SURFACE - 20),
    ("soljer_irag_1", 5990, SURFACE - 16),
    ("soljer_irag_1", 6030, SURFACE - 16),
    # the warship off the beach
    ("kshte_1_obj", 7450, WATER_Y),
]



def level1():
    with open(os.path.join(ROOMS, "level1_room.json")) as f:
        return json.load(f)


def room():
    base = level1()
    kept = {i["type"]: i for i in base["instances"]}
    r = {k: v for k, v in base.items() if k not in ("instances", "stand_in")}
    r["name"] = "level4_room"
    r["width"] = ROOM_W
    inst = [kept["room_look"], kept["load_obj"]]
    for n, sprite in enumerate(GROUND):
        inst.append({"type": "t2_obj", "x": n * PIECE, "y": GROUND_Y, "fields": {"sprite": sprite}})
    inst.append({"type": "water_obj", "x": SEA_FROM, "y": WATER_Y,
                 "fields": {"image_xscale": round((ROOM_W - SEA_FROM) / 512, 3)}})
    # the rock at the west end and the sea stack at the east end
    inst.append({"type": "ko10_obj", "x": 256, "y": SURFACE + 3})
    inst.append({"type": "ko10_obj", "x": ROOM_W - 366, "y": SURFACE + 3})
    for kind, x, y in FORCES:
        inst.append({"type": kind, "x": x, "y": y})
    # the airfield, the camera and the controls as level1_room has them
    for kind in ("solite_air", "frod_obj", "target_jet", "obj_airplane", "contrul_fast1", "obj_analog_stick",
                 "fllowe_mouse", "o_radar"):
        inst.append(kept[kind])
    r["instances"] = inst
    return r


if __name__ == "__main__":
    with open(os.path.join(ROOMS, "level4_room.json"), "w") as f:
        json.dump(room(), f, indent=1)
        f.write("\n")
