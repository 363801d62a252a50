#!/usr/bin/env python3
"""Writes the room order (rooms/order.json), the jet campaign's levels 5 to
77 and the twelve fixed-reward battles from the tables below.

The room order puts each room at the number the game's launchers use: 21-27
the endless battlefields, 31-40 the helicopter levels, 42-121 the jet levels
3-77 (level 8 at 46 before level 7 at 47; 68-70 the story missions; 90 and
97 unused), 122-133 the fixed-reward battles. Unused numbers hold "". Every
other room keeps its place after them, in the order the file had them.

Every battlefield here has the same airfield at its west end, level1_room's:
the landing zone, then the runway on flat ground, the jet parked on it
facing west. Landings are flown from the west (the jet wraps round the
room's side), so the ground west of the zone stays low. East of the airfield
the forces stand on flat pads between stretches of the look's relief, in
the order the campaign teaches them: parked targets, then a column on its
road, its defences, the missile sites, the sea with its ships, a river with
its bridge (on every other bridge level the first column's road crosses
gorges on the bridges instead, so that breaking one turns the column back).
No relief rises more than 190 px over the plain: a jet that
clears it still sees the ground and the targets at the camera's widest zoom.

Levels 1 to 4 and the helicopter levels are designed on their own and are
not written here.

    tools/make_level_rooms.py
"""
import json
import os
import random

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


# ---- the campaign ---------------------------------------------------------------

