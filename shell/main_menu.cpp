/*
 * Runs the main menu's buttons and the about panel. Play acts on a tap gesture, the other buttons
 * on a touch release, and they share the stting_open flag, which holds back room changes and new
 * panels while it is 1. Play, Shop and About each own a request helper and must pass it their
 * create, timer and async events for it to advance. The tutorial steps run from 1 to 4 in the
 * order Shop, Leaderboard, Play.
 */
#include "shell/main_menu.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"
#include "shell/online_pieces.hpp"
#include "shell/room_routes.hpp"
#include "shell/rooms.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/server_request.hpp"

namespace sortie {

namespace {

bool settings_open() { return approx_eq(stting_open, 1); }

// Goes by whether the panel exists, not by stting_open. The settings button returns early while
// the flag is 1, so the closing branch serves a panel that stands while the flag is not 1.
void close_or_open_settings(Game& g) {
    Kind panel = kinds::kSettingsPanel;
    if (g.exists(panel)) g.destroy_all(panel);
    else g.create(400, 240, panel);
}

}  // namespace

// ---- the shared look ---------------------------------------------------------

void MenuButton::on_create() {
    image_speed = 0;
    image_index = 0;
}

void MenuButton::on_step() {
    // Play and About answer false here, so their frame stays at the 0 set on creation.
    if (lights_up()) image_index = held_on(*this) ? 1 : 0;
}

// ---- Play ----------------------------------------------------------------------

void PlayButton::on_create() {
    MenuButton::on_create();
    Game& g = game();
    if (System* sys = g.services().system.get()) sys->keep_screen_on(true);
    // With no rank.dat the value stays 0, which leaves the rating star's reward open; a file
    // without "pos" gives a default Value instead.
    rrank = 0;
    if (g.store().exists("rank.dat")) {
        auto r = g.store().load("rank.dat");
        auto it = r.map.find("pos");
        rrank = it == r.map.end() ? Value() : it->second;
        save_back(g.store(), "rank.dat", r.map);
    }
    // A 1 left over from an earlier visit would keep the buttons from opening anything, so each
    // visit to the menu starts with the flag cleared.
    stting_open = 0;
    timer_set(kAccountTimer, kAccountFrames);
    update.on_create(g, *this);
    // The menu shows the player's profile header, and with it the account
    // load, once online play is in the game.
    for (OnlinePiece piece : {OnlinePiece::ProfileHeader, OnlinePiece::AccountLoad}) {
        const Kind k = online_piece(piece);
        // A piece without a valid kind is skipped, and one that already exists is not made twice.
        if (k.valid() && !g.exists(k)) g.create(0, 0, k);
    }
}

void PlayButton::on_timer(int n) {
    Game& g = game();
    // The update request sees each timer first, and a true result ends the handling before the
    // account check.
    if (update.on_timer(g, *this, n)) return;
    if (n == kAccountTimer) {
        // The account check of online play, for a player online with no name.
        const Kind check = online_piece(OnlinePiece::AccountCheck);
        // The probe stands last so that it is skipped when the check has no kind, already exists
        // or the player has a name.
        if (check.valid() && !g.exists(check) && profile_name.text().empty() && connectivity_probe(g))
            g.create(x, y, check);
        // Half the visits offer the free-coins video.
        if (g.random().real(100) > 50) {
            if (Instance* b = g.create(159, -77, kinds::kFreeCoinsButton)) b->depth = -500;
        }
    }
}

void PlayButton::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Tap || !point_on(*this, e.rx, e.ry)) return;
    Game& g = game();
    // Fog, click and growth come even while the settings are open; the flag holds back just the
    // tutorial step and the room change.
    remove_menu_fog(g);
    play_click(g);
    if (!settings_open()) {
        close_settings_panel(g);
        advance_tutorial(g, 3, 4);
        // An air_select of 8 leads to kModeRoom, 9 and above to kHeliModeRoom.
        go_to_room(g, air_select.number() >= 9 ? kHeliModeRoom : kModeRoom);
    }
    image_xscale = image_yscale = kGrownScale;
}

void PlayButton::on_async(const AsyncEvent& e) { update.on_async(game(), *this, e); }

