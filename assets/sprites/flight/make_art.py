#!/usr/bin/env python3
"""Draws the flight pictures: the nine jets with their rolls, the runway and
its markings, the gear and chute, the ejecting pilot, the controls and the
HUD, and writes their rows to assets/sprites/flight.json.

Run it from anywhere; it rewrites its own folder. Every jet is described by a
side profile (top and bottom edge of the fuselage), its canopy, fins, wing and
tailplane planforms; a roll turns that description about the jet's long axis,
so the straight picture and each roll frame come from the same drawing.
"""
import functools
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402
from svg import SAND, OLIVE, STEEL, SKY, shade, svg  # noqa: E402,F401

MANIFEST = os.path.join(HERE, "..", "flight.json")

W, H, CY = 120, 50, 26  # every jet picture; nose to the right, axis at y 26
DEPTH = 1.45  # the profiles below are drawn flat; this gives the fuselage its depth

# ---------------------------------------------------------------------------
# The jets, aircraft index 0..8
JETS = [
    dict(name="jet_f5_sp", file="f5", top=SAND, belly="#dde3e8", trim=OLIVE,
         upper=[(4,17),(12,16),(30,15),(55,14.5),(72,14.5),(84,15.5),(100,17.5),(116,20)],
         lower=[(4,23),(12,23.5),(30,24),(55,24),(72,23.5),(84,22.5),(100,21.5),(116,20)],
         canopy=[(74,14.7),(80,11),(88,10.6),(95,15.6)],
         fins=[([(8,16.5),(14,4.5),(22,4.5),(34,15)], 0)],
         wing=[(40,3),(66,3),(50,16),(44,16)], tail=[(4,3),(20,3),(10,10),(5,10)], canard=None,
         intake=[(60,18.5),(68,18),(68,22),(60,22)], nozzle=(4,20), roundel=44),
    dict(name="jet_f4_sp", file="f4", top=OLIVE, belly="#cfd5da", trim=SAND,
         upper=[(2,16),(10,15),(24,13.5),(40,13),(60,13),(78,13.5),(92,15),(106,17.5),(118,20.5)],
         lower=[(2,23),(10,24),(30,25),(60,25.5),(80,25),(92,24),(106,22.5),(118,21)],
         canopy=[(70,13.6),(76,9.8),(92,9.8),(98,14.5)],
         fins=[([(6,15.5),(12,2.5),(22,2.5),(36,13.5)], 0)],
         wing=[(38,4),(68,4),(56,17),(48,17)], tail=[(2,3),(18,3),(8,11),(3,11)], canard=None,
         intake=[(72,17.5),(80,17),(80,23),(72,23)], nozzle=(4,21), roundel=46),
    dict(name="jet_m2000_sp", file="m2000", top="#8a9bab", belly="#c4ced6", trim=STEEL,
         upper=[(6,17.5),(20,16),(40,15),(60,15),(80,15.5),(96,17.5),(110,19.5),(118,20)],
         lower=[(6,22.5),(20,23.5),(40,24),(60,24),(80,23),(96,22),(110,20.7),(118,20)],
         canopy=[(80,15.6),(86,11),(94,11),(100,16.5)],
         fins=[([(8,17),(14,3),(24,3),(40,15.2)], 0)],
         wing=[(14,3),(70,3),(22,18),(16,18)], tail=None, canard=None,
         intake=[(66,17),(72,16),(74,21),(66,22)], nozzle=(6,20), roundel=48),
    dict(name="jet_mig29_sp", file="mig29", top="#9aaab6", belly="#d5dce2", trim=SKY,
         upper=[(6,17),(20,16.5),(34,14.5),(52,14),(66,15),(78,14.5),(90,15),(104,17.5),(118,20)],
         lower=[(6,23),(20,24),(40,25.5),(56,27),(68,27),(80,24.5),(92,22.5),(104,21.5),(118,20)],
         canopy=[(78,14.6),(84,10.4),(92,10.4),(99,15.6)],
         fins=[([(8,16.5),(14,4),(22,4),(34,14.6)], 3), ([(8,16.5),(14,4),(22,4),(34,14.6)], -3)],
         wing=[(34,5),(66,5),(48,18),(42,18)], tail=[(4,4),(20,4),(12,12),(6,12)], canard=None,
         intake=[(56,23.5),(68,23),(68,26.5),(57,26.5)], nozzle=(6,20), roundel=44),
    dict(name="jet_typhoon_sp", file="typhoon", top="#7d8a96", belly="#b9c3cb", trim=SKY,
         upper=[(6,17.5),(20,16.5),(40,15.5),(60,15),(78,15),(90,16),(104,18),(118,20)],
         lower=[(6,22.5),(20,23.5),(40,24.5),(58,26),(74,26),(84,23.5),(100,21.8),(118,20)],
         canopy=[(82,16),(88,11.5),(96,11.8),(102,16.8)],
         fins=[([(8,17),(14,3.5),(22,3.5),(36,15.5)], 0)],
         wing=[(16,3),(56,3),(22,17),(16,17)], tail=None, canard=[(84,3),(92,3),(86,9),(83,9)],
         intake=[(62,23.5),(76,23.5),(76,26),(64,26)], nozzle=(6,20), roundel=40),
    dict(name="jet_f14_sp", file="f14", top="#9aa6b0", belly="#d8dde2", trim=STEEL,
         upper=[(2,17),(14,16),(30,15),(50,15),(64,14),(80,14),(94,15.5),(108,18),(118,20.5)],
         lower=[(2,23),(14,24),(30,25.5),(60,26),(80,25),(94,23.5),(108,22),(118,21)],
         canopy=[(78,14.2),(84,9.6),(98,9.8),(104,15.2)],
         fins=[([(6,16),(11,3),(19,3),(30,15)], 4), ([(6,16),(11,3),(19,3),(30,15)], -4)],
         wing=[(40,7),(62,7),(34,18),(30,18)], tail=[(2,4),(18,4),(8,13),(3,13)], canard=None,
         intake=[(60,17),(72,16),(72,23),(60,23)], nozzle=(3,20), roundel=42),
    dict(name="jet_j20_sp", file="j20", top="#55606b", belly="#7d8892", trim=STEEL,
         upper=[(2,17.5),(14,16.5),(30,15),(50,14.5),(70,14),(84,14.5),(98,16.5),(110,18.5),(118,20)],
         lower=[(2,22.5),(14,23.5),(34,24.5),(60,24.5),(80,24),(96,22.5),(110,21),(118,20)],
         canopy=[(82,14.6),(89,10.6),(98,11),(104,16.2)],
         fins=[([(8,16.5),(13,5),(20,5),(30,15)], 3), ([(8,16.5),(13,5),(20,5),(30,15)], -3),
               ([(8,23.5),(18,23.5),(14,28),(10,28)], 0)],
         wing=[(16,4),(52,4),(22,17),(16,17)], tail=None, canard=[(66,3),(78,3),(70,10),(66,10)],
         intake=[(60,16),(70,15.5),(70,21),(62,21)], nozzle=(3,20), roundel=40),
    dict(name="jet_su30_sp", file="su30", top="#8aa0b4", belly="#cdd8e2", trim=SKY,
         upper=[(0,18.5),(8,17.5),(20,16.5),(36,14.5),(54,14),(70,14.5),(84,14.5),(98,16),(110,18.5),(119,20)],
         lower=[(0,21.5),(8,22.5),(20,24),(40,25.5),(58,27),(70,27),(80,25),(92,23),(104,21.5),(119,20)],
         canopy=[(84,14.6),(90,10),(100,10.2),(106,15.6)],
         fins=[([(12,16.5),(18,3.5),(26,3.5),(38,14.8)], 4), ([(12,16.5),(18,3.5),(26,3.5),(38,14.8)], -4)],
         wing=[(36,5),(66,5),(48,18),(42,18)], tail=[(8,4),(24,4),(16,12),(10,12)],
         canard=[(80,3),(88,3),(82,8),(79,8)],
         intake=[(58,24.5),(70,24),(70,27),(58,27)], nozzle=(8,20), roundel=48),
    dict(name="jet_f35_sp", file="f35", top="#6f7a84", belly="#8d98a1", trim=STEEL,
         upper=[(6,17),(18,16),(34,14),(52,13),(66,12.5),(80,13),(92,15),(106,18),(118,20)],
         lower=[(6,23),(18,24),(34,25),(56,25.5),(76,25),(92,23.5),(106,22),(118,20.2)],
         canopy=[(78,13.2),(84,8.8),(94,9.2),(102,15)],
         fins=[([(10,16),(16,4),(24,4),(34,14)], 4), ([(10,16),(16,4),(24,4),(34,14)], -4)],
         wing=[(36,5),(62,5),(50,16),(42,16)], tail=[(4,4),(22,4),(14,11),(6,11)], canard=None,
         intake=[(66,15),(74,14.5),(74,21),(66,21)], nozzle=(6,20), roundel=46),
]

