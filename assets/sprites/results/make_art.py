#!/usr/bin/env python3
"""Draws the pictures of the mission's end: the won panel with its stars and
reward gift, the game-over panel with its statistics strip, the pause panel,
the round result buttons, the end-mission button, the radar and the
critical-damage veil with its two repair offers; and writes their rows to
assets/sprites/results.json.

Run it from anywhere; it rewrites its own folder. The captions are drawn as
stencil strokes, like the markings painted on the aircraft, so the pictures
need no font.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "art"))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, DARK, DARKER, WHITE, GOLD, GOLD_EDGE, RED,  # noqa: E402
                 caption, pts, star_points)

MANIFEST = art.Manifest("results")


def sprite(name, files_bodies, size, origin, box=None):
    """Writes a sprite's frames into this folder and its row of the manifest."""
    files = [art.write("results", fname, size[0], size[1], body) for fname, body in files_bodies]
    MANIFEST.add(name, files, size, origin, box=box)


# The panels fade stroke and fill together (the whole shape's opacity), which
# the shared polygon does not: it fades the fill only.
def poly(points, fill, stroke=None, sw=0, opacity=1.0):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<polygon points="{pts(points)}" fill="{fill}"{s}{o}/>'


def plate(w, h, fill, edge, opacity=0.92, notch=18):
    """A panel plate with cut corners and a riveted edge."""
    p = [(notch, 0), (w - notch, 0), (w, notch), (w, h - notch), (w - notch, h), (notch, h), (0, h - notch), (0, notch)]
    rivets = "".join(f'<circle cx="{x}" cy="{y}" r="2.2" fill="{edge}"/>'
                     for x in range(40, w - 20, 80) for y in (7, h - 7))
    return poly(p, fill, edge, 3, opacity) + rivets


# ---------------------------------------------------------------------------
# The won panel: the top plate with the three star sockets, the shaded band
# and the bottom plate that carries the reward gift.
STARS = [(396, 67), (465, 46), (535, 67)]  # where the screen draws its stars


def won_top():
    body = plate(900, 129, DARK, SAND)
    # A laurel branch either side of the sockets, along one ellipse.
    leaves = []
    for side in (-1, 1):
        for k in range(6):
            a = math.radians(140 + k * 9)
            cx, cy = 465 - side * 190 * math.cos(a), 60 + 50 * math.sin(a)
            turn = (math.degrees(a) - 90) * -side
            leaves.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="10" ry="4" fill="{OLIVE}" '
                          f'transform="rotate({turn:.1f} {cx:.1f} {cy:.1f})"/>')
    body += "".join(leaves)
    for (x, y) in STARS:
        body += poly(star_points(x, y, 31, 13), DARKER, STEEL, 2.5)
    body += caption("MISSION COMPLETE", 465, 104, 2.4, SAND, 2.6)
    return body


def band(h):
    return (f'<rect x="0" y="0" width="900" height="{h}" fill="{DARKER}" opacity="0.55"/>'
            f'<rect x="0" y="0" width="900" height="3" fill="{SAND}" opacity="0.8"/>'
            f'<rect x="0" y="{h - 3}" width="900" height="3" fill="{SAND}" opacity="0.8"/>')


def won_bottom():
    body = plate(900, 133, DARK, SAND)
    # The reward slot the gift sits in (the gift's centre is GUI (417, 379),
    # 7 px below this plate's top edge).
    body += f'<rect x="372" y="-2" width="90" height="44" rx="10" fill="{DARKER}" stroke="{OLIVE}" stroke-width="3"/>'
    body += "".join(f'<rect x="{x}" y="88" width="40" height="8" fill="{OLIVE}" transform="skewX(-30)"/>'
                    for x in range(120, 900, 70))
    return body


def won_star():
    return poly(star_points(32, 32, 30, 12.5), GOLD, GOLD_EDGE, 2.5) + \
        poly(star_points(32, 32, 16, 7), "#f8dc8a")


