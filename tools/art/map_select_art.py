#!/usr/bin/env python3
"""Draws the map-style level select: the land under the campaign, its grid
and haze layers, the level points (not won, won) and the drifting clouds.

Writes assets/sprites/map_select/*.svg and assets/sprites/map_select.json.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, SKY_D, WHITE, GOLD, GOLD_EDGE, RED, GREEN  # noqa: E402

FOLDER = "map_select"
M = art.Manifest("map_select")


def put(name, bodies, size, origin):
    stem = name[:-3]
    files = [art.write(FOLDER, f"{stem}_{i}.svg" if len(bodies) > 1 else f"{stem}.svg", size[0], size[1], b)
             for i, b in enumerate(bodies)]
    M.add(name, files, size, origin)


def land():
    out = art.rect(0, 0, 900, 500, SAND)
    out += art.path("M 0 0 L 900 0 L 900 90 Q 600 140 420 70 Q 220 10 0 110 Z", SKY_D)
    out += art.path("M 620 500 Q 700 360 900 330 L 900 500 Z", SKY_D)
    for cx, cy, rx, ry in [(180, 300, 90, 40), (520, 260, 120, 50), (760, 180, 70, 30), (320, 430, 80, 30)]:
        out += art.ellipse(cx, cy, rx, ry, SAND_D, op=0.7)
    for cx, cy in [(120, 200), (400, 380), (640, 120), (820, 260), (260, 160)]:
        out += art.ellipse(cx, cy, 40, 18, OLIVE, op=0.5)
    out += art.path("M 60 480 Q 300 300 500 330 T 880 120", "none", stroke=SKY_D, sw=6)
    return out


put("map_land_sp", [land()], (900, 500), (0, 0))


def grid():
    out = ""
    for i in range(0, 200, 40):
        out += art.line(i, 0, i, 200, WHITE, 1) + art.line(0, i, 200, i, WHITE, 1)
    return out


put("map_grid_sp", [grid()], (200, 200), (0, 0))
put("map_haze_sp", [art.rect(0, 0, 100, 100, SKY)], (100, 100), (0, 0))


def point(won):
    fill = GREEN if won else STEEL
    out = art.circle(20, 20, 16, fill, stroke=GOLD_EDGE if won else OLIVE_D, sw=3)
    out += art.circle(20, 20, 6, GOLD if won else WHITE)
    return out


put("map_point_sp", [point(False), point(True)], (40, 40), (20, 20))


def cloud():
    out = ""
    for cx, cy, r in [(40, 40, 26), (70, 30, 32), (105, 42, 24), (70, 50, 28)]:
        out += art.circle(cx, cy, r, WHITE, op=0.9)
    return out


put("map_cloud_sp", [cloud()], (140, 80), (70, 40))
print(M.save())