def deepen(j):
    # Profiles are written about y 20; move them to the picture's axis and deepen them.
    f = lambda pts: [(x, CY + (y - 20) * DEPTH) for (x, y) in pts]
    for key in ("upper", "lower", "canopy", "intake"):
        j[key] = f(j[key])
    j["fins"] = [(f(pts), off) for (pts, off) in j["fins"]]
    j["nozzle"] = (j["nozzle"][0], CY + (j["nozzle"][1] - 20) * DEPTH)


for _j in JETS:
    deepen(_j)

IDLE_FRAMES = 26   # frames 0..25: the first half of a full roll (frame 0 straight)
ROLL_FRAMES = 12   # frames 26..37: the second half, which also follows every flip


def roll_of(frame):
    if frame < IDLE_FRAMES:
        return 180.0 * frame / IDLE_FRAMES
    return 180.0 + 15.0 * (frame - IDLE_FRAMES)


def interp(pts, x):
    if x <= pts[0][0]:
        return pts[0][1]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0 or 1)
    return pts[-1][1]


def poly(points, fill, extra=""):
    d = "M" + " L".join("%.2f %.2f" % p for p in points) + " Z"
    return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)


def jet_svg(j, phi):
    c, s = math.cos(math.radians(phi)), math.sin(math.radians(phi))
    x0, x1 = j["upper"][0][0], j["upper"][-1][0]
    xs = [x0 + (x1 - x0) * i / 40 for i in range(41)]
    up, lo, seam = [], [], []
    for x in xs:
        t, b = interp(j["upper"], x), interp(j["lower"], x)
        h = (b - t) / 2
        w = h * 0.8  # the fuselage is a little narrower than it is tall
        m = CY + ((t + b) / 2 - CY) * c
        half = math.sqrt((h * c) ** 2 + (w * s) ** 2)
        up.append((x, m - half))
        lo.append((x, m + half))
        sy = m - (w * s if c >= 0 else -w * s)
        seam.append((x, min(max(sy, m - half), m + half)))
    top_face = j["top"] if c >= 0 else j["belly"]
    low_face = j["belly"] if c >= 0 else j["top"]
    wing_face = j["top"] if s < 0 else j["belly"]
    out = []

    def flat(planform, near):
        # A wing, tailplane or canard: its span turned by the roll, and its
        # root chord as a thin edge when it is seen from the side.
        if not planform:
            return ""
        sign = 1 if near else -1
        def axis(x):
            return CY + (interp(j["upper"], x) + interp(j["lower"], x) - 2 * CY) / 2 * c
        pts = [(x, axis(x) - sign * u * s) for (x, u) in planform]
        xr0, xr1 = planform[0][0], planform[1][0]
        edge = [(xr0, axis(xr0) - 0.6), (xr1, axis(xr1) - 0.6), (xr1, axis(xr1) + 0.6), (xr0, axis(xr0) + 0.6)]
        col = shade(wing_face, 0.92 if near else 0.75)
        stroke = ' stroke="%s" stroke-width="0.4"' % shade(wing_face, 0.55)
        return poly(pts, col, stroke) + (poly(edge, col) if abs(s) < 0.3 else "")

    near_is_plus = c >= 0
    for part in ("tail", "canard", "wing"):
        out.append(flat(j[part], not near_is_plus))

    def side(points, dy=0.0):
        return [(x, CY + (y - CY) * c + dy) for (x, y) in points]

    # Fins behind the fuselage when the jet shows its belly side.
    fins_front = c >= 0
    def fins():
        res = []
        for pts, off in j["fins"]:
            col = shade(j["top"], 0.8 if off < 0 else 1.0)
            res.append(poly(side(pts, -off * s), col, ' stroke="%s" stroke-width="0.4"' % shade(j["top"], 0.5)))
        return "".join(res)
    if not fins_front:
        out.append(fins())
    # Flame of the engine.
    nx, ny = j["nozzle"]
    ny2 = CY + (ny - CY) * c
    out.append(poly([(nx, ny2 - 2.2), (nx - 9, ny2), (nx, ny2 + 2.2)], "#f2b24a"))
    out.append(poly([(nx, ny2 - 1.1), (nx - 5, ny2), (nx, ny2 + 1.1)], "#fff1c4"))
    # Fuselage: the lower face, then the upper face down to the seam line.
    body = up + list(reversed(lo))
    out.append(poly(body, low_face, ' stroke="%s" stroke-width="0.6"' % shade(low_face, 0.5)))
    out.append(poly(up + list(reversed(seam)), top_face))
    # A trim stripe along the spine, the squadron's colour.
    stripe = [(x, y + 0.6) for (x, y) in up[4:30]]
    out.append('<path d="M%s" stroke="%s" stroke-width="1" fill="none" opacity="0.8"/>' % (
        " L".join("%.2f %.2f" % p for p in stripe), j["trim"]))
    # Nozzle ring and radome.
    out.append(poly([(nx - 1, ny2 - 2.6 * max(abs(c), 0.6)), (nx + 3, ny2 - 2.8 * max(abs(c), 0.6)),
                     (nx + 3, ny2 + 2.8 * max(abs(c), 0.6)), (nx - 1, ny2 + 2.6 * max(abs(c), 0.6))], "#3a3f44"))
    tip = up[-1]
    out.append(poly([up[-4], tip, lo[-4]], "#4a5056"))
    if abs(c) > 0.3:
        out.append(poly(side(j["intake"]), shade(low_face, 0.55)))
        rx = j["roundel"]
        ry = CY + (interp(j["upper"], rx) + interp(j["lower"], rx) - 2 * CY) / 2 * c
        out.append('<ellipse cx="%.2f" cy="%.2f" rx="2.6" ry="%.2f" fill="%s"/>' % (rx, ry, 2.6 * abs(c), OLIVE))
        out.append('<ellipse cx="%.2f" cy="%.2f" rx="1.2" ry="%.2f" fill="%s"/>' % (rx, ry, 1.2 * abs(c), SAND))
    if fins_front:
        out.append(fins())
    # Canopy, hidden when the jet turns its belly to us.
    if not (s > 0.55 and abs(c) < 0.85):
        cp = side(j["canopy"])
        out.append(poly(cp, "#3f6f94", ' stroke="#26394a" stroke-width="0.4"'))
        glint = [cp[1], cp[2], ((cp[2][0] + cp[3][0]) / 2, (cp[2][1] + cp[3][1]) / 2)]
        out.append(poly(glint, SKY, ' opacity="0.8"'))
    for part in ("tail", "canard", "wing"):
        out.append(flat(j[part], near_is_plus))
    return svg(W, H, "".join(out))


