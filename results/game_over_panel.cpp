#include "results/game_over_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "battlefield/battlefield_globals.hpp"
#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "results/kinds.hpp"
#include "results/war_result.hpp"
#include "shell/rooms.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

const std::array<StatRow, 10>& game_over_stats() {
    // clang-format off
    static const std::array<StatRow, 10> rows = {{
        {&score_anime,     576, 329},  // mission score
        {&coin_give,       328, 329},  // mission earnings
        {&a_car_des,       153, 395},
        {&a_tank_des,      153, 454},
        {&a_air_des,       347, 395},
        {&a_shipe_des,     347, 454},
        {&a_us_missle_des, 517, 395},
        {&a_human_des,     517, 454},
        {&a_helecop_des,   668, 395},
        {&a_truck_des,     668, 454},
    }};
    // clang-format on
    return rows;
}

namespace {
// The panel's buttons, in the order it makes them; each takes its own place.
constexpr std::array<std::string_view, 4> kButtons = {kinds::kPanelRetryButton, kinds::kPanelShopButton, kinds::kPanelNextButton, kinds::kPanelHomeButton};
}  // namespace

void GameOverPanel::on_create() {
    Game& g = game();
    if (g.count(kinds::kGameOverPanel) > 1) {
        give_way();
        return;
    }
    // A won mission stays won: over a won screen the panel gives way at once.
    if (g.exists(kinds::kWonPanel)) {
        give_way();
        return;
    }
    for (auto s : {"drup_bobm_sound", "man_war_sound", "playe_room_music", "jet_fly_sound"}) stop_sound(g, s);
    if (g.random().real(0, 20) > 15) timer_set(kInterstitialTimer, 5);
    come_up();
    if (in_attack_room(g)) {
        // The defeat banner of a base attack comes with the war results.
        net = 1;
        timer_set(kDefeatTimer, kDefeatFrames);
    } else {
        net = 0;
        timer_set(kButtonsTimer, 4);
    }
    yy = -505;
    if (Instance* eject = g.first(kinds::kEjection)) {
        eject->set_hspeed(0);
        eject->set_vspeed(0);
        eject->gravity = 0;
    }
    play_at_volume(g, "lose_sound");
}

void GameOverPanel::on_timer(int n) {
    Game& g = game();
    if (n == kInterstitialTimer) {
        // The interstitial goes through the ads controller o_control, which
        // keeps whether one is loaded; without the controller there is none.
        show_interstitial(g);
    } else if (n == kButtonsTimer) {
        for (std::size_t i = 0; i < kButtons.size(); ++i)
            if (Instance* b = spawn(g, 0, 0, kButtons[i])) buttons_[i] = b->id();
    } else if (n == kDefeatTimer) {
        settle_defeat();
    }
}

void GameOverPanel::settle_defeat() {
    Game& g = game();
    settled = 1;
    // The practice attack on the own base has no rival and settles nothing.
    if (g.room_name() != kWarRoom) return;
    if (war_won_pending != 0) return;  // a won war is never taken back
    const double before = coin1.number();
    end_current_war(g, WarEnd::Lost, padash_gameover);
    shown = coin1.number() - before;
}

void GameOverPanel::on_step() {
    Game& g = game();
    if (net != 0) {
        if (!settled) shown = std::isfinite(padash_gameover) ? padash_gameover : 0;
        if (yy < 0) yy = std::min(0.0, yy + 10);
        else if (!left) {
            // Down: on to the main menu, once; the banner goes with the room.
            yy = 0;
            left = 1;
            leave_for(g, kMainMenuRoom);
        }
    }
    for (int v : {4, 5}) g.view(v).visible = false;
    // A won mission is never taken back: the won screen removes this panel,
    // never the other way round.
    for (auto k : {kinds::kContinueCountdown, kinds::kEndMissionButton}) g.destroy_all(k);
    g.with(kinds::kFlareButton, [](Instance& i) { i.visible = false; });
}

void GameOverPanel::on_room_end() {
    // Whatever ends the room first, a lost war is settled.
    if (net != 0 && !settled && timer_running(kDefeatTimer)) {
        timer_cancel(kDefeatTimer);
        settle_defeat();
    }
    if (game().room_name() != kWarRoom) destroy();
}

void GameOverPanel::on_destroy() {
    buttons_ = {};
    ResultScreen::on_destroy();
}

void GameOverPanel::on_draw_gui() {
    Game& g = game();
    if (net != 0) {
        g.draw_sprite(g.sprite_index("war_lose_banner_sp"), 0, 0, yy);
        g.font = g.font_index("coin_draw_butt1");
        g.colour = colors::white;
        g.alpha = 1;
        g.halign = HAlign::Left;
        g.valign = VAlign::Top;
        g.draw_text(421, 312, number_text(shown));
        return;
    }
    g.draw_sprite(g.sprite_index("lose_panel_top_sp"), 0, 0, 0);
    g.draw_sprite(g.sprite_index("lose_band_sp"), 0, 0, 118);
    g.draw_sprite(g.sprite_index("lose_stats_sp"), 0, 0, 315);
    g.font = g.font_index("font_sample");
    g.colour = colors::white;
    g.alpha = 1;
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    for (const auto& row : game_over_stats()) g.draw_text(row.x, row.y, number_text(*row.value));
}

void GameOverPanel::fields(FieldVisitor& v) {
    v("net", net)("yy", yy)("shown", shown)("settled", settled)("left", left);
}

}  // namespace sortie
