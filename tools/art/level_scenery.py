#!/usr/bin/env python3
"""Draws what sets the campaign's battlefields apart from one another: the
skies and far backdrops of the five looks (desert, coast, mountains, city,
night) and the two high ground pieces of the mountain levels, and writes
their rows to assets/sprites/scenery.json.

The ground pieces follow the battlefield's own: 512 x 400, the surface near
y 100 where pieces meet, the surface profile doubling as the outline. The
highest stands 190 px over the plain, so a jet that clears it by a little
still has the ground and the targets beside it in the camera's view (about
370 px below the jet at the widest zoom).

    tools/art/level_scenery.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

FOLDER = "scenery"
PW, PH = 512, 400
M = art.Manifest("scenery")


def surface_path(points, fill, op=1.0):
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"
    return art.path(d, fill, op)


# Surface height (y inside the piece) at a fraction t of its width; both
# pieces meet the plain at y 100 at their edges.
PROFILES = {
    "t2_peaks_sp": lambda t: 100 - 150 * math.sin(t * math.pi) ** 3 * (0.75 + 0.25 * math.cos(t * math.pi * 4)),
    "t2_crag_sp": lambda t: 100 - 190 * max(0.0, 1 - abs(t - 0.45) * 2.3) ** 1.4,
}


def ground(name, f, seed, soil=art.SAND):
    rnd = random.Random(seed)
    n = 64
    top = [(PW * i / n, f(i / n)) for i in range(n + 1)]
    body = [surface_path(top + [(PW, PH), (0, PH)], art.shade(soil, 0.74))]
    # Rock faces: darker strata that follow the slope down.
    for depth, k in ((16, 1.0), (55, 0.86), (130, 0.68), (220, 0.58)):
        band = [(x, min(PH, y + depth)) for x, y in top]
        lower = [(x, min(PH, y + depth + 28)) for x, y in reversed(top)]
        body.append(surface_path(band + lower, art.shade(soil, k), 0.55))
    # Bare rock high up, scrub only on the lower slopes.
    scrub_top = [(x, y - 1) for x, y in top if y > 60]
    if len(scrub_top) > 1:
        for run in split_runs([(x, y) for x, y in top], lambda p: p[1] > 60):
            under = [(x, y + 9 + 3 * math.sin(x / 19.0)) for x, y in reversed(run)]
            body.append(surface_path([(x, y - 1) for x, y in run] + under, art.OLIVE))
    for x, y in top[8:-8:6]:
        if y < 40:
            body.append(art.poly([(x - 9, y + 4), (x, y - 2), (x + 8, y + 5)], art.shade(art.WHITE, 0.95), 0.8))
    for _ in range(12):
        x = rnd.uniform(0, PW)
        y = f(x / PW) + rnd.uniform(30, 240)
        if y < PH - 10:
            body.append(art.ellipse(x, y, rnd.uniform(6, 15), rnd.uniform(3, 6), art.shade(soil, 0.5), 0.5))
    outline = [[round(x, 1), round(y, 1)] for x, y in top[::4]] + [[PW, PH], [0, PH]]
    M.add(name, art.write(FOLDER, name.replace("_sp", "") + ".svg", PW, PH, "".join(body)), [PW, PH], [0, 0],
          outline=outline, groups=["battlefield"])


def split_runs(points, keep):
    runs, cur = [], []
    for p in points:
        if keep(p):
            cur.append(p)
        elif cur:
            runs.append(cur)
            cur = []
    if cur:
        runs.append(cur)
    return [r for r in runs if len(r) > 1]


def sky(name, stops, stars=0, moon=False):
    body = art.linear("s", [(o, c, 1) for o, c in stops]) + art.rect(0, 0, 900, 505, "url(#s)")
    rnd = random.Random(len(name))
    for _ in range(stars):
        body += art.circle(rnd.uniform(0, 900), rnd.uniform(0, 330), rnd.uniform(0.6, 1.6), art.WHITE,
                           rnd.uniform(0.4, 0.9))
    if moon:
        body += art.circle(700, 90, 26, "#f3ecd2") + art.circle(712, 84, 22, stops[0][1])
    M.add(name, art.write(FOLDER, name.replace("_sp", "") + ".svg", 900, 505, body), [900, 505], [0, 0],
          groups=["battlefield"])


def backdrop(name, layers):
    """A far band that tiles across 1024 px; each layer is (profile, fill,
    opacity) drawn back to front, with whole waves so the tiles meet."""
    body = ""
    for prof, fill, op in layers:
        body += surface_path([(x, prof(x)) for x in range(0, 1025, 8)] + [(1024, 200), (0, 200)], fill, op)
    M.add(name, art.write(FOLDER, name.replace("_sp", "") + ".svg", 1024, 200, body), [1024, 200], [0, 0],
          groups=["battlefield"])


K = 2 * math.pi / 1024


def skyline(x0, seed, fill, op, lit=None):
    """A far city along the band: blocks of flats, domes with their
    minarets, water towers on legs, and a few lit windows at night."""
    rnd = random.Random(seed)
    body = ""
    x = x0
    while x < 1024:
        kind = rnd.choice(["block", "block", "tower", "dome", "water"])
        if kind == "dome":
            w, h = rnd.randint(50, 80), rnd.randint(36, 56)
            body += art.rect(x, 200 - h, w, h, fill, op)
            body += art.ellipse(x + w / 2, 200 - h, w * 0.38, w * 0.34, fill, op)
            body += art.rect(x + w / 2 - 1.5, 200 - h - w * 0.34 - 10, 3, 10, fill, op)
            mx = x + w + 6
            body += art.rect(mx, 200 - h - 60, 7, h + 60, fill, op)
            body += art.poly([(mx - 2, 200 - h - 60), (mx + 3.5, 200 - h - 78), (mx + 9, 200 - h - 60)], fill, op)
            body += art.rect(mx - 2, 200 - h - 30, 11, 4, fill, op)
            w += 14
        elif kind == "water":
            w, h = 34, rnd.randint(70, 100)
            for lx in (x + 6, x + w - 9):
                body += art.rect(lx, 200 - h + 20, 3, h - 20, fill, op)
            body += art.line(x + 7, 200 - (h - 20) / 2, x + w - 7, 200 - h + 22, fill, 1.5, op)
            body += art.ellipse(x + w / 2, 200 - h + 10, w / 2, 14, fill, op)
        else:
            w = rnd.randint(26, 66)
            h = rnd.randint(40, 90) if kind == "block" else rnd.randint(100, 140)
            top = 200 - h
            if kind == "tower":
                body += art.poly([(x, 200), (x, top + 12), (x + w / 2, top), (x + w, top + 12), (x + w, 200)], fill, op)
                body += art.rect(x + w / 2 - 1, top - 20, 2, 20, fill, op)
            else:
                body += art.rect(x, top, w, h, fill, op)
                if rnd.random() < 0.5:
                    body += art.rect(x + 4, top - 8, w * 0.3, 8, fill, op)
            if lit:
                for _ in range(rnd.randint(2, 6)):
                    body += art.rect(x + rnd.uniform(4, w - 8), 200 - rnd.uniform(10, h - 8), 4, 5, lit, 0.85)
        x += w + rnd.randint(2, 14)
    return body


def city(name, back, front, lit=None):
    body = skyline(-10, 3, back, 0.8) + skyline(0, 9, front, 1.0, lit)
    M.add(name, art.write(FOLDER, name.replace("_sp", "") + ".svg", 1024, 200, body), [1024, 200], [0, 0],
          groups=["battlefield"])


def sea(name):
    """The open sea to the horizon, pale with distance, with a far headland."""
    body = art.linear("sea", [(0, "#9cc8df", 1), (1, "#4f8db3", 1)]) + art.rect(0, 120, 1024, 80, "url(#sea)")
    body += surface_path([(x, 120 - 26 * max(0.0, math.sin(x * K)) ** 2) for x in range(0, 1025, 8)]
                         + [(1024, 121), (0, 121)], "#b7c4c9", 0.9)
    for x in range(30, 1024, 110):
        body += art.line(x, 150 + (x % 7), x + 24, 150 + (x % 7), "#dff1fb", 1.5, 0.6)
    M.add(name, art.write(FOLDER, name.replace("_sp", "") + ".svg", 1024, 200, body), [1024, 200], [0, 0],
          groups=["battlefield"])


def night_wash():
    """The dark of a night sortie, laid thinly over the whole battlefield."""
    M.add("bf_night_wash_sp", art.write(FOLDER, "night_wash.svg", 16, 16, art.rect(0, 0, 16, 16, "#0c1630")),
          [16, 16], [0, 0], groups=["battlefield"])


if __name__ == "__main__":
    for i, (name, f) in enumerate(PROFILES.items()):
        ground(name, f, 40 + i)
    sky("bf_sky_dusk_sp", [(0, "#34508a"), (0.6, "#d9a06a"), (0.9, "#f0c98a"), (1, "#e9dcb8")])
    sky("bf_sky_night_sp", [(0, "#0b1228"), (0.7, "#1e2f52"), (1, "#3a4a62")], stars=90, moon=True)
    backdrop("bf_mountains_sp", [
        (lambda x: 150 - 120 * math.sin(x * K * 2) ** 4 - 40 * math.sin(x * K * 7 + 1) ** 2, "#a9b8c2", 0.9),
        (lambda x: 175 - 70 * math.sin(x * K * 3 + 0.6) ** 2 - 20 * math.sin(x * K * 11) ** 2, "#8e9a8c", 1.0)])
    backdrop("bf_ridges_night_sp", [
        (lambda x: 120 - 50 * math.sin(x * K * 3) ** 2 - 30 * math.sin(x * K * 8 + 1) ** 2, "#2c3a55", 0.95),
        (lambda x: 160 - 30 * math.sin(x * K * 5 + 2) ** 2, "#36402f", 1.0)])
    city("bf_skyline_sp", "#b7c4c9", "#9aa6ab")
    sea("bf_sea_sp")
    night_wash()
    M.save()
