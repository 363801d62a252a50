#!/usr/bin/env python3
"""Writes the story operations' rooms: the story room with its three
operation cards, the three briefing rooms, and the three mission rooms.

The mission rooms keep level1_room's airfield: the jet takes off to the west
and flies the operation toward x 0. Arvand and Baghdad end at their goal, the
command tower `alrashid_obj`: once every other target is down, flying into it
wins. Arvand is a river crossing with the targets east of the airfield and
the tower on the far bank beyond them. In Baghdad the jet goes round the
room's west side and comes back over the long desert from the far east, where
the wingman joins, to the palace district, with the tower at its west end.
The oserak airfield stands just east of the run's lines, the reactor far west
of it with its fuel depot: one bomb in the depot sets the stores off in a
chain, and their blasts bring the hardened reactor down; then the jet flies
home and lands.

    tools/make_story_rooms.py
"""
import copy
import json
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOMS = os.path.join(REPO, "rooms")

AIRFIELD = {"room_look", "load_obj", "solite_air", "frod_obj", "target_jet", "obj_airplane"}
CONTROLS = ["contrul_fast1", "obj_analog_stick", "fllowe_mouse", "o_radar"]
# Tiles east of level1_room's own: a long run of desert with low hills.
EAST_TILES = ["t2_flat_sp", "t2_hills_sp", "t2_flat_sp", "t2_hill_sp", "t2_flat_sp", "t2_flat_sp", "t2_mesa_sp"]


def save(room):
    with open(os.path.join(ROOMS, room["name"] + ".json"), "w") as f:
        json.dump(room, f, indent=1)
        f.write("\n")


def inst(kind, x, y, **fields):
    i = {"type": kind, "x": x, "y": y}
    if fields:
        i["fields"] = fields
    return i


def mission(base, name, width, targets, extra, airfield_x=0):
    """level1_room's airfield moved `airfield_x` px east, on flat ground."""
    room = {k: copy.deepcopy(v) for k, v in base.items() if k != "instances"}
    room["name"] = name
    room["width"] = width
    room["views"][0]["x"] += airfield_x
    moved = copy.deepcopy([i for i in base["instances"] if i["type"] in AIRFIELD | {"fllowe_mouse"}])
    for i in moved:
        if i["type"] not in ("room_look", "load_obj"):
            i["x"] += airfield_x
    body = [i for i in moved if i["type"] in ("room_look", "load_obj")]
    body.append(inst("manage_level", 0, 0))
    if airfield_x == 0:
        body += [i for i in base["instances"] if i["type"] in ("t2_obj", "water_obj")]
        first_tile = 9216
    else:
        first_tile = 0
    # Whatever stands on the ground stands on flat tiles.
    grounded = [x for _, x, y in targets if y > 1600] + [i["x"] for i in extra if i["y"] > 1600]
    for n, x in enumerate(range(first_tile, width, 512)):
        under_airfield = airfield_x and airfield_x + 1536 <= x <= airfield_x + 5120
        under_target = any(x - 512 <= gx < x + 1024 for gx in grounded)
        sprite = "t2_flat_sp" if under_airfield or under_target else EAST_TILES[n % len(EAST_TILES)]
        body.append(inst("t2_obj", x, 1750, sprite=sprite))
    body += [inst("ko10_obj", width - 366, 1853), inst("ko10_obj", 256, 1853)]
    body += [inst(k, x, y) for k, x, y in targets]
    body += extra
    body += [i for i in moved if i["type"] not in ("room_look", "load_obj", "fllowe_mouse")]
    tail = {i["type"]: i for i in base["instances"] if i["type"] in CONTROLS}
    tail["fllowe_mouse"] = next(i for i in moved if i["type"] == "fllowe_mouse")
    body += [tail[k] for k in CONTROLS]
    room["instances"] = body
    return room


# Where each story target stands on flat ground (the surface lies at y 1850).
GOAL_Y = 1660      # the command tower, 380 tall: its top at 1470, in reach of a jet flying low
# A missile site stands on the plain (surface 1850) like the campaign's: its
# origin 7 px over the surface.
SITE_Y = 1843
REACTOR_Y = 1780
STORE_Y = {"object185": 1822, "eroshin": 1825}


def reactor_plant(x):
    """The reactor hall at x with its fuel depot: twelve stores piled under
    the hall, where a bomb hardly reaches them but each one's blast sets off
    the next and burns the hall, and a store at either end, in the open, that
    a bomb sets off to start the chain."""
    inside = [("object185" if n % 2 == 0 else "eroshin", x - 100 + round(n * 200 / 11)) for n in range(12)]
    ends = [("object185", x - 155), ("object185", x + 155)]
    return [("oserak_raktor", x, REACTOR_Y)] + [(k, sx, STORE_Y[k]) for k, sx in [ends[0]] + inside + [ends[1]]]


