#!/usr/bin/env python3
"""Draws Sortie's effect and structure pictures as flat SVG and writes the two
manifests. Side view, palette sand / olive / steel / sky blue."""
import json, math, os, random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
FX, ST = "fx", "structures"

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + '</svg>\n')

def write(folder, name, w, h, body):
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    with open(os.path.join(ROOT, folder, name), "w") as f:
        f.write(svg(w, h, body))
    return f"{folder}/{name}"

def c(x, y, r, fill, op=1.0):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{max(r,0.1):.1f}" fill="{fill}" fill-opacity="{op:.2f}"/>\n'

def e(x, y, rx, ry, fill, op=1.0):
    return f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{max(rx,0.1):.1f}" ry="{max(ry,0.1):.1f}" fill="{fill}" fill-opacity="{op:.2f}"/>\n'

def poly(pts, fill, op=1.0, stroke=None, sw=1):
    p = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{p}" fill="{fill}" fill-opacity="{op:.2f}"{s}/>\n'

def line(x1, y1, x2, y2, col, w=1.0, op=1.0):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{col}" '
            f'stroke-width="{w:.1f}" stroke-opacity="{op:.2f}" stroke-linecap="round"/>\n')

def rect(x, y, w, h, fill, op=1.0, rx=0):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}" fill-opacity="{op:.2f}"/>\n'

