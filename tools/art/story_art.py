#!/usr/bin/env python3
"""Draws the story operations' pictures: the operation cards with their titles,
scenes, targets and requirements, the blinking play marker, and the briefing
board with its banner, paper, briefing text sheets, stamp, six photos and
Play button, one picture per operation where the briefing differs.

Writes assets/sprites/story/*.svg and assets/sprites/story.json.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D,  # noqa: E402
                 DARK, DARKER, WHITE, GOLD, GOLD_EDGE, RED, GREEN)

FOLDER = "story"
M = art.Manifest("story")
OPS = ["ARVAND", "BAGHDAD", "OSERAK"]


def put(name, bodies, size, origin, box=None):
    stem = name[:-3]
    files = [art.write(FOLDER, f"{stem}_{i}.svg" if len(bodies) > 1 else f"{stem}.svg", size[0], size[1], b)
             for i, b in enumerate(bodies)]
    M.add(name, files, size, origin, box=box)


# ---- small scenes ----------------------------------------------------------------

def river_scene(x, y, w, h):
    out = art.rect(x, y, w, h, SKY)
    out += art.rect(x, y + h * 0.55, w, h * 0.45, SAND)
    out += art.path(f"M {x} {y + h * 0.72} Q {x + w * 0.5} {y + h * 0.6} {x + w} {y + h * 0.75} "
                    f"L {x + w} {y + h * 0.9} Q {x + w * 0.5} {y + h * 0.78} {x} {y + h * 0.88} Z", SKY_D)
    for i in range(5):
        px = x + w * (0.15 + 0.17 * i)
        out += art.rect(px, y + h * 0.6, 4, h * 0.22, STEEL_D)
    out += art.rect(x + w * 0.1, y + h * 0.6, w * 0.8, 5, STEEL)
    for i in range(3):
        out += art.ellipse(x + w * (0.2 + 0.3 * i), y + h * 0.5, 10, 6, OLIVE)
    return out


def city_scene(x, y, w, h):
    out = art.rect(x, y, w, h, SKY)
    out += art.rect(x, y + h * 0.8, w, h * 0.2, SAND_D)
    heights = [0.4, 0.55, 0.3, 0.62, 0.45, 0.35, 0.5]
    bw = w / len(heights)
    for i, hh in enumerate(heights):
        out += art.rect(x + i * bw + 2, y + h * (0.8 - hh), bw - 4, h * hh, SAND if i % 2 else SAND_D)
        for wy in range(3):
            out += art.rect(x + i * bw + bw * 0.35, y + h * (0.84 - hh) + wy * 10, bw * 0.3, 4, DARK, op=0.6)
    out += art.ellipse(x + w * 0.5, y + h * 0.3, w * 0.1, h * 0.12, GOLD, stroke=GOLD_EDGE)
    out += art.rect(x + w * 0.48, y + h * 0.12, 3, h * 0.08, GOLD_EDGE)
    return out


def reactor_scene(x, y, w, h):
    out = art.rect(x, y, w, h, SKY)
    out += art.rect(x, y + h * 0.7, w, h * 0.3, SAND)
    out += art.path(f"M {x + w * 0.25} {y + h * 0.7} A {w * 0.25} {h * 0.45} 0 0 1 {x + w * 0.75} {y + h * 0.7} Z",
                    STEEL, stroke=STEEL_D, sw=2)
    out += art.rect(x + w * 0.22, y + h * 0.68, w * 0.56, h * 0.06, STEEL_D)
    out += art.rect(x + w * 0.78, y + h * 0.45, w * 0.08, h * 0.25, SAND_D)
    out += art.rect(x + w * 0.08, y + h * 0.52, w * 0.12, h * 0.18, SAND_D)
    out += art.line(x, y + h * 0.74, x + w, y + h * 0.74, OLIVE_D, 2)
    return out


def jets_scene(x, y, w, h):
    out = art.rect(x, y, w, h, SKY)
    for i, (jx, jy, s) in enumerate([(0.15, 0.3, 1.0), (0.5, 0.5, 0.8), (0.35, 0.7, 0.7)]):
        px, py = x + w * jx, y + h * jy
        out += art.poly([(px, py), (px + 40 * s, py - 3 * s), (px + 55 * s, py), (px + 40 * s, py + 3 * s)], STEEL_D)
        out += art.poly([(px + 18 * s, py), (px + 30 * s, py - 12 * s), (px + 34 * s, py)], STEEL)
        out += art.poly([(px, py), (px - 2 * s, py - 9 * s), (px + 6 * s, py)], STEEL)
    return out


def site_scene(x, y, w, h):
    out = art.rect(x, y, w, h, SAND)
    for i in range(3):
        cx = x + w * (0.2 + 0.3 * i)
        out += art.circle(cx, y + h * 0.55, 12, OLIVE, stroke=OLIVE_D, sw=2)
        out += art.line(cx, y + h * 0.55, cx + 14, y + h * 0.35, STEEL_D, 4)
    out += art.line(x + w * 0.1, y + h * 0.85, x + w * 0.9, y + h * 0.85, SAND_D, 5)
    return out


def map_scene(x, y, w, h):
    out = art.rect(x, y, w, h, SAND)
    out += art.path(f"M {x} {y + h * 0.3} Q {x + w * 0.4} {y + h * 0.5} {x + w} {y + h * 0.2} "
                    f"L {x + w} {y} L {x} {y} Z", SKY_D)
    out += art.polyline([(x + w * 0.85, y + h * 0.8), (x + w * 0.6, y + h * 0.6), (x + w * 0.3, y + h * 0.55),
                         (x + w * 0.15, y + h * 0.7)], RED, 2.5)
    out += art.circle(x + w * 0.15, y + h * 0.7, 6, "none", stroke=RED, sw=2)
    out += art.line(x + w * 0.05, y + h * 0.7, x + w * 0.25, y + h * 0.7, RED, 1.5)
    out += art.line(x + w * 0.15, y + h * 0.55, x + w * 0.15, y + h * 0.85, RED, 1.5)
    return out


SCENES = [river_scene, city_scene, reactor_scene]


# ---- the cards -------------------------------------------------------------------

def card(locked):
    fill, edge = (STEEL_D, DARK) if locked else (OLIVE, GOLD_EDGE)
    out = art.rect(2, 2, 196, 256, fill, rx=12, stroke=edge, sw=4)
    out += art.rect(12, 40, 176, 108, DARKER, op=0.6, rx=6)
    out += art.rect(12, 156, 176, 96, DARKER, op=0.35, rx=6)
    if locked:
        out += art.rect(2, 2, 196, 256, DARK, op=0.35, rx=12)
    return out


put("op_card_sp", [card(False), card(True)], (200, 260), (0, 0))
put("op_title_sp", [art.caption(n, 90, 6, 2.6, WHITE, 2.6) for n in OPS], (180, 28), (90, 14))
put("op_picture_sp", [s(0, 0, 170, 100) for s in SCENES], (170, 100), (85, 50))


def target_icon(scene):
    out = art.rect(0, 0, 120, 24, DARKER, op=0.7, rx=5)
    out += art.circle(16, 12, 8, "none", stroke=RED, sw=2) + art.line(6, 12, 26, 12, RED, 1.5)
    out += art.line(16, 2, 16, 22, RED, 1.5)
    out += art.caption(scene, 72, 6, 1.8, GOLD, 1.8)
    return out


put("op_target_sp", [target_icon(t) for t in ["BRIDGES", "PALACE", "REACTOR"]], (120, 24), (60, 12))


def requirement(text):
    out = art.rect(0, 0, 160, 40, DARKER, op=0.8, rx=6, stroke=GOLD_EDGE, sw=2)
    out += art.poly(art.star_points(20, 20, 12, 5.4), GOLD, stroke=GOLD_EDGE, sw=1.2)
    out += art.caption(text, 92, 14, 2, WHITE, 2)
    return out


put("op_require_sp", [requirement(t) for t in ["F-4 325", "F-4 325", "F-4 ONLY", "F-4 410"]], (160, 40), (80, 20))


def play_marker():
    out = art.rect(2, 2, 86, 32, GREEN, rx=16, stroke=OLIVE_D, sw=3)
    out += art.poly([(36, 9), (36, 27), (54, 18)], WHITE)
    return out


put("play_missile_sp", [play_marker()], (90, 36), (45, 18), box=(2, 2, 88, 34))


# ---- the briefing ------------------------------------------------------------------

def board():
    out = art.rect(0, 0, 560, 316, OLIVE_D, rx=10)
    out += art.rect(10, 10, 540, 296, OLIVE, rx=6)
    for i in range(0, 540, 36):
        out += art.line(10 + i, 10, 10 + i, 306, OLIVE_D, 0.6, op=0.4)
    for cx, cy in [(20, 20), (540, 20), (20, 296), (540, 296)]:
        out += art.circle(cx, cy, 5, STEEL, stroke=STEEL_D)
    return out


put("brief_board_sp", [board()], (560, 316), (280, 158))


def banner(name):
    out = art.poly([(0, 6), (360, 6), (346, 28), (360, 50), (0, 50), (14, 28)], RED, stroke="#7d241b", sw=2)
    out += art.caption("OPERATION " + name, 180, 16, 2.4, WHITE, 2.4)
    return out


put("brief_banner_sp", [banner(n) for n in OPS], (360, 56), (180, 28))


# The paper hangs from its pin, 40 px above its point; the text sheet starts
# 61 px below the point and ends inside the paper, above the ammunition row.
def paper():
    out = art.rect(4, 4, 252, 268, "#000000", op=0.25, rx=3)
    out += art.rect(0, 0, 252, 268, WHITE, rx=3, stroke=SAND_D, sw=2)
    out += art.circle(126, 12, 5, RED, stroke="#7d241b")
    for i in range(12):
        out += art.line(16, 96 + i * 15, 236, 96 + i * 15, SKY, 0.8, op=0.5)
    return out


put("brief_paper_sp", [paper()], (256, 272), (126, 40))

TEXTS = [
    ["ORDERS", "TAKE OFF IN THE F-4", "CROSS THE RIVER", "BOMB THE BRIDGES", "AND THE DEPOT", "FUEL IS YOUR CLOCK",
     "NO FLARES", "NO GUIDED MISSILES", "LAND WHEN DONE"],
    ["ORDERS", "FLY WITH YOUR WINGMAN", "HE DROPS WHEN YOU DROP", "STRIKE THE PALACE", "AND THE GUNS AROUND IT",
     "FUEL IS YOUR CLOCK", "BOMBS ROCKETS AND GUN", "ONLY", "LAND WHEN DONE"],
    ["ORDERS", "THREE ESCORTS GO IN", "FIRST STAY LOW", "BELOW THE RADAR", "SITES WAKE UP HIGH", "HIT THE REACTOR",
     "FUEL BURNS FAST", "NO FLARES", "LAND WHEN DONE"],
]


def text_sheet(lines):
    out = ""
    for i, t in enumerate(lines):
        # The stamp sits over the sheet's top right, beside the title: the
        # orders start under it.
        out += art.caption(t, 110, 4 if i == 0 else 50 + (i - 1) * 15, 1.4 if i else 2.2, DARK if i else RED,
                           1.3 if i else 2.0)
    return out


put("brief_text_sp", [text_sheet(t) for t in TEXTS], (220, 164), (110, 0))


def stamp():
    out = art.circle(32, 32, 29, "none", stroke=RED, sw=3, op=0.85)
    out += art.circle(32, 32, 23, "none", stroke=RED, sw=1.2, op=0.85)
    out += art.caption("TOP", 32, 19, 1.7, RED, 1.8) + art.caption("SECRET", 32, 34, 1.4, RED, 1.5)
    return out


put("brief_stamp_sp", [stamp()], (64, 64), (32, 32))

# Six photos, each with one print per operation.
PHOTO_SETS = [
    [map_scene, map_scene, map_scene],
    [river_scene, city_scene, reactor_scene],
    [jets_scene, jets_scene, jets_scene],
    [site_scene, site_scene, site_scene],
    [river_scene, site_scene, jets_scene],
    [map_scene, city_scene, reactor_scene],
]


def photo(scene, tilt):
    body = art.rect(0, 0, 150, 112, WHITE, stroke=SAND_D, sw=1.5)
    body += scene(8, 8, 134, 84)
    body += art.rect(60, -6, 30, 12, SAND, op=0.7)
    return art.group(body, f"rotate({tilt} 75 56)")


for k, row in enumerate(PHOTO_SETS):
    put(f"brief_photo{k}_sp", [photo(s, (-4, 3, -2, 5, -5, 2)[k]) for s in row], (150, 112), (75, 56))


def play_button(on):
    fill, edge = (GREEN, OLIVE_D) if on else (STEEL, STEEL_D)
    out = art.rect(2, 2, 146, 46, fill, rx=23, stroke=edge, sw=3)
    out += art.poly([(30, 14), (30, 36), (48, 25)], WHITE)
    out += art.caption("PLAY", 96, 17, 2.6, WHITE, 2.6)
    return out


put("brief_play_sp", [play_button(False), play_button(True)], (150, 50), (75, 25))

print(M.save())
