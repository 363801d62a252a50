#!/usr/bin/env python3
"""Draws the weapon pictures: the eight button badges (normal and pressed),
the bombs with their opening fins, the cluster bomb opening, the rockets,
the guided missiles, the gun tracers and the flare, and writes their rows to
assets/sprites/weapons.json.

Run it from anywhere; it rewrites its own folder. Every piece of ordnance is
drawn nose to the right, in side view; a button's pressed picture is the same
drawing on a brighter badge.
"""
import functools
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402
from svg import SAND, OLIVE, STEEL, SKY, svg  # noqa: E402,F401

MANIFEST = os.path.join(HERE, "..", "weapons.json")

DARK_OLIVE, DARK_STEEL, WHITE, FLAME = "#4a4e26", "#4b5866", "#ffffff", "#f39a3c"

rows = []


# Writes a finished picture into this folder.
write = functools.partial(art.save, "weapons")


def poly(points, fill, extra=""):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"{extra}/>'


def row(name, files, size, origin, box, frames=None):
    r = {"name": name, "files": [f"weapons/{f}" for f in files], "size": list(size),
         "origin": list(origin), "box": list(box), "groups": ["flight"]}
    if frames and frames != len(files):
        r["frames"] = frames
    rows.append(r)


# ---------------------------------------------------------------------------
# Ordnance shapes, drawn into a box of width L and height D around y = D/2.

def bomb_body(x0, L, cy, r, colour, band=SAND):
    """A finned bomb: rounded nose at the right, tapered tail at the left."""
    nose = x0 + L
    tail = x0 + L * 0.22
    body = [(tail, cy - r * 0.55), (x0 + L * 0.4, cy - r), (nose - r * 1.2, cy - r),
            (nose - r * 0.35, cy - r * 0.7), (nose, cy), (nose - r * 0.35, cy + r * 0.7),
            (nose - r * 1.2, cy + r), (x0 + L * 0.4, cy + r), (tail, cy + r * 0.55)]
    s = poly(body, colour)
    s += f'<rect x="{x0 + L * 0.55:.2f}" y="{cy - r:.2f}" width="{L * 0.06:.2f}" height="{2 * r:.2f}" fill="{band}"/>'
    return s


def fins(x0, L, cy, r, spread, colour):
    """Tail fins, opened by `spread` (0 folded, 1 fully open as airbrakes)."""
    tail = x0 + L * 0.22
    out = r * (0.9 + 1.2 * spread)
    back = x0 + L * (0.02 + 0.1 * spread)
    s = poly([(tail + L * 0.1, cy - r * 0.5), (back, cy - out), (x0, cy - out), (tail - L * 0.05, cy - r * 0.3)], colour)
    s += poly([(tail + L * 0.1, cy + r * 0.5), (back, cy + out), (x0, cy + out), (tail - L * 0.05, cy + r * 0.3)], colour)
    return s


def make_bombs():
    # bomb: the plain jet bomb
    W, H = 28, 12
    write("bomb.svg", svg(W, H, fins(1, 26, 6, 3.6, 0, DARK_OLIVE) + bomb_body(1, 26, 6, 3.6, OLIVE)))
    row("bomb_sp", ["bomb.svg"], (W, H), (14, 6), (3, 2, 26, 10))
    # bomb_hl and big_bomb: fins open over frames 0..6
    for name, file, W, H, L, r, colour in [("bomb_hl_sp", "bomb_hl", 26, 14, 24, 3.2, STEEL),
                                           ("big_bomb_sp", "big_bomb", 48, 22, 46, 6.0, OLIVE)]:
        files = []
        for k in range(7):
            f = f"{file}_{k}.svg"
            body = fins(1, L, H / 2, r, k / 6, DARK_STEEL if colour == STEEL else DARK_OLIVE)
            body += bomb_body(1, L, H / 2, r, colour)
            write(f, svg(W, H, body))
            files.append(f)
        row(name, files, (W, H), (W / 2, H / 2), (3, H / 2 - r, W - 1, H / 2 + r))
    # big_bomb1: the heaviest, a long steel case with sand bands
    W, H = 64, 22
    body = fins(1, 62, 11, 7.5, 0.2, DARK_STEEL) + bomb_body(1, 62, 11, 7.5, STEEL)
    body += f'<rect x="{1 + 62 * 0.72:.2f}" y="3.5" width="3" height="15" fill="{SAND}"/>'
    write("big_bomb1.svg", svg(W, H, body))
    row("big_bomb1_sp", ["big_bomb1.svg"], (W, H), (32, 11), (4, 3, 63, 19))


