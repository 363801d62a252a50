#!/usr/bin/env python3
"""Draws the warships and the foot soldiers of the battlefield as flat
side-view SVG and writes assets/sprites/sea_infantry.json.

A ship's origin is the middle of its deck at the waterline's height above
the keel, where its guns are carried from; a soldier's is his middle."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE,  # noqa: E402
                 RED, poly, circle, ellipse, rect, line, shade)

FOLDER = "sea_infantry"
M = art.Manifest("sea_infantry", "battle")


def save(name, w, h, bodies, origin, box):
    files = ([art.write(FOLDER, f"{name}.svg", w, h, bodies[0])] if len(bodies) == 1 else
             [art.write(FOLDER, f"{name}_{i}.svg", w, h, b) for i, b in enumerate(bodies)])
    M.add(name, files, (w, h), origin, box=box)


def damage(stage, w, h, deck):
    """Scorch, holes and fire for the damage stages 1 to 3."""
    b = ""
    if stage >= 1:
        b += ellipse(w * 0.3, deck + 8, 14, 5, DARKER, 0.6) + circle(w * 0.3, deck + 9, 3, DARK)
    if stage >= 2:
        b += ellipse(w * 0.62, deck + 10, 16, 6, DARKER, 0.6) + circle(w * 0.6, deck + 10, 4, DARK)
        b += poly([(w * 0.58, deck), (w * 0.62, deck - 14), (w * 0.66, deck)], "#ff8a3d", 0.9)
    if stage >= 3:
        for fx in (0.2, 0.45, 0.75):
            b += poly([(w * fx - 8, deck), (w * fx, deck - 22), (w * fx + 8, deck)], "#ff8a3d", 0.9)
            b += poly([(w * fx - 4, deck), (w * fx, deck - 12), (w * fx + 4, deck)], "#ffcf5a", 0.9)
            b += circle(w * fx + 4, deck - 30, 9, DARK, 0.5)
    return b


def hull(w, h, deck, col):
    b = poly([(0, deck), (w, deck - 6), (w * 0.9, h - 4), (w * 0.08, h - 4)], col, stroke=shade(col, 0.6), sw=1)
    b += rect(w * 0.04, deck + 3, w * 0.9, 3, shade(col, 0.75))
    b += rect(0, h - 6, w, 6, SKY_D, 0.7) + line(0, h - 6, w, h - 6, WHITE, 1.2, 0.6)
    return b


def gun_tower(x, deck, top, half, col):
    """A gun's raised platform from the deck up to `top`, centred on x."""
    b = poly([(x - half - 5, deck), (x - half, top), (x + half, top), (x + half + 5, deck)], col,
             stroke=shade(col, 0.6), sw=1)
    b += rect(x - half - 2, top - 2, 2 * half + 4, 4, shade(col, 0.7), rx=1)
    b += rect(x - half + 3, top + 6, 4, 4, DARK) + rect(x + half - 7, top + 6, 4, 4, DARK)
    return b


def warships():
    # The small warship: a patrol boat with a bridge and one gun position aft of it.
    w, h, deck = 150, 64, 44
    frames = []
    for st in range(4):
        b = hull(w, h, deck, STEEL)
        b += poly([(44, deck), (50, 22), (80, 22), (86, deck)], STEEL_D)
        b += rect(54, 26, 24, 6, SKY, rx=1) + line(66, 22, 66, 6, DARK, 2) + line(60, 10, 72, 10, DARK, 1.5)
        # The flak gun's tower: the gun is carried 27 px aft of the middle and
        # 42 px over the deck line, and its foot stands behind this top.
        b += gun_tower(75 + 27, deck, deck - 42 + 10, 12, STEEL)
        b += damage(st, w, h, deck)
        frames.append(b)
    save("warship_small_sp", w, h, frames, (75, deck), (2, 20, 148, 64))
    # The warship: a frigate with a gun fore and aft, a launcher and a mast.
    w, h, deck = 260, 96, 70
    frames = []
    for st in range(4):
        b = hull(w, h, deck, STEEL_D)
        b += poly([(84, deck), (92, 36), (168, 36), (176, deck)], STEEL)
        b += rect(100, 42, 60, 8, SKY, rx=1) + rect(120, 20, 22, 16, STEEL, stroke=STEEL_D)
        b += line(131, 20, 131, 2, DARK, 2.5) + line(121, 8, 141, 8, DARK, 1.5)
        b += rect(10, deck - 12, 26, 8, OLIVE, rx=2) + rect(14, deck - 16, 18, 4, OLIVE_D)
        # Both guns are carried 70 px to either side of the middle and 58 px
        # over the deck line: the machine gun aft, the flak gun forward.
        b += gun_tower(130 - 70, deck, deck - 58 + 8, 10, STEEL)
        b += gun_tower(130 + 70, deck, deck - 58 + 10, 13, STEEL)
        b += damage(st, w, h, deck)
        frames.append(b)
    save("warship_large_sp", w, h, frames, (130, deck), (4, 34, 256, 96))


def soldier(pose, step, col=OLIVE):
    """A rifleman, facing right: pose walk, fire or idle; step swings the legs."""
    b = ""
    sw = [(-4, 4), (0, 0), (4, -4), (0, 0)][step]
    b += line(10, 20, 10 + sw[0], 31, shade(col, 0.7), 3) + line(12, 20, 12 + sw[1], 31, shade(col, 0.8), 3)
    b += rect(7, 10, 8, 11, col, rx=2) + circle(11, 6, 3.6, SAND)
    b += ellipse(11, 3.8, 4.4, 2.2, OLIVE_D)
    if pose == "fire":
        b += line(11, 13, 22, 12, DARK, 2.2) + line(14, 12, 26, 11.5, DARKER, 1.6)
        if step % 2 == 0:
            b += circle(27, 11.5, 2.5, "#ffcf5a", 0.9)
    elif pose == "shout":
        b += line(12, 12, 18, 4 + step, shade(col, 0.7), 2.2) + circle(14, 7, 1.2, DARK)
        b += line(6, 16, 16, 6, DARK, 1.8)
    else:
        b += line(6, 18, 16, 6, DARK, 1.8) + line(13, 12, 15, 18, shade(col, 0.7), 2)
    return b


