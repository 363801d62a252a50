/*
 * Small helpers that the menu's objects share. Sounds read the sound volume at the moment they
 * start, and touches are tested against an instance's box. The coin notice and the gift battle
 * function sit in file-level slots that a registration call fills; until then, showing or offering
 * them does nothing. The tutorial and settings calls write the globals straight to the store.
 */
#include "shell/menu_common.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "shell/kinds.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

SoundHandle play_at_sound_volume(Game& g, std::string_view name, bool loop) {
    return g.play_sound(name, loop, 1, sound_vulom.number());
}

SoundHandle play_click(Game& g) { return play_at_sound_volume(g, "click_sound"); }

bool point_on(const Instance& i, double rx, double ry) {
    Instance::Box b = i.bbox();
    // The right and bottom edges are outside: on a box from 10 to 20, x = 10 hits and x = 20
    // misses.
    return rx >= b.left && rx < b.right && ry >= b.top && ry < b.bottom;
}

bool held_on(const Instance& i) {
    Game& g = i.game();
    for (int f = 0; f < kTouchPoints; ++f) {
        if (!g.touch_held(f)) continue;
        Point p = g.touch_room(f);
        if (point_on(i, p.x, p.y)) return true;
    }
    return false;
}

namespace {
Kind coin_notice;
}  // namespace

void set_coin_notice(Kind kind) { coin_notice = kind; }

void show_coin_notice(Game& g, double x, double y) {
    if (coin_notice.valid() && !g.exists(coin_notice)) g.create(x, y, coin_notice);
}

namespace {
GiftBattleShow gift_battle_show = nullptr;
}  // namespace

void set_gift_battle_show(GiftBattleShow show) { gift_battle_show = show; }

void offer_gift_battle(Game& g, bool available) {
    if (gift_battle_show) gift_battle_show(g, available);
}

bool tutorial_running(Game& g) { return in_mode(g, ModeController::Tutorial); }

void advance_tutorial(Game& g, double from, double to) {
    // The stage is a double, hence the tolerant compare. Once the stage has moved on, a repeated
    // call with the same `from` does nothing.
    if (!tutorial_running(g) || !approx_eq(tuto.number(), from)) return;
    tuto = to;
    write_tutorial_stage(g.store(), tuto);
}

bool save_settings(Game& g) {
    return write_from_globals(g.store(), kSettings);
}

void close_settings_panel(Game& g) {
    g.destroy_all(kinds::kSettingsPanel);
}

void remove_menu_fog(Game& g) {
    for (Instance* i : g.all(kinds::kDriftingFog))
        if (auto* fog = dynamic_cast<MenuFog*>(i)) fog->remove_fog_emitter();
}

}  // namespace sortie
