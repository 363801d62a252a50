#!/usr/bin/env python3
"""Writes the first helicopter mission, rooms/level1_room_h.json, and the jet
mission with a tanker, rooms/refuel_room.json (a copy of the first jet
mission's ground and targets with a tanker flying over them).

Run it from anywhere; the room files are data, edit them by hand or here.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOMS = os.path.join(ROOT, "rooms")


def put(kind, x, y, **fields):
    d = {"type": kind, "x": x, "y": y}
    if fields:
        d["fields"] = fields
    return d


def write(name, room):
    with open(os.path.join(ROOMS, name + ".json"), "w") as f:
        head = {k: v for k, v in room.items() if k != "instances"}
        text = json.dumps(head, indent=2)[:-2]
        f.write(text + ',\n  "instances": [\n')
        f.write(",\n".join("    " + json.dumps(i) for i in room["instances"]))
        f.write("\n  ]\n}\n")


def level1_room_h():
    # Ground pieces 512 wide; their surface lies 100 px below their top on the
    # flat ones, higher on the relief, always lower than y 954 where the
    # helicopter is airborne.
    top = 1000
    ground = ["t2_flat_sp", "t2_flat_sp", "t2_flat_sp", "t2_hills_sp", "t2_flat_sp", "t2_hill_sp",
              "t2_flat_sp", "t2_hills_sp", "t2_mesa_sp", "t2_flat_sp", "t2_flat_sp", "t2_hills_sp"]
    width = 512 * len(ground)
    surface = top + 100
    pad_x = 760
    inst = [put("room_look", 0, 0), put("load_obj", 0, 0)]
    inst += [put("t2_obj", 512 * i, top, sprite=s) for i, s in enumerate(ground)]
    # Rock spires close both ends of the valley.
    inst += [put("ko10_obj", 150, surface + 3), put("ko10_obj", width - 150, surface + 3)]
    # The base: the parked jet that carries the controls, the turn-back
    # marker, the pad with the helicopter standing on it, the store.
    inst += [put("hommm", pad_x - 50, surface + 2)]
    inst += [put("frod_hil", pad_x, surface - 2)]
    inst += [put("ammunitions", pad_x + 300, surface - 25)]
    # It comes to rest 20 px above where it is placed. Before the jet, so
    # the throttle the jet makes finds the helicopter flown.
    inst += [put("hilecopter_obj", pad_x + 120, surface + 12)]
    inst += [put("obj_airplane", pad_x - 330, surface - 20)]
    # The enemy depot across the hills: two counted refinery tanks with
    # their sheds, containers and a tower around them.
    depot = [("dakall_obj", 2880, -77), ("palaeshgah_tanker_1", 3140, -45), ("kantenr2", 3280, 0),
             ("kantenr3", 3280, -70), ("build9_obj", 3420, -45), ("palaeshgah_tanker_2", 4800, -45),
             ("palaeshgah_tanker_1", 4940, -45), ("build_green_obj1", 5080, -37), ("oil_dakal_obj", 5260, -77)]
    inst += [put(k, x, surface + dy) for k, x, dy in depot]
    inst += [put("target_jet", pad_x, surface - 60), put("obj_analog_stick", 0, 0),
             put("fllowe_mouse", pad_x + 120, surface - 200), put("o_radar", 0, 0)]
    room = {
        "name": "level1_room_h", "width": width, "height": 1400, "background": "#87c4eb",
        "layers": [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True},
                   {"name": "ridges", "depth": 9000, "sprite": "bf_ridges_sp", "x": 0, "y": top - 60,
                    "htile": True}],
        "views_enabled": True,
        "views": [{"index": 0, "visible": True, "x": pad_x - 330, "y": surface - 400, "w": 900, "h": 505,
                   "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}],
        "instances": inst,
    }
    write("level1_room_h", room)


def refuel_room():
    with open(os.path.join(ROOMS, "level1_room.json")) as f:
        room = json.load(f)
    room["name"] = "refuel_room"
    inst = room["instances"]
    # The tanker comes in high over the far end and flies slowly west with
    # its hose trailing east, where the jet meets it heading west.
    at = next(i for i, v in enumerate(inst) if v["type"] == "target_jet")
    inst[at:at] = [put("air_747", 7600, 200, speed=1, direction=180), put("lol_ful", 7600, 200)]
    write("refuel_room", room)


if __name__ == "__main__":
    level1_room_h()
    refuel_room()