void PlayButton::fields(FieldVisitor& v) { update.fields(v); }

// ---- Shop ----------------------------------------------------------------------

void ShopButton::on_create() {
    MenuButton::on_create();
    device = game().services().device_id;
    get.on_create(game(), *this);
}

void ShopButton::on_timer(int n) { get.on_timer(game(), *this, n); }

void ShopButton::on_touch(const TouchEvent& e) {
    if (!released_on(e)) return;
    Game& g = game();
    if (!settings_open()) {
        play_click(g);
        go_to_room(g, kHangarRoom);
    }
    // The tutorial moves on even while the settings panel is open.
    advance_tutorial(g, 1, 2);
    remove_menu_fog(g);
}

void ShopButton::on_async(const AsyncEvent& e) { get.on_async(game(), *this, e); }

void ShopButton::fields(FieldVisitor& v) {
    get.fields(v);
    v("device", device);
}

// ---- Leaderboard -----------------------------------------------------------------

void LeaderboardButton::on_touch(const TouchEvent& e) {
    if (!released_on(e)) return;
    Game& g = game();
    if (!settings_open()) {
        play_click(g);
        close_settings_panel(g);
        go_to_room(g, kLeaderboardRoom);
    }
    advance_tutorial(g, 2, 3);
    remove_menu_fog(g);
}

// ---- Settings ----------------------------------------------------------------------

void SettingsButton::on_touch(const TouchEvent& e) {
    if (!released_on(e) || settings_open()) return;
    close_or_open_settings(game());
}

// ---- About -------------------------------------------------------------------------

void AboutButton::on_create() {
    MenuButton::on_create();
    remote.on_create(game(), *this);
}

void AboutButton::on_timer(int n) { remote.on_timer(game(), *this, n); }

void AboutButton::on_touch(const TouchEvent& e) {
    if (!released_on(e)) return;
    Game& g = game();
    play_click(g);
    if (settings_open()) return;
    close_settings_panel(g);
    // The test keeps a second tap from stacking panels. The position given here does not last, as
    // the panel's on_create moves it to (454, 194).
    if (!g.exists(kinds::kAboutPanel)) g.create(450, 240, kinds::kAboutPanel);
}

void AboutButton::on_async(const AsyncEvent& e) { remote.on_async(game(), *this, e); }

void AboutPanel::on_create() {
    x = kX;
    y = kY;
    depth = kDepth;
    // Until this runs out a press is ignored, so one that follows right after opening does not
    // close the panel.
    timer_set(kArmTimer, kArmFrames);
}

void AboutPanel::on_timer(int n) {
    if (n == kArmTimer) armed = 1;
}

void AboutPanel::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Press && armed) destroy();
}

void AboutPanel::on_draw() {
    draw_self();
    Game& g = game();
    // A negative index means the font was not found; the font already set then stays in use.
    int title = g.font_index("fnt_title"), body = g.font_index("fnt_ui_bold"), small = g.font_index("fnt_ui");
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    g.colour = Color{244, 241, 232};
    if (title >= 0) g.font = title;
    g.draw_text(x, y - 98, "SORTIE");
    if (body >= 0) g.font = body;
    g.colour = Color{242, 193, 78};
    g.draw_text(x, y - 64, "Air combat  -  version 112");
    if (small >= 0) g.font = small;
    g.colour = Color{244, 241, 232};
    const char* lines[] = {
        "Take off, strike every marked target and land to win.",
        "Coins buy aircraft and upgrades in the hangar.",
        "Land on a runway or a pad to repair, refuel and rearm.",
        "Made with care by the Sortie team.",
    };
    // With y at 194 the four lines fall at 178, 204, 230 and 256. The closing hint at y + 88 is
    // 282, one 26 step further, so a fifth line would land on it.
    double ly = y - 16;
    for (const char* l : lines) {
        g.draw_text(x, ly, l);
        ly += 26;
    }
    g.colour = Color{222, 196, 140};
    g.draw_text(x, y + 88, "Tap to close");
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.colour = colors::white;
}

void AboutPanel::fields(FieldVisitor& v) { v("armed", armed); }

}  // namespace sortie
