#!/usr/bin/env python3
"""Draws the base builder's pieces and catalogue pictures: the eleven main
items, the ten symbols, the catalogue's slot frame and tab button, and an
icon for every slot of the catalogue. Flat side view in the game's palette;
writes assets/sprites/base_pieces/*.svg and assets/sprites/base_pieces.json."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE, GOLD,  # noqa: E402
                 GOLD_EDGE, RED, GREEN, rect, poly, circle, ellipse, line, shade)

DIR = "base_pieces"
M = art.Manifest("base_pieces", group="base")
GLASS = SKY
LOOKS = [SAND, OLIVE, STEEL]  # the three looks of the pieces that have them


def window_row(x0, y, n, w, h, gap, fill=GLASS):
    return "".join(rect(x0 + i * (w + gap), y, w, h, fill, stroke=DARK, sw=0.8) for i in range(n))


def door(x, y, w, h):
    return rect(x, y, w, h, DARK) + line(x + w * 0.75, y + h * 0.55, x + w * 0.75, y + h * 0.6, GOLD, 1.2)


def footing(w, h):
    return rect(0, h - 3, w, 3, DARKER, op=0.55)


# ---------------------------------------------------------------- main items
def gas_tank(body):
    w, h = 84, 52
    b = footing(w, h)
    for lx in (14, 34, 50, 70):
        b += rect(lx - 2, 30, 4, 20, STEEL_D)
    b += line(14, 48, 34, 32, STEEL_D, 1.5) + line(50, 32, 70, 48, STEEL_D, 1.5)
    b += rect(4, 10, 76, 24, body, rx=12, stroke=DARK, sw=1.5)
    b += rect(8, 13, 68, 5, WHITE, op=0.25, rx=2)
    b += rect(20, 10, 3, 24, shade(body, 0.8)) + rect(61, 10, 3, 24, shade(body, 0.8))
    b += rect(36, 4, 12, 7, STEEL, stroke=DARK, sw=1) + line(42, 4, 42, 0, DARK, 1.5)
    b += art.caption("GAS", 42, 19, 1.4, RED, 1.4)
    return w, h, b


def reservoir(body):
    w, h = 64, 76
    b = footing(w, h)
    for lx in (12, 52):
        b += line(lx, 74, lx + (8 if lx < 32 else -8), 38, STEEL_D, 3)
    b += line(14, 60, 50, 48, STEEL_D, 1.2) + line(50, 60, 14, 48, STEEL_D, 1.2)
    b += rect(8, 14, 48, 26, body, stroke=DARK, sw=1.5)
    b += poly([(8, 14), (32, 2), (56, 14)], shade(body, 0.8), stroke=DARK, sw=1.5)
    b += rect(12, 18, 6, 20, WHITE, op=0.22)
    b += "".join(line(8, y, 56, y, shade(body, 0.75), 1) for y in (22, 30))
    b += circle(32, 29, 5, SKY, stroke=DARK, sw=1) + line(30, 27, 34, 31, WHITE, 1)
    b += line(32, 40, 32, 74, STEEL, 2.5)
    return w, h, b


def powerhouse():
    w, h = 96, 72
    b = footing(w, h)
    b += rect(56, 4, 9, 40, STEEL, stroke=DARK, sw=1) + rect(72, 0, 9, 44, STEEL, stroke=DARK, sw=1)
    b += rect(56, 8, 9, 3, RED) + rect(72, 4, 9, 3, RED)
    b += rect(4, 30, 88, 40, SAND, stroke=DARK, sw=1.5)
    b += poly([(4, 30), (30, 20), (56, 30)], SAND_D, stroke=DARK, sw=1.2)
    b += window_row(10, 38, 5, 9, 10, 6)
    b += door(70, 50, 14, 20)
    b += poly([(38, 52), (32, 62), (37, 62), (33, 70), (44, 58), (38, 58), (42, 52)], GOLD, stroke=GOLD_EDGE, sw=0.8)
    for px in (8, 20):
        b += line(px, 70, px, 54, STEEL_D, 1.5) + line(px - 4, 56, px + 4, 56, STEEL_D, 1.5)
    return w, h, b


def main_building(body):
    w, h = 104, 76
    b = footing(w, h)
    b += line(52, 2, 52, 22, DARK, 1.5) + poly([(52, 2), (66, 6), (52, 10)], RED)
    b += ellipse(52, 26, 14, 10, STEEL, stroke=DARK, sw=1.2)
    b += rect(26, 26, 52, 14, shade(body, 0.9), stroke=DARK, sw=1.2)
    b += rect(4, 38, 96, 36, body, stroke=DARK, sw=1.5)
    b += rect(4, 38, 96, 4, shade(body, 0.75))
    b += window_row(10, 46, 4, 8, 10, 6) + window_row(64, 46, 4, 8, 10, 1.3)
    for cx in (40, 48, 56, 64):
        b += rect(cx - 2, 44, 4, 30, WHITE, op=0.85)
    b += door(47, 58, 10, 16)
    b += art.caption("HQ", 52, 30, 1.3, DARK, 1.3)
    return w, h, b


def barracks(body, roof, floors=1, wide=72):
    w, h = wide, 36 + 14 * floors
    b = footing(w, h)
    top = h - 12 - 14 * floors
    b += poly([(0, top + 2), (w / 2, top - 12), (w, top + 2)], roof, stroke=DARK, sw=1.2)
    b += rect(4, top, w - 8, h - top - 2, body, stroke=DARK, sw=1.5)
    for f in range(floors):
        b += window_row(10, top + 6 + 14 * f, 4 if w >= 72 else 3, 8, 8, (w - 20 - 32) / 3 if w >= 72 else 6)
    b += door(w / 2 - 5, h - 16, 10, 14)
    return w, h, b


def academy():
    w, h = 96, 70
    b = footing(w, h)
    b += poly([(2, 26), (48, 4), (94, 26)], SAND_D, stroke=DARK, sw=1.5)
    b += circle(48, 18, 5, GOLD, stroke=GOLD_EDGE, sw=1)
    b += rect(4, 26, 88, 6, SAND, stroke=DARK, sw=1)
    for cx in range(12, 92, 12):
        b += rect(cx - 3, 32, 6, 32, WHITE, stroke=STEEL_D, sw=0.8)
    b += rect(2, 62, 92, 6, STEEL, stroke=DARK, sw=1)
    b += door(43, 44, 10, 18)
    return w, h, b


def ammunition():
    w, h = 88, 50
    b = footing(w, h)
    b += path_arc_bunker(w, h)
    b += "".join(poly([(x, 22), (x + 10, 22), (x + 10, 30), (x, 30)], GOLD, stroke=DARK, sw=0.6)
                 for x in ())
    for i, x in enumerate((14, 22, 30)):
        b += rect(x, 30, 6, 16, GOLD, stroke=GOLD_EDGE, sw=0.8) + poly([(x, 30), (x + 3, 24), (x + 6, 30)], STEEL_D)
    b += rect(50, 32, 26, 14, OLIVE_D, stroke=DARK, sw=1)
    b += line(50, 32, 76, 46, DARK, 1) + line(76, 32, 50, 46, DARK, 1)
    for i in range(5):
        b += poly([(4 + i * 16, 47), (12 + i * 16, 47), (8 + i * 16, 43)], GOLD if i % 2 == 0 else DARK)
    return w, h, b


def path_arc_bunker(w, h):
    d = f"M4,{h - 4} L4,22 Q{w / 2},-6 {w - 4},22 L{w - 4},{h - 4} Z"
    return art.path(d, OLIVE, stroke=DARK, sw=1.5) + art.path(
        f"M10,{h - 4} L10,24 Q{w / 2},2 {w - 10},24", "none", stroke=OLIVE_D, sw=1.5)


def silo():
    w, h = 52, 96
    b = footing(w, h)
    b += rect(8, 20, 36, 74, STEEL, stroke=DARK, sw=1.5)
    b += art.path("M8,20 Q26,2 44,20 Z", STEEL_D, stroke=DARK, sw=1.5)
    b += rect(12, 24, 6, 66, WHITE, op=0.25)
    b += "".join(line(8, y, 44, y, STEEL_D, 1) for y in range(34, 92, 14))
    b += line(40, 22, 40, 94, DARK, 1.2) + "".join(line(38, y, 42, y, DARK, 1) for y in range(26, 94, 6))
    b += rect(18, 40, 16, 10, SAND, stroke=DARK, sw=0.8) + art.caption("SILO", 26, 43, 0.7, DARK, 0.8)
    return w, h, b


def train_station():
    w, h = 120, 64
    b = footing(w, h)
    b += rect(0, 58, w, 4, STEEL_D) + "".join(rect(x, 60, 6, 3, SAND_D) for x in range(2, w, 10))
    b += rect(40, 16, 40, 40, SAND, stroke=DARK, sw=1.5)
    b += poly([(36, 18), (60, 4), (84, 18)], RED, stroke=DARK, sw=1.2)
    b += circle(60, 26, 6, WHITE, stroke=DARK, sw=1) + line(60, 26, 60, 22, DARK, 1) + line(60, 26, 63, 27, DARK, 1)
    b += door(54, 40, 12, 16) + window_row(44, 36, 1, 6, 10, 0) + window_row(70, 36, 1, 6, 10, 0)
    for x0, x1 in ((2, 40), (80, 118)):
        b += poly([(x0, 30), (x1, 26 if x0 < 40 else 30), (x1, 30 if x0 < 40 else 26)], OLIVE, stroke=DARK, sw=1)
        b += poly([(x0, 26), (x1, 26), (x1, 32), (x0, 32)], OLIVE, stroke=DARK, sw=1)
        for px in (x0 + 4, x1 - 4):
            b += rect(px - 1.5, 32, 3, 24, STEEL_D)
    return w, h, b


MAIN = [
    ("M_1", "base_m1_sp", [gas_tank(c) for c in LOOKS], "mk_sp_n_2"),
    ("M_2", "base_m2_sp", [reservoir(c) for c in (SKY, STEEL, SAND)], "mk_sp_n_4"),
    ("M_3", "base_m3_sp", [powerhouse()], "mk_sp_n_4_1"),
    ("M_4", "base_m4_sp", [main_building(c) for c in LOOKS], "build3_sp_n"),
    ("M_5", "base_m5_sp", [barracks(SAND, RED)], "build1_sp_n"),
    ("M_6", "base_m6_sp", [barracks(OLIVE, OLIVE_D, wide=60)], "build2_sp_n"),
    ("M_7", "base_m7_sp", [academy()], "build4_sp_n"),
    ("M_8", "base_m8_sp", [barracks(STEEL, STEEL_D, floors=2)], "build5_sp_n"),
    ("M_9", "base_m9_sp", [ammunition()], "build6_sp_n"),
    ("M_10", "base_m10_sp", [silo()], "mk_sp_n_3"),
    ("M_11", "base_m11_sp", [train_station()], "mk_sp_n_1"),
]


# ---------------------------------------------------------------- symbols
def emblem(kind, plaque):
    """An emblem on a plaque raised on a post: the symbol of a base."""
    w, h = 56, 80
    cx, cy = 28, 24
    b = footing(w, h)
    b += rect(25, 40, 6, 38, STEEL_D, stroke=DARK, sw=1) + rect(16, 74, 24, 4, STEEL, stroke=DARK, sw=1)
    b += circle(cx, cy, 22, plaque, stroke=DARK, sw=2) + circle(cx, cy, 18, shade(plaque, 0.85), stroke=GOLD, sw=1.5)
    b += kind(cx, cy)
    return w, h, b


def e_star(cx, cy):
    return poly(art.star_points(cx, cy, 13, 5.5), GOLD, stroke=GOLD_EDGE, sw=1)


def e_wings(cx, cy):
    b = ""
    for s in (-1, 1):
        b += poly([(cx, cy), (cx + s * 15, cy - 7), (cx + s * 13, cy - 2), (cx + s * 15, cy + 1), (cx + s * 11, cy + 4),
                   (cx + s * 12, cy + 7), (cx, cy + 5)], WHITE, stroke=DARK, sw=0.8)
    return b + circle(cx, cy + 1, 4, RED, stroke=DARK, sw=0.8)


def e_swords(cx, cy):
    b = ""
    for s in (-1, 1):
        b += line(cx - s * 10, cy + 10, cx + s * 10, cy - 11, WHITE, 2.6)
        b += line(cx - s * 12, cy + 6, cx - s * 6, cy + 12, GOLD, 2.2)
    return b


def e_shield(cx, cy):
    d = f"M{cx - 11},{cy - 12} L{cx + 11},{cy - 12} L{cx + 11},{cy} Q{cx + 11},{cy + 10} {cx},{cy + 14} Q{cx - 11},{cy + 10} {cx - 11},{cy} Z"
    return art.path(d, RED, stroke=WHITE, sw=1.5) + art.polyline([(cx - 8, cy + 2), (cx, cy - 6), (cx + 8, cy + 2)], WHITE, 3)


def e_anchor(cx, cy):
    return (circle(cx, cy - 11, 3, "none", stroke=WHITE, sw=2) + line(cx, cy - 8, cx, cy + 12, WHITE, 2.5)
            + line(cx - 7, cy - 4, cx + 7, cy - 4, WHITE, 2.2)
            + art.path(f"M{cx - 11},{cy + 4} Q{cx},{cy + 18} {cx + 11},{cy + 4}", "none", stroke=WHITE, sw=2.5))


def e_roundel(cx, cy):
    return circle(cx, cy, 14, SKY_D) + circle(cx, cy, 9, WHITE) + circle(cx, cy, 4, RED)


def e_bolt(cx, cy):
    return poly([(cx + 3, cy - 14), (cx - 8, cy + 2), (cx - 1, cy + 2), (cx - 4, cy + 14), (cx + 8, cy - 3),
                 (cx + 1, cy - 3)], GOLD, stroke=GOLD_EDGE, sw=1)


def e_crescent(cx, cy):
    return (circle(cx - 2, cy, 12, WHITE) + circle(cx + 3, cy - 1, 10, shade(OLIVE, 0.85))
            + poly(art.star_points(cx + 8, cy, 5, 2), WHITE))


def e_crown(cx, cy):
    return (poly([(cx - 12, cy + 8), (cx - 12, cy - 6), (cx - 6, cy + 1), (cx, cy - 11), (cx + 6, cy + 1),
                  (cx + 12, cy - 6), (cx + 12, cy + 8)], GOLD, stroke=GOLD_EDGE, sw=1)
            + "".join(circle(x, cy + 4, 1.6, RED) for x in (cx - 6, cx, cx + 6)))


def e_tower(cx, cy):
    return (rect(cx - 8, cy - 6, 16, 18, SAND, stroke=DARK, sw=1)
            + "".join(rect(cx - 10 + i * 6, cy - 11, 4, 5, SAND, stroke=DARK, sw=0.8) for i in range(4))
            + art.path(f"M{cx - 3},{cy + 12} L{cx - 3},{cy + 4} Q{cx},{cy} {cx + 3},{cy + 4} L{cx + 3},{cy + 12} Z", DARK))


SYMBOLS = [e_star, e_wings, e_swords, e_shield, e_anchor, e_roundel, e_bolt, e_crescent, e_crown, e_tower]


# ---------------------------------------------------------------- icons of the other kinds
def flag_icon(draw):
    w, h = 56, 64
    b = rect(8, 4, 3, 58, STEEL_D) + circle(9.5, 4, 2.5, GOLD) + rect(2, 60, 16, 4, STEEL)
    b += draw(11, 8, 40, 26) + rect(11, 8, 40, 26, "none", stroke=DARK, sw=1)
    return w, h, b


def hstripes(cols):
    def d(x, y, w, h):
        return "".join(rect(x, y + i * h / len(cols), w, h / len(cols) + 0.2, c) for i, c in enumerate(cols))
    return d


def vstripes(cols):
    def d(x, y, w, h):
        return "".join(rect(x + i * w / len(cols), y, w / len(cols) + 0.2, h, c) for i, c in enumerate(cols))
    return d


def britain(x, y, w, h):
    b = rect(x, y, w, h, "#1f3f8a")
    b += line(x, y, x + w, y + h, WHITE, 5) + line(x + w, y, x, y + h, WHITE, 5)
    b += line(x, y, x + w, y + h, "#c8102e", 2) + line(x + w, y, x, y + h, "#c8102e", 2)
    b += rect(x + w / 2 - 4, y, 8, h, WHITE) + rect(x, y + h / 2 - 4, w, 8, WHITE)
    return b + rect(x + w / 2 - 2.5, y, 5, h, "#c8102e") + rect(x, y + h / 2 - 2.5, w, 5, "#c8102e")


def usa(x, y, w, h):
    b = "".join(rect(x, y + i * h / 7, w, h / 7 + 0.2, "#b22234" if i % 2 == 0 else WHITE) for i in range(7))
    b += rect(x, y, w * 0.42, h * 4 / 7, "#3c3b6e")
    return b + "".join(circle(x + 3 + i * 4, y + 3 + j * 4, 0.9, WHITE) for i in range(4) for j in range(3))


def korea(x, y, w, h):
    cx, cy = x + w / 2, y + h / 2
    b = rect(x, y, w, h, WHITE) + circle(cx, cy, 7, "#0047a0")
    b += art.path(f"M{cx - 7},{cy} A7,7 0 0 1 {cx + 7},{cy} Z", "#cd2e3a")
    for dx, dy in ((-14, -7), (14, -7), (-14, 7), (14, 7)):
        b += line(cx + dx - 3, cy + dy - 2, cx + dx + 3, cy + dy + 2, DARK, 1.5)
    return b


def iran(x, y, w, h):
    return hstripes(["#239f40", WHITE, "#da0000"])(x, y, w, h) + circle(x + w / 2, y + h / 2, 2.5, "#da0000")


def china(x, y, w, h):
    return rect(x, y, w, h, "#de2910") + poly(art.star_points(x + 8, y + 8, 5, 2), "#ffde00") + "".join(
        poly(art.star_points(x + px, y + py, 1.8, 0.8), "#ffde00") for px, py in ((15, 3), (17, 6), (17, 10), (15, 13)))


def egypt(x, y, w, h):
    return hstripes(["#ce1126", WHITE, "#000000"])(x, y, w, h) + circle(x + w / 2, y + h / 2, 2.5, "#c09300")


def japan(x, y, w, h):
    return rect(x, y, w, h, WHITE) + circle(x + w / 2, y + h / 2, 7, "#bc002d")


def india(x, y, w, h):
    return hstripes(["#ff9933", WHITE, "#138808"])(x, y, w, h) + circle(x + w / 2, y + h / 2, 3.5, "none",
                                                                        stroke="#000080", sw=1)


FLAGS = [britain, hstripes(["#000000", "#dd0000", "#ffce00"]), usa, hstripes([WHITE, "#0039a6", "#d52b1e"]), korea,
         iran, vstripes(["#0055a4", WHITE, "#ef4135"]), china, egypt, japan, india]


def palm():
    b = art.path("M30,62 Q26,40 32,18", "none", stroke=SAND_D, sw=5)
    for a in (-160, -120, -60, -20, -90):
        r = math.radians(a)
        b += art.path(f"M32,18 Q{32 + 16 * math.cos(r)},{18 + 16 * math.sin(r) - 6} {32 + 26 * math.cos(r)},{18 + 26 * math.sin(r) + 10}",
                      "none", stroke=OLIVE, sw=4)
    return 64, 64, b + circle(30, 20, 3, SAND_D)


def tree(kind):
    def d():
        b = rect(29, 44, 6, 20, SAND_D)
        if kind == "round":
            b += circle(32, 28, 20, OLIVE) + circle(26, 22, 8, shade(OLIVE, 1.2), op=0.7)
        elif kind == "pine":
            b += "".join(poly([(32, 4 + i * 12), (12 + i * 2, 30 + i * 12), (52 - i * 2, 30 + i * 12)], OLIVE_D if i % 2 else OLIVE)
                         for i in range(3))
        elif kind == "cypress":
            b += ellipse(32, 30, 11, 28, OLIVE_D) + ellipse(29, 26, 4, 16, OLIVE, op=0.7)
        else:  # bush
            b += circle(22, 44, 12, OLIVE) + circle(42, 44, 12, OLIVE_D) + circle(32, 34, 14, OLIVE)
        return 64, 64, b
    return d


def mountain(col, snow, green=False):
    def d():
        b = poly([(0, 62), (20, 22), (30, 32), (44, 8), (64, 62)], col, stroke=DARK, sw=1)
        b += poly([(44, 8), (38, 18), (44, 16), (50, 20)], snow) if snow else ""
        if green:
            b += poly([(4, 62), (16, 40), (28, 50), (40, 36), (60, 62)], GREEN, op=0.8)
        return 64, 64, b + rect(0, 60, 64, 4, SAND_D)
    return d


def house(body, roof, chimney=False):
    def d():
        b = rect(10, 30, 44, 30, body, stroke=DARK, sw=1.2) + poly([(6, 32), (32, 12), (58, 32)], roof, stroke=DARK, sw=1.2)
        if chimney:
            b += rect(42, 14, 6, 12, STEEL_D)
        return 64, 64, b + window_row(16, 38, 2, 8, 8, 24) + door(28, 44, 8, 16)
    return d


def car(body, truck=False):
    def d():
        b = ""
        if truck:
            b += rect(4, 22, 36, 24, body, stroke=DARK, sw=1.2) + rect(40, 30, 18, 16, shade(body, 0.85), stroke=DARK, sw=1.2)
            b += rect(46, 33, 9, 7, GLASS, stroke=DARK, sw=0.8)
        else:
            b += art.path("M4,44 L6,32 L18,30 L26,20 L44,20 L52,30 L60,32 L60,44 Z", body, stroke=DARK, sw=1.2)
            b += poly([(28, 23), (42, 23), (48, 30), (24, 30)], GLASS, stroke=DARK, sw=0.8)
        return 64, 64, b + circle(16, 46, 7, DARK) + circle(48, 46, 7, DARK) + circle(16, 46, 3, STEEL) + circle(48, 46, 3, STEEL)
    return d


def sandbags(tall):
    def d():
        b = ""
        rows = 4 if tall else 3
        for r in range(rows):
            for i in range(4 - (r % 2)):
                b += ellipse(10 + i * 15 + (r % 2) * 7, 56 - r * 9, 8, 5, SAND if (i + r) % 2 else SAND_D, stroke=DARK, sw=0.8)
        return 64, 64, b
    return d


def fence():
    b = "".join(rect(x, 20, 4, 42, SAND_D, stroke=DARK, sw=0.6) for x in (6, 30, 54))
    b += "".join(line(6, y, 58, y, STEEL, 1.2) for y in (24, 34, 44, 54))
    return 64, 64, b + line(6, 24, 58, 54, STEEL_D, 0.8) + line(58, 24, 6, 54, STEEL_D, 0.8)


def container():
    b = rect(2, 20, 60, 36, OLIVE, stroke=DARK, sw=1.2) + "".join(line(x, 22, x, 54, OLIVE_D, 1.5) for x in range(8, 60, 6))
    return 64, 64, b + rect(2, 20, 60, 4, OLIVE_D)


def soldier():
    b = circle(32, 12, 6, SAND) + art.path("M25,10 Q32,2 39,10 Z", OLIVE_D)
    b += rect(26, 18, 12, 22, OLIVE, stroke=DARK, sw=1) + rect(26, 40, 5, 20, OLIVE_D) + rect(33, 40, 5, 20, OLIVE_D)
    return 64, 64, b + line(20, 26, 52, 22, DARK, 2.5) + line(30, 24, 40, 28, SAND, 3)


def tracks(x, y, w):
    return rect(x, y, w, 10, DARK, rx=5) + "".join(circle(x + 5 + i * (w - 10) / 4, y + 5, 3, STEEL) for i in range(5))


def wheels(x, y, n, gap):
    return "".join(circle(x + i * gap, y, 5, DARK) + circle(x + i * gap, y, 2, STEEL) for i in range(n))


def launcher(tubes, tall=False):
    def d():
        b = rect(4, 40, 50, 10, OLIVE, stroke=DARK, sw=1) + rect(46, 30, 14, 20, OLIVE_D, stroke=DARK, sw=1)
        b += rect(50, 33, 7, 6, GLASS) + wheels(12, 52, 4, 12)
        ang = -60 if tall else -30
        for i in range(tubes):
            b += art.group(rect(0, -5 + i * 6, 40, 5, STEEL, stroke=DARK, sw=0.8), f"translate(10,{38 - i * 2}) rotate({ang})")
        return 64, 64, b
    return d


def hidden_missiles():
    b = rect(2, 40, 60, 22, SAND_D, stroke=DARK, sw=1) + poly([(2, 40), (10, 32), (54, 32), (62, 40)], SAND)
    for x in (14, 28, 42):
        b += rect(x, 20, 6, 20, STEEL, stroke=DARK, sw=0.8) + poly([(x, 20), (x + 3, 12), (x + 6, 20)], RED)
    return 64, 64, b


def aa(kind):
    def d():
        b = ""
        if kind == "twin":  # a towed twin gun
            b += rect(14, 40, 36, 8, OLIVE, stroke=DARK, sw=1) + wheels(20, 52, 2, 24)
            b += line(30, 40, 56, 14, DARK, 2.5) + line(34, 40, 60, 16, DARK, 2.5) + rect(24, 32, 16, 10, OLIVE_D)
        elif kind == "truck":  # a radar and missile truck
            b += rect(4, 38, 56, 10, OLIVE, stroke=DARK, sw=1) + wheels(12, 52, 4, 13)
            b += rect(18, 24, 22, 14, OLIVE_D, stroke=DARK, sw=1) + rect(40, 26, 16, 6, STEEL) + rect(40, 20, 16, 4, STEEL)
            b += ellipse(28, 16, 9, 4, STEEL, stroke=DARK, sw=1)
        elif kind == "tank":  # a gun tank with radar
            b += tracks(4, 46, 56) + rect(6, 34, 52, 12, OLIVE, stroke=DARK, sw=1) + rect(18, 24, 24, 10, OLIVE_D, stroke=DARK, sw=1)
            b += line(40, 28, 62, 16, DARK, 2.2) + line(40, 31, 62, 19, DARK, 2.2) + rect(26, 14, 10, 4, STEEL)
        elif kind == "gun":  # a single gun on a mount
            b += poly([(10, 58), (20, 40), (44, 40), (54, 58)], STEEL_D, stroke=DARK, sw=1) + circle(32, 40, 8, OLIVE)
            b += line(32, 40, 58, 12, DARK, 3.5)
        else:  # a twin-gun tank with a dish
            b += tracks(4, 46, 56) + rect(6, 34, 52, 12, SAND_D, stroke=DARK, sw=1) + rect(16, 22, 28, 12, SAND, stroke=DARK, sw=1)
            b += line(44, 26, 62, 10, DARK, 2) + line(16, 26, 2, 10, DARK, 2) + ellipse(30, 16, 8, 5, STEEL, stroke=DARK, sw=1)
        return 64, 64, b
    return d


def jammer():
    b = rect(4, 38, 56, 10, SAND_D, stroke=DARK, sw=1) + wheels(12, 52, 4, 13) + rect(10, 22, 36, 16, SAND, stroke=DARK, sw=1)
    b += line(30, 22, 30, 6, DARK, 1.5) + "".join(art.path(f"M{30 - r},{8 - r / 2} Q30,{2 - r} {30 + r},{8 - r / 2}", "none", stroke=SKY_D, sw=1.5)
                                                 for r in (5, 9, 13))
    return 64, 64, b


def balloon():
    b = ellipse(32, 22, 20, 16, STEEL, stroke=DARK, sw=1.2) + poly([(12, 22), (4, 14), (4, 30)], STEEL_D)
    b += ellipse(28, 16, 8, 5, WHITE, op=0.3) + line(32, 38, 32, 62, DARK, 1) + rect(26, 58, 12, 4, OLIVE_D)
    return 64, 64, b


OTHER_ICONS = {
    "normal_soljer1": soldier, "havak2_sp": launcher(2), "missile_ract_ground_sp": hidden_missiles,
    "z1_sp": aa("twin"), "anime_pantrs_sp": aa("truck"), "anime_zd_sp": aa("tank"), "top_paeh_sp": aa("gun"),
    "anime_gpard_sp": aa("gepard"), "s300_sp": launcher(1, tall=True), "janghal_sp": jammer, "ballon_sp": balloon,
    "koh_sp_net1": mountain(SAND, WHITE), "koh_sp_net2": mountain(SAND_D, None), "koh_sp_net3": mountain(STEEL, WHITE),
    "koh_gre_sp2": mountain(SAND, None, green=True), "koh_green1_sp": mountain(SAND_D, None, green=True),
    "tree_palm_sp": palm, "tree2_sp11": tree("round"), "tree2_sp": tree("pine"), "tree2_sp1": tree("cypress"),
    "tree2_sp1211": tree("bush"),
    "ttem_d_4_sp": house(SAND, RED), "ttem_d_5_sp": house(STEEL, STEEL_D), "ttem_d_7_sp": house(OLIVE, OLIVE_D, True),
    "ttem_d_6_sp": house(SAND_D, SKY_D, True), "ttem_d_1_sp": car(SKY_D), "ttem_d_2_sp": car(RED),
    "ttem_d_3_sp": car(OLIVE, truck=True), "sangar1_sp": sandbags(False), "sangar2_sp": sandbags(True),
    "fance_sp": fence, "kantener2_sp": container,
}


# ---------------------------------------------------------------- editor pictures
def slot_frame():
    b = circle(32, 32, 30, DARKER, op=0.75, stroke=STEEL, sw=3) + circle(32, 32, 26, "none", stroke=SAND_D, sw=1.2)
    return 64, 64, b + rect(8, 44, 48, 12, DARK, op=0.85, rx=6)


def tab_button(active):
    fill, edge = (OLIVE, GOLD) if active else (STEEL_D, STEEL)
    return 104, 24, rect(1, 1, 102, 22, fill, op=0.95, rx=6, stroke=edge, sw=2)


def save(name, pictures, origin_at_foot, looks_name=None, box_full=True):
    files = []
    for i, (w, h, body) in enumerate(pictures):
        files.append(art.write(DIR, f"{looks_name or name}_{i}.svg", w, h, body))
    w, h = pictures[0][0], pictures[0][1]
    origin = (w / 2, h) if origin_at_foot else (w / 2, h / 2)
    M.add(name, files, (w, h), origin, box=(2, 2, w - 2, h) if box_full else None)
    return files


def main():
    for t, sprite, pictures, icon in MAIN:
        files = save(sprite, pictures, True)
        w, h = pictures[0][0], pictures[0][1]
        M.add(icon, files[0], (w, h), (w / 2, h / 2))
    for i, kind in enumerate(SYMBOLS):
        pictures = [emblem(kind, c) for c in (OLIVE, STEEL, SAND_D)]
        files = save(f"base_n{i + 1}_sp", pictures, True)
        M.add(f"mo_sp_n_{i + 1}", files[0], (56, 80), (28, 40))
    for i, draw in enumerate(FLAGS):
        w, h, b = flag_icon(draw)
        M.add(f"flag{i + 1}_sp", art.write(DIR, f"flag{i + 1}_icon.svg", w, h, b), (w, h), (w / 2, h / 2))
    for name, draw in OTHER_ICONS.items():
        w, h, b = draw()
        M.add(name, art.write(DIR, f"{name}_icon.svg", w, h, b), (w, h), (w / 2, h / 2))
    w, h, b = slot_frame()
    M.add("plan_n_sp", art.write(DIR, "slot_frame.svg", w, h, b), (w, h), (32, 32))
    files = [art.write(DIR, f"tab_button_{i}.svg", *tab_button(i == 1)) for i in (0, 1)]
    # Drawn from the tab's centre line down over its touch band (y 368 to 388).
    M.add("select_item_sp", files, (104, 24), (52, -3))
    M.save()


if __name__ == "__main__":
    main()
