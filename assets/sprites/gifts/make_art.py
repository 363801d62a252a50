#!/usr/bin/env python3
"""Draws the pictures of the free coins: the wheel of fortune's room, its
disc of twelve prize sectors, the pointer and the spin button, the daily-gift
box and the gift-code button; and writes their rows to
assets/sprites/gifts.json.

The disc is drawn with the sector of direction 0 under the pointer at the top;
the game turns it counter-clockwise by its direction, so the sector of
direction d is drawn d degrees clockwise from the top.

Run it from anywhere; it rewrites its own folder.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE, GOLD,  # noqa: E402
                 GOLD_EDGE, RED, GREEN, poly, circle, ellipse, rect, line, polyline, caption, star_points,
                 linear, radial, group)

M = art.Manifest("gifts")
FOLDER = "gifts"


def one(name, fname, w, h, body, origin, box=None):
    M.add(name, art.write(FOLDER, fname, w, h, body), (w, h), origin, box=box)


# Direction of the disc -> what its sector says (the game's table of prizes
# is the one that pays; this only has to read the same).
SECTORS = [(0, "0"), (30, "9000"), (60, "700"), (90, "500"), (120, "6000"), (150, "20"), (180, "1000"),
           (210, "4000"), (240, "SPIN"), (270, "10"), (300, "200"), (330, "50")]
FILLS = [OLIVE, SAND, STEEL, SKY_D, OLIVE_D, SAND_D, STEEL_D, SKY]


def disc():
    c, r = 200, 192
    b = circle(c, c, r + 6, DARKER)
    for i, (d, text) in enumerate(SECTORS):
        a0, a1 = math.radians(75), math.radians(105)
        wedge = [(c, c)] + [(c + r * math.cos(a0 + (a1 - a0) * k / 8), c - r * math.sin(a0 + (a1 - a0) * k / 8))
                            for k in range(9)]
        fill = GOLD if text == "9000" else (RED if text == "SPIN" else FILLS[i % len(FILLS)])
        body = poly(wedge, fill, 1, DARK, 2)
        ink = DARKER if fill in (SAND, SKY, GOLD, SAND_D) else WHITE
        cell = 2.5 if len(text) >= 4 else 3.4
        body += caption(text, c, c - r + 44, cell, ink, 3)
        if text == "SPIN":
            body += caption("AGAIN", c, c - r + 66, 2.0, ink, 2.2)
        elif text != "0":
            body += circle(c, c - r + 84, 7, GOLD, 1, GOLD_EDGE, 2)
        body += circle(c, c - r + 6, 3, WHITE, 0.9)
        b += group(body, f"rotate({d} {c} {c})")
    b += circle(c, c, 34, STEEL_D, 1, DARKER, 3)
    b += circle(c, c, 20, GOLD, 1, GOLD_EDGE, 3)
    b += poly(star_points(c, c, 14, 6), WHITE, 0.85)
    return b


one("charkh_gardon_sp", "disc.svg", 400, 400, disc(), (200, 200))


def pointer():
    b = poly([(6, 2), (46, 2), (26, 54)], RED, 1, DARKER, 3)
    b += line(18, 10, 26, 36, WHITE, 3, 0.5)
    b += circle(26, 12, 6, GOLD, 1, GOLD_EDGE, 2)
    return b


one("charkh_pointer_sp", "pointer.svg", 52, 58, pointer(), (26, 4))


def back():
    b = linear("sky", [(0, "#5a9cc7", 1), (0.7, "#b6dcf0", 1), (1, SAND, 1)])
    b += rect(0, 0, 900, 505, "url(#sky)")
    b += radial("glow", [(0, WHITE, 0.55), (1, WHITE, 0)])
    b += circle(255, 255, 260, "url(#glow)")
    # Ground and the hangar-yard stand that carries the wheel.
    b += poly([(0, 440), (900, 425), (900, 505), (0, 505)], SAND_D)
    b += poly([(0, 455), (900, 445), (900, 505), (0, 505)], SAND)
    b += poly([(225, 250), (285, 250), (335, 470), (175, 470)], STEEL_D, 1, DARKER, 3)
    b += rect(145, 462, 220, 16, STEEL, 1, 3, DARKER, 2)
    # The board behind the spin button.
    b += poly([(472, 40), (692, 40), (692, 240), (472, 240)], OLIVE, 0.95, OLIVE_D, 4)
    b += caption("WHEEL OF", 582, 62, 4, SAND, 4)
    b += caption("FORTUNE", 582, 196, 4, SAND, 4)
    for x in range(492, 692, 40):
        b += circle(x, 48, 3, GOLD)
        b += circle(x, 232, 3, GOLD)
    # Distant parked jets, as on the airfield.
    for x in (560, 740):
        b += poly([(x, 400), (x + 70, 396), (x + 96, 404), (x + 70, 410), (x, 408)], STEEL_D, 0.6)
        b += poly([(x + 30, 402), (x + 46, 386), (x + 54, 386), (x + 48, 402)], STEEL_D, 0.6)
    return b


one("wheel_back_sp", "back.svg", 900, 505, back(), (0, 0))


def spin_button():
    w, h = 170, 74
    p = [(14, 0), (w - 14, 0), (w, 14), (w, h - 14), (w - 14, h), (14, h), (0, h - 14), (0, 14)]
    b = poly(p, RED, 1, DARKER, 4)
    b += line(20, 9, w - 20, 9, WHITE, 3, 0.35)
    b += caption("SPIN", w / 2, 20, 6, WHITE, 5)
    return b


one("but_charkh_sp", "spin.svg", 170, 74, spin_button(), (85, 37))


# The daily gift: a wrapped box with a ribbon and a gold tag.
def gift_box():
    b = ellipse(45, 86, 34, 5, DARKER, 0.35)
    b += rect(10, 38, 70, 48, OLIVE, 1, 3, OLIVE_D, 3)
    b += rect(4, 26, 82, 16, OLIVE_D, 1, 3, DARKER, 3)
    b += rect(39, 26, 12, 60, RED, 1, 0, DARKER, 2)
    b += poly([(45, 26), (22, 8), (18, 22)], RED, 1, DARKER, 2)
    b += poly([(45, 26), (68, 8), (72, 22)], RED, 1, DARKER, 2)
    b += circle(45, 26, 6, GOLD, 1, GOLD_EDGE, 2)
    b += poly(star_points(66, 62, 9, 4), GOLD, 1, GOLD_EDGE, 1)
    return b


one("shans_obj_sp", "gift_box.svg", 90, 92, gift_box(), (45, 46))


# The gift-code button: a coupon with a notched edge and a coin.
def coupon():
    w, h = 120, 60
    b = poly([(0, 0), (w, 0), (w, 22), (w - 8, 30), (w, 38), (w, h), (0, h), (0, 38), (8, 30), (0, 22)],
             SAND, 1, SAND_D, 3)
    b += line(34, 6, 34, h - 6, SAND_D, 2)
    b += circle(18, 30, 10, GOLD, 1, GOLD_EDGE, 2)
    b += caption("CODE", 77, 22, 3, DARKER, 3)
    return b


one("gift_obj_sp", "coupon.svg", 120, 60, coupon(), (60, 30))

M.save()
