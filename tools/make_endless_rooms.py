#!/usr/bin/env python3
"""Writes the rooms of the endless mode (the fixed-reward battles come from
make_level_rooms.py, with the campaign's levels):

- benhaet_room_0 .. benhaet_room_6, the seven endless battlefields: an airfield
  in the middle of a long valley, the spawner, and a turn marker at each edge
  where the spawner's units come in, so the columns run the valley's length.
  The right spawn point and the ground height of each come from the
  spawner's table; the ground lies just under that height.
- room_network1, the endless pre-battle room: the extra-ammunition shop, the
  Play button and the gift battle.

    tools/make_endless_rooms.py
"""
import json
import math
import os
import random

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOMS = os.path.join(REPO, "rooms")

# room: right spawn x, ground y (as the spawner has them)
ENDLESS = [("benhaet_room_0", 5375, 1107), ("benhaet_room_1", 6394, 1198), ("benhaet_room_2", 7432, 1089),
           ("benhaet_room_3", 8447, 865), ("benhaet_room_4", 9449, 1106), ("benhaet_room_5", 10427, 1080),
           ("benhaet_room_6", 12430, 1056)]
# Rooms that also keep a surface-to-air site in play at their west end. The
# site stands at a fixed height that none of these valleys' ground meets, so
# none holds one yet.
WITH_SITE = set()
TILE = 512
# level1_room's ground: the tiles stand 100 px above their surface.
SURFACE_BELOW_TILE = 100
RELIEF = ["t2_flat_sp", "t2_hills_sp", "t2_hill_sp", "t2_mesa_sp", "t2_flat_sp"]
# Each valley has a look of its own, the campaign's: its sky, its far
# backdrop, and the dark laid over the night valley. The relief stays low
# everywhere: the spawner's columns drive the whole valley.
#        sky                 backdrop               night
LOOKS = [
    ("bf_sky_sp",        "bf_ridges_sp",       0),
    ("bf_sky_sp",        "bf_mountains_sp",    0),
    ("bf_sky_dusk_sp",   "bf_skyline_sp",      0),
    ("bf_sky_sp",        "bf_sea_sp",          0),
    ("bf_sky_night_sp",  "bf_ridges_night_sp", 0.32),
    ("bf_sky_dusk_sp",   "bf_ridges_sp",       0),
    ("bf_sky_sp",        "bf_mountains_sp",    0),
]
CONTROLS = ["contrul_fast1", "obj_analog_stick", "fllowe_mouse", "o_radar"]
# The rock's west foot (65 px west of its origin) clear of the marker's box
# (24 px east of its origin), with room to spare.
ROCK_BEHIND_MARKER = 130


def write(name, room):
    with open(os.path.join(ROOMS, name + ".json"), "w") as f:
        json.dump(room, f, indent=1)
        f.write("\n")


