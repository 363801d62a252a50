#!/usr/bin/env python3
"""Draws the base's defences, their missiles and the jamming static, the flags,
mountains with their ledges, trees, the other items, the driving cars and the
train. Flat side view in the game's palette, built on the catalogue icons'
drawings where a piece looks like its icon; writes
assets/sprites/base_defences/*.svg and assets/sprites/base_defences.json."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
import base_pieces as bp  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE, GOLD,  # noqa: E402
                 RED, GREEN, rect, poly, circle, ellipse, line, shade)

DIR = "base_defences"
M = art.Manifest("base_defences", group="base")


def scaled(draw, s, w, h, dx=0, dy=0):
    """A 64-unit icon drawing at another size: frames that only scale it."""
    _, _, b = draw()
    return w, h, art.group(b, f"translate({dx},{dy}) scale({s})")


def put(name, pictures, origin="foot", box=None):
    files = [art.write(DIR, f"{name}_{i}.svg", w, h, b) for i, (w, h, b) in enumerate(pictures)]
    w, h = pictures[0][0], pictures[0][1]
    org = (w / 2, h) if origin == "foot" else (w / 2, h / 2) if origin == "centre" else origin
    M.add(name, files, (w, h), org, box=box or (2, 2, w - 2, h))


# ---------------------------------------------------------------- defences
def s300(frame):
    w, h = 96, 80
    ang = -62 * frame / 19
    b = rect(4, 58, 88, 12, OLIVE, stroke=DARK, sw=1) + rect(72, 44, 20, 26, OLIVE_D, stroke=DARK, sw=1)
    b += rect(78, 48, 10, 8, SKY, stroke=DARK, sw=0.8) + bp.wheels(14, 72, 5, 15)
    tube = rect(0, -7, 62, 14, STEEL, rx=3, stroke=DARK, sw=1) + rect(56, -7, 6, 14, STEEL_D)
    tube += line(8, -3, 50, -3, WHITE, 1, op=0.35)
    b += art.group(tube, f"translate(12,54) rotate({ang})")
    return w, h, b


def soldier(frame):
    w, h = 24, 40
    step = [(-4, 4), (-2, 2), (4, -4), (2, -2)][frame]
    b = circle(12, 6, 4, SAND) + art.path("M7,5 Q12,-1 17,5 Z", OLIVE_D)
    b += rect(8, 10, 8, 15, OLIVE, stroke=DARK, sw=0.8)
    b += line(10, 25, 10 + step[0], 39, OLIVE_D, 3) + line(14, 25, 14 + step[1], 39, OLIVE_D, 3)
    b += line(4, 16, 23, 13, DARK, 2) + rect(15, 11, 8, 4, OLIVE_D)
    return w, h, b


def balloon():
    w, h = 64, 64
    _, _, b = bp.balloon()
    return w, h, b


def jammer(frame):
    w, h = 80, 56
    b = rect(4, 34, 72, 12, SAND_D, stroke=DARK, sw=1) + bp.wheels(14, 48, 5, 13)
    b += rect(10, 16, 44, 18, SAND, stroke=DARK, sw=1) + rect(56, 22, 18, 12, SAND_D, stroke=DARK, sw=1)
    b += line(32, 16, 32, 4, DARK, 1.5) + circle(32, 4, 2, RED)
    for i, r in enumerate((6, 11, 16)):
        op = 0.9 if i == frame else 0.3
        b += art.path(f"M{32 - r},{8 - r / 2} Q32,{2 - r} {32 + r},{8 - r / 2}", "none", stroke=SKY_D, sw=1.5)
        b = b[:-2] + f' stroke-opacity="{op}"/>' if b.endswith("/>") else b
    return w, h, b


def flak_gun():
    w, h = 64, 40
    b = poly([(6, 40), (16, 18), (48, 18), (58, 40)], STEEL_D, stroke=DARK, sw=1)
    b += rect(12, 30, 40, 4, DARK, op=0.4) + circle(32, 18, 9, OLIVE, stroke=DARK, sw=1)
    return w, h, b


def mg_nest():
    w, h = 56, 30
    b = ""
    for r in range(3):
        for i in range(4 - (r % 2)):
            b += ellipse(8 + i * 14 + (r % 2) * 7, 26 - r * 8, 8, 4.5, SAND if (i + r) % 2 else SAND_D, stroke=DARK, sw=0.8)
    return w, h, b


def hidden():
    w, h = 64, 24
    b = poly([(0, 24), (8, 8), (56, 8), (64, 24)], SAND_D, stroke=DARK, sw=1)
    b += rect(14, 4, 36, 6, OLIVE_D, stroke=DARK, sw=0.8) + line(32, 4, 32, 10, DARK, 1)
    b += rect(18, 14, 28, 3, DARK, op=0.35)
    return w, h, b


def havak(frame):
    w, h = 80, 56
    b = rect(4, 36, 72, 10, OLIVE, stroke=DARK, sw=1) + bp.wheels(14, 48, 5, 13)
    tubes = "".join(rect(0, -5 + i * 6, 40, 5, STEEL, rx=1, stroke=DARK, sw=0.7) for i in range(2))
    b += art.group(tubes, "translate(14,34) rotate(-35)")
    b += rect(54, 22, 20, 14, OLIVE_D, stroke=DARK, sw=1)
    sweep = [-30, -10, 10, 30][frame]
    b += art.group(ellipse(0, 0, 9, 3, STEEL, stroke=DARK, sw=0.8), f"translate(64,16) rotate({sweep})")
    b += line(64, 16, 64, 22, DARK, 1.5)
    return w, h, b


def pantsir():
    w, h = 96, 48
    b = rect(4, 28, 88, 10, OLIVE, stroke=DARK, sw=1) + bp.wheels(14, 40, 6, 13)
    b += rect(68, 14, 24, 14, OLIVE_D, stroke=DARK, sw=1) + rect(74, 17, 12, 6, SKY, stroke=DARK, sw=0.7)
    b += rect(16, 14, 40, 14, shade(OLIVE, 0.9), stroke=DARK, sw=1)
    b += "".join(rect(18, 4 + i * 5, 30, 4, STEEL, stroke=DARK, sw=0.6) for i in range(2))
    b += ellipse(36, 2, 8, 2.5, STEEL_D)
    return w, h, b


def flak_tank():
    w, h = 90, 40
    b = bp.tracks(4, 28, 82) + rect(6, 16, 78, 12, OLIVE, stroke=DARK, sw=1)
    b += rect(10, 18, 20, 3, WHITE, op=0.2) + rect(66, 10, 16, 6, OLIVE_D, stroke=DARK, sw=0.8)
    return w, h, b


def gepard():
    w, h = 90, 44
    b = bp.tracks(4, 32, 82) + rect(6, 20, 78, 12, SAND_D, stroke=DARK, sw=1)
    b += rect(26, 8, 38, 12, SAND, stroke=DARK, sw=1) + ellipse(44, 5, 9, 4, STEEL, stroke=DARK, sw=0.8)
    return w, h, b


# ---------------------------------------------------------------- missiles
def missile(w, h, body, fins, tip=RED):
    b = rect(2, h / 2 - h / 4, w - 8, h / 2, body, rx=h / 4, stroke=DARK, sw=0.6)
    b += poly([(w - 7, h / 4), (w, h / 2), (w - 7, 3 * h / 4)], tip)
    b += poly([(2, 0), (8, h / 2 - h / 4), (2, h / 2)], fins) + poly([(2, h), (8, h / 2 + h / 4), (2, h / 2)], fins)
    return w, h, b


def noise():
    rnd = random.Random(71)
    w, h = 240, 180
    b = rect(0, 0, w, h, STEEL_D, op=0.55)
    for _ in range(900):
        x, y = rnd.randrange(0, w, 3), rnd.randrange(0, h, 2)
        c = rnd.choice([WHITE, STEEL, DARK, SKY])
        b += rect(x, y, rnd.choice((3, 6, 9)), 2, c, op=rnd.uniform(0.3, 0.9))
    for y in range(0, h, 12):
        b += rect(0, y, w, 1.5, WHITE, op=0.15)
    return w, h, b


def halo(op):
    w = h = 128
    return w, h, circle(64, 64, 60, SKY, op=op * 0.25, stroke=SKY_D, sw=2) + circle(64, 64, 40, "none", stroke=SKY, sw=1)


def ledge():
    w, h = 64, 14
    b = poly([(0, 2), (64, 2), (58, 10), (40, 14), (14, 13), (4, 8)], SAND_D, stroke=DARK, sw=1)
    return w, h, b + rect(0, 0, 64, 3, OLIVE, op=0.8)


# ---------------------------------------------------------------- passive pieces
def flag(draw, frame):
    w, h = 48, 72
    wave = [0, 2, -2][frame]
    b = rect(4, 2, 3, 70, STEEL_D) + circle(5.5, 2, 2.5, GOLD)
    cloth = draw(0, 0, 36, 24) + rect(0, 0, 36, 24, "none", stroke=DARK, sw=0.8)
    b += art.group(cloth, f"translate(7,6) skewY({wave * 2})")
    return w, h, b


def mountain(col, snow, green, w, h, frame):
    rnd = random.Random(hash((col, w, frame)) & 0xffff)
    peaks = [(0, h)]
    n = 5
    for i in range(1, n):
        peaks.append((w * i / n + rnd.uniform(-w * 0.05, w * 0.05), h * rnd.uniform(0.05, 0.45) if i in (2, 3) else h * rnd.uniform(0.35, 0.7)))
    peaks.append((w, h))
    b = poly(peaks, col, stroke=DARK, sw=1.5)
    b += poly([(p[0], p[1] + (h - p[1]) * 0.35) for p in peaks[1:-1]] + [(w, h), (0, h)], shade(col, 0.85), op=0.6)
    if snow:
        top = min(peaks, key=lambda p: p[1])
        b += poly([top, (top[0] - 14, top[1] + 22), (top[0] + 2, top[1] + 16), (top[0] + 16, top[1] + 24)], snow)
    if green:
        b += poly([(0, h), (w * 0.2, h * 0.7), (w * 0.45, h * 0.8), (w * 0.7, h * 0.65), (w, h)], GREEN, op=0.75)
    return w, h, b


def tree_frame(draw, frame):
    _, _, b = draw()
    return 64, 64, art.group(b, f"rotate({[-2, 0, 2][frame]} 32 64)")


def wagon(body, frame):
    w, h = 170, 52
    b = rect(6, 8, 158, 32, body, stroke=DARK, sw=1.2) + rect(6, 8, 158, 5, shade(body, 0.8))
    if frame == 0:
        b += "".join(rect(16 + i * 30, 16, 20, 12, SKY, stroke=DARK, sw=0.7) for i in range(5))
    elif frame == 1:
        b += "".join(line(x, 12, x, 38, shade(body, 0.75), 2) for x in range(20, 160, 14))
    elif frame == 2:
        b = rect(6, 20, 158, 20, body, stroke=DARK, sw=1.2) + ellipse(85, 20, 76, 14, shade(body, 1.1), stroke=DARK, sw=1)
    else:
        b = rect(6, 26, 158, 14, body, stroke=DARK, sw=1.2) + rect(20, 10, 60, 16, OLIVE, stroke=DARK, sw=1) + rect(90, 10, 60, 16, STEEL, stroke=DARK, sw=1)
    b += rect(0, 38, 170, 4, DARK) + bp.wheels(26, 46, 2, 20) + bp.wheels(124, 46, 2, 20)
    return w, h, b


def loco():
    w, h = 170, 56
    b = rect(10, 14, 110, 28, OLIVE, stroke=DARK, sw=1.2) + rect(120, 4, 44, 38, OLIVE_D, stroke=DARK, sw=1.2)
    b += rect(128, 10, 28, 12, SKY, stroke=DARK, sw=0.8) + rect(30, 4, 12, 10, STEEL_D) + rect(12, 18, 100, 4, GOLD, op=0.8)
    b += rect(0, 42, 170, 4, DARK) + bp.wheels(30, 50, 4, 22) + bp.wheels(130, 50, 2, 22)
    return w, h, b + poly([(0, 42), (10, 30), (10, 42)], STEEL)


def main():
    put("def_s300_sp", [s300(i) for i in range(20)])
    put("def_soldier_sp", [soldier(i) for i in range(4)])
    put("def_balloon_sp", [balloon()], origin="centre", box=(4, 4, 60, 44))
    put("def_jammer_sp", [jammer(i) for i in range(3)])
    put("def_flak_gun_sp", [flak_gun()])
    put("def_mg_nest_sp", [mg_nest()])
    put("def_hidden_sp", [hidden()])
    put("def_havak_sp", [havak(i) for i in range(4)])
    put("def_pantsir_sp", [pantsir()])
    put("def_flak_tank_sp", [flak_tank()])
    put("def_gepard_sp", [gepard()])
    put("havak_miss_sp", [missile(28, 8, WHITE, STEEL_D)], origin="centre", box=(0, 0, 28, 8))
    put("pantrs_ground_sp", [missile(24, 8, OLIVE, OLIVE_D)], origin="centre", box=(0, 0, 24, 8))
    put("pantrs_miss1_sp", [missile(26, 8, STEEL, STEEL_D), missile(26, 8, STEEL_D, DARK, DARK)], origin="centre",
        box=(0, 0, 26, 8))
    put("pantrs_miss2_sp", [missile(22, 6, WHITE, SKY_D)], origin="centre", box=(0, 0, 22, 6))
    put("ter_top_sp", [(8, 4, rect(0, 0, 8, 4, GOLD, rx=2) + rect(0, 1, 3, 2, WHITE))], origin="centre", box=(0, 0, 8, 4))
    put("nois_def_sp", [noise()], origin="centre", box=(0, 0, 240, 180))
    put("haleh_jangal_sp", [halo(a) for a in (0.3, 0.6, 1)], origin="centre", box=(0, 0, 128, 128))
    put("defah_haleh_sp", [halo(1)], origin="centre", box=(0, 0, 128, 128))
    put("def_ledge_sp", [ledge()], origin=(32, 2), box=(0, 0, 64, 14))
    for i, draw in enumerate(bp.FLAGS):
        put(f"base_f{i + 1}_sp", [flag(draw, f) for f in range(3)])
    mountains = [("base_k1_sp", SAND, WHITE, False, 256, 170), ("base_k2_sp", SAND_D, None, False, 200, 262),
                 ("base_k3_sp", STEEL, WHITE, False, 400, 360), ("base_k4_sp", SAND, None, True, 200, 120),
                 ("base_k5_sp", SAND_D, None, True, 180, 110)]
    for name, col, snow, green, w, h in mountains:
        put(name, [mountain(col, snow, green, w, h, f) for f in range(3)])
    trees = {"base_k6_sp": bp.tree("bush"), "base_k7_sp": bp.palm, "base_k8_sp": bp.tree("round"),
             "base_k9_sp": bp.tree("pine"), "base_k10_sp": bp.tree("cypress")}
    for name, draw in trees.items():
        put(name, [tree_frame(draw, f) for f in range(3)])
    others = {"base_t1_sp": bp.house(SAND, RED), "base_t2_sp": bp.house(STEEL, STEEL_D),
              "base_t3_sp": bp.house(OLIVE, OLIVE_D, True), "base_t4_sp": bp.house(SAND_D, SKY_D, True),
              "base_t5_sp": bp.car(SKY_D), "base_t6_sp": bp.car(RED), "base_t7_sp": bp.car(OLIVE, truck=True),
              "base_t8_sp": bp.sandbags(False), "base_t9_sp": bp.sandbags(True), "base_t10_sp": bp.fence}
    for name, draw in others.items():
        w, h, b = draw()
        put(name, [(w, h, b)], box=(4, 8, w - 4, h))
    w, h, b = bp.container()
    put("base_t11_sp", [(w, h, b), (w, h, b.replace(OLIVE_D, STEEL_D).replace(OLIVE, STEEL))], box=(2, 20, 62, 56),
        origin=(32, 56))
    put("base_loco_sp", [loco()])
    put("base_wagon_sp", [wagon(c, f) for f, c in enumerate((SAND_D, OLIVE, STEEL, SAND))])
    M.save()


if __name__ == "__main__":
    main()