def gift(frame):
    lift = [0, 2, 4, 5, 4, 2, 0, 0][frame]
    body = f'<rect x="14" y="28" width="44" height="32" fill="{OLIVE}" stroke="{DARKER}" stroke-width="2"/>'
    body += f'<rect x="32" y="28" width="8" height="32" fill="{SAND}"/>'
    body += f'<rect x="10" y="{20 - lift}" width="52" height="10" fill="#7d8442" stroke="{DARKER}" stroke-width="2"/>'
    body += f'<rect x="32" y="{20 - lift}" width="8" height="10" fill="{SAND}"/>'
    body += (f'<path d="M36 {20 - lift} C 24 {6 - lift}, 16 {14 - lift}, 30 {20 - lift} Z" fill="{SAND}"/>'
             f'<path d="M36 {20 - lift} C 48 {6 - lift}, 56 {14 - lift}, 42 {20 - lift} Z" fill="{SAND}"/>')
    # A coin peeking out while the lid is up, and a glint that travels.
    if lift >= 4:
        body += f'<circle cx="36" cy="{27 - lift / 2}" r="6" fill="{GOLD}" stroke="{GOLD_EDGE}" stroke-width="1.5"/>'
    gx = 8 + frame * 8
    body += poly(star_points(gx, 10, 4, 1.5), WHITE, opacity=0.8)
    return body


# ---------------------------------------------------------------------------
# The game-over panel: the top plate, the shaded band and the statistics
# strip. The strip holds a small picture of each kind beside the point where
# the panel writes its counter.
def lose_top():
    body = plate(900, 118, DARK, RED)
    # A jet's silhouette with a broken wing, falling.
    jet = [(380, 62), (430, 52), (470, 50), (505, 56), (520, 62), (505, 66), (470, 70), (430, 70)]
    body += f'<g transform="rotate(12 450 60)">{poly(jet, STEEL, DARKER, 2)}' \
            f'{poly([(440, 58), (470, 30), (478, 32), (462, 60)], STEEL, DARKER, 2)}' \
            f'{poly([(444, 70), (452, 84), (458, 82)], "#e67e22")}</g>'
    body += caption("MISSION FAILED", 450, 90, 2.2, "#e8b4a8", 2.4)
    return body


def icon_car(x, y):
    return (poly([(x - 16, y + 4), (x - 14, y - 4), (x - 6, y - 4), (x - 2, y - 10), (x + 10, y - 10), (x + 16, y - 2), (x + 16, y + 4)], SAND, DARKER, 1.5) +
            f'<circle cx="{x - 8}" cy="{y + 5}" r="4" fill="{DARKER}"/><circle cx="{x + 9}" cy="{y + 5}" r="4" fill="{DARKER}"/>')


def icon_tank(x, y):
    return (f'<rect x="{x - 18}" y="{y}" width="36" height="9" rx="4" fill="{DARKER}"/>' +
            poly([(x - 16, y), (x - 12, y - 6), (x + 12, y - 6), (x + 16, y)], OLIVE, DARKER, 1.5) +
            poly([(x - 8, y - 6), (x - 6, y - 12), (x + 6, y - 12), (x + 8, y - 6)], OLIVE, DARKER, 1.5) +
            f'<rect x="{x + 6}" y="{y - 11}" width="16" height="3" fill="{OLIVE}"/>')


def icon_jet(x, y):
    return (poly([(x - 18, y), (x + 14, y - 3), (x + 19, y), (x + 14, y + 3)], STEEL, DARKER, 1.5) +
            poly([(x - 2, y - 1), (x - 10, y - 11), (x - 6, y - 11), (x + 6, y - 1)], STEEL, DARKER, 1.2) +
            poly([(x - 18, y), (x - 20, y - 9), (x - 15, y - 9), (x - 10, y - 1)], STEEL, DARKER, 1.2))


def icon_ship(x, y):
    return (poly([(x - 20, y - 2), (x + 20, y - 2), (x + 14, y + 7), (x - 16, y + 7)], STEEL, DARKER, 1.5) +
            f'<rect x="{x - 8}" y="{y - 10}" width="14" height="8" fill="{STEEL}" stroke="{DARKER}" stroke-width="1.2"/>' +
            f'<rect x="{x - 2}" y="{y - 16}" width="3" height="6" fill="{DARKER}"/>' +
            f'<path d="M{x - 24} {y + 9} q 6 -3 12 0 t 12 0 t 12 0 t 12 0" fill="none" stroke="{SKY}" stroke-width="2"/>')


