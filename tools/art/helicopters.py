#!/usr/bin/env python3
"""Draws what a helicopter mission and an air refuelling need: the two
flying helicopters (the same drawing as the main menu's showcase, at flight
size, with turning rotors) and their wrecks, the helicopter pad, the
ammunition store, the carrier walking out loaded and back empty, the turn-back
marker, and the tanker with its hose, drogue and probe marker; writes
assets/sprites/heli.json.

Run it from anywhere; it rewrites assets/sprites/heli/.
"""
import importlib.util
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

FOLDER = "heli"
M = art.Manifest("heli", group="flight")


def menu_art():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "menu_scenery.py")
    spec = importlib.util.spec_from_file_location("menu_scenery", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


# ---------------------------------------------------------- the helicopters
SCALE = 1 / 3          # the showcase draws them 420 x 170
W, H = 140, 57
ORIGIN = (70, 36)


def helicopters():
    ma = menu_art()
    names = [("hile_cobra_sp", "hile_ro"), ("hile_mil_sp", "hile_mil_rot")]
    outlines = [
        [[4, 20], [10, 24], [40, 28], [84, 26], [126, 30], [135, 37], [126, 42], [100, 45], [60, 44], [30, 40],
         [12, 36], [4, 34]],
        [[4, 21], [20, 30], [60, 22], [106, 22], [130, 28], [138, 36], [134, 44], [110, 50], [60, 50], [30, 44],
         [12, 36], [4, 35]],
    ]
    for n, h in enumerate(ma.HELIS):
        files = []
        for f in range(ma.ROTOR_FRAMES):
            body = art.group(ma.heli_svg(h, f), f"scale({SCALE:.5f})")
            files.append(art.write(FOLDER, f"heli_{9 + n}_{f:02d}.svg", W, H, body))
        fly, wreck = names[n]
        M.add(fly, files, (W, H), ORIGIN, outline=outlines[n])
        # The wreck: the same airframe burnt black, its rotor broken off short.
        burnt = dict(h, body="#3a3a34", belly="#55524a", glass="#1f2a30")
        body = ma.heli_svg(burnt, 1)
        scorch = "".join(art.circle(120 + 70 * k, 100 + 8 * (k % 2), 26, "#1c1c1a", op=0.5) for k in range(4))
        flame = "".join(art.ellipse(160 + 60 * k, 74 - 6 * k, 14, 24, col, op=0.85)
                        for k, col in enumerate(["#d9662b", art.GOLD, "#d9662b"]))
        body = art.group(body + scorch + flame, f"scale({SCALE:.5f})")
        M.add(wreck, art.write(FOLDER, f"heli_{9 + n}_wreck.svg", W, H, body), (W, H), ORIGIN,
              outline=outlines[n])


# --------------------------------------------------------------- the pad
def pad():
    w, h = 240, 36
    b = art.poly([(0, 14), (240, 14), (232, 30), (8, 30)], "#8d8f86", stroke="#4e5a66", sw=2)
    b += art.rect(0, 10, 240, 6, "#b9b8ad", rx=2)
    b += art.rect(8, 30, 224, 6, art.SAND_D)
    # the H, seen from the side as a flattened mark, and lamps at the edge
    b += art.rect(96, 11, 48, 4, art.WHITE) + art.rect(96, 11, 6, 4, art.GOLD) + art.rect(138, 11, 6, 4, art.GOLD)
    for x in (6, 60, 180, 234):
        b += art.rect(x - 2, 4, 4, 8, "#30353a") + art.circle(x, 4, 3, art.GOLD)
    b += "".join(art.line(20 + 20 * k, 26, 28 + 20 * k, 18, art.STEEL_D, 2) for k in range(11))
    M.add("frod_hil_sp", art.write(FOLDER, "pad.svg", w, h, b), (w, h), (0, 12), box=[0, 0, w, h])


def store():
    w, h = 130, 80
    b = art.poly([(4, 80), (4, 34), (65, 8), (126, 34), (126, 80)], art.OLIVE, stroke=art.OLIVE_D, sw=2)
    b += art.poly([(0, 36), (65, 4), (130, 36), (124, 40), (65, 12), (6, 40)], art.OLIVE_D)
    b += art.rect(40, 44, 50, 36, "#30353a")
    for k in range(3):
        b += art.rect(8 + 20 * k, 62, 18, 18, art.SAND, stroke=art.SAND_D, sw=1.5)
        b += art.line(8 + 20 * k, 62, 26 + 20 * k, 80, art.SAND_D, 1.2)
    b += art.rect(96, 60, 26, 20, art.SAND, stroke=art.SAND_D, sw=1.5)
    b += art.caption("AMMO", 65, 22, 2, art.SAND, 1.6)
    M.add("ammunitions_sp", art.write(FOLDER, "store.svg", w, h, b), (w, h), (65, 55), box=[0, 0, w, h])


def carrier():
    def man(f, loaded, n):
        b = ""
        phase = 2 * math.pi * f / n
        hip = (24, 38)
        for s in (0, math.pi):
            a = math.sin(phase + s) * 0.5
            knee = (hip[0] + 8 * math.sin(a), hip[1] + 10)
            foot = (knee[0] + 6 * math.sin(a - 0.3), knee[1] + 10)
            b += art.polyline([hip, knee, foot], art.OLIVE_D, 4)
        b += art.poly([(18, 20), (30, 20), (31, 39), (17, 39)], art.OLIVE, stroke=art.OLIVE_D, sw=1)
        b += art.circle(24, 14, 5, "#c99a6b") + art.poly([(18, 12), (30, 12), (28, 7), (20, 7)], art.OLIVE_D)
        if loaded:
            b += art.rect(6, 16, 16, 12, art.SAND, stroke=art.SAND_D, sw=1.2)
            b += art.rect(9, 19, 10, 2, art.STEEL_D)
            b += art.line(26, 22, 16, 22, "#c99a6b", 3)
        else:
            swing = 6 * math.sin(phase)
            b += art.line(24, 22, 24 + swing, 34, "#c99a6b", 3)
        return b

    for name, loaded in (("man_mhmat_ful_sp", True), ("man_mhmat_sp", False)):
        files = [art.write(FOLDER, f"{name[:-3]}_{f}.svg", 48, 60, man(f, loaded, 4)) for f in range(4)]
        M.add(name, files, (48, 60), (24, 58), box=[8, 6, 40, 60])


def marker():
    w, h = 40, 70
    b = art.rect(18, 10, 4, 60, "#30353a")
    b += art.poly([(22, 10), (40, 16), (22, 22)], art.GOLD, stroke=art.GOLD_EDGE, sw=1)
    b += art.poly([(8, 66), (32, 66), (28, 70), (12, 70)], art.STEEL_D)
    M.add("hommm_sp", art.write(FOLDER, "marker.svg", w, h, b), (w, h), (20, 70))


# ------------------------------------------------------------ the tanker
def tanker():
    w, h = 380, 120
    body, under, edge = "#9aa3a8", "#7f8a91", art.STEEL_D
    b = ""
    # far wing and engines behind the fuselage
    b += art.poly([(150, 60), (260, 30), (280, 30), (200, 62)], art.shade(body, 0.8))
    for ex in (220, 250):
        b += art.rect(ex - 18, 38 - (ex - 220) / 3, 30, 10, "#6d767c", rx=5)
    # fuselage, nose to the left
    hull = [(6, 62), (20, 48), (60, 40), (300, 40), (340, 34), (364, 20), (376, 22), (370, 52), (330, 66),
            (60, 74), (22, 72)]
    b += art.poly(hull, body, stroke=edge, sw=2)
    b += art.poly([(20, 66), (60, 72), (330, 64), (328, 58), (60, 64)], under, op=0.8)
    # tail fin and stabiliser
    b += art.poly([(330, 36), (350, 2), (370, 2), (372, 24)], body, stroke=edge, sw=2)
    b += art.poly([(330, 54), (378, 58), (378, 64), (340, 62)], art.shade(body, 0.85), stroke=edge, sw=1)
    # cockpit and windows
    b += art.poly([(14, 52), (26, 44), (44, 42), (40, 50)], art.SKY_D, stroke="#26394a", sw=1)
    b += "".join(art.rect(60 + 14 * k, 47, 6, 5, "#3f6f94", rx=1) for k in range(17))
    # near wing with two engines
    b += art.poly([(140, 62), (230, 104), (256, 104), (200, 62)], art.shade(body, 0.9), stroke=edge, sw=1.5)
    for ex, ey in ((176, 82), (214, 98)):
        b += art.rect(ex - 22, ey - 7, 36, 14, "#6d767c", rx=7, stroke=edge, sw=1)
        b += art.ellipse(ex - 22, ey, 3, 7, "#30353a")
    # the boom housing at the tail, where the hose leaves
    b += art.rect(352, 56, 22, 10, art.STEEL, rx=4)
    b += art.caption("TANKER", 190, 56, 1.4, art.OLIVE_D, 1.2)
    M.add("air_747_sp", art.write(FOLDER, "tanker.svg", w, h, b), (w, h), (364, 62), box=[6, 2, 378, 104])


def hose():
    w, h = 104, 8
    b = art.line(2, 4, 100, 4, "#30353a", 4) + art.line(2, 3, 100, 3, art.STEEL, 1.5)
    b += "".join(art.line(10 + 12 * k, 2, 10 + 12 * k, 6, art.GOLD, 1.5) for k in range(8))
    M.add("lol_ful_sp", art.write(FOLDER, "hose.svg", w, h, b), (w, h), (0, 4))


def markers():
    # the drogue basket: frame 0 connected (green), frame 1 waiting (gold)
    files = []
    for f, col in enumerate([art.GREEN, art.GOLD]):
        b = art.circle(16, 16, 13, "none", stroke=col, sw=3)
        b += "".join(art.line(16 + 6 * math.cos(a), 16 + 6 * math.sin(a), 16 + 13 * math.cos(a),
                              16 + 13 * math.sin(a), col, 2) for a in [k * math.pi / 4 for k in range(8)])
        b += art.circle(16, 16, 5, "#30353a", stroke=col, sw=2)
        files.append(art.write(FOLDER, f"drogue_{f}.svg", 32, 32, b))
    M.add("targ_ful1_sp", files, (32, 32), (16, 16), box=[6, 6, 26, 26])
    files = []
    for f, col in enumerate([art.GREEN, art.SKY]):
        b = art.circle(10, 10, 8, "none", stroke=col, sw=2.5)
        b += art.line(10, 0, 10, 5, col, 2) + art.line(10, 15, 10, 20, col, 2)
        b += art.line(0, 10, 5, 10, col, 2) + art.line(15, 10, 20, 10, col, 2)
        files.append(art.write(FOLDER, f"probe_{f}.svg", 20, 20, b))
    M.add("targ_ful11_sp", files, (20, 20), (10, 10), box=[4, 4, 16, 16])


if __name__ == "__main__":
    helicopters()
    pad()
    store()
    carrier()
    marker()
    tanker()
    hose()
    markers()
    print(M.save())
