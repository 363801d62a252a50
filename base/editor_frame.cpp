#include "base/editor_frame.hpp"

#include <string>

#include "base/base_camera.hpp"
#include "base/base_globals.hpp"
#include "base/base_rooms.hpp"
#include "base/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/overlays.hpp"
#include "engine/value.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {
double g_kept_credit = -1;  // the credit kept through a restart, -1: none
}

bool editor_mode(Game& g) {
    return g.exists(kinds::kEditorPanel);
}

void return_edit_credit() {
    coin1 = coin1.number() - save_item_temp;
    save_item_temp = 0;
}

void keep_edit_credit_through_restart() { g_kept_credit = save_item_temp; }

bool take_kept_edit_credit() {
    if (g_kept_credit < 0) return false;
    save_item_temp = g_kept_credit;
    g_kept_credit = -1;
    return true;
}

void base_message(Game& g, std::string_view text) { g.dialogs().message(std::string(text)); }

void base_click(Game& g) { g.play_sound(kClickSound, false, 1, sound_vulom.number()); }

double published_number(std::string_view name) {
    auto v = globals().get(name);
    return v ? v->number() : 0;
}

void EditorPanel::on_create() {
    main_select = 1;
    def_select = asset_select = nmad_ass = other_ass = parchm_ass = 0;
    no_anim = 0;
    nmad_ok = 0;
    save_item = 0;
    levelup = 0;
    save_item_temp = 0;
    take_kept_edit_credit();
}

void EditorPanel::on_room_end() {
    // A save that succeeded has already settled the credit (it is 0 then);
    // a restart after a lost save keeps it for the empty editor that follows.
    if (g_kept_credit < 0) return_edit_credit();
}

void EditorPanel::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("p_t_sp"), 0, 0, 355);
}

void EditorTopBar::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("plan_up_network_sp"), 0, 0, 0);
    g.font = g.font_index("fnt_ui_bold");
    g.halign = HAlign::Left;
    g.valign = VAlign::Middle;
    g.colour = colors::yellow;
    g.draw_text(110, 26, "Coins: " + number_text(coin1.number() - save_item));
    g.draw_text(330, 26, "The main items of the military base: " + number_text(no_anim));
    g.colour = colors::white;
}

bool TrashZone::in_zone(double gx, double gy) { return gx >= kLeft && gx <= kRight && gy >= kTop && gy <= kBottom; }

void TrashZone::on_end_step() {
    if (game().first_released() >= 0) visib = 0;
}

void TrashZone::on_draw_gui() {
    if (!visib) return;
    Game& g = game();
    g.draw_sprite(g.sprite_index("delet_sp_stop"), 0, 400, 128);
}

void EditorBackButton::on_create() {
    if (game().room_name() != kHubRoom) return;
    cx = x, cy = y;
    px = x - kPictureSize / 2, py = y - kPictureSize / 2;
}

void EditorBackButton::on_step() {
    Game& g = game();
    if (acted || !g.touch_held(0)) return;
    if (geom::point_distance(g.touch_gx(0), g.touch_gy(0), cx, cy) >= kRadius) return;
    // The circle reaches over the top of the left page strip: a finger put
    // down on the strip scrolls the base however it is held, and one put
    // down elsewhere (a piece carried past the corner) is not a tap here.
    const TouchPoint& t = g.touch(0);
    if (BasePageStrips::on_left(t.start_gx, t.start_gy)) return;
    if (geom::point_distance(t.start_gx, t.start_gy, cx, cy) >= kRadius) return;
    leave();
}

void EditorBackButton::on_key(Key key, char32_t) {
    // The editor keeps the phone's back key from dropping unsaved work.
    if ((key != Key::Back && key != Key::Backspace) || acted || game().room_name() != kHubRoom) return;
    leave();
}

void EditorBackButton::leave() {
    Game& g = game();
    acted = 1;
    mpObjects.reset();
    if (g.room_name() == kHubRoom) {
        // Whatever credit an edit load left is no longer the player's to spend.
        return_edit_credit();
        write_coin_wallet(g);
    } else if (is_editor_room(g.room_name())) {
        // The pieces standing go with the room and were never paid for; the
        // panel's room end takes the edit credit back off the balance.
    }
    g.goto_room(kMainMenuRoom);
}

void EditorBackButton::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("back_sp_room_net"), 0, px, py);
}

}  // namespace sortie
