#!/usr/bin/env python3
"""Draws the battlefield's terrain: ground pieces with relief, the water, the
rock spire obstacle and the sky, and writes their rows to
assets/sprites/battlefield.json. Each ground piece is a surface profile; the
same profile is its collision outline, so the jet meets the hill it sees."""
import functools
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402
from svg import SAND, OLIVE, STEEL, SKY, shade, svg  # noqa: E402,F401

MANIFEST = os.path.join(HERE, "..", "battlefield.json")
PW, PH = 512, 400  # a ground piece; its surface lies near y 100 where pieces meet

ROWS = []


def path(points, fill, extra=""):
    return '<path d="M%s Z" fill="%s"%s/>' % (" L".join("%.1f %.1f" % p for p in points), fill, extra)


# Writes a finished picture into this folder; returns its manifest path.
write = functools.partial(art.save, "battlefield")


# Surface height (y inside the piece) at a fraction t of its width.
PROFILES = {
    "t2_flat_sp": lambda t: 100 + 3 * math.sin(t * math.pi * 4),
    "t2_hill_sp": lambda t: 100 - 70 * math.sin(t * math.pi) ** 2,
    "t2_hills_sp": lambda t: 100 - 40 * math.sin(t * math.pi * 2) ** 2 - 10 * math.sin(t * math.pi),
    "t2_mesa_sp": lambda t: 100 - 110 * min(1, max(0, 1.6 - abs(t - 0.5) * 4.4)),
    "t2_bank_down_sp": lambda t: 100 + 150 * (0.5 - 0.5 * math.cos(t * math.pi)),
    "t2_bank_up_sp": lambda t: 250 - 150 * (0.5 - 0.5 * math.cos(t * math.pi)),
    "t2_lakebed_sp": lambda t: 250 + 6 * math.sin(t * math.pi * 3),
}


def ground(name, f, seed, soil=SAND, turf_depth=8):
    rnd = random.Random(seed)
    n = 64
    surface = [(PW * i / n, f(i / n)) for i in range(n + 1)]
    body = [path(surface + [(PW, PH), (0, PH)], shade(soil, 0.78))]
    # strata: bands that follow the surface a little way down
    for depth, col in ((18, soil), (60, shade(soil, 0.88)), (140, shade(soil, 0.7)), (230, shade(soil, 0.6))):
        band = [(x, min(PH, y + depth)) for (x, y) in surface]
        lower = [(x, min(PH, y + depth + 30)) for (x, y) in reversed(surface)]
        body.append(path(band + lower, col, ' opacity="0.55"'))
    # the olive scrub along the top
    top = [(x, y - 1) for (x, y) in surface]
    under = [(x, y + turf_depth + 3 * math.sin(x / 23.0)) for (x, y) in reversed(surface)]
    body.append(path(top + under, OLIVE))
    for _ in range(10):
        x = rnd.uniform(10, PW - 10)
        y = f(x / PW)
        r = rnd.uniform(4, 9)
        body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (x, y - r * 0.5, r * 1.3, r,
                                                                                     shade(OLIVE, rnd.uniform(0.8, 1.15))))
    for _ in range(14):
        x = rnd.uniform(0, PW)
        y = f(x / PW) + rnd.uniform(30, 250)
        if y < PH - 10:
            body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.5"/>'
                        % (x, y, rnd.uniform(6, 16), rnd.uniform(3, 6), shade(soil, 0.55)))
    outline = [[round(x, 1), round(y, 1)] for (x, y) in surface[::4]] + [[PW, PH], [0, PH]]
    ROWS.append({"name": name, "file": write(name.replace("_sp", "") + ".svg", svg(PW, PH, "".join(body))),
                 "size": [PW, PH], "origin": [0, 0], "outline": outline, "groups": ["battlefield"]})


def green_ground():
    """t3_green_obj: the second ground piece, a stretch of irrigated field
    with a deep olive turf over darker soil; it meets the sand pieces at y 100."""
    ground("t3_green_sp", lambda t: 100 + 2 * math.sin(t * math.pi * 6), 21,
           soil=shade(OLIVE, 1.45), turf_depth=22)