def icon_missile(x, y):
    return (f'<rect x="{x - 18}" y="{y + 2}" width="30" height="8" rx="2" fill="{OLIVE}" stroke="{DARKER}" stroke-width="1.2"/>' +
            f'<g transform="rotate(-35 {x - 6} {y + 2})">'
            f'<rect x="{x - 6}" y="{y - 1}" width="26" height="5" rx="2" fill="{WHITE}" stroke="{DARKER}" stroke-width="1"/>'
            f'{poly([(x + 20, y - 1), (x + 25, y + 1.5), (x + 20, y + 4)], RED)}</g>')


def icon_soldier(x, y):
    return (f'<circle cx="{x}" cy="{y - 10}" r="4" fill="{SAND}" stroke="{DARKER}" stroke-width="1"/>' +
            poly([(x - 5, y - 5), (x + 5, y - 5), (x + 4, y + 4), (x - 4, y + 4)], OLIVE, DARKER, 1) +
            f'<path d="M{x - 3} {y + 4} l -2 8 M{x + 3} {y + 4} l 2 8" stroke="{OLIVE}" stroke-width="3"/>' +
            f'<rect x="{x - 10}" y="{y - 4}" width="16" height="2.5" fill="{DARKER}"/>')


def icon_heli(x, y):
    return (f'<ellipse cx="{x - 2}" cy="{y}" rx="12" ry="7" fill="{OLIVE}" stroke="{DARKER}" stroke-width="1.5"/>' +
            f'<rect x="{x + 8}" y="{y - 2}" width="14" height="3" fill="{OLIVE}"/>' +
            f'<rect x="{x - 18}" y="{y - 11}" width="32" height="2" fill="{DARKER}"/>' +
            f'<rect x="{x - 3}" y="{y - 10}" width="2" height="4" fill="{DARKER}"/>' +
            f'<path d="M{x - 10} {y + 9} h 16" stroke="{DARKER}" stroke-width="2"/>')


def icon_truck(x, y):
    return (f'<rect x="{x - 18}" y="{y - 10}" width="24" height="14" fill="{OLIVE}" stroke="{DARKER}" stroke-width="1.5"/>' +
            poly([(x + 6, y - 6), (x + 14, y - 6), (x + 18, y), (x + 18, y + 4), (x + 6, y + 4)], SAND, DARKER, 1.5) +
            f'<circle cx="{x - 10}" cy="{y + 6}" r="4" fill="{DARKER}"/><circle cx="{x + 12}" cy="{y + 6}" r="4" fill="{DARKER}"/>')


def icon_coin(x, y):
    return (f'<circle cx="{x}" cy="{y}" r="10" fill="{GOLD}" stroke="{GOLD_EDGE}" stroke-width="2"/>'
            f'<circle cx="{x}" cy="{y}" r="5.5" fill="none" stroke="{GOLD_EDGE}" stroke-width="1.5"/>')


def icon_medal(x, y):
    return (poly([(x - 7, y - 14), (x - 1, y - 14), (x + 3, y - 4), (x - 3, y - 4)], RED) +
            poly([(x + 7, y - 14), (x + 1, y - 14), (x - 3, y - 4), (x + 3, y - 4)], SKY) +
            poly(star_points(x, y + 4, 10, 4.5), GOLD, GOLD_EDGE, 1.5))


# Each counter's number has its top-left corner at its GUI point; the strip
# starts at GUI y 315, so its icons stand 28 px left of the number, level
# with the middle of the text.
STATS = [(icon_car, 153, 395), (icon_tank, 153, 454), (icon_jet, 347, 395), (icon_ship, 347, 454),
         (icon_missile, 517, 395), (icon_soldier, 517, 454), (icon_heli, 668, 395), (icon_truck, 668, 454)]


def lose_stats():
    body = plate(900, 190, DARK, STEEL)
    body += icon_coin(328 - 20, 329 - 315 + 10) + icon_medal(576 - 20, 329 - 315 + 10)
    for draw, x, y in STATS:
        ly = y - 315 + 10
        body += f'<rect x="{x - 56}" y="{ly - 20}" width="110" height="40" rx="8" fill="{DARKER}" opacity="0.8"/>'
        body += draw(x - 30, ly)
    return body


# ---------------------------------------------------------------------------
# The pause panel: a frame over the upper half (mirrored for the lower half)
# and the band across the middle with the caption.
def pause_frame():
    body = f'<rect x="0" y="0" width="900" height="253" fill="{DARKER}" opacity="0.6"/>'
    body += f'<path d="M12 253 V 24 Q 12 12 24 12 H 876 Q 888 12 888 24 V 253" fill="none" stroke="{STEEL}" stroke-width="4"/>'
    body += "".join(f'<rect x="{x}" y="30" width="30" height="6" fill="{OLIVE}" transform="skewX(-30)"/>'
                    for x in range(60, 900, 60))
    return body


