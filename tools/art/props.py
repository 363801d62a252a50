#!/usr/bin/env python3
"""Draws the battlefield's props and scenery as flat side-view SVG and writes
assets/sprites/props.json and the grass's blade animation
assets/sprites/props/animtion0.json.

Every ground prop's origin is the middle of its picture, so it stands on the
ground when placed half its height above the surface; the pieces it leaves
are placed from that middle."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE,  # noqa: E402
                 RED, GREEN, GOLD, poly, circle, ellipse, rect, line, shade)

FOLDER = "props"
M = art.Manifest("props", "battle")
FLASH, FLASH_IN = "#ff8a3d", "#ffcf5a"


def save(name, w, h, bodies, box=None, origin=None):
    files = ([art.write(FOLDER, f"{name}.svg", w, h, bodies[0])] if len(bodies) == 1 else
             [art.write(FOLDER, f"{name}_{i}.svg", w, h, b) for i, b in enumerate(bodies)])
    M.add(name, files, (w, h), origin or (w / 2, h / 2), box=box or (1, 1, w - 1, h))


def wheel(x, y, r):
    return circle(x, y, r, DARKER) + circle(x, y, r * 0.45, STEEL) + circle(x, y, r * 0.15, DARK)


# ---- crate, barrel, ammunition box, debris --------------------------------------------------

def small_props():
    w, h = 30, 26
    b = rect(1, 2, 28, 24, SAND, stroke=SAND_D, sw=2) + line(2, 3, 28, 25, SAND_D, 2) + line(28, 3, 2, 25, SAND_D, 2)
    b += rect(1, 2, 28, 4, shade(SAND, 0.85))
    save("prop_crate_sp", w, h, [b])
    w, h = 20, 28
    b = rect(2, 1, 16, 26, RED, rx=3, stroke=shade(RED, 0.6), sw=1.5)
    b += rect(2, 8, 16, 2, shade(RED, 0.6)) + rect(2, 18, 16, 2, shade(RED, 0.6)) + ellipse(10, 2, 7, 1.5, shade(RED, 0.75))
    b += poly([(6, 12), (10, 16), (14, 12)], GOLD)
    save("prop_barrel_sp", w, h, [b])
    w, h = 40, 22
    b = rect(1, 4, 38, 18, OLIVE, rx=2, stroke=OLIVE_D, sw=1.5) + rect(1, 4, 38, 5, OLIVE_D)
    b += rect(16, 1, 8, 4, DARK) + rect(5, 12, 30, 2, GOLD)
    for x in (8, 17, 26):
        b += rect(x, 15, 6, 5, GOLD, stroke=shade(GOLD, 0.6), sw=0.6) + circle(x + 6, 17.5, 2.5, shade(GOLD, 0.7))
    save("ammo_box_sp", w, h, [b])
    w, h = 36, 14
    b = poly([(1, 9), (8, 2), (22, 1), (35, 6), (30, 13), (10, 13)], STEEL_D, stroke=DARK, sw=1)
    b += line(8, 6, 26, 8, STEEL, 1.5) + circle(14, 9, 1.5, DARKER) + circle(25, 5, 1.5, DARKER)
    save("debris_plate_sp", w, h, [b])
    w, h = 46, 26
    b = line(4, 2, 4, 26, SAND_D, 3) + line(42, 2, 42, 26, SAND_D, 3)
    for y in (6, 13, 20):
        b += line(4, y, 42, y, STEEL, 1.2)
    for x in range(8, 42, 6):
        b += line(x, 6, x + 4, 20, STEEL_D, 0.8) + line(x + 4, 6, x, 20, STEEL_D, 0.8)
    save("fence_piece_sp", w, h, [b])
    w, h = 12, 6
    b = poly([(0, 1.5), (8, 0.5), (12, 3), (8, 5.5), (0, 4.5)], GOLD, stroke=shade(GOLD, 0.6), sw=0.8)
    save("tank_shell_sp", w, h, [b])
    w, h = 30, 34
    b = line(3, 2, 3, 34, DARK, 2) + poly([(4, 3), (28, 6), (24, 11), (28, 16), (4, 15)], GREEN)
    b += poly([(4, 3), (28, 6), (27, 8), (4, 7)], WHITE, 0.8)
    save("flag_sp", w, h, [b], origin=(3, 34))


# ---- animals, cars ----------------------------------------------------------------------

def camel_body(legs, head_dy=0):
    b = ""
    for (x1, x2) in legs:
        b += line(x1, 30, x2, 44, shade(SAND_D, 0.85), 3)
    b += ellipse(28, 24, 18, 9, SAND_D) + ellipse(24, 16, 8, 6, SAND_D) + ellipse(34, 17, 7, 5, SAND_D)
    b += poly([(42, 22), (48, 10 + head_dy), (52, 8 + head_dy), (47, 24)], SAND_D)
    b += ellipse(54, 9 + head_dy, 6, 3.5, SAND_D) + circle(55, 7.5 + head_dy, 0.9, DARK)
    b += line(10, 22, 6, 32, shade(SAND_D, 0.7), 1.5)
    b += rect(20, 14, 14, 5, RED, 0.85, rx=2) + line(20, 19, 34, 19, GOLD, 1)
    return b


def animals_and_cars():
    w, h = 62, 46
    save("camel_idle_sp", w, h, [camel_body([(16, 16), (20, 20), (36, 36), (40, 40)], 2)], box=(6, 4, 60, 46))
    steps = [[(14, 18), (20, 16), (34, 38), (40, 36)], [(16, 16), (20, 20), (36, 36), (40, 40)],
             [(18, 14), (16, 20), (38, 34), (36, 40)], [(16, 16), (20, 20), (36, 36), (40, 40)]]
    save("camel_walk_sp", w, h, [camel_body(s, i % 2) for i, s in enumerate(steps)], box=(6, 4, 60, 46))
    # Six looks of the same saloon: its paint.
    w, h = 70, 30
    frames = []
    for paint in (SKY, WHITE, SAND, RED, STEEL, GOLD):
        b = poly([(2, 22), (4, 14), (18, 12), (26, 3), (48, 3), (56, 12), (68, 14), (68, 24), (2, 24)], paint,
                 stroke=shade(paint, 0.6), sw=1.2)
        b += poly([(28, 5), (38, 5), (38, 12), (22, 12)], SKY_D) + poly([(40, 5), (47, 5), (53, 12), (40, 12)], SKY_D)
        b += rect(63, 15, 5, 3, GOLD) + rect(2, 16, 4, 3, RED)
        b += wheel(16, 24, 5.5) + wheel(55, 24, 5.5)
        frames.append(b)
    save("civil_car_sp", w, h, frames, box=(2, 3, 68, 30))


# ---- decorations ---------------------------------------------------------------------------

def decorations():
    w, h = 56, 26
    b = ""
    for row, n in ((0, 4), (1, 3), (2, 2)):
        for i in range(n):
            x = 3 + row * 6.5 + i * 13
            b += ellipse(x + 6.5, 21 - row * 8, 7, 4.5, SAND if (i + row) % 2 else SAND_D, stroke=shade(SAND_D, 0.7), sw=0.8)
    save("decor_sandbags_sp", w, h, [b])
    w, h = 52, 30
    b = ""
    for x, c in ((2, OLIVE), (18, OLIVE_D), (34, OLIVE)):
        b += rect(x, 4, 15, 26, c, rx=2, stroke=shade(c, 0.6)) + rect(x, 11, 15, 2, shade(c, 0.6))
        b += rect(x, 21, 15, 2, shade(c, 0.6)) + ellipse(x + 7.5, 5, 6, 1.5, shade(c, 0.8))
    save("decor_fuel_drums_sp", w, h, [b])
    w, h = 70, 36
    b = poly([(2, 36), (26, 4), (44, 4), (68, 36)], OLIVE, stroke=OLIVE_D, sw=1.5) + poly([(28, 36), (35, 16), (42, 36)], DARK)
    b += line(26, 4, 44, 4, OLIVE_D, 2) + line(35, 4, 35, 0, DARK, 1.5)
    save("decor_tent_sp", w, h, [b])
    w, h = 40, 22
    b = ""
    for x, y in ((2, 8), (14, 8), (26, 8), (8, 0)):
        b += rect(x, y, 11, 14, OLIVE_D, rx=1.5, stroke=DARK, sw=0.8) + line(x + 2, y + 3, x + 9, y + 11, OLIVE, 1)
    save("decor_jerrycans_sp", w, h, [b])
    w, h = 54, 32
    b = rect(4, 8, 46, 20, STEEL, rx=3, stroke=STEEL_D, sw=1.5) + rect(8, 12, 16, 12, STEEL_D)
    for y in range(13, 24, 3):
        b += line(9, y, 23, y, DARK, 0.8)
    b += rect(30, 12, 16, 6, DARK) + circle(36, 22, 2, GOLD) + line(44, 8, 46, 0, DARK, 2)
    b += rect(4, 28, 46, 4, DARK)
    save("decor_generator_sp", w, h, [b])
    # A tethered barrage balloon: it bobs where it hangs and bursts in the air.
    w, h = 64, 140
    b = line(30, 30, 36, 140, DARK, 1) + ellipse(30, 18, 26, 14, STEEL, stroke=STEEL_D, sw=1.2)
    b += poly([(50, 12), (62, 4), (60, 18)], STEEL_D) + poly([(50, 24), (62, 32), (60, 18)], STEEL_D)
    b += ellipse(24, 13, 14, 4, WHITE, 0.35) + rect(24, 30, 10, 4, DARK) + circle(6, 18, 2, RED)
    save("decor_balloon_sp", w, h, [b], box=(4, 4, 62, 34), origin=(30, 18))
    w, h = 90, 40
    b = line(8, 10, 8, 40, DARK, 2) + line(82, 10, 82, 40, DARK, 2)
    b += poly([(0, 12), (45, 2), (90, 12), (84, 22), (6, 22)], OLIVE, 0.95)
    for i in range(14):
        b += circle(6 + i * 6, 10 + (i % 3) * 4, 3, OLIVE_D if i % 2 else SAND_D, 0.9)
    b += rect(30, 26, 30, 14, STEEL_D) + rect(30, 24, 30, 3, DARK)
    save("decor_camo_net_sp", w, h, [b])
    w, h = 76, 24
    b = ellipse(38, 15, 36, 9, DARK, stroke=DARKER) + ellipse(38, 12, 30, 4, shade(DARK, 1.3))
    b += rect(66, 12, 8, 4, STEEL) + line(74, 14, 76, 22, DARKER, 2)
    save("decor_fuel_bladder_sp", w, h, [b])
    w, h = 36, 90
    b = line(18, 6, 18, 90, STEEL_D, 3)
    for y in range(20, 90, 14):
        b += line(10, y + 7, 26, y, STEEL, 1.2) + line(10, y, 26, y + 7, STEEL, 1.2)
    b += line(10, 12, 26, 12, DARK, 2) + circle(18, 4, 3, RED) + line(6, 90, 30, 90, DARK, 4)
    save("decor_mast_sp", w, h, [b])
    w, h = 50, 28
    b = ""
    for row, n in ((0, 5), (1, 4), (2, 3)):
        for i in range(n):
            x = 3 + row * 4.5 + i * 9
            y = 22 - row * 8
            b += rect(x, y - 3, 8, 6, GOLD, stroke=shade(GOLD, 0.6), sw=0.6) + circle(x, y, 3, shade(GOLD, 0.7))
    b += rect(0, 25, 50, 3, SAND_D)
    save("decor_shell_stack_sp", w, h, [b])


# ---- trucks, tanks, radar ------------------------------------------------------------------

def truck(canvas):
    w, h = 110, 44
    b = rect(2, 10, 66, 24, OLIVE if canvas else OLIVE_D, stroke=OLIVE_D, sw=1.5)
    if canvas:
        b += poly([(2, 10), (8, 2), (62, 2), (68, 10)], OLIVE) + line(20, 2, 20, 34, OLIVE_D, 1) + line(44, 2, 44, 34, OLIVE_D, 1)
    else:
        for x in range(8, 66, 10):
            b += line(x, 10, x, 34, OLIVE, 1)
    b += poly([(70, 34), (70, 8), (90, 8), (104, 20), (108, 20), (108, 34)], OLIVE, stroke=OLIVE_D, sw=1.5)
    b += poly([(74, 11), (88, 11), (98, 20), (74, 20)], SKY_D) + rect(2, 34, 106, 3, DARK)
    b += wheel(18, 37, 7) + wheel(52, 37, 7) + wheel(92, 37, 7)
    return w, h, b


def tank_body(turret_col=OLIVE, flash=0):
    w, h = 110, 44
    b = poly([(6, 28), (14, 40), (96, 40), (104, 28)], DARK) + rect(8, 20, 94, 10, turret_col, stroke=OLIVE_D)
    for x in range(20, 96, 14):
        b += wheel(x, 34, 5)
    b += poly([(32, 20), (38, 8), (70, 8), (76, 20)], turret_col, stroke=OLIVE_D) + rect(70, 11, 36, 4, OLIVE_D)
    b += rect(46, 4, 10, 4, DARK)
    if flash:
        s = 1.2 - 0.3 * (flash - 1)
        b += circle(106 + 3 * s, 13, 6 * s, FLASH, 0.9) + circle(106 + 3 * s, 13, 3 * s, FLASH_IN)
        b += circle(96, 6 - 2 * flash, 4 + flash, STEEL, 0.5)
    return w, h, b


def vehicles():
    w, h, b = truck(True)
    save("truck_empty_sp", w, h, [b], box=(2, 2, 108, 44))
    w, h, b = truck(False)
    save("truck_empty1_sp", w, h, [b], box=(2, 2, 108, 44))
    w, h, b = tank_body(SAND_D)
    save("tank_prop_sp", w, h, [b], box=(6, 4, 106, 44))
    frames = [tank_body(OLIVE, f)[2] for f in range(4)]
    save("tank_firing_sp", 116, 44, frames, box=(6, 4, 106, 44), origin=(55, 22))
    # The radar: a dish on a trailer turning full circle in eight frames.
    w, h = 70, 70
    frames = []
    for i in range(8):
        a = i * math.pi / 4
        face = math.cos(a)
        b = rect(8, 52, 54, 10, STEEL_D) + wheel(18, 62, 6) + wheel(52, 62, 6) + line(35, 52, 35, 30, DARK, 3)
        rx = max(3, 22 * abs(face))
        col = STEEL if face >= 0 else STEEL_D
        b += ellipse(35, 22, rx, 16, col, stroke=DARK, sw=1.2)
        b += line(35, 22, 35 + 14 * math.sin(a), 22, DARK, 1.5) + circle(35 + 14 * math.sin(a), 22, 2, RED)
        frames.append(b)
    save("radar_prop_sp", w, h, frames, box=(6, 4, 64, 70))


# ---- trees, grass, the helicopter ----------------------------------------------------------

def palm(sway):
    w, h = 80, 120
    b = ""
    top = (40 + sway * 2, 30)
    for i in range(6):
        t0, t1 = i / 6, (i + 1) / 6
        x0, x1 = 40 + sway * 2 * t0 ** 2, 40 + sway * 2 * t1 ** 2
        y0, y1 = 120 - 90 * t0, 120 - 90 * t1
        b += poly([(x0 - 5 + t0 * 2, y0), (x0 + 5 - t0 * 2, y0), (x1 + 4 - t1 * 2, y1), (x1 - 4 + t1 * 2, y1)],
                  SAND_D if i % 2 else shade(SAND_D, 0.85))
    for ang in (-160, -130, -100, -70, -40, -10, 20):
        a = math.radians(ang + sway * 4)
        tip = (top[0] + 34 * math.cos(a), top[1] + 22 * math.sin(a) + 14)
        mid = (top[0] + 18 * math.cos(a), top[1] + 14 * math.sin(a) - 2)
        b += poly([top, mid, tip, (mid[0], mid[1] + 6)], OLIVE if ang % 60 else OLIVE_D)
    b += circle(top[0] - 3, top[1] + 4, 3, shade(SAND_D, 0.6)) + circle(top[0] + 3, top[1] + 5, 3, shade(SAND_D, 0.6))
    return w, h, b


def plants():
    frames = [palm(s)[2] for s in (0, 1, 2, 1, 0, -1, -2, -1)]
    save("tree_palm_sp", 80, 120, frames, box=(24, 20, 56, 120), origin=(40, 120))
    # Grass: a clump root and the blades the animation waves.
    w, h = 40, 10
    b = ellipse(20, 8, 18, 3, OLIVE_D) + ellipse(14, 6, 8, 3, OLIVE) + ellipse(27, 6, 8, 3, OLIVE)
    save("grass_tuft_sp", w, h, [b], origin=(20, 8))
    w, h = 8, 28
    b = poly([(1, 28), (4, 0), (7, 28)], OLIVE) + line(4, 4, 4, 27, OLIVE_D, 0.8)
    save("grass_blade_sp", w, h, [b], origin=(4, 28))
    parts = [{"name": "tuft", "sprite": "grass_tuft_sp", "pivot": [0, 0]}]
    for i, (px, ang, swing, phase) in enumerate(((-12, 18, 6, 0), (-4, 6, 8, 15), (4, -4, 7, 30), (12, -16, 6, 45))):
        keys = []
        for f in (0, 30, 60):
            k = (f + phase) % 60
            keys.append({"frame": f, "angle": ang + swing * math.sin(math.radians(k * 6))})
        parts.append({"name": f"blade{i}", "sprite": "grass_blade_sp", "parent": "tuft", "pivot": [px, 2],
                      "keys": [{"frame": k["frame"], "angle": round(k["angle"], 2)} for k in keys]})
    anim = {"name": "animtion0", "length": 60, "loop": True, "parts": parts}
    with open(os.path.join(art.SPRITES, FOLDER, "animtion0.json"), "w") as f:
        json.dump(anim, f, indent=1)
        f.write("\n")


def helicopter(blade):
    """A utility helicopter facing left, as it first flies."""
    w, h = 120, 44
    b = line(70, 20, 116, 14, OLIVE_D, 4) + poly([(110, 6), (118, 6), (118, 20), (112, 20)], OLIVE_D)
    b += circle(114, 14, 5 if blade else 2, STEEL, 0.5)
    b += poly([(8, 26), (16, 14), (40, 10), (74, 12), (80, 24), (72, 34), (20, 34)], OLIVE, stroke=OLIVE_D, sw=1.2)
    b += poly([(12, 24), (18, 15), (34, 13), (34, 24)], SKY_D) + rect(44, 16, 10, 9, SKY_D, rx=1)
    b += line(20, 40, 72, 40, DARK, 2) + line(30, 34, 28, 40, DARK, 1.5) + line(62, 34, 64, 40, DARK, 1.5)
    b += rect(40, 6, 8, 5, DARK)
    span = 56 if blade else 30
    b += line(44 - span, 5, 44 + span, 5, DARKER, 2.5, 0.85)
    return w, h, b


def aircraft():
    frames = [helicopter(i)[2] for i in range(2)]
    M.add("heli_patrol_sp", [art.write(FOLDER, f"heli_patrol_sp_{i}.svg", 160, 44,
                                       art.group(b, "translate(20,0)")) for i, b in enumerate(frames)],
          (160, 44), (80, 22), box=(24, 2, 138, 42))


if __name__ == "__main__":
    small_props()
    animals_and_cars()
    decorations()
    vehicles()
    plants()
    aircraft()
    print(M.save())
