#!/usr/bin/env python3
"""Writes the base rooms (rooms/desghi_room.json, desghi_room2.json,
desghi_room_attack2.json): the shared size of net/base_catalogue.hpp, a flat
ground along the whole base, and each room's standing objects."""
import json
import os
import re

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
hpp = open(os.path.join(REPO, "net", "base_catalogue.hpp")).read()
W = float(re.search(r"kBaseRoomWidth = ([0-9.]+);", hpp).group(1))
H = float(re.search(r"kBaseRoomHeight = ([0-9.]+);", hpp).group(1))
GROUND_Y = 1300  # the ground's surface lies about 100 px below its tiles' top

# The six catalogue tabs (base/catalogue_tabs.hpp) and the 64 slots, one a
# row of the catalogue table: the whole frame stands in the room from its start.
# The tab rows name their types through base/kinds.hpp's constants.
tabs_hpp = open(os.path.join(REPO, "base", "catalogue_tabs.hpp")).read()
kinds_hpp = open(os.path.join(REPO, "base", "kinds.hpp")).read()
KINDS = dict(re.findall(r'\b(k[A-Z]\w*)\s*=\s*"([^"]*)"', kinds_hpp))
TABS = [KINDS[k] for k in re.findall(r'\{kinds::(k\w+),\s*"', tabs_hpp)]
SLOTS = re.findall(r'^ \{"[^"]+",\s*F::\w+,\s*Tb::\w+,\s*\d+,\s*"([^"]+)"', hpp, re.M)
assert len(TABS) == 6 and len(SLOTS) == 64, (len(TABS), len(SLOTS))
EDITOR = ["ui_draq_obj_plan", "ui_draq_obj_plan_up", "delet_obj_n", "ui_draq_obj_back", "ui_draq_obj_save",
          "move_camera", "displaye_left_right_obj", "o_radar_network"] + TABS + SLOTS


def room(name, standing, view_y=1040, placed=()):
    inst = [{"type": t, "x": 0, "y": 0} for t in standing]
    inst += [{"type": t, "x": x, "y": y} for t, x, y in placed]
    inst += [{"type": "t2_obj", "x": x, "y": GROUND_Y} for x in range(0, int(W), 512)]
    if "move_camera" in standing:
        inst.append({"type": "fllowe__network", "x": 670, "y": 1320})
    doc = {
        "name": name, "width": W, "height": H, "background": "#87c4eb",
        "layers": [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True}],
        "views_enabled": True,
        "views": [{"index": 0, "visible": True, "x": 0, "y": view_y, "w": 900, "h": 505,
                   "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}],
        "instances": inst,
    }
    with open(os.path.join(REPO, "rooms", name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


room("desghi_room", EDITOR)
room("desghi_room2", EDITOR)
# The practice attack is flown as the war is: the aim point, the stick and the
# camera that follows the jet.
room("desghi_room_attack2", ["contrul_puy"], 860,
     placed=[("target_jet", 670, 1000), ("obj_analog_stick", 0, 0), ("fllowe_mouse", 670, 1000)])
