#!/usr/bin/env python3
"""Draws online play's pictures: the 74 pilot avatars (a family built from
parts: backdrop, helmet shape and colour, visor, face, mask, moustache), the
lock frame, the medal cups, the profile strip, the name keyboard's keys and
the online buttons, and writes assets/sprites/online.json."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

M = art.Manifest("online")
F = "online"
S = 100  # an avatar is 100 x 100

BACKDROPS = [art.SKY, art.SAND, art.OLIVE, art.STEEL, art.SKY_D, art.SAND_D]
HELMETS = [art.OLIVE, art.STEEL, art.SAND, art.WHITE, art.OLIVE_D, art.STEEL_D, "#8a5a2b"]
SKINS = ["#f1c9a5", "#d9a27a", "#b5774f", "#7c4f31"]
VISORS = [art.GOLD, art.SKY_D, art.DARK, "#b24a2e"]


def helmet(kind, colour):
    edge = art.shade(colour, 0.7)
    if kind == 0:  # round jet helmet
        out = art.path("M 22 58 Q 20 18 50 16 Q 80 18 78 58 L 72 60 L 28 60 Z", colour, 1, edge, 2)
    elif kind == 1:  # helmet with a crest ridge
        out = art.path("M 22 60 Q 18 20 50 14 Q 82 20 78 60 L 70 62 L 30 62 Z", colour, 1, edge, 2)
        out += art.rect(46, 12, 8, 30, art.shade(colour, 0.85), 1, 3)
    else:  # soft leather cap with ear flaps
        out = art.path("M 24 56 Q 24 22 50 20 Q 76 22 76 56 L 80 74 L 70 74 L 68 58 L 32 58 L 30 74 "
                       "L 20 74 Z", colour, 1, edge, 2)
    return out


def visor(kind, colour):
    if kind == 0:  # visor down
        return art.path("M 28 40 Q 50 32 72 40 L 70 56 Q 50 62 30 56 Z", colour, 0.95, art.DARK, 2) + \
            art.path("M 34 42 Q 44 38 54 40 L 52 44 Q 42 43 35 46 Z", art.WHITE, 0.5)
    if kind == 1:  # visor up on the brow, goggles off
        return art.path("M 28 30 Q 50 22 72 30 L 71 38 Q 50 32 29 38 Z", colour, 0.95, art.DARK, 1.5)
    # goggles on the helmet
    return (art.rect(28, 26, 44, 4, art.DARK, 1, 2) + art.circle(39, 30, 7, colour, 1, art.DARK, 2) +
            art.circle(61, 30, 7, colour, 1, art.DARK, 2))


def face(skin, eyes_shown, mask, moustache):
    out = art.ellipse(50, 60, 20, 24, skin, 1, art.shade(skin, 0.75), 1.5)
    if eyes_shown:
        out += art.circle(42, 54, 2.6, art.DARKER) + art.circle(58, 54, 2.6, art.DARKER)
        out += art.line(37, 48, 46, 47, art.shade(skin, 0.5), 2) + art.line(54, 47, 63, 48, art.shade(skin, 0.5), 2)
    if mask:
        out += art.path("M 36 64 Q 50 58 64 64 L 60 80 Q 50 86 40 80 Z", art.STEEL_D, 1, art.DARK, 1.5)
        out += art.path("M 44 80 Q 42 92 30 96", "none", 1, art.DARK, 3)
    else:
        if moustache:
            out += art.path("M 40 68 Q 50 63 60 68 Q 50 67 40 68 Z", art.shade(skin, 0.4), 1, art.shade(skin, 0.4), 2)
        out += art.line(44, 73, 56, 73, art.shade(skin, 0.55), 2)
    return out


def avatar(n):
    bd = BACKDROPS[n % len(BACKDROPS)]
    hk = (n // 6) % 3
    hc = HELMETS[(n * 5 + n // 7) % len(HELMETS)]
    vk = (n // 2) % 3
    vc = VISORS[(n * 3 + 1) % len(VISORS)]
    skin = SKINS[(n * 7 + n // 5) % len(SKINS)]
    mask = n % 4 == 3
    moustache = n % 5 == 1
    out = art.rect(2, 2, S - 4, S - 4, bd, 1, 12, art.shade(bd, 0.7), 3)
    out += art.circle(50, 50, 40, art.shade(bd, 1.12), 0.6)
    # Shoulders of the flight suit, then the head.
    suit = art.shade(HELMETS[(n + 2) % len(HELMETS)], 0.9)
    out += art.path("M 14 98 Q 18 78 50 76 Q 82 78 86 98 Z", suit, 1, art.shade(suit, 0.7), 2)
    out += art.rect(46, 80, 8, 16, art.shade(suit, 0.75), 1, 2)
    out += face(skin, vk != 0, mask, moustache)
    out += helmet(hk, hc)
    out += visor(vk, vc)
    # A squadron badge on the shoulder tells look-alikes apart.
    badge = [art.GOLD, art.RED, art.WHITE, art.SKY][n % 4]
    out += art.poly(art.star_points(24, 88, 6, 2.6), badge, 1, art.DARK, 1)
    return out


def lock_frame():
    out = art.rect(2, 2, S - 4, S - 4, art.STEEL_D, 1, 12, art.DARK, 3)
    out += art.path("M 36 46 L 36 34 Q 36 20 50 20 Q 64 20 64 34 L 64 46", "none", 1, art.SAND, 7)
    out += art.rect(28, 44, 44, 36, art.GOLD, 1, 6, art.GOLD_EDGE, 3)
    out += art.circle(50, 58, 5, art.DARK) + art.rect(47, 60, 6, 12, art.DARK, 1, 2)
    return out


frames = [art.write(F, f"avatar_{n:02d}.svg", S, S, avatar(n)) for n in range(74)]
frames.append(art.write(F, "avatar_lock.svg", S, S, lock_frame()))
M.add("profile_sprite", frames, (S, S), (0, 0), box=(0, 0, S, S))

# ---- medals ----
TIER = [("#b87333", "#7a4a1f"), (art.STEEL, art.STEEL_D), (art.GOLD, art.GOLD_EDGE), (art.WHITE, art.SKY_D)]


def cup(t):
    c, e = TIER[t]
    out = art.path("M 10 6 L 30 6 L 28 20 Q 20 28 12 20 Z", c, 1, e, 2)
    out += art.path("M 10 9 Q 2 10 6 17 L 11 18", "none", 1, e, 2) + art.path("M 30 9 Q 38 10 34 17 L 29 18", "none", 1, e, 2)
    out += art.rect(18, 24, 4, 6, e) + art.rect(12, 30, 16, 5, c, 1, 2, e, 1.5)
    for i in range(t + 1):
        out += art.circle(14 + i * 4, 13, 1.4, art.WHITE)
    return out


def medal(t):
    c, e = TIER[t]
    out = art.poly([(12, 2), (20, 2), (22, 16), (18, 16)], art.RED) + art.poly([(28, 2), (20, 2), (18, 16), (22, 16)], art.SKY_D)
    out += art.circle(20, 25, 11, c, 1, e, 2)
    out += art.poly(art.star_points(20, 25, 7, 3), art.shade(c, 0.8), 1, e, 1)
    return out


M.add("cup_def_sp771", [art.write(F, f"cup_{t}.svg", 40, 40, cup(t)) for t in range(4)], (40, 40), (20, 20))
M.add("attack_mdal_sp", [art.write(F, f"medal_{t}.svg", 40, 40, medal(t)) for t in range(4)], (40, 40), (20, 20))

# ---- the header's strip ----
strip = art.path("M 0 0 L 900 0 L 900 66 L 660 66 L 630 80 L 270 80 L 240 66 L 0 66 Z", art.DARKER, 0.55)
strip += art.line(0, 66, 240, 66, art.SAND_D, 2) + art.line(660, 66, 900, 66, art.SAND_D, 2)
strip += art.ellipse(754, 20, 9, 9, art.GOLD, 1, art.GOLD_EDGE, 2)
# A trophy before the best score: a star there reads as the campaign's stars.
strip += art.group(cup(2), "translate(743 36) scale(0.55)")
M.add("profile_strip_sp", art.write(F, "strip.svg", 900, 82, strip), (900, 82), (0, 0))


# ---- buttons ----
def button(w, h, fill, label, cell=3.0, icon=""):
    out = art.plate(w, h, fill, art.shade(fill, 0.65), 0.96, notch=10)
    out += icon
    out += art.caption(label, w / 2 + (12 if icon else 0), h / 2 - 3 * cell, cell, art.WHITE, 2.4)
    return out


def coin_icon(x, y):
    return art.ellipse(x, y, 9, 9, art.GOLD, 1, art.GOLD_EDGE, 2) + art.rect(x - 1.5, y - 5, 3, 10, art.GOLD_EDGE)


def pencil(x, y):
    return art.poly([(x - 10, y + 8), (x + 6, y - 8), (x + 10, y - 4), (x - 6, y + 12), (x - 12, y + 12)],
                    art.GOLD, 1, art.DARK, 1.5)


def face_icon(x, y):
    return art.circle(x, y, 10, art.SAND, 1, art.DARK, 1.5) + art.path(
        f"M {x-11} {y-1} Q {x} {y-16} {x+11} {y-1} Z", art.OLIVE, 1, art.DARK, 1.5)


def buy_button(name, file, label, icon):
    M.add(name, art.write(F, file, 190, 50, button(190, 50, art.OLIVE, label, 3.0, icon)), (190, 50), (95, 25),
          box=(0, 0, 190, 50))


buy_button("rename_button_sp", "rename.svg", "NAME 500", pencil(26, 25))
buy_button("avatar_button_sp", "avatar.svg", "PILOT 350", face_icon(26, 25))
M.add("unlock_button_sp", art.write(F, "unlock.svg", 230, 56, button(230, 56, art.GOLD_EDGE, "UNLOCK 700", 3.2,
                                                                     coin_icon(26, 28))), (230, 56), (115, 28))
M.add("name_button_sp", art.write(F, "name.svg", 220, 56, button(220, 56, art.STEEL_D, "YOUR NAME", 3.2, pencil(26, 28))),
      (220, 56), (110, 28))
M.add("name_save_sp", art.write(F, "name_save.svg", 220, 56, button(220, 56, art.OLIVE, "SAVE NAME", 3.2)), (220, 56), (110, 28))

# ---- keyboard ----
key = art.rect(3, 5, 62, 58, art.DARK, 0.6, 10) + art.rect(2, 2, 62, 58, art.SAND, 1, 10, art.SAND_D, 2.5)
key += art.rect(8, 6, 50, 10, art.WHITE, 0.35, 5)
M.add("key_sp", art.write(F, "key.svg", 68, 66, key), (68, 66), (34, 32), box=(2, 2, 64, 60))


def wide_key(fill, edge, icon):
    out = art.rect(3, 5, 150, 58, art.DARK, 0.6, 10) + art.rect(2, 2, 150, 58, fill, 1, 10, edge, 2.5)
    return out + icon


up_arrow = art.poly([(77, 12), (97, 34), (85, 34), (85, 50), (69, 50), (69, 34), (57, 34)], art.WHITE, 1, art.DARK, 2)
down_arrow = art.poly([(77, 50), (97, 28), (85, 28), (85, 12), (69, 12), (69, 28), (57, 28)], art.WHITE, 1, art.DARK, 2)
tick = art.polyline([(58, 32), (72, 46), (98, 16)], art.WHITE, 8)
M.add("key_upper_sp", art.write(F, "key_upper.svg", 156, 66, wide_key(art.STEEL, art.STEEL_D, up_arrow)), (156, 66), (78, 32))
M.add("key_lower_sp", art.write(F, "key_lower.svg", 156, 66, wide_key(art.STEEL, art.STEEL_D, down_arrow)), (156, 66), (78, 32))
M.add("key_ok_sp", art.write(F, "key_ok.svg", 156, 66, wide_key(art.GREEN, art.OLIVE_D, tick)), (156, 66), (78, 32))
disp = art.rect(3, 5, 620, 64, art.DARK, 0.6, 12) + art.rect(2, 2, 620, 64, art.DARKER, 0.92, 12, art.SAND_D, 3)
disp += art.rect(12, 12, 520, 44, art.STEEL_D, 0.5, 8)
disp += art.poly([(548, 34), (566, 16), (608, 16), (608, 52), (566, 52)], art.RED, 1, art.DARK, 2)
disp += art.line(578, 26, 594, 42, art.WHITE, 4) + art.line(594, 26, 578, 42, art.WHITE, 4)
M.add("key_clear_sp", art.write(F, "key_clear.svg", 624, 70, disp), (624, 70), (312, 34))

# ---- avatar room ----
tick_mark = art.circle(16, 16, 14, art.GREEN, 1, art.WHITE, 3) + art.polyline([(8, 16), (14, 22), (24, 9)], art.WHITE, 4)
M.add("avatar_tick_sp", art.write(F, "tick.svg", 32, 32, tick_mark), (32, 32), (0, 0))
banner = art.plate(420, 44, art.DARKER, art.GOLD_EDGE, 0.85, notch=12)
banner += art.caption("65 PILOTS LOCKED", 210, 13, 3, art.GOLD, 2.4)
M.add("avatar_locked_banner_sp", art.write(F, "locked_banner.svg", 420, 44, banner), (420, 44), (0, 0))
title = art.plate(360, 44, art.DARKER, art.SAND_D, 0.85, notch=12) + art.caption("CHOOSE YOUR PILOT", 180, 13, 3, art.WHITE, 2.4)
M.add("avatar_title_sp", art.write(F, "avatar_title.svg", 360, 44, title), (360, 44), (0, 0))
kb_title = art.plate(360, 44, art.DARKER, art.SAND_D, 0.85, notch=12) + art.caption("TYPE A NEW NAME", 180, 13, 3, art.WHITE, 2.4)
M.add("keyboard_title_sp", art.write(F, "keyboard_title.svg", 360, 44, kb_title), (360, 44), (0, 0))
hub_title = art.plate(360, 44, art.DARKER, art.SAND_D, 0.85, notch=12) + art.caption("ONLINE BASE", 180, 13, 3, art.WHITE, 2.4)
M.add("hub_title_sp", art.write(F, "hub_title.svg", 360, 44, hub_title), (360, 44), (0, 0))
lock = art.rect(0, 0, 900, 505, art.DARKER, 0.8) + art.plate(420, 160, art.STEEL_D, art.DARK, 0.95).replace(
    "<polygon", '<polygon transform="translate(240,150)"', 1)
lock += art.rect(410, 190, 80, 64, art.GOLD, 1, 8, art.GOLD_EDGE, 3)
lock += art.path("M 424 192 L 424 176 Q 424 154 450 154 Q 476 154 476 176 L 476 192", "none", 1, art.SAND, 9)
lock += art.caption("LOCKED", 450, 272, 3.4, art.WHITE, 2.6)
M.add("lock_overlay_sp", art.write(F, "lock_overlay.svg", 900, 505, lock), (900, 505), (0, 0))
M.save()