def make_cluster():
    """The cluster bomb: the case splits along its length and the two halves
    swing apart, showing the bomblets inside; frames 0..13, held on 13."""
    W, H = 40, 26
    files = []
    for k in range(14):
        t = min(k, 8) / 8.0  # the halves open over the first frames, then hold
        cy, r = 13, 4.5
        gap = 6 * t
        s = fins(1, 38, cy, r, 0, DARK_OLIVE)
        if t > 0:
            for i in range(4):
                bx = 12 + i * 6
                s += f'<circle cx="{bx}" cy="{cy}" r="2.2" fill="{SAND}" stroke="{DARK_OLIVE}" stroke-width="0.6"/>'
        top = [(9, cy - r * 0.55 - gap), (15, cy - r - gap), (33, cy - r - gap), (39, cy - gap), (9, cy - gap)]
        bot = [(9, cy + r * 0.55 + gap), (15, cy + r + gap), (33, cy + r + gap), (39, cy + gap), (9, cy + gap)]
        ang = -14 * t
        s += f'<g transform="rotate({ang:.1f} 9 {cy})">' + poly(top, OLIVE) + '</g>'
        s += f'<g transform="rotate({-ang:.1f} 9 {cy})">' + poly(bot, OLIVE) + '</g>'
        f = f"cluster_{k:02d}.svg"
        write(f, svg(W, H, s))
        files.append(f)
    row("cluster_bomb_sp", files, (W, H), (20, 13), (4, 7, 39, 19))
    # a bomblet: a small ribbed ball with a stabilising ribbon
    s = f'<path d="M2 7 Q-1 4 1 1" stroke="{SAND}" stroke-width="1.4" fill="none"/>'
    s += f'<circle cx="7" cy="6" r="4" fill="{OLIVE}"/>'
    s += f'<rect x="6.3" y="2" width="1.4" height="8" fill="{SAND}"/>'
    write("bomblet.svg", svg(12, 12, s))
    row("bomblet_sp", ["bomblet.svg"], (12, 12), (7, 6), (3, 2, 11, 10))


def rocket(L, D, colour, head, guided=False):
    cy = D / 2
    r = D * 0.28
    s = ""
    # exhaust flame behind the motor
    s += poly([(0, cy), (L * 0.12, cy - r * 0.8), (L * 0.12, cy + r * 0.8)], FLAME)
    body = [(L * 0.1, cy - r), (L * 0.82, cy - r), (L, cy), (L * 0.82, cy + r), (L * 0.1, cy + r)]
    s += poly(body, colour)
    s += poly([(L * 0.82, cy - r), (L, cy), (L * 0.82, cy + r)], head)
    s += poly([(L * 0.12, cy - r), (L * 0.26, cy - r), (L * 0.14, cy - D * 0.48)], DARK_STEEL)
    s += poly([(L * 0.12, cy + r), (L * 0.26, cy + r), (L * 0.14, cy + D * 0.48)], DARK_STEEL)
    if guided:
        s += poly([(L * 0.5, cy - r), (L * 0.62, cy - r), (L * 0.52, cy - D * 0.46)], DARK_STEEL)
        s += poly([(L * 0.5, cy + r), (L * 0.62, cy + r), (L * 0.52, cy + D * 0.46)], DARK_STEEL)
        s += f'<rect x="{L * 0.66:.2f}" y="{cy - r:.2f}" width="{L * 0.04:.2f}" height="{2 * r:.2f}" fill="{SKY}"/>'
    return s


def make_rockets():
    for name, file, L, D, colour, head, guided in [
            ("rocket_sp", "rocket", 34, 10, "#dde3e8", OLIVE, False),
            ("heli_rocket_sp", "heli_rocket", 28, 9, SAND, OLIVE, False),
            ("guided_missile_sp", "guided_missile", 42, 12, "#e8ecef", STEEL, True),
            ("heli_guided_missile_sp", "heli_guided_missile", 36, 11, SAND, STEEL, True)]:
        write(f"{file}.svg", svg(L, D, rocket(L, D, colour, head, guided)))
        row(name, [f"{file}.svg"], (L, D), (L / 2, D / 2), (L * 0.1, D / 2 - D * 0.3, L, D / 2 + D * 0.3))


def make_rounds():
    for name, file, L in [("gun_round_sp", "gun_round", 22), ("heli_gun_round_sp", "heli_gun_round", 14)]:
        s = (f'<defs><linearGradient id="t" x1="0" x2="1"><stop offset="0" stop-color="{FLAME}" stop-opacity="0"/>'
             f'<stop offset="1" stop-color="#fff3c0"/></linearGradient></defs>'
             f'<rect x="0" y="1" width="{L - 2}" height="2" rx="1" fill="url(#t)"/>'
             f'<circle cx="{L - 2}" cy="2" r="1.6" fill="#fff8dc"/>')
        write(f"{file}.svg", svg(L, 4, s))
        row(name, [f"{file}.svg"], (L, 4), (L / 2, 2), (0, 0, L, 4))
    # the flare: a white-hot core in an orange glow
    s = (f'<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff"/>'
         f'<stop offset="0.35" stop-color="#ffe7a0"/><stop offset="1" stop-color="{FLAME}" stop-opacity="0"/>'
         f'</radialGradient></defs><circle cx="9" cy="9" r="9" fill="url(#g)"/>'
         + poly([(9, 1), (10.2, 7.8), (17, 9), (10.2, 10.2), (9, 17), (7.8, 10.2), (1, 9), (7.8, 7.8)], "#ffffff", ' opacity="0.8"'))
    write("flare.svg", svg(18, 18, s))
    row("player_flare_sp", ["flare.svg"], (18, 18), (9, 9), (5, 5, 13, 13))


