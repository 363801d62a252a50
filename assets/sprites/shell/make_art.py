#!/usr/bin/env python3
"""Draws the pictures of the way into the game: the maker's logo with its
fly-past, the intro room's backdrop, the splash's turning roundel and the
loading overlay; and writes their rows to assets/sprites/shell.json.

Run it from anywhere; it rewrites its own folder.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402

FOLDER = "shell"
LOGO_W, LOGO_H = 560, 300
LOGO_FRAMES = 24


def jet(x, y, scale, turn=0, body=art.STEEL, belly=art.STEEL_D):
    """The side view of a fighter, nose to the right, about 96 x 26 at scale 1."""
    s = (art.poly([(5, 16), (13, 2), (21, 2), (31, 14)], art.STEEL_D) +
         art.poly([(3, 14.5), (30, 13), (60, 11.5), (78, 12.5), (95, 16.5), (80, 19.5), (60, 21.5), (30, 22),
                   (3, 21)], body) +
         art.poly([(3, 19), (30, 20), (60, 19.8), (80, 18.6), (95, 16.5), (80, 19.5), (60, 21.5), (30, 22),
                   (3, 21)], belly) +
         art.path("M57 12 C61 6.5 70 6.5 77 12.6 Z", art.SKY) +
         art.poly([(33, 19), (58, 18.5), (47, 26), (29, 26)], art.STEEL_D) +
         art.poly([(6, 18), (23, 18), (17, 23), (5, 23)], art.STEEL_D) +
         art.circle(40, 16.5, 3, art.OLIVE) + art.circle(40, 16.5, 1.4, art.SAND))
    return art.group(s, f"translate({x:.1f} {y:.1f}) rotate({turn:.1f}) scale({scale:.2f}) translate(-48 -16)")


def roundel(r, segments_turn=0.0):
    """An olive ring with sand segments around a sand hub, centred on 0,0."""
    dash = 2 * math.pi * (r * 0.7) / 10
    return (art.circle(0, 0, r, art.OLIVE, stroke=art.OLIVE_D, sw=max(1, r / 12)) +
            f'<circle r="{r * 0.7:.1f}" fill="none" stroke="{art.SAND}" stroke-width="{r * 0.18:.1f}" '
            f'stroke-dasharray="{dash * 0.62:.2f} {dash * 0.38:.2f}" transform="rotate({segments_turn:.1f})"/>\n' +
            art.circle(0, 0, r * 0.24, art.SAND) + art.circle(0, 0, r * 0.1, art.OLIVE_D))


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def logo_frame(i):
    """The fly-past: a jet crosses the badge trailing smoke, the badge opens
    behind it and the name is stencilled in letter by letter."""
    t = i / (LOGO_FRAMES - 1)
    cx, cy = LOGO_W / 2, 118
    body = art.rect(0, 0, LOGO_W, LOGO_H, art.DARKER, rx=18)
    body += art.rect(6, 6, LOGO_W - 12, LOGO_H - 12, art.DARK, rx=14, stroke=art.STEEL_D, sw=2)
    # Sky band the jet crosses.
    body += art.linear("logo_sky", [(0, art.SKY_D, 0.0), (0.5, art.SKY_D, 0.35), (1, art.SKY_D, 0.0)], vertical=False)
    body += '<rect x="6" y="70" width="548" height="96" fill="url(#logo_sky)"/>\n'
    # The badge grows in over the first half.
    g = ease(t * 2)
    if g > 0.02:
        body += art.group(roundel(78 * g, segments_turn=200 * t), f"translate({cx} {cy})")
        # Wings of the badge.
        w = 150 * ease(t * 2 - 0.5)
        if w > 1:
            for side in (-1, 1):
                p = [(cx + side * 70, cy - 16), (cx + side * (70 + w), cy - 6), (cx + side * (62 + w), cy + 4),
                     (cx + side * 70, cy + 2)]
                body += art.poly(p, art.SAND, stroke=art.SAND_D, sw=2)
                for k in range(1, 4):
                    fx = cx + side * (70 + w * k / 4)
                    body += art.line(fx, cy - 12 + k * 1.5, fx + side * 6, cy - 2, art.SAND_D, 2)
    # The jet crosses from left to right, climbing a little.
    jx = -80 + (LOGO_W + 160) * ease(t * 1.25)
    jy = 150 - 50 * ease(t * 1.25)
    if jx < LOGO_W + 60:
        trail_x0 = max(6.0, jx - 320)
        body += art.polyline([(trail_x0, 150 - 50 * ease(((trail_x0 + 80) / (LOGO_W + 160)))), (jx - 40, jy + 4)],
                             art.WHITE, 5, 0.45)
        body += jet(jx, jy, 1.6, turn=-8)
    # The name, one letter a frame once the jet has passed the middle.
    name = "SORTIE"
    shown = max(0, min(len(name), int((t - 0.45) / 0.4 * len(name)) + 1)) if t > 0.45 else 0
    if shown:
        body += art.caption(name[:shown].ljust(len(name)), cx + 0, 208, 7, art.SAND, 6)
    if t > 0.9:
        body += art.caption("AIR COMBAT", cx, 266, 2.6, art.SKY, 2.4)
    return body


def intro_back():
    """The intro room behind the splash: dawn over the airfield, a jet
    climbing away."""
    w, h = 900, 505
    b = art.linear("intro_sky", [(0, "#6fb0dd", 1), (0.75, art.SKY, 1), (1, "#cfe4ee", 1)])
    b += art.rect(0, 0, w, h, "url(#intro_sky)")
    b += art.path("M0 380 L90 350 L170 365 L260 330 L350 360 L450 335 L560 362 L650 340 L760 366 L900 345 "
                  "L900 505 L0 505 Z", "#8a8f5a")
    b += art.path("M0 410 C120 380 220 395 320 405 C430 416 520 385 640 395 C740 403 820 392 900 398 "
                  "L900 505 L0 505 Z", art.OLIVE)
    b += art.path("M0 440 C200 430 420 445 600 438 C720 433 820 437 900 440 L900 505 L0 505 Z", art.SAND)
    b += art.poly([(250, 470), (650, 470), (700, 490), (200, 490)], "#5e6e7e")
    for x in range(300, 640, 100):
        b += art.poly([(x, 479), (x + 30, 479), (x + 28, 481), (x - 2, 481)], art.SAND)
    # Hangar and tower at the field's edge.
    b += art.path("M90 452 L90 426 Q130 398 170 426 L170 452 Z", art.STEEL_D)
    b += art.rect(108, 434, 44, 18, art.DARK)
    b += art.rect(760, 404, 14, 48, art.STEEL_D) + art.rect(750, 394, 34, 14, art.STEEL, stroke=art.STEEL_D, sw=2)
    b += art.rect(754, 397, 26, 6, art.SKY)
    b += art.polyline([(120, 320), (300, 285), (450, 235), (568, 206)], art.WHITE, 6, 0.55)
    b += jet(596, 192, 2.2, turn=-16)
    b += art.caption("SORTIE", 450, 60, 9, art.DARK, 8)
    b += art.caption("SORTIE", 446, 56, 9, art.SAND, 8)
    return b


def splash():
    """The roundel that turns while the game gets ready."""
    s = 80
    return art.group(roundel(34) + art.poly([(-4, -38), (4, -38), (0, -30)], art.GOLD), f"translate({s / 2} {s / 2})")


def loading():
    """The loading overlay: a plate across the screen's middle with the word
    and a roundel beside it."""
    w, h = 340, 96
    b = art.rect(0, 0, w, h, art.DARKER, op=0.55, rx=12)
    b += art.group(art.plate(w - 12, h - 12, art.DARK, art.STEEL, op=0.95, notch=14), "translate(6 6)")
    b += art.group(roundel(26, 30), f"translate(56 {h / 2})")
    b += art.caption("LOADING", 205, 30, 6, art.SAND, 5)
    for k in range(3):
        b += art.circle(286 + k * 14, 62, 3.2, art.SKY)
    return b


def main():
    m = art.Manifest("shell")
    m.add("spr_intro_back", art.write(FOLDER, "intro_back.svg", 900, 505, intro_back()), (900, 505), (0, 0))
    files = [art.write(FOLDER, f"logo_{i:02d}.svg", LOGO_W, LOGO_H, logo_frame(i)) for i in range(LOGO_FRAMES)]
    m.add("logo_sp1", files, (LOGO_W, LOGO_H), (LOGO_W // 2, LOGO_H // 2))
    m.add("splash_sp", art.write(FOLDER, "splash.svg", 80, 80, splash()), (80, 80), (40, 40))
    m.add("loding_sp", art.write(FOLDER, "loading.svg", 340, 96, loading()), (340, 96), (170, 48))
    m.save()


if __name__ == "__main__":
    main()