# Writes a finished picture into this folder; returns its manifest path.
write = functools.partial(art.save, "flight")


def outline_of(j):
    # The side profile, with the main wheels under it: a parked jet stands on them.
    lower = [p for p in reversed(j["lower"]) if p[0] > 58] + [(58, 39), (48, 39)] + \
            [p for p in reversed(j["lower"]) if p[0] < 48]
    pts = j["upper"] + lower
    return [[round(x, 1), round(y, 1)] for (x, y) in pts]


ROWS = []


def row(name, files, size, origin, **kw):
    r = {"name": name}
    if isinstance(files, list) and len(files) > 1:
        r["files"] = files
    else:
        r["file"] = files if isinstance(files, str) else files[0]
    r["size"] = list(size)
    r["origin"] = list(origin)
    r.update(kw)
    r.setdefault("groups", ["flight"])
    ROWS.append(r)


def jets():
    for j in JETS:
        files = []
        for f in range(IDLE_FRAMES + ROLL_FRAMES):
            files.append(write("jets/%s_%02d.svg" % (j["file"], f), jet_svg(j, roll_of(f))))
        row(j["name"], files, (W, H), (60, CY), outline=outline_of(j))

# ---------------------------------------------------------------------------
# Runway, landing zone, gear, chute, pilot