def pause_band():
    body = f'<rect x="0" y="0" width="900" height="250" fill="{DARK}" opacity="0.85"/>'
    body += f'<rect x="0" y="0" width="900" height="4" fill="{SAND}"/><rect x="0" y="246" width="900" height="4" fill="{SAND}"/>'
    body += caption("PAUSE", 450, 14, 3, SAND, 3.2)
    return body


# ---------------------------------------------------------------------------
# Round buttons, 110 px across, each with its own symbol.
def round_button(symbol, rim=SAND):
    return (f'<circle cx="55" cy="57" r="50" fill="{DARKER}" opacity="0.5"/>'
            f'<circle cx="55" cy="55" r="48" fill="{OLIVE}" stroke="{rim}" stroke-width="5"/>'
            f'<circle cx="55" cy="55" r="39" fill="none" stroke="{DARKER}" stroke-width="2" opacity="0.5"/>' + symbol)


HOME = poly([(55, 24), (84, 50), (76, 50), (76, 80), (34, 80), (34, 50), (26, 50)], WHITE) + \
    f'<rect x="48" y="60" width="14" height="20" fill="{OLIVE}"/>'
SHOP = (poly([(20, 74), (30, 40), (55, 28), (80, 40), (90, 74)], WHITE) +
        f'<path d="M38 74 V 52 H 72 V 74" fill="{OLIVE}"/>' +
        "".join(f'<rect x="38" y="{y}" width="34" height="2.5" fill="{WHITE}"/>' for y in (58, 64, 70)))
RETRY = (f'<path d="M 78 55 A 23 23 0 1 1 68 36" fill="none" stroke="{WHITE}" stroke-width="9" stroke-linecap="round"/>' +
         poly([(60, 22), (82, 30), (66, 46)], WHITE))
NEXT = poly([(38, 30), (72, 55), (38, 80)], WHITE) + f'<rect x="74" y="30" width="8" height="50" fill="{WHITE}"/>'
RESUME = poly([(42, 28), (82, 55), (42, 82)], WHITE)


def end_mission():
    return (f'<circle cx="28" cy="28" r="25" fill="{DARKER}" stroke="{SAND}" stroke-width="3"/>' +
            f'<rect x="17" y="12" width="3" height="32" fill="{WHITE}"/>' +
            "".join(f'<rect x="{20 + 5 * (k % 4)}" y="{13 + 5 * (k // 4)}" width="5" height="5" fill="{WHITE if (k + k // 4) % 2 == 0 else DARKER}"/>'
                    for k in range(12)) +
            f'<rect x="20" y="13" width="20" height="15" fill="none" stroke="{WHITE}" stroke-width="1"/>')


# ---------------------------------------------------------------------------
# The radar: background, sweep (pointing right before it turns) and the
# heading pointer; its six blip icons; the damage veil and the repair offers.
def radar_back():
    body = f'<circle cx="80" cy="80" r="78" fill="#12301c" stroke="{OLIVE}" stroke-width="3"/>'
    body += "".join(f'<circle cx="80" cy="80" r="{r}" fill="none" stroke="#6fbf73" stroke-width="1"/>' for r in (25, 50, 75))
    body += f'<path d="M5 80 H155 M80 5 V155" stroke="#6fbf73" stroke-width="1"/>'
    return body


def radar_sweep():
    wedge = [(80, 80)] + [(80 + 75 * math.cos(math.radians(a)), 80 - 75 * math.sin(math.radians(a))) for a in range(0, 31, 3)]
    return (poly(wedge, "#7dff8a", opacity=0.35) +
            f'<path d="M80 80 H155" stroke="#b6ffbe" stroke-width="2"/>')


def radar_pointer():
    return poly([(80, 74), (102, 80), (80, 86), (85, 80)], WHITE, DARKER, 1)