def gorge():
    """t2_gorge_sp: the level road of t2_flat_sp crossing a river gorge on
    the bridge placed over it (its deck at the piece's middle, 320 px long,
    from lip to lip). The outline carries the road across as a slab as thick
    as the deck and where the deck is, so that a jet or a bomb meets the deck
    and the columns drive over it; the slab stops short of the middle, where
    the bridge breaks and its own box fills the gap while it stands. Under the
    slab the gorge is open down to its river, and the bridge's end legs stand
    on the stone abutments drawn on its walls, in the outline too."""
    f = PROFILES["t2_flat_sp"]
    n, gl, gr, line = 64, 96, 416, 100
    surface = [(PW * i / n, f(i / n)) for i in range(n + 1)]
    left = [(x, y) for (x, y) in surface if x <= gl]
    right = [(x, y) for (x, y) in surface if x >= gr]
    wall_l = [(gl + 10, 140), (gl + 34, 230), (gl + 60, 320)]
    wall_r = [(gr - 60, 320), (gr - 34, 230), (gr - 10, 140)]
    # The bridge's legs stand 133 px either side of the middle, 14 px wide,
    # their feet 78 px under the road's line: each abutment's top is under
    # one leg's foot, its face runs back into the wall. West side; the east
    # one mirrors it.
    mid, slot, foot = PW // 2, 24, line + 78
    abutment = [(gl + 20, foot), (gl + 42, foot), (gl + 40, foot + 10), (gl + 33, foot + 50)]
    legs = [(gl + 20, gl + 34), (gr - 34, gr - 20)]
    water = 296
    body = [path(left + [(gl, line + 10)] + wall_l + wall_r + [(gr, line + 10)] + right + [(PW, PH), (0, PH)],
                 shade(SAND, 0.78))]
    # the far wall of the gorge and the river at its foot; the bridge is drawn
    # behind the ground, so the wall leaves its end legs uncovered
    notches = [p for a, b in legs for p in ((a, line + 10), (a, foot), (b, foot), (b, line + 10))]
    body.append(path([(gl, line + 10)] + notches + [(gr, line + 10)] + wall_r[::-1] + wall_l[::-1], shade(SAND, 0.5)))
    for depth, col in ((40, shade(SAND, 0.44)), (120, shade(SAND, 0.4))):
        body.append(path([(gl + 8, line + depth), (gr - 8, line + depth), (gr - 14, line + depth + 14),
                          (gl + 14, line + depth + 14)], col, ' opacity="0.7"'))
    body.append(path([(gl + 52, 296), (gr - 52, 296), (gr - 60, 320), (gl + 60, 320)], "#3f7fa8"))
    body.append(path([(gl + 56, 296), (gr - 56, 296), (gr - 58, 302), (gl + 58, 302)], "#dff1fb", ' opacity="0.7"'))
    # stone abutments on the walls, under the bridge's end legs
    for block in (abutment, [(PW - x, y) for (x, y) in abutment]):
        body.append(path(block, shade(SAND, 0.66)))
    # the banks' strata and scrub, as the flat piece beside them has them
    rnd = random.Random(31)
    for bank in (left, right):
        for depth, col in ((18, SAND), (60, shade(SAND, 0.88)), (140, shade(SAND, 0.7)), (230, shade(SAND, 0.6))):
            band = [(x, y + depth) for (x, y) in bank]
            lower = [(x, y + depth + 30) for (x, y) in reversed(bank)]
            body.append(path(band + lower, col, ' opacity="0.55"'))
        top = [(x, y - 1) for (x, y) in bank]
        under = [(x, y + 11 + 3 * math.sin(x / 23.0)) for (x, y) in reversed(bank)]
        body.append(path(top + under, OLIVE))
        for _ in range(3):
            x = rnd.uniform(bank[0][0] + 10, bank[-1][0] - 10)
            r = rnd.uniform(4, 8)
            body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>'
                        % (x, f(x / PW) - r * 0.5, r * 1.3, r, shade(OLIVE, rnd.uniform(0.8, 1.15))))
    # West to east: the bank, the slab to the gap and back under it, the wall
    # down past the abutment to the river, and up the other side.
    west = [(gl, line), (mid - slot, line), (mid - slot, line + 10), (gl, line + 10), wall_l[0]] + abutment + \
        [(gl + 34, 230), (gl + 34 + 26 * (water - 230) / 90, water)]
    east = [(PW - x, y) for (x, y) in reversed(west)]
    outline = ([[round(x, 1), round(y, 1)] for (x, y) in left[::4]] +
               [[round(x, 1), round(y, 1)] for (x, y) in west + east] +
               [[round(x, 1), round(y, 1)] for (x, y) in right[::4]] + [[PW, PH], [0, PH]])
    ROWS.append({"name": "t2_gorge_sp", "file": write("t2_gorge.svg", svg(PW, PH, "".join(body))),
                 "size": [PW, PH], "origin": [0, 0], "outline": outline, "groups": ["battlefield"]})


def marker(name, pointing_right):
    """A turn marker: a steel post with a sand plate and an olive arrow. Rooms
    keep the markers hidden; the picture gives the mask that movers meet."""
    w, h = 48, 96
    body = [path([(21, 30), (27, 30), (27, h), (21, h)], STEEL),
            path([(4, 6), (44, 6), (44, 34), (4, 34)], SAND, ' stroke="%s" stroke-width="2"' % shade(STEEL, 0.7))]
    arrow = [(10, 17), (28, 17), (28, 11), (39, 20), (28, 29), (28, 23), (10, 23)]
    if not pointing_right:
        arrow = [(w - x, y) for (x, y) in arrow]
    body.append(path(arrow, OLIVE))
    ROWS.append({"name": name, "file": write(name.replace("_sp", "") + ".svg", svg(w, h, "".join(body))),
                 "size": [w, h], "origin": [24, h], "box": [0, 0, w, h], "groups": ["battlefield"]})


