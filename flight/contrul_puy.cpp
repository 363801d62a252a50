/*
 * Draws one of two flight displays, chosen by room name, and runs the clock and grading of a base
 * attack. Creation resets the state and starts the ordnance timer, which renews itself; the clock
 * timer is not started here but renews itself once armed from outside. Each clock tick grades the
 * targets left, stores stars and reward for the display and the shared results, then counts down
 * and may open an end panel. The coin wallet is written at room end and at game end.
 */
#include "flight/contrul_puy.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "battlefield/battlefield_globals.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/obj_airplane.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/scripts.hpp"

namespace sortie {
namespace {

constexpr int kOrdnanceTick = 0;
constexpr double kPauseX = 2, kPauseY = 10, kPauseRadius = 40;
constexpr double kTapeWindow = 90, kTapePeriod = 100;

// A value another subsystem publishes (the rival's stake, the endless
// spawner's countdown); 0 until that subsystem is in the game.
double published(std::string_view name) {
    auto v = globals().get(name);
    return v ? v->number() : 0;
}

// The attack's end screens live above flight and go by name; each opens
// only while none of its kind is up.
void open_once(Game& g, std::string_view name) {
    // A name that matches no kind opens nothing.
    if (Kind k = Kind::find(name); k.valid() && !g.exists(k)) open_end_panel(g, name);
}

}  // namespace

// The tests run in order and a later match replaces an earlier one: with a = 2 and n = 0 the first
// gives 0 stars, then the last gives 3. With a = 13 and R = 300, 11 left costs 300, 7 to 9 pay
// 100, 4 to 6 pay 150 and 0 pays 300; 10 and 1 to 3 match no band.
std::optional<AttackGrade> grade_attack(double n, double a, double R) {
    std::optional<AttackGrade> g;
    if (n > a - 3 + kEpsilon) g = AttackGrade{0, -R};
    if (n < a - 3 - kEpsilon && n > a / 2 + kEpsilon) g = AttackGrade{1, R / 3};
    if (n < a / 2 - kEpsilon && approx_ge(n, a / 4)) g = AttackGrade{2, R / 2};
    if (approx_le(n, 0)) g = AttackGrade{3, R};
    return g;
}

void ContrulPuy::on_create() {
    Game& g = game();
    const std::string& room = g.room_name();
    if (is_base_attack_room(room)) {
        m = 2;
        s = 60;
        animq = 13;
    }
    // Other rooms keep 0 here, and the clock leaves padash alone there too, so they are graded in
    // stars without a reward.
    padash = room == kWarRoom ? published("rewer_attaker") : 0;
    anim_benahaet = is_endless_room(room);
    score_anime = 0;
    padash_gameover = 0;
    win_star = 0;
    sokht = 100;
    timer_set(kOrdnanceTick, 5);
}

void ContrulPuy::on_timer(int n) {
    if (n == kOrdnanceTick) {
        // Polled every 15 frames, so noo can lag the count by that long.
        noo = approx_le(number_missile_c, 0);
        timer_set(kOrdnanceTick, 15);
    } else if (n == kClock) {
        clock_tick();
    }
}

void ContrulPuy::clock_tick() {
    Game& g = game();
    // Once an end panel is up the attack is over: the clock no longer grades
    // it or opens a second panel over the first.
    if (end_panel_up(g)) return;
    // Renewed only after the panel check, so the first tick that finds an end panel stops the
    // clock for good.
    timer_set(kClock, kRoomSpeed);
    sokht = 100;
    const bool war = g.room_name() == kWarRoom;
    const double R = published("rewer_attaker");
    auto grade = grade_attack(no_anim, animq, R);
    // A first tick that falls between the bands keeps what the panel showed
    // before, and that must be the 0-star result: a lost war never pays.
    if (!grade && !graded) grade = AttackGrade{0, -R};
    if (grade) {
        starq = grade->stars;
        if (war) padash = grade->reward;
        graded = 1;
        // Three stars need no targets left, so the win panel opens at once instead of waiting for
        // the time to run out.
        if (grade->stars == 3) open_once(g, "win_obj1");
    }
    if (war) padash_gameover = padash;
    // Runs one below the stars: -1 for none, 2 for three.
    win_star = starq - 1;
    // Each rollover takes a tick of its own. From 2:60 the clock reaches 0:0 on tick 182, which is
    // 60 + 1 + 60 + 1 + 60.
    if (s <= 0 && m > 0) {
        m -= 1;
        s = 60;
    } else if (s >= 0) {
        s -= 1;
    }
    // Tested after the countdown, so the panel opens on the same tick that reaches zero, judged by
    // the latest grade.
    if (s <= 0 && m == 0) open_once(g, starq > 0 ? "win_obj1" : "game_over_plan");
}

void ContrulPuy::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Tap) return;
    Game& g = game();
    if (is_base_attack_room(g.room_name()) || !approx_eq(invent_view, 1) || !the_jet(g) || !approx_eq(inactive, 0))
        return;
    // The bound is exclusive: at y 10 a tap at x 41 counts and one at x 42 does not.
    if (geom::point_distance(e.gx, e.gy, kPauseX, kPauseY) >= kPauseRadius) return;
    if (Kind k = Kind::find("puse_kadr"); k.valid() && !g.exists(k)) g.create(0, 0, k);
}

