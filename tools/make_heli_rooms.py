#!/usr/bin/env python3
"""Writes the helicopter missions, rooms/level1_room_h.json to
rooms/level10_room_h.json, the hand-over mission rooms/level2_room_h_mersad.json
(the jet lands and the helicopter takes over), and the jet mission with a
tanker, rooms/refuel_room.json (a copy of the first jet mission's ground and
targets with a tanker flying over them).

Levels 2 to 10 come from the table LEVELS: the ground pieces, the sky, where
the base stands and what stands or drives where. Every piece is placed on the
ground surface drawn from the pieces' outlines, so a table row gives only x.

Run it from anywhere; the room files are data, edit them by hand or here.
"""
import glob
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOMS = os.path.join(ROOT, "rooms")

# How the flight camera frames a valley. A helicopter attacks from 450 to 560
# px over its targets and looses its guided missiles 1,850 px short of a
# vehicle; there the camera's altitude band widens the view 2.4 times around a
# point 120 px under it and 620 px ahead, and at the screen's size the
# targets would sit under the stick and the weapon buttons, or past the
# screen's edge. The world view at zoom 1 is 1.35 times the screen and the
# room ends 500 px under the plain, so the widened view is taller than the
# room and stands on its top: the plain shows a third of the way up the
# screen, above the controls, and a vehicle 1,850 px ahead is still on it.
# Lower down, where the band widens the view 2.1 times, the room's foot
# holds it up. The rock under the ground pieces runs on down as a layer, as
# far as the widest view reaches.
VIEW_W, VIEW_H = 1215, 682
UNDER_PLAIN = 500


def put(kind, x, y, **fields):
    d = {"type": kind, "x": x, "y": y}
    if fields:
        d["fields"] = fields
    return d


def underground(top):
    """The rock under the ground pieces: the flat piece's strata drawn twice
    as deep behind the pieces, their surface hidden behind the pieces' own
    rock and their lower rows running on 500 px under the pieces."""
    return {"name": "underground", "depth": 8000, "sprite": "t2_flat_sp", "x": 0, "y": top + 100, "yscale": 2,
            "htile": True}