def runway():
    w, h = 1600, 40
    body = [poly([(0, 6), (w, 6), (w, h), (0, h)], shade(SAND, 0.8)),
            poly([(0, 0), (w, 0), (w, 10), (0, 10)], "#5b6670"),
            poly([(0, 10), (w, 10), (w, 13), (0, 13)], "#48525b")]
    for x in range(40, w - 40, 60):
        body.append(poly([(x, 4), (x + 30, 4), (x + 30, 6), (x, 6)], "#eef1f3"))
    for end in (8, w - 44):
        for k in range(6):
            body.append(poly([(end + k * 6, 1.5), (end + k * 6 + 3, 1.5), (end + k * 6 + 3, 8.5), (end + k * 6, 8.5)],
                             "#eef1f3"))
    for x in range(10, w, 80):
        body.append('<circle cx="%d" cy="1.5" r="1.5" fill="%s"/>' % (x, "#f2d36b"))
    for x in range(20, w, 160):
        body.append(poly([(x, 13), (x + 70, 13), (x + 60, 22), (x + 8, 22)], shade(OLIVE, 1.1)))
    row("runway_sp", write("runway.svg", svg(w, h, "".join(body))), (w, h), (0, 0), box=[0, 0, w, 12])


def landing_zone():
    w, h = 420, 260
    body = [poly([(0, 0), (w, 0), (w, h), (0, h)], SKY, ' opacity="0.12"')]
    for k in range(5):
        x = 40 + k * 76
        y = 60 + k * 30
        body.append(poly([(x, y), (x + 26, y + 18), (x, y + 36), (x + 8, y + 18)], "#ffffff", ' opacity="0.55"'))
    body.append('<path d="M0 0 H%d V%d H0 Z" fill="none" stroke="#ffffff" stroke-width="2" '
                'stroke-dasharray="10 8" opacity="0.5"/>' % (w, h))
    row("landing_zone_sp", write("landing_zone.svg", svg(w, h, "".join(body))), (w, h), (0, 0))


