#!/usr/bin/env python3
"""Every room of the game on one sheet: a headless screenshot of each room
of rooms/order.json, shrunk and laid out in a grid with the room's name
under it, written as one PNG.

A room is pictured where its targets show. The pilot of the mission tests
flies each room once (the test binary's RoomPictures tests, which write the
touches of that flight as an input script and the frame to picture), and
the game binary replays the script headless and takes the screenshot
there. A room the pilot cannot fly is pictured as it opens.

    tools/contact_sheet.py                      # build/, every room, contact_sheet.png
    tools/contact_sheet.py --out sheet.png --cols 6 --scale 4
    tools/contact_sheet.py --rooms level1_room level4_room --each docs/screenshots/levels
        # also keeps each room's full-size picture, as the README shows them

    tools/contact_sheet.py --menus --out docs/screenshots/menus_sheet.png --config net.json
        # every menu room after a cold start: the game starts once in a new
        # save folder (against the game server that --config names), then
        # each menu room opens on a copy of that folder; the settings panel
        # is pictured open over the main menu

Only the standard library: the PNG files are read and written here.
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---- PNG ---------------------------------------------------------------------------


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, w = 8, [], None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if f == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif f == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif f == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif f == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        prev = line
        if bpp == 4:
            line = bytearray(b for k in range(0, stride, 4) for b in line[k:k + 3])
        rows.append(line)
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def shrink(w, h, rows, k):
    """The picture k times smaller, each new pixel the mean of its k x k block."""
    nw, nh = w // k, h // k
    out = []
    for y in range(nh):
        line = bytearray(nw * 3)
        block = rows[y * k:(y + 1) * k]
        for x in range(nw):
            for c in range(3):
                s = 0
                for r in block:
                    s += sum(r[(x * k + j) * 3 + c] for j in range(k))
                line[x * 3 + c] = s // (k * k)
        out.append(line)
    return nw, nh, out


# ---- labels ------------------------------------------------------------------------

# A 5 x 7 pixel font of capitals, digits and the marks of room names.
_GLYPHS = """
A .###. #...# #...# ##### #...# #...# #...#
B ####. #...# #...# ####. #...# #...# ####.
C .###. #...# #.... #.... #.... #...# .###.
D ####. #...# #...# #...# #...# #...# ####.
E ##### #.... #.... ####. #.... #.... #####
F ##### #.... #.... ####. #.... #.... #....
G .###. #...# #.... #.### #...# #...# .####
H #...# #...# #...# ##### #...# #...# #...#
I .###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.
J ..### ...#. ...#. ...#. ...#. #..#. .##..
K #...# #..#. #.#.. ##... #.#.. #..#. #...#
L #.... #.... #.... #.... #.... #.... #####
M #...# ##.## #.#.# #.#.# #...# #...# #...#
N #...# #...# ##..# #.#.# #..## #...# #...#
O .###. #...# #...# #...# #...# #...# .###.
P ####. #...# #...# ####. #.... #.... #....
Q .###. #...# #...# #...# #.#.# #..#. .##.#
R ####. #...# #...# ####. #.#.. #..#. #...#
S .#### #.... #.... .###. ....# ....# ####.
T ##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..
U #...# #...# #...# #...# #...# #...# .###.
V #...# #...# #...# #...# #...# .#.#. ..#..
W #...# #...# #...# #.#.# #.#.# #.#.# .#.#.
X #...# #...# .#.#. ..#.. .#.#. #...# #...#
Y #...# #...# .#.#. ..#.. ..#.. ..#.. ..#..
Z ##### ....# ...#. ..#.. .#... #.... #####
0 .###. #...# #..## #.#.# ##..# #...# .###.
1 ..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.
2 .###. #...# ....# ...#. ..#.. .#... #####
3 ##### ...#. ..#.. ...#. ....# #...# .###.
4 ...#. ..##. .#.#. #..#. ##### ...#. ...#.
5 ##### #.... ####. ....# ....# #...# .###.
6 ..##. .#... #.... ####. #...# #...# .###.
7 ##### ....# ...#. ..#.. .#... .#... .#...
8 .###. #...# #...# .###. #...# #...# .###.
9 .###. #...# #...# .#### ....# ...#. .##..
_ ..... ..... ..... ..... ..... ..... #####
- ..... ..... ..... .###. ..... ..... .....
. ..... ..... ..... ..... ..... .##.. .##..
"""
FONT = {line[0]: line[2:].split() for line in _GLYPHS.strip().splitlines()}


def glyph(ch):
    return FONT.get(ch.upper(), ["....."] * 7)


def draw_text(rows, x0, y0, text, colour, limit):
    x = x0
    for ch in text:
        if x + 5 > limit:
            break
        for r, line in enumerate(glyph(ch)):
            for c, b in enumerate(line):
                if b == "#":
                    px = (x + c) * 3
                    rows[y0 + r][px:px + 3] = bytes(colour)
        x += 6


# ---- the game ----------------------------------------------------------------------


def ordered_rooms():
    order = json.load(open(os.path.join(ROOT, "rooms", "order.json")))
    seen, out = set(), []
    for n in order:
        if n and n not in seen and os.path.exists(os.path.join(ROOT, "rooms", n + ".json")):
            seen.add(n)
            out.append(n)
    return out


def fly_pilot(build, rooms, scripts):
    """The pilot's flights: an input script and a frame for each room it can fly."""
    tests = os.path.join(build, "tests", "mission_tests")
    if not os.path.exists(tests):
        print(f"no {tests}: rooms are pictured as they open", file=sys.stderr)
        return
    env = dict(os.environ, SORTIE_DATA_DIR=ROOT, SORTIE_PILOT_SCRIPTS=scripts, SORTIE_PILOT_ROOMS=",".join(rooms))
    subprocess.run([tests, "--gtest_filter=*RoomPicture*"], cwd=ROOT, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# The menu rooms, each with the frame pictured and the touches made first
# (GUI points pressed and released a frame later).
MENUS = [
    ("room4", "room4", 120, []),
    ("room4 settings", "room4", 120, [(100, 284, 335)]),
    ("room4 about", "room4", 120, [(100, 394, 335)]),
    ("room_network", "room_network", 60, []),
    ("room_network_hava", "room_network_hava", 60, []),
    ("room_network1", "room_network1", 60, []),
    # Long enough for the game server's answers to come in wall time.
    ("room_network2", "room_network2", 2000, []),
    ("room_missile", "room_missile", 60, []),
    ("story_room_alvand", "story_room_alvand", 400, []),
    ("story_room_baqdad", "story_room_baqdad", 400, []),
    ("story_room_oserak", "story_room_oserak", 400, []),
    ("map_room", "map_room", 60, []),
    ("map_room_hava", "map_room_hava", 60, []),
    ("map_room_map", "map_room_map", 60, []),
    ("room11buyyy", "room11buyyy", 60, []),
    # Reached from the menu's Ranks button, as a player comes.
    ("scor_oline1", "room4", 2000, [(300, 174, 335)]),
    ("room_serch", "room_serch", 120, []),
    ("room_kebord", "room_kebord", 60, []),
    ("select_profile_room", "select_profile_room", 60, []),
    ("list_widgets_room", "list_widgets_room", 60, []),
]


def cold_start(game, work, config):
    """A save folder as a first launch leaves it: the start-up chain run
    through to the main menu."""
    save = os.path.join(work, "cold")
    cmd = [game, "--headless", "--frames", "600", "--seed", "1", "--save-dir", save]
    if config:
        cmd += ["--config", config]
    subprocess.run(cmd, cwd=ROOT, env=dict(os.environ, SORTIE_DATA_DIR=ROOT),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return save


def shoot(game, room, frames, work, script=None, save=None, config=None, name=None):
    name = name or room
    shot = os.path.join(work, name.replace(" ", "_") + ".png")
    folder = os.path.join(work, "save-" + name.replace(" ", "_"))
    if save:
        shutil.copytree(save, folder)
    cmd = [game, "--headless", "--room", room, "--frames", str(frames), "--seed", "1",
           "--save-dir", folder, "--screenshot", f"{frames}:{shot}"]
    if config:
        cmd += ["--config", config]
    if script:
        cmd += ["--input", script]
    r = subprocess.run(cmd, cwd=ROOT, env=dict(os.environ, SORTIE_DATA_DIR=ROOT),
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0 or not os.path.exists(shot):
        print(f"{room}: no screenshot ({r.stderr.strip()[:200]})", file=sys.stderr)
        return None
    return shot


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default="contact_sheet.png")
    ap.add_argument("--rooms", nargs="*", help="these rooms (default: every room of rooms/order.json)")
    ap.add_argument("--frames", type=int, default=90, help="frame pictured where the pilot flies no script")
    ap.add_argument("--cols", type=int, default=8)
    ap.add_argument("--scale", type=int, default=3, help="each screenshot shrunk by this")
    ap.add_argument("--each", help="also keep each room's full-size picture in this folder")
    ap.add_argument("--no-fly", action="store_true", help="picture every room as it opens")
    ap.add_argument("--menus", action="store_true", help="the menu rooms after a cold start")
    ap.add_argument("--config", help="the network settings file handed to the game")
    a = ap.parse_args()

    game = os.path.join(a.build, "sortie")
    if a.menus:
        return sheet(a, menu_tiles(game, a))
    rooms = a.rooms or ordered_rooms()
    with tempfile.TemporaryDirectory() as work:
        scripts = os.path.join(work, "scripts")
        os.makedirs(scripts)
        if not a.no_fly:
            fly_pilot(a.build, rooms, scripts)
        tiles = []
        for room in rooms:
            script = os.path.join(scripts, room + ".input.txt")
            frames = a.frames
            if os.path.exists(script):
                for line in open(script):
                    if line.startswith("# picture at frame "):
                        frames = int(line.split()[-1])
            else:
                script = None
            shot = shoot(game, room, frames, work, script)
            if not shot:
                continue
            w, h, rows = read_png(shot)
            if a.each:
                os.makedirs(a.each, exist_ok=True)
                write_png(os.path.join(a.each, room + ".png"), w, h, rows)
            tiles.append((room, shrink(w, h, rows, a.scale)))
            print(f"{room}: frame {frames}{' (flown)' if script else ''}")
    sheet(a, tiles)


def menu_tiles(game, a):
    tiles = []
    with tempfile.TemporaryDirectory() as work:
        save = cold_start(game, work, a.config)
        for name, room, frames, touches in MENUS:
            script = None
            if touches:
                script = os.path.join(work, name.replace(" ", "_") + ".input.txt")
                with open(script, "w") as f:
                    for frame, x, y in touches:
                        f.write(f"{frame} down 0 {x} {y}\n{frame + 1} up 0 {x} {y}\n")
            shot = shoot(game, room, frames, work, script, save, a.config, name)
            if not shot:
                continue
            w, h, rows = read_png(shot)
            if a.each:
                os.makedirs(a.each, exist_ok=True)
                write_png(os.path.join(a.each, name.replace(" ", "_") + ".png"), w, h, rows)
            tiles.append((name, shrink(w, h, rows, a.scale)))
            print(f"{name}: frame {frames}")
    return tiles


def sheet(a, tiles):
    if not tiles:
        sys.exit("no room pictured")
    tw, th = tiles[0][1][0], tiles[0][1][1]
    label, gap = 11, 4
    cols = min(a.cols, len(tiles))
    lines = (len(tiles) + cols - 1) // cols
    W, H = cols * (tw + gap) + gap, lines * (th + label + gap) + gap
    canvas = [bytearray(b"\x24\x28\x22" * W) for _ in range(H)]
    for k, (room, (w, h, rows)) in enumerate(tiles):
        x0 = gap + (k % cols) * (tw + gap)
        y0 = gap + (k // cols) * (th + label + gap)
        for y in range(min(h, th)):
            canvas[y0 + y][x0 * 3:(x0 + min(w, tw)) * 3] = rows[y][:min(w, tw) * 3]
        draw_text(canvas, x0 + 1, y0 + th + 2, room, (0xE8, 0xDC, 0xB0), x0 + tw)
    write_png(a.out, W, H, canvas)
    print(f"{a.out}: {len(tiles)} rooms, {W} x {H}")


if __name__ == "__main__":
    main()