void ContrulPuy::on_draw_gui() {
    if (is_base_attack_room(game().room_name())) draw_attack();
    else draw_mission();
}

namespace {

void text(Game& g, double x, double y, const std::string& t, Color c = colors::white,
          const char* font = "fnt_ui_bold") {
    // Font and alignment are state of the game object and outlast this call, so they are set anew
    // for each text.
    g.font = g.font_index(font);
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    sc_print(g, x, y, t, c, 1, colors::black, 1, 0, 1);
}

// Health as a fraction of joonn, used as the bar's horizontal scale: 30 of 120 gives 0.25. It is 0
// when the flown craft is absent or joonn is not positive, and has no upper limit.
double health_scale(Game& g) {
    double hp = 0;
    if (approx_eq(hilecopter_truee, 0)) {
        if (auto* jet = g.first_as<ObjAirplane>(kinds::kPlayerJet)) hp = jet->joon;
    } else if (Instance* heli = g.first(kinds::kPlayerHelicopter)) {
        hp = field_of(*heli, "joon").value_or(0);
    }
    const double full = joonn.number();
    return full > 0 ? std::max(0.0, hp / full) : 0;
}

}  // namespace

void ContrulPuy::draw_attack() {
    Game& g = game();
    if (!the_jet(g)) return;
    g.draw_sprite(g.sprite_index("hud_clock_sp"), 0, 455, 16);
    text(g, 543, 9, std::to_string(m) + ":" + std::to_string(s));
    text(g, 403, 9, number_text(padash));
    // The star count is used directly as the picture index.
    g.draw_sprite(g.sprite_index("hud_stars_sp"), starq, 630, 17);
    g.draw_sprite_ext(g.sprite_index("hud_health_sp"), 0, 226, 17, health_scale(g), 1, 0, colors::white, 1);
    text(g, 703, 9, number_text(no_anim));
}