def gear():
    body = []
    for (x, length, r) in ((94, 5, 2.4), (50, 6, 3.0), (56, 6, 3.0)):
        body.append(poly([(x - 0.8, 30), (x + 0.8, 30), (x + 0.8, 30 + length), (x - 0.8, 30 + length)], "#3a3f44"))
        body.append('<circle cx="%d" cy="%.1f" r="%.1f" fill="#23272b"/>' % (x, 30 + length, r))
        body.append('<circle cx="%d" cy="%.1f" r="%.1f" fill="#9aa4ad"/>' % (x, 30 + length, r * 0.45))
    body.append(poly([(48, 30), (58, 30), (60, 33), (46, 33)], "#59626b"))
    row("landing_gear_sp", write("gear.svg", svg(W, H, "".join(body))), (W, H), (60, CY))


def chute():
    files = []
    # Packed, streaming, opening, open (breathing), collapsing, down.
    shapes = [(0.15, 0.2), (0.35, 0.35), (0.7, 0.7), (1.0, 1.0), (0.95, 1.05), (1.0, 0.95), (0.55, 0.6), (0.2, 0.25)]
    for i, (open_, tall) in enumerate(shapes):
        w, h = 170, 60
        cx, cy = 30 + (1 - open_) * 40, 30
        rx, ry = 10 + 16 * open_, 26 * tall
        body = []
        for dy in (-ry * 0.8, 0, ry * 0.8):
            body.append('<path d="M114 30 L%.1f %.1f" stroke="#4a4a4a" stroke-width="0.6"/>' % (cx + rx * 0.4, cy + dy))
        body.append('<path d="M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" '
                    'stroke="#8a5a2a" stroke-width="0.8"/>' % (cx + rx * 0.4, cy - ry, rx, ry, cx + rx * 0.4, cy + ry,
                                                              cx + rx * 0.1, cy, cx + rx * 0.4, cy - ry, "#e0863a"))
        body.append('<path d="M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f" fill="none" stroke="%s" stroke-width="3"/>'
                    % (cx + rx * 0.2, cy - ry * 0.5, rx * 0.6, ry * 0.5, cx + rx * 0.2, cy + ry * 0.5, SAND))
        files.append(write("chute/chute_%d.svg" % i, svg(w, h, "".join(body))))
    row("drag_chute_sp", files, (170, 60), (170, 30))


def pilot():
    files = []
    for i in range(6):
        w, h = 48, 64
        body = []
        if i < 4:  # the seat on its rocket
            flame = 8 + (i % 2) * 5
            body.append(poly([(20, 52), (24, 52 + flame), (28, 52)], "#f2b24a"))
            body.append(poly([(18, 34), (30, 34), (30, 52), (18, 52)], "#3a3f44"))
            body.append(poly([(20, 28), (28, 28), (28, 46), (20, 46)], OLIVE))
            body.append('<circle cx="24" cy="25" r="4" fill="#f0f0f0"/>')
            if i == 3:
                body.append(poly([(22, 20), (26, 20), (25, 6), (23, 6)], "#e0863a"))
        else:  # under the canopy
            spread = 0.6 if i == 4 else 1.0
            body.append('<path d="M%.1f 18 Q24 %.1f %.1f 18 Z" fill="#e0863a" stroke="#8a5a2a" stroke-width="0.8"/>'
                        % (24 - 20 * spread, 18 - 20 * spread, 24 + 20 * spread))
            body.append('<path d="M%.1f 18 Q24 %.1f %.1f 18" fill="%s"/>' % (24 - 10 * spread, 18 - 12 * spread,
                                                                             24 + 10 * spread, SAND))
            for sx in (-18, -8, 8, 18):
                body.append('<path d="M%.1f 18 L24 40" stroke="#4a4a4a" stroke-width="0.6"/>' % (24 + sx * spread))
            body.append(poly([(21, 42), (27, 42), (27, 54), (21, 54)], OLIVE))
            body.append('<circle cx="24" cy="40" r="3.5" fill="#f0f0f0"/>')
            body.append(poly([(21, 54), (23, 54), (22, 62), (20, 62)], "#3a3f44"))
            body.append(poly([(25, 54), (27, 54), (28, 62), (26, 62)], "#3a3f44"))
        files.append(write("pilot/pilot_%d.svg" % i, svg(w, h, "".join(body))))
    row("eject_pilot_sp", files, (48, 64), (24, 40), box=[14, 6, 34, 62])

