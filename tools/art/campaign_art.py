#!/usr/bin/env python3
"""Draws the campaign's pictures: the jet and helicopter level cards (open and
locked), the target icon, the difficulty buttons, the star rows, the Play
button, the digit font, the total-stars plate, the 19 rank insignia and the
mode buttons of the mode rooms.

Writes assets/sprites/campaign/*.svg and assets/sprites/campaign.json.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D,  # noqa: E402
                 DARK, DARKER, WHITE, GOLD, GOLD_EDGE, RED, GREEN)

FOLDER = "campaign"
M = art.Manifest("campaign")


def put(name, bodies, size, origin, box=None):
    stem = name[:-3]
    files = [art.write(FOLDER, f"{stem}_{i}.svg" if len(bodies) > 1 else f"{stem}.svg", size[0], size[1], b)
             for i, b in enumerate(bodies)]
    M.add(name, files, size, origin, box=box)


# ---- shapes --------------------------------------------------------------------

def star(cx, cy, r, fill, edge):
    return art.poly(art.star_points(cx, cy, r, r * 0.45), fill, stroke=edge, sw=1.5)


def jet(x, y, s, col, canopy=SKY_D):
    p = [(0, 8), (10, 6), (26, 5), (40, 4), (52, 5), (60, 7), (52, 9), (36, 10), (30, 16), (24, 16),
         (20, 10), (8, 10), (2, 14), (0, 14)]
    fin = [(2, 8), (0, 0), (6, 0), (14, 6)]
    can = [(40, 4), (44, 1.5), (50, 3), (52, 5)]
    t = lambda pp: [(x + a * s, y + b * s) for a, b in pp]
    return art.poly(t(p), col) + art.poly(t(fin), col) + art.poly(t(can), canopy)


def heli(x, y, s, col, canopy=SKY_D):
    t = lambda pp: [(x + a * s, y + b * s) for a, b in pp]
    body = [(14, 8), (40, 6), (52, 10), (54, 16), (46, 20), (20, 20), (14, 14)]
    boom = [(0, 8), (16, 9), (16, 13), (0, 11)]
    out = art.poly(t(body), col) + art.poly(t(boom), col)
    out += art.poly(t([(0, 4), (3, 4), (5, 11), (1, 11)]), col)
    out += art.poly(t([(40, 7), (50, 10), (52, 15), (42, 15)]), canopy)
    out += art.line(x + 8 * s, y + 2 * s, x + 62 * s, y + 2 * s, col, 2.2 * s)
    out += art.line(x + 34 * s, y + 2 * s, x + 34 * s, y + 6 * s, col, 2 * s)
    out += art.line(x + 20 * s, y + 24 * s, x + 50 * s, y + 24 * s, col, 1.8 * s)
    out += art.line(x + 26 * s, y + 20 * s, x + 26 * s, y + 24 * s, col, 1.5 * s)
    out += art.line(x + 44 * s, y + 20 * s, x + 44 * s, y + 24 * s, col, 1.5 * s)
    return out


def padlock(cx, cy, s, body, edge):
    out = art.path(f"M {cx - 12 * s:.1f} {cy:.1f} L {cx - 12 * s:.1f} {cy - 10 * s:.1f} "
                   f"A {12 * s:.1f} {12 * s:.1f} 0 0 1 {cx + 12 * s:.1f} {cy - 10 * s:.1f} "
                   f"L {cx + 12 * s:.1f} {cy:.1f}", "none", stroke=edge, sw=5 * s)
    out += art.rect(cx - 18 * s, cy - 2 * s, 36 * s, 28 * s, body, rx=4 * s, stroke=edge, sw=2.5 * s)
    out += art.circle(cx, cy + 9 * s, 4 * s, DARKER)
    out += art.rect(cx - 1.5 * s, cy + 9 * s, 3 * s, 9 * s, DARKER)
    return out


def crosshair(cx, cy, r, col):
    out = art.circle(cx, cy, r, "none", stroke=col, sw=2)
    out += art.circle(cx, cy, r * 0.35, col)
    for a in range(0, 360, 90):
        c, s_ = math.cos(math.radians(a)), math.sin(math.radians(a))
        out += art.line(cx + c * r * 0.55, cy + s_ * r * 0.55, cx + c * r * 1.35, cy + s_ * r * 1.35, col, 2)
    return out


# ---- level cards ---------------------------------------------------------------

CARD_W, CARD_H = 180, 290


def card(heli_card, open_):
    w, h = CARD_W, CARD_H
    face = OLIVE if not heli_card else art.mix(OLIVE, SAND_D, 0.35)
    if not open_:
        face = art.mix(face, STEEL_D, 0.6)
    edge = SAND if open_ else STEEL
    b = art.rect(3, 7, w - 6, h - 8, DARKER, 0.5, rx=14)
    b += art.rect(3, 3, w - 6, h - 8, face, rx=14, stroke=edge, sw=3)
    # The header band with the level number's place, and the score badge.
    b += art.rect(10, 32, w - 20, 40, art.shade(face, 0.7), rx=8)
    b += art.caption("LEVEL", 55, 45, 2.4, SAND if open_ else STEEL, 2.4)
    b += art.rect(9, 10, w - 18, 20, WHITE, 0.08, rx=6)
    if open_:
        b += star(72, 13, 10, GOLD, GOLD_EDGE)
        # The difficulty rows' sunken track.
        b += art.rect(10, 88, w - 20, 128, art.shade(face, 0.78), rx=8)
        b += art.rect(20, 232, w - 40, 40, art.shade(face, 0.7), rx=12)
        craft = heli(104, 242, 1.1, art.shade(face, 0.55), art.shade(face, 0.55)) if heli_card \
            else jet(100, 250, 1.2, art.shade(face, 0.55), art.shade(face, 0.55))
        b += craft
    else:
        b += padlock(w / 2, 118, 1.6, STEEL, DARK)
        b += art.rect(20, 180, w - 40, 34, art.shade(face, 0.7), rx=10)
        b += star(72, 197, 11, art.mix(GOLD, STEEL, 0.3), GOLD_EDGE)
        craft = heli(56, 236, 1.1, art.shade(face, 0.8), art.shade(face, 0.8)) if heli_card \
            else jet(52, 240, 1.2, art.shade(face, 0.8), art.shade(face, 0.8))
        b += craft
    return b


def cards():
    put("level_card_sp", [card(False, True), card(False, False)], (CARD_W, CARD_H), (0, 0))
    put("heli_card_sp", [card(True, True), card(True, False)], (CARD_W, CARD_H), (0, 0))


def target_icon():
    w, h = 140, 28
    b = art.rect(1, 2, w - 2, h - 4, DARKER, 0.45, rx=8)
    b += crosshair(16, h / 2, 7, RED)
    b += art.caption("TARGETS", 80, 8, 2, SAND, 2.2)
    put("target_map_sp", [b], (w, h), (0, h / 2))


def difficulty(name, label, col):
    w, h = 86, 28
    frames = []
    for lit in (False, True):
        face = art.mix(col, WHITE, 0.1) if lit else art.mix(col, STEEL_D, 0.65)
        b = art.rect(1, 3, w - 2, h - 4, DARKER, 0.5, rx=9)
        b += art.rect(1, 1, w - 2, h - 4, face, rx=9, stroke=GOLD if lit else STEEL, sw=2.5 if lit else 1.5)
        b += art.caption(label, w / 2, 7, 1.9, WHITE if lit else SAND_D, 2.2)
        frames.append(b)
    put(name, frames, (w, h), (0, h / 2))


def star_row():
    w, h = 48, 20
    frames = []
    for n in range(4):
        b = ""
        for i in range(3):
            on = i < n
            b += star(9 + i * 15, 10, 8, GOLD if on else DARK, GOLD_EDGE if on else STEEL_D)
        frames.append(b)
    put("star_row_sp", frames, (w, h), (w / 2, h / 2))


def play_level():
    w, h = 120, 40
    frames = []
    for pressed in (False, True):
        face = art.mix(GREEN, OLIVE, 0.3) if not pressed else art.shade(GREEN, 0.6)
        b = art.rect(2, 5, w - 4, h - 6, DARKER, 0.5, rx=14)
        b += art.rect(2, 2, w - 4, h - 6, face, rx=14, stroke=SAND, sw=2.5)
        b += art.rect(8, 5, w - 16, 12, WHITE, 0.14, rx=6)
        b += art.poly([(20, 10), (36, 19), (20, 28)], SAND, stroke=SAND_D, sw=1.5)
        b += art.caption("PLAY", 74, 11, 3, WHITE, 3)
        frames.append(b)
    put("play_level_sp", frames, (w, h), (w / 2, h / 2))


def digits():
    w, h = 16, 24
    frames = []
    for d in "0123456789":
        b = art.caption(d, w / 2, 3, 3, DARKER, 5.5)
        b += art.caption(d, w / 2, 3, 3, WHITE, 2.8)
        frames.append(b)
    put("digits_sp", frames, (w, h), (0, 0))


def total_plate():
    w, h = 200, 44
    b = art.rect(2, 5, w - 4, h - 6, DARKER, 0.5, rx=14)
    b += art.rect(2, 2, w - 4, h - 6, STEEL_D, rx=14, stroke=SAND, sw=2.5)
    b += star(34, 20, 15, GOLD, GOLD_EDGE)
    b += art.caption("X", 62, 14, 2, SAND, 2.2)
    put("total_stars_sp", [b], (w, h), (0, 0))


# ---- rank insignia ----------------------------------------------------------------

def chevron(cx, y, col, edge):
    return art.poly([(cx - 18, y), (cx, y - 9), (cx + 18, y), (cx + 18, y + 6), (cx, y - 3), (cx - 18, y + 6)],
                    col, stroke=edge, sw=1.2)


def insignia(rank):
    d = 64
    c = d / 2
    b = art.circle(c, c + 2, 29, DARKER, 0.5)
    if rank == 0:
        b += art.circle(c, c, 28, STEEL_D, stroke=STEEL, sw=2)
        return b
    # Enlisted ranks on olive, officers on steel, the generals on sky blue.
    ground = OLIVE if rank <= 7 else STEEL if rank <= 13 else SKY_D
    b += art.circle(c, c, 28, ground, stroke=GOLD if rank >= 14 else SAND, sw=3)
    b += art.circle(c, c, 23, "none", stroke=art.shade(ground, 0.75), sw=1.5)
    if rank <= 4:          # 1-4 chevrons
        for i in range(rank):
            b += chevron(c, 24 + i * 9 + (4 - rank) * 4.5, SAND, SAND_D)
    elif rank <= 7:        # 1-3 bars over a chevron
        n = rank - 4
        b += chevron(c, 44, SAND, SAND_D)
        for i in range(n):
            b += art.rect(c - 16, 16 + i * 8, 32, 5, SAND, stroke=SAND_D, sw=1)
    elif rank <= 10:       # 1-3 silver bars
        n = rank - 7
        for i in range(n):
            b += art.rect(c - 6 - (n - 1) * 6 + i * 12, 18, 8, 28, WHITE, stroke=STEEL_D, sw=1.2)
    elif rank <= 13:       # 1-3 gold bars
        n = rank - 10
        for i in range(n):
            b += art.rect(c - 6 - (n - 1) * 6 + i * 12, 18, 8, 28, GOLD, stroke=GOLD_EDGE, sw=1.2)
    elif rank <= 16:       # 1-3 silver stars
        n = rank - 13
        for i in range(n):
            b += star(c + (i - (n - 1) / 2) * 16, c, 8, WHITE, STEEL_D)
    else:                  # 3-5 gold stars in a ring
        n = rank - 14
        for i in range(n):
            a = math.radians(-90 + i * 360 / n)
            b += star(c + math.cos(a) * 13, c + math.sin(a) * 13, 7, GOLD, GOLD_EDGE)
    return b


def insignias():
    put("rank_insignia_sp", [insignia(r) for r in range(20)], (64, 64), (32, 32))


# ---- mode buttons -------------------------------------------------------------------

def globe(cx, cy, r, col):
    out = art.circle(cx, cy, r, SKY_D, stroke=col, sw=2.5)
    out += art.ellipse(cx, cy, r * 0.45, r, "none", stroke=col, sw=1.8)
    out += art.line(cx - r, cy, cx + r, cy, col, 1.8)
    out += art.line(cx - r * 0.85, cy - r * 0.5, cx + r * 0.85, cy - r * 0.5, col, 1.4)
    out += art.line(cx - r * 0.85, cy + r * 0.5, cx + r * 0.85, cy + r * 0.5, col, 1.4)
    return out


def map_icon(cx, cy, col):
    paper = SAND if col != STEEL else STEEL
    ink = RED if col != STEEL else STEEL_D
    out = art.poly([(cx - 40, cy - 22), (cx - 14, cy - 28), (cx + 14, cy - 22), (cx + 40, cy - 28),
                    (cx + 40, cy + 22), (cx + 14, cy + 28), (cx - 14, cy + 22), (cx - 40, cy + 28)], paper,
                   stroke=SAND_D, sw=2)
    out += art.polyline([(cx - 30, cy + 12), (cx - 12, cy - 2), (cx + 6, cy + 8), (cx + 26, cy - 12)], ink, 3)
    out += crosshair(cx + 26, cy - 12, 5, ink)
    return out


def waves_icon(cx, cy, col):
    out = ""
    for i in range(3):
        out += jet(cx - 46 + i * 22, cy - 18 + i * 12, 0.75, col)
    return out


def mode_button(name, label, icon):
    w, h = 230, 150
    frames = []
    for open_ in (False, True):
        face = OLIVE if open_ else art.mix(OLIVE, STEEL_D, 0.7)
        ink = SAND if open_ else STEEL
        b = art.rect(4, 9, w - 8, h - 12, DARKER, 0.5, rx=20)
        b += art.rect(4, 4, w - 8, h - 12, face, rx=20, stroke=ink, sw=3.5)
        b += art.rect(12, 10, w - 24, 40, WHITE, 0.1, rx=14)
        b += icon(w / 2, 58, art.shade(ink, 0.9) if open_ else STEEL)
        b += art.caption(label, w / 2, 108, 2.6 if len(label) > 9 else 3, WHITE if open_ else STEEL, 3)
        if not open_:
            b += padlock(w - 34, 38, 0.8, STEEL, DARK)
        frames.append(b)
    put(name, frames, (w, h), (w / 2, h / 2), box=(4, 4, w - 4, h - 8))


def modes():
    mode_button("mode_campaign_sp", "CAMPAIGN", lambda x, y, c: jet(x - 54, y - 26, 1.8, c))
    mode_button("mode_story_sp", "OPERATIONS", lambda x, y, c: map_icon(x, y, c))
    mode_button("mode_endless_sp", "ENDLESS", lambda x, y, c: waves_icon(x, y, c))
    mode_button("mode_heli_sp", "HELI CAMPAIGN", lambda x, y, c: heli(x - 56, y - 30, 1.8, c))
    mode_button("mode_online_sp", "ONLINE", lambda x, y, c: globe(x, y, 30, c))


def main():
    cards()
    target_icon()
    difficulty("diff_easy_sp", "EASY", GREEN)
    difficulty("diff_hard_sp", "HARD", GOLD_EDGE)
    difficulty("diff_vhard_sp", "EXPERT", RED)
    star_row()
    play_level()
    digits()
    total_plate()
    insignias()
    modes()
    M.save()


if __name__ == "__main__":
    main()