void ContrulPuy::draw_mission() {
    Game& g = game();
    // Hides the whole display while the jet is parked (tekup 0) or connected to the tanker (tekup
    // 6).
    if (!approx_eq(tekup, 1) || !approx_eq(inactive, 0)) return;
    Instance* jet = the_jet(g);
    const bool jet_flown = jet && approx_eq(hilecopter_truee, 0);
    const bool endless = endless_mode(g);
    // The frame's fuel track shows only where the fuel bar fills it.
    const bool fuel_shown = jet_flown && anim_benahaet == 0;
    if (jet) g.draw_sprite(g.sprite_index("hud_frame_sp"), fuel_shown ? kFrameWithFuel : kFrameNoFuel, 900, 0);
    if (fuel_shown) {
        const double scale = std::max(0.0, sokht / 100);
        // Below half a tank the second picture flickers, as its alpha is drawn anew on each frame.
        if (sokht < 50 - kEpsilon)
            g.draw_sprite_ext(g.sprite_index("hud_fuel_sp"), 1, 716, 14, scale, 1, 0, colors::white,
                              g.random().choice(0.3, 1.0));
        else
            g.draw_sprite_ext(g.sprite_index("hud_fuel_sp"), 0, 716, 14, scale, 1, 0, colors::white, 1);
    }
    const bool heli_flown = approx_eq(hilecopter_truee, 1) && g.exists(kinds::kPlayerHelicopter);
    // The jet is required even in helicopter flight, where it stands parked beside the helicopter.
    if (jet && (approx_eq(hilecopter_truee, 0) || heli_flown))
        g.draw_sprite_ext(g.sprite_index("hud_health_sp"), 0, 468, 14, health_scale(g), 1, 0, colors::white, 1);
    if (jet_flown) {
        const bool red = red_h == 1;
        const Color tint = red ? colors::red : colors::white;
        const double tape_alpha = red ? g.random().choice(0.3, 1.0) : 1;
        g.draw_sprite_ext(g.sprite_index("hud_altitude_sp"), 0, 2, 215, 1, 1, 0, tint, 1);
        // Height is counted up from y 2000: y 1500.4 shows 499.
        text(g, 3, 215, number_text(std::floor(2000 - jet->y)), colors::white, "fnt_ui_bold_small");
        // The tape moves one step for every 10 px of height.
        const int tape = g.sprite_index("hud_tape_sp");
        SpritePartCmd part;
        part.sprite = tape;
        part.left = 0;
        // fmod keeps the sign of its argument, so a jet above y 0 would give a negative offset;
        // adding a period and reducing again prevents that. For y = -50, -5 becomes 95.
        part.top = std::fmod(std::fmod(jet->y / 10, kTapePeriod) + kTapePeriod, kTapePeriod);
        if (const SpriteInfo* si = g.assets().sprite(tape)) part.width = si->width;
        part.height = kTapeWindow;
        part.x = 35, part.y = 170;
        part.color = tint;
        part.alpha = tape_alpha;
        g.draw(part);
    }
    if (jet && alarm_show == 1) {
        g.draw_sprite(g.sprite_index("hud_alarm_sp"), 0, 265, 64);
        text(g, 290, 58, number_text(alarm_jet));
    }
    if (jet && no_anim > 0) text(g, 130, 8, number_text(no_anim));
    // The two hints exclude each other: picture 1 means targets remain but noo is set, picture 0
    // that none remain.
    if (!endless && noo == 1 && no_anim > 0) g.draw_sprite(g.sprite_index("hud_return_sp"), 1, 250, 36);
    if (!endless && no_anim <= 0) g.draw_sprite(g.sprite_index("hud_return_sp"), 0, 250, 36);
    if (endless && approx_eq(published("anim_draw2"), 1)) {
        g.draw_sprite(g.sprite_index("hud_overrun_sp"), 0, 211, 56);
        text(g, 276, 60, number_text(published("anim_timer_over")));
    }
    if (endless) text(g, 310, 8, number_text(score_anime));
    if (jet) g.draw_sprite(g.sprite_index("hud_pause_sp"), 0, kPauseX, kPauseY);
}

void ContrulPuy::save_wallet() {
    write_coin_wallet(game());
}

void ContrulPuy::on_room_end() {
    Game& g = game();
    save_wallet();
    for (const char* snd : {"drup_bobm_sound", "playe_room_music", "jet_fly_sound", "paly_min_minu_music",
                            "paly_min_minu_music11", "man_war_sound", "paly_min_minu_music1"})
        stop_sound(g, snd);
}

// The sounds are stopped at room end only.
void ContrulPuy::on_game_end() { save_wallet(); }

// The strings are the names a visitor sees, so changing one affects lookups by name even if the
// member stays the same.
void ContrulPuy::fields(FieldVisitor& v) {
    v("m", m)("s", s)("animq", animq)("starq", starq)("padash", padash)("noo", noo);
    v("anim_benahaet", anim_benahaet)("red_h", red_h)("alarm_show", alarm_show)("alarm_jet", alarm_jet);
    v("graded", graded);
}

}  // namespace sortie