BLIPS = [
    lambda: f'<rect x="1" y="2" width="8" height="6" fill="{SAND}"/>',                       # vehicles
    lambda: poly([(1, 9), (1, 4), (5, 1), (9, 4), (9, 9)], STEEL),                          # structures
    lambda: poly([(0, 4), (10, 4), (8, 8), (2, 8)], SKY),                                   # warships
    lambda: poly([(0, 1), (10, 5), (0, 9), (3, 5)], "#ff5a4a"),                             # enemy jets
    lambda: f'<path d="M1 3 H9 M5 3 V8" stroke="#ffa040" stroke-width="2.5"/>',             # helicopter
    lambda: f'<circle cx="5" cy="5" r="3" fill="{WHITE}"/>',                                # missiles
]


def damage_veil():
    return ('<defs><radialGradient id="v" cx="450" cy="252.5" r="520" gradientUnits="userSpaceOnUse">'
            '<stop offset="0.45" stop-color="#b01010" stop-opacity="0"/>'
            '<stop offset="0.8" stop-color="#b01010" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#700000" stop-opacity="0.75"/>'
            '</radialGradient></defs><rect x="0" y="0" width="900" height="505" fill="url(#v)"/>')


def wrench(x, y):
    return (f'<g transform="rotate(-45 {x} {y})"><rect x="{x - 3}" y="{y - 4}" width="6" height="22" rx="2" fill="{STEEL}" stroke="{DARKER}" stroke-width="1"/>'
            f'<path d="M{x - 8} {y - 6} a 8 8 0 1 1 16 0 l -4 -1 v -5 h -8 v 5 z" fill="{STEEL}" stroke="{DARKER}" stroke-width="1"/></g>')


def offer(symbol):
    return (f'<rect x="2" y="2" width="76" height="52" rx="12" fill="{DARKER}" stroke="{SAND}" stroke-width="3"/>' +
            wrench(26, 28) + symbol)


COIN_OFFER = icon_coin(56, 28)
VIDEO_OFFER = (f'<rect x="42" y="16" width="28" height="22" rx="4" fill="{SKY}" stroke="{DARKER}" stroke-width="1.5"/>' +
               poly([(52, 21), (62, 27), (52, 33)], WHITE))


def main():
    sprite("win_panel_top_sp", [("won_top.svg", won_top())], (900, 129), (0, 0))
    sprite("win_band_sp", [("won_band.svg", band(243))], (900, 243), (0, 0))
    sprite("win_panel_bottom_sp", [("won_bottom.svg", won_bottom())], (900, 133), (0, 0))
    sprite("win_star_sp", [("star.svg", won_star())], (64, 64), (32, 32))
    sprite("kado_gift_sp", [(f"gift_{k}.svg", gift(k)) for k in range(8)], (72, 64), (36, 40), box=[8, 12, 64, 62])
    sprite("lose_panel_top_sp", [("lose_top.svg", lose_top())], (900, 118), (0, 0))
    sprite("lose_band_sp", [("lose_band.svg", band(197))], (900, 197), (0, 0))
    sprite("lose_stats_sp", [("lose_stats.svg", lose_stats())], (900, 190), (0, 0))
    sprite("pause_frame_sp", [("pause_frame.svg", pause_frame())], (900, 253), (0, 0))
    sprite("pause_band_sp", [("pause_band.svg", pause_band())], (900, 250), (0, 0))
    for name, sym in [("btn_home_sp", HOME), ("btn_shop_sp", SHOP), ("btn_retry_sp", RETRY),
                      ("btn_next_sp", NEXT), ("btn_resume_sp", RESUME)]:
        sprite(name, [(name[4:-3] + "_button.svg", round_button(sym))], (110, 110), (55, 55))
    sprite("btn_end_mission_sp", [("end_mission.svg", end_mission())], (56, 56), (28, 28))
    sprite("radar_sp", [("radar_back.svg", radar_back()), ("radar_sweep.svg", radar_sweep()),
                       ("radar_pointer.svg", radar_pointer())], (160, 160), (80, 80))
    sprite("radar_icons_sp", [(f"blip_{k}.svg", f()) for k, f in enumerate(BLIPS)], (10, 10), (5, 5))
    sprite("damage_veil_sp", [("damage_veil.svg", damage_veil())], (900, 505), (450, 252.5))
    sprite("repair_coins_sp", [("repair_coins.svg", offer(COIN_OFFER))], (80, 56), (40, 28))
    sprite("repair_video_sp", [("repair_video.svg", offer(VIDEO_OFFER))], (80, 56), (40, 28))
    MANIFEST.save()


if __name__ == "__main__":
    main()
