#!/usr/bin/env python3
"""Draws the campaign's curve: how each jet level rises over the one before.

Reads the measures the level generator writes (docs/level_curve.csv: the
counted targets, the defences, how many kinds of force) and, where the
campaign pilot has flown them, the frames and sorties each win took (the
lines the CampaignWin tests leave in build/tests/campaign_curve/). Writes
docs/level_curve.svg, in the stencil lettering of the game's own pictures,
docs/level_curve.png, rasterised by SDL_image as the game draws its
pictures, and docs/level_wins.csv, the wins the picture shows.

It draws the helicopter campaign's curve the same way: the measures
make_heli_rooms.py writes (docs/heli_curve.csv) with the frames and sorties
of each helicopter win, read from a run of the HeliCampaign tests (their
"helicopter campaign," lines, given with --heli-log) into docs/heli_wins.csv,
and pictured in docs/heli_curve.svg and docs/heli_curve.png.

    tools/plot_level_curve.py [--build build]
    build/tests/mission_tests --gtest_filter='*HeliCampaign*' > heli.log
    tools/plot_level_curve.py --heli-only --heli-log heli.log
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


def framed(title, most, most_frames, thousands):
    """The picture's title, its frame and the grid: targets on the left,
    frames of a win on the right."""
    body = [art.rect(0, 0, W, H, art.WHITE)]
    body.append(text(title, W / 2, 22, 3, art.DARKER, 2.2))
    body.append(art.rect(LEFT, TOP, RIGHT - LEFT, BOTTOM - TOP, "#fbfaf5", stroke=art.STEEL, sw=1.5))
    for v in range(0, most + 1, 5):
        y = y_of(v, most)
        body.append(art.line(LEFT, y, RIGHT, y, art.STEEL, 0.6, 0.5))
        body.append(text(str(v), LEFT - 24, y - 6))
        body.append(text(thousands(v * most_frames // most), RIGHT + 30, y - 6, colour=art.GOLD_EDGE))
    return body


def key_row(lines, label_of_bars, top):
    """The key under the frame: a swatch and a word for each line and the bars."""
    out, kx = [], LEFT
    for key, colour, label in lines + [(None, art.GOLD, label_of_bars)]:
        out.append(art.rect(kx, top + 1, 22, 10, colour, stroke=art.GOLD_EDGE if key is None else None))
        out.append(left_text(label, kx + 30, top))
        kx += 60 + len(label) * 12
    return out


def bars_and_lines(rows, frames_of, x_at, most_frames, most, lines, half_bar, dot):
    """A bar a won level for the frames of its win, behind a line a measure."""
    out = []
    for lv, frames in sorted(frames_of.items()):
        x, y = x_at(lv), y_of(frames, most_frames)
        out.append(art.rect(x - half_bar, y, 2 * half_bar, BOTTOM - y, art.GOLD, 0.75, stroke=art.GOLD_EDGE, sw=1))
    for key, colour, _ in lines:
        pts = [(x_at(r["level"]), y_of(r[key], most)) for r in rows]
        out.append(art.polyline(pts, colour, 3))
        out.append("".join(art.circle(x, y, dot, colour) for x, y in pts))
    return out


def draw(rows, wins):
    body = framed("THE CAMPAIGN RISES: LEVELS 5 TO 77", MOST_TARGETS, MOST_FRAMES, lambda f: f"{f // 1000}K")
    for lv in range(10, LAST + 1, 10):
        x = x_of(lv)
        body.append(art.line(x, TOP, x, BOTTOM, art.STEEL, 0.6, 0.4))
        body.append(text(str(lv), x, BOTTOM + 10))
    body.append(text("LEVEL", (LEFT + RIGHT) / 2, BOTTOM + 34))
    # The win's length, a bar a level the pilot has won, behind the lines.
    body += bars_and_lines(rows, {lv: w[1] for lv, w in wins.items()}, x_of, MOST_FRAMES, MOST_TARGETS, LINES, 4, 2.6)
    body += key_row(LINES, "FRAMES OF A WIN", BOTTOM + 55)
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


# ---- the helicopter campaign --------------------------------------------------------

HELI_LAST = 10
HELI_MOST = 20                                    # the left axis: targets and defences
HELI_MOST_FRAMES = 36000                          # the right axis
HELI_LINES = [
    ("counted", art.RED, "COUNTED TARGETS"),
    ("defences", art.OLIVE_D, "DEFENCES"),
]


def heli_x(level):
    return LEFT + 40 + (level - 1) * (RIGHT - LEFT - 80) / (HELI_LAST - 1)


def read_heli_log(path):
    """The wins a run of the HeliCampaign tests printed, by level."""
    wins = {}
    with open(path) as f:
        for line in f:
            if not line.startswith("helicopter campaign,"):
                continue
            _, room, kit, targets, frames, sorties = line.strip().split(",")[:6]
            wins[int(room[5:room.index("_room_h")])] = (kit, int(targets.split()[1]), int(frames.split()[1]),
                                                         int(sorties.split()[1]))
    return wins


def heli_draw(rows, wins):
    body = framed("THE HELICOPTER CAMPAIGN RISES: LEVELS 1 TO 10", HELI_MOST, HELI_MOST_FRAMES,
                  lambda f: f"{f / 1000:g}K")
    # Under each level its number and its valley, a word a line.
    for r in rows:
        x = heli_x(r["level"])
        body.append(text(str(r["level"]), x, BOTTOM + 8))
        for k, word in enumerate(r["valley"].upper().split()):
            body.append(text(word, x, BOTTOM + 26 + 12 * k, 1.3, art.STEEL_D, 1.1))
    # The win's length, a bar a level, the sorties it took over it.
    body += bars_and_lines(rows, {lv: w[2] for lv, w in wins.items()}, heli_x, HELI_MOST_FRAMES, HELI_MOST,
                           HELI_LINES, 14, 4)
    # The sorties over the lines, on a patch of the frame's paper.
    for lv, (kit, targets, frames, sorties) in sorted(wins.items()):
        x, y = heli_x(lv), y_of(frames, HELI_MOST_FRAMES)
        body.append(art.rect(x - 10, y - 22, 20, 18, "#fbfaf5", 0.85))
        body.append(text(str(sorties), x, y - 18, 1.8, art.GOLD_EDGE, 1.4))
    body += key_row(HELI_LINES, "FRAMES OF A WIN AND ITS SORTIES", BOTTOM + 57)
    return art.svg(W, H, "".join(body))


def heli_plot(log):
    """The helicopter campaign's picture, and its wins kept in docs/."""
    with open(os.path.join(DOCS, "heli_curve.csv")) as f:
        rows = [{k: (v if k == "valley" else int(v)) for k, v in r.items()} for r in csv.DictReader(f)]
    wins_csv = os.path.join(DOCS, "heli_wins.csv")
    if log:
        wins = read_heli_log(log)
        counted = {r["level"]: r["counted"] for r in rows}
        for lv, (_, targets, _, _) in wins.items():
            if counted.get(lv) != targets:
                raise SystemExit(f"level {lv}: the win counted {targets} targets, the curve {counted.get(lv)}")
        with open(wins_csv, "w") as f:
            f.write("level,kit,targets,frames,sorties\n")
            for lv, (kit, targets, frames, sorties) in sorted(wins.items()):
                f.write(f"{lv},{kit},{targets},{frames},{sorties}\n")
    wins = {}
    if os.path.exists(wins_csv):
        with open(wins_csv) as f:
            for r in csv.DictReader(f):
                wins[int(r["level"])] = (r["kit"], int(r["targets"]), int(r["frames"]), int(r["sorties"]))
    svg_path = os.path.join(DOCS, "heli_curve.svg")
    with open(svg_path, "w") as f:
        f.write(heli_draw(rows, wins))
    rasterise(svg_path, os.path.join(DOCS, "heli_curve.png"))
    print(f"{len(rows)} helicopter levels, {len(wins)} wins drawn")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--heli-log", help="a run of the HeliCampaign tests, whose wins the helicopter curve shows")
    ap.add_argument("--heli-only", action="store_true", help="draw the helicopter campaign's curve alone")
    a = ap.parse_args()
    if a.heli_only:
        heli_plot(a.heli_log)
        return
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
    heli_plot(a.heli_log)


if __name__ == "__main__":
    main()