def view(x, y):
    return [{"index": 0, "visible": True, "x": x, "y": y, "w": VIEW_W, "h": VIEW_H,
             "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}]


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
    # Each stands on the ground's outline at its x (the tower is on the hill).
    depot = [("dakall_obj", 2880), ("palaeshgah_tanker_1", 3140), ("kantenr2", 3280), ("kantenr3", 3280),
             ("build9_obj", 3420), ("palaeshgah_tanker_2", 4800), ("palaeshgah_tanker_1", 4940),
             ("build_green_obj1", 5080), ("oil_dakal_obj", 5260)]
    inst += [stand(ground, k, x) for k, x in depot]
    inst += [put("target_jet", pad_x, surface - 60), put("obj_analog_stick", 0, 0),
             put("fllowe_mouse", pad_x + 120, surface - 200), put("o_radar", 0, 0)]
    room = {
        "name": "level1_room_h", "width": width, "height": surface + UNDER_PLAIN, "background": "#87c4eb",
        "layers": [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True},
                   {"name": "ridges", "depth": 9000, "sprite": "bf_ridges_sp", "x": 0, "y": top - 60,
                    "htile": True}, underground(top)],
        "views_enabled": True,
        "views": view(pad_x - 330, surface - 460),
        "instances": inst,
    }
    write("level1_room_h", room)
    return room


# ---- the table-driven levels ------------------------------------------------------

TOP = 1000          # the ground pieces' top; a helicopter above y 954 is airborne
PIECE = 512


def _sprites():
    rows = {}
    for f in glob.glob(os.path.join(ROOT, "assets", "sprites", "*.json")):
        try:
            for r in json.load(open(f))["sprites"]:
                rows[r["name"]] = r
        except (ValueError, KeyError):
            pass
    return rows


def _type_sprites():
    """Each type's picture, as the registrations in the sources name it."""
    found = {}
    # A registration names its type as itself or by its owner's constant.
    named = {}
    for f in glob.glob(os.path.join(ROOT, "*", "kinds.hpp")):
        for m in re.finditer(r'(k\w+)\s*=\s*"([a-z0-9_]+)"', open(f).read()):
            named["kinds::" + m.group(1)] = m.group(2)
    for f in glob.glob(os.path.join(ROOT, "*", "*.cpp")):
        text = open(f).read()
        for m in re.finditer(r'add<\w+>\(("[a-z0-9_]+"|kinds::k\w+)\)((?:\s*\.\w+\([^)]*\))*)', text):
            name = named.get(m.group(1), m.group(1).strip('"'))
            sp = re.search(r'\.sprite\("([^"]+)"\)', m.group(2))
            if sp:
                found[name] = sp.group(1)
        for m in re.finditer(r'add_structure<\w+>\(("[a-z0-9_]+"|kinds::k\w+), "([a-z0-9_]+)"', text):
            found[named.get(m.group(1), m.group(1).strip('"'))] = m.group(2)
    return found


SPRITES = _sprites()
TYPE_SPRITES = _type_sprites()
# Movers are dropped a little above the ground and settle on it themselves.
MOVERS = {"irag_soljer1", "iranian_soljer", "car1_mr_obj", "tank_mr_obj2", "tank_mr_obj21", "tank_t_mr_obj",
          "tank_t_mr_obj1", "toyou_ob_obj11", "car1_mr_obj1", "car1_mr_obj11", "car1_mr_obj111", "tank2_obj",
          "nafarbar_obj", "kamun_obj", "car_isis_obj1", "ter_bar_tank1_obj", "tank_raket_1_obj", "truk_iran_obj1"}
# Flyers hold the height the row gives (above the ground at their x).
FLYERS = {"uav_isis_obj", "hilicopter_obj"}


def surface_of(piece, dx):
    """The ground's top, below the piece's top, dx px into it."""
    outline = SPRITES[piece]["outline"]
    top = [p for p in outline if p[1] < 300 or p[0] in (0, 512)][:17]
    for (x0, y0), (x1, y1) in zip(top, top[1:]):
        if x0 <= dx <= x1:
            return y0 + (y1 - y0) * (dx - x0) / (x1 - x0)
    return top[-1][1]


def foot(kind):
    """How far above the surface a kind's origin stands when its foot is on it."""
    r = SPRITES.get(TYPE_SPRITES.get(kind, ""))
    if not r:
        return -20
    return r["origin"][1] - r["size"][1] + (-6 if kind in MOVERS else 3)


def ground_surface(ground, x):
    """The ground's top at room x, over a row of pieces laid from x 0."""
    i = min(int(x // PIECE), len(ground) - 1)
    return TOP + surface_of(ground[i], x - i * PIECE)


def stand(ground, kind, x, up=0, **f):
    """A kind placed with its foot on the ground's outline at x; the second
    container stands on the first."""
    if kind == "kantenr3":
        return put(kind, x, round(ground_surface(ground, x) + foot("kantenr2") - 70, 1), **f)
    return put(kind, x, round(ground_surface(ground, x) + foot(kind) - up, 1), **f)


def level_room(name, lv):
    ground = lv["ground"]
    width = PIECE * len(ground)

    def surface(x):
        return ground_surface(ground, x)

    def on_ground(kind, x, up=0, **f):
        return stand(ground, kind, x, up, **f)

    pad = lv["pad"]
    flat = TOP + 100
    inst = [put("room_look", 0, 0), put("load_obj", 0, 0)]
    green = lv.get("green", ())
    inst += [put("t3_green_obj" if i in green else "t2_obj", PIECE * i, TOP, sprite=s) for i, s in enumerate(ground)]
    for i, s in enumerate(ground):
        if s == "t2_bank_down_sp" and i + 2 < len(ground) and ground[i + 1] == "t2_lakebed_sp":
            inst.append(put("water_obj", PIECE * i + 151, TOP + 130, image_xscale=2.41))
    inst += [put("ko10_obj", 150, flat + 3), put("ko10_obj", width - 150, flat + 3)]
    # The base as level 1 has it: marker, pad, store, the helicopter on the
    # pad (before the jet, whose throttle finds it flown), the parked jet.
    inst += [put("hommm", pad - 50, flat + 2), put("frod_hil", pad, flat - 2), put("ammunitions", pad + 300, flat - 25),
             put("hilecopter_obj", pad + 120, flat + 12), put("obj_airplane", pad - 330, flat - 20)]
    for row in lv["forces"]:
        kind, x = row[0], row[1]
        if kind in FLYERS:
            inst.append(put(kind, x, round(surface(x) - row[2]), **(row[3] if len(row) > 3 else {})))
        elif kind in ("com_obj", "back_obj"):
            inst.append(put(kind, x, round(surface(x), 1)))
        else:
            inst.append(on_ground(kind, x, *(row[2:3] or [0])))
    inst += dress(name, lv, inst)
    inst += [put("target_jet", pad, flat - 60), put("obj_analog_stick", 0, 0),
             put("fllowe_mouse", pad + 120, flat - 200), put("o_radar", 0, 0)]
    layers = [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True},
              {"name": "ridges", "depth": 9000, "sprite": "bf_ridges_sp", "x": 0, "y": TOP - 60, "htile": True}]
    if "tint" in lv:
        for layer in layers:
            layer["colour"] = lv["tint"]
    # The rock is the ground's own, which no tint darkens.
    layers.append(underground(TOP))
    room = {
        "name": name, "width": width, "height": flat + UNDER_PLAIN, "background": lv.get("background", "#87c4eb"),
        "layers": layers, "views_enabled": True,
        "views": view(max(0, pad - 330), flat - 460),
        "instances": inst,
    }
    write(name, room)
    return room


# A few small props on the open flat ground of each valley, by its look,
# clear of the base and of everything the row places.
HELI_LOOKS = {2: "desert", 3: "mountains", 4: "coast", 5: "mountains", 6: "coast", 7: "night", 8: "city",
              9: "mountains", 10: "night"}


def dress(name, lv, placed):
    import random
    import make_level_rooms as levels
    n = int(re.match(r"level(\d+)_room_h", name).group(1))
    look = HELI_LOOKS.get(n)
    if not look:
        return []
    rnd = random.Random(700 + n)
    ground, pad = lv["ground"], lv["pad"]
    taken = [i["x"] for i in placed if i["type"] not in ("t2_obj", "room_look", "load_obj")]
    out = []
    for t, piece in enumerate(ground[1:-1], start=1):
        x = PIECE * t + rnd.uniform(60, PIECE - 60)
        if piece != "t2_flat_sp" or pad - 600 < x < pad + 700 or rnd.random() < 0.4:
            continue
        if any(abs(x - o) < 130 for o in taken):
            continue
        kind = rnd.choice(levels.SCENERY_PROPS[look])
        if look in levels.GRASS_LOOKS and rnd.random() < 0.4:
            kind = "alaf_11"
        taken.append(x)
        out.append(put(kind, round(x), TOP + levels.PROP_DROP[kind]))
    return out


F, H, HS, M = "t2_flat_sp", "t2_hill_sp", "t2_hills_sp", "t2_mesa_sp"
BD, LB, BU = "t2_bank_down_sp", "t2_lakebed_sp", "t2_bank_up_sp"


def patrol(kind, x0, x1, n):
    """n soldiers or vehicles walking between turn markers at x0 and x1."""
    rows = [("com_obj", x0), ("back_obj", x1)]
    rows += [(kind, x0 + 60 + (x1 - x0 - 120) * i / max(1, n - 1)) for i in range(n)]
    return rows


def column(kinds, x0, x1):
    """A motor column driving up and down between turn markers at x0 and x1
    (on flat ground or low hills, not down a bank into a lake nor off a
    mesa's edge):
    every vehicle is a counted target the helicopter's gun and guided
    missiles destroy, and no vehicle stands outside its markers (a driving
    vehicle with no marker ahead drives out of the valley)."""
    rows = [("com_obj", x0), ("back_obj", x1)]
    rows += [(k, x0 + 120 + 220 * i) for i, k in enumerate(kinds)]
    assert x0 + 120 + 220 * len(kinds) < x1, "the column must fit between its markers"
    return rows


# What a helicopter level counts is what the helicopter can destroy: the
# refinery tank palaeshgah_tanker_1 (its rockets' blasts) and the driving
# vehicles (its gun and guided missiles). The jet's foes stay out of these
# valleys: the enemy helicopter and the drone fly and wake only for a jet and
# take only a jet's weapons, the parked helicopter, the surface-to-air and
# rocket sites, the bunkers and the explosive chains take only the jet's
# rockets, bombs and their blasts. The defences that fight a helicopter are
# the riflemen, the rocket soldiers and the gun mounts, whose number rises
# with the level as the counted targets do. The riflemen walk pickets on the
# way to the targets, some 600 px clear of them: they fire (and launch their
# rockets) only at a helicopter a few hundred px away, so they punish one
# that crosses them low, not every attack on what they guard.
T = "palaeshgah_tanker_1"
# The refinery tanks set a win's length: a sortie's rockets bring down about
# one, the rest go on the gun mounts and on misses, so each level has more of
# them than the one before, or stands them farther from the pad. Each stands
# at least 1,100 px from either end of the valley: a rocket dive starts 800 px
# beyond its target and needs the room to turn, short of the rock spires.

LEVELS = {
    # A second depot across the desert, a few riflemen on watch west of it.
    2: {"valley": "desert", "ground": [F, F, F, HS, F, F, H, F, F, F, HS, F, F, F], "pad": 760,
        "forces": [(T, 3600), ("build9_obj", 4200), ("kantenr2", 4400), ("kantenr3", 4400),
                   ("oil_dakal_obj", 4650), (T, 5400), ("build_green_obj1", 5800),
                   ("palaeshgah_tanker_2", 5950), (T, 6150), ("dakall_obj", 6350)]
                  + patrol("irag_soljer1", 2400, 2900, 3)},
    # Hills: a small motor column drives below the hill camp, three tanks at
    # the camp under a gun mount, rocket soldiers on watch.
    3: {"valley": "hills", "ground": [F, F, F, F, HS, H, HS, F, F, HS, F, F, H, F, F, F], "pad": 760,
        "forces": column(["car1_mr_obj", "toyou_ob_obj11"], 4600, 5500)
                  + [("soljer_irag_1", 2600), ("soljer_irag_1", 2640), (T, 5900), ("pae_zed_hilicopter", 6350),
                     (T, 6700), ("build9_obj", 6880), (T, 7050), ("dakall_obj", 7250)]
                  + patrol("irag_soljer1", 3400, 4100, 4)},
    # A lake with a gun mount on its far bank, a fuel dump and a motor column
    # of three behind it, patrols on the near side.
    4: {"valley": "lake", "ground": [F, F, F, F, HS, F, BD, LB, BU, F, F, H, F, F, HS, F], "pad": 760,
        "forces": [("pae_zed_hilicopter", 5700),
                   (T, 6300), ("palaeshgah_tanker_5", 6480), (T, 6650), ("build3_obj", 6850), (T, 7050),
                   ("tanker_water", 7250)]
                  + column(["tank_mr_obj2", "car1_mr_obj", "toyou_ob_obj11"], 5900, 6800)
                  + patrol("irag_soljer1", 2300, 2900, 4) + patrol("irag_soljer1", 3500, 4100, 3)},
    # Mountains: a missile column of four between the mesas, the fuel store
    # behind them under a gun mount, a third tank on the last mesa.
    5: {"valley": "mesas", "ground": [F, F, F, H, M, F, F, HS, M, F, F, H, F, F, M, F, F], "pad": 760,
        "forces": column(["tank_mr_obj2", "car1_mr_obj", "tank_raket_1_obj", "toyou_ob_obj11"], 2600, 3700)
                  + [("pae_zed_hilicopter", 6150), (T, 6600), ("shelter_obj", 6800), (T, 7000),
                     ("palaeshgah_tanker_2", 7150), (T, 7450)]
                  + patrol("irag_soljer1", 4700, 5300, 5) + patrol("irag_soljer1", 7900, 8300, 3)},
    # Green fields at dusk: the front. The base stands east, the allies hold a
    # line east of it, far from the enemy's reach; tanks and trucks drive the
    # fields west of the base, the enemy's fuel, four tanks, behind them under
    # two gun mounts.
    6: {"valley": "dusk front", "ground": [F, F, F, HS, F, F, F, F, HS, F, F, F, F, F, F, F, F, HS, F, F], "pad": 6200,
        "tint": "#ffd2a8", "background": "#e8b487",
        "forces": [("iranian_soljer", 7600), ("iranian_soljer", 7650), ("iranian_soljer", 7720),
                   ("terrbar_iran_obj", 7820), ("com_obj", 7950), ("truk_iran_obj1", 8050), ("back_obj", 8500)]
                  + column(["tank_mr_obj2", "tank_t_mr_obj", "tank_mr_obj21", "nafarbar_obj"], 2400, 3900)
                  + [("pae_zed_hilicopter", 1000), (T, 1150), (T, 1300), ("build1_obj", 1500), (T, 1700),
                     ("pae_zed_hilicopter", 2050), (T, 2250)]
                  + patrol("irag_soljer1", 4200, 4800, 9)},
    # Night over the refinery: gun mounts and riflemen round the tanks, trucks
    # on the road between them.
    7: {"valley": "night refinery", "ground": [F, F, F, HS, F, F, H, F, F, F, F, HS, F, F, F, F, F], "pad": 760,
        "tint": "#4a5a7a", "background": "#1c2738",
        "forces": [("pae_zed_hilicopter", 4200), ("pae_zed_hilicopter", 5200), ("pae_zed_hilicopter", 6400),
                   (T, 4500), ("palaeshgah_tanker_2", 4650), (T, 4800),
                   ("oil_dakal_obj", 5000), (T, 5380), (T, 5600), ("jarsaghel_obj", 5800),
                   (T, 6000), ("dakall_obj", 6200)]
                  + column(["tank_raket_1_obj", "car1_mr_obj", "tank_mr_obj2", "toyou_ob_obj11"], 6600, 7900)
                  + patrol("irag_soljer1", 2600, 3300, 5) + patrol("irag_soljer1", 8150, 8450, 6)},
    # The town on the river: fuel in the town and by the bridge, sheds, a
    # hardened block, two columns and the guns.
    8: {"valley": "river town", "ground": [F, F, F, F, HS, F, F, BD, LB, BU, F, F, F, F, HS, F, F, F], "pad": 760,
        "forces": [("build1_obj", 2900), ("build10_obj", 3060), ("build2_obj", 3200), ("build7_obj", 3300),
                   ("pae_zed_hilicopter", 3450), (T, 2450), (T, 2620), (T, 6150), ("shelter_obj", 6330), (T, 6500),
                   ("build10_obj", 6680), ("pae_zed_hilicopter", 6850), (T, 7000), (T, 7250)]
                  + column(["ter_bar_tank1_obj", "tank_raket_1_obj", "car1_mr_obj"], 5100, 6000)
                  + column(["tank_mr_obj21", "tank_t_mr_obj"], 7500, 8500)
                  + patrol("irag_soljer1", 2700, 3500, 5) + patrol("irag_soljer1", 4200, 4700, 5)
                  + patrol("irag_soljer1", 8700, 8950, 3)},
    # The mountain pass: the fuel on the heights, columns on both sides of the
    # lake, guns over them.
    9: {"valley": "mountain pass", "ground": [F, F, F, H, M, F, HS, BD, LB, BU, F, M, F, HS, F, M, F, F], "pad": 760,
        "forces": [(T, 2150), ("palaeshgah_tanker_2", 2280), (T, 2420), ("pae_zed_hilicopter", 5450),
                   (T, 6900), ("shelter_obj", 7100), (T, 7300), (T, 7500), (T, 7750)]
                  + column(["tank_raket_1_obj", "car1_mr_obj", "tank_t_mr_obj"], 2620, 3520)
                  + column(["tank_mr_obj2", "tank_t_mr_obj", "car1_mr_obj"], 8230, 9030)
                  + patrol("irag_soljer1", 1300, 1650, 5) + patrol("irag_soljer1", 5900, 6300, 10)},
    # The last valley at night: the whole enemy, its fuel along the west under
    # three gun mounts, its armour driving the middle, the allies holding the
    # east behind the base.
    10: {"valley": "night valley", "ground": [F, F, F, HS, H, F, F, HS, F, M, F, F, HS, F, F, F, F, F, F, F, H, F, F, F], "pad": 8400,
         "tint": "#5a6a8a", "background": "#222e44",
         "forces": [("iranian_soljer", 9600), ("iranian_soljer", 9650), ("iranian_soljer", 9720),
                    ("terrbar_iran_obj", 9820), ("iranian_soljer", 9950), ("terrbar_iran_obj", 10060)]
                   + column(["tank_t_mr_obj", "tank_mr_obj2", "nafarbar_obj", "tank_mr_obj21", "car1_mr_obj",
                             "tank_t_mr_obj1"], 5150, 6650)
                   + [(T, 1100), (T, 1300), ("pae_zed_hilicopter", 1500), (T, 1700), ("palaeshgah_tanker_2", 1850),
                      ("oil_dakal_obj", 2000), (T, 2200), (T, 2350), ("pae_zed_hilicopter", 2450), (T, 2550),
                      (T, 2750), (T, 3150), ("pae_zed_hilicopter", 3300), (T, 3500), (T, 3850)]
                   + patrol("irag_soljer1", 7000, 7600, 8) + patrol("irag_soljer1", 4500, 4900, 7)},
}


# ---- the campaign's curve ----------------------------------------------------------

CURVE = os.path.join(ROOT, "docs", "heli_curve.csv")
# What a level counts: the refinery tanks and the enemy's motor columns.
COUNTED_VEHICLES = {"car1_mr_obj", "toyou_ob_obj11", "tank_mr_obj2", "tank_mr_obj21", "tank_raket_1_obj",
                    "tank_t_mr_obj", "tank_t_mr_obj1", "nafarbar_obj", "ter_bar_tank1_obj"}
# What fights the helicopter: the gun mounts, the riflemen's pickets (they
# fire and launch homing rockets) and the rocket soldiers.
DEFENCES = {"pae_zed_hilicopter": "mounts", "irag_soljer1": "riflemen", "soljer_irag_1": "rocket_soldiers"}
CURVE_COLUMNS = ["level", "valley", "width", "counted", "tanks", "vehicles", "defences", "mounts", "riflemen",
                 "rocket_soldiers", "allies"]


def curve_row(n, room):
    """One level's measures, as its room file holds them."""
    types = [i["type"] for i in room["instances"]]
    row = {"level": n, "valley": LEVELS[n]["valley"] if n in LEVELS else "depot", "width": room["width"],
           "tanks": types.count(T), "vehicles": sum(t in COUNTED_VEHICLES for t in types),
           "allies": sum(t in ("iranian_soljer", "terrbar_iran_obj", "truk_iran_obj1") for t in types)}
    row["counted"] = row["tanks"] + row["vehicles"]
    for kind, column in DEFENCES.items():
        row[column] = types.count(kind)
    row["defences"] = sum(row[c] for c in DEFENCES.values())
    return row


def write_curve(rows):
    # A scratch copy that checks the rooms links docs/ to the repository's
    # own: the curve is written only where docs/ is a folder of its own.
    docs = os.path.dirname(CURVE)
    if not os.path.isdir(docs) or os.path.islink(docs):
        return
    with open(CURVE, "w") as f:
        f.write(",".join(CURVE_COLUMNS) + "\n")
        for r in rows:
            f.write(",".join(str(r[c]) for c in CURVE_COLUMNS) + "\n")


def mersad_room():
    """The hand-over mission: the jet comes in from the west with its eight
    bombs over the columns that pour out of the west, lands on the runway and
    the helicopter by the runway's end takes over."""
    ground = [F, F, F, F, HS, F, F, F, F, F, F, F, F, H, F, F]
    width = PIECE * len(ground)
    flat = TOP + 100
    runway = 3600
    pad = runway + 1900
    inst = [put("room_look", 0, 0), put("load_obj", 0, 0), put("manage_mersad", 0, 0)]
    inst += [put("t2_obj", PIECE * i, TOP, sprite=s) for i, s in enumerate(ground)]
    inst += [put("ko10_obj", width - 150, flat + 3)]
    # Turn markers keep the columns between the western edge and the runway.
    inst += [put("com_obj", 60, flat), put("back_obj", runway - 200, flat)]
    # The runway as the jet levels lay it, its landing zone west of it: the
    # jet takes off west, turns over the columns and lands flying east.
    jet = runway + 1400
    inst += [put("solite_air", runway, flat - 10),
             put("frod_obj", runway - 750, flat - 403, image_xscale=0.714, image_yscale=0.538)]
    # Past the runway's end the helicopter waits on its pad for the landing.
    inst += [put("hommm", pad - 50, flat + 2), put("frod_hil", pad, flat - 2), put("ammunitions", pad + 300, flat - 25),
             put("hilecopter_obj", pad + 120, flat + 12)]
    # The shed stands by the eastern tank: standing on the ground west of the
    # runway it would rise into the jet's way out to its turn.
    inst += [stand(ground, k, x) for k, x in [("palaeshgah_tanker_1", 2300), ("dakall_obj", 2600),
                                                ("build9_obj", 6400), ("palaeshgah_tanker_2", 7000)]]
    inst += [put("target_jet", jet - 200, flat - 24), put("obj_airplane", jet, flat - 24), put("contrul_fast1", 0, 0),
             put("obj_analog_stick", 0, 0), put("fllowe_mouse", jet - 100, flat - 220), put("o_radar", 0, 0)]
    room = {
        "name": "level2_room_h_mersad", "width": width, "height": flat + UNDER_PLAIN, "background": "#87c4eb",
        "layers": [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True},
                   {"name": "ridges", "depth": 9000, "sprite": "bf_ridges_sp", "x": 0, "y": TOP - 60,
                    "htile": True}, underground(TOP)],
        "views_enabled": True,
        "views": view(jet - 660, flat - 520),
        "instances": inst,
    }
    write("level2_room_h_mersad", room)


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
    curve = [curve_row(1, level1_room_h())]
    for n, lv in LEVELS.items():
        curve.append(curve_row(n, level_room(f"level{n}_room_h", lv)))
    write_curve(curve)
    mersad_room()
    refuel_room()
