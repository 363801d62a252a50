#include "results/won_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "combat/damage.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "results/kinds.hpp"
#include "results/level_records.hpp"
#include "results/level_reward_gift.hpp"
#include "results/war_result.hpp"
#include "shell/rooms.hpp"
#include "shell/save_files.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {
namespace {

// Timers armed for each star rating, with their frames after creation: two
// stars show the left and the right one.
struct StarTimer {
    int timer;
    int frames;
};
struct StarShow {
    int stars;
    std::array<StarTimer, 3> timers;
    int count;
};
// clang-format off
constexpr std::array<StarShow, 4> kStarShows = {{
    {3, {{{0, 10}, {1, 20}, {2, 30}}}, 3},
    {2, {{{0, 10}, {2, 20}, {0,  0}}}, 2},
    {1, {{{0, 10}, {0,  0}, {0,  0}}}, 1},
    {0, {{{0,  0}, {0,  0}, {0,  0}}}, 0},
}};
// clang-format on

// The won screen's buttons, in the order it makes them; each takes its own place.
constexpr std::array<std::string_view, 4> kButtons = {kinds::kPanelShopButton, kinds::kPanelNextButton, kinds::kPanelRetryButton, kinds::kPanelHomeButton};

// Where each star stands on the panel: left, middle, right.
constexpr double kStarX[3] = {396, 465, 535};
constexpr double kStarY[3] = {67, 46, 67};

// The war stickers the victory banner of a war offers, in the order it
// makes them: the first one resets the choice, so every victory starts with
// none chosen.
std::vector<Kind>& war_stickers() {
    static std::vector<Kind> stickers;
    return stickers;
}
constexpr double kStickerRowY = 410;
constexpr double kFirstStickerX = -60;
constexpr double kStickerOffsetX = 84;  // from the banner's own spot

// The banner slides down, then its side pieces turn in.
constexpr double kBannerSlide = 20;
constexpr double kWingTurn = 5;
constexpr double kLeftWingRest = 2.6, kRightWingRest = -0.75;

}  // namespace

void set_war_stickers(std::span<const Kind> stickers) { war_stickers().assign(stickers.begin(), stickers.end()); }

void MissionWonScreen::on_create() {
    Game& g = game();
    for (auto s : {"drup_bobm_sound", "man_war_sound", "playe_room_music"}) stop_sound(g, s);
    if (g.count(kinds::kWonPanel) > 1) {
        give_way();
        return;
    }
    come_up();
    alpha = 0;
    g.view(0).visible = true;
    if (!sound_playing(g, "win_sound")) play_at_volume(g, "win_sound");
    stop_sound(g, "jet_fly_sound");
    f1 = f2 = f3 = 0;
    if (in_attack_room(g)) {
        // The victory banner of a base attack comes with the war results.
        come_up_for_war();
        return;
    }
    if (auto amount = fixed_reward(g.room_name())) {
        spawn(g, 0, 0, kinds::kRewardGift);
        kado = *amount;
    }
    star = mission_stars(number_tikup);
    for (const auto& show : kStarShows) {
        if (show.stars != star) continue;
        for (int i = 0; i < show.count; ++i) timer_set(show.timers[i].timer, show.timers[i].frames);
    }
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (Instance* b = spawn(g, 0, 0, kButtons[i])) buttons_[i] = b->id();
    timer_set(kRecordTimer, kRecordFrames);
    net = 0;
}

void MissionWonScreen::come_up_for_war() {
    Game& g = game();
    net = 1;
    if (g.room_name() == kWarRoom) {
        const std::vector<Kind>& stickers = war_stickers();
        if (!stickers.empty()) g.create(kFirstStickerX, kStickerRowY, stickers.front());
        // The row stands on the GUI layer; the stickers that keep the spot
        // they are made at keep the banner's spot on the screen.
        const double gx = g.room_to_gui(x, y).x + kStickerOffsetX;
        for (std::size_t k = 1; k < stickers.size(); ++k) g.create(gx, kStickerRowY, stickers[k]);
        // From here the war is won: only the tap or the game's end settles it.
        if (rival_present()) war_won_pending = 1;
    }
    y_up = -505;
    bar = 0;
    rota = 61.3;
    rota2 = -61.3;
    if (!sound_playing(g, "win_sound_online")) play_at_volume(g, "win_sound_online");
}

void MissionWonScreen::step_banner() {
    if (y_up < 0) {
        y_up = std::min(0.0, y_up + kBannerSlide);
        if (y_up < 0) return;
    }
    y_up = 0;
    bar = 1;
    if (rota > kLeftWingRest + kEpsilon) rota -= kWingTurn;
    if (rota2 < kRightWingRest - kEpsilon) rota2 += kWingTurn;
}

void MissionWonScreen::on_gesture(const GestureEvent& e) {
    if (net == 0 || e.type != GestureEvent::Type::Tap) return;
    if (geom::point_distance(e.gx, e.gy, kContinueX, kContinueY) >= kContinueRadius) return;
    continue_tap();
}

void MissionWonScreen::continue_tap() {
    Game& g = game();
    // A practice attack has no rival: nothing to report, pay or clear.
    if (g.room_name() == kWarRoom) settle_war_victory(g);
    show_interstitial(g);
    leave_for(g, kHubRoom);
    destroy();
}

void MissionWonScreen::on_game_end() {
    // The game closed on a won war before its tap: it is still won.
    if (net != 0 && war_won_pending != 0 && game().room_name() == kWarRoom) settle_war_victory(game());
}

