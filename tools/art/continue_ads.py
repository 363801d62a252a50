#!/usr/bin/env python3
"""Draws the continue countdown's two offers (the video revive with its dial
and the revive for 400 coins) and the main menu's free-coins button, and
writes their manifests: assets/sprites/continue.json (mission results) and
assets/sprites/ads.json (the shell). Run it from anywhere."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

W, H = 120, 150
CX, CY = 60, 62  # the dial's centre is the offer's origin


def arc(cx, cy, r, a0, a1):
    """An open arc from angle a0 to a1 (degrees, clockwise from the top)."""
    def at(a):
        t = math.radians(a - 90)
        return cx + r * math.cos(t), cy + r * math.sin(t)
    (x0, y0), (x1, y1) = at(a0), at(a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M {x0:.2f} {y0:.2f} A {r} {r} 0 {large} 1 {x1:.2f} {y1:.2f}"


def dial(lit):
    """The round plate and its ring of three segments, `lit` of them gold:
    the seconds left to take the offer."""
    out = art.circle(CX, CY, 55, art.DARKER, 0.92, art.SAND_D, 3)
    for i in range(3):
        colour = art.GOLD if i < lit else art.STEEL_D
        out += (f'<path d="{arc(CX, CY, 47, i * 120 + 8, i * 120 + 112)}" fill="none" '
                f'stroke="{colour}" stroke-width="8" stroke-linecap="round"/>\n')
    out += art.circle(CX, CY, 38, art.STEEL_D, 1, art.DARK, 2)
    return out


def badge(digit):
    out = art.circle(101, 17, 15, art.GOLD, 1, art.GOLD_EDGE, 2.5)
    return out + art.caption(str(digit), 101, 17 - 9, 3, art.DARK, 2.6)


def label(text, fill, edge, ink):
    out = art.rect(8, 121, 104, 25, fill, 1, 6, edge, 2.5)
    return out + art.caption(text, CX, 127, 2.1, ink, 2.2)


def video_icon(cx, cy, w, h):
    out = art.rect(cx - w / 2, cy - h / 2, w, h, art.SKY, 1, 4, art.DARK, 2)
    out += art.rect(cx - w / 2 + 3, cy - h / 2 + 3, w - 6, h * 0.35, art.SKY_D, 0.6, 2)
    t = h * 0.3
    out += art.poly([(cx - t * 0.7, cy - t), (cx - t * 0.7, cy + t), (cx + t, cy)], art.WHITE, 1, art.DARK, 1.5)
    # The stand under the screen: a side view of a small monitor.
    out += art.rect(cx - 5, cy + h / 2, 10, 4, art.DARK)
    return out


def coin(cx, cy, rx, ry, edge=True):
    out = art.ellipse(cx, cy, rx, ry, art.GOLD, 1, art.GOLD_EDGE if edge else None, 2)
    if rx > 5:
        out += art.ellipse(cx, cy, rx * 0.62, ry * 0.62, art.shade(art.GOLD, 0.88))
        out += art.line(cx, cy - ry * 0.35, cx, cy + ry * 0.35, art.GOLD_EDGE, 2.2)
    return out


def coin_stack(cx, cy):
    out = ""
    for i in range(4):
        y = cy + 12 - i * 7
        out += art.rect(cx - 17, y - 3, 34, 7, art.GOLD_EDGE)
        out += art.ellipse(cx, y - 3, 17, 5, art.GOLD, 1, art.GOLD_EDGE, 1.5)
    return out + coin(cx + 14, cy - 12, 10, 10)


def sparkle(x, y, r, op):
    return art.poly(art.star_points(x, y, r, r * 0.28, -90, 4), art.WHITE, op)


def continue_art():
    m = art.Manifest("continue", "results")
    video, coins = [], []
    for frame in range(3):
        lit = 3 - frame
        body = dial(lit) + video_icon(CX, CY - 2, 40, 28) + badge(lit)
        body += label("REVIVE", art.OLIVE, art.OLIVE_D, art.SAND)
        video.append(art.write("continue", f"video_{frame}.svg", W, H, body))
        body = dial(lit) + coin_stack(CX - 3, CY + 2) + badge(lit)
        body += label("400", art.SAND, art.SAND_D, art.DARK)
        coins.append(art.write("continue", f"coins_{frame}.svg", W, H, body))
    m.add("continue_video_sp", video, (W, H), (CX, CY), box=(4, 4, 116, 146))
    m.add("continue_coins_sp", coins, (W, H), (CX, CY), box=(4, 4, 116, 146))
    m.save()


def free_coins_art():
    """Eight frames: the coin beside the screen turns once, and a glint
    crosses the screen."""
    w, h = 128, 96
    m = art.Manifest("ads", "shell")
    files = []
    for frame in range(8):
        phase = frame / 8 * 2 * math.pi
        body = art.group(art.plate(w - 8, h - 8, art.STEEL, art.SAND_D, 0.95, 12), "translate(4 4)")
        body += art.caption("FREE COINS", w / 2, 11, 1.6, art.WHITE, 1.6)
        body += video_icon(38, 44, 42, 30)
        rx = max(1.5, 16 * abs(math.cos(phase / 2)))
        body += coin(94, 44, rx, 16)
        sx = 22 + frame * 5
        body += sparkle(sx, 36, 5, 0.85 if frame < 6 else 0.0)
        body += sparkle(106, 30, 4 + 2 * math.sin(phase), 0.9)
        body += art.caption("+250", w / 2, 66, 2.4, art.GOLD, 2.6)
        files.append(art.write("ads", f"free_coins_{frame}.svg", w, h, body))
    m.add("free_coins_sp", files, (w, h), (w // 2, h // 2), box=(4, 4, w - 4, h - 4))
    m.save()


if __name__ == "__main__":
    continue_art()
    free_coins_art()
