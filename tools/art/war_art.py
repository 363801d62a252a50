#!/usr/bin/env python3
"""Draws the pictures of a war's end and of the revenge list: the victory
banner with its two side wings, the stars of the attack and the emblem, the
defeat banner, the nineteen war stickers, the result mark of a base that
held and the revenge button; and writes assets/sprites/war.json."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

M = art.Manifest("war")
F = "war"
W, H = 900, 505


# ---------------------------------------------------------------------------
# The banners. Both slide down over the battle, so each is a whole screen:
# a veil over the battle, a riveted plate, a stencil title.

def veil(colour):
    return art.rect(0, 0, W, H, colour, 0.55)


def ribbon(cx, y, w, colour):
    edge = art.shade(colour, 0.7)
    body = art.poly([(cx - w / 2 - 30, y + 6), (cx - w / 2, y + 6), (cx - w / 2, y + 40), (cx - w / 2 - 30, y + 40),
                     (cx - w / 2 - 16, y + 23)], edge)
    body += art.poly([(cx + w / 2 + 30, y + 6), (cx + w / 2, y + 6), (cx + w / 2, y + 40), (cx + w / 2 + 30, y + 40),
                      (cx + w / 2 + 16, y + 23)], edge)
    body += art.rect(cx - w / 2, y, w, 40, colour, 1, 4, art.shade(colour, 0.6), 2)
    return body


def coin(cx, cy, r):
    return (art.circle(cx, cy, r, art.GOLD, 1, art.GOLD_EDGE, 2) +
            art.circle(cx, cy, r * 0.62, "none", 1, art.GOLD_EDGE, 1.5) +
            art.caption("$", cx, cy - r * 0.45, r * 0.15, art.GOLD_EDGE, 2))


def win_banner():
    body = veil(art.DARKER)
    # The plate carries the title, the stars between the wings and the emblem.
    body += art.group(art.plate(640, 300, art.DARK, art.SAND), "translate(130 54)")
    body += ribbon(450, 72, 300, art.OLIVE)
    body += art.caption("VICTORY", 450, 80, 4, art.SAND, 3.4)
    # The socket behind the stars, where the wings meet.
    body += art.ellipse(450, 187, 70, 34, art.DARKER, 0.9, art.STEEL, 2)
    # The reward slot: the amount is written at (414, 347) on top of it.
    body += art.rect(370, 336, 200, 44, art.DARKER, 0.95, 10, art.GOLD_EDGE, 3)
    body += coin(392, 358, 14)
    body += art.caption("REWARD", 450, 306, 2, art.SAND, 2)
    # The sticker strip under the plate.
    body += art.rect(0, 376, W, 68, art.DARKER, 0.7)
    body += art.rect(0, 376, W, 3, art.SAND, 0.8) + art.rect(0, 441, W, 3, art.SAND, 0.8)
    body += art.caption("LEAVE A STICKER", 660, 448, 1.6, art.SAND, 1.6)
    # The continue button, bottom left: a tap within 60 px of (58, 482).
    body += art.circle(58, 482, 40, art.OLIVE, 1, art.SAND, 3)
    body += art.poly([(44, 462), (78, 482), (44, 502)], art.WHITE, 1, art.DARKER, 2)
    return body


def wing():
    # A swept wing of five feathers, pointing left from its root at the right
    # edge (the origin), which is where it turns.
    body = ""
    for k in range(5):
        length = 110 - k * 16
        top = 4 + k * 9
        colour = art.mix(art.SAND, art.SAND_D, k / 4)
        body += art.path(f"M 120 {top + 6} L {120 - length} {top} Q {120 - length - 10} {top + 7} "
                         f"{120 - length} {top + 14} L 120 {top + 14} Z", colour, 1, art.GOLD_EDGE, 1.5)
    body += art.rect(108, 2, 12, 56, art.GOLD_EDGE, 1, 3)
    return body


def stars(n):
    body = ""
    for i, (x, y, r) in enumerate([(22, 34, 18), (54, 26, 24), (86, 34, 18)]):
        lit = (n == 1 and i == 1) or (n == 2 and i != 1) or n == 3
        body += art.poly(art.star_points(x, y, r, r * 0.42), art.GOLD if lit else art.DARKER, 1,
                         art.GOLD_EDGE if lit else art.STEEL, 2)
        if lit:
            body += art.poly(art.star_points(x, y, r * 0.5, r * 0.22), "#f8dc8a")
    return body


def emblem():
    # A roundel with a jet seen from above, inside a laurel.
    body = art.circle(50, 50, 46, art.OLIVE_D, 1, art.GOLD_EDGE, 3)
    body += art.circle(50, 50, 36, art.SKY_D, 1, art.WHITE, 2)
    for side in (-1, 1):
        for k in range(6):
            a = math.radians(200 + k * 22) if side < 0 else math.radians(-20 - k * 22)
            cx, cy = 50 + 41 * math.cos(a), 50 - 41 * math.sin(a)
            body += art.ellipse(cx, cy, 6, 2.6, art.OLIVE, 1, art.OLIVE_D, 0.8)
    jet = [(50, 22), (54, 36), (54, 46), (76, 58), (76, 63), (54, 58), (53, 70), (60, 76), (60, 79), (50, 76),
           (40, 79), (40, 76), (47, 70), (46, 58), (24, 63), (24, 58), (46, 46), (46, 36)]
    body += art.poly(jet, art.STEEL, 1, art.DARKER, 1.5)
    return body


def lose_banner():
    body = veil(art.DARKER)
    body += art.group(art.plate(600, 260, art.DARK, art.STEEL), "translate(150 90)")
    body += ribbon(450, 108, 280, "#7a2a20")
    body += art.caption("DEFEAT", 450, 116, 4, art.SAND, 3.4)
    # A broken wing over the plate.
    body += art.path("M 330 236 L 440 208 L 452 222 L 436 232 L 456 246 L 340 262 Z", art.STEEL_D, 1, art.DARKER, 2)
    body += art.path("M 570 236 L 470 212 L 462 228 L 476 236 L 458 250 L 560 262 Z", art.STEEL_D, 1, art.DARKER, 2)
    body += art.polyline([(452, 204), (446, 222), (458, 236), (450, 258)], art.RED, 3)
    # The slot for what the lost war took: written at (421, 312).
    body += art.rect(376, 300, 190, 42, art.DARKER, 0.95, 10, art.STEEL, 3)
    body += coin(398, 321, 13)
    body += art.caption("STAKE LOST", 470, 282, 1.8, art.SAND, 1.8)
    return body


M.add("war_win_banner_sp", art.write(F, "win_banner.svg", W, H, win_banner()), (W, H), (0, 0))
M.add("war_win_wing_sp", art.write(F, "win_wing.svg", 122, 60, wing()), (122, 60), (120, 30))
M.add("war_win_stars_sp", [art.write(F, f"win_stars_{n}.svg", 108, 56, stars(n)) for n in (1, 2, 3)], (108, 56),
      (54, 30))
M.add("war_emblem_sp", art.write(F, "emblem.svg", 100, 100, emblem()), (100, 100), (50, 50))
M.add("war_lose_banner_sp", art.write(F, "lose_banner.svg", W, H, lose_banner()), (W, H), (0, 0))


# ---------------------------------------------------------------------------
# The stickers: round badges, each with its own picture. Frame 0 is the
# empty socket; frame k is sticker k.
S = 56
C = S / 2


def face(mouth, eyes="dots", colour=art.GOLD):
    body = art.circle(C, C, 17, colour, 1, art.GOLD_EDGE, 2)
    if eyes == "dots":
        body += art.circle(C - 6, C - 4, 2.4, art.DARKER) + art.circle(C + 6, C - 4, 2.4, art.DARKER)
    elif eyes == "angry":
        body += art.line(C - 10, C - 9, C - 3, C - 5, art.DARKER, 2.4) + art.line(C + 10, C - 9, C + 3, C - 5, art.DARKER, 2.4)
        body += art.circle(C - 6, C - 3, 2, art.DARKER) + art.circle(C + 6, C - 3, 2, art.DARKER)
    elif eyes == "shut":
        body += art.path(f"M {C - 9} {C - 4} Q {C - 6} {C - 8} {C - 3} {C - 4}", "none", 1, art.DARKER, 2)
        body += art.path(f"M {C + 3} {C - 4} Q {C + 6} {C - 8} {C + 9} {C - 4}", "none", 1, art.DARKER, 2)
    if mouth == "smile":
        body += art.path(f"M {C - 9} {C + 4} Q {C} {C + 13} {C + 9} {C + 4} Z", art.DARKER)
    elif mouth == "frown":
        body += art.path(f"M {C - 8} {C + 10} Q {C} {C + 2} {C + 8} {C + 10}", "none", 1, art.DARKER, 2.4)
    elif mouth == "flat":
        body += art.line(C - 7, C + 7, C + 7, C + 7, art.DARKER, 2.4)
    return body


def thumb():
    return (art.rect(C - 14, C - 2, 9, 18, art.STEEL, 1, 2, art.DARKER, 1.5) +
            art.path(f"M {C - 4} {C - 2} L {C + 2} {C - 16} Q {C + 8} {C - 16} {C + 6} {C - 4} L {C + 14} {C - 4} "
                     f"Q {C + 18} {C} {C + 14} {C + 16} L {C - 4} {C + 16} Z", "#f1c9a5", 1, art.DARKER, 1.5))


def skull():
    return (art.path(f"M {C - 14} {C + 2} Q {C - 16} {C - 16} {C} {C - 16} Q {C + 16} {C - 16} {C + 14} {C + 2} "
                     f"L {C + 8} {C + 6} L {C + 8} {C + 14} L {C - 8} {C + 14} L {C - 8} {C + 6} Z", art.WHITE, 1,
                     art.DARKER, 1.5) +
            art.circle(C - 6, C - 3, 4, art.DARKER) + art.circle(C + 6, C - 3, 4, art.DARKER) +
            art.poly([(C, C + 2), (C - 2, C + 6), (C + 2, C + 6)], art.DARKER))


def flame():
    return (art.path(f"M {C} {C - 18} Q {C + 16} {C - 2} {C + 10} {C + 12} Q {C} {C + 20} {C - 10} {C + 12} "
                     f"Q {C - 16} {C - 2} {C} {C - 18} Z", "#e0662c", 1, "#a8401c", 1.5) +
            art.path(f"M {C} {C - 4} Q {C + 8} {C + 4} {C + 4} {C + 11} Q {C} {C + 14} {C - 4} {C + 11} "
                     f"Q {C - 8} {C + 4} {C} {C - 4} Z", art.GOLD))


def trophy():
    return (art.path(f"M {C - 12} {C - 14} L {C + 12} {C - 14} L {C + 10} {C} Q {C} {C + 8} {C - 10} {C} Z",
                     art.GOLD, 1, art.GOLD_EDGE, 1.5) +
            art.rect(C - 3, C + 4, 6, 6, art.GOLD_EDGE) + art.rect(C - 9, C + 10, 18, 5, art.GOLD, 1, 1, art.GOLD_EDGE, 1) +
            art.path(f"M {C - 12} {C - 10} Q {C - 20} {C - 8} {C - 11} {C - 1}", "none", 1, art.GOLD_EDGE, 2) +
            art.path(f"M {C + 12} {C - 10} Q {C + 20} {C - 8} {C + 11} {C - 1}", "none", 1, art.GOLD_EDGE, 2))


def heart():
    return art.path(f"M {C} {C + 15} L {C - 15} {C - 1} Q {C - 18} {C - 14} {C - 7} {C - 14} Q {C} {C - 14} {C} {C - 7} "
                    f"Q {C} {C - 14} {C + 7} {C - 14} Q {C + 18} {C - 14} {C + 15} {C - 1} Z", art.RED, 1, "#7a2a20", 1.5)


def bomb():
    return (art.circle(C - 2, C + 3, 13, art.DARKER, 1, art.STEEL, 1.5) +
            art.rect(C + 4, C - 14, 6, 7, art.STEEL, 1, 1) +
            art.path(f"M {C + 7} {C - 14} Q {C + 12} {C - 22} {C + 17} {C - 17}", "none", 1, art.SAND_D, 2) +
            art.poly(art.star_points(C + 17, C - 17, 5, 2, tips=6), art.GOLD) +
            art.circle(C - 7, C - 2, 3, art.STEEL, 0.8))


def jet():
    return art.poly([(C - 18, C + 2), (C - 12, C - 3), (C + 8, C - 4), (C + 18, C), (C + 8, C + 4), (C - 2, C + 4),
                     (C - 8, C + 14), (C - 13, C + 14), (C - 10, C + 4), (C - 18, C + 6), (C - 20, C - 8),
                     (C - 16, C - 8)], art.STEEL, 1, art.DARKER, 1.5) + art.ellipse(C + 6, C - 3, 5, 2, art.SKY)


def tank():
    return (art.rect(C - 17, C + 2, 34, 10, art.OLIVE_D, 1, 5, art.DARKER, 1.5) +
            "".join(art.circle(C - 12 + 8 * k, C + 7, 3, art.DARKER) for k in range(4)) +
            art.rect(C - 12, C - 6, 24, 9, art.OLIVE, 1, 2, art.DARKER, 1.5) +
            art.rect(C + 8, C - 4, 14, 3, art.OLIVE_D))


def flag():
    return (art.rect(C - 13, C - 18, 3, 36, art.STEEL_D) +
            art.path(f"M {C - 10} {C - 17} Q {C} {C - 21} {C + 4} {C - 15} Q {C + 10} {C - 11} {C + 16} {C - 15} "
                     f"L {C + 16} {C + 1} Q {C + 10} {C + 5} {C + 4} {C + 1} Q {C} {C - 5} {C - 10} {C - 1} Z",
                     art.WHITE, 1, art.DARKER, 1.5))


def crown():
    return (art.poly([(C - 16, C + 10), (C - 18, C - 10), (C - 8, C), (C, C - 16), (C + 8, C), (C + 18, C - 10),
                      (C + 16, C + 10)], art.GOLD, 1, art.GOLD_EDGE, 1.5) +
            art.circle(C, C + 4, 3, art.RED) + art.circle(C - 9, C + 5, 2, art.SKY_D) + art.circle(C + 9, C + 5, 2, art.SKY_D))


def bolt():
    return art.poly([(C + 4, C - 18), (C - 10, C + 2), (C - 1, C + 2), (C - 5, C + 18), (C + 10, C - 3), (C + 1, C - 3)],
                    art.GOLD, 1, art.GOLD_EDGE, 1.5)


def text(t, cell, colour=art.WHITE):
    return art.caption(t, C, C - 3 * cell, cell, colour, max(1.6, cell * 0.9))


def boom():
    return (art.poly(art.star_points(C, C, 19, 10, tips=9), "#e0662c", 1, "#a8401c", 1.5) +
            text("BOOM", 1.4, art.GOLD))


def sleepy():
    return face("flat", "shut", art.SKY) + art.caption("Z", C + 13, C - 20, 1.3, art.WHITE, 1.6)


STICKERS = [
    (art.OLIVE, thumb),                                  # 1 thumbs up
    (art.SKY_D, lambda: face("smile")),                  # 2 laughing
    (art.RED, lambda: face("frown", "angry")),           # 3 angry
    (art.STEEL_D, lambda: face("frown") + art.path(f"M {C - 7} {C - 1} q -3 6 0 8 q 3 -2 0 -8 Z", art.SKY)),  # 4 crying
    (art.DARK, skull),                                   # 5 skull
    (art.DARKER, flame),                                 # 6 fire
    (art.OLIVE_D, trophy),                               # 7 trophy
    (art.SKY_D, lambda: art.poly(art.star_points(C, C, 18, 7.5), art.GOLD, 1, art.GOLD_EDGE, 1.5)),  # 8 star
    (art.SAND_D, heart),                                 # 9 heart
    (art.RED, bomb),                                     # 10 bomb
    (art.SKY, jet),                                      # 11 jet
    (art.SAND, tank),                                    # 12 tank
    (art.OLIVE, flag),                                   # 13 white flag
    (art.DARK, crown),                                   # 14 crown
    (art.STEEL_D, bolt),                                 # 15 lightning
    (art.OLIVE_D, lambda: text("GG", 2.2, art.GOLD)),    # 16 good game
    (art.STEEL, lambda: text("?", 2.6, art.WHITE)),      # 17 puzzled
    (art.DARK, sleepy),                                  # 18 asleep
    (art.DARKER, boom),                                  # 19 boom
]


def sticker(n):
    if n == 0:
        return art.circle(C, C, 24, art.DARKER, 0.6, art.STEEL, 2)
    back, icon = STICKERS[n - 1]
    return (art.circle(C, C + 1.5, 25, art.DARKER, 0.5) + art.circle(C, C, 25, back, 1, art.WHITE, 2.5) + icon())


M.add("sticker_sp", [art.write(F, f"sticker_{n:02d}.svg", S, S, sticker(n)) for n in range(20)], (S, S), (C, C),
      box=(3, 3, S - 3, S - 3))


# ---------------------------------------------------------------------------
# The revenge list: the result mark (frame 1: the base held) and the revenge
# button that loads the attacker as the next rival.

def mark(frame):
    if frame == 0:  # the attacker won: crossed swords
        return (art.circle(18, 18, 16, art.DARK, 1, art.RED, 2) +
                art.line(8, 8, 28, 28, art.STEEL, 3) + art.line(28, 8, 8, 28, art.STEEL, 3))
    shield = "M 18 3 L 31 8 Q 31 24 18 33 Q 5 24 5 8 Z"
    return art.path(shield, art.OLIVE, 1, art.SAND, 2) + art.polyline([(11, 18), (16, 23), (26, 12)], art.WHITE, 3)


M.add("win_or_ow_sp", [art.write(F, f"mark_{f}.svg", 36, 36, mark(f)) for f in range(2)], (36, 36), (18, 18))


def revenge_button():
    body = art.rect(2, 2, 44, 30, "#9c2f22", 1, 8, art.GOLD_EDGE, 2)
    body += art.circle(24, 17, 9, "none", 1, art.WHITE, 2)
    body += art.line(24, 4, 24, 30, art.WHITE, 2) + art.line(11, 17, 37, 17, art.WHITE, 2)
    body += art.circle(24, 17, 2.5, art.GOLD)
    return body


M.add("intgham_sp", art.write(F, "revenge.svg", 48, 34, revenge_button()), (48, 34), (24, 17), box=(2, 2, 46, 32))

M.save()
