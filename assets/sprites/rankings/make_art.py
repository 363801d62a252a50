#!/usr/bin/env python3
"""Draws the leaderboard's pictures: the room's wall, the title and column
band over the rows, the band under them that carries the player's own line,
the ranking tabs (their own picture: the base editor's tab picture is a narrow strip), the defence cups and the courage medals (four tiers each);
and writes their rows to assets/sprites/rankings.json.

Run it from anywhere; it rewrites its own folder.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE, GOLD,  # noqa: E402
                 GOLD_EDGE, poly, circle, rect, line, caption, plate, star_points, linear, radial)

M = art.Manifest("rankings")
FOLDER = "rankings"


def one(name, fname, w, h, body, origin):
    M.add(name, art.write(FOLDER, fname, w, h, body), (w, h), origin)


def frames(name, stem, w, h, bodies, origin):
    files = [art.write(FOLDER, f"{stem}_{i}.svg", w, h, b) for i, b in enumerate(bodies)]
    M.add(name, files, (w, h), origin)


# The wall behind the rows: dark steel plates with a faint radar sweep.
def wall():
    b = linear("w", [(0, "#27303a", 1), (1, "#3b4650", 1)])
    b += rect(0, 0, 900, 505, "url(#w)")
    for x in range(0, 900, 60):
        b += line(x, 0, x, 505, DARKER, 2, 0.35)
    for y in range(0, 505, 45):
        b += line(0, y, 900, y, DARKER, 1, 0.2)
    b += circle(450, 270, 210, "none", stroke=SKY_D, sw=1)
    b += circle(450, 270, 140, "none", stroke=SKY_D, sw=1)
    b += circle(450, 270, 70, "none", stroke=SKY_D, sw=1)
    return b.replace('fill="none"', 'fill="none" stroke-opacity="0.25"')


one("scor_back_sp", "wall.svg", 900, 505, wall(), (0, 0))

# Column centres of a row, left to right (the list draws the figures there).
# The three narrow columns at the right take a smaller lettering, so "NO."
# (the place in the list) stands apart from "PILOT" (the avatar), and the
# insignia column says what it shows.
COLUMNS = [(100, "SCORE", 2), (241, "DEFENSE", 2), (347, "ATTACK", 2), (458, "AIRCRAFT", 2), (608, "NAME", 2),
           (742, "GRADE", 1.8), (806, "NO.", 1.8), (860, "PILOT", 1.8)]


def head():
    b = linear("h", [(0, "#4e5a66", 1), (1, "#33404b", 1)])
    b += rect(0, 0, 900, 125, "url(#h)")
    b += rect(0, 121, 900, 4, GOLD_EDGE)
    b += poly([(300, 0), (600, 0), (575, 58), (325, 58)], OLIVE, 1, OLIVE_D, 3)
    # The title between its two stars, none over a letter.
    b += caption("LEADERBOARD", 450, 19, 3.4, SAND, 3.4)
    for x in (323, 577):
        b += poly(star_points(x, 30, 9, 4), GOLD, 1, GOLD_EDGE, 1)
    b += rect(0, 90, 900, 31, DARK, 0.85)
    for x, text, cell in COLUMNS:
        b += caption(text, x, 99 + (2 - cell) * 3, cell, SAND, cell)
    return b


one("leader_head_sp", "head.svg", 900, 125, head(), (0, 0))


# The band under the rows, with the plate behind the own line.
def foot_plate():
    b = rect(0, 0, 900, 120, "#2b3238")  # opaque: the rows scroll away under it
    b += rect(0, 0, 900, 4, GOLD_EDGE)
    # The own line's plate, below the tabs (they stand over the band's top).
    b += art.group(plate(760, 24, STEEL_D, STEEL, 0.95, 8), "translate(70,43)")
    return b


one("leader_foot_sp", "foot.svg", 900, 120, foot_plate(), (0, 0))


# A ranking tab: frame 0 idle (olive), frame 1 selected (sand, lit edge).
def tab(selected):
    w, h = 122, 30
    fill, edge = (SAND_D, GOLD) if selected else (OLIVE_D, OLIVE)
    p = [(10, 0), (w - 10, 0), (w, 10), (w, h - 10), (w - 10, h), (10, h), (0, h - 10), (0, 10)]
    b = poly(p, fill, 0.95, edge, 3)
    b += line(14, 6, w - 14, 6, WHITE, 2, 0.35 if selected else 0.12)
    return b


frames("leader_tab_sp", "tab", 122, 30, [tab(False), tab(True)], (61, 15))

# The rank insignia of a row: the campaign's insignia pictures, under the
# name the rows ask for.
M.add("darajeh_sp", [f"campaign/rank_insignia_{r}.svg" for r in range(20)], (64, 64), (32, 32))

# Medal tiers: bronze, silver, gold and a sky-blue champion's tier.
TIERS = [("#b87333", "#7a4a1e"), ("#c9cdd2", "#7c8590"), (GOLD, GOLD_EDGE), (SKY, SKY_D)]


def cup(metal, edge, tier):
    b = poly([(12, 6), (36, 6), (34, 20), (28, 27), (20, 27), (14, 20)], metal, 1, edge, 2)
    b += poly([(12, 9), (5, 9), (7, 17), (14, 20)], "none", 1, edge, 2)
    b += poly([(36, 9), (43, 9), (41, 17), (34, 20)], "none", 1, edge, 2)
    b += rect(21, 27, 6, 6, metal, 1, 0, edge, 1.5)
    b += rect(14, 33, 20, 7, STEEL_D, 1, 1, DARKER, 1.5)
    b += line(17, 9, 19, 19, WHITE, 2, 0.5)
    for i in range(tier):
        b += circle(24 - (tier - 1) * 3 + i * 6, 36.5, 1.6, metal)
    return b


frames("cup_def_sp771", "cup", 48, 44, [cup(m, e, i) for i, (m, e) in enumerate(TIERS)], (24, 22))


def medal(metal, edge, tier):
    b = poly([(15, 0), (24, 16), (33, 0)], OLIVE, 1, OLIVE_D, 1.5)
    b += poly([(19, 0), (24, 10), (29, 0)], SAND)
    b += circle(24, 27, 14, metal, 1, edge, 2)
    b += poly(star_points(24, 27, 9, 4), edge)
    # Crossed swords over the star: the attacker's mark.
    b += line(17, 20, 31, 34, DARKER, 2)
    b += line(31, 20, 17, 34, DARKER, 2)
    for i in range(tier):
        b += circle(24 - (tier - 1) * 3 + i * 6, 42, 1.6, metal)
    return b


frames("attack_mdal_sp", "medal", 48, 44, [medal(m, e, i) for i, (m, e) in enumerate(TIERS)], (24, 22))

M.save()
