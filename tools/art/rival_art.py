#!/usr/bin/env python3
"""Draws the pictures of rivals and wars: the hub's rival-search button, the
rival-search room's buttons, title and rival card, the versus screen's two
panels, countdown and emblem, and the ground strip with its scenery, and
writes assets/sprites/rival.json."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

M = art.Manifest("rival")
F = "rival"


def button(w, h, fill, label, cell=3.0, icon=""):
    out = art.plate(w, h, fill, art.shade(fill, 0.65), 0.96, notch=10)
    out += icon
    out += art.caption(label, w / 2 + (14 if icon else 0), h / 2 - 3 * cell, cell, art.WHITE, 2.4)
    return out


def jet(x, y, s=1.0, colour=art.STEEL, flip=False):
    p = [(-40, 6), (-10, 0), (16, -12), (24, -10), (12, 2), (40, 4), (12, 10), (-10, 10)]
    if flip:
        p = [(-px, py) for px, py in p]
    return art.poly([(x + px * s, y + py * s) for px, py in p], colour, 1, art.shade(colour, 0.6), 1.5)


def coin(x, y):
    return art.ellipse(x, y, 9, 9, art.GOLD, 1, art.GOLD_EDGE, 2) + art.rect(x - 1.5, y - 5, 3, 10, art.GOLD_EDGE)


def target(x, y, r, colour):
    return (art.circle(x, y, r, "none", 1, colour, 3) + art.circle(x, y, r * 0.45, "none", 1, colour, 2.5) +
            art.line(x - r - 6, y, x + r + 6, y, colour, 2.5) + art.line(x, y - r - 6, x, y + r + 6, colour, 2.5))


# ---- the hub's rival-search button (the same frame as the base buttons) ----
hub = art.rect(2, 2, 156, 76, art.DARKER, 0.92, 14, art.RED, 4)
hub += jet(70, 42, 0.9) + target(112, 40, 14, art.GOLD)
M.add("serch_sp_cite", art.write(F, "hub_war.svg", 160, 80, hub), (160, 80), (80, 40))

# ---- the rival-search room ----
title = art.plate(360, 44, art.DARKER, art.SAND_D, 0.85, notch=12) + art.caption("RIVAL SEARCH", 180, 13, 3, art.WHITE, 2.4)
M.add("serch_title_sp", art.write(F, "title.svg", 360, 44, title), (360, 44), (0, 0))
M.add("find_rival_sp", art.write(F, "find.svg", 220, 56, button(220, 56, art.OLIVE, "FIND 100", 3.2, coin(26, 28))),
      (220, 56), (110, 28), box=(0, 0, 220, 56))
pair = art.circle(20, 22, 8, art.SAND, 1, art.DARK, 1.5) + art.circle(34, 22, 8, art.SAND_D, 1, art.DARK, 1.5)
pair += art.path("M 8 40 Q 20 28 32 40 Z", art.OLIVE, 1, art.DARK, 1.5) + art.path("M 24 40 Q 36 28 46 40 Z", art.OLIVE_D, 1, art.DARK, 1.5)
M.add("friend_war_sp", art.write(F, "friend.svg", 220, 56, button(220, 56, art.STEEL_D, "FRIEND WAR", 3.0, pair)),
      (220, 56), (110, 28), box=(0, 0, 220, 56))
mark = art.circle(18, 18, 16, art.SKY_D, 1, art.WHITE, 2.5) + art.poly([(13, 9), (13, 27), (27, 18)], art.WHITE)
M.add("video_mark_sp", art.write(F, "video_mark.svg", 36, 36, mark), (36, 36), (18, 18))
attack = art.plate(260, 76, art.RED, art.shade(art.RED, 0.6), 0.97, notch=14)
attack += jet(50, 40, 0.8, art.STEEL) + art.caption("ATTACK", 150, 26, 4, art.WHITE, 3)
M.add("attack_button_sp", art.write(F, "attack.svg", 260, 76, attack), (260, 76), (130, 38), box=(0, 0, 260, 76))
card = art.plate(340, 130, art.DARKER, art.SAND_D, 0.88, notch=16)
card += art.rect(12, 10, 88, 88, art.STEEL_D, 0.7, 8, art.SAND_D, 2)
card += art.line(112, 90, 328, 90, art.SAND_D, 1.5, 0.6)
M.add("rival_card_sp", art.write(F, "card.svg", 340, 130, card), (340, 130), (170, 0))

# ---- the versus screen: two armoured panels that close over the screen ----
top = art.rect(0, 0, 900, 296, art.STEEL_D) + art.rect(0, 276, 900, 20, art.DARK)
top += "".join(art.line(x, 0, x - 120, 276, art.STEEL, 10, 0.35) for x in range(60, 1100, 110))
top += "".join(art.circle(x, 286, 3.2, art.STEEL) for x in range(30, 900, 60))
top += art.plate(260, 180, art.DARKER, art.SAND_D, 0.85).replace("<polygon", '<polygon transform="translate(40,50)"', 1)
top += art.plate(260, 180, art.DARKER, art.SAND_D, 0.85).replace("<polygon", '<polygon transform="translate(600,50)"', 1)
top += art.caption("VS", 450, 30, 6, art.GOLD, 5)
M.add("versus_top_sp", art.write(F, "panel_top.svg", 900, 296, top), (900, 296), (0, 0))
# A little taller than the screen below the seam, so that no sky shows
# under it while it stands closed.
bottom = art.rect(0, 0, 900, 260, art.STEEL_D) + art.rect(0, 0, 900, 20, art.DARK)
bottom += "".join(art.line(x, 20, x + 120, 260, art.STEEL, 10, 0.35) for x in range(-200, 900, 110))
bottom += "".join(art.circle(x, 10, 3.2, art.STEEL) for x in range(30, 900, 60))
bottom += art.caption("GET READY", 450, 200, 4, art.SAND, 3)
M.add("versus_bottom_sp", art.write(F, "panel_bottom.svg", 900, 260, bottom), (900, 260), (0, 0))


def count_frame(label):
    out = art.circle(60, 60, 54, art.DARKER, 0.9, art.GOLD, 5)
    return out + art.caption(label, 60, 36, 8 if len(label) == 1 else 6, art.WHITE, 6)


M.add("versus_count_sp", [art.write(F, f"count_{i}.svg", 120, 120, count_frame(str(6 - i) if i < 6 else "GO"))
                          for i in range(7)], (120, 120), (60, 60))


def emblem(lit):
    gold = art.GOLD if lit else art.SAND_D
    out = art.path("M 80 60 Q 40 40 6 52 Q 30 64 50 70 Q 30 76 14 88 Q 46 92 80 80 Z", art.STEEL, 1, art.DARK, 2)
    out += art.path("M 80 60 Q 120 40 154 52 Q 130 64 110 70 Q 130 76 146 88 Q 114 92 80 80 Z", art.STEEL, 1, art.DARK, 2)
    out += art.poly(art.star_points(80, 72, 34, 14), gold, 1, art.GOLD_EDGE, 2.5)
    return out


M.add("versus_emblem_sp", [art.write(F, f"emblem_{i}.svg", 160, 140, emblem(i == 1)) for i in range(2)],
      (160, 140), (80, 72))

# ---- the ground strip and its scenery ----
ground = art.rect(0, 14, 399, 71, art.SAND) + art.rect(0, 8, 399, 12, art.OLIVE, 1, 4)
ground += "".join(art.ellipse(x, 40 + (x * 7) % 30, 10, 4, art.SAND_D, 0.7) for x in range(20, 399, 46))
M.add("online_ground_sp", art.write(F, "ground.svg", 399, 85, ground), (399, 85), (0, 0))
bush = art.circle(14, 20, 11, art.OLIVE, 1, art.OLIVE_D, 1.5) + art.circle(28, 16, 13, art.OLIVE, 1, art.OLIVE_D, 1.5)
bush += art.circle(40, 22, 9, art.OLIVE_D, 1, art.OLIVE_D, 1.5)
M.add("online_bush_sp", art.write(F, "bush.svg", 52, 32, bush), (52, 32), (26, 30))
rock = art.poly([(4, 26), (10, 10), (22, 4), (36, 8), (44, 26)], art.STEEL, 1, art.STEEL_D, 2)
rock += art.poly([(22, 4), (28, 16), (44, 26)], art.STEEL_D, 0.5)
M.add("online_rock_sp", art.write(F, "rock.svg", 48, 28, rock), (48, 28), (24, 26))
barrel = art.rect(4, 4, 24, 32, art.OLIVE_D, 1, 4, art.DARK, 2) + art.rect(4, 12, 24, 3, art.DARK) + art.rect(4, 25, 24, 3, art.DARK)
M.add("online_barrel_sp", art.write(F, "barrel.svg", 32, 38, barrel), (32, 38), (16, 36))
M.save()