void MissionWonScreen::on_timer(int n) {
    if (n == kRecordTimer) {
        record_won_level(game(), star);
    } else if (n >= 0 && n <= 2) {
        star_shown(n, false);
    } else if (n == kStoryBonusTimer) {
        pay_story_bonus(false);
    }
}

void MissionWonScreen::star_shown(int which, bool quiet) {
    int* flags[3] = {&f1, &f2, &f3};
    *flags[which] = 1;
    if (!quiet) play_at_volume(game(), "star_sound");
    kado += 10;
    if (which == 2) keep_story_record();
}

void MissionWonScreen::keep_story_record() {
    const StoryRow* op = story_operation(game().room_name());
    if (!op) return;
    *op->win_count = op->win_count->number() + 1;
    write_save(game().store(), op->file, ValueMap{{"star1", 1}, {"star2", *op->win_count}, {"star3", 1}});
    timer_set(kStoryBonusTimer, kStoryBonusFrames);
}

void MissionWonScreen::pay_story_bonus(bool quiet) {
    Game& g = game();
    const StoryRow* op = story_operation(g.room_name());
    if (!op) return;
    // The record read back wins over memory; a missing one leaves memory as it is.
    auto r = g.store().load(op->file);
    if (r.status == FileStore::LoadStatus::Ok || r.status == FileStore::LoadStatus::Recovered) {
        auto at = [&](const char* k) { return lookup(r.map, k); };
        *op->won_flag = at("star1");
        *op->win_count = at("star2");
    }
    if (approx_eq(op->win_count->number(), 1)) coin1 = coin1.number() + 3000;
    if (!quiet) play_at_volume(g, "coin_many");
    coin2 = coin2.number() - 1;
    write_coin_wallet(g);
}

void MissionWonScreen::on_step() {
    Game& g = game();
    if (in_attack_room(g)) net = 1;
    if (net != 0) step_banner();
    if (alpha < 1 - kEpsilon) alpha = std::min(1.0, alpha + 0.05);
    if (g.count(kinds::kWonPanel) > 1) {
        destroy();
        return;
    }
    for (auto k : {kinds::kContinueCountdown, kinds::kEndMissionButton, kinds::kGameOverPanel}) g.destroy_all(k);
    g.with(kinds::kFlareButton, [](Instance& i) { i.visible = false; });
}

void MissionWonScreen::settle_now() {
    Game& g = game();
    auto run_if_due = [&](int t, auto&& step) {
        if (!timer_running(t)) return;
        timer_cancel(t);
        step();
    };
    run_if_due(kRecordTimer, [&] { record_won_level(g, star); });
    for (int t : kStarTimers) run_if_due(t, [&] { star_shown(t, true); });
    run_if_due(kStoryBonusTimer, [&] { pay_story_bonus(true); });
    for (Instance* i : g.all(kinds::kRewardGift)) {
        // A fixed-reward gift goes back to the room's amount as it would have.
        if (i->timer_running(LevelRewardGift::kFixedAmountTimer)) {
            i->timer_cancel(LevelRewardGift::kFixedAmountTimer);
            i->on_timer(LevelRewardGift::kFixedAmountTimer);
        }
        i->destroy();
    }
}

void MissionWonScreen::on_room_end() {
    if (net == 0 && !gave_way()) settle_now();
    // Left some other way than by its tap, a won war is still paid as won.
    if (net != 0 && war_won_pending != 0 && game().room_name() == kWarRoom) settle_war_victory(game());
}

void MissionWonScreen::on_destroy() {
    buttons_ = {};
    ResultScreen::on_destroy();
}

void MissionWonScreen::draw_banner() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("war_win_banner_sp"), 0, 0, y_up);
    const int wing = g.sprite_index("war_win_wing_sp");
    g.draw_sprite_ext(wing, 0, 396, y_up + 187, 1, 1, rota, colors::white, 1);
    g.draw_sprite_ext(wing, 0, 505, y_up + 187, -1, 1, rota2, colors::white, 1);
    // win_star is the attack's stars less one; a value of no star draws none.
    const double frame = std::floor(win_star);
    if (std::isfinite(frame) && frame >= 0 && frame <= 2)
        g.draw_sprite(g.sprite_index("war_win_stars_sp"), frame, 449, y_up + 181);
    g.draw_sprite(g.sprite_index("war_emblem_sp"), 0, 269, y_up + 164);
    // The reward stays put while the banner slides.
    g.font = g.font_index("coin_draw_butt1");
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.colour = colors::yellow;
    g.alpha = 1;
    g.draw_text(414, 347, number_text(std::isfinite(padash_gameover) ? padash_gameover : 0));
}

void MissionWonScreen::on_draw_gui() {
    if (net != 0) return draw_banner();
    Game& g = game();
    g.draw_sprite(g.sprite_index("win_panel_top_sp"), 0, 0, 0);
    g.draw_sprite(g.sprite_index("win_panel_bottom_sp"), 0, 0, 372);
    g.draw_sprite(g.sprite_index("win_band_sp"), 0, 0, 129);
    const int s = g.sprite_index("win_star_sp");
    const int shown[3] = {f1, f2, f3};
    for (int i = 0; i < 3; ++i)
        if (shown[i]) g.draw_sprite_ext(s, 0, kStarX[i], kStarY[i], 1, 1, 0, colors::white, alpha);
}

void MissionWonScreen::fields(FieldVisitor& v) {
    v("star", star)("net", net)("f1", f1)("f2", f2)("f3", f3)("alpha", alpha);
    v("y_up", y_up)("bar", bar)("rota", rota)("rota2", rota2);
}

}  // namespace sortie
