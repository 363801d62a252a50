#!/usr/bin/env python3
"""Draws the campaign's curve: how each jet level rises over the one before.

Reads the measures the level generator writes (docs/level_curve.csv: the
counted targets, the defences, how many kinds of force) and, where the
campaign pilot has flown them, the frames and sorties each win took (the
lines the CampaignWin tests leave in build/tests/campaign_curve/). Writes
docs/level_curve.svg, in the stencil lettering of the game's own pictures,
docs/level_curve.png, rasterised by SDL_image as the game draws its
pictures, and docs/level_wins.csv, the wins the picture shows.

    tools/plot_level_curve.py [--build build]
"""
import argparse
import csv
import ctypes
import ctypes.util
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "art"))
import svg as art  # noqa: E402

DOCS = os.path.join(REPO, "docs")
W, H = 1200, 640
LEFT, RIGHT, TOP, BOTTOM = 90, 1110, 70, 560   # the plot's frame
FIRST, LAST = 5, 77
MOST_TARGETS = 30                                 # the left axis
MOST_FRAMES = 60000                               # the right axis

# The lines: which measure, its colour, its label.
LINES = [
    ("counted", art.RED, "COUNTED TARGETS"),
    ("defences", art.OLIVE_D, "DEFENCES"),
    ("kinds", art.STEEL_D, "KINDS OF FORCE"),
]


def x_of(level):
    return LEFT + (level - FIRST) * (RIGHT - LEFT) / (LAST - FIRST)


def y_of(value, top):
    return BOTTOM - min(value, top) * (BOTTOM - TOP) / top


def read_wins(build):
    folder = os.path.join(build, "tests", "campaign_curve")
    wins = {}
    if not os.path.isdir(folder):
        return wins
    for name in os.listdir(folder):
        if not (name.startswith("level") and name.endswith("_room.csv")):
            continue
        with open(os.path.join(folder, name)) as f:
            for room, kit, frames, sorties, landings, result in csv.reader(f):
                if result == "won" and FIRST <= int(room[5:-5]) <= LAST:
                    wins[int(room[5:-5])] = (kit, int(frames), int(sorties))
    return wins


def text(s, cx, top, cell=2, colour=art.DARK, width=1.6):
    return art.caption(s, cx, top, cell, colour, width)


def left_text(s, x, top, cell=2, colour=art.DARK, width=1.6):
    return text(s, x + (len(s) * 6 * cell - 2 * cell) / 2, top, cell, colour, width)


def draw(rows, wins):
    body = [art.rect(0, 0, W, H, art.WHITE)]
    body.append(text("THE CAMPAIGN RISES: LEVELS 5 TO 77", W / 2, 22, 3, art.DARKER, 2.2))
    # The frame and its grid: targets on the left, frames of a win on the right.
    body.append(art.rect(LEFT, TOP, RIGHT - LEFT, BOTTOM - TOP, "#fbfaf5", stroke=art.STEEL, sw=1.5))
    for v in range(0, MOST_TARGETS + 1, 5):
        y = y_of(v, MOST_TARGETS)
        body.append(art.line(LEFT, y, RIGHT, y, art.STEEL, 0.6, 0.5))
        body.append(text(str(v), LEFT - 24, y - 6))
        f = v * MOST_FRAMES // MOST_TARGETS
        body.append(text(f"{f // 1000}K", RIGHT + 30, y - 6, colour=art.GOLD_EDGE))
    for lv in range(10, LAST + 1, 10):
        x = x_of(lv)
        body.append(art.line(x, TOP, x, BOTTOM, art.STEEL, 0.6, 0.4))
        body.append(text(str(lv), x, BOTTOM + 10))
    body.append(text("LEVEL", (LEFT + RIGHT) / 2, BOTTOM + 34))
    # The win's length, a bar a level the pilot has won, behind the lines.
    for lv, (kit, frames, sorties) in sorted(wins.items()):
        x = x_of(lv)
        y = y_of(frames, MOST_FRAMES)
        body.append(art.rect(x - 4, y, 8, BOTTOM - y, art.GOLD, 0.75, stroke=art.GOLD_EDGE, sw=1))
    for key, colour, _ in LINES:
        pts = [(x_of(r["level"]), y_of(r[key], MOST_TARGETS)) for r in rows]
        body.append(art.polyline(pts, colour, 3))
        body.append("".join(art.circle(x, y, 2.6, colour) for x, y in pts))
    # The key, under the frame.
    kx = LEFT
    for key, colour, label in LINES + [(None, art.GOLD, "FRAMES OF A WIN")]:
        body.append(art.rect(kx, BOTTOM + 56, 22, 10, colour, stroke=art.GOLD_EDGE if key is None else None))
        body.append(left_text(label, kx + 30, BOTTOM + 55))
        kx += 60 + len(label) * 12
    return art.svg(W, H, "".join(body))


def rasterise(svg_path, png_path):
    """SDL_image reads the picture as the game does and writes it as PNG."""
    name = ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0"
    img = ctypes.CDLL(name)
    img.IMG_Load.restype = ctypes.c_void_p
    img.IMG_Load.argtypes = [ctypes.c_char_p]
    img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    surface = img.IMG_Load(svg_path.encode())
    if not surface:
        raise SystemExit(f"SDL_image could not read {svg_path}")
    if img.IMG_SavePNG(surface, png_path.encode()) != 0:
        raise SystemExit(f"SDL_image could not write {png_path}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    a = ap.parse_args()
    with open(os.path.join(DOCS, "level_curve.csv")) as f:
        rows = [{k: (v if k in ("look", "opening") else int(v)) for k, v in r.items()} for r in csv.DictReader(f)]
    wins = read_wins(a.build)
    with open(os.path.join(DOCS, "level_wins.csv"), "w") as f:
        f.write("level,kit,frames,sorties\n")
        for lv, (kit, frames, sorties) in sorted(wins.items()):
            f.write(f"{lv},{kit},{frames},{sorties}\n")
    svg_path = os.path.join(DOCS, "level_curve.svg")
    with open(svg_path, "w") as f:
        f.write(draw(rows, wins))
    rasterise(svg_path, os.path.join(DOCS, "level_curve.png"))
    print(f"{len(rows)} levels, {len(wins)} wins drawn")


if __name__ == "__main__":
    main()
