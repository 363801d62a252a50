#!/usr/bin/env python3
"""Draws the two story targets as flat side-view SVG and writes
assets/sprites/story_goals.json: the reactor of the oserak raid, a domed
containment hall with its cooling block and stack, and the goal of the other
operations, a tall command tower with a beacon the pilot flies past.

Each has three looks of one building (the game draws one at random when the
building is placed): lights and weathering change, not the outline. The
origin is the building's middle; both stand on the ground at their box's foot.

    tools/art/story_goals.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE,  # noqa: E402
                 GOLD, RED, poly, circle, ellipse, rect, line, path, mix, shade)

FOLDER = "story_goals"
M = art.Manifest("story_goals", "battle")


def save(name, w, h, bodies, origin, box):
    files = [art.write(FOLDER, f"{name}_{i}.svg", w, h, b) for i, b in enumerate(bodies)]
    M.add(name, files, (w, h), origin, box=box)


def reactor(look):
    """The containment dome on its hall, a cooling block and a stack."""
    w, h = 240, 140
    wall = [mix(SAND, STEEL, 0.25), mix(SAND, STEEL, 0.4), mix(SAND_D, STEEL, 0.3)][look]
    dome = [mix(WHITE, STEEL, 0.3), mix(WHITE, STEEL, 0.45), mix(WHITE, SAND, 0.4)][look]
    b = ellipse(w / 2, h - 3, w / 2 - 4, 4, DARKER, 0.35)
    # The stack behind the hall.
    b += poly([(196, h - 30), (200, 14), (212, 14), (216, h - 30)], STEEL_D)
    b += rect(198, 20, 16, 5, RED) + rect(199, 34, 14, 4, WHITE, 0.8)
    # The cooling block to the left, with its vents.
    b += rect(10, 70, 64, h - 74, shade(wall, 0.9), stroke=shade(wall, 0.6))
    for k in range(4):
        b += rect(16 + k * 14, 78, 9, 22, DARK, 0.8)
        b += line(16 + k * 14, 84, 25 + k * 14, 84, STEEL, 1) + line(16 + k * 14, 92, 25 + k * 14, 92, STEEL, 1)
    b += rect(8, 66, 68, 6, STEEL_D)
    # The hall and its dome.
    b += rect(60, 78, 150, h - 82, wall, stroke=shade(wall, 0.6))
    b += path(f"M70 80 A65 62 0 0 1 200 80 Z", dome, stroke=shade(dome, 0.65), sw=1.5)
    b += path(f"M84 80 A51 48 0 0 1 136 33", "none", stroke=WHITE, sw=3)
    for k in range(1, 4):
        y = 80 - k * 14
        half = (65 ** 2 - (y - 80) ** 2 * (65 / 62) ** 2) ** 0.5
        b += line(135 - half + 3, y, 135 + half - 3, y, shade(dome, 0.8), 1)
    b += rect(130, 14, 10, 6, STEEL_D)
    # Windows, lit in one look, dark in the others, and a blast door.
    lit = [SKY_D, GOLD, SKY][look]
    for k in range(6):
        b += rect(72 + k * 22, 92, 12, 8, lit if (k + look) % 3 else DARK, 0.9)
    b += rect(118, 108, 34, h - 112, STEEL_D) + line(135, 108, 135, h - 4, DARK, 1.5)
    b += rect(60, h - 8, 150, 4, shade(wall, 0.7))
    # Weathering of the older looks.
    if look >= 1:
        b += ellipse(176, 112, 14, 6, DARK, 0.25) + ellipse(40, 120, 10, 5, DARK, 0.2)
    if look == 2:
        b += line(90, 40, 98, 56, shade(dome, 0.6), 1.2) + line(160, 36, 152, 52, shade(dome, 0.6), 1.2)
    return b


def tower(look):
    """A command tower: a tapering concrete shaft, the operations deck with
    its windows, an antenna mast with a red beacon and a pennant."""
    w, h = 100, 380
    concrete = [mix(SAND, WHITE, 0.2), SAND, mix(SAND, STEEL, 0.3)][look]
    b = ellipse(w / 2, h - 3, 40, 4, DARKER, 0.35)
    b += rect(22, h - 30, 56, 27, shade(concrete, 0.85), stroke=shade(concrete, 0.6))
    b += rect(42, h - 22, 16, 19, STEEL_D)
    b += poly([(36, h - 30), (40, 110), (60, 110), (64, h - 30)], concrete, stroke=shade(concrete, 0.6), sw=1)
    b += line(50, h - 34, 50, 116, shade(concrete, 0.8), 2)
    for y in range(140, h - 40, 40):
        b += rect(46, y, 8, 10, DARK, 0.7)
    # The deck.
    b += poly([(14, 96), (86, 96), (78, 118), (22, 118)], shade(concrete, 0.9), stroke=shade(concrete, 0.6))
    b += rect(18, 70, 64, 26, STEEL_D, stroke=DARK)
    glass = [SKY, SKY_D, mix(SKY, GOLD, 0.5)][look]
    for k in range(5):
        b += rect(21 + k * 12.2, 74, 9.5, 16, glass, 0.95)
    b += rect(14, 64, 72, 7, concrete, stroke=shade(concrete, 0.6))
    # The mast, the dish and the beacon.
    b += line(50, 64, 50, 8, STEEL_D, 3)
    for y in range(16, 60, 10):
        b += line(46, y, 54, y + 6, STEEL, 1) + line(54, y, 46, y + 6, STEEL, 1)
    b += path("M62 44 A10 10 0 0 1 62 60 Z", WHITE, stroke=STEEL_D, sw=1)
    b += line(54, 52, 62, 52, STEEL_D, 1.5)
    glow = [0.35, 0.55, 0.25][look]
    b += circle(50, 8, 9, RED, glow) + circle(50, 8, 4, RED) + circle(49, 7, 1.5, WHITE, 0.9)
    # The pennant of the operation on its own staff.
    b += line(28, 64, 28, 36, STEEL_D, 1.5)
    b += poly([(28, 36), (44, 41), (28, 46)], [OLIVE, OLIVE_D, GREEN_FLAG][look])
    if look >= 1:
        b += ellipse(44, 250, 5, 18, DARK, 0.15) + ellipse(58, 320, 4, 14, DARK, 0.15)
    return b


GREEN_FLAG = mix(OLIVE, "#5f9e3c", 0.5)


def main():
    save("reactor_sp", 240, 140, [reactor(k) for k in range(3)], (120, 70), (8, 14, 232, 140))
    save("story_goal_sp", 100, 380, [tower(k) for k in range(3)], (50, 190), (12, 0, 88, 380))
    print(M.save())


if __name__ == "__main__":
    main()