def water():
    files = []
    for k in range(4):
        w, h = 512, 160
        body = [path([(0, 8), (w, 8), (w, h), (0, h)], "#3f7fa8", ' opacity="0.85"'),
                path([(0, 8), (w, 8), (w, 40), (0, 40)], SKY, ' opacity="0.5"')]
        crest = [(x, 8 + 3 * math.sin(x / 20.0 + k * math.pi / 2)) for x in range(0, w + 1, 8)]
        body.append(path(crest + [(w, 14), (0, 14)], "#dff1fb", ' opacity="0.8"'))
        for x in range(20 + k * 10, w, 90):
            body.append('<path d="M%d 26 q8 -4 16 0" stroke="#dff1fb" stroke-width="2" fill="none" opacity="0.6"/>' % x)
        files.append(write("water_%d.svg" % k, svg(w, h, "".join(body))))
    ROWS.append({"name": "water_sp", "files": files, "size": [512, 160], "origin": [0, 8],
                 "box": [0, 4, 512, 160], "groups": ["battlefield"]})


def spire():
    # A crag rather than a needle: a jet that clears it by a little still has
    # the ground and the targets beside it in view (the camera shows about
    # 370 px below the jet at the lowest zoom).
    w, h = 150, 260
    rnd = random.Random(7)
    left = [(40 + rnd.uniform(-6, 6) - 25 * (y / h) ** 1.5, y) for y in range(0, h + 1, 26)]
    right = [(110 + rnd.uniform(-6, 6) + 25 * (y / h) ** 1.5, y) for y in range(h, -1, -26)]
    left[0] = (58, 0)
    right[-1] = (92, 0)
    body = [path(left + right, shade(SAND, 0.62))]
    for y in range(28, h, 46):
        body.append(path([(44, y), (106, y + 6), (104, y + 12), (46, y + 8)], shade(SAND, 0.5), ' opacity="0.8"'))
    body.append(path([(58, 0), (92, 0), (100, 34), (50, 34)], shade(SAND, 0.85)))
    body.append(path([(62, 6), (75, 2), (80, 22), (64, 26)], OLIVE, ' opacity="0.7"'))
    outline = [[round(x, 1), round(y, 1)] for (x, y) in left + right]
    ROWS.append({"name": "ko10_sp", "file": write("ko10.svg", svg(w, h, "".join(body))), "size": [w, h],
                 "origin": [75, h], "outline": outline, "groups": ["battlefield"]})


def sky():
    body = ('<defs><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="505">'
            '<stop offset="0" stop-color="#3d7fb8"/><stop offset="0.72" stop-color="%s"/><stop offset="0.94" stop-color="#cfe3ee"/>'
            '<stop offset="1" stop-color="#e9dcb8"/></linearGradient></defs>'
            '<rect width="900" height="505" fill="url(#s)"/>' % SKY)
    ROWS.append({"name": "bf_sky_sp", "file": write("sky.svg", svg(900, 505, body)), "size": [900, 505],
                 "origin": [0, 0], "groups": ["battlefield"]})
    # far ridges, drawn pale to sit in the haze
    # Whole waves across the 1024 px so the tiles meet without a step.
    k = 2 * math.pi / 1024
    pts = [(x, 120 - 50 * math.sin(x * k * 3) ** 2 - 30 * math.sin(x * k * 8 + 1) ** 2) for x in range(0, 1025, 16)]
    body = path(pts + [(1024, 200), (0, 200)], "#b7c4c9", ' opacity="0.9"')
    pts2 = [(x, 160 - 30 * math.sin(x * k * 5 + 2) ** 2) for x in range(0, 1025, 16)]
    body += path(pts2 + [(1024, 200), (0, 200)], "#c9c2a4")
    ROWS.append({"name": "bf_ridges_sp", "file": write("ridges.svg", svg(1024, 200, body)), "size": [1024, 200],
                 "origin": [0, 0], "groups": ["battlefield"]})


if __name__ == "__main__":
    for i, (name, f) in enumerate(PROFILES.items()):
        ground(name, f, i)
    green_ground()
    gorge()
    marker("com_sp", True)
    marker("back_sp", False)
    water()
    spire()
    sky()
    with open(MANIFEST, "w") as f:
        f.write('{\n  "sprites": [\n')
        f.write(",\n".join("    " + json.dumps(r) for r in ROWS))
        f.write("\n  ]\n}\n")
