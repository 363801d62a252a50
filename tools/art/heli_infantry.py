#!/usr/bin/env python3
"""Draws the foot soldiers of the helicopter levels, their rounds and their
rockets as flat side-view SVG and writes assets/sprites/heli_infantry.json.

The enemy soldier is drawn in pale tones: the game tints him green, and a
pale figure keeps its shading under the tint. The allied soldier faces right
here like every picture; the game mirrors him to face left. A soldier's
origin is his middle, a round's and a rocket's their middle."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, DARK, DARKER, WHITE,  # noqa: E402
                 poly, circle, ellipse, rect, line, shade)

FOLDER = "heli_infantry"
M = art.Manifest("heli_infantry", "battle")
PALE = "#f2ead8"


def save(name, w, h, bodies, origin, box):
    files = ([art.write(FOLDER, f"{name}.svg", w, h, bodies[0])] if len(bodies) == 1 else
             [art.write(FOLDER, f"{name}_{i}.svg", w, h, b) for i, b in enumerate(bodies)])
    M.add(name, files, (w, h), origin, box=box)


def rifleman(step, col, skin, helmet, kit, aim=0):
    """A rifleman facing right, rifle at the shoulder; step swings the legs,
    aim lifts the muzzle (0 level, 1 raised, 2 high)."""
    sw = [(-4, 4), (0, 0), (4, -4), (0, 0)][step]
    b = line(10, 20, 10 + sw[0], 31, shade(col, 0.7), 3) + line(12, 20, 12 + sw[1], 31, shade(col, 0.8), 3)
    b += ellipse(10 + sw[0] + 1, 31, 2.4, 1, DARK) + ellipse(12 + sw[1] + 1, 31, 2.4, 1, DARK)
    b += rect(7, 10, 8, 11, col, rx=2) + rect(6, 11, 3, 7, kit, rx=1)
    b += line(7, 15, 15, 15, shade(col, 0.6), 1)
    b += circle(11, 6, 3.6, skin) + ellipse(11, 3.8, 4.4, 2.2, helmet) + rect(7, 4, 8.8, 1.2, shade(helmet, 0.7))
    lift = [0, 3, 6][aim]
    b += line(11, 13, 22, 12 - lift, DARK, 2.2) + line(14, 12.5 - lift / 3, 26, 11.5 - lift, DARKER, 1.6)
    b += line(12, 13, 16, 12.5 - lift / 3, shade(col, 0.7), 2.2)
    return b


def flash(x, y):
    return circle(x, y, 2.6, "#ffcf5a", 0.95) + circle(x + 1.5, y, 1.2, WHITE)


def soldiers():
    # The enemy of the helicopter levels: walking with his rifle up, a flash now and then.
    frames = []
    for i in range(4):
        b = rifleman(i, PALE, WHITE, shade(PALE, 0.8), shade(PALE, 0.7))
        if i == 2:
            b += flash(27, 11.5)
        frames.append(b)
    save("heli_soldier_sp", 28, 32, frames, (14, 16), (6, 2, 20, 32))
    # The allied soldier's three firing poses: level, raised, high, each with its flash.
    frames = []
    for aim in range(3):
        b = rifleman(1, SAND_D, SAND, OLIVE_D, OLIVE, aim)
        b += flash(27, 11.5 - [0, 3, 6][aim])
        frames.append(b)
    save("allied_soldier_sp", 28, 32, frames, (14, 16), (6, 2, 20, 32))


def rounds():
    b = line(1, 2, 10, 2, "#ffb347", 2) + line(7, 2, 11, 2, WHITE, 1.3)
    save("infantry_round_sp", 12, 4, [b], (6, 2), (0, 0, 12, 4))
    b = line(1, 2, 10, 2, SKY, 2) + line(7, 2, 11, 2, WHITE, 1.3)
    save("allied_round_sp", 12, 4, [b], (6, 2), (0, 0, 12, 4))


def rocket(body, band, fins):
    """A shoulder-fired rocket pointing right: warhead, tube body, fins and flame."""
    b = poly([(0, 5), (4, 2), (4, 8)], "#ff8a3d", 0.9) + poly([(1, 5), (4, 3.5), (4, 6.5)], "#ffcf5a")
    b += rect(4, 3, 17, 4, body, rx=1) + rect(9, 3, 2, 4, band)
    b += poly([(21, 2.2), (27, 5), (21, 7.8)], shade(body, 0.7))
    b += poly([(4, 3), (7, 0.5), (8, 3)], fins) + poly([(4, 7), (7, 9.5), (8, 7)], fins)
    return b


def rockets():
    save("infantry_rocket_sp", 28, 10, [rocket(OLIVE, SAND, OLIVE_D)], (14, 5), (2, 2, 28, 8))
    save("allied_rocket_sp", 28, 10, [rocket(STEEL, SKY, STEEL_D)], (14, 5), (2, 2, 28, 8))


if __name__ == "__main__":
    soldiers()
    rounds()
    rockets()
    print(M.save())
