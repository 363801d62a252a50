#!/usr/bin/env python3
"""Draws the pictures of the endless pre-battle room and the gift battle: the
pre-battle Play button, the daily-gift battle button (a gift box whose ribbon
glints, six frames), and the pre-battle room's backdrop.

Writes assets/sprites/endless/*.svg and assets/sprites/endless.json.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D,  # noqa: E402
                 DARK, DARKER, WHITE, GOLD, GOLD_EDGE, RED, GREEN)

FOLDER = "endless"
M = art.Manifest("endless", group="campaign")


def put(name, bodies, size, origin, box=None):
    stem = name[:-3]
    files = [art.write(FOLDER, f"{stem}_{i}.svg" if len(bodies) > 1 else f"{stem}.svg", size[0], size[1], b)
             for i, b in enumerate(bodies)]
    M.add(name, files, size, origin, box=box)


def jet(x, y, s, col):
    p = [(0, 8), (10, 6), (26, 5), (40, 4), (52, 5), (60, 7), (52, 9), (36, 10), (30, 16), (24, 16),
         (20, 10), (8, 10), (2, 14), (0, 14)]
    fin = [(2, 8), (0, 0), (6, 0), (14, 6)]
    t = lambda pp: [(x + a * s, y + b * s) for a, b in pp]
    return art.poly(t(p), col) + art.poly(t(fin), col)


def play_button():
    w, h = 220, 86
    b = art.rect(4, 10, w - 8, h - 12, DARKER, 0.5, rx=22)
    b += art.rect(4, 4, w - 8, h - 12, OLIVE, rx=22, stroke=SAND, sw=4)
    b += art.rect(14, 10, w - 28, 26, WHITE, 0.12, rx=12)
    b += art.poly([(30, 22), (30, 62), (62, 42)], SAND, stroke=SAND_D, sw=2)
    b += art.caption("PLAY", 136, 26, 5, WHITE, 5)
    put("pre_battle_play_sp", [b], (w, h), (w / 2, h / 2), box=(4, 4, w - 4, h - 8))


def gift_box(glint):
    w, h = 120, 120
    b = art.ellipse(60, 112, 44, 6, DARKER, 0.35)
    b += art.rect(18, 50, 84, 58, OLIVE, stroke=OLIVE_D, sw=3, rx=4)
    b += art.rect(12, 36, 96, 20, OLIVE_D, stroke=DARK, sw=2, rx=3)
    b += art.rect(52, 36, 16, 72, GOLD, stroke=GOLD_EDGE, sw=2)
    b += art.path("M 60 36 C 40 10 24 22 36 34 Z", GOLD, stroke=GOLD_EDGE, sw=2)
    b += art.path("M 60 36 C 80 10 96 22 84 34 Z", GOLD, stroke=GOLD_EDGE, sw=2)
    b += jet(26, 70, 0.5, SAND)
    # The glint runs along the ribbon and flares at its knot.
    gy = 40 + glint * 12
    b += art.rect(54, gy, 12, 6, WHITE, 0.55)
    if glint in (0, 5):
        b += art.poly(art.star_points(60, 34, 9, 3, tips=4), WHITE, 0.8)
    return b


def gift_button():
    put("gift_battle_sp", [gift_box(i) for i in range(6)], (120, 120), (60, 60), box=(10, 10, 110, 112))


def backdrop():
    w, h = 900, 505
    b = art.rect(0, 0, w, h, SKY)
    b += art.rect(0, 300, w, 205, SAND)
    for i in range(7):
        x = i * 150 - 20
        b += art.poly([(x, 300), (x + 90, 220 + (i % 3) * 18), (x + 180, 300)], SAND_D)
    b += art.rect(0, 330, w, 175, OLIVE, 0.35)
    for i, (x, y, s) in enumerate([(90, 70, 1.6), (330, 40, 1.2), (620, 90, 1.4)]):
        b += jet(x, y, s, STEEL_D)
    b += art.rect(0, 440, w, 65, DARKER, 0.45)
    b += art.caption("ENDLESS WAVES", w / 2, 136, 6, WHITE, 5)
    put("pre_battle_back_sp", [b], (w, h), (0, 0))


def main():
    play_button()
    gift_button()
    backdrop()
    M.save()


if __name__ == "__main__":
    main()