# ---------------------------------------------------------------------------
# Controls


def controls():
    ring = ('<circle cx="80" cy="80" r="76" fill="%s" opacity="0.35" stroke="#ffffff" stroke-width="3"/>'
            '<circle cx="80" cy="80" r="52" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.6"/>'
            % STEEL)
    for a in range(0, 360, 45):
        x, y = 80 + 66 * math.cos(math.radians(a)), 80 - 66 * math.sin(math.radians(a))
        ring += '<circle cx="%.1f" cy="%.1f" r="2.5" fill="#ffffff" opacity="0.7"/>' % (x, y)
    row("stick_ring_sp", write("stick_ring.svg", svg(160, 160, ring)), (160, 160), (80, 80))
    knob = ('<circle cx="32" cy="32" r="28" fill="%s" stroke="#ffffff" stroke-width="3"/>'
            '<circle cx="28" cy="27" r="14" fill="%s" opacity="0.7"/>' % (shade(STEEL, 0.8), SKY))
    row("stick_knob_sp", write("stick_knob.svg", svg(64, 64, knob)), (64, 64), (32, 32))

    def track(h):
        body = ('<rect x="12" y="2" width="20" height="%d" rx="10" fill="%s" opacity="0.6" stroke="#ffffff" '
                'stroke-width="2"/>' % (h - 4, STEEL))
        for k in range(10):
            y = 10 + k * (h - 20) / 9
            body += '<rect x="6" y="%.1f" width="%d" height="2" fill="#ffffff" opacity="0.8"/>' % (y, 6 + k % 2 * 4)
        body += poly([(22, 4), (30, 16), (14, 16)], SAND)
        return svg(44, h, body)
    row("throttle_track_sp", write("throttle_track.svg", track(124)), (44, 124), (22, 62))
    row("speed_hili1_sp", write("heli_track.svg", track(170)), (44, 170), (22, 160))
    knob = ('<rect x="2" y="2" width="56" height="24" rx="8" fill="%s" stroke="#ffffff" stroke-width="2"/>'
            '<rect x="8" y="12" width="44" height="4" fill="%s"/>' % (OLIVE, SAND))
    row("throttle_knob_sp", write("throttle_knob.svg", svg(60, 28, knob)), (60, 28), (30, 14))
    row("speed_hil_2_sp", write("throttle_knob.svg", svg(60, 28, knob)), (60, 28), (30, 14))
    hint = ('<path d="M45 12 L57 30 H49 V80 H57 L45 98 L33 80 H41 V30 H33 Z" fill="#ffffff" opacity="0.9"/>'
            '<circle cx="70" cy="62" r="12" fill="%s" stroke="#ffffff" stroke-width="2"/>'
            '<rect x="64" y="62" width="12" height="30" rx="6" fill="%s"/>' % (SAND, SAND))
    row("jet_tutor_sp", write("throttle_hint.svg", svg(90, 110, hint)), (90, 110), (45, 55))
    row("hil_tutor_sp", write("throttle_hint.svg", svg(90, 110, hint)), (90, 110), (45, 55))
    boost = ('<circle cx="60" cy="24" r="22" fill="%s" stroke="#ffffff" stroke-width="3"/>'
             '<path d="M46 14 L58 24 L46 34 Z M60 14 L72 24 L60 34 Z" fill="%s"/>'
             '<path d="M8 24 H30 M90 24 H112" stroke="#ffffff" stroke-width="2" opacity="0.6"/>'
             % (shade(OLIVE, 1.1), "#f2b24a"))
    row("boost_button_sp", write("boost.svg", svg(120, 48, boost)), (120, 48), (0, 14))
    row("speed_ring_sp", write("speed_ring.svg", svg(64, 64, '<circle cx="32" cy="32" r="28" fill="none" '
                                                      'stroke="#ffffff" stroke-width="3"/>')), (64, 64), (32, 32))
    takeoff = ('<rect x="2" y="2" width="96" height="32" rx="16" fill="%s" stroke="#ffffff" stroke-width="2.5"/>'
               '<rect x="14" y="24" width="44" height="4" fill="#ffffff" opacity="0.8"/>'
               '<path d="M56 24 L84 8 L86 12 L62 26 Z" fill="%s"/>'
               '<path d="M76 9 L88 6 L84 14 Z" fill="%s"/>' % (shade(OLIVE, 1.1), SAND, SAND))
    row("takeoff_button_sp", write("takeoff_button.svg", svg(100, 36, takeoff)), (100, 36), (50, 18))
    reticle = ('<circle cx="12" cy="12" r="8" fill="none" stroke="%s" stroke-width="1.5"/>'
               '<path d="M12 0 V7 M12 17 V24 M0 12 H7 M17 12 H24" stroke="%s" stroke-width="1.5"/>' % (SAND, SAND))
    row("target_jet_sp", write("target_jet.svg", svg(24, 24, reticle)), (24, 24), (12, 12))

