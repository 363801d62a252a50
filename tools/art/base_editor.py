#!/usr/bin/env python3
"""Draws the base editor's frame (bottom panel, top bar, trash, back and save
buttons, page strips, the base radar's blips) and the online hub's base
buttons, and writes assets/sprites/base_editor.json. Run it from anywhere."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg as art  # noqa: E402

F = "base_editor"
m = art.Manifest(F, "base")


def panel():
    body = art.rect(0, 0, 900, 150, art.DARKER, 0.9)
    body += art.rect(0, 0, 900, 6, art.SAND_D)
    for i in range(11):
        body += art.circle(811 - 73 * i, 95, 33, art.DARK, 1, art.STEEL_D, 2)
    return body


def top_bar():
    body = art.rect(0, 0, 900, 52, art.OLIVE_D, 0.92)
    body += art.rect(0, 48, 900, 4, art.SAND_D)
    body += art.circle(92, 26, 11, art.GOLD, 1, art.GOLD_EDGE, 2)
    return body


def trash():
    body = art.circle(40, 40, 38, art.RED, 0.35, art.RED, 3)
    body += art.rect(24, 28, 32, 36, art.STEEL, 1, 3, art.STEEL_D, 2)
    body += art.rect(18, 20, 44, 7, art.STEEL_D, 1, 2)
    body += art.rect(33, 14, 14, 6, art.STEEL_D, 1, 2)
    for x in (31, 40, 49):
        body += art.line(x, 33, x, 59, art.DARK, 2.5)
    return body


def back():
    body = art.circle(32, 32, 30, art.DARKER, 0.9, art.SAND_D, 3)
    body += art.poly([(16, 32), (34, 16), (34, 26), (48, 26), (48, 38), (34, 38), (34, 48)], art.SAND)
    return body


def save():
    body = art.circle(32, 32, 30, art.OLIVE, 1, art.SAND_D, 3)
    body += art.rect(17, 17, 30, 30, art.SAND, 1, 3, art.OLIVE_D, 2)
    body += art.rect(23, 17, 18, 10, art.STEEL)
    body += art.rect(21, 34, 22, 11, art.WHITE)
    return body


def page():
    body = art.rect(0, 0, 44, 290, art.DARKER, 0.6, 10)
    body += art.poly([(30, 115), (12, 145), (30, 175)], art.SAND)
    return body


def blip(colour):
    return art.circle(6, 6, 5, colour, 1, art.DARKER, 1)


def hub(colour, symbol):
    body = art.rect(2, 2, 156, 76, art.DARKER, 0.92, 14, colour, 4)
    return body + symbol


house = art.poly([(50, 56), (50, 36), (80, 18), (110, 36), (110, 56)], art.SAND, 1, art.SAND_D, 2)
gear = art.circle(80, 40, 16, art.STEEL, 1, art.STEEL_D, 3) + art.circle(80, 40, 6, art.DARK)
jet = art.poly([(40, 44), (70, 38), (96, 26), (104, 28), (92, 40), (120, 42), (92, 48), (70, 48)], art.STEEL,
               1, art.STEEL_D, 2)
plus = art.rect(74, 22, 12, 36, art.GOLD) + art.rect(62, 34, 36, 12, art.GOLD)
film = (art.rect(20, 14, 40, 30, art.SKY_D, 1, 5, art.DARK, 2) +
        art.poly([(34, 20), (34, 38), (48, 29)], art.WHITE))

m.add("p_t_sp", art.write(F, "panel.svg", 900, 150, panel()), [900, 150], [0, 0])
m.add("plan_up_network_sp", art.write(F, "top_bar.svg", 900, 52, top_bar()), [900, 52], [0, 0])
m.add("delet_sp_stop", art.write(F, "trash.svg", 80, 80, trash()), [80, 80], [40, 40])
m.add("back_sp_room_net", art.write(F, "back.svg", 64, 64, back()), [64, 64], [0, 0])
m.add("save_room_sp", art.write(F, "save.svg", 64, 64, save()), [64, 64], [64, 0])
m.add("page_button_sp", art.write(F, "page.svg", 44, 290, page()), [44, 290], [22, 145])
m.add("ground_radar_sp", [art.write(F, f"blip_{i}.svg", 12, 12, blip(c))
                          for i, c in enumerate([art.GOLD, art.RED, art.SKY, art.SAND])], [12, 12], [6, 6])
m.add("creat_city_sp", art.write(F, "hub_create.svg", 160, 80, hub(art.GOLD, house + plus)), [160, 80], [80, 40])
m.add("edet_city_sp", art.write(F, "hub_edit.svg", 160, 80, hub(art.SAND, house + gear)), [160, 80], [80, 40])
m.add("manov_sp2", art.write(F, "hub_practice.svg", 160, 80, hub(art.SKY, house + jet)), [160, 80], [80, 40])
m.add("manov_sp", art.write(F, "hub_off.svg", 160, 80, hub(art.STEEL_D, art.circle(80, 40, 20, art.STEEL_D, 0.6))),
      [160, 80], [80, 40])
m.add("ads_base_sp", art.write(F, "hub_video.svg", 80, 60, film), [80, 60], [40, 30])
m.save()
