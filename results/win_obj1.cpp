/*
 * Puts up the screen of a won mission and books its results. Creation halts the battle, rates the
 * mission and arms timers that later reveal the stars, record the level and pay the story bonus;
 * these share star, f1 to f3 and the global kado. If the room ends first, settle_now runs the
 * steps still pending, so leaving early loses none of them. In a base attack room net is 1, and
 * the screen then arms no timers, makes no buttons and draws nothing.
 */
#include "results/win_obj1.hpp"

#include <algorithm>

#include "battlefield/damage.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "flight/flight_support.hpp"
#include "results/kado_obj.hpp"
#include "results/level_records.hpp"

namespace sortie {
namespace {

// Timers armed for each star rating, with their frames after creation: two
// stars show the left and the right one.
struct StarTimer {
    // Also the star's index: 0 left, 1 middle, 2 right.
    int timer;
    int frames;
};
struct StarShow {
    int stars;
    std::array<StarTimer, 3> timers;
    // Entries past this are padding; arming the {0, 0} in the two-star row would overwrite timer
    // 0.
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
constexpr std::array<const char*, 4> kButtons = {"buy_obj1", "next_obj", "try_agn_obj", "hoom_obj"};

// Where each star stands on the panel: left, middle, right.
constexpr double kStarX[3] = {396, 465, 535};
constexpr double kStarY[3] = {67, 46, 67};

}  // namespace

void WinObj1::on_create() {
    Game& g = game();
    for (auto s : {"drup_bobm_sound", "man_war_sound", "playe_room_music"}) stop_sound(g, s);
    // The count includes this instance. Giving way before come_up leaves the freeze to the screen
    // already up.
    if (g.count("win_obj1") > 1) {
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
        net = 1;
        return;
    }
    if (auto amount = fixed_reward(g.room_name())) {
        spawn(g, 0, 0, "kado_obj");
        // Set after the gift is made, so the room's amount stands whatever creation left in kado.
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

void WinObj1::on_timer(int n) {
    if (n == kRecordTimer) {
        record_won_level(game(), star);
    } else if (n >= 0 && n <= 2) {
        star_shown(n, false);
    } else if (n == kStoryBonusTimer) {
        pay_story_bonus(false);
    }
}

// Each star adds 10 to kado, so three add 30. The right star is armed for two or three stars, so a
// one-star win leaves the story record alone.
void WinObj1::star_shown(int which, bool quiet) {
    int* flags[3] = {&f1, &f2, &f3};
    *flags[which] = 1;
    if (!quiet) play_at_volume(game(), "star_sound");
    kado += 10;
    if (which == 2) keep_story_record();
}

void WinObj1::keep_story_record() {
    const StoryRow* op = story_operation(game().room_name());
    if (!op) return;
    *op->win_count = op->win_count->number() + 1;
    // The count is raised in memory first, so the file holds the new total that pay_story_bonus
    // reads back.
    game().store().save(op->file, ValueMap{{"star1", 1}, {"star2", *op->win_count}, {"star3", 1}});
    timer_set(kStoryBonusTimer, kStoryBonusFrames);
}

void WinObj1::pay_story_bonus(bool quiet) {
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
    // Only the first win pays: a count of 0 became 1 and earns 3000, while a second win reads 2
    // and earns nothing. The coin2 step and the wallet write happen either way.
    if (approx_eq(op->win_count->number(), 1)) coin1 = coin1.number() + 3000;
    if (!quiet) play_at_volume(g, "coin_many");
    coin2 = coin2.number() - 1;
    write_coin_wallet(g);
}

void WinObj1::on_step() {
    Game& g = game();
    if (in_attack_room(g)) net = 1;
    // Full opacity takes 20 steps from 0.
    if (alpha < 1 - kEpsilon) alpha = std::min(1.0, alpha + 0.05);
    if (g.count("win_obj1") > 1) {
        destroy();
        return;
    }
    // Repeated every step, so one created later is removed too.
    for (auto k : {"viseo_obj", "end_leve_obj", "game_over_plan"}) g.destroy_all(Kind::find(k));
    if (Kind flare = Kind::find("control_flarchlr1"); flare.valid())
        g.with(flare, [](Instance& i) { i.visible = false; });
}

// Cancelling before running keeps a step from happening twice. The story bonus comes after the
// stars because star 2 arms its timer here.
void WinObj1::settle_now() {
    Game& g = game();
    auto run_if_due = [&](int t, auto&& step) {
        if (!timer_running(t)) return;
        timer_cancel(t);
        step();
    };
    run_if_due(kRecordTimer, [&] { record_won_level(g, star); });
    for (int t : kStarTimers) run_if_due(t, [&] { star_shown(t, true); });
    run_if_due(kStoryBonusTimer, [&] { pay_story_bonus(true); });
    for (Instance* i : g.all("kado_obj")) {
        // A fixed-reward gift goes back to the room's amount as it would have.
        if (i->timer_running(KadoObj::kFixedAmountTimer)) {
            i->timer_cancel(KadoObj::kFixedAmountTimer);
            i->on_timer(KadoObj::kFixedAmountTimer);
        }
        i->destroy();
    }
}

void WinObj1::on_room_end() {
    // A screen that gave way must not settle, or it would destroy the other screen's gifts.
    if (net == 0 && !gave_way()) settle_now();
}

void WinObj1::on_destroy() {
    buttons_ = {};
    // The base call releases the frozen projectiles once no result screen is left.
    ResultScreen::on_destroy();
}

void WinObj1::on_draw_gui() {
    if (net != 0) return;
    Game& g = game();
    g.draw_sprite(g.sprite_index("win_panel_top_sp"), 0, 0, 0);
    g.draw_sprite(g.sprite_index("win_panel_bottom_sp"), 0, 0, 372);
    g.draw_sprite(g.sprite_index("win_band_sp"), 0, 0, 129);
    const int s = g.sprite_index("win_star_sp");
    const int shown[3] = {f1, f2, f3};
    for (int i = 0; i < 3; ++i)
        if (shown[i]) g.draw_sprite_ext(s, 0, kStarX[i], kStarY[i], 1, 1, 0, colors::white, alpha);
}

void WinObj1::fields(FieldVisitor& v) {
    v("star", star)("net", net)("f1", f1)("f2", f2)("f3", f3)("alpha", alpha);
}

}  // namespace sortie
