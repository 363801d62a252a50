#!/usr/bin/env python3
"""Writes online play's rooms: the hub room_network2, the name keyboard
room_kebord, the avatar room select_profile_room, the rival search room_serch
and the war room desghi_room_attack (rooms/*.json)."""
import json
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(REPO, "tools"))

VIEW = {"index": 0, "visible": True, "x": 0, "y": 0, "w": 900, "h": 505,
        "port_x": 0, "port_y": 0, "port_w": 900, "port_h": 505}
SKY = [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True},
       {"name": "ridges", "depth": 9000, "sprite": "bf_ridges_sp", "x": 0, "y": 330, "htile": True}]


def inst(t, x, y, **fields):
    d = {"type": t, "x": x, "y": y}
    if fields:
        d["fields"] = fields
    return d


def room(name, layers, instances):
    r = {"name": name, "width": 900, "height": 505, "background": "#87c4eb", "layers": layers,
         "views": [VIEW], "instances": instances}
    with open(os.path.join(REPO, "rooms", name + ".json"), "w") as f:
        json.dump(r, f, indent=1)
        f.write("\n")


def title(sprite, x, y):
    return {"name": "title", "depth": 500, "sprite": sprite, "x": x, "y": y}


# The hub: the header and the account load, the base buttons set out by
# online_hub_pieces, the first-name button and entry for a player without one,
# and the way to a war. The rival-search button and the base buttons follow
# the own-base flag, which the account load answers some frames after the
# hub is up. Entering the hub also drops a finished war's values.
room("room_network2", SKY + [title("hub_title_sp", 270, 92)], [
    inst("room_look", 0, 0),
    inst("draw_profile", 0, 0),
    inst("save_variabl_net", 0, 0),
    inst("serch_cite_obj", 450, 435),
    inst("load_data_user", 0, 0),
    inst("online_hub_pieces", 0, 0),
    inst("backup_obj", 0, 0),
    # The name button and the save button side by side between the title and
    # the base buttons; the typed name shows over the save button.
    inst("object908", 330, 196),
    inst("backup_obj1", 570, 196),
    # Online screens send the player home the moment the game server is gone.
    inst("enternt_chik", 0, 0),
])

# The keyboard: the display with backspace, 32 keys in three rows, the set
# switches and the confirm key.
KEYS = ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
        "u", "v", "x", "y", "z", "1", "2", "3", "4", "9", "_", "__"]
keys = []
for i, k in enumerate(KEYS):
    row, col = divmod(i, 11)
    keys.append(inst(f"key_{k}_obj", 70 + col * 76 + (38 if row == 2 else 0), 196 + row * 76))
room("room_kebord", SKY + [title("keyboard_title_sp", 270, 8)], [
    inst("room_look", 0, 0),
    inst("key_clear_obj", 450, 96),
    *keys,
    inst("key_kochak_obj", 300, 438),
    inst("key_bozorg_obj", 470, 438),
    inst("key_rej_obj", 690, 438),
    inst("back_obj_ui", 46, 459),
])

