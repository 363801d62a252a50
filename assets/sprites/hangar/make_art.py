#!/usr/bin/env python3
"""Draws the hangar's pictures: the hangar hall, the eleven aircraft panels
(the nine jets from their flight drawings, the two helicopters drawn here),
the arrows, buttons, count icons, stars, lamps and health bar, the
coin-shortage notice, the digits, and the extra-ammunition shop; and writes
their rows to assets/sprites/hangar.json.

Run it from anywhere; it rewrites its own folder.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D, DARK, DARKER, WHITE, GOLD,  # noqa: E402
                 GOLD_EDGE, RED, GREEN, poly, circle, ellipse, rect, line, polyline, path, caption, plate,
                 star_points, linear, radial, group)

M = art.Manifest("hangar")
FOLDER = "hangar"


def put(name, files, size, origin, box=None, outline=None):
    M.add(name, files, size, origin, box=box, outline=outline)


def one(name, fname, w, h, body, origin, box=None):
    put(name, art.write(FOLDER, fname, w, h, body), (w, h), origin, box)


def caption_right(text, right, top, cell, colour, width):
    total = len(text) * 6 * cell - 2 * cell
    return caption(text, right - total / 2, top, cell, colour, width)


# ---------------------------------------------------------------------------
# The hall: ribbed steel walls, roof trusses, the open door onto the airfield,
# the concrete floor, and the plates that carry the labels of the figures.
LEFT_LABELS = [(139, "BOMBS"), (164, "RADAR KM"), (192, "ECM"), (215, "FLARES"), (240, "FUEL %"),
               (264, "BIG BOMBS"), (288, "ROCKETS")]
RIGHT_LABELS = [(219, "AIR REFUEL"), (247, "CLUSTER"), (273, "GUIDED"), (298, "GUN")]


def hall(labels):
    b = linear("wall", [(0, "#3a444d", 1), (1, "#56626d", 1)])
    b += rect(0, 0, 900, 505, "url(#wall)")
    for x in range(0, 900, 36):  # wall ribs
        b += rect(x, 40, 3, 300, STEEL_D, 0.8)
    # the open door: sky, distant ridge and the airfield
    b += linear("sky", [(0, SKY_D, 1), (1, "#cfe6f5", 1)])
    b += rect(250, 70, 400, 260, "url(#sky)")
    b += poly([(250, 280), (320, 250), (390, 268), (470, 240), (560, 262), (650, 246), (650, 330), (250, 330)],
              OLIVE_D, 0.75)
    b += rect(250, 300, 400, 30, SAND, 0.9)
    b += rect(250, 312, 400, 4, WHITE, 0.5)
    for x in range(262, 650, 44):
        b += rect(x, 322, 22, 3, WHITE, 0.7)
    b += ellipse(560, 120, 50, 10, WHITE, 0.6) + ellipse(340, 100, 36, 7, WHITE, 0.5)
    # door frame and sliding leaves
    for x0 in (220, 650):
        b += rect(x0, 60, 30, 275, STEEL, 1, 0, DARKER, 2)
        for y in range(80, 330, 40):
            b += line(x0 + 4, y, x0 + 26, y + 20, STEEL_D, 2)
    b += rect(220, 52, 460, 18, STEEL, 1, 0, DARKER, 2)
    for x in range(232, 680, 24):
        b += poly([(x, 52), (x + 12, 52), (x + 4, 70), (x - 8, 70)], GOLD, 0.85)
    # roof trusses
    b += rect(0, 0, 900, 42, DARKER)
    for x in range(0, 900, 60):
        b += line(x, 42, x + 30, 4, STEEL_D, 3) + line(x + 30, 4, x + 60, 42, STEEL_D, 3)
    b += line(0, 42, 900, 42, STEEL, 4) + line(0, 4, 900, 4, STEEL, 3)
    # floor
    b += linear("floor", [(0, "#8d8a7e", 1), (1, "#5d5b52", 1)])
    b += rect(0, 330, 900, 175, "url(#floor)")
    for x in range(-200, 1100, 90):
        b += line(450 + (x - 450) * 0.35, 330, x, 505, "#4a4941", 1.5, 0.6)
    b += rect(0, 330, 900, 5, GOLD, 0.9)
    for x in range(0, 900, 30):
        b += poly([(x, 330), (x + 14, 330), (x + 9, 335), (x - 5, 335)], DARKER)
    if labels:
        # the figure plates beside the panel
        b += group(plate(160, 190, DARK, SAND, 0.88, 12), "translate(6,126)")
        for y, t in LEFT_LABELS:
            b += caption_right(t, 118, y + 4, 1.45, SAND, 1.5)
            b += line(14, y + 20, 158, y + 20, SAND_D, 0.8, 0.5)
        b += group(plate(206, 146, DARK, SAND, 0.88, 12), "translate(690,168)")
        b += caption("ARMOUR", 735, 180, 1.45, SAND, 1.5)
        for y, t in RIGHT_LABELS:
            b += caption_right(t, 852, y + 4, 1.45, SAND, 1.5)
        b += rect(708, 196, 184, 14, DARKER, 1, 3, STEEL_D, 1.5)  # the health bar's trough
        # the title plate and the upgrade deck
        b += group(plate(210, 44, DARK, GOLD_EDGE, 0.85, 10), "translate(686,86)")
        b += rect(0, 418, 900, 87, DARKER, 0.78)
        b += rect(0, 418, 900, 3, SAND_D)
    else:
        b += rect(0, 60, 900, 350, DARKER, 0.55)
        b += caption("EXTRA AMMUNITION", 450, 80, 2.6, SAND, 2.6)
        # the four slots of the shop row, each with a picture of what it sells
        for cx, icon in ((124, guided), (284, cluster), (441, bomb), (604, rocket)):
            b += group(plate(140, 270, DARK, SAND, 0.9, 12), f"translate({cx - 70},132)")
            b += icon(cx + 8, 228, 1.7)
    return b



# ---------------------------------------------------------------------------
# The aircraft panels: the jets are the straight frame of their flight
# drawing, grown to panel size; the helicopters are drawn here at that size.
PW, PH = 440, 190
JETS = ["f5", "f4", "m2000", "mig29", "typhoon", "f14", "j20", "su30", "f35"]
JET_SPRITES = ["hangar_f5_sp", "hangar_f4_sp", "hangar_m2000_sp", "hangar_mig29_sp", "hangar_typhoon_sp",
               "hangar_f14_sp", "hangar_j20_sp", "hangar_su30_sp", "hangar_f35_sp"]


def jet_panel(file):
    with open(os.path.join(HERE, "..", "flight", "jets", f"{file}_00.svg")) as f:
        text = f.read()
    inner = re.sub(r"^<svg[^>]*>", "", text.strip()).rsplit("</svg>", 1)[0]
    # 120 x 50 with the axis at y 26, drawn 3.5 times over, centred
    return group(inner, f"translate({PW / 2 - 60 * 3.5:.1f},{PH / 2 - 26 * 3.5:.1f}) scale(3.5)")


for file, name in zip(JETS, JET_SPRITES):
    one(name, f"panel_{file}.svg", PW, PH, jet_panel(file), (PW / 2, PH / 2))


def rotor(cx, y, span, blades_col):
    return (rect(cx - 3, y - 10, 6, 12, DARK) + ellipse(cx, y - 12, 9, 4, STEEL_D)
            + poly([(cx - span, y - 14), (cx + span, y - 15), (cx + span, y - 11), (cx - span, y - 12)],
                   blades_col, 0.9))


def cobra():
    c = "#6f7440"
    b = rotor(230, 46, 205, DARKER)
    # tail boom, fin and tail rotor
    b += poly([(60, 92), (196, 80), (200, 104), (60, 100)], c, 1, OLIVE_D, 1.5)
    b += poly([(32, 54), (50, 54), (68, 94), (54, 100)], c, 1, OLIVE_D, 1.5)
    b += circle(44, 60, 22, STEEL, 0.35) + line(22, 60, 66, 60, DARKER, 3)
    b += poly([(70, 100), (96, 100), (90, 110), (74, 110)], OLIVE_D)
    # slim fuselage with the tandem canopy
    b += path("M196 78 C230 66 300 62 350 78 C376 86 392 98 386 110 C360 122 250 126 200 112 Z", c, 1, OLIVE_D, 1.5)
    b += path("M268 72 C290 54 330 56 352 78 L300 86 Z", SKY, 0.95, DARK, 1.5)
    b += line(300, 60, 300, 86, DARK, 2)
    b += rect(214, 66, 50, 14, OLIVE_D, 1, 4)  # engine housing
    b += rect(240, 60, 12, 8, DARK)
    # stub wing with rocket pods, chin gun, skids
    b += poly([(232, 100), (282, 100), (276, 108), (236, 108)], OLIVE_D)
    b += rect(236, 108, 22, 12, DARK, 1, 4) + rect(262, 108, 20, 12, STEEL_D, 1, 4)
    b += rect(376, 112, 26, 4, DARK)
    b += line(230, 120, 236, 140, DARK, 3) + line(330, 120, 326, 140, DARK, 3)
    b += polyline([(200, 142), (360, 142), (372, 134)], DARK, 4)
    b += circle(320, 98, 7, SAND, 1, OLIVE_D, 1)
    return b


def mi24():
    c = "#8c7a52"
    b = rotor(230, 34, 210, DARKER)
    b += poly([(50, 78), (180, 70), (186, 98), (50, 92)], c, 1, SAND_D, 1.5)
    b += poly([(26, 40), (46, 40), (64, 86), (48, 92)], c, 1, SAND_D, 1.5)
    b += circle(40, 54, 24, STEEL, 0.35) + line(16, 54, 64, 54, DARKER, 3)
    # the bulky cabin, the engine deck and the double bubble canopies
    b += path("M180 64 C220 52 320 50 360 70 C392 84 408 102 400 118 C370 132 240 136 186 118 Z", c, 1, SAND_D, 1.5)
    b += rect(196, 44, 110, 22, OLIVE, 1, 8, OLIVE_D, 1.5)
    b += circle(300, 52, 6, DARK) + circle(206, 52, 6, DARK)
    b += path("M344 70 C360 58 384 66 392 88 L352 92 Z", SKY, 0.95, DARK, 1.5)
    b += path("M318 64 C330 52 346 56 350 70 L322 76 Z", SKY, 0.95, DARK, 1.5)
    for x in (226, 250, 274):
        b += rect(x, 82, 16, 12, DARK, 0.85, 2)
    # the stub wings with their pylons, wheels
    b += poly([(206, 100), (292, 96), (300, 104), (210, 110)], OLIVE_D)
    for x in (216, 244, 272):
        b += rect(x, 108, 18, 10, DARK, 1, 3)
    b += line(230, 126, 226, 142, DARK, 3) + circle(226, 146, 7, DARKER)
    b += line(360, 122, 366, 140, DARK, 3) + circle(366, 144, 6, DARKER)
    b += circle(320, 104, 7, SAND, 1, OLIVE_D, 1)
    return b


one("hangar_cobra_sp", "panel_cobra.svg", PW, PH, cobra(), (PW / 2, PH / 2))
one("hangar_mi24_sp", "panel_mi24.svg", PW, PH, mi24(), (PW / 2, PH / 2))

one("shadow_air_sp", "shadow.svg", 360, 36,
    radial("sh", [(0, DARKER, 0.7), (1, DARKER, 0)]) + ellipse(180, 18, 178, 17, "url(#sh)"), (180, -57))

# ---------------------------------------------------------------------------
# Arrows, buttons and their backdrops


def arrow(direction):
    b = circle(32, 32, 29, DARK, 0.92, SAND, 3) + circle(32, 32, 22, STEEL_D, 0.8)
    pts = [(24, 16), (44, 32), (24, 48), (24, 40), (34, 32), (24, 24)]
    if direction < 0:
        pts = [(64 - x, y) for x, y in pts]
    return b + poly(pts, GOLD, 1, GOLD_EDGE, 1.5)


one("arrow_next_sp", "arrow_next.svg", 64, 64, arrow(1), (32, 32))
one("arrow_prev_sp", "arrow_prev.svg", 64, 64, arrow(-1), (32, 32))


def word_button(w, h, text, fill, edge, ink):
    b = poly([(10, 0), (w - 10, 0), (w, h / 2), (w - 10, h), (10, h), (0, h / 2)], fill, 1, edge, 3)
    b += poly([(14, 5), (w - 14, 5), (w - 8, h / 2), (w - 16, h / 2 - 2), (14, h / 2 - 2)], WHITE, 0.18)
    return b + caption(text, w / 2, h / 2 - 9, 3, ink, 3)


one("btn_buy_sp", "buy.svg", 150, 52, word_button(150, 52, "BUY", OLIVE, GOLD, GOLD), (75, 26))
one("btn_select_sp", "select.svg", 190, 52, word_button(190, 52, "SELECT", STEEL, SKY, WHITE), (95, 26))


def banner(w, h, edge):
    b = poly([(0, 10), (w, 10), (w - 20, h / 2 + 5), (w, h), (0, h), (20, h / 2 + 5)], DARKER, 0.72)
    return b + line(0, 12, w, 12, edge, 2) + line(0, h - 2, w, h - 2, edge, 2)


one("buy_back_sp", "buy_back.svg", 604, 110, banner(604, 110, GOLD), (0, 0))
one("select_back_sp", "select_back.svg", 572, 116, banner(572, 116, SKY), (0, 0))

# ---------------------------------------------------------------------------
# The count icons and their stars


def bomb(cx, cy, s, col=OLIVE):
    return (ellipse(cx, cy, 14 * s, 6 * s, col, 1, DARK, 1) + poly(
        [(cx - 12 * s, cy), (cx - 20 * s, cy - 7 * s), (cx - 20 * s, cy + 7 * s)], OLIVE_D)
        + rect(cx + 2 * s, cy - 6 * s, 2 * s, 12 * s, GOLD, 0.8))


def rocket(cx, cy, s, col=STEEL):
    return (rect(cx - 16 * s, cy - 3 * s, 26 * s, 6 * s, col, 1, 2, DARK, 1)
            + poly([(cx + 10 * s, cy - 3 * s), (cx + 18 * s, cy), (cx + 10 * s, cy + 3 * s)], RED)
            + poly([(cx - 16 * s, cy - 3 * s), (cx - 20 * s, cy - 7 * s), (cx - 12 * s, cy - 3 * s)], DARK)
            + poly([(cx - 16 * s, cy + 3 * s), (cx - 20 * s, cy + 7 * s), (cx - 12 * s, cy + 3 * s)], DARK))


def rounds(cx, cy, s):
    b = ""
    for i in range(4):
        x = cx - 14 * s + i * 8 * s
        b += rect(x, cy - 2 * s, 5 * s, 10 * s, GOLD, 1, 1, GOLD_EDGE, 0.8)
        b += path(f"M{x} {cy - 2 * s} Q{x + 2.5 * s} {cy - 10 * s} {x + 5 * s} {cy - 2 * s} Z", "#b87333")
    return b + rect(cx - 16 * s, cy + 6 * s, 32 * s, 3 * s, DARK)


def guided(cx, cy, s):
    return (rect(cx - 18 * s, cy - 2.5 * s, 30 * s, 5 * s, WHITE, 1, 2, STEEL_D, 1)
            + path(f"M{cx + 12 * s} {cy - 2.5 * s} Q{cx + 22 * s} {cy} {cx + 12 * s} {cy + 2.5 * s} Z", STEEL_D)
            + poly([(cx - 2 * s, cy - 2.5 * s), (cx + 2 * s, cy - 8 * s), (cx + 5 * s, cy - 2.5 * s)], STEEL)
            + poly([(cx - 18 * s, cy - 2.5 * s), (cx - 20 * s, cy - 8 * s), (cx - 13 * s, cy - 2.5 * s)], STEEL)
            + rect(cx - 8 * s, cy - 2.5 * s, 3 * s, 5 * s, RED))


def cluster(cx, cy, s):
    b = rect(cx - 16 * s, cy - 6 * s, 28 * s, 12 * s, SAND_D, 1, 5, DARK, 1)
    for i in range(3):
        b += circle(cx - 9 * s + i * 8 * s, cy, 2.5 * s, OLIVE_D)
    return b + poly([(cx + 12 * s, cy - 6 * s), (cx + 18 * s, cy), (cx + 12 * s, cy + 6 * s)], SAND)


ICONS = [("icon_bomb_sp", "icon_bomb.svg", bomb), ("icon_rocket_sp", "icon_rocket.svg", rocket),
         ("icon_gun_sp", "icon_gun.svg", rounds), ("icon_guided_sp", "icon_guided.svg", guided),
         ("icon_cluster_sp", "icon_cluster.svg", cluster)]
for name, fname, draw in ICONS:
    one(name, fname, 48, 28, draw(24, 14, 1.0), (24, 14))

one("star_kind_sp", "star_kind.svg", 26, 26, poly(star_points(13, 13, 12, 5), GOLD, 1, GOLD_EDGE, 1.5), (13, 13))
one("star_full_sp", "star_full.svg", 44, 44,
    circle(22, 22, 21, GOLD, 0.25) + poly(star_points(22, 22, 19, 8), GOLD, 1, GOLD_EDGE, 2), (22, 22))
one("hangar_light_sp", "lamp.svg", 120, 120,
    radial("glow", [(0, "#fff6cf", 0.85), (1, "#fff6cf", 0)]) + ellipse(60, 64, 58, 54, "url(#glow)")
    + poly([(44, 10), (76, 10), (70, 20), (50, 20)], STEEL_D, 1, DARKER, 1) + ellipse(60, 20, 10, 3, "#fff8dc"),
    (60, 10))
one("pross_line_buy", "health_bar.svg", 180, 10,
    linear("hp", [(0, "#7fc24a", 1), (1, GREEN, 1)]) + rect(0, 0, 180, 10, "url(#hp)", 1, 3)
    + rect(2, 1, 176, 3, WHITE, 0.35, 1), (180, -2))

one("hangar_back_sp", "hall.svg", 900, 505, hall(True), (0, 0))
one("shop_back_sp", "shop_hall.svg", 900, 505, hall(False), (0, 0))

# ---------------------------------------------------------------------------
# The six upgrade buttons: cannot afford, can afford, maxed


def upgrade(icon, frame):
    w, h = 84, 44
    fill, edge = [(STEEL_D, "#9a6b60"), (OLIVE, GOLD), (GOLD, GOLD_EDGE)][frame]
    b = poly([(8, 0), (w - 8, 0), (w, 8), (w, h - 8), (w - 8, h), (8, h), (0, h - 8), (0, 8)], fill, 1, edge, 2.5)
    b += icon(30, 22, 0.8)
    if frame == 2:
        b += caption("MAX", 64, 16, 1.6, DARK, 2)
    else:
        b += poly([(64, 10), (74, 22), (68, 22), (68, 34), (60, 34), (60, 22), (54, 22)],
                  GOLD if frame else SAND_D, 1, DARK, 1)
    return b


def heart(cx, cy, s):
    return path(f"M{cx} {cy + 9 * s} C{cx - 16 * s} {cy - 2 * s} {cx - 8 * s} {cy - 12 * s} {cx} {cy - 4 * s} "
                f"C{cx + 8 * s} {cy - 12 * s} {cx + 16 * s} {cy - 2 * s} {cx} {cy + 9 * s} Z", RED, 1, DARK, 1) + \
        rect(cx - 1.5 * s, cy - 5 * s, 3 * s, 9 * s, WHITE) + rect(cx - 4.5 * s, cy - 2 * s, 9 * s, 3 * s, WHITE)


for name, key, icon in [("upgrade_bomb_sp", "bomb", bomb), ("upgrade_rocket_sp", "rocket", rocket),
                        ("upgrade_gun_sp", "gun", rounds), ("upgrade_cluster_sp", "cluster", cluster),
                        ("upgrade_guided_sp", "guided", guided), ("upgrade_health_sp", "health", heart)]:
    files = [art.write(FOLDER, f"up_{key}_{f}.svg", 84, 44, upgrade(icon, f)) for f in range(3)]
    put(name, files, (84, 44), (42, 22))

# ---------------------------------------------------------------------------
# Speed buttons: a column of chevrons with a light running along it


def speed(direction, frame):
    w, h = 20, 44
    b = rect(0, 0, w, h, DARK, 0.9, 5, SKY if direction > 0 else SAND, 1.5)
    for i in range(3):
        y = 8 + i * 11 if direction > 0 else 36 - i * 11
        lit = (frame // 2) % 3 == (2 - i)
        col = GOLD if lit else (SKY if direction > 0 else SAND)
        tip, base = (y - 4, y + 4) if direction > 0 else (y + 4, y - 4)
        b += polyline([(4, base), (10, tip), (16, base)], col, 3)
    return b


for name, key, d in [("speed_up_sp", "up", 1), ("speed_down_sp", "down", -1)]:
    files = [art.write(FOLDER, f"speed_{key}_{f}.svg", 20, 44, speed(d, f)) for f in range(6)]
    put(name, files, (20, 44), (10, 22))

# ---------------------------------------------------------------------------
# The coin-shortage notice, its underline bar, and the digits


def coin(cx, cy, r, turn):
    rx = max(1.5, r * abs(math.cos(turn)))
    return ellipse(cx, cy, rx, r, GOLD, 1, GOLD_EDGE, 2) + ellipse(cx, cy, rx * 0.6, r * 0.6, GOLD_EDGE, 0.5)


def notice(frame):
    w, h = 460, 150
    b = group(plate(w, h, DARK, RED, 0.95, 16), "translate(0,0)")
    b += caption("NOT ENOUGH COINS", 270, 44, 3.4, WHITE, 3.4)
    b += caption("WIN BATTLES TO EARN MORE", 270, 94, 1.8, SAND, 1.8)
    b += coin(62, 75, 34, frame * math.pi / 4)
    return b


put("coin_notice_sp", [art.write(FOLDER, f"notice_{f}.svg", 460, 150, notice(f)) for f in range(4)], (460, 150),
    (230, 75))
one("line_mass_sp", "underline.svg", 300, 6, rect(0, 0, 300, 6, RED, 0.9, 3), (150, -80))
put("digits_sp", [art.write(FOLDER, f"digit_{d}.svg", 12, 16,
                            caption(str(d), 6, 2, 2, DARKER, 4.2) + caption(str(d), 6, 2, 2, WHITE, 2))
                  for d in range(10)], (12, 16), (0, 0))

# ---------------------------------------------------------------------------
# The extra-ammunition shop: four buy buttons and the labelled frame


def ammo_button(icon, frame):
    w, h = 110, 44
    fill, edge = [(OLIVE, GOLD), (OLIVE_D, WHITE), (STEEL_D, "#4a4f55")][frame]
    dy = 2 if frame == 1 else 0
    b = poly([(8, dy), (w - 8, dy), (w, 8 + dy), (w, h - 8 + dy), (w - 8, h), (8, h), (0, h - 8 + dy),
              (0, 8 + dy)], fill, 1, edge, 2.5)
    b += icon(28, 22 + dy, 0.8)
    b += caption("BUY", 80, 15 + dy, 2.2, GOLD if frame != 2 else "#9aa0a6", 2.4)
    return b


for name, key, icon in [("ammo_guided_btn_sp", "guided", guided), ("ammo_cluster_btn_sp", "cluster", cluster),
                        ("ammo_bomb_btn_sp", "bomb", bomb), ("ammo_rocket_btn_sp", "rocket", rocket)]:
    put(name, [art.write(FOLDER, f"ammo_{key}_{f}.svg", 110, 44, ammo_button(icon, f)) for f in range(3)],
        (110, 44), (55, 22))

one("ammo_frame_sp", "ammo_frame.svg", 170, 210, plate(170, 210, DARK, SAND, 0.9, 14)
    + rect(12, 48, 146, 2, SAND_D) + rect(12, 150, 146, 2, SAND_D), (85, 105))

M.save()
