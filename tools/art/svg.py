"""Shared SVG helpers for Sortie's picture generators.

Every generator (tools/art/*.py and the make_art.py beside a picture folder)
draws flat side-view art in one palette and writes rows of a sprite manifest.
Import it with

    sys.path.insert(0, <repo>/tools/art); import svg as art

A new picture is then a few lines of shapes; `Manifest` collects the rows and
writes the subsystem's manifest file (assets/sprites/<name>.json).
"""
import json
import math
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(REPO, "assets", "sprites")

# The palette: sand, olive, steel and sky blue, with the darks and accents the
# panels and buttons use.
SAND, OLIVE, STEEL, SKY = "#dec48c", "#6b7038", "#708090", "#87c4eb"
SAND_D, OLIVE_D, STEEL_D, SKY_D = "#b39b62", "#4b4f27", "#4e5a66", "#5a9cc7"
DARK, DARKER, WHITE = "#2b3238", "#1c2126", "#f4f1e8"
GOLD, GOLD_EDGE, RED, GREEN = "#f2c14e", "#a8781c", "#c0392b", "#5f9e3c"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def save(folder, name, text):
    """Writes the finished picture `text` as assets/sprites/<folder>/<name>
    (name may hold a subfolder) and returns its manifest path."""
    target = os.path.join(SPRITES, folder, name)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as f:
        f.write(text)
    return f"{folder}/{name}"


def write(folder, name, w, h, body):
    """Writes assets/sprites/<folder>/<name> and returns its manifest path."""
    return save(folder, name, svg(w, h, body))


def shade(hexc, f):
    r, g, b = (int(hexc[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(v * f))) for v in (r, g, b))


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(round(a[i] + (b[i] - a[i]) * t)):02x}" for i in range(3))


def pts(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def _opacity(op):
    return f' fill-opacity="{op:.2f}"' if op < 1 else ""


def _stroke(stroke, sw):
    return f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""


def poly(points, fill, op=1.0, stroke=None, sw=1):
    return f'<polygon points="{pts(points)}" fill="{fill}"{_opacity(op)}{_stroke(stroke, sw)}/>\n'


def circle(x, y, r, fill, op=1.0, stroke=None, sw=1):
    return (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{max(r, 0.1):.1f}" fill="{fill}"'
            f'{_opacity(op)}{_stroke(stroke, sw)}/>\n')


def ellipse(x, y, rx, ry, fill, op=1.0, stroke=None, sw=1):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{max(rx, 0.1):.1f}" ry="{max(ry, 0.1):.1f}" '
            f'fill="{fill}"{_opacity(op)}{_stroke(stroke, sw)}/>\n')


def rect(x, y, w, h, fill, op=1.0, rx=0, stroke=None, sw=1):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" '
            f'fill="{fill}"{_opacity(op)}{_stroke(stroke, sw)}/>\n')


def line(x1, y1, x2, y2, col, w=1.0, op=1.0):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{col}" '
            f'stroke-width="{w:.1f}" stroke-opacity="{op:.2f}" stroke-linecap="round"/>\n')


def polyline(points, col, w=1.0, op=1.0):
    return (f'<polyline points="{pts(points)}" fill="none" stroke="{col}" stroke-width="{w}" '
            f'stroke-opacity="{op:.2f}" stroke-linecap="round" stroke-linejoin="round"/>\n')


def path(d, fill, op=1.0, stroke=None, sw=1):
    return f'<path d="{d}" fill="{fill}"{_opacity(op)}{_stroke(stroke, sw)}/>\n'


def radial(id_, stops):
    """A radial gradient definition; stops are (offset, colour, opacity)."""
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<defs><radialGradient id="{id_}" cx="50%" cy="50%" r="50%">{s}</radialGradient></defs>\n'


def linear(id_, stops, vertical=True):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    return (f'<defs><linearGradient id="{id_}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">{s}'
            f'</linearGradient></defs>\n')


def group(body, transform):
    return f'<g transform="{transform}">\n{body}</g>\n'


