#!/usr/bin/env python3
"""Draws the main menu's pictures: the five menu buttons, the about and
settings panels with their switches, bars and knobs, the back and home
buttons, the coin button, the rate star and the link icons.

Writes assets/sprites/shell/menu/*.svg and puts its rows into
assets/sprites/shell.json, keeping the rows other generators put there.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D,  # noqa: E402
                 DARK, DARKER, WHITE, GOLD, GOLD_EDGE, RED, GREEN)

FOLDER = "shell/menu"
ROWS = []


def put(name, bodies, size, origin, box=None):
    """One sprite: a body per frame."""
    w, h = size
    files = [art.write(FOLDER, f"{name[:-3]}_{i}.svg" if len(bodies) > 1 else f"{name[:-3]}.svg", w, h, b)
             for i, b in enumerate(bodies)]
    row = {"name": name}
    if len(files) == 1:
        row["file"] = files[0]
    else:
        row["files"] = files
    row["size"] = [w, h]
    row["origin"] = list(origin)
    if box:
        row["box"] = list(box)
    row["groups"] = ["shell"]
    ROWS.append(row)


# ---- shared shapes -----------------------------------------------------------

def tile(w, h, lit, r=16):
    """A raised plate for a menu button; lit when a finger rests on it."""
    face = art.mix(STEEL, SKY, 0.55) if lit else STEEL
    rim = SKY if lit else SAND
    body = art.rect(3, 6, w - 6, h - 8, DARKER, 0.45, rx=r)
    body += art.rect(3, 3, w - 6, h - 8, face, rx=r, stroke=rim, sw=3)
    body += art.rect(9, 8, w - 18, (h - 8) * 0.42, WHITE, 0.12, rx=r - 6)
    return body


def round_plate(d, face, rim, lit=False):
    c = d / 2
    body = art.circle(c, c + 2, c - 2, DARKER, 0.45)
    body += art.circle(c, c, c - 4, art.mix(face, SKY, 0.45) if lit else face, stroke=SKY if lit else rim, sw=3)
    body += art.ellipse(c, c * 0.62, c * 0.62, c * 0.3, WHITE, 0.12)
    return body


def gear(cx, cy, r, col, hole):
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r if i % 2 == 0 else r * 0.78
        teeth.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return art.poly(teeth, col) + art.circle(cx, cy, r * 0.58, col) + art.circle(cx, cy, r * 0.28, hole)


def jet_side(x, y, s, col):
    """A fighter in side view, nose to the right, for the Play plate."""
    p = [(0, 8), (10, 6), (26, 5), (40, 4), (52, 5), (60, 7), (52, 9), (36, 10), (30, 16), (24, 16),
         (20, 10), (8, 10), (2, 14), (0, 14)]
    fin = [(2, 8), (0, 0), (6, 0), (14, 6)]
    canopy = [(40, 4), (44, 1.5), (50, 3), (52, 5)]
    t = lambda pp: [(x + a * s, y + b * s) for a, b in pp]
    return art.poly(t(p), col) + art.poly(t(fin), col) + art.poly(t(canopy), SKY_D)


def speaker(cx, cy, col, on):
    body = art.poly([(cx - 13, cy - 6), (cx - 6, cy - 6), (cx + 3, cy - 14), (cx + 3, cy + 14),
                     (cx - 6, cy + 6), (cx - 13, cy + 6)], col)
    if on:
        for r in (8, 14):
            body += f'<path d="M {cx + 6} {cy - r * 0.7:.1f} A {r} {r} 0 0 1 {cx + 6} {cy + r * 0.7:.1f}" ' \
                    f'fill="none" stroke="{col}" stroke-width="3" stroke-linecap="round"/>\n'
    else:
        body += art.line(cx + 7, cy - 7, cx + 17, cy + 7, RED, 4) + art.line(cx + 17, cy - 7, cx + 7, cy + 7, RED, 4)
    return body


def note(cx, cy, col, on):
    body = art.ellipse(cx - 8, cy + 10, 6, 4.5, col) + art.ellipse(cx + 8, cy + 7, 6, 4.5, col)
    body += art.poly([(cx - 3, cy + 10), (cx - 3, cy - 12), (cx + 13, cy - 15), (cx + 13, cy + 7),
                      (cx + 11, cy + 7), (cx + 11, cy - 10), (cx - 1, cy - 8), (cx - 1, cy + 10)], col)
    if not on:
        body += art.line(cx - 15, cy - 15, cx + 17, cy + 17, RED, 4)
    return body


# ---- menu buttons ------------------------------------------------------------

def play_button():
    w, h = 236, 104
    body = art.rect(4, 8, w - 8, h - 10, DARKER, 0.5, rx=22)
    body += art.rect(4, 4, w - 8, h - 10, OLIVE, rx=22, stroke=SAND, sw=4)
    body += art.rect(12, 10, w - 24, 36, WHITE, 0.12, rx=14)
    body += art.rect(14, 14, w - 28, h - 30, "none", rx=16, stroke=OLIVE_D, sw=2)
    body += art.poly([(34, 30), (70, 50), (34, 70)], SAND, stroke=SAND_D, sw=2)
    body += art.caption("PLAY", 150, 32, 6, WHITE, 6)
    body += jet_side(166, 76, 0.85, SAND_D)
    put("menu_play_sp", [body], (w, h), (w / 2, h / 2), box=(4, 4, w - 4, h - 6))


def icon_hangar(cx, cy, col):
    return (f'<path d="M {cx - 26} {cy + 16} V {cy - 2} A 26 20 0 0 1 {cx + 26} {cy - 2} V {cy + 16} Z" '
            f'fill="{col}"/>\n' + art.rect(cx - 14, cy, 28, 16, DARK) +
            "".join(art.line(cx - 14, cy + 4 + 4 * i, cx + 14, cy + 4 + 4 * i, STEEL_D, 1.2) for i in range(3)))


def icon_podium(cx, cy, col):
    body = art.rect(cx - 27, cy + 2, 18, 14, col) + art.rect(cx - 9, cy - 8, 18, 24, col)
    body += art.rect(cx + 9, cy + 6, 18, 10, col)
    body += art.poly(art.star_points(cx, cy - 19, 9, 4), GOLD, stroke=GOLD_EDGE, sw=1)
    return body


def icon_info(cx, cy, col):
    return (art.circle(cx, cy, 20, "none", stroke=col, sw=4) + art.circle(cx, cy - 9, 3.2, col) +
            art.rect(cx - 3, cy - 3, 6, 15, col, rx=1.5))


def menu_tile(name, icon, label, frames):
    w, h = 104, 104
    bodies = []
    for lit in range(frames):
        body = tile(w, h, bool(lit))
        body += icon(w / 2, 42, WHITE if lit else SAND)
        body += art.caption(label, w / 2, 78, 2.2, WHITE, 2.4)
        bodies.append(body)
    put(name, bodies, (w, h), (w / 2, h / 2), box=(3, 3, w - 3, h - 5))


# ---- panels ------------------------------------------------------------------

def about_panel():
    w, h = 560, 300
    body = art.rect(6, 10, w - 12, h - 12, DARKER, 0.45, rx=12)
    body += art.plate(w, h - 6, art.shade(STEEL_D, 0.8), SAND, op=0.95)
    body += art.rect(20, 20, w - 40, 56, OLIVE_D, 0.85, rx=8)
    body += art.line(40, 106, w - 40, 106, SAND_D, 2)
    body += jet_side(30, 30, 0.6, SAND_D) + jet_side(w - 70, 30, 0.6, SAND_D)
    body += art.line(40, h - 44, w - 40, h - 44, SAND_D, 2)
    put("about_panel_sp", [body], (w, h), (w / 2, h / 2))


SETTINGS_W, SETTINGS_H = 440, 370
SETTINGS_OX, SETTINGS_OY = 220, 185
SETTINGS_TAB = 40  # the title tab's height over the panel's top edge


def settings_panel():
    w, h = SETTINGS_W, SETTINGS_H
    body = art.rect(6, 10, w - 12, h - 12, DARKER, 0.45, rx=12)
    body += art.plate(w, h - 6, art.shade(STEEL_D, 0.8), SAND, op=0.96)
    # Panel-local spots of the controls (the panel's centre is its origin).
    lx = lambda dx: SETTINGS_OX + dx
    ly = lambda dy: SETTINGS_OY + dy
    for label, dy in (("TARGET MARKER", -50), ("CAMERA ZOOM", 10)):
        body += art.rect(30, ly(dy) - 20, w - 60, 40, DARK, 0.5, rx=8)
        body += art.caption(label, 150, ly(dy) - 8, 2.6, SAND, 2.6)
    body += art.line(30, ly(40), w - 30, ly(40), SAND_D, 2)
    for label, dy, ty in (("SOUND", 80, 80), ("MUSIC", 130, 135)):
        body += art.caption(label, lx(-89) + 124, ly(ty) - 28, 2.0, SAND, 2.2)
        # The groove the bar fills, from the bar's left end over its 248 px.
        body += art.rect(lx(-89) - 4, ly(ty) - 9, 256, 18, DARKER, 0.9, rx=9)
        for i in range(0, 11):
            x = lx(-89) + 24.8 * i
            body += art.line(x, ly(ty) + 11, x, ly(ty) + 15, SAND_D, 1.5)
    # The title rides in a tab on the panel's top edge: the panel's head is
    # where the pilot's avatar button stands.
    tab = art.rect(w / 2 - 95, 4, 190, 48, art.shade(STEEL_D, 0.8), 0.96, rx=10, stroke=SAND, sw=2)
    tab += art.rect(w / 2 - 85, 10, 170, 34, OLIVE_D, 0.9, rx=7)
    tab += art.caption("SETTINGS", w / 2, 17, 2.8, WHITE, 2.8)
    put("settings_panel_sp", [tab + art.group(body, f"translate(0,{SETTINGS_TAB})")], (w, h + SETTINGS_TAB),
        (SETTINGS_OX, SETTINGS_OY + SETTINGS_TAB))


def volume_switches():
    d = 50
    for name, draw in (("sound_switch_sp", speaker), ("music_switch_sp", note)):
        bodies = []
        for on in (False, True):
            body = round_plate(d, OLIVE if on else STEEL_D, SAND)
            body += draw(d / 2, d / 2, WHITE if on else art.shade(SAND, 0.8), on)
            bodies.append(body)
        put(name, bodies, (d, d), (d / 2, d / 2), box=(3, 3, d - 3, d - 3))


def volume_bar():
    w, h = 248, 14
    body = art.linear("vb", [(0, SKY, 1), (1, SKY_D, 1)])
    body += art.rect(0, 0, w, h, "url(#vb)", rx=7)
    body += art.rect(3, 2, w - 6, 4, WHITE, 0.35, rx=2)
    put("volume_bar_sp", [body], (w, h), (0, h / 2))


def volume_knob():
    d = 34
    body = art.circle(d / 2, d / 2 + 2, 14, DARKER, 0.5)
    body += art.circle(d / 2, d / 2, 14, SAND, stroke=STEEL_D, sw=3)
    body += art.circle(d / 2, d / 2, 6, SAND_D)
    body += art.ellipse(d / 2 - 3, d / 2 - 6, 6, 3, WHITE, 0.45)
    put("volume_knob_sp", [body], (d, d), (d / 2, d / 2))


def toggles():
    w, h = 80, 40
    for name, mark in (("target_switch_sp", "target"), ("zoom_switch_sp", "zoom")):
        bodies = []
        for on in (False, True):
            body = art.rect(2, 4, w - 4, h - 6, DARKER, 0.5, rx=17)
            body += art.rect(2, 2, w - 4, h - 6, GREEN if on else STEEL_D, rx=17, stroke=SAND, sw=2.5)
            body += art.caption("ON" if on else "OFF", 28 if on else 52, 12, 1.8, WHITE if on else SAND, 2)
            kx = w - 21 if on else 21
            body += art.circle(kx, 19, 14, SAND, stroke=SAND_D, sw=2)
            if mark == "target":
                body += art.circle(kx, 19, 7, "none", stroke=RED if on else STEEL_D, sw=2)
                body += art.line(kx - 10, 19, kx + 10, 19, RED if on else STEEL_D, 1.6)
                body += art.line(kx, 9, kx, 29, RED if on else STEEL_D, 1.6)
            else:
                col = DARK if on else STEEL_D
                body += art.circle(kx - 2, 17, 6, "none", stroke=col, sw=2.2) + art.line(kx + 2, 21, kx + 8, 27, col, 3)
            bodies.append(body)
        put(name, bodies, (w, h), (w / 2, h / 2), box=(2, 2, w - 2, h - 4))


def close_button():
    d = 46
    body = round_plate(d, RED, SAND)
    body += art.line(15, 15, 31, 31, WHITE, 5) + art.line(31, 15, 15, 31, WHITE, 5)
    put("close_button_sp", [body], (d, d), (d / 2, d / 2))


# ---- ways home and extras ----------------------------------------------------------

def back_button():
    d = 76
    bodies = []
    for held in (False, True):
        body = round_plate(d, OLIVE, SAND, lit=held)
        body += art.poly([(18, 38), (38, 20), (38, 30), (58, 30), (58, 46), (38, 46), (38, 56)], WHITE)
        bodies.append(body)
    put("back_button_sp", bodies, (d, d), (d / 2, d / 2), box=(4, 4, d - 4, d - 4))


def home_button():
    d = 60
    body = round_plate(d, OLIVE, SAND)
    body += art.poly([(30, 13), (49, 30), (43, 30), (43, 47), (17, 47), (17, 30), (11, 30)], WHITE)
    body += art.rect(26, 35, 8, 12, OLIVE)
    put("gui_home_sp", [body], (d, d), (d / 2, d / 2))


def coin_button():
    d = 52
    bodies = []
    for held in (False, True):
        body = art.circle(26, 28, 22, DARKER, 0.45)
        body += art.circle(26, 26, 22, art.mix(GOLD, WHITE, 0.25) if held else GOLD, stroke=GOLD_EDGE, sw=3)
        body += art.circle(26, 26, 15, "none", stroke=GOLD_EDGE, sw=2)
        body += art.caption("C", 26, 18, 2.6, GOLD_EDGE, 3)
        bodies.append(body)
    put("coin_button_sp", bodies, (d, d), (d / 2, d / 2))


def rate_star():
    w, h = 96, 96
    body = art.circle(48, 44, 40, SKY, 0.25)
    body += art.poly(art.star_points(48, 44, 38, 16), GOLD, stroke=GOLD_EDGE, sw=3)
    body += art.poly(art.star_points(48, 44, 24, 10), art.mix(GOLD, WHITE, 0.35))
    body += art.rect(14, 72, 68, 22, OLIVE, rx=8, stroke=SAND, sw=2)
    body += art.caption("+250", 48, 77, 1.9, WHITE, 2.2)
    put("rate_star_sp", [body], (w, h), (w / 2, h / 2), box=(8, 4, 88, 94))


def link_icons():
    d = 54

    def camera(c, lens):
        return (art.rect(13, 18, 28, 21, WHITE, rx=6) + art.rect(17, 14, 8, 5, WHITE, rx=1.5) +
                art.circle(27, 28.5, 7.5, c) + art.circle(27, 28.5, 4, lens))

    def bird(c, _):
        return (art.path("M 12 34 Q 18 20 30 22 Q 36 14 44 18 L 40 22 Q 42 34 30 38 Q 20 40 12 34 Z", WHITE) +
                art.circle(36, 22, 1.8, c))

    def globe(c, _):
        return (art.circle(27, 27, 15, "none", stroke=WHITE, sw=3) + art.ellipse(27, 27, 6, 15, "none", stroke=WHITE, sw=2) +
                art.line(12, 27, 42, 27, WHITE, 2) + art.line(15, 19, 39, 19, WHITE, 1.6) +
                art.line(15, 35, 39, 35, WHITE, 1.6))

    for name, face, draw, arg in (("link_photo_sp", RED, camera, SKY_D), ("link_studio_sp", OLIVE, camera, SAND_D),
                                  ("link_blog_sp", SKY_D, bird, SKY_D), ("link_web_sp", STEEL_D, globe, None)):
        body = art.rect(3, 5, d - 6, d - 6, DARKER, 0.45, rx=12)
        body += art.rect(3, 3, d - 6, d - 6, face, rx=12, stroke=SAND, sw=2.5)
        body += draw(face, arg)
        put(name, [body], (d, d), (d / 2, d / 2))


# The vertical scroll bar, its slider, and the number card's plate: the small
# list pieces the widget room shows.
def scroll_bar():
    w, h = 28, 400
    body = art.rect(2, 2, w - 4, h - 4, DARKER, 0.6, rx=12, stroke=SAND_D, sw=2)
    body += art.rect(w / 2 - 3, 16, 6, h - 32, art.shade(STEEL_D, 0.8), 0.9, rx=3)
    for y in range(40, h - 30, 40):
        body += art.line(6, y, w - 6, y, SAND_D, 1.2, op=0.6)
    put("scroll_bar_sp", [body], (w, h), (w / 2, h / 2))
    knob = art.circle(20, 20, 17, SAND, stroke=OLIVE_D, sw=3)
    knob += art.line(12, 16, 28, 16, OLIVE_D, 2) + art.line(12, 24, 28, 24, OLIVE_D, 2)
    put("scroll_slider_sp", [knob], (40, 40), (20, 20))


def number_card():
    body = art.rect(2, 2, 60, 60, OLIVE_D, 0.95, rx=8, stroke=SAND, sw=2.5)
    body += art.rect(8, 8, 48, 48, OLIVE, 0.9, rx=5)
    put("_4_sp_ledr", [body], (64, 64), (32, 32))


def main():
    play_button()
    menu_tile("menu_shop_sp", icon_hangar, "HANGAR", 2)
    menu_tile("menu_leader_sp", icon_podium, "RANKS", 2)
    menu_tile("menu_settings_sp", lambda x, y, c: gear(x, y, 22, c, STEEL), "SETUP", 2)
    menu_tile("menu_about_sp", icon_info, "ABOUT", 1)
    about_panel()
    settings_panel()
    volume_switches()
    volume_bar()
    volume_knob()
    toggles()
    close_button()
    back_button()
    home_button()
    coin_button()
    rate_star()
    link_icons()
    scroll_bar()
    number_card()

    # Keep the manifest's other rows (splash, logo...) and replace ours.
    path = os.path.join(art.SPRITES, "shell.json")
    rows = []
    if os.path.exists(path):
        with open(path) as f:
            rows = json.load(f).get("sprites", [])
    ours = {r["name"] for r in ROWS}
    rows = [r for r in rows if r["name"] not in ours] + ROWS
    with open(path, "w") as f:
        f.write('{\n  "sprites": [\n')
        f.write(",\n".join("    " + json.dumps(r) for r in rows))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