def missions():
    with open(os.path.join(ROOMS, "level1_room.json")) as f:
        base = json.load(f)
    # Arvand: the bridges' depot and the tank farm across the river, and the
    # command tower on the far bank.
    save(mission(base, "benhaet_room_alvand", 11264,
                 [("magar1_obj", 7250, 1821), ("palaeshgah_tanker_1", 7620, 1805), ("magar1_obj1", 8440, 1821),
                  ("alrashid_obj", 9900, GOAL_Y)],
                 [inst("build9_obj", 7450, 1805), inst("dakall_obj", 8260, 1773), inst("oil_dakal_obj", 8620, 1773),
                  inst("palaeshgah_tanker_2", 7700, 1805)]))
    # Baghdad: the palace district deep in the east, the wingman joins over
    # it; the tower stands at the district's west end, the last thing the
    # run westward passes.
    save(mission(base, "benhaet_room_baqdad", 52224,
                 [("magar1_obj", 18320, 1821), ("palaeshgah_tanker_1", 18580, 1805), ("magar1_obj1", 19480, 1821),
                  ("build9_obj", 17400, 1805), ("alrashid_obj", 16500, GOAL_Y)],
                 [inst("build_green_obj1", 17250, 1813), inst("dakall_obj", 17600, 1773),
                  inst("kantenr2", 19230, 1850), inst("kantenr3", 19230, 1780),
                  inst("raket_andaz_small_obj1", 20000, SITE_Y), inst("mig23_obj", 30000, 900)]))
    # Oserak: the airfield lies just east of the warning lines, so the run
    # toward x 0 starts at the take-off. The plant stands inside the attack
    # run's lines, where escort c bombs, with the site east of it, the
    # fighters' top-up area beyond it and the airliner high above; a direct
    # run there and home fits in the tank, the airliner's hose gives more.
    save(mission(base, "benhaet_room_h3", 30208,
                 [("palaeshgah_tanker_1", 6800, 1805), ("palaeshgah_tanker_1", 6980, 1805),
                  ("magar1_obj", 7750, 1821)] + reactor_plant(7300),
                 [inst("build9_obj", 6650, 1805), inst("oil_dakal_obj", 7950, 1773),
                  inst("s2_obj", 8150, 1770), inst("raket_andaz_small_obj1", 9800, SITE_Y),
                  inst("air_747", 12000, 420)], airfield_x=15000))


SCREEN = {"width": 900, "height": 505, "views": [{"index": 0, "visible": True, "x": 0, "y": 0, "w": 900, "h": 505,
                                                   "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}]}


def screens():
    room = {"name": "room_missile", **copy.deepcopy(SCREEN), "background": "#2b3238",
            "layers": [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True},
                       {"name": "ridges", "depth": 9000, "sprite": "bf_ridges_sp", "x": 0, "y": 330, "htile": True},
                       {"name": "Instances", "depth": 0}, {"name": "Instances_2", "depth": -400}],
            "instances": [inst("room_look", 0, 0), inst("obj_con_drag_missile", 0, 0), inst("darajeh_obj", 856, 44),
                          inst("back_obj_ui", 50, 455), inst("cloud_part_main", 0, 0, depth=100)]}
    save(room)
    for name in ("story_room_alvand", "story_room_baqdad", "story_room_oserak"):
        room = {"name": name, **copy.deepcopy(SCREEN), "background": "#3a444d",
                "layers": [{"name": "hall", "depth": 1000, "sprite": "shop_back_sp", "stretch": True}],
                "instances": [inst("room_look", 0, 0), inst("manger_store", 0, 0), inst("drag_itm_contol", 0, 0),
                              # The extra-ammunition row along the bottom, under the paper
                              # and the photos: prices over the buttons, counts under them.
                              inst("kadr_raket_obj111", 86, 192), inst("buy_hdaet_mo_obj1", 210, 412),
                              inst("buy_bomb_khmo_obj11", 370, 412), inst("buy_bomb_obj111", 527, 412),
                              inst("buy_raket_obj1111", 690, 412), inst("playe_missile_obj", 800, 455),
                              inst("back_obj_ui", 50, 455)]}
        save(room)


def map_room():
    """The jet campaign's map: 77 points along a winding road west to east."""
    import math
    width, height = 3600, 2000
    points = []
    for n in range(1, 78):
        t = (n - 1) / 76
        x = 200 + t * (width - 400)
        y = height / 2 + math.sin(t * math.pi * 5) * 600 + math.cos(t * math.pi * 11) * 120
        points.append(inst(f"level_click_{n}", round(x), round(y)))
    room = {"name": "map_room_map", "width": width, "height": height, "background": "#dec48c",
            "layers": [{"name": "land", "depth": 10000, "sprite": "map_land_sp", "stretch": True},
                       {"name": "Backgrounds_1", "depth": 9000, "sprite": "map_grid_sp", "htile": True, "vtile": True},
                       {"name": "Backgrounds_3", "depth": 8000, "sprite": "map_haze_sp", "stretch": True}],
            "views_enabled": True,
            "views": [{"index": 0, "visible": True, "x": 0, "y": 0, "w": 900, "h": 505,
                       "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}],
            "instances": [inst("room_look", 0, 0), inst("mouse_follove", 450, 1000)] + points}
    save(room)


if __name__ == "__main__":
    missions()
    screens()
    map_room()