def infantry():
    save("soldier_walk_sp", 28, 32, [soldier("walk", i) for i in range(4)], (14, 16), (6, 2, 20, 32))
    save("soldier_fire_sp", 28, 32, [soldier("fire", i) for i in range(2)], (14, 16), (6, 2, 20, 32))
    save("soldier_idle_sp", 28, 32, [soldier("idle", 1, SAND_D)], (14, 16), (6, 2, 20, 32))
    save("soldier_shout_sp", 28, 32, [soldier("shout", i, SAND_D) for i in range(4)], (14, 16), (6, 2, 20, 32))


def blast_targets():
    # A fuel tank on legs, a munitions depot, stacked barrels and crates.
    w, h = 70, 56
    b = line(14, 34, 10, 56, DARK, 3) + line(56, 34, 60, 56, DARK, 3)
    b += rect(4, 12, 62, 26, SAND, rx=13, stroke=SAND_D) + rect(10, 22, 50, 4, RED, 0.8)
    save("explosive_fuel_sp", w, h, [b], (35, 28), (2, 10, 68, 56))
    w, h = 90, 50
    b = poly([(2, 20), (45, 4), (88, 20)], OLIVE_D) + rect(6, 20, 78, 30, OLIVE, stroke=OLIVE_D)
    b += rect(36, 30, 18, 20, DARK) + poly([(14, 28), (22, 28), (18, 36)], "#ffcf5a")
    save("explosive_depot_sp", w, h, [b], (45, 25), (2, 4, 88, 50))
    w, h = 60, 44
    b = ""
    for cx, cy in ((12, 32), (30, 32), (48, 32), (21, 12), (39, 12)):
        b += rect(cx - 8, cy - 10, 16, 20, RED, rx=3, stroke=shade(RED, 0.6)) + line(cx - 8, cy, cx + 8, cy, DARK, 1.5)
    save("explosive_barrels_sp", w, h, [b], (30, 22), (2, 2, 58, 44))
    w, h = 60, 40
    b = ""
    for cx, cy, c in ((2, 20, SAND_D), (30, 20, SAND), (16, 0, SAND_D)):
        b += rect(cx, cy, 28, 20, c, stroke=shade(c, 0.6)) + line(cx, cy, cx + 28, cy + 20, shade(c, 0.6), 1.5)
    save("explosive_crates_sp", w, h, [b], (30, 20), (2, 0, 58, 40))


def bridge():
    # A steel girder bridge, whole and broken in the middle. Its end legs
    # reach 78 px under the deck's line: over a river they stand on the
    # banks' slopes where the water begins, over a gorge on its abutments.
    w, h = 320, 108
    frames = []
    for broken in (False, True):
        b = ""
        deck = [(0, 30), (w, 30), (w, 40), (0, 40)]
        if not broken:
            b += poly(deck, STEEL_D)
            for x in range(0, w, 40):
                b += line(x, 30, x + 20, 6, STEEL, 3) + line(x + 20, 6, x + 40, 30, STEEL, 3)
            b += line(0, 6, w, 6, STEEL, 3)
        else:
            b += poly([(0, 30), (130, 30), (140, 52), (0, 40)], STEEL_D)
            b += poly([(190, 52), (200, 30), (w, 30), (w, 40)], STEEL_D)
            for x in range(0, 120, 40):
                b += line(x, 30, x + 20, 6, STEEL, 3) + line(x + 20, 6, x + 40, 30, STEEL, 3)
            for x in range(200, w, 40):
                b += line(x, 30, x + 20, 6, STEEL, 3) + line(x + 20, 6, x + 40, 30, STEEL, 3)
            b += circle(165, 40, 14, DARK, 0.6) + poly([(150, 40), (160, 22), (170, 40)], "#ff8a3d", 0.9)
        b += rect(20, 40, 14, h - 40, SAND_D) + rect(w - 34, 40, 14, h - 40, SAND_D)
        frames.append(b)
    # Vehicles meet the bridge at its middle, where it breaks: the box fills
    # the gap the gorge's ground leaves under the deck and stands 6 px over
    # the deck, so that whatever drives or walks on the deck meets it.
    save("bridge_sp", w, h, frames, (160, 30), (136, 24, 184, 70))
    w, h = 40, 90
    b = rect(8, 10, 24, 80, SAND_D, stroke=shade(SAND_D, 0.6)) + rect(2, 2, 36, 10, STEEL_D)
    for y in range(20, 90, 14):
        b += line(8, y, 32, y, shade(SAND_D, 0.7), 1.5)
    save("bridge_pier_sp", w, h, [b], (20, 45), (2, 2, 38, 90))
    w, h = 160, 24
    b = rect(0, 8, w, 10, STEEL_D)
    for x in range(0, w, 20):
        b += line(x, 18, x + 10, 2, STEEL, 2.5) + line(x + 10, 2, x + 20, 18, STEEL, 2.5)
    save("bridge_span_sp", w, h, [b], (80, 12), (0, 0, 160, 24))


if __name__ == "__main__":
    warships()
    infantry()
    blast_targets()
    bridge()
    print(M.save())
