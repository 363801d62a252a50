#!/usr/bin/env python3
"""Draws the battlefield's ground vehicles, guns, gun mounts and rounds as flat
side-view SVG, facing right, and writes assets/sprites/vehicles.json.

A vehicle's origin is the middle of its deck: the point its carried turret
sits on, and the pivot it tilts about on a slope."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE,  # noqa: E402
                 RED, poly, circle, ellipse, rect, line, shade)

FOLDER = "vehicles"
M = art.Manifest("vehicles", "battle")


def save(name, w, h, body, origin, box, frames_bodies=None):
    if frames_bodies:
        files = [art.write(FOLDER, f"{name}_{i}.svg", w, h, b) for i, b in enumerate(frames_bodies)]
    else:
        files = [art.write(FOLDER, f"{name}.svg", w, h, body)]
    M.add(name, files, (w, h), origin, box=box)


# ---------------------------------------------------------------- parts

def tracks(x0, x1, top, bottom, wheels=5, col=DARK):
    """A track run with its road wheels, sprocket and idler."""
    r = (bottom - top) / 2
    body = rect(x0, top, x1 - x0, bottom - top, col, rx=r)
    body += rect(x0 + 3, top + 3, x1 - x0 - 6, bottom - top - 6, DARKER, rx=r - 3)
    step = (x1 - x0 - 2 * r) / max(1, wheels - 1)
    for i in range(wheels):
        cx = x0 + r + i * step
        body += circle(cx, top + r, r - 4, STEEL_D) + circle(cx, top + r, (r - 4) * 0.45, STEEL)
    # Track links along the top run.
    for x in range(int(x0 + r), int(x1 - r), 6):
        body += line(x, top + 1.5, x + 3, top + 1.5, STEEL_D, 1.2)
    return body


def wheel(cx, cy, r):
    return circle(cx, cy, r, DARKER) + circle(cx, cy, r * 0.55, STEEL_D) + circle(cx, cy, r * 0.2, STEEL)


def hatch_details(x, y, col):
    return rect(x, y, 10, 3, shade(col, 0.7), rx=1)


def tank(w, h, col, barrel=1.0, turret=True, turret_w=0.42, long_hull=False, cupola=True, dug=False):
    """A main battle tank: tracks, a sloped hull, a turret with its gun."""
    deck = h * 0.52
    b = ""
    b += tracks(w * 0.06, w * 0.9, h * 0.66, h - 1, wheels=6 if long_hull else 5)
    # Hull: glacis at the front (right), skirt over the tracks.
    b += poly([(w * 0.03, deck), (w * 0.78, deck), (w * 0.97, h * 0.62), (w * 0.9, h * 0.74),
               (w * 0.06, h * 0.74), (w * 0.02, h * 0.64)], col, stroke=shade(col, 0.6), sw=1)
    b += rect(w * 0.06, h * 0.64, w * 0.84, h * 0.08, shade(col, 0.82))
    for i in range(6):
        b += line(w * (0.1 + i * 0.13), h * 0.64, w * (0.1 + i * 0.13), h * 0.72, shade(col, 0.65), 1)
    if turret:
        tx0, tx1 = w * (0.5 - turret_w / 2 - 0.05), w * (0.5 + turret_w / 2)
        ttop = h * 0.28
        b += poly([(tx0, deck), (tx0 + 4, ttop + 4), (tx0 + 12, ttop), (tx1 - 6, ttop),
                   (tx1 + 6, ttop + (deck - ttop) * 0.55), (tx1, deck)], shade(col, 1.08),
                  stroke=shade(col, 0.6), sw=1)
        # The gun with its mantlet and muzzle brake.
        gy = ttop + (deck - ttop) * 0.45
        gx1 = min(w - 1, tx1 + w * 0.42 * barrel)
        b += rect(tx1 + 2, gy - 3, 8, 6, shade(col, 0.75), rx=1)
        b += rect(tx1 + 8, gy - 1.8, gx1 - tx1 - 8, 3.6, shade(col, 0.7))
        b += rect(gx1 - 6, gy - 2.6, 6, 5.2, shade(col, 0.55), rx=1)
        b += hatch_details(tx0 + 10, ttop - 2, col)
        if cupola:
            b += rect(tx0 + 6, ttop - 6, 12, 6, shade(col, 0.9), rx=2)
            b += line(tx0 + 12, ttop - 6, tx0 + 24, ttop - 9, DARK, 1.5)
        # A stowage box at the turret's back.
        b += rect(tx0 - 6, ttop + 6, 8, deck - ttop - 8, shade(col, 0.85), rx=1)
    if dug:
        b += poly([(0, h), (w * 0.12, h * 0.7), (w * 0.3, h * 0.66), (w * 0.7, h * 0.66), (w * 0.88, h * 0.7),
                   (w, h)], SAND_D, stroke=shade(SAND_D, 0.8), sw=1)
    return b, deck


def hull_only(w, h, col):
    """A tracked hull with an open turret ring: the carried gun sits on it."""
    deck = h * 0.5
    b = tracks(w * 0.06, w * 0.9, h * 0.62, h - 1)
    b += poly([(w * 0.03, deck), (w * 0.8, deck), (w * 0.97, h * 0.6), (w * 0.9, h * 0.72),
               (w * 0.06, h * 0.72), (w * 0.02, h * 0.6)], col, stroke=shade(col, 0.6), sw=1)
    b += rect(w * 0.3, deck - 6, w * 0.36, 6, shade(col, 0.85), rx=2)
    b += rect(w * 0.06, h * 0.62, w * 0.84, h * 0.08, shade(col, 0.82))
    b += rect(w * 0.72, deck - 4, 9, 4, DARK, rx=1)
    return b, deck


def wheeled(w, h, col, kind):
    """Wheeled vehicles: apc, truck, armoured car, pickup, jeep."""
    b = ""
    r = h * 0.17
    ground = h - 1
    cy = ground - r
    if kind in ("apc", "apc2"):
        deck = h * 0.38
        b += poly([(w * 0.04, deck + 6), (w * 0.12, deck), (w * 0.8, deck), (w * 0.97, h * 0.55),
                   (w * 0.94, h * 0.76), (w * 0.04, h * 0.76)], col, stroke=shade(col, 0.6), sw=1)
        for fx in (0.16, 0.34, 0.62, 0.8):
            b += wheel(w * fx, cy, r)
        for fx in (0.22, 0.36, 0.5):
            b += rect(w * fx, h * 0.5, 6, 4, DARK, rx=1)  # firing ports
        b += rect(w * 0.4, deck - 7, 16, 7, shade(col, 0.9), rx=2)
        b += line(w * 0.4 + 14, deck - 4, w * 0.4 + 34, deck - 5, DARK, 2.2)
        if kind == "apc2":
            b += rect(w * 0.12, deck - 5, 12, 5, shade(col, 0.85), rx=1)
            b += line(w * 0.08, deck, w * 0.06, deck - 18, DARK, 1)
    elif kind == "truck":
        deck = h * 0.3
        b += rect(w * 0.02, deck, w * 0.62, h * 0.46, shade(col, 0.95), rx=3)  # canvas cargo
        for i in range(5):
            b += line(w * (0.06 + i * 0.12), deck + 2, w * (0.06 + i * 0.12), deck + h * 0.44, shade(col, 0.75), 1.2)
        b += poly([(w * 0.66, h * 0.76), (w * 0.66, deck + 4), (w * 0.84, deck + 4), (w * 0.97, h * 0.52),
                   (w * 0.98, h * 0.76)], col, stroke=shade(col, 0.6), sw=1)
        b += poly([(w * 0.7, deck + 8), (w * 0.82, deck + 8), (w * 0.92, h * 0.5), (w * 0.7, h * 0.5)], SKY_D)
        b += rect(w * 0.02, h * 0.74, w * 0.96, h * 0.06, DARK)
        for fx in (0.14, 0.3, 0.82):
            b += wheel(w * fx, cy, r)
    elif kind == "armoured":
        deck = h * 0.4
        b += poly([(w * 0.05, deck + 8), (w * 0.16, deck), (w * 0.76, deck), (w * 0.96, h * 0.58),
                   (w * 0.92, h * 0.78), (w * 0.05, h * 0.78)], col, stroke=shade(col, 0.6), sw=1)
        b += rect(w * 0.36, deck - 9, w * 0.24, 9, shade(col, 1.06), rx=2)
        b += line(w * 0.58, deck - 5, w * 0.9, deck - 6, DARK, 2.5)
        b += poly([(w * 0.72, deck + 3), (w * 0.82, deck + 3), (w * 0.88, h * 0.55), (w * 0.72, h * 0.55)], SKY_D)
        for fx in (0.2, 0.4, 0.76):
            b += wheel(w * fx, cy, r * 1.05)
    elif kind in ("pickup", "pickup_gun"):
        deck = h * 0.46
        b += rect(w * 0.03, deck, w * 0.5, h * 0.28, col, rx=2)  # the bed
        b += poly([(w * 0.53, h * 0.74), (w * 0.53, h * 0.26), (w * 0.72, h * 0.26), (w * 0.82, deck),
                   (w * 0.98, h * 0.52), (w * 0.98, h * 0.74)], col, stroke=shade(col, 0.6), sw=1)
        b += poly([(w * 0.57, h * 0.31), (w * 0.7, h * 0.31), (w * 0.78, deck - 1), (w * 0.57, deck - 1)], SKY_D)
        b += rect(w * 0.03, h * 0.72, w * 0.95, h * 0.05, DARK)
        for fx in (0.2, 0.8):
            b += wheel(w * fx, cy, r)
        if kind == "pickup_gun":
            b += line(w * 0.26, deck, w * 0.26, deck - 14, DARK, 2.5)  # the mount
            b += rect(w * 0.18, deck - 20, 18, 7, STEEL_D, rx=2)
            b += line(w * 0.3, deck - 17, w * 0.56, deck - 22, DARKER, 2.5)
            b += rect(w * 0.2, deck - 14, 12, 8, STEEL, rx=1)  # gun shield
    elif kind == "jeep":
        deck = h * 0.44
        b += poly([(w * 0.04, h * 0.74), (w * 0.04, deck), (w * 0.7, deck), (w * 0.96, h * 0.54),
                   (w * 0.96, h * 0.74)], col, stroke=shade(col, 0.6), sw=1)
        b += line(w * 0.62, deck, w * 0.56, h * 0.18, DARK, 2)  # windscreen frame
        b += line(w * 0.56, h * 0.18, w * 0.2, h * 0.18, DARK, 1.5)  # roll bar
        b += line(w * 0.2, h * 0.18, w * 0.18, deck, DARK, 1.5)
        b += circle(w * 0.06, h * 0.56, r * 0.8, DARKER)  # spare wheel
        for fx in (0.22, 0.78):
            b += wheel(w * fx, cy, r * 1.1)
    return b, deck


def save_vehicle(name, w, h, body, deck, box_top=None):
    top = box_top if box_top is not None else 0
    save(name, w, h, body, (w / 2, round(deck)), (2, top, w - 2, h))


# ---------------------------------------------------------------- vehicles

def vehicles():
    b, d = tank(110, 48, OLIVE)
    save_vehicle("veh_abrams_sp", 110, 48, b, d, 12)
    b, d = tank(120, 50, SAND, barrel=1.1, long_hull=True)
    save_vehicle("veh_heavy_tank_sp", 120, 50, b, d, 12)
    b, d = tank(120, 50, STEEL, barrel=1.05, long_hull=True)
    save_vehicle("veh_heavy_tank2_sp", 120, 50, b, d, 12)
    b, d = tank(124, 52, OLIVE_D, barrel=1.1, long_hull=True)
    save_vehicle("veh_heavy_tank3_sp", 124, 52, b, d, 12)
    b, d = tank(90, 40, SAND_D, barrel=0.8, turret_w=0.36, cupola=False)
    save_vehicle("veh_light_tank_sp", 90, 40, b, d, 10)
    b, d = hull_only(104, 44, OLIVE)
    save_vehicle("veh_mg_tank_sp", 104, 44, b, d, 14)
    b, d = hull_only(110, 46, SAND_D)
    save_vehicle("veh_flak_hull_sp", 110, 46, b, d, 14)
    for name, w, h, col, kind in [("veh_apc_sp", 104, 46, OLIVE, "apc"), ("veh_apc2_sp", 104, 46, SAND_D, "apc2"),
                                  ("veh_truck_sp", 112, 52, OLIVE, "truck"),
                                  ("veh_armoured_car_sp", 96, 44, STEEL, "armoured"),
                                  ("veh_pickup_sp", 92, 40, SAND, "pickup"),
                                  ("veh_pickup_gun_sp", 92, 44, WHITE, "pickup_gun"),
                                  ("veh_jeep_sp", 80, 38, OLIVE_D, "jeep")]:
        b, d = wheeled(w, h, col, kind)
        save_vehicle(name, w, h, b, d, 6)
    # The allied truck in steel, with its tarp on (01) and off (02).
    b, d = wheeled(112, 52, STEEL, "truck")
    b += rect(30, 20, 14, 8, SKY, rx=1)  # the allied marking on the tarp
    save_vehicle("truk_iran_ap01", 112, 52, b, d, 6)
    b2 = ""
    b2 += rect(2, 30, 70, 10, shade(STEEL, 0.8), rx=1)  # the open bed with crates
    for i, x in enumerate((6, 24, 42)):
        b2 += rect(x, 22 - (i % 2) * 4, 16, 12 + (i % 2) * 4, SAND_D, stroke=shade(SAND_D, 0.7), sw=1)
    b2 += poly([(74, 40), (74, 19), (94, 19), (109, 27), (110, 40)], STEEL, stroke=STEEL_D, sw=1)
    b2 += poly([(78, 23), (92, 23), (103, 28), (78, 28)], SKY_D)
    b2 += rect(2, 38, 108, 3, DARK) + wheel(16, 42, 9) + wheel(34, 42, 9) + wheel(92, 42, 9)
    save_vehicle("truk_iran_ap02", 112, 52, b2, d, 6)
    # The allied motorcycle with its rider.
    w, h = 56, 40
    b = wheel(10, 31, 8) + wheel(46, 31, 8)
    b += poly([(10, 31), (22, 20), (38, 20), (46, 31), (34, 26), (20, 27)], STEEL_D, stroke=DARK, sw=1)
    b += rect(20, 17, 16, 6, STEEL, rx=2)  # tank and seat
    b += line(38, 20, 44, 12, DARK, 2) + line(42, 12, 47, 12, DARK, 2)
    b += poly([(24, 18), (28, 6), (34, 6), (38, 14), (32, 18)], OLIVE, stroke=OLIVE_D, sw=1)  # rider
    b += circle(31, 4, 4, OLIVE_D) + line(34, 10, 43, 12, OLIVE, 2.5) + line(28, 18, 34, 26, OLIVE_D, 3)
    save("veh_motor_sp", w, h, b, (28, 20), (4, 2, 52, 39))


# ---------------------------------------------------------------- stationary

def stationary():
    frames = []
    for f in range(4):
        col = OLIVE if f != 1 else SAND_D
        if f >= 2:
            col = shade(col, 0.6)
        b, d = tank(110, 48, col, dug=True)
        if f >= 2:
            b += circle(60, 22, 8, DARKER, 0.5) + circle(38, 30, 5, DARKER, 0.6)
            b += poly([(52, 14), (56, 6), (60, 14)], RED, 0.8)
        frames.append(b)
    save("stat_tank_sp", 110, 48, None, (55, 25), (4, 12, 106, 48), frames)
    frames = []
    for f in range(4):
        col = OLIVE if f != 1 else SAND_D
        if f >= 2:
            col = shade(col, 0.6)
        w, h = 100, 52
        b = wheel(44, 42, 10)
        b += poly([(40, 40), (8, 50), (12, 52), (44, 44)], shade(col, 0.8))  # trail legs
        b += poly([(30, 26), (58, 24), (62, 40), (30, 42)], col, stroke=shade(col, 0.6), sw=1)  # shield
        b += rect(40, 20, 56, 6, shade(col, 0.7), rx=2)  # barrel, raised a little
        b = art.group(b, "rotate(-12 44 30)")
        b += rect(14, 44, 72, 8, SAND_D, rx=3)  # sandbag base
        for x in range(16, 84, 12):
            b += ellipse(x + 5, 46, 6, 3, shade(SAND_D, 0.9))
        if f >= 2:
            b += circle(50, 30, 7, DARKER, 0.5)
        frames.append(b)
    save("artillery_sp", 100, 52, None, (50, 30), (8, 10, 94, 52), frames)
    frames = []
    for f in range(4):
        w, h = 150, 64
        b = ""
        b += poly([(10, 30), (40, 22), (104, 20), (130, 30), (132, 44), (100, 52), (30, 50), (14, 40)], OLIVE,
                  stroke=OLIVE_D, sw=1)
        b += poly([(104, 24), (124, 30), (126, 40), (104, 40)], SKY_D)
        for x in (48, 62, 76):
            b += rect(x, 30, 9, 8, SKY_D, rx=2)
        b += poly([(10, 30), (0, 22), (4, 20), (14, 28)], OLIVE_D)  # tail
        b += line(4, 14, 4, 30, DARK, 1.5)
        b += rect(64, 14, 24, 7, OLIVE_D, rx=2)  # engines
        b += line(46, 56, 110, 56, DARK, 2) + line(60, 50, 60, 56, DARK, 1.5) + line(96, 50, 96, 56, DARK, 1.5)
        # The rotor seen edge-on: its blades sweep through four positions.
        spread = [70, 46, 22, 58][f]
        b += line(76 - spread, 11, 76 + spread, 11, DARKER, 2.5)
        b += line(76 - spread * 0.3, 11, 76 + spread * 0.3, 11, STEEL_D, 3)
        b += rect(73, 8, 6, 6, DARK, rx=1)
        frames.append(b)
    save("mil8_sp", 150, 64, None, (75, 36), (8, 14, 134, 58), frames)


# ---------------------------------------------------------------- guns

def guns():
    # The machine gun: a swivel with a barrel along +x from its pivot.
    w, h = 48, 24
    b = circle(12, 16, 6, STEEL_D) + rect(8, 11, 16, 8, STEEL, rx=2)
    b += rect(20, 13.5, 24, 3, DARKER) + rect(40, 12.5, 6, 5, DARK, rx=1)
    b += rect(14, 18, 6, 6, DARK)  # ammunition box
    save("turret_mg_sp", w, h, b, (12, 16), (4, 8, 46, 24))
    # The flak gun: two long barrels over a shielded cradle.
    w, h = 70, 40
    b = poly([(6, 38), (10, 22), (28, 18), (34, 38)], SAND_D, stroke=shade(SAND_D, 0.6), sw=1)
    b += rect(18, 18, 50, 3.4, DARK) + rect(18, 25, 48, 3.4, DARK)
    b += rect(60, 17, 8, 5, DARKER, rx=1) + rect(58, 24, 8, 5, DARKER, rx=1)
    b += circle(20, 24, 7, shade(SAND_D, 0.8))
    save("turret_flak_sp", w, h, b, (20, 24), (4, 14, 68, 40))
    # The allied anti-aircraft gun, in steel with the sky-blue band.
    b = poly([(6, 38), (10, 22), (28, 18), (34, 38)], STEEL, stroke=STEEL_D, sw=1)
    b += rect(12, 28, 18, 4, SKY)
    b += rect(18, 20, 50, 3.4, DARK) + rect(18, 27, 48, 3.4, DARK)
    b += circle(20, 24, 7, STEEL_D)
    save("turret_allied_sp", 70, 40, b, (20, 24), (4, 14, 68, 40))


def sandbags(w, y, rows, col=SAND):
    b = ""
    for r in range(rows):
        off = 6 if r % 2 else 0
        for x in range(2 + off, w - 8, 14):
            b += ellipse(x + 7, y + r * 7, 7.5, 4, col if (x // 14 + r) % 3 else shade(col, 0.9),
                         stroke=shade(col, 0.7), sw=0.8)
    return b


def mounts():
    w, h = 84, 34
    b = sandbags(w, 14, 3)
    save("mount_gun_sp", w, h, b, (42, 12), (2, 8, 82, 34))
    b = rect(6, 14, 72, 20, STEEL, stroke=STEEL_D, sw=1.5) + rect(6, 14, 72, 4, STEEL_D)
    for x in range(12, 76, 16):
        b += rect(x, 24, 8, 3, STEEL_D)
    save("mount_flak_sp", w, h, b, (42, 12), (2, 10, 82, 34))
    b = sandbags(w, 14, 3, SAND_D) + rect(36, 18, 12, 6, SKY, rx=1)
    save("mount_allied_sp", w, h, b, (42, 12), (2, 8, 82, 34))
    # The allied nest: sandbags under a timber roof.
    w, h = 90, 48
    b = rect(8, 8, 74, 5, shade(SAND_D, 0.7)) + line(12, 13, 12, 28, shade(SAND_D, 0.6), 3)
    b += line(78, 13, 78, 28, shade(SAND_D, 0.6), 3)
    b += sandbags(w, 28, 3, SAND_D) + rect(6, 2, 78, 6, OLIVE, rx=2)
    save("nest_sp", w, h, b, (45, 24), (4, 2, 86, 48))


def rounds():
    b = line(2, 2.5, 14, 2.5, "#ffb347", 2.4) + line(10, 2.5, 15, 2.5, WHITE, 1.6)
    save("round_ter1_sp", 16, 5, b, (8, 2.5), (0, 0, 16, 5))
    b = ellipse(7, 3.5, 6, 2.6, DARK) + circle(11, 3.5, 1.6, "#ffb347")
    save("round_flak_sp", 14, 7, b, (7, 3.5), (0, 0, 14, 7))
    b = line(2, 2.5, 14, 2.5, SKY, 2.4) + line(10, 2.5, 15, 2.5, WHITE, 1.6)
    save("round_ter11_sp", 16, 5, b, (8, 2.5), (0, 0, 16, 5))
    for n, flash in ((1, False), (2, True)):
        frames = []
        for f in range(6):
            t = (f + 1) / 6
            b = ""
            if flash and f < 2:
                b += circle(32, 32, 10 + 8 * f, "#ffcf5a", 0.9 - 0.3 * f)
            for i in range(7):
                a = i * 2 * math.pi / 7 + n
                rr = 6 + 16 * t
                b += circle(32 + math.cos(a) * rr * 0.6, 32 + math.sin(a) * rr * 0.6, 6 + 8 * t,
                            shade(DARK, 1 + 0.3 * (i % 3)), max(0.1, 0.85 - 0.6 * t))
            if f < 3:
                b += circle(32, 32, 5 - f, "#ff8a3d", 0.9)
            frames.append(b)
        save(f"flak_burst{n}_sp", 64, 64, None, (32, 32), (16, 16, 48, 48), frames)


if __name__ == "__main__":
    vehicles()
    stationary()
    guns()
    mounts()
    rounds()
    print(M.save())