# The avatar room: 72 tiles, 12 to a row, the tick, the unlock button; the
# layer "Assets_1" says the locked pilots wait for the unlock.
sys.path.insert(0, os.path.join(REPO, "tools", "art"))
TILES = [
    "profile_image_obj0", "profile_image_obj01", "profile_image_obj011", "profile_image_obj0111",
    "profile_image_obj01111", "profile_image_obj011111", "profile_image_obj0111111", "profile_image_obj01111111",
    "profile_image_obj011111118", "profile_image_obj02", "profile_image_obj012", "profile_image_obj0112",
    "profile_image_obj01112", "profile_image_obj011112", "profile_image_obj0111112", "profile_image_obj01111112",
    "profile_image_obj011111111", "profile_image_obj01111111_17", "profile_image_obj021", "profile_image_obj0121",
    "profile_image_obj01121", "profile_image_obj011121", "profile_image_obj0111121", "profile_image_obj01111121",
    "profile_image_obj011111121", "profile_image_obj0111111111", "profile_image_obj01111111_26",
    "profile_image_obj0211", "profile_image_obj01211", "profile_image_obj011211", "profile_image_obj0111211",
    "profile_image_obj01111211", "profile_image_obj011111211", "profile_image_obj0111111211",
    "profile_image_obj01111111111", "profile_image_obj01111111_2_35", "profile_image_obj0212",
    "profile_image_obj01212", "profile_image_obj011212", "profile_image_obj0111212", "profile_image_obj01111212",
    "profile_image_obj011111212", "profile_image_obj0111111212", "profile_image_obj01111111112",
    "profile_image_obj0112111", "profile_image_obj01111111_261", "profile_image_obj02111",
    "profile_image_obj012111", "profile_image_obj01112111", "profile_image_obj011112111",
    "profile_image_obj0111112111", "profile_image_obj01111112111", "profile_image_obj011111111111",
    "profile_image_obj01111111_2_3__54", "profile_image_obj02121", "profile_image_obj012121",
    "profile_image_obj0112121", "profile_image_obj01112121", "profile_image_obj011112121",
    "profile_image_obj0111112121", "profile_image_obj01111112121", "profile_image_obj011111111121",
    "profile_image_obj021111", "profile_image_obj0121111", "profile_image_obj01121111",
    "profile_image_obj011121111", "profile_image_obj0111121111", "profile_image_obj01111121111",
    "profile_image_obj011111121111", "profile_image_obj0111111111111", "profile_image_obj01111111_2611",
    "profile_image_obj01111111_2_3__73",
]
assert len(TILES) == 72
tiles = []
for i, t in enumerate(TILES):
    row, col = divmod(i, 12)
    tiles.append(inst(t, 32 + col * 70, 58 + row * 64, image_xscale=0.58, image_yscale=0.58))
room("select_profile_room", SKY + [title("avatar_title_sp", 270, 6),
                                   {"name": "Assets_1", "depth": 400, "sprite": "avatar_locked_banner_sp",
                                    "x": 150, "y": 452}], [
    inst("room_look", 0, 0),
    *tiles,
    inst("teak_select_obj", 5, 5),
    inst("coin_profile", 710, 474),
    inst("back_obj_ui", 46, 459),
])

# The rival search: the find button with the rival card under it, the friend
# war with its video mark, the attack button, and the ground along the foot.
# The right-hand column (x 748-900, y 110-300) holds the revenge list, which
# hands its look-ups to the friend-war button beside it.
room("room_serch", SKY + [title("serch_title_sp", 270, 92)], [
    inst("room_look", 0, 0),
    inst("draw_profile", 0, 0),
    inst("Object990", 230, 170),
    inst("arownd_object1056", 676, 146),
    inst("button_warfrnd", 560, 170),
    inst("draw_six_item", 0, 0),
    inst("button_serch", 560, 292),
    inst("online_groud1_obj", 0, 420),
    inst("online_groud1_obj", 399, 420),
    inst("online_groud1_obj", 798, 420),
    inst("back_obj_ui", 46, 459),
    # Online screens send the player home the moment the game server is gone.
    inst("enternt_chik", 0, 0),
])

# The war room: the base room's size and ground, the attack clock, what the
# jet is flown with once it is in the air (the aim point, the stick and the
# camera that follows it), and the quit handler that settles a war the game
# is closed on.
import re  # noqa: E402
_hpp = open(os.path.join(REPO, "net", "base_catalogue.hpp")).read()
BASE_W = float(re.search(r"kBaseRoomWidth = ([0-9.]+);", _hpp).group(1))
BASE_H = float(re.search(r"kBaseRoomHeight = ([0-9.]+);", _hpp).group(1))
GROUND_Y = 1300
war = [inst("contrul_puy", 0, 0), inst("target_jet", 670, 1000), inst("obj_analog_stick", 0, 0),
       inst("fllowe_mouse", 670, 1000), inst("chik_exit_game", 0, 0)]
war += [inst("t2_obj", x, GROUND_Y) for x in range(0, int(BASE_W), 512)]
with open(os.path.join(REPO, "rooms", "desghi_room_attack.json"), "w") as f:
    json.dump({"name": "desghi_room_attack", "width": BASE_W, "height": BASE_H, "background": "#87c4eb",
               "layers": [{"name": "sky", "depth": 10000, "sprite": "bf_sky_sp", "stretch": True}],
               "views_enabled": True,
               "views": [dict(VIEW, y=860)], "instances": war}, f, indent=1)
    f.write("\n")
