#!/usr/bin/env python3
"""Draws the tutorial's pictures: the pilot who talks a new player through
the first screens (two frames of a waving arm), the speech bubble, and the
text card with one frame per piece of advice.

Writes assets/sprites/tutorial/*.svg and assets/sprites/tutorial.json.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402
from svg import (SAND, OLIVE, STEEL, SKY, SAND_D, OLIVE_D, STEEL_D, SKY_D,  # noqa: E402
                 DARK, WHITE, GOLD, GOLD_EDGE)

FOLDER = "tutorial"
M = art.Manifest("tutorial")


def put(name, bodies, size, origin):
    stem = name[:-3]
    files = [art.write(FOLDER, f"{stem}_{i}.svg" if len(bodies) > 1 else f"{stem}.svg", size[0], size[1], b)
             for i, b in enumerate(bodies)]
    M.add(name, files, size, origin)


def pilot(arm_up):
    skin = "#e0b48a"
    out = art.rect(34, 150, 18, 30, OLIVE_D, rx=3) + art.rect(58, 150, 18, 30, OLIVE_D, rx=3)   # legs
    out += art.rect(30, 176, 24, 6, DARK, rx=2) + art.rect(56, 176, 24, 6, DARK, rx=2)        # boots
    out += art.rect(28, 78, 54, 78, OLIVE, rx=10, stroke=OLIVE_D, sw=2)                      # flight suit
    out += art.rect(34, 96, 16, 10, SAND_D, rx=2)                                             # pocket
    out += art.rect(60, 92, 14, 5, GOLD, rx=1)                                                # wings badge
    out += art.rect(10, 84, 16, 52, OLIVE, rx=7, stroke=OLIVE_D, sw=2)                        # left arm
    if arm_up:
        out += art.poly([(80, 86), (100, 36), (110, 40), (92, 92)], OLIVE, stroke=OLIVE_D, sw=2)
        out += art.circle(104, 32, 8, skin)
    else:
        out += art.poly([(80, 86), (104, 66), (110, 74), (88, 98)], OLIVE, stroke=OLIVE_D, sw=2)
        out += art.circle(109, 66, 8, skin)
    out += art.rect(46, 66, 18, 14, skin)                                                     # neck
    out += art.circle(55, 46, 24, skin)                                                       # head
    out += art.path("M 30 44 A 25 25 0 0 1 80 44 L 80 36 A 25 27 0 0 0 30 36 Z", STEEL, stroke=STEEL_D, sw=2)
    out += art.rect(36, 30, 38, 12, SKY_D, rx=5, stroke=STEEL_D, sw=1.5)                      # visor up
    out += art.circle(47, 50, 2.5, DARK) + art.circle(63, 50, 2.5, DARK)
    out += art.path("M 47 60 Q 55 66 63 60", "none", stroke=DARK, sw=2)
    return out


put("tut_character_sp", [pilot(False), pilot(True)], (120, 184), (60, 184))


def bubble():
    out = art.rect(2, 2, 316, 120, WHITE, rx=18, stroke=STEEL_D, sw=3)
    out += art.poly([(10, 100), (-2 + 2, 150), (40, 112)], WHITE, stroke=STEEL_D, sw=3)
    out += art.rect(12, 96, 32, 20, WHITE)
    return out


put("tut_frame_sp", [bubble()], (320, 152), (-60, 200))

TEXTS = [["WELCOME PILOT", "START WITH THE", "JET CAMPAIGN"],
         ["WANT A LONG FIGHT", "TRY THE ENDLESS", "WAVES"],
         ["PICK A MISSION", "AND TAKE OFF", "GOOD LUCK"]]


def text(lines):
    out = ""
    for i, t in enumerate(lines):
        out += art.caption(t, 140, 8 + i * 28, 2.6 if i == 0 else 2.2, DARK if i else OLIVE_D, 2.4)
    return out


put("tut_text_sp", [text(t) for t in TEXTS], (280, 90), (-40, 45))
print(M.save())