# ---------------------------------------------------------------------------
# HUD


def hud():
    frame = [poly([(0, 0), (900, 0), (900, 34), (0, 34)], STEEL, ' opacity="0.45"'),
             poly([(0, 34), (900, 34), (900, 36), (0, 36)], SAND, ' opacity="0.8"')]
    for (x, w) in ((466, 154), (714, 154)):
        frame.append(poly([(x, 12), (x + w, 12), (x + w, 28), (x, 28)], "#1f262c", ' opacity="0.7"'))
    # target symbol before the count, a cross before health, a pump before fuel
    frame.append('<circle cx="114" cy="17" r="9" fill="none" stroke="%s" stroke-width="2"/>'
                 '<circle cx="114" cy="17" r="3" fill="%s"/>' % (SAND, SAND))
    frame.append(poly([(446, 14), (452, 14), (452, 20), (458, 20), (458, 26), (452, 26), (452, 32), (446, 32),
                       (446, 26), (440, 26), (440, 20), (446, 20)], "#d9534f"))
    pump = [poly([(694, 12), (704, 12), (704, 30), (694, 30)], SAND),
            poly([(704, 16), (709, 19), (709, 28), (707, 28), (707, 20), (704, 18)], SAND)]
    # Frame 1 leaves out the fuel track and its pump, for the flights that
    # show no fuel (a helicopter, endless waves): an empty track reads as an
    # empty tank.
    no_fuel = [f for k, f in enumerate(frame) if k != 3]
    row("hud_frame_sp", [write("hud/frame.svg", svg(900, 36, "".join(frame + pump))),
                         write("hud/frame_no_fuel.svg", svg(900, 36, "".join(no_fuel)))], (900, 36), (900, 0))
    fuel = [write("hud/fuel.svg", svg(150, 12, poly([(0, 0), (150, 0), (150, 12), (0, 12)], SKY) +
                                      poly([(0, 0), (150, 0), (150, 4), (0, 4)], "#ffffff", ' opacity="0.35"'))),
            write("hud/fuel_low.svg", svg(150, 12, poly([(0, 0), (150, 0), (150, 12), (0, 12)], "#e0433a")))]
    row("hud_fuel_sp", fuel, (150, 12), (0, 0))
    row("hud_health_sp", write("hud/health.svg", svg(150, 12, poly([(0, 0), (150, 0), (150, 12), (0, 12)],
                                                                    shade(OLIVE, 1.35)) +
                                                   poly([(0, 0), (150, 0), (150, 4), (0, 4)], "#ffffff",
                                                        ' opacity="0.3"'))), (150, 12), (0, 0))
    alt = (poly([(0, 0), (32, 0), (38, 11), (32, 22), (0, 22)], "#1f262c", ' opacity="0.75"') +
           '<path d="M0 0 H32 L38 11 L32 22 H0 Z" fill="none" stroke="%s" stroke-width="1.5"/>' % SAND)
    row("hud_altitude_sp", write("hud/altitude.svg", svg(40, 22, alt)), (40, 22), (0, 2))
    tape = [poly([(0, 0), (24, 0), (24, 200), (0, 200)], "#1f262c", ' opacity="0.55"')]
    for y in range(0, 200, 10):
        wide = y % 50 == 0
        tape.append(poly([(0, y), (14 if wide else 8, y), (14 if wide else 8, y + 1.5), (0, y + 1.5)], "#ffffff"))
    row("hud_tape_sp", write("hud/tape.svg", svg(24, 200, "".join(tape))), (24, 200), (0, 0))

    def runway_arrow(x):
        return (poly([(x, 14), (x + 16, 14), (x + 16, 8), (x + 28, 18), (x + 16, 28), (x + 16, 22), (x, 22)], "#ffffff") +
                poly([(x + 36, 20), (x + 80, 20), (x + 80, 24), (x + 36, 24)], STEEL) +
                poly([(x + 44, 20), (x + 72, 12), (x + 74, 15), (x + 50, 22)], SAND))
    done = ('<rect x="1" y="1" width="298" height="26" rx="13" fill="#1f262c" opacity="0.7"/>'
            '<circle cx="20" cy="14" r="9" fill="none" stroke="%s" stroke-width="2"/>'
            '<path d="M14 14 L19 19 L27 8" fill="none" stroke="#8fd16a" stroke-width="3"/>' % SAND + runway_arrow(40))
    spent = ('<rect x="1" y="1" width="298" height="26" rx="13" fill="#1f262c" opacity="0.7"/>'
             '<path d="M10 14 Q10 8 18 8 H26 L30 14 L26 20 H18 Q10 20 10 14 Z" fill="%s"/>'
             '<path d="M12 6 L30 22 M30 6 L12 22" stroke="#e0433a" stroke-width="2.5"/>' % STEEL + runway_arrow(40))
    row("hud_return_sp", [write("hud/return_done.svg", svg(300, 28, done)),
                          write("hud/return_spent.svg", svg(300, 28, spent))], (300, 28), (0, 0))
    alarm = ('<path d="M4 20 Q4 6 12 6 Q20 6 20 20 Z" fill="#e0433a"/><rect x="2" y="20" width="20" height="3" '
             'fill="%s"/>' % SAND)
    row("hud_alarm_sp", write("hud/alarm.svg", svg(24, 24, alarm)), (24, 24), (0, 0))
    overrun = ('<path d="M30 2 L58 22 H2 Z" fill="#f2b24a" stroke="#1f262c" stroke-width="1.5"/>'
               '<rect x="28" y="8" width="4" height="8" fill="#1f262c"/><rect x="28" y="18" width="4" height="3" '
               'fill="#1f262c"/>')
    row("hud_overrun_sp", write("hud/overrun.svg", svg(60, 24, overrun)), (60, 24), (0, 0))
    clock = ('<rect x="1" y="1" width="418" height="32" rx="10" fill="#1f262c" opacity="0.6" stroke="%s" '
             'stroke-width="1.5"/><circle cx="276" cy="17" r="9" fill="none" stroke="#ffffff" stroke-width="2"/>'
             '<path d="M276 17 V11 M276 17 H281" stroke="#ffffff" stroke-width="2"/>' % SAND)
    row("hud_clock_sp", write("hud/clock.svg", svg(420, 34, clock)), (420, 34), (210, 16))
    stars = []
    for n in range(4):
        body = ""
        for k in range(3):
            cx = 11 + k * 24
            pts = []
            for p in range(10):
                r = 10 if p % 2 == 0 else 4.2
                a = math.radians(90 + p * 36)
                pts.append((cx + r * math.cos(a), 11 - r * math.sin(a)))
            body += poly(pts, "#f2d36b" if k < n else "#5b6670", ' stroke="#1f262c" stroke-width="1"')
        stars.append(write("hud/stars_%d.svg" % n, svg(70, 22, body)))
    row("hud_stars_sp", stars, (70, 22), (0, 8))
    pause = ('<rect x="1" y="1" width="26" height="26" rx="6" fill="#1f262c" opacity="0.7" stroke="#ffffff" '
             'stroke-width="1.5"/><rect x="8" y="7" width="4" height="14" fill="#ffffff"/>'
             '<rect x="16" y="7" width="4" height="14" fill="#ffffff"/>')
    row("hud_pause_sp", write("hud/pause.svg", svg(28, 28, pause)), (28, 28), (0, 0))


if __name__ == "__main__":
    jets()
    runway()
    landing_zone()
    gear()
    chute()
    pilot()
    controls()
    hud()
    with open(MANIFEST, "w") as f:
        f.write('{\n  "sprites": [\n')
        f.write(",\n".join("    " + json.dumps(r) for r in ROWS))
        f.write("\n  ]\n}\n")
