#!/usr/bin/env python3
"""Draws the main menu's scenery: the showcase picture of each of the eleven
aircraft (the nine jets with a full roll, the two helicopters with turning
rotors), the two skies, the turning earth, the clouds, the lightning, the
scan lines, markers, lamps and panels, the stars, the one-shot sparkle and
the parts of the pilot figure with its animation; writes
assets/sprites/menu.json and assets/sprites/menu/pilot_anim.json.

Run it from anywhere; it rewrites assets/sprites/menu/.
"""
import importlib.util
import json
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

FOLDER = "menu"
M = art.Manifest("menu", group="menu")


def flight_art():
    # The jets' own drawing, so the showcase is the aircraft the player flies.
    path = os.path.join(art.SPRITES, "flight", "make_art.py")
    spec = importlib.util.spec_from_file_location("flight_art", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


# --------------------------------------------------------------- showcase
SHOW_SCALE = 4          # the jet pictures are 120 x 50; the showcase draws them 4x
ROLL = 24               # frames of one full roll; frame 0 flies level


def showcase_jets():
    fa = flight_art()
    for index, j in enumerate(fa.JETS):
        files = []
        for f in range(ROLL):
            text = fa.jet_svg(j, 360.0 * f / ROLL)
            body = re.sub(r"^<svg[^>]*>", "", text).replace("</svg>\n", "")
            w, h = fa.W * SHOW_SCALE, fa.H * SHOW_SCALE
            # A soft shadow of speed under the jet, then the jet.
            glow = art.radial(f"g{f}", [(0, art.SKY, 0.35), (1, art.SKY, 0)])
            body = glow + art.ellipse(60, 27, 58, 16, f"url(#g{f})") + body
            out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                   f'viewBox="0 0 {fa.W} {fa.H}">\n{body}</svg>\n')
            name = f"air_{index}_{f:02d}.svg"
            os.makedirs(os.path.join(art.SPRITES, FOLDER), exist_ok=True)
            with open(os.path.join(art.SPRITES, FOLDER, name), "w") as fh:
                fh.write(out)
            files.append(f"{FOLDER}/{name}")
        M.add(f"air_m_sp{index}", files, (fa.W * SHOW_SCALE, fa.H * SHOW_SCALE),
              (fa.W * SHOW_SCALE / 2, fa.CY * SHOW_SCALE))


HELIS = [
    # an attack helicopter: slim, tandem cockpit, stub wings with pods
    dict(body=art.OLIVE, belly="#8c9150", glass="#3f6f94", kind="attack"),
    # a transport: round cabin, big windows, twin exhausts
    dict(body="#7c8a6a", belly="#a8b08e", glass="#3f6f94", kind="transport"),
]
ROTOR_FRAMES = 8