def star_points(cx, cy, r_out, r_in, turn=-90, tips=5):
    out = []
    for i in range(2 * tips):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / tips)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def plate(w, h, fill, edge, op=0.92, notch=18):
    """A panel plate with cut corners and a riveted edge."""
    p = [(notch, 0), (w - notch, 0), (w, notch), (w, h - notch), (w - notch, h), (notch, h),
         (0, h - notch), (0, notch)]
    rivets = "".join(circle(x, y, 2.2, edge) for x in range(40, w - 20, 80) for y in (7, h - 7))
    return poly(p, fill, op, edge, 3) + rivets


# Stencil lettering, drawn as strokes on a grid 4 wide and 6 tall, like the
# markings painted on the aircraft; pictures that carry words need no font.
LETTERS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "C": [[(4, 0), (0, 0), (0, 6), (4, 6)]],
    "D": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 0), (0, 0), (0, 6), (4, 6), (4, 3), (2, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "J": [[(4, 0), (4, 6), (0, 6), (0, 4)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)]],
    "P": [[(0, 6), (0, 0), (4, 0), (4, 3), (0, 3)]],
    "Q": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)], [(2.5, 4.5), (4, 6.5)]],
    "R": [[(0, 6), (0, 0), (4, 0), (4, 3), (0, 3), (4, 6)]],
    "S": [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 6), (4, 6), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 3), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "0": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)], [(4, 0), (0, 6)]],
    "1": [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "2": [[(0, 0), (4, 0), (4, 3), (0, 3), (0, 6), (4, 6)]],
    "3": [[(0, 0), (4, 0), (4, 6), (0, 6)], [(1, 3), (4, 3)]],
    "4": [[(0, 0), (0, 3), (4, 3)], [(4, 0), (4, 6)]],
    "5": [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]],
    "6": [[(4, 0), (0, 0), (0, 6), (4, 6), (4, 3), (0, 3)]],
    "7": [[(0, 0), (4, 0), (2, 6)]],
    "8": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)], [(0, 3), (4, 3)]],
    "9": [[(4, 3), (0, 3), (0, 0), (4, 0), (4, 6), (0, 6)]],
    "!": [[(2, 0), (2, 4)], [(2, 5.6), (2, 6)]],
    "?": [[(0, 1), (0, 0), (4, 0), (4, 3), (2, 3), (2, 4)], [(2, 5.6), (2, 6)]],
    "-": [[(1, 3), (3, 3)]],
    "+": [[(0, 3), (4, 3)], [(2, 1), (2, 5)]],
    ".": [[(2, 5.6), (2, 6)]],
    ":": [[(2, 1.6), (2, 2)], [(2, 5.6), (2, 6)]],
}


def caption(text, cx, top, cell, colour, width):
    """Centred stencil text; `cell` is the grid step in px. Unknown letters
    (a space among them) leave a gap."""
    text = text.upper()
    advance = 6 * cell
    total = len(text) * advance - 2 * cell
    x0 = cx - total / 2
    out = []
    for i, ch in enumerate(text):
        for stroke in LETTERS.get(ch, []):
            p = [(x0 + i * advance + x * cell, top + y * cell) for x, y in stroke]
            out.append(f'<polyline points="{pts(p)}" fill="none" stroke="{colour}" '
                       f'stroke-width="{width}" stroke-linecap="square" stroke-linejoin="miter"/>')
    return "".join(out) + "\n"


class Manifest:
    """Rows of one sprite manifest (assets/sprites/<name>.json), one sprite a
    line so a reader can compare them at a glance."""

    def __init__(self, name, group=None):
        self.name = name
        self.group = group or name
        self.rows = []

    def add(self, name, files, size, origin, box=None, outline=None, frames=None, turn=None,
            groups=None):
        row = {"name": name}
        if isinstance(files, str):
            files = [files]
        if len(files) == 1:
            row["file"] = files[0]
        else:
            row["files"] = list(files)
        if frames:
            row["frames"] = frames
        row["size"] = list(size)
        row["origin"] = list(origin)
        if box:
            row["box"] = list(box)
        if outline:
            row["outline"] = outline
        if turn:
            row["turn"] = turn
        row["groups"] = groups or [self.group]
        self.rows.append(row)
        return row

    def save(self):
        path = os.path.join(SPRITES, self.name + ".json")
        with open(path, "w") as f:
            f.write('{\n  "sprites": [\n')
            f.write(",\n".join("    " + json.dumps(r) for r in self.rows))
            f.write("\n  ]\n}\n")
        return path