# One row a level: the look, the relief (1 low .. 3 high, how many relief
# pieces stand between the pads and how tall they may be), then the forces:
# parked targets, vehicles in columns, flak and gun defences, missile sites,
# enemy aircraft, warships (the coast's sea) and bridge spans (a river).
# Parked targets, columns, sites, ships, the enemy helicopter and the bridge
# count toward the mission; the gun mounts and the fighters only defend.
# The last three columns are the late campaign's: guard, the gun and flak
# mounts that stand over the bridge (or by the sea, or among the missile
# sites) on top of the flak column's; armour (0..3), how far along the
# roles' rows the level draws its forces, so the late levels bring the
# heavier tanks, the gun pickups, the crewed jeeps and the flak tanks; far,
# whether the battlefield runs on past the distant battle and the patrol
# helicopter's beat (the middle stays open plain under the blasts).
#        level  look        relief parked column flak sites air ships bridge guard armour far
LEVELS = [
    (5,  "desert",    1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (6,  "coast",     1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (7,  "city",      1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (8,  "mountains", 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (9,  "night",     1, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0),
    (10, "desert",    1, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0),
    (11, "coast",     1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0),
    (12, "mountains", 1, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0),
    (13, "city",      1, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0),
    (14, "night",     1, 2, 3, 2, 0, 0, 0, 0, 0, 0, 0),
    (15, "desert",    2, 3, 3, 2, 0, 0, 0, 0, 0, 0, 0),
    (16, "coast",     1, 2, 2, 2, 0, 0, 1, 0, 0, 0, 0),
    (17, "mountains", 2, 3, 3, 2, 0, 0, 0, 0, 0, 0, 0),
    (18, "city",      1, 3, 3, 2, 1, 0, 0, 0, 0, 0, 0),
    (19, "night",     2, 3, 3, 2, 1, 0, 0, 0, 0, 0, 0),
    (20, "desert",    2, 3, 3, 2, 1, 1, 0, 0, 0, 0, 0),
    (21, "coast",     2, 3, 3, 2, 1, 1, 1, 0, 0, 0, 0),
    (22, "mountains", 2, 3, 3, 2, 1, 1, 0, 0, 0, 0, 0),
    (23, "city",      2, 3, 4, 2, 1, 1, 0, 0, 0, 0, 0),
    (24, "night",     2, 4, 4, 2, 1, 1, 0, 0, 0, 0, 0),
    (25, "desert",    2, 3, 4, 3, 1, 1, 0, 1, 0, 0, 0),
    (26, "coast",     2, 3, 4, 3, 1, 1, 2, 0, 0, 0, 0),
    (27, "mountains", 2, 4, 4, 3, 1, 1, 0, 1, 0, 0, 0),
    (28, "city",      2, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0),
    (29, "night",     2, 4, 5, 3, 1, 1, 0, 0, 0, 0, 0),
    (30, "desert",    2, 4, 5, 3, 1, 2, 0, 1, 0, 0, 0),
    (31, "coast",     2, 3, 5, 3, 1, 1, 2, 0, 0, 0, 0),
    (32, "mountains", 2, 4, 5, 3, 2, 1, 0, 0, 0, 0, 0),
    (33, "city",      2, 4, 5, 4, 2, 1, 0, 1, 0, 0, 0),
    (34, "night",     2, 4, 5, 4, 2, 2, 0, 0, 0, 0, 0),
    (35, "desert",    2, 4, 6, 4, 2, 2, 0, 0, 0, 0, 0),
    (36, "coast",     2, 4, 6, 4, 2, 2, 2, 1, 0, 0, 0),
    (37, "mountains", 3, 5, 6, 4, 2, 2, 0, 0, 0, 0, 0),
    (38, "city",      2, 5, 6, 4, 2, 2, 0, 0, 0, 0, 0),
    (39, "night",     2, 5, 6, 4, 2, 2, 0, 1, 0, 0, 0),
    (40, "desert",    2, 5, 6, 4, 3, 2, 0, 0, 0, 0, 0),
    (41, "coast",     2, 4, 7, 5, 2, 2, 2, 0, 0, 0, 0),
    (42, "mountains", 3, 5, 5, 3, 2, 2, 0, 1, 0, 1, 0),
    (43, "city",      2, 5, 6, 3, 1, 2, 0, 0, 1, 1, 0),
    (44, "night",     2, 5, 6, 3, 2, 3, 0, 0, 0, 1, 0),
    (45, "desert",    2, 4, 6, 3, 2, 1, 0, 1, 1, 1, 0),
    (46, "coast",     2, 4, 5, 3, 2, 2, 2, 0, 1, 1, 0),
    (47, "mountains", 2, 5, 6, 3, 2, 3, 0, 0, 1, 1, 0),
    (48, "city",      2, 4, 6, 3, 2, 3, 0, 1, 0, 1, 0),
    (49, "night",     2, 5, 5, 3, 2, 2, 0, 0, 0, 2, 0),
    (50, "desert",    2, 5, 6, 3, 2, 3, 0, 0, 0, 2, 0),
    (51, "coast",     2, 4, 5, 3, 2, 3, 2, 0, 1, 2, 0),
    (52, "mountains", 3, 5, 6, 4, 2, 3, 0, 1, 0, 2, 0),
    (53, "city",      2, 5, 6, 3, 3, 3, 0, 0, 1, 2, 1),
    (54, "night",     2, 5, 6, 4, 2, 3, 0, 1, 1, 2, 0),
    (55, "desert",    2, 6, 6, 4, 3, 3, 0, 0, 0, 2, 0),
    (56, "coast",     2, 4, 6, 3, 2, 3, 2, 0, 2, 2, 0),
    (57, "mountains", 3, 5, 6, 4, 2, 3, 0, 1, 1, 2, 0),
    (58, "city",      2, 5, 6, 4, 3, 4, 0, 0, 1, 2, 1),
    (59, "night",     2, 6, 6, 4, 3, 3, 0, 0, 1, 2, 0),
    (60, "desert",    2, 5, 6, 4, 2, 3, 0, 1, 1, 3, 0),
    (61, "coast",     2, 4, 6, 3, 2, 3, 2, 0, 1, 3, 0),
    (62, "mountains", 3, 5, 6, 3, 3, 3, 0, 0, 1, 3, 0),
    (63, "city",      2, 5, 6, 4, 1, 3, 0, 1, 1, 3, 1),
    (64, "night",     2, 5, 7, 3, 3, 3, 0, 0, 1, 3, 0),
    (65, "desert",    2, 5, 7, 4, 2, 3, 0, 1, 1, 3, 0),
    (66, "coast",     2, 5, 6, 5, 2, 3, 3, 0, 1, 3, 0),
    (67, "mountains", 3, 6, 6, 4, 2, 3, 0, 1, 1, 3, 1),
    (68, "city",      2, 5, 7, 4, 2, 3, 0, 0, 2, 3, 0),
    (69, "night",     2, 6, 6, 4, 2, 4, 0, 1, 1, 3, 0),
    (70, "desert",    2, 6, 7, 4, 2, 3, 0, 0, 2, 3, 1),
    (71, "coast",     2, 6, 7, 5, 2, 3, 3, 0, 2, 3, 0),
    (72, "mountains", 3, 6, 7, 4, 3, 3, 0, 1, 1, 3, 0),
    (73, "city",      2, 6, 7, 4, 2, 3, 0, 1, 2, 3, 0),
    (74, "night",     2, 6, 7, 3, 3, 3, 0, 1, 2, 3, 1),
    (75, "desert",    2, 6, 7, 5, 2, 3, 0, 1, 2, 3, 0),
    (76, "coast",     2, 5, 7, 4, 3, 4, 3, 1, 2, 3, 0),
    (77, "mountains", 3, 6, 7, 5, 3, 4, 0, 2, 2, 3, 0),
]

# The twelve fixed-reward battles, the same columns: they grow with the reward.
#        room                      look        relief parked column flak sites air ships bridge guard armour far
GIFTS = [
    ("isis_room1",             "desert",    1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0),
    ("isis_room11",            "coast",     1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0),
    ("isis_room111",           "city",      1, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0),
    ("isis_room1111",          "mountains", 1, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0),
    ("isis_room11111",         "night",     1, 3, 3, 1, 1, 0, 0, 0, 0, 0, 0),
    ("isis_room111111",        "desert",    2, 3, 4, 2, 1, 0, 0, 0, 0, 0, 0),
    ("isis_room1111111",       "coast",     2, 3, 4, 2, 1, 1, 1, 0, 0, 0, 0),
    ("isis_room11111111",      "city",      2, 4, 4, 2, 1, 1, 0, 0, 0, 0, 0),
    ("isis_room111111111",     "mountains", 2, 4, 5, 3, 2, 1, 0, 1, 0, 0, 0),
    ("isis_room1111111111",    "night",     2, 4, 5, 3, 2, 2, 0, 0, 0, 0, 0),
    ("isis_room11111111111",   "desert",    3, 5, 6, 3, 2, 2, 0, 1, 0, 0, 0),
    ("isis_room111111111111",  "coast",     3, 5, 6, 4, 2, 2, 2, 0, 0, 0, 0),
]

# The looks: sky, far backdrop, and the relief pieces by height class.
THEMES = {
    "desert":    {"background": "#87c4eb", "sky": "bf_sky_sp", "far": "bf_ridges_sp",
                  "relief": [["t2_flat_sp", "t2_hills_sp"], ["t2_hills_sp", "t2_hill_sp"], ["t2_hill_sp", "t2_mesa_sp"]]},
    "coast":     {"background": "#87c4eb", "sky": "bf_sky_sp", "far": "bf_sea_sp",
                  "relief": [["t2_flat_sp", "t2_hills_sp"], ["t2_hills_sp", "t2_hill_sp"], ["t2_hill_sp", "t2_mesa_sp"]]},
    "mountains": {"background": "#87c4eb", "sky": "bf_sky_sp", "far": "bf_mountains_sp",
                  "relief": [["t2_hill_sp", "t2_hills_sp"], ["t2_peaks_sp", "t2_hill_sp"], ["t2_crag_sp", "t2_peaks_sp"]]},
    "city":      {"background": "#87c4eb", "sky": "bf_sky_dusk_sp", "far": "bf_skyline_sp",
                  "relief": [["t2_flat_sp"], ["t2_flat_sp", "t2_hills_sp"], ["t2_hills_sp", "t2_hill_sp"]]},
    "night":     {"background": "#0b1228", "sky": "bf_sky_night_sp", "far": "bf_ridges_night_sp", "wash": 0.32,
                  "relief": [["t2_flat_sp", "t2_hills_sp"], ["t2_hills_sp", "t2_hill_sp"], ["t2_hill_sp", "t2_mesa_sp"]]},
}

# Buildings and works that stand between and beside the targets by look:
# nothing here counts toward the mission.
SCENERY_BUILDINGS = {
    "desert":    ["oil_dakal_obj", "dakal_oil", "palaeshgah_tanker_2", "palaeshgah_tanker_5", "dakall_obj", "sangar2"],
    "coast":     ["kantenr2", "jarsaghel_obj", "tanker_water", "shelter_obj", "build2_obj", "dakall_obj"],
    "mountains": ["dakall_barg1", "sangar2", "shelter_obj", "dakal3", "build7_obj"],
    "city":      ["build9_obj", "build_green_obj1", "build10_obj", "build3_obj", "build2_obj", "build7_obj",
                  "tanker_water", "build1_obj"],
    "night":     ["build9_obj", "oil_dakal_obj", "dakall_obj", "shelter_obj", "palaeshgah_tanker_2", "sangar2"],
}

# The small props strewn over the open plain by look, drawn from a generator
# of their own so the forces and the relief stay where they are. Nothing here
# counts either; the bursting ones go up under a stray bomb.
COMMON_PROPS = ["box1", "box_missile_obj", "statar_top_obj", "nardeh1", "decor_1", "decor_12", "decor_11",
                "decor_11111111", "decor_13", "decor_111", "decor_11111", "decor_111111", "decor_1111111",
                "decor_1111", "radar_obj"]
WRECKS = ["truk_1_empty", "truk_1_empty1", "tank_dkor1", "tank_iraq_obj", "tank_iraq_obj1"]
# The wrecks that still fire, and which way (+1 east, -1 west).
FIRES = {"tank_iraq_obj": 1, "tank_iraq_obj1": -1}
SHELL_REACH = 2600
SCENERY_PROPS = {
    "desert":    COMMON_PROPS + ["boshk_obj", "boshk_obj"] + WRECKS,
    "coast":     COMMON_PROPS + ["boshk_obj", "boshk_obj"],
    "mountains": COMMON_PROPS + WRECKS,
    "city":      COMMON_PROPS + ["boshk_obj"] + WRECKS,
    "night":     COMMON_PROPS,
}
# Living things and growth by look: camels graze the desert by day, palms
# stand where it is warm and low, grass grows anywhere but the streets; the
# civilian car drives the column roads of a town or the desert.
CAMEL_LOOKS = {"desert"}
TREE_LOOKS = {"desert", "coast", "city"}
GRASS_LOOKS = {"desert", "coast", "mountains", "night"}
CAR_LOOKS = {"desert", "city"}
# Where a prop's origin stands: its height over the tile's top (the t2_obj
# y); the surface of flat ground lies 100 px below that. The thrown pieces
# rest clear of the ground, which would end them as soon as they are set off.
PROP_DROP = {
    "box1": 90, "boshk_obj": 89, "box_missile_obj": 92, "statar_top_obj": 88, "nardeh1": 82, "camel": 80,
    "car_cite": 88, "decor_1": 90, "decor_12": 85, "decor_11": 92, "decor_11111111": 89, "decor_13": 88,
    "decor_111": 87, "decor_11111": 83, "decor_111111": 91, "decor_1111111": 58, "decor_1111": -20,
    "truk_1_empty": 81, "truk_1_empty1": 81, "tank_dkor1": 81, "tank_iraq_obj": 81, "tank_iraq_obj1": 81,
    "radar_obj": 68, "tree2_obj": 103, "alaf_11": 103,
}
PATROL_MIN_WIDTH = 23900      # the patrol helicopter's beat lies at x 20437..23837
PATROL_X, PATROL_Y = 22100, -300
NOISE_X0, NOISE_X1 = 17507, 20212  # where the distant battle's blasts land, at y 1811

# The forces by role, in the order the campaign brings them in: a later
# level draws from a longer stretch of its role's row.
PARKED = ["magar1_obj", "palaeshgah_tanker_1", "magar1_obj1", "abrams_tank1", "top_hovezeh_obj", "eroshin",
          "object185", "mil8_obj",
          # The late dumps: the barrels and the crates that go up with a
          # blast that takes their neighbours with them.
          "eroshin1", "eroshin11111"]
COLUMN = ["kamun_obj", "abrams_obj", "nafarbar_obj", "car_isis_obj1", "tank2_obj", "car_tank_obj1",
          "nafarbar_obj2", "car1_mr_obj", "ter_bar_tank1_obj", "abrams_tank2", "car_isis_obj12", "abrams_tank3",
          "tank_raket_1_obj", "tank_oder2",
          # The late columns: the gun pickups, the crewed jeeps and the
          # armoured car that drop their soldiers when hit.
          "car_isis_obj121", "car1_mr_obj1", "car_isis_obj124", "car1_mr_obj11", "car_isis_obj123",
          "car1_mr_obj111", "tank_raket_1_obj1"]
# Gun and flak mounts first (they defend, they do not count); the flak tanks
# that count come in later.
FLAK = ["pae_zed_terbar", "pae_top_terbar", "pae_zed_terbar", "tank_top1_obj", "pae_top_terbar",
        "tank_top_ter_obj2", "tank_top1_obj1", "tank_top1_obj11"]
# The mounts that guard a bridge, a shore or a missile site in the late levels.
GUARD = ["pae_top_terbar", "pae_zed_terbar", "pae_top_terbar"]
SITES = ["raket_andaz_small_obj1", "raket_andaz_small_obj", "us_raket1", "tank_raket2_obj"]
AIR = ["mig23_obj", "mig23_obj", "mig23_obj1", "hilicopter_obj", "uav_isis_obj", "mig23_obj1"]
SHIPS = ["kshte_1_obj", "kshte_2_obj", "kshte_1_obj"]
# Our own side at the airfield of the late levels: a gun mount or a missile
# launcher that fires on the fighters that chase the jet home, and a
# motorbike on the airfield's service road behind the parked jet.
ALLIED_MOUNT_X = 5020
ALLIED_ROAD = (4560, 5090)

# Where each kind stands: the height of its origin over the ground's surface
# (its picture's foot a few px into the scrub). Vehicles and columns drop
# onto the ground from a little above it.
STANDS = {
    "magar1_obj": 29, "magar1_obj1": 29, "palaeshgah_tanker_1": 45, "palaeshgah_tanker_2": 45,
    "palaeshgah_tanker_5": 45, "abrams_tank1": 20, "top_hovezeh_obj": 19, "mil8_obj": 25, "eroshin": 22,
    "object185": 25, "oil_dakal_obj": 77, "dakal_oil": 37, "dakall_obj": 77, "dakal3": 61, "sangar2": 13,
    "dakall_barg1": 85, "kantenr2": 0, "jarsaghel_obj": 93, "tanker_water": 61, "shelter_obj": 33,
    "build2_obj": 21, "build7_obj": 25, "build9_obj": 45, "build_green_obj1": 37, "build10_obj": 53,
    "build3_obj": 41, "build1_obj": 33, "pae_zed_terbar": 19, "pae_top_terbar": 19,
    "raket_andaz_small_obj1": 7, "raket_andaz_small_obj": 7, "us_raket1": 7,
}
VEHICLE_DROP = 20
TILE = 512
SURFACE = 1850            # the plain's surface; ground pieces stand 100 px above it
# The room reaches down to the ground pieces' foot, so that the flight camera,
# held 32 px inside the room, never lifts its view over the ground at the
# heights a jet flies its runs: only down on the runway does it stop sinking.
HEIGHT = 2100
# The world view at zoom 1, a quarter wider and taller than the screen: the
# camera keeps the jet high in its view (120 px over the middle), and at this
# size a target 250 px under a jet on its bombing run still shows above the
# stick, the throttle and the weapon buttons along the screen's foot.
VIEW_W, VIEW_H = 1125, 631
WATER_Y = 1880            # the water's surface in a river or the sea
SHIP_Y = 1868
AIRFIELD_END = 10         # tiles 0..9: the west rock, low relief, the airfield
CONTROLS = ["contrul_fast1", "obj_analog_stick", "fllowe_mouse", "o_radar"]


def stand_y(kind, surface=SURFACE):
    if kind in PROP_DROP:
        return surface - 100 + PROP_DROP[kind]
    if kind in STANDS:
        return surface - STANDS[kind]
    return surface - VEHICLE_DROP


def take(row, count, start=0):
    return [row[(start + k) % len(row)] for k in range(count)]


class Field:
    """The battlefield being laid out from west to east, a tile at a time."""

    def __init__(self, seed, theme, relief):
        self.rnd = random.Random(seed)
        self.theme = THEMES[theme]
        self.look = theme
        self.props = SCENERY_BUILDINGS[theme]
        self.relief = relief
        self.tiles = []        # relief piece per tile
        self.inst = []
        self.water = []        # (x, width)
        self.roads = []        # (x0, x1) between a column's turn markers

    def place(self, kind, x, y=None, **fields):
        i = {"type": kind, "x": int(round(x)), "y": int(round(stand_y(kind) if y is None else y))}
        if fields:
            i["fields"] = fields
        self.inst.append(i)

    def flat(self, n=1):
        x = len(self.tiles) * TILE
        self.tiles += ["t2_flat_sp"] * n
        return x

    def rise(self, n):
        pieces = self.theme["relief"][self.relief - 1]
        for _ in range(n):
            self.tiles.append(self.rnd.choice(pieces))

    def river(self):
        """A bank down and a bank up: water 722 px wide between them."""
        x = len(self.tiles) * TILE
        self.tiles += ["t2_bank_down_sp", "t2_bank_up_sp"]
        self.water.append((x + 151, 722))
        return x + 151, 722

    def sea(self, n):
        x = len(self.tiles) * TILE
        self.tiles += ["t2_bank_down_sp"] + ["t2_lakebed_sp"] * n
        self.water.append((x + 151, (n + 1) * TILE - 151))
        return x + 151


def scenery(f, x0, x1, count):
    """Props on a pad, spaced so that none stands on another."""
    if count <= 0 or x1 - x0 < 140:
        return
    step = (x1 - x0) / count
    for k in range(count):
        f.place(f.rnd.choice(f.props), x0 + step * (k + 0.5) + f.rnd.uniform(-20, 20))


# Defences and sites that drive: the flak tanks and the missile vehicles
# are driving vehicles, and one left on a pad without turn markers drives
# off the end of the room.
DRIVERS = {"tank_top1_obj", "tank_top_ter_obj2", "tank_top1_obj1", "tank_top1_obj11", "tank_raket2_obj",
           "tank_raket_1_obj", "tank_raket_1_obj1"}


def patrol(f, x, kinds, tiles=2):
    """Turn markers at the ends of a pad that holds a driving vehicle, so
    that it patrols the pad."""
    if not DRIVERS.intersection(kinds):
        return False
    f.place("com_obj", x + 40, SURFACE)
    f.place("back_obj", x + tiles * TILE - 40, SURFACE)
    f.roads.append((x + 40, x + tiles * TILE - 40))
    return True


def parked_pad(f, kinds, defences):
    x = f.flat(2)
    patrolled = patrol(f, x, list(kinds) + list(defences))
    slots = len(kinds) + len(defences)
    step = 2 * TILE / (slots + 1)
    order = list(kinds)
    # Defences stand at the pad's ends, the targets between them.
    for k, d in enumerate(defences):
        order.insert(0 if k % 2 == 0 else len(order), d)
    for k, kind in enumerate(order):
        f.place(kind, x + step * (k + 1))
    # A pad a vehicle patrols keeps its road clear of props (the draw is
    # made all the same, so the rest of the level comes out as before).
    prop = f.rnd.choice(f.props)
    if not patrolled:
        f.place(prop, x + 30)


def column_pad(f, kinds, defences, tiles):
    """A road between two turn markers with the column driving along it."""
    x = f.flat(tiles)
    f.place("com_obj", x + 40, SURFACE)
    f.place("back_obj", x + tiles * TILE - 40, SURFACE)
    f.roads.append((x + 40, x + tiles * TILE - 40))
    for k, kind in enumerate(kinds):
        f.place(kind, x + 160 + 130 * k)
    for k, d in enumerate(defences):
        f.place(d, x + tiles * TILE - 200 - 120 * k)


def sites_pad(f, kinds, defences):
    x = f.flat(2)
    patrol(f, x, list(kinds) + list(defences))
    slots = kinds + defences
    step = 2 * TILE / (len(slots) + 1)
    for k, kind in enumerate(slots):
        f.place(kind, x + step * (k + 1))
    scenery(f, x, x + 120, 1)


def river_pad(f, spans):
    """A river with its bridge: two counted spans over the water; the second
    row of the table adds the approaches on their piers, which count too and
    bring the approach spans down with them. With a column (a pair of the
    spans and the column's vehicles) the bridges stand on the column's road
    instead, over gorges: see gorge_road_pad."""
    if isinstance(spans, tuple):
        return gorge_road_pad(f, *spans)
    f.flat(1)
    wx, ww = f.river()
    mid = wx + ww / 2
    f.place("dakal31", mid - 160, SURFACE - 20)
    f.place("dakal31", mid + 160, SURFACE - 20)
    if spans >= 2:
        for side in (-1, 1):
            f.place("pol_hadaf_2", mid + side * 400, SURFACE - 18)
            f.place("pol_hadaf_1", mid + side * 400, SURFACE + 25)
    f.flat(1)


# Where the distant battle's open plain lies by tile, with a tile's margin.
NOISE_TILES = (NOISE_X0 - 200) // TILE, (NOISE_X1 + 200) // TILE + 1
# A pad's tiles by its kind, for keeping the open plain clear.
PAD_TILES = {"parked": 2, "sites": 2, "bridge": 4}


GORGE_GAP = 256   # the middle of a gorge piece, where its bridge stands


def gorge_road_pad(f, spans, kinds):
    """A column's road between its turn markers, over a gorge and its bridge
    for each span and one more: the column drives across them until a bridge
    breaks, which turns it back at the gap."""
    gorges = spans + 1
    x = f.flat(1)
    for _ in range(gorges):
        g = len(f.tiles) * TILE
        f.tiles += ["t2_gorge_sp", "t2_flat_sp"]
        f.place("dakal31", g + GORGE_GAP, SURFACE)
    end = len(f.tiles) * TILE
    f.place("com_obj", x + 40, SURFACE)
    f.place("back_obj", end - 40, SURFACE)
    f.roads.append((x + 40, end - 40))
    for k, kind in enumerate(kinds):
        f.place(kind, x + 130 + 120 * k)


def bridge_the_road(pads, stage):
    """On every other bridge level the first column's road runs over the
    bridges: its pad becomes the bridge's. A river with its approach spans
    on their piers stays a river, where the approaches show what they do."""
    at = [k for k, p in enumerate(pads) if p[0] == "bridge"]
    col = [k for k, p in enumerate(pads) if p[0] == "column"]
    if stage % 2 == 0 or not at or not col or pads[at[0]][1] >= 2:
        return
    b, c = at[0], col[0]
    pads[b] = ("bridge", (pads[b][1], pads[c][1]))
    del pads[c]


def level_room(name, seed, theme, relief, parked, column, flak, sites, air, ships, bridge, guard=0, armour=0,
               far=0, stage=0):
    f = Field(seed, theme, relief)
    # West: the rock, a little low relief, the airfield on six flat tiles.
    f.flat(1)
    f.rise(3)
    f.tiles = f.tiles[:1] + [p if p in ("t2_flat_sp", "t2_hills_sp", "t2_hill_sp") else "t2_hill_sp"
                              for p in f.tiles[1:4]]
    f.flat(AIRFIELD_END - 4)
    gap = 1 if relief < 3 else 2
    # The forces, west to east.
    if armour:
        # The late levels draw from further along each role's row, each
        # level from its own place in it, so that no two open alike.
        flak_kinds = take(FLAK, flak, 2 * armour + stage % 3)
        parked_kinds = take(PARKED, parked, (3 * stage + armour) % len(PARKED))
        col = take(COLUMN, column, 4 * armour + (5 * stage) % 7)
        site_kinds = take(SITES, sites, stage % 2)
    else:
        flak_kinds = take(FLAK, flak)
        parked_kinds = take(PARKED, parked, stage % 3)[:parked]
        col = take(COLUMN, column, stage % 4)
        site_kinds = take(SITES, sites, stage % 2)
    # Early levels keep to the targets a bomb brings down at the first pass.
    if stage < 12:
        parked_kinds = take(PARKED[:3], parked, stage)
    pads = []
    while parked_kinds:
        pads.append(("parked", parked_kinds[:4]))
        parked_kinds = parked_kinds[4:]
    while col:
        pads.append(("column", col[:5]))
        col = col[5:]
    if armour and pads:
        # Which force the level opens with turns with the level; the
        # missile sites stay the farthest east, out of reach of the runway.
        turn = stage % len(pads)
        pads = pads[turn:] + pads[:turn]
    if sites:
        pads.append(("sites", site_kinds))
    if bridge:
        pads.insert(min(1, len(pads)), ("bridge", bridge))
        bridge_the_road(pads, stage)
    # Spread the defences over the pads that are not the river: the early
    # levels put them on the eastern pads first, the late ones deal them
    # round from a place of their own.
    guarded = [k for k, p in enumerate(pads) if p[0] != "bridge"]
    defences = {k: [] for k in range(len(pads))}
    for j, d in enumerate(flak_kinds):
        if armour:
            defences[guarded[(j + stage) % len(guarded)]].append(d)
        else:
            defences[guarded[-1 - j % len(guarded)]].append(d)
    guards = take(GUARD, guard, stage % 2)
    if guards and not bridge and not ships:
        # No river and no sea: the guard stands among the missile sites, or
        # with the last pad's defences.
        at = next((k for k, p in enumerate(pads) if p[0] == "sites"), guarded[-1])
        defences[at] += guards
        guards = []
    def open_plain(tiles):
        # The open plain of the distant battle where the next stretch would
        # run under its blasts; then the forces go on beyond it.
        if far and NOISE_TILES[0] - tiles < len(f.tiles) < NOISE_TILES[1]:
            f.flat(NOISE_TILES[1] - len(f.tiles))

    for k, (kind, what) in enumerate(pads):
        open_plain(PAD_TILES.get(kind, 3) + gap)
        f.rise(gap)
        if kind == "parked":
            parked_pad(f, what, defences[k])
        elif kind == "column":
            column_pad(f, what, defences[k], 2 if len(what) < 4 else 3)
        elif kind == "sites":
            sites_pad(f, what, defences[k])
        else:
            river_pad(f, what)
            if guards:
                # Over the bridge, on the bank the column comes from.
                guard_bank(f, guards)
                guards = []
    open_plain(gap + (5 if ships else 2))
    f.rise(gap)
    east_x = None
    if ships:
        f.flat(1)
        if guards:
            guard_bank(f, guards)
        east_x = f.sea(3)
        for k, kind in enumerate(take(SHIPS, ships)):
            f.place(kind, east_x + 420 + 330 * k, SHIP_Y)
    else:
        f.flat(2)
        scenery(f, (len(f.tiles) - 2) * TILE, (len(f.tiles) - 1) * TILE, 2)
    if far and len(f.tiles) * TILE <= PATROL_MIN_WIDTH:
        # On to the end of the patrol helicopter's beat, over open plain.
        f.flat((PATROL_MIN_WIDTH - len(f.tiles) * TILE) // TILE + 1)
    width = len(f.tiles) * TILE
    if armour:
        home_side(f, stage, air)
    dress(f, seed, width)
    # Enemy aircraft come in from the east, high.
    for k, kind in enumerate(take(AIR, air)):
        f.place(kind, width - 700 - 260 * k, 820 + 120 * (k % 3))
    return finish(f, name, width)


def guard_bank(f, kinds):
    """Mounts on the last flat tile laid, a bridge's bank or the shore."""
    x = (len(f.tiles) - 1) * TILE
    step = TILE / (len(kinds) + 1)
    for k, kind in enumerate(kinds):
        f.place(kind, x + step * (k + 1))


def home_side(f, stage, air):
    """Our own side at the airfield: the allied mount or launcher where
    fighters chase the jet home, the motorbike on the service road on the
    other levels."""
    if air >= 2 and stage % 4 == 0:
        f.place("pae_zed_terbar1", ALLIED_MOUNT_X, SURFACE - STANDS["pae_zed_terbar"])
    elif air >= 2 and stage % 4 == 2:
        f.place("raket_andaz_small_obj11", ALLIED_MOUNT_X, SURFACE - STANDS["raket_andaz_small_obj"])
    elif stage % 2 == 1:
        x0, x1 = ALLIED_ROAD
        f.place("com_obj", x0, SURFACE)
        f.place("back_obj", x1, SURFACE)
        f.roads.append((x0, x1))
        f.place("mothor_abj", (x0 + x1) / 2)


def dress(f, seed, width):
    """Strews the small props over the open flat ground east of the airfield:
    never on the airfield or the way in to it, never on the water, the column
    roads or a target's spot."""
    rnd = random.Random(seed * 7 + 1)
    look = f.look
    ground = [i["x"] for i in f.inst if i["y"] > SURFACE - 300]
    taken = []

    def free(x, margin):
        if any(abs(x - g) < margin for g in ground) or any(abs(x - t) < 70 for t in taken):
            return False
        if any(x0 - 60 < x < x0 + w + 60 for x0, w in f.water):
            return False
        return not any(x0 - 60 < x < x1 + 60 for x0, x1 in f.roads)

    def put(kind, x, y=None):
        taken.append(x)
        f.place(kind, x, y)

    start = AIRFIELD_END
    flats = [t for t in range(start, len(f.tiles) - 1) if f.tiles[t] == "t2_flat_sp"]
    for t in flats:
        x0 = t * TILE
        for _ in range(rnd.choice((1, 2, 2, 3))):
            x = x0 + rnd.uniform(40, TILE - 40)
            kind = rnd.choice(SCENERY_PROPS[look])
            # A firing tank's shells fly up to 2,500 px before they burst:
            # never out over the room's end.
            if FIRES.get(kind, 0) * (x - width / 2) > width / 2 - SHELL_REACH:
                continue
            # The wrecks are as long as the tanks and helicopters they stand by.
            if free(x, 190 if kind in WRECKS else 120):
                put(kind, x)
        if look in TREE_LOOKS and rnd.random() < 0.3:
            x = x0 + rnd.uniform(40, TILE - 40)
            if free(x, 110):
                put("tree2_obj", x)
        if look in GRASS_LOOKS and rnd.random() < 0.5:
            x = x0 + rnd.uniform(60, TILE - 60)
            for k in range(rnd.randint(2, 4)):
                gx = x + 22 * k
                if free(gx, 90):
                    f.place("alaf_11", gx)
    if look in CAMEL_LOOKS and flats:
        for t in rnd.sample(flats, min(2, len(flats))):
            x = t * TILE + TILE / 2
            if free(x, 160):
                put("camel", x)
    if look in CAR_LOOKS:
        # In the widest gap the column and its guns leave on the road.
        for x0, x1 in [r for r in f.roads if r[0] > AIRFIELD_END * TILE][:2]:
            on_road = sorted([x0, x1] + [g for g in ground if x0 < g < x1])
            a, b = max(zip(on_road, on_road[1:]), key=lambda ab: ab[1] - ab[0])
            if b - a > 260:
                f.place("car_cite", (a + b) / 2)
    if width > PATROL_MIN_WIDTH:
        f.place("objhgt11", PATROL_X, SURFACE - 100 + PATROL_Y)
    # The distant battle only over open plain and with nothing of the
    # mission's under its blasts.
    t0, t1 = NOISE_X0 // TILE, NOISE_X1 // TILE
    if t1 < len(f.tiles) and all(f.tiles[t] in ("t2_flat_sp", "t2_hills_sp") for t in range(t0, t1 + 1)) \
            and not any(NOISE_X0 - 200 < g < NOISE_X1 + 200 for g in ground):
        f.place("objhg11111", (NOISE_X0 + NOISE_X1) // 2, 1811)


def finish(f, name, width):
    th = f.theme
    inst = [{"type": "room_look", "x": 0, "y": 0}, {"type": "load_obj", "x": 0, "y": 0}]
    for t, piece in enumerate(f.tiles):
        inst.append({"type": "t2_obj", "x": t * TILE, "y": SURFACE - 100, "fields": {"sprite": piece}})
    for x, w in f.water:
        inst.append({"type": "water_obj", "x": int(x), "y": WATER_Y, "fields": {"image_xscale": round(w / TILE, 3)}})
    # The rocks at the room's ends: the west one on flat ground, the east one
    # on the plain or out in the sea.
    east_ground = SURFACE + (150 if f.tiles[-1] == "t2_lakebed_sp" else 0)
    inst += [{"type": "ko10_obj", "x": width - 366, "y": east_ground + 3}, {"type": "ko10_obj", "x": 256, "y": SURFACE + 3}]
    inst += f.inst
    inst += [
        {"type": "solite_air", "x": 3000, "y": 1840},
        {"type": "frod_obj", "x": 2250, "y": 1447, "fields": {"image_xscale": 0.714, "image_yscale": 0.538}},
        {"type": "target_jet", "x": 4200, "y": 1826},
        {"type": "obj_airplane", "x": 4400, "y": 1826},
        {"type": "contrul_fast1", "x": 0, "y": 0},
        {"type": "obj_analog_stick", "x": 0, "y": 0},
        {"type": "fllowe_mouse", "x": 4300, "y": 1630},
        {"type": "o_radar", "x": 0, "y": 0},
    ]
    layers = [{"name": "sky", "depth": 10000, "sprite": th["sky"], "stretch": True},
              {"name": "ridges", "depth": 9000, "sprite": th["far"], "x": 0, "y": SURFACE - 160, "htile": True}]
    if "wash" in th:
        layers.append({"name": "night", "depth": -10000, "sprite": "bf_night_wash_sp", "stretch": True,
                       "alpha": th["wash"]})
    return {
        "name": name, "width": width, "height": HEIGHT, "background": th["background"],
        "layers": layers,
        "views_enabled": True,
        "views": [{"index": 0, "visible": True, "x": 4300 - VIEW_W // 2, "y": HEIGHT - 32 - VIEW_H, "w": VIEW_W, "h": VIEW_H,
                   "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}],
        "instances": inst,
    }


def write(name, room):
    with open(os.path.join(ROOMS, name + ".json"), "w") as f:
        json.dump(room, f, indent=1)
        f.write("\n")


# What counts toward the mission and what defends, by type, for the curve.
COUNTS = set(PARKED + COLUMN + SITES + SHIPS) | DRIVERS | {"dakal31", "pol_hadaf_1", "pol_hadaf_2", "hilicopter_obj"}
DEFENDS = set(FLAK + GUARD + SITES + SHIPS) | {"mig23_obj", "mig23_obj1", "hilicopter_obj", "uav_isis_obj"}
CURVE = os.path.join(REPO, "docs", "level_curve.csv")
CURVE_COLUMNS = ["level", "look", "relief", "width", "counted", "defences", "mounts", "flak_tanks", "sites",
                 "fighters", "ships", "bridge", "guard", "armour", "far", "kinds", "opening"]


def curve_row(row, room):
    """One level's measures, as its room file holds them."""
    n, look, relief = row[0], row[1], row[2]
    types = [i["type"] for i in room["instances"]]
    forces = sorted((i for i in room["instances"] if i["type"] in COUNTS | DEFENDS and i["y"] > SURFACE - 300),
                    key=lambda i: i["x"])
    return {
        "level": n, "look": look, "relief": relief, "width": room["width"],
        "counted": sum(t in COUNTS for t in types),
        "defences": sum(t in DEFENDS for t in types),
        "mounts": sum(t.startswith("pae_") and t != "pae_zed_terbar1" for t in types),
        "flak_tanks": sum(t in DRIVERS and t in FLAK for t in types),
        "sites": row[6], "fighters": sum(t.startswith("mig23") for t in types), "ships": row[8],
        "bridge": row[9], "guard": row[10], "armour": row[11], "far": row[12],
        "kinds": len({t for t in types if t in COUNTS | DEFENDS}),
        "opening": " ".join(i["type"] for i in forces[:3]),
    }


def write_curve(rows):
    with open(CURVE, "w") as f:
        f.write(",".join(CURVE_COLUMNS) + "\n")
        for r in rows:
            f.write(",".join(str(r[c]) for c in CURVE_COLUMNS) + "\n")


def write_levels():
    curve = []
    for row in LEVELS:
        n = row[0]
        room = level_room(f"level{n}_room", 4100 + n, *row[1:], stage=n)
        write(f"level{n}_room", room)
        curve.append(curve_row(row, room))
    # A scratch copy that checks the rooms links docs/ to the repository's
    # own: the curve is written only where docs/ is a folder of its own.
    docs = os.path.dirname(CURVE)
    if os.path.isdir(docs) and not os.path.islink(docs):
        write_curve(curve)
    # The gift battles stand where the campaign would have them by strength.
    for k, row in enumerate(GIFTS):
        write(row[0], level_room(row[0], 5200 + k, *row[1:], stage=8 + 6 * k))


if __name__ == "__main__":
    write_order()
    write_levels()