def radial(id_, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{col}" stop-opacity="{a}"/>' for o, col, a in stops)
    return f'<defs><radialGradient id="{id_}" cx="50%" cy="50%" r="50%">{s}</radialGradient></defs>\n'

def mix(a, b, t):
    a = [int(a[i:i+2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i+2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(round(a[i] + (b[i]-a[i])*t)):02x}" for i in range(3))

sprites_fx, sprites_st = [], []

def add(lst, name, files, size, origin, box=None, frames=None, turn=None, outline=None):
    row = {"name": name}
    if len(files) == 1: row["file"] = files[0]
    else: row["files"] = files
    if frames: row["frames"] = frames
    row["size"] = list(size); row["origin"] = list(origin)
    if box: row["box"] = list(box)
    if outline: row["outline"] = outline
    if turn: row["turn"] = turn
    row["groups"] = ["battle"]
    lst.append(row)

# ---------------------------------------------------------------- explosions
HOT = ["#fffbe6", "#ffe27a", "#ffab3d", "#f0641e", "#a8351a", "#5a3a2e"]

def fire_col(t):
    # white-hot core cooling to red-brown smoke
    k = min(t * (len(HOT) - 1), len(HOT) - 1.001)
    i = int(k)
    return mix(HOT[i], HOT[i + 1], k - i)

def explosion(name, w, h, ox, oy, seed, lobes=7, spread=1.0, column=0.0, dust=False, rays=0,
              radius=None, sparks=0, frames=8, box=None):
    rnd = random.Random(seed)
    R = radius or min(w, h) * 0.29
    base = [(rnd.uniform(0, 2*math.pi), rnd.uniform(0.25, 0.75), rnd.uniform(0.45, 0.8)) for _ in range(lobes)]
    spk = [(rnd.uniform(0, 2*math.pi), rnd.uniform(0.6, 1.1)) for _ in range(sparks)]
    files = []
    for f in range(frames):
        t = f / (frames - 1)
        grow = 0.35 + 0.65 * (1 - (1 - t) ** 2)
        fade = 1.0 if t < 0.6 else max(0.0, 1 - (t - 0.6) / 0.45)
        b = ""
        cx, cy = ox, oy - (column * R * 0.2)
        # smoke that outlives the fire
        smoke_c = "#c8b48c" if dust else "#4a4440"
        for a, d, s in base:
            sx = cx + math.cos(a) * d * R * grow * spread
            sy = cy + math.sin(a) * d * R * grow * 0.8 - column * R * t * 0.55
            b += c(sx, sy - t * R * 0.15, s * R * grow * (0.8 + 0.5 * t), smoke_c, 0.55 * fade * min(1, t * 2.5))
        if column:
            cw = R * 0.32 * grow
            ch = column * R * (0.45 + 0.6 * t)
            b += poly([(cx - cw, oy), (cx - cw * 0.6, oy - ch), (cx + cw * 0.6, oy - ch), (cx + cw, oy)],
                      "#6b5a44" if not dust else "#b89c6c", 0.8 * fade)
        # fire lobes, cooler at the rim
        for layer, (scale, tt) in enumerate([(1.0, 0.45), (0.75, 0.25), (0.45, 0.05)]):
            col = fire_col(min(1, tt + t * 0.8))
            op = (0.95 if layer else 0.85) * (fade if t > 0.5 else 1)
            for a, d, s in base:
                fx_ = cx + math.cos(a) * d * R * grow * spread * scale
                fy = cy + math.sin(a) * d * R * grow * 0.8 * scale - column * R * t * 0.35
                b += c(fx_, fy, s * R * grow * scale * (1 - 0.5 * t), col, op * (1 - 0.6 * t))
        if f < 3:
            b += c(cx, cy, R * 0.5 * grow, "#ffffff", 0.8 - f * 0.25)
        for i in range(rays):
            a = 2 * math.pi * i / rays + seed
            L = R * (0.7 + 0.6 * grow)
            b += poly([(cx + math.cos(a - 0.12) * R * 0.2, cy + math.sin(a - 0.12) * R * 0.2),
                       (cx + math.cos(a) * L, cy + math.sin(a) * L),
                       (cx + math.cos(a + 0.12) * R * 0.2, cy + math.sin(a + 0.12) * R * 0.2)],
                      fire_col(0.2 + t * 0.7), 0.9 * (1 - t))
        for a, d in spk:
            L = R * (0.4 + 1.1 * grow) * d
            b += line(cx + math.cos(a) * L * 0.7, cy + math.sin(a) * L * 0.7 + t * t * 10,
                      cx + math.cos(a) * L, cy + math.sin(a) * L + t * t * 14, "#ffd25a", 1.6, 1 - t)
        if dust:
            for i in range(5):
                a = math.pi + i * math.pi / 4
                L = R * grow * 1.1
                b += c(cx + math.cos(a) * L * 0.9, oy - 4 - abs(math.sin(a)) * L * 0.3, R * 0.18 * grow,
                       "#d8c49a", 0.7 * fade)
        files.append(write(FX, f"{name}_{f}.svg", w, h, b))
    add(sprites_fx, name, files, (w, h), (ox, oy), box=box)

explosion("fx_ground_blast", 128, 128, 64, 92, 11, lobes=8, column=1.0, box=[22, 18, 106, 112])
explosion("fx_blast_column", 96, 128, 48, 100, 23, lobes=6, column=1.6, box=[18, 16, 78, 112])
explosion("fx_fireball", 96, 96, 48, 50, 37, lobes=7, box=[14, 14, 82, 84])
explosion("fx_fireball2", 96, 96, 48, 50, 41, lobes=9, spread=1.15, box=[12, 12, 84, 86])
explosion("fx_dust_blast", 128, 96, 64, 70, 53, lobes=8, spread=1.4, dust=True, box=[10, 20, 118, 90])
explosion("fx_rocket_blast", 64, 64, 32, 34, 61, lobes=5, sparks=6, box=[10, 10, 54, 56])
explosion("fx_rocket_blast2", 64, 64, 32, 34, 67, lobes=6, sparks=5, box=[10, 10, 54, 56])
explosion("fx_rocket_blast3", 64, 64, 32, 36, 71, lobes=4, dust=True, box=[10, 12, 54, 58])
explosion("fx_rocket_blast4", 64, 64, 32, 34, 79, lobes=5, rays=6)
explosion("fx_big_blast", 160, 160, 80, 112, 83, lobes=10, column=1.0, sparks=8, radius=46)
explosion("fx_flare_blast", 80, 80, 40, 42, 89, lobes=5, rays=8, sparks=4)
explosion("fx_air_burst", 80, 80, 40, 40, 97, lobes=6, rays=10)
explosion("fx_air_burst2", 80, 80, 40, 40, 101, lobes=7, sparks=10)
explosion("fx_spark_blast", 96, 96, 48, 52, 103, lobes=6, sparks=12, rays=5)

# shock ring: a pale pressure ring, faded by the object
b = (radial("g", [("0.70", "#ffffff", "0"), ("0.86", "#fff4d8", "0.9"), ("0.94", "#ffd99a", "0.6"), ("1", "#ffffff", "0")])
     + c(32, 32, 31, "url(#g)"))
add(sprites_fx, "fx_shock_ring", [write(FX, "fx_shock_ring.svg", 64, 64, b)], (64, 64), (32, 32), box=[4, 4, 60, 60])

# hit sparks
for i, (n, col) in enumerate([(4, "#fff6c0"), (6, "#ffd060"), (5, "#ffb040"), (8, "#ffffff")]):
    rnd = random.Random(200 + i)
    b = ""
    for k in range(n):
        a = 2 * math.pi * k / n + rnd.uniform(-0.3, 0.3)
        L = rnd.uniform(9, 15)
        b += poly([(16 + math.cos(a - 0.25) * 3, 16 + math.sin(a - 0.25) * 3), (16 + math.cos(a) * L, 16 + math.sin(a) * L),
                   (16 + math.cos(a + 0.25) * 3, 16 + math.sin(a + 0.25) * 3)], col, 0.95)
    b += c(16, 16, 5, "#ffffff", 0.95) + c(16, 16, 8, col, 0.4)
    add(sprites_fx, f"fx_spark{i+1}", [write(FX, f"fx_spark{i+1}.svg", 32, 32, b)], (32, 32), (16, 16))

b = radial("g", [("0", "#ffffff", "1"), ("0.35", "#fff3c4", "0.9"), ("0.7", "#ffc860", "0.35"), ("1", "#ff9a30", "0")]) + c(32, 32, 32, "url(#g)")
add(sprites_fx, "fx_flash", [write(FX, "fx_flash.svg", 64, 64, b)], (64, 64), (32, 32))

# fire: a flare-up, then the looping flames
def flame(w, h, ox, oy, t, seed, height):
    rnd = random.Random(seed)
    b = e(ox, oy - 2, w * 0.36, 4, "#2a2420", 0.5)
    for layer, (col, s) in enumerate([("#d2401c", 1.0), ("#ff8a2a", 0.72), ("#ffd85a", 0.45), ("#fff6d0", 0.2)]):
        pts = [(ox - w * 0.32 * s, oy)]
        tongues = 4
        for k in range(tongues):
            x0 = ox - w * 0.32 * s + (k + 0.5) * (w * 0.64 * s / tongues)
            hh = height * s * (0.6 + 0.4 * math.sin(t * 2 * math.pi + k * 1.7 + seed)) * rnd.uniform(0.8, 1.1)
            pts += [(x0 - w * 0.05 * s, oy - hh * 0.45), (x0 + math.sin(t * 6 + k) * 3, oy - hh), (x0 + w * 0.06 * s, oy - hh * 0.4)]
        pts.append((ox + w * 0.32 * s, oy))
        b += poly(pts, col, 0.95)
    return b

files = [write(FX, f"fx_fire_start_{f}.svg", 48, 64, flame(48, 64, 24, 60, f / 4, 5, 14 + f * 9)) for f in range(4)]
add(sprites_fx, "fx_fire_start", files, (48, 64), (24, 60))
files = [write(FX, f"fir_sp730_{f}.svg", 48, 64, flame(48, 64, 24, 60, f / 6, 9, 46)) for f in range(6)]
add(sprites_fx, "fir_sp730", files, (48, 64), (24, 60))

# wrecks and scorch marks: 13 burnt silhouettes
files = []
for f in range(13):
    rnd = random.Random(300 + f)
    b = e(32, 27, 30, 4.5, "#1e1a16", 0.55)
    kind = f % 4
    dark, mid = "#2b2926", "#46423b"
    if kind == 0:   # burnt tank hull
        b += poly([(6, 26), (10, 18), (50, 17), (58, 22), (56, 27), (8, 28)], dark)
        b += poly([(20, 18), (24, 12), (38, 11), (42, 17)], mid)
        b += line(38, 13, 38 + rnd.uniform(8, 16), 13 + rnd.uniform(-6, 6), mid, 2.5)
    elif kind == 1:  # truck frame
        b += poly([(4, 26), (6, 16), (20, 15), (22, 10), (34, 10), (36, 16), (60, 17), (60, 26)], dark)
        for x in (12, 44, 54): b += c(x, 26, 4, "#1a1816") + c(x, 26, 1.5, mid)
    elif kind == 2:  # flattened car
        b += poly([(8, 27), (12, 20), (22, 18), (30, 13), (44, 14), (52, 20), (58, 22), (57, 27)], dark)
        for x in (16, 48): b += c(x, 27, 3.5, "#1a1816")
    else:            # scattered plates
        for k in range(5):
            x, y = rnd.uniform(8, 56), rnd.uniform(20, 28)
            b += poly([(x - 6, y), (x - 2, y - rnd.uniform(3, 7)), (x + 5, y - 2), (x + 3, y + 2)], dark)
    for k in range(3):
        b += c(rnd.uniform(12, 52), rnd.uniform(16, 24), rnd.uniform(1.5, 3), "#7a3a1c", 0.7)
    files.append(write(FX, f"fx_wreck_{f}.svg", 64, 32, b))
add(sprites_fx, "fx_wreck", files, (64, 32), (32, 24))

def puff(seed, grey, op, r=10):
    rnd = random.Random(seed)
    b = ""
    for k in range(5):
        b += c(12 + rnd.uniform(-4, 4), 12 + rnd.uniform(-3, 3), r * rnd.uniform(0.45, 0.7), grey, op)
    return b
files = [write(FX, f"fx_exhaust_puff_{f}.svg", 24, 24, puff(400 + f, "#d8d4cc", 0.8)) for f in range(4)]
add(sprites_fx, "fx_exhaust_puff", files, (24, 24), (12, 12))
add(sprites_fx, "fx_trail_puff", [write(FX, "fx_trail_puff.svg", 24, 24, puff(410, "#eeeae2", 0.85))], (24, 24), (12, 12))
files = [write(FX, f"fx_trail_fade_{f}.svg", 24, 24, puff(420, mix("#f2eee6", "#b8b4ac", f / 7), 0.85 - f * 0.08, 10 - f * 0.6)) for f in range(8)]
add(sprites_fx, "fx_trail_fade", files, (24, 24), (12, 12))
files = []
for f in range(6):
    rnd = random.Random(500 + f)
    b = "".join(c(24 + rnd.uniform(-12, 12), 18 + rnd.uniform(-5, 4), rnd.uniform(6, 11), "#f4f6f8", 0.9) for _ in range(6))
    b += "".join(c(24 + rnd.uniform(-10, 10), 22, rnd.uniform(5, 8), "#d6dde4", 0.8) for _ in range(3))
    files.append(write(FX, f"fx_cloud_puff_{f}.svg", 48, 32, b))
add(sprites_fx, "fx_cloud_puff", files, (48, 32), (24, 16))

# water column: a splash that rises and falls back
files = []
for f in range(8):
    t = f / 7
    hgt = 80 * math.sin(min(1, t * 1.3) * math.pi * 0.5) * (1 - max(0, t - 0.6) * 1.6)
    spread = 10 + 16 * t
    op = 1 if t < 0.7 else 1 - (t - 0.7) / 0.35
    b = poly([(32 - spread, 90), (32 - 5, 90 - hgt), (32, 90 - hgt - 6), (32 + 5, 90 - hgt), (32 + spread, 90)], "#5aa8d8", 0.8 * op)
    b += poly([(32 - spread * 0.5, 90), (32 - 2, 90 - hgt * 0.8), (32 + 2, 90 - hgt * 0.8), (32 + spread * 0.5, 90)], "#dff4ff", 0.8 * op)
    rnd = random.Random(600)
    for k in range(7):
        a = math.pi * (0.15 + 0.7 * k / 6)
        L = 20 + 40 * t
        b += c(32 + math.cos(a) * L * 0.6, 90 - hgt * 0.7 - math.sin(a) * L * 0.3 + t * t * 30, 2.5, "#bfe6ff", 0.9 * op)
    b += e(32, 90, spread + 6, 3, "#ffffff", 0.7 * op)
    files.append(write(FX, f"fx_water_column_{f}.svg", 64, 96, b))
add(sprites_fx, "fx_water_column", files, (64, 96), (32, 90))

b = poly([(2, 9), (6, 3), (15, 2), (22, 6), (20, 13), (8, 14)], "#3a3733") + line(6, 6, 18, 6, "#5e5850", 1.5) + c(9, 9, 1.6, "#8a4a20")
add(sprites_fx, "fx_debris_plate", [write(FX, "fx_debris_plate.svg", 24, 16, b)], (24, 16), (12, 8), frames=8, turn=45)
b = c(10, 10, 9, "#24221f") + c(10, 10, 5.5, "#4a4640") + c(10, 10, 2, "#1a1816") + "".join(
    line(10, 10, 10 + 8 * math.cos(a), 10 + 8 * math.sin(a), "#5a5650", 1.3) for a in (0, 2.1, 4.2))
add(sprites_fx, "fx_debris_wheel", [write(FX, "fx_debris_wheel.svg", 20, 20, b)], (20, 20), (10, 10), frames=8, turn=45)

# ---------------------------------------------------------------- structures
SAND, SAND_D, OLIVE, OLIVE_D, STEEL, STEEL_D, SKY = "#dec48c", "#b89c66", "#6b7038", "#4e5229", "#708090", "#4e5a66", "#87c4eb"
SOOT = "#221e1a"

def damage_marks(rnd, x0, y0, w, h, level, fire=True):
    b = ""
    for k in range(level * 3):
        b += e(rnd.uniform(x0 + 4, x0 + w - 4), rnd.uniform(y0 + 4, y0 + h - 4), rnd.uniform(4, 10), rnd.uniform(3, 7), SOOT, 0.35 + 0.1 * level)
    for k in range(level * 2):
        x, y = rnd.uniform(x0 + 6, x0 + w - 6), rnd.uniform(y0 + 4, y0 + h * 0.7)
        x2, y2 = x + rnd.uniform(-5, 5), y + rnd.uniform(5, 9)
        b += line(x, y, x2, y2, "#2a2622", 1.1, 0.8) + line(x2, y2, x2 + rnd.uniform(-4, 4), y2 + rnd.uniform(4, 8), "#2a2622", 0.9, 0.8)
    if fire and level >= 2:
        for k in range(level - 1):
            fx_, fy = rnd.uniform(x0 + 8, x0 + w - 8), y0 + rnd.uniform(2, 10)
            b += poly([(fx_ - 5, fy + 4), (fx_ - 2, fy - 7), (fx_, fy - 2), (fx_ + 3, fy - 10), (fx_ + 6, fy + 4)], "#ff8a2a", 0.95)
            b += poly([(fx_ - 2, fy + 4), (fx_ + 1, fy - 4), (fx_ + 3, fy + 4)], "#ffe07a", 0.95)
    return b

def jag_top(rnd, x0, y0, w, level, depth):
    """Roof line from left to right, broken in proportion to the damage."""
    pts = [(x0, y0)]
    n = 8
    for k in range(1, n):
        d = rnd.uniform(0, depth) * level / 3 if level else 0
        pts.append((x0 + w * k / n, y0 + d))
    pts.append((x0 + w, y0))
    return pts

def building(name, w, h, frames, wall, roof, seed, win_rows=2, win_cols=3, flat=True, shadow=SAND_D, dome=False):
    files = []
    for f in range(frames):
        level = f
        rnd = random.Random(seed + f * 7)
        bx, by, bw, bh = 6, h * 0.22, w - 12, h * 0.78 - 2
        top = jag_top(rnd, bx, by, bw, level, bh * 0.45)
        b = e(w / 2, h - 2, w / 2 - 2, 3, "#3a3020", 0.35)
        b += poly(top + [(bx + bw, h - 2), (bx, h - 2)], wall)
        b += poly([(bx + bw * 0.72, by), (bx + bw, by), (bx + bw, h - 2), (bx + bw * 0.72, h - 2)], shadow, 0.45)
        if level == 0:
            if dome:
                b += f'<path d="M{bx + bw*0.3:.1f} {by:.1f} Q{w/2:.1f} {by - h*0.22:.1f} {bx + bw*0.7:.1f} {by:.1f} Z" fill="{roof}"/>\n'
            else:
                b += rect(bx - 3, by - 4, bw + 6, 5, roof)
        for r_ in range(win_rows):
            for c_ in range(win_cols):
                wx = bx + bw * (c_ + 0.5) / win_cols - 5
                wy = by + bh * (r_ + 0.3) / (win_rows + 0.4)
                if wy < by + (bh * 0.45 * level / 3) + 4 and level: continue
                col = SKY if level == 0 else ("#1e2428" if rnd.random() < 0.5 + level * 0.15 else SKY)
                b += rect(wx, wy, 10, 9, col) + rect(wx, wy, 10, 2, STEEL_D)
        b += rect(w / 2 - 7, h - 2 - min(22, bh * 0.35), 14, min(22, bh * 0.35), "#5a4a36")
        b += damage_marks(rnd, bx, by, bw, bh, level)
        if level >= 2:
            for k in range(4):
                b += poly([(rnd.uniform(bx, bx + bw), h - 2), (rnd.uniform(bx, bx + bw), h - 2 - rnd.uniform(3, 9)), (rnd.uniform(bx, bx + bw), h - 2)], wall, 1, SOOT, 0.6)
        files.append(write(ST, f"{name}_{f}.svg", w, h, b))
    return files

def add_st(name, files, size, origin, box=None):
    add(sprites_st, name, files, size, origin, box=box)

add_st("build9_sp", building("build9", 112, 96, 4, SAND, OLIVE, 1), (112, 96), (56, 48), [6, 18, 106, 96])
add_st("build_green_sp", building("build_green", 96, 80, 3, "#8a9a5a", OLIVE_D, 2, 2, 3), (96, 80), (48, 40), [6, 14, 90, 80])
add_st("build10_sp", building("build10", 96, 112, 4, "#cdb88a", STEEL, 3, 3, 3), (96, 112), (48, 56), [6, 20, 90, 112])
add_st("build3_sp", building("build3", 112, 88, 3, "#c9b07c", "#8a5a3a", 4, 2, 4), (112, 88), (56, 44), [6, 16, 106, 88])
add_st("build2_sp", building("build2", 64, 48, 1, SAND, OLIVE, 5, 1, 2), (64, 48), (32, 24), [6, 8, 58, 48])
add_st("build7_sp", building("build7", 72, 56, 1, "#d2be92", "#8a5a3a", 6, 1, 2, dome=True), (72, 56), (36, 28), [6, 8, 66, 56])

def arch_shelter(name, w, h, frames, seed, col, door=True, variants=False):
    files = []
    for f in range(frames):
        level = 0 if variants else f
        rnd = random.Random(seed + f * 5)
        tint = [col, mix(col, OLIVE, 0.35), mix(col, SAND, 0.4)][f] if variants else col
        b = e(w / 2, h - 2, w / 2 - 2, 3, "#3a3020", 0.35)
        sag = h * 0.18 * level
        b += (f'<path d="M4 {h-2} L4 {h*0.55:.1f} Q{w/2:.1f} {h*0.02 + sag:.1f} {w-4} {h*0.55:.1f} L{w-4} {h-2} Z" '
              f'fill="{tint}"/>\n')
        b += (f'<path d="M10 {h-2} L10 {h*0.6:.1f} Q{w/2:.1f} {h*0.14 + sag:.1f} {w-10} {h*0.6:.1f} L{w-10} {h-2} Z" '
              f'fill="{mix(tint, "#ffffff", 0.15)}" fill-opacity="0.4"/>\n')
        if door:
            b += rect(w * 0.3, h * 0.5 + sag * 0.6, w * 0.4, h * 0.5 - 2 - sag * 0.6, STEEL_D if level < 3 else SOOT)
            for k in range(4): b += line(w * 0.3, h * 0.55 + k * h * 0.1 + sag * 0.6, w * 0.7, h * 0.55 + k * h * 0.1 + sag * 0.6, STEEL, 1)
        for k in range(3): b += line(w * 0.2 + k * w * 0.3, h * 0.3, w * 0.2 + k * w * 0.3, h * 0.38, OLIVE_D, 2)
        b += damage_marks(rnd, 8, h * 0.3, w - 16, h * 0.6, level)
        files.append(write(ST, f"{name}_{f}.svg", w, h, b))
    return files

add_st("shelter_sp", arch_shelter("shelter", 144, 72, 4, 10, "#9aa07a"), (144, 72), (72, 36), [4, 8, 140, 72])
add_st("build1_sp", arch_shelter("build1", 128, 72, 3, 11, "#a8a89c", door=True, variants=True), (128, 72), (64, 36), [4, 6, 124, 72])

def bunker(name, w, h, frames, seed, depot=False):
    files = []
    for f in range(frames):
        rnd = random.Random(seed + f * 3)
        b = e(w / 2, h - 2, w / 2 - 2, 4, "#3a3020", 0.4)
        b += poly([(4, h - 2), (14, h * 0.4), (w - 14, h * 0.4), (w - 4, h - 2)], "#7a7a5a")
        b += poly([(2, h - 2), (10, h * 0.7), (w - 10, h * 0.7), (w - 2, h - 2)], SAND_D)
        # sandbags
        for k in range(9): b += e(8 + k * (w - 16) / 8, h - 6, 7, 4, SAND, 1)
        if depot:
            for k in range(3): b += rect(w * 0.2 + k * 22, h * 0.46, 18, 12, OLIVE) + line(w * 0.2 + k * 22, h * 0.52, w * 0.2 + k * 22 + 18, h * 0.52, OLIVE_D, 1)
        else:
            b += rect(w * 0.35, h * 0.5, w * 0.3, 6, "#1e2022")
            b += line(w * 0.72, h * 0.4, w * 0.72 - (f * 8), 2 + f * 10, STEEL_D, 1.5) + c(w * 0.72 - f * 8, 2 + f * 10, 2, "#b84030")
            b += poly([(18, h * 0.42), (30, h * 0.28), (w - 30, h * 0.28), (w - 18, h * 0.42)], OLIVE, 0.8)  # netting
            for k in range(6): b += line(24 + k * (w - 48) / 5, h * 0.29, 20 + k * (w - 48) / 5, h * 0.42, OLIVE_D, 1)
        b += damage_marks(rnd, 14, h * 0.3, w - 28, h * 0.5, f)
        files.append(write(ST, f"{name}_{f}.svg", w, h, b))
    return files

add_st("magar1_sp", bunker("magar1", 128, 64, 3, 20), (128, 64), (64, 32), [4, 16, 124, 64])
add_st("magar1_b_sp", bunker("magar1_b", 128, 64, 3, 21, depot=True), (128, 64), (64, 32), [4, 16, 124, 64])

def lattice(b, x_bot_l, x_bot_r, x_top_l, x_top_r, y_bot, y_top, col, n, w=1.6, bend=0.0):
    def at(t, side):
        xb = x_bot_l if side == 0 else x_bot_r
        xt = x_top_l if side == 0 else x_top_r
        return xb + (xt - xb) * t + bend * t * t * 30, y_bot + (y_top - y_bot) * t
    b += line(*at(0, 0), *at(1, 0), col, w + 0.8) + line(*at(0, 1), *at(1, 1), col, w + 0.8)
    for k in range(n):
        t0, t1 = k / n, (k + 1) / n
        b += line(*at(t0, 0), *at(t1, 1), col, w * 0.8) + line(*at(t0, 1), *at(t1, 0), col, w * 0.8)
        b += line(*at(t1, 0), *at(t1, 1), col, w * 0.7)
    return b

# tower: frames 0 intact, 1 light, 3 medium, 2 heavy (the order its bands use)
files = []
for f, level in enumerate([0, 1, 3, 2]):
    rnd = random.Random(30 + f)
    b = e(24, 158, 20, 2.5, "#3a3020", 0.35)
    bend = [0, 0.1, 0.5, 0.25][level]
    b = lattice(b, 6, 42, 17, 31, 158, 30, STEEL_D, 7, bend=bend)
    px = 24 + bend * 30
    b += rect(px - 14, 22, 28, 9, STEEL) + rect(px - 11, 10, 22, 12, SAND_D) + rect(px - 8, 13, 16, 5, SKY if level < 2 else SOOT)
    b += poly([(px - 14, 11), (px, 3), (px + 14, 11)], OLIVE)
    b += damage_marks(rnd, px - 12, 10, 24, 30, min(level, 3), fire=level >= 2)
    files.append(write(ST, f"dakall_{f}.svg", 48, 160, b))
add_st("dakall_sp", files, (48, 160), (24, 80), [6, 2, 42, 160])
b = e(20, 126, 16, 2, "#3a3020", 0.35)
b = lattice(b, 5, 35, 14, 26, 126, 26, STEEL_D, 5)
b += rect(8, 16, 24, 10, SAND_D) + rect(11, 19, 18, 4, SKY) + poly([(7, 17), (20, 8), (33, 17)], OLIVE)
add_st("dakal3_sp", [write(ST, "dakal3.svg", 40, 128, b)], (40, 128), (20, 64), [5, 8, 35, 128])

# power pylon
b = lattice("", 14, 50, 27, 37, 174, 16, STEEL, 8, w=1.4)
for y, half in ((30, 26), (60, 22)):
    b += line(32 - half, y, 32 + half, y, STEEL, 2.2) + line(32 - half, y, 32, y - 10, STEEL, 1.2) + line(32 + half, y, 32, y - 10, STEEL, 1.2)
    for s in (-1, 1): b += line(32 + s * half, y, 32 + s * half, y + 8, "#c8c8b0", 1.5) + c(32 + s * half, y + 9, 1.8, "#e0e0d0")
add_st("dakall_barg1_sp", [write(ST, "dakall_barg1.svg", 64, 176, b)], (64, 176), (32, 88), [10, 8, 54, 176])

# trench with sandbags
b = e(48, 28, 46, 4, "#3a3020", 0.4) + poly([(2, 30), (10, 18), (86, 18), (94, 30)], "#8a7650")
for row_, y in enumerate((22, 15)):
    for k in range(8 - row_):
        b += e(12 + row_ * 6 + k * 10.5, y, 6.5, 4, SAND if (k + row_) % 2 else SAND_D)
b += rect(40, 6, 16, 3, OLIVE_D) + line(48, 6, 48, 2, OLIVE_D, 2)
add_st("sangar2_sp", [write(ST, "sangar2.svg", 96, 32, b)], (96, 32), (48, 16), [2, 4, 94, 32])

# crane
b = e(80, 190, 40, 3, "#3a3020", 0.35)
b = lattice(b, 62, 82, 64, 80, 188, 30, "#d8a830", 10, w=1.8)
b += lattice("", 4, 4, 156, 156, 30, 22, "#d8a830", 1, w=1.6) if False else ""
b += poly([(4, 26), (156, 26), (156, 32), (4, 32)], "#d8a830") + "".join(line(4 + k * 16, 26, 12 + k * 16, 32, "#a87e20", 1) for k in range(10))
b += rect(120, 32, 30, 16, STEEL_D) + rect(60, 12, 26, 16, "#e8b840") + rect(64, 15, 10, 7, SKY)
b += line(40, 32, 40, 120, "#3a3a3a", 1) + rect(34, 120, 12, 8, STEEL)
b += rect(56, 184, 32, 6, STEEL_D)
add_st("jarsaghel_sp", [write(ST, "jarsaghel.svg", 160, 192, b)], (160, 192), (80, 96), [56, 10, 104, 192])

# water tank on legs
b = e(32, 126, 26, 2.5, "#3a3020", 0.35)
b = lattice(b, 10, 54, 16, 48, 126, 54, STEEL_D, 4)
b += rect(8, 20, 48, 36, "#8aa8b8", rx=6) + rect(8, 20, 48, 6, "#a8c4d0", rx=3) + rect(40, 22, 14, 32, "#6a8898", 0.6)
b += poly([(6, 22), (32, 8), (58, 22)], STEEL) + line(32, 8, 32, 2, STEEL_D, 1.5)
add_st("tanker_water_sp", [write(ST, "tanker_water.svg", 64, 128, b)], (64, 128), (32, 64), [6, 6, 58, 128])

# containers: ribbed boxes, dented as they take hits
def container(name, col, seed):
    files = []
    for f in range(3):
        rnd = random.Random(seed + f)
        b = e(48, 39, 46, 2, "#3a3020", 0.3)
        dent = [0, 4, 9][f]
        b += poly([(2, 39), (2, 4 + rnd.uniform(0, dent * 0.3)), (48, 4 + dent * 0.6), (94, 4 + rnd.uniform(0, dent)), (94, 39)], col)
        for k in range(12): b += line(6 + k * 7.6, 7 + dent * 0.5, 6 + k * 7.6, 36, mix(col, "#000000", 0.25), 1.6)
        b += rect(2, 36, 92, 3, mix(col, "#000000", 0.35)) + rect(80, 10, 10, 24, mix(col, "#ffffff", 0.1), 0.6)
        b += damage_marks(rnd, 4, 8, 88, 28, f, fire=False)
        files.append(write(ST, f"{name}_{f}.svg", 96, 40, b))
    return files
add_st("kantenr2_sp", container("kantenr2", "#a8543a", 40), (96, 40), (48, 40), [2, 4, 94, 40])
add_st("kantenr3_sp", container("kantenr3", "#4a78a0", 41), (96, 40), (48, 40), [2, 4, 94, 40])

# refinery tanks
def tank(name, style, seed):
    files = []
    for f in range(3):
        rnd = random.Random(seed + f)
        b = e(56, 94, 52, 3, "#3a3020", 0.35)
        if style == 0:   # wide storage tank
            b += rect(10, 34, 92, 60, "#d6d2c4") + e(56, 34, 46, 7, "#ece8dc") + rect(70, 34, 32, 60, "#b8b4a8", 0.6)
            for k in range(4): b += line(10, 46 + k * 12, 102, 46 + k * 12, "#b0ac9e", 1)
            b += line(20, 94, 30, 34, STEEL_D, 1.4) + line(24, 94, 34, 34, STEEL_D, 1.4)
            b += rect(40, 60, 32, 12, "#c25030") + rect(44, 63, 24, 6, "#e8e4d8")
        elif style == 1:  # sphere tank
            b = e(56, 94, 44, 3, "#3a3020", 0.35)
            b += lattice("", 22, 34, 26, 32, 94, 60, STEEL_D, 2) + lattice("", 78, 90, 80, 86, 94, 60, STEEL_D, 2)
            b += c(56, 48, 40, "#dcd8cc") + c(66, 56, 30, "#bcb8ac", 0.5) + c(44, 36, 12, "#f4f0e6", 0.7)
            b += rect(16, 46, 80, 3, "#b0ac9e")
        else:             # tall tank with stack
            b += rect(30, 20, 52, 74, "#c8ccc4") + e(56, 20, 26, 5, "#e0e4dc") + rect(64, 20, 18, 74, "#a8aca4", 0.6)
            b += rect(88, 4, 8, 90, STEEL) + rect(86, 2, 12, 4, STEEL_D)
            for k in range(5): b += line(30, 32 + k * 13, 82, 32 + k * 13, "#a0a49c", 1)
        b += damage_marks(rnd, 16, 30, 80, 56, f)
        files.append(write(ST, f"{name}_{f}.svg", 112, 96, b))
    return files
add_st("palaeshgah1_sp", tank("palaeshgah1", 0, 50), (112, 96), (56, 48), [8, 26, 104, 96])
add_st("palaeshgah2_sp", tank("palaeshgah2", 1, 51), (112, 96), (56, 48), [12, 8, 100, 96])
add_st("palaeshgah5_sp", tank("palaeshgah5", 2, 52), (112, 96), (56, 48), [28, 2, 98, 96])

# oil derrick
files = []
for f in range(3):
    rnd = random.Random(60 + f)
    b = e(40, 158, 34, 3, "#3a3020", 0.4) + rect(8, 150, 64, 8, "#5a4a36")
    b = lattice(b, 12, 68, 34, 46, 150, 14, "#8a6a3a" if f == 0 else "#5a4a30", 8, w=1.8, bend=0.12 * f)
    b += rect(30 + f * 3, 8, 20, 7, STEEL_D)
    b += damage_marks(rnd, 18, 60, 44, 80, f)
    files.append(write(ST, f"oil_dakal_{f}.svg", 80, 160, b))
add_st("oil_dakal_sp", files, (80, 160), (40, 80), [8, 6, 72, 160])

# pump jack, 8 frames of its stroke
files = []
for f in range(8):
    a = math.sin(f / 8 * 2 * math.pi) * 0.28
    b = e(56, 78, 50, 2.5, "#3a3020", 0.4) + rect(8, 70, 96, 8, "#5a4a36")
    b += poly([(44, 70), (54, 30), (58, 30), (68, 70)], STEEL_D)
    hx, hy = 56, 28
    L = 44
    x1, y1 = hx - math.cos(a) * L, hy - math.sin(a) * L
    x2, y2 = hx + math.cos(a) * L * 0.8, hy + math.sin(a) * L * 0.8
    b += line(x1, y1, x2, y2, "#c8a040", 6) + c(hx, hy, 3.5, STEEL)
    b += poly([(x1 - 2, y1 - 8), (x1 - 10, y1 - 2), (x1 - 8, y1 + 12), (x1 + 2, y1 + 8)], "#c8a040")
    b += line(x1 - 8, y1 + 8, x1 - 8, 70, "#2a2a2a", 1.2)
    b += line(x2, y2, 88, 56, STEEL_D, 2.5) + c(88, 56, 8, "#8a6a3a") + c(88, 56, 2, STEEL_D)
    b += rect(78, 60, 20, 10, OLIVE)
    files.append(write(ST, f"dakal_oil_{f}.svg", 112, 80, b))
add_st("dakal_oil_sp", files, (112, 80), (56, 40), [8, 10, 104, 80])

for lst, fname in ((sprites_fx, "fx.json"), (sprites_st, "structures.json")):
    with open(os.path.join(ROOT, fname), "w") as f:
        f.write('{\n  "sprites": [\n')
        f.write(",\n".join("    " + json.dumps(r) for r in lst))
        f.write("\n  ]\n}\n")
print(len(sprites_fx), len(sprites_st))