def endless_room(name, right_x, ground_y, seed, look):
    rnd = random.Random(seed)
    sky, far, night = look
    surface = ground_y + 20             # the units drop the last few px onto it
    tile_y = surface - SURFACE_BELOW_TILE
    width = int(math.ceil((right_x + 150) / TILE)) * TILE
    # The room reaches 280 px under the plain (the tiles run 300 px under
    # it): a jet bombing 250 px over the units flies where the camera's
    # altitude band widens the view 1.5 times around a point 120 px under
    # it, and a room that ended higher would hold the camera up and put the
    # units under the stick and the weapon buttons.
    height = surface + 280
    tiles = width // TILE
    # The airfield: level1_room's, centred, on five flat tiles.
    field = max(1, (tiles - 5) // 2)
    flat = set(range(field, field + 5)) | {0, 1, tiles - 1, right_x // TILE, (right_x // TILE) - 1}
    inst = [{"type": "room_look", "x": 0, "y": 0}, {"type": "load_obj", "x": 0, "y": 0},
            {"type": "creat_anime", "x": 0, "y": 0}]
    if name in WITH_SITE:
        inst.append({"type": "creat_anime_tank", "x": 0, "y": 0})
    for t in range(tiles):
        sprite = "t2_flat_sp" if t in flat else rnd.choice(RELIEF)
        inst.append({"type": "t2_obj", "x": t * TILE, "y": tile_y, "fields": {"sprite": sprite}})
    inst += [
        {"type": "com_obj", "x": 60, "y": surface},
        {"type": "back_obj", "x": right_x, "y": surface},
        {"type": "ko10_obj", "x": 256, "y": surface + 3},
        # The right rock stands behind the right turn marker: one in front of
        # it is climbed by the columns, which then pass over the marker and
        # drive out of the room.
        {"type": "ko10_obj", "x": max(width - 366, right_x + ROCK_BEHIND_MARKER), "y": surface + 3},
    ]
    x0 = field * TILE
    inst += [
        {"type": "frod_obj", "x": x0 + 200, "y": surface - 403, "fields": {"image_xscale": 0.714, "image_yscale": 0.538}},
        {"type": "solite_air", "x": x0 + 950, "y": surface - 10},
        {"type": "target_jet", "x": x0 + 2150, "y": surface - 24},
        # The run starts in flight: the spawner puts the jet in its flight
        # phase at once, over the ground's hills and the rocks at the ends.
        {"type": "obj_airplane", "x": x0 + 2350, "y": surface - 400},
        {"type": "contrul_fast1", "x": 0, "y": 0},
        {"type": "obj_analog_stick", "x": 0, "y": 0},
        {"type": "fllowe_mouse", "x": x0 + 2250, "y": surface - 500},
        {"type": "o_radar", "x": 0, "y": 0},
    ]
    return {
        "name": name, "width": width, "height": height, "background": "#0b1228" if night else "#87c4eb",
        "layers": [{"name": "sky", "depth": 10000, "sprite": sky, "stretch": True},
                   {"name": "ridges", "depth": 9000, "sprite": far, "x": 0, "y": surface - 160, "htile": True}]
        + ([{"name": "night", "depth": -10000, "sprite": "bf_night_wash_sp", "stretch": True, "alpha": night}]
           if night else []),
        "views_enabled": True,
        "views": [{"index": 0, "visible": True, "x": x0 + 1800, "y": surface - 650, "w": 900, "h": 505,
                   "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}],
        "instances": inst,
    }


# ---- the pre-battle room -----------------------------------------------------------

def pre_battle_room():
    return {
        "name": "room_network1", "width": 900, "height": 505, "background": "#87c4eb",
        "layers": [{"name": "back", "depth": 1000, "sprite": "pre_battle_back_sp", "stretch": True}],
        "views": [{"index": 0, "visible": True, "x": 0, "y": 0, "w": 900, "h": 505,
                   "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}],
        "instances": [
            {"type": "room_look", "x": 0, "y": 0},
            # The ammunition row on the field, clear of the title over the
            # ridges: prices over the buttons, counts under them.
            {"type": "kadr_raket_obj111", "x": 0, "y": 165},
            {"type": "buy_hdaet_mo_obj1", "x": 124, "y": 385},
            {"type": "buy_bomb_khmo_obj11", "x": 284, "y": 385},
            {"type": "buy_bomb_obj111", "x": 441, "y": 385},
            {"type": "buy_raket_obj1111", "x": 604, "y": 385},
            {"type": "play_obj_ui1", "x": 780, "y": 250},
            {"type": "object602", "x": 780, "y": 120},
            {"type": "back_obj_ui", "x": 50, "y": 455},
        ],
    }


def main():
    for i, (name, right_x, ground_y) in enumerate(ENDLESS):
        write(name, endless_room(name, right_x, ground_y, 1900 + i, LOOKS[i]))
    write("room_network1", pre_battle_room())


if __name__ == "__main__":
    main()