def heli_svg(h, f):
    b = ""
    body, belly, glass = h["body"], h["belly"], h["glass"]
    if h["kind"] == "attack":
        hull = [(30, 96), (70, 86), (150, 80), (250, 78), (330, 84), (392, 98), (404, 112),
                (380, 126), (300, 132), (180, 130), (90, 118), (40, 106)]
        boom = [(40, 96), (-110 + 120, 96), (0 + 14, 98), (14, 104), (40, 108)]
        tail_fin = [(10, 100), (0, 60), (18, 60), (30, 100)]
        cockpit = [(252, 80), (300, 60), (352, 66), (380, 92), (330, 88), (262, 86)]
        wing = [(170, 118), (240, 118), (232, 128), (176, 128)]
        pods = art.rect(178, 126, 56, 12, "#4b4f27", rx=6) + art.rect(232, 129, 12, 6, art.STEEL, rx=2)
        skid = art.line(150, 152, 330, 152, "#30353a", 4) + art.line(190, 130, 180, 152, "#30353a", 3) + \
            art.line(300, 132, 310, 152, "#30353a", 3)
        gun = art.rect(372, 124, 26, 5, "#30353a", rx=2)
        mast = (210, 78)
    else:
        hull = [(60, 92), (110, 74), (220, 66), (320, 68), (380, 80), (414, 104), (410, 128),
                (360, 146), (200, 148), (110, 136), (70, 116)]
        boom = [(70, 96), (16, 98), (14, 106), (70, 114)]
        tail_fin = [(12, 104), (2, 62), (22, 62), (34, 104)]
        cockpit = [(350, 74), (392, 86), (410, 108), (376, 104), (352, 92)]
        wing = [(190, 130), (280, 130), (272, 140), (196, 140)]
        pods = "".join(art.rect(150 + k * 46, 94, 30, 24, glass, rx=6) for k in range(4))
        skid = art.circle(180, 156, 10, "#30353a") + art.circle(360, 154, 9, "#30353a") + \
            art.line(180, 146, 180, 156, "#30353a", 3) + art.line(360, 146, 360, 154, "#30353a", 3)
        gun = art.rect(230, 60, 60, 10, art.STEEL, rx=4) + art.rect(240, 56, 12, 6, "#30353a", rx=2)
        mast = (260, 62)
    b += art.poly(boom, body, stroke=art.shade(body, 0.5), sw=1.5)
    b += art.poly(tail_fin, art.shade(body, 0.9), stroke=art.shade(body, 0.5), sw=1.5)
    # tail rotor, a disc that blurs as it turns
    a = math.radians(f * 360 / ROTOR_FRAMES)
    b += art.ellipse(22, 72, 20, 20, "#c9d3da", op=0.25)
    for k in range(2):
        ang = a + k * math.pi
        b += art.line(22, 72, 22 + 19 * math.cos(ang), 72 + 19 * math.sin(ang), "#30353a", 3)
    b += art.poly(hull, body, stroke=art.shade(body, 0.5), sw=2)
    b += art.poly([(p[0], p[1] + 8) for p in hull[len(hull) // 2:]] + [hull[0]], belly, op=0.5)
    b += art.poly(cockpit, glass, stroke="#26394a", sw=1.5)
    b += art.poly(cockpit[:3], art.SKY, op=0.6)
    b += art.poly(wing, art.shade(body, 0.8)) + pods + skid + gun
    b += art.circle(150, 106, 9, art.OLIVE_D) + art.circle(150, 106, 4, art.SAND)
    # main rotor: mast, hub and two blades seen edge-on, foreshortened by the turn
    mx, my = mast
    b += art.rect(mx - 6, my - 16, 12, 18, "#30353a", rx=3)
    b += art.ellipse(mx, my - 18, 200, 6, "#c9d3da", op=0.18)
    for k in range(2):
        ang = a + k * math.pi
        reach = 200 * math.cos(ang)
        b += art.line(mx, my - 18, mx + reach, my - 18 + 3 * math.sin(ang), "#2b3238", 5)
    b += art.circle(mx, my - 18, 7, art.STEEL)
    return b


def showcase_helis():
    for n, h in enumerate(HELIS):
        files = [art.write(FOLDER, f"air_{9 + n}_{f:02d}.svg", 420, 170, heli_svg(h, f))
                 for f in range(ROTOR_FRAMES)]
        M.add(f"air_m_sp{9 + n}", files, (420, 170), (210, 100))


# ------------------------------------------------------------------ skies
def sky(name, top, mid, low, sun, seed):
    """A glowing patch of sky whose edge fades out, so the layers that grow
    and shrink over one another never show a border."""
    rnd = random.Random(seed)
    w, h = 900, 505
    b = art.radial("s", [(0, art.mix(mid, low, 0.5), 1), (0.45, mid, 0.95), (0.8, top, 0.6), (1, top, 0)])
    b += art.ellipse(w / 2, h / 2, w / 2, h / 2, "url(#s)")
    b += art.radial("sun", [(0, "#fff4d6", 0.85), (0.35, sun, 0.45), (1, sun, 0)])
    b += art.circle(w / 2 + 60, h / 2 + 40, 170, "url(#sun)")
    # streaks of cloud lit from below, kept inside the glow
    for _ in range(16):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(0, 0.6)
        x, y = w / 2 + r * w / 2 * math.cos(a), h / 2 + r * h / 2 * math.sin(a)
        ln = rnd.uniform(80, 240) * (1 - r)
        b += art.ellipse(x, y, ln / 2, rnd.uniform(3, 9), art.mix(mid, "#ffffff", 0.4),
                         op=rnd.uniform(0.2, 0.45) * (1 - r))
    return art.write(FOLDER, name, w, h, b)


def skies():
    M.add("ui_sky_sp", sky("sky_jet.svg", "#1d3550", "#4f7fa6", "#e3b77a", "#f2a65a", 3), (900, 505), (450, 252))
    M.add("ui_sky_sp2", sky("sky_heli.svg", "#2f3c2a", "#7d8a5a", art.SAND, "#f2c14e", 5), (900, 505), (450, 252))


def earth():
    rnd = random.Random(11)
    r = 120
    b = art.radial("atm", [(0.8, art.SKY, 0.0), (0.9, art.SKY, 0.55), (1, art.SKY, 0)])
    b += art.circle(130, 130, 130, "url(#atm)")
    b += art.circle(130, 130, r, art.SKY_D)
    # continents: blobs of sand and olive, pulled in to the disc's edge
    for _ in range(9):
        cx, cy = rnd.uniform(30, 230), rnd.uniform(30, 230)
        pts = []
        rr = rnd.uniform(20, 48)
        for i in range(14):
            a = 2 * math.pi * i / 14
            k = rr * rnd.uniform(0.6, 1.25)
            px, py = cx + k * math.cos(a), cy + k * math.sin(a) * 0.8
            d = math.hypot(px - 130, py - 130)
            if d > r - 2:
                px, py = 130 + (px - 130) * (r - 2) / d, 130 + (py - 130) * (r - 2) / d
            pts.append((px, py))
        b += art.poly(pts, rnd.choice([art.SAND, art.OLIVE, art.mix(art.SAND, art.OLIVE, 0.5)]))
    # the night side: a shadow crescent toward the lower right
    b += art.radial("night", [(0, "#0c1622", 0), (0.55, "#0c1622", 0), (0.85, "#0c1622", 0.35), (1, "#0c1622", 0.6)])
    b += art.circle(130, 130, r, "url(#night)")
    b += art.circle(130, 130, r, "none", stroke="#cfe8f7", sw=2)
    M.add("rotate_erth_sp", art.write(FOLDER, "earth.svg", 260, 260, b), (260, 260), (130, 130))


def cloud():
    rnd = random.Random(2)
    b = ""
    for _ in range(9):
        b += art.ellipse(rnd.uniform(40, 120), rnd.uniform(34, 48), rnd.uniform(18, 34), rnd.uniform(12, 20),
                         "#ffffff", op=0.8)
    b += art.ellipse(80, 52, 70, 10, art.mix("#ffffff", art.STEEL, 0.4), op=0.6)
    M.add("clud_ob_sp", art.write(FOLDER, "cloud.svg", 160, 70, b), (160, 70), (80, 40))


def lightning():
    # A bolt that forks as it grows and then fades: eight frames.
    rnd = random.Random(7)
    main = [(60, 0)]
    for i in range(1, 11):
        main.append((60 + rnd.uniform(-18, 18), i * 20))
    forks = []
    for at in (3, 5, 7):
        x, y = main[at]
        fork = [(x, y)]
        for k in range(1, 4):
            fork.append((x + k * rnd.choice((-1, 1)) * rnd.uniform(8, 16), y + k * 16))
        forks.append(fork)
    files = []
    for f in range(8):
        grow = min(1.0, (f + 1) / 4)
        fade = 1.0 if f < 5 else (8 - f) / 3
        n = max(2, int(len(main) * grow))
        b = art.polyline(main[:n], "#c7e4ff", 9, 0.35 * fade)
        b += art.polyline(main[:n], "#ffffff", 3, fade)
        for fork in forks:
            if fork[0][1] < n * 20:
                b += art.polyline(fork, "#c7e4ff", 5, 0.3 * fade) + art.polyline(fork, "#ffffff", 1.6, fade)
        files.append(art.write(FOLDER, f"lightning_{f}.svg", 120, 210, b))
    M.add("fx_rad_obj2_sp", files, (120, 210), (60, 0))


def small_things():
    # scan line: a thin glowing bar
    b = art.linear("l", [(0, art.SKY, 0), (0.5, "#e8f6ff", 1), (1, art.SKY, 0)])
    b += art.rect(0, 0, 6, 300, "url(#l)")
    M.add("line_move_sp", art.write(FOLDER, "scan_line.svg", 6, 300, b), (6, 300), (3, 150))
    # target marker: a diamond reticle
    b = art.poly([(12, 1), (23, 12), (12, 23), (1, 12)], "none", stroke="#f2c14e", sw=2)
    b += art.circle(12, 12, 3, "#f2c14e")
    M.add("object982_sp", art.write(FOLDER, "marker.svg", 24, 24, b), (24, 24), (12, 12))
    # beacon lamp on a short post
    b = art.rect(10, 14, 4, 14, art.STEEL_D) + art.circle(12, 10, 8, art.RED, stroke="#7a1f16", sw=1.5) + \
        art.circle(10, 8, 3, "#ffd0c8")
    M.add("object401_sp", art.write(FOLDER, "beacon.svg", 24, 30, b), (24, 30), (12, 28))
    # floodlight glow
    b = art.radial("fl", [(0, "#fff4d6", 0.85), (0.4, art.GOLD, 0.35), (1, art.GOLD, 0)])
    b += art.circle(100, 100, 100, "url(#fl)")
    M.add("light_up_sp", art.write(FOLDER, "flood.svg", 200, 200, b), (200, 200), (100, 100))
    # star twinkle
    b = art.radial("st", [(0, "#ffffff", 1), (0.5, "#e8f6ff", 0.5), (1, "#e8f6ff", 0)])
    b += art.circle(16, 16, 10, "url(#st)")
    b += art.poly([(16, 0), (18, 14), (32, 16), (18, 18), (16, 32), (14, 18), (0, 16), (14, 14)], "#ffffff")
    M.add("particl_stor_sp", art.write(FOLDER, "star.svg", 32, 32, b), (32, 32), (16, 16))


def panels():
    # Five radar readouts on a console plate: the sweep and its blips differ.
    files = []
    rnd = random.Random(9)
    for f in range(5):
        b = art.plate(160, 110, art.DARK, art.STEEL, op=0.85, notch=10)
        b += art.circle(56, 56, 40, "#17301f", stroke=art.OLIVE, sw=2)
        for rr in (14, 27):
            b += art.circle(56, 56, rr, "none", stroke=art.OLIVE, sw=1)
        a = math.radians(f * 72 + 30)
        b += art.line(56, 56, 56 + 40 * math.cos(a), 56 - 40 * math.sin(a), "#8fe07a", 2)
        for _ in range(3 + f % 3):
            b += art.circle(56 + rnd.uniform(-28, 28), 56 + rnd.uniform(-28, 28), 2.5, "#c6ff9e")
        for k in range(4):
            wid = rnd.uniform(20, 44)
            b += art.rect(106, 22 + k * 18, wid, 6, art.SKY if k % 2 else art.SAND, op=0.8, rx=2)
        files.append(art.write(FOLDER, f"console_{f}.svg", 160, 110, b))
    M.add("object647_sp", files, (160, 110), (80, 55))
    # A gunsight frame: brackets and a centre cross.
    b = ""
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x0, y0 = 4 + sx * 112, 4 + sy * 72
        dx, dy = (1 if sx == 0 else -1), (1 if sy == 0 else -1)
        b += art.polyline([(x0, y0 + dy * 18), (x0, y0), (x0 + dx * 18, y0)], art.SAND, 3)
    b += art.line(60, 30, 60, 50, art.SAND, 2) + art.line(50, 40, 70, 40, art.SAND, 2)
    b += art.caption("READY", 60, 60, 1.6, art.SAND, 1.4)
    M.add("object712_sp", art.write(FOLDER, "sight.svg", 120, 80, b), (120, 80), (60, 40))
    # The two still overlays: a dark foot in front of the showcase and a
    # band along the top under the profile header.
    b = art.linear("fi", [(0, art.DARKER, 0), (0.6, art.DARKER, 0.55), (1, art.DARKER, 0.9)])
    b += art.rect(0, 0, 900, 160, "url(#fi)")
    M.add("fead_in_sp", art.write(FOLDER, "fade_foot.svg", 900, 160, b), (900, 160), (0, 0))
    b = art.linear("fd", [(0, art.DARKER, 0.9), (0.7, art.DARKER, 0.4), (1, art.DARKER, 0)])
    b += art.rect(0, 0, 900, 90, "url(#fd)")
    M.add("fead_down_sp", art.write(FOLDER, "fade_top.svg", 900, 90, b), (900, 90), (0, 0))


def sparkle():
    # One-shot burst for the wheel of fortune: rays that open and fade.
    files = []
    for f in range(8):
        t = (f + 1) / 8
        b = ""
        for k in range(12):
            a = 2 * math.pi * k / 12
            r0, r1 = 14 + 40 * t, 24 + 70 * t
            b += art.line(64 + r0 * math.cos(a), 64 + r0 * math.sin(a), 64 + r1 * math.cos(a),
                          64 + r1 * math.sin(a), art.GOLD, 4 * (1 - t) + 1, 1 - t * 0.8)
        b += art.circle(64, 64, 18 * (1 - t) + 2, "#fff4d6", op=1 - t)
        files.append(art.write(FOLDER, f"sparkle_{f}.svg", 128, 128, b))
    M.add("fx_rad_obj_sp", files, (128, 128), (64, 64))


# ------------------------------------------------------------------- pilot
def pilot():
    """The pilot by the showcase, drawn large (the menu shows him at 0.15):
    parts hung on the torso, with a breathing idle and a wave."""
    flight_suit, dark, skin = art.OLIVE, art.OLIVE_D, "#e0b48a"
    parts = {}
    b = art.path("M60 0 L240 0 L270 380 L30 380 Z", flight_suit, stroke=dark, sw=6)
    b += art.rect(90, 60, 120, 40, art.SAND, op=0.6, rx=8)          # name tape
    b += art.rect(40, 330, 220, 40, "#3a3f44", rx=10)                # harness belt
    b += art.line(150, 10, 150, 330, dark, 5)
    parts["pilot_torso_sp"] = (art.write(FOLDER, "pilot_torso.svg", 300, 400, b), (300, 400), (150, 380))
    b = art.circle(110, 110, 100, "#e6e8ea", stroke=art.STEEL, sw=6)   # helmet
    b += art.path("M40 120 Q110 200 190 120 L180 170 Q110 220 40 170 Z", skin)
    b += art.path("M30 90 Q110 40 200 90 L200 130 L30 130 Z", art.GOLD, op=0.85)  # visor
    b += art.rect(90, 170, 40, 40, art.STEEL_D, rx=8)                # mask hose
    parts["pilot_head_sp"] = (art.write(FOLDER, "pilot_head.svg", 220, 230, b), (220, 230), (110, 210))
    b = art.rect(0, 0, 70, 200, flight_suit, rx=30, stroke=dark, sw=5)
    parts["pilot_arm_sp"] = (art.write(FOLDER, "pilot_arm.svg", 70, 200, b), (70, 200), (35, 20))
    b = art.rect(5, 0, 60, 170, flight_suit, rx=26, stroke=dark, sw=5) + art.circle(35, 180, 30, "#3a3f44")
    parts["pilot_forearm_sp"] = (art.write(FOLDER, "pilot_forearm.svg", 70, 215, b), (70, 215), (35, 15))
    b = art.rect(0, 0, 100, 330, flight_suit, rx=30, stroke=dark, sw=5) + art.rect(-5, 300, 120, 50, "#2b3238", rx=14)
    parts["pilot_leg_sp"] = (art.write(FOLDER, "pilot_leg.svg", 110, 350, b), (110, 350), (50, 10))
    for name, (f, size, origin) in parts.items():
        M.add(name, f, size, origin)
    anim = {
        "name": "newAnimation", "length": 120, "loop": True,
        "parts": [
            {"name": "leg_back", "sprite": "pilot_leg_sp", "pivot": [-50, 0],
             "keys": [{"frame": 0, "angle": 2}, {"frame": 60, "angle": 0}, {"frame": 120, "angle": 2}]},
            {"name": "leg_front", "sprite": "pilot_leg_sp", "pivot": [50, 0],
             "keys": [{"frame": 0, "angle": -2}, {"frame": 60, "angle": 0}, {"frame": 120, "angle": -2}]},
            {"name": "torso", "sprite": "pilot_torso_sp", "pivot": [0, 10],
             "keys": [{"frame": 0, "dy": 0}, {"frame": 60, "dy": -6, "yscale": 1.015}, {"frame": 120, "dy": 0}]},
            {"name": "arm_back", "sprite": "pilot_arm_sp", "parent": "torso", "pivot": [-110, -350],
             "keys": [{"frame": 0, "angle": -8}, {"frame": 60, "angle": -5}, {"frame": 120, "angle": -8}]},
            {"name": "forearm_back", "sprite": "pilot_forearm_sp", "parent": "arm_back", "pivot": [0, 170],
             "keys": [{"frame": 0, "angle": 10}, {"frame": 120, "angle": 10}]},
            {"name": "head", "sprite": "pilot_head_sp", "parent": "torso", "pivot": [0, -370],
             "keys": [{"frame": 0, "angle": 0}, {"frame": 40, "angle": 4}, {"frame": 90, "angle": -3},
                      {"frame": 120, "angle": 0}]},
            {"name": "arm_front", "sprite": "pilot_arm_sp", "parent": "torso", "pivot": [110, -350],
             "keys": [{"frame": 0, "angle": 10}, {"frame": 30, "angle": 10}, {"frame": 45, "angle": 150},
                      {"frame": 90, "angle": 150}, {"frame": 105, "angle": 10}, {"frame": 120, "angle": 10}]},
            {"name": "forearm_front", "sprite": "pilot_forearm_sp", "parent": "arm_front", "pivot": [0, 170],
             "keys": [{"frame": 0, "angle": -10}, {"frame": 45, "angle": 20}, {"frame": 55, "angle": -25},
                      {"frame": 65, "angle": 20}, {"frame": 75, "angle": -25}, {"frame": 90, "angle": 20},
                      {"frame": 120, "angle": -10}]},
        ],
    }
    with open(os.path.join(art.SPRITES, FOLDER, "pilot_anim.json"), "w") as f:
        json.dump(anim, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    showcase_jets()
    showcase_helis()
    skies()
    earth()
    cloud()
    lightning()
    small_things()
    panels()
    sparkle()
    pilot()
    print(M.save())
