#!/usr/bin/env python3
"""Draws the missiles, their launchers and the aircraft of both sides that
fight over the battlefield (enemy fighters, the drone, the enemy helicopter,
the wingman, flares and the enemy bomb), and writes assets/sprites/air.json.

Aircraft face right with the nose at the right edge; missiles likewise.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

M = art.Manifest("air", "battle")
FOLDER = "air"


def sprite(name, w, h, origin, frames, box=None, outline=None):
    files = [art.write(FOLDER, f"{name}_{i}.svg" if len(frames) > 1 else f"{name}.svg", w, h, body)
             for i, body in enumerate(frames)]
    M.add(name, files, (w, h), origin, box=box, outline=outline)


# ---- missiles -----------------------------------------------------------------------------

def missile(length, body, fins, nose, flame):
    h = 14
    cy = h / 2
    b = art.poly([(6, cy - 2.2), (length - 8, cy - 2.2), (length, cy), (length - 8, cy + 2.2), (6, cy + 2.2)], body)
    b += art.poly([(length - 8, cy - 2.2), (length, cy), (length - 8, cy + 2.2)], nose)
    b += art.poly([(6, cy - 2.2), (2, cy - 6), (11, cy - 2.2)], fins)
    b += art.poly([(6, cy + 2.2), (2, cy + 6), (11, cy + 2.2)], fins)
    b += art.poly([(length * 0.55, cy - 2.2), (length * 0.48, cy - 5), (length * 0.62, cy - 2.2)], fins)
    b += art.ellipse(3, cy, 3, 1.6, flame, 0.9)
    return b, length, h


for name, length, body, fins, nose in [
        ("enemy_missile_sp", 34, art.WHITE, art.OLIVE, art.RED),
        ("sam_missile_sp", 44, art.SAND, art.STEEL_D, art.DARK),
        ("fighter_missile_sp", 28, art.STEEL, art.DARK, art.SAND_D),
        ("story_missile_sp", 40, art.WHITE, art.STEEL_D, art.RED),
        ("allied_missile_sp", 32, art.SKY, art.STEEL_D, art.WHITE)]:
    b, w, h = missile(length, body, fins, nose, art.GOLD)
    sprite(name, w, h, (w / 2, h / 2), [b], box=(0, 4, w, h - 4))


# ---- launchers -------------------------------------------------------------------------------

def ground_base(w, h, col):
    return (art.rect(4, h - 14, w - 8, 10, col, rx=2) +
            "".join(art.circle(12 + i * ((w - 24) / 3), h - 4, 4, art.DARK) for i in range(4)))


def sam_site(frame):
    w, h = 110, 80
    a = 55 * frame / 19  # the rail rises from flat to 55 degrees
    px, py = 70, h - 16
    rail = [(px, py), (px - 52 * math.cos(math.radians(a)), py - 52 * math.sin(math.radians(a)))]
    dx, dy = -math.sin(math.radians(a)) * 4, math.cos(math.radians(a)) * 4
    b = ground_base(w, h, art.OLIVE)
    b += art.rect(60, h - 24, 30, 10, art.OLIVE_D, rx=2)
    b += art.poly([(rail[0][0] + dx, rail[0][1] + dy), (rail[1][0] + dx, rail[1][1] + dy),
                   (rail[1][0] - dx, rail[1][1] - dy), (rail[0][0] - dx, rail[0][1] - dy)], art.STEEL_D)
    tip = rail[1]
    b += art.line(rail[0][0], rail[0][1] - 4, tip[0], tip[1] - 4, art.SAND, 4)
    b += art.circle(tip[0], tip[1] - 4, 2.5, art.DARK)
    return b


sprite("sam_site_sp", 110, 80, (55, 70), [sam_site(f) for f in range(20)], box=(6, 40, 104, 80))


def small_site(frame):
    w, h = 70, 50
    b = art.rect(6, h - 12, w - 12, 12, art.SAND_D, rx=2)
    for i in range(3):
        y = h - 20 - i * 6
        b += art.rect(16, y, 40, 4, art.STEEL if frame < 2 else art.DARK, rx=1)
        b += art.poly([(56, y), (62, y + 2), (56, y + 4)], art.RED if frame < 2 else art.DARKER)
    if frame >= 1:
        b += art.circle(30, h - 24, 5 + frame, art.DARKER, 0.6)
    if frame >= 2:
        b += art.poly([(20, h - 12), (28, h - 30), (34, h - 16), (44, h - 34), (50, h - 12)], art.GOLD, 0.8)
    return b


sprite("small_site_sp", 70, 50, (35, 40), [small_site(f) for f in range(4)], box=(6, 20, 64, 50))


def truck(rails, cab_col, hull_col):
    w, h = 110, 50
    b = art.rect(6, h - 22, 74, 14, hull_col, rx=2)
    b += art.poly([(80, h - 8), (80, h - 30), (96, h - 30), (104, h - 18), (104, h - 8)], cab_col)
    b += art.poly([(84, h - 28), (94, h - 28), (100, h - 19), (84, h - 19)], art.SKY)
    for i in range(rails):
        y = h - 28 - i * 5
        b += art.poly([(12, y), (70, y - 12), (72, y - 8), (14, y + 4)], art.STEEL)
        b += art.poly([(70, y - 12), (78, y - 13), (72, y - 8)], art.RED)
    for cx in (20, 44, 92):
        b += art.circle(cx, h - 7, 7, art.DARK) + art.circle(cx, h - 7, 3, art.STEEL)
    return b


sprite("missile_truck_sp", 110, 50, (55, 26), [truck(2, art.OLIVE, art.OLIVE_D)], box=(4, 10, 106, 50))
sprite("rocket_tank_sp", 110, 50, (55, 26), [truck(1, art.SAND_D, art.SAND)], box=(4, 10, 106, 50))


def story_site():
    w, h = 80, 60
    b = art.rect(8, h - 14, w - 16, 14, art.STEEL_D, rx=3)
    b += art.poly([(28, h - 14), (52, h - 14), (46, h - 30), (34, h - 30)], art.STEEL)
    b += art.line(40, h - 30, 62, h - 52, art.DARK, 5)
    return b


sprite("story_site_sp", 80, 60, (40, 50), [story_site()], box=(8, 20, 72, 60))


def allied_launcher(frame):
    w, h = 80, 56
    b = art.rect(6, h - 12, w - 12, 12, art.SKY_D, rx=2)
    turn = [0, 6, -6, 3][frame % 4]
    b += art.group(art.rect(20, h - 28, 44, 8, art.SKY, rx=2) + art.rect(20, h - 36, 44, 8, art.STEEL, rx=2),
                   f"rotate({turn} 40 {h - 24})")
    if frame >= 2:
        b += art.circle(40, h - 20, 8, art.DARKER, 0.6)
    return b


sprite("allied_launcher_sp", 80, 56, (40, 46), [allied_launcher(f) for f in range(4)], box=(6, 16, 74, 56))


# ---- aircraft -----------------------------------------------------------------------------------

def fighter(top, belly, trim, afterburner, delta=False):
    w, h = 110, 44
    cy = 24
    upper = [(4, cy - 4), (30, cy - 6), (70, cy - 6), (92, cy - 4), (108, cy)]
    lower = [(108, cy), (92, cy + 3), (60, cy + 5), (20, cy + 5), (4, cy + 3)]
    b = art.poly(upper + lower, top)
    b += art.poly([(20, cy + 1), (60, cy + 1), (92, cy + 2.5), (60, cy + 5), (20, cy + 5)], belly)
    b += art.poly([(72, cy - 6), (80, cy - 11), (90, cy - 10), (96, cy - 3.5)], art.SKY_D)
    b += art.poly([(6, cy - 4), (12, cy - 20), (22, cy - 20), (34, cy - 6)], trim)
    if delta:
        b += art.poly([(30, cy + 1), (70, cy + 1), (38, cy + 14), (30, cy + 14)], shade(top))
    else:
        b += art.poly([(40, cy + 1), (64, cy + 1), (48, cy + 12), (42, cy + 12)], shade(top))
        b += art.poly([(6, cy), (20, cy), (10, cy + 8), (6, cy + 8)], shade(top))
    b += art.circle(50, cy - 1, 3, trim)
    b += art.ellipse(2, cy, 3, 2.5, afterburner, 0.9)
    return b, w, h


def shade(c):
    return art.shade(c, 0.8)


def fighter_outline():
    return [[4, 20], [30, 18], [70, 18], [92, 20], [108, 24], [92, 27], [60, 29], [20, 29], [4, 27]]


for name, top, belly, trim, delta in [
        ("mig23_sp", art.OLIVE, art.SAND, art.RED, False),
        ("mig23b_sp", art.SAND_D, art.SAND, art.RED, False),
        ("mig21_sp", art.STEEL, art.WHITE, art.RED, True),
        ("wingman_sp", art.SKY_D, art.WHITE, art.GREEN, False)]:
    frames = [fighter(top, belly, trim, c, delta)[0] for c in (art.GOLD, art.WHITE)]
    sprite(name, 110, 44, (55, 24), frames, outline=fighter_outline())


def drone():
    w, h = 70, 30
    b = art.poly([(6, 14), (50, 12), (64, 15), (50, 18), (6, 17)], art.STEEL)
    b += art.poly([(22, 14), (38, 14), (26, 2), (20, 2)], art.STEEL_D)
    b += art.poly([(4, 15), (10, 15), (4, 6)], art.STEEL_D)
    b += art.ellipse(56, 15, 5, 3, art.DARK)
    b += art.line(2, 10, 2, 20, art.DARK, 1.5)
    return b


sprite("drone_sp", 70, 30, (35, 15), [drone(), drone()], box=(2, 4, 66, 20))


def helicopter(frame):
    w, h = 120, 56
    damaged = frame >= 2
    body = art.shade(art.OLIVE, 0.6) if damaged else art.OLIVE
    b = art.poly([(30, 24), (78, 20), (96, 28), (92, 40), (40, 42), (30, 34)], body)
    b += art.poly([(80, 24), (94, 29), (90, 36), (80, 36)], art.SKY_D)
    b += art.poly([(4, 26), (30, 26), (30, 32), (4, 30)], body)
    b += art.poly([(2, 18), (8, 18), (10, 30), (4, 30)], art.OLIVE_D)
    b += art.line(40, 46, 90, 46, art.DARK, 2) + art.line(50, 42, 50, 46, art.DARK, 2) + art.line(80, 42, 80, 46, art.DARK, 2)
    b += art.rect(58, 14, 8, 8, art.DARK)
    blade = 56 if frame % 2 == 0 else 30
    b += art.line(62 - blade, 13, 62 + blade, 13, art.DARKER, 2.5)
    if damaged:
        b += art.circle(50 + 10 * (frame - 2), 30, 6, art.DARKER, 0.6)
        b += art.poly([(44, 26), (50, 18), (54, 26)], art.GOLD, 0.8)
    return b


sprite("enemy_heli_sp", 120, 56, (60, 30), [helicopter(f) for f in range(5)], box=(4, 12, 116, 48))


def flare():
    return art.circle(8, 8, 7, art.GOLD, 0.5) + art.circle(8, 8, 4, art.WHITE)


sprite("enemy_flare_sp", 16, 16, (8, 8), [flare()], box=(2, 2, 14, 14))


def bomb():
    return (art.ellipse(14, 7, 10, 4.5, art.OLIVE_D) + art.poly([(4, 7), (0, 2), (0, 12)], art.DARK) +
            art.line(18, 3, 18, 11, art.SAND, 1.2))


sprite("enemy_bomb_sp", 26, 14, (13, 7), [bomb()], box=(2, 2, 24, 12))


def pilot(frame):
    b = art.circle(10, 6, 4, art.SAND) + art.rect(6, 10, 8, 10, art.OLIVE, rx=2)
    if frame:
        b += art.path("M-2 4 Q10 -8 22 4 Z", art.WHITE, 0.9)
    return b


sprite("enemy_pilot_sp", 22, 24, (11, 12), [pilot(0), pilot(1)], box=(4, 2, 18, 22))

M.save()