# ---------------------------------------------------------------------------
# Button badges: 64 x 64 discs with the weapon's silhouette, normal (olive)
# and pressed (sand with an olive ring).

def badge(icon, pressed):
    ring = SAND if not pressed else OLIVE
    fill = OLIVE if not pressed else SAND
    ink = SAND if not pressed else DARK_OLIVE
    s = f'<circle cx="32" cy="32" r="29" fill="{fill}" stroke="{ring}" stroke-width="3"/>'
    s += f'<circle cx="32" cy="32" r="24" fill="none" stroke="{ink}" stroke-width="1" opacity="0.5"/>'
    return svg(64, 64, s + icon(ink))


def icon_bomb(ink):
    return f'<g transform="rotate(60 32 32)">{fins(14, 36, 32, 6.5, 0, ink)}{bomb_body(14, 36, 32, 6.5, ink, OLIVE)}</g>'


def icon_big(ink):
    return f'<g transform="rotate(60 32 32)">{fins(10, 44, 32, 8.5, 0.3, ink)}{bomb_body(10, 44, 32, 8.5, ink, OLIVE)}</g>'


def icon_big2(ink):
    s = f'<g transform="rotate(60 30 28)">{fins(8, 42, 28, 8, 0.2, ink)}{bomb_body(8, 42, 28, 8, ink, OLIVE)}</g>'
    return s + f'<text x="44" y="54" font-family="sans-serif" font-size="14" font-weight="bold" fill="{ink}">2</text>'


def icon_rocket(ink):
    return f'<g transform="translate(12 24) rotate(-20 20 8)">{rocket(40, 16, ink, ink)}</g>'


def icon_guided(ink):
    s = f'<g transform="translate(10 22) rotate(-30 22 10)">{rocket(44, 18, ink, ink, True)}</g>'
    return s + f'<circle cx="46" cy="18" r="6" fill="none" stroke="{ink}" stroke-width="1.6"/>'


def icon_flare(ink):
    s = ""
    for ang in (200, 240, 280):
        x = 32 + 18 * math.cos(math.radians(ang))
        y = 26 - 18 * math.sin(math.radians(ang))
        s += f'<path d="M32 24 Q{(32 + x) / 2 + 4:.1f} {(24 + y) / 2:.1f} {x:.1f} {y:.1f}" stroke="{ink}" stroke-width="2" fill="none"/>'
        s += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3.5" fill="{ink}"/>'
    return s + f'<circle cx="32" cy="22" r="5" fill="{ink}"/>'


def icon_gun(ink):
    s = f'<rect x="12" y="28" width="34" height="8" rx="2" fill="{ink}"/>'
    s += f'<rect x="44" y="30" width="10" height="4" fill="{ink}"/>'
    s += f'<rect x="18" y="36" width="8" height="10" fill="{ink}"/>'
    for i in range(3):
        s += f'<rect x="{20 + i * 6}" y="22" width="3" height="6" fill="{ink}"/>'
    return s


def icon_cluster(ink):
    s = f'<g transform="rotate(60 28 26)">{fins(8, 34, 26, 6, 0, ink)}{bomb_body(8, 34, 26, 6, ink, OLIVE)}</g>'
    for x, y in ((38, 44), (46, 38), (44, 50), (32, 52)):
        s += f'<circle cx="{x}" cy="{y}" r="3" fill="{ink}"/>'
    return s


def make_buttons():
    for name, icon in [("bomb", icon_bomb), ("big_bomb", icon_big), ("big_bomb2", icon_big2),
                       ("rocket", icon_rocket), ("flare", icon_flare), ("gun", icon_gun),
                       ("guided", icon_guided), ("cluster", icon_cluster)]:
        files = []
        for pressed in (False, True):
            f = f"wb_{name}{'_pressed' if pressed else ''}.svg"
            write(f, badge(icon, pressed))
            files.append(f)
        row(f"wb_{name}_sp", files, (64, 64), (32, 32), (3, 3, 61, 61))


make_bombs()
make_cluster()
make_rockets()
make_rounds()
make_buttons()
with open(MANIFEST, "w") as f:
    f.write('{\n  "sprites": [\n')
    f.write(",\n".join("    " + json.dumps(r) for r in rows))
    f.write("\n  ]\n}\n")
