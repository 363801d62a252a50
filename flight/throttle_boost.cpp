/*
 * Turns touches into aircraft speed in two ways: dragging the throttle knob picks a cruise speed,
 * and tapping the boost button adds a burst to the jet's current speed. A drag becomes a level,
 * the level a slot, and the slot a speed from the aircraft's own table, which a repeating timer
 * writes again from the stored level. A boost runs on timers from the tap through acceleration to
 * cooldown, leaving a growing, fading ring at each tick.
 */
#include "flight/throttle_boost.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

// The two tracks; the helicopter flag picks one at every drag and draw.
struct Track {
    double x;
    double rest_y;        // knob y at rest, the bottom of its travel
    double top_y;         // the knob follows the finger strictly between top_y and rest_y
    double inside_alpha, outside_alpha;
    const char* marker;   // written on first use, so the hint never shows again
    const char* track_sp;
    const char* knob_sp;
    const char* hint_sp;
};
constexpr Track kJetTrack{300, 490, 389, 1.0, 0.1, "hil_tot2.dat", "throttle_track_sp", "throttle_knob_sp", "jet_tutor_sp"};
constexpr Track kHeliTrack{852, 245, 96, 0.6, 0.3, "hil_tot.dat", "speed_hili1_sp", "speed_hil_2_sp", "hil_tutor_sp"};
constexpr double kTrackCircle = 65;
constexpr double kJetTrackY = 436;

const Track& track() { return approx_eq(hilecopter_truee, 1) ? kHeliTrack : kJetTrack; }

bool controls_open() {
    return approx_eq(tekup, 1) && approx_eq(inactive, 0) && approx_eq(invent_view, 1);
}

enum ThrottleTimer : int { kSlots = 0, kRefresh };
// The cooldown comes first: the end sets it, and a timer numbered above the one
// running would lose a frame to this frame's count.
enum BoostTimer : int { kCooldown = 0, kBoostSound, kBoostTick, kBoostEnd };

}  // namespace

// Levels are 10 px bands that rise as the finger moves up: y 455 gives floor(8.5 - 14) = -6, so
// level 6, and y 389 gives level 13.
int jet_track_level(double gy) { return static_cast<int>(std::abs(std::floor((gy - 370) / 10 - 14))); }
int heli_track_level(double gy) { return static_cast<int>(std::abs(std::floor((gy - 90) / 10 - 14))); }

// Slots count from 1, so callers subtract 1 to index the speeds. A level outside 0 to 16 gives 0,
// which callers take as leaving the cruise speed alone.
int level_slot(int level) {
    // clang-format off
    static constexpr int kSlot[17] = {1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 8, 8, 9, 9, 10, 10};
    // clang-format on
    return level >= 0 && level <= 16 ? kSlot[level] : 0;
}

// ---- throttle ----------------------------------------------------------------

void Throttle::on_create() {
    Game& g = game();
    speed_p_h = 0;
    // Level 6 maps to slot 4, so the fourth speed applies until the first drag.
    stored_level = 6;
    speeds.fill(0);
    knob_y = kJetTrack.rest_y;
    track_alpha = 0.2;
    const bool heli = approx_eq(hilecopter_truee, 1);
    jet_hint = !heli && !g.store().exists(kJetTrack.marker);
    heli_hint = heli && !g.store().exists(kHeliTrack.marker);
    // The speeds are still zero here. kSlots must fire before kRefresh, or the refresh would write
    // a cruise speed of 0.
    timer_set(kSlots, 3);
    timer_set(kRefresh, 10);
}

void Throttle::on_timer(int n) {
    if (n == kSlots) {
        if (approx_eq(hilecopter_truee, 1)) knob_y = kHeliTrack.rest_y;
        speeds = kSpeedTable[aircraft_index(air_select.number())];
    } else if (n == kRefresh) {
        // Whatever else wrote the cruise speed holds only until here.
        if (int slot = level_slot(stored_level)) speed_p = speeds[slot - 1];
        timer_set(kRefresh, 10);
    }
}

void Throttle::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Dragging && e.type != GestureEvent::Type::DragStart) return;
    if (!controls_open()) return;
    const Track& t = track();
    // The distance is taken from the knob, not from where the drag began, so the finger has to
    // stay within the circle as the knob follows it. Outside, only the track's opacity changes.
    if (geom::point_distance(e.gx, e.gy, t.x, knob_y) >= kTrackCircle) {
        track_alpha = t.outside_alpha;
        return;
    }
    // track() returns a reference to one of the two constants, so comparing addresses tells which
    // one is in use.
    const bool heli = &t == &kHeliTrack;
    int& hint = heli ? heli_hint : jet_hint;
    if (hint) {
        write_marker(game().store(), t.marker);
        hint = 0;
    }
    // The knob stops at the ends of its travel, but the level below still follows the finger. On
    // the jet track the top slot needs a y from 350 to just under 370, above the knob's limit of
    // 389.
    if (e.gy > t.top_y && e.gy < t.rest_y) knob_y = e.gy;
    const int level = heli ? heli_track_level(e.gy) : jet_track_level(e.gy);
    // Stored even when it has no slot; the refresh then skips its write too.
    stored_level = level;
    if (int slot = level_slot(level)) speed_p = speeds[slot - 1];
    speed_p_h = level;
    track_alpha = t.inside_alpha;
}

// Where the throttle shown stands, for a platform that moves it with keys.
void Throttle::on_end_step() {
    const Track& t = track();
    const bool heli = &t == &kHeliTrack;
    const double level = heli ? speed_p_h : stored_level;
    // The middle of a level's band on the track (the inverse of *_track_level).
    const double level_y = (heli ? 90.0 : 370.0) + (14.5 - level) * 10;
    // Level 6 on the jet track gives 370 + 8.5 * 10 = 455, which jet_track_level turns back into
    // 6.
    game().input().throttle_track({t.x, t.top_y, t.rest_y, knob_y, level_y});
}

void Throttle::on_draw_gui() {
    Game& g = game();
    // Dragging also requires invent_view to be 1, so the throttle can be on screen while it
    // ignores the finger.
    if (!approx_eq(tekup, 1) || !approx_eq(inactive, 0)) return;
    const Track& t = track();
    const bool heli = &t == &kHeliTrack;
    const double track_y = heli ? kHeliTrack.rest_y : kJetTrackY;
    if (heli ? heli_hint : jet_hint) g.draw_sprite_ext(g.sprite_index(t.hint_sp), 0, t.x, knob_y, 1, 1, 0, colors::white, 1);
    g.draw_sprite_ext(g.sprite_index(t.track_sp), 0, t.x, track_y, 1, 1, 0, colors::white, track_alpha);
    g.draw_sprite_ext(g.sprite_index(t.knob_sp), 0, t.x, knob_y, -1, 1, 0, colors::white, 0.7);
}

void Throttle::fields(FieldVisitor& v) {
    v("stored_level", stored_level)("knob_y", knob_y)("track_alpha", track_alpha);
    v("jet_hint", jet_hint)("heli_hint", heli_hint);
}

// ---- boost -------------------------------------------------------------------

void BoostButton::on_create() {
    bomb_fader = 0;
    const int air = aircraft_index(air_select.number());
    const BoostRow& row = kBoostTable[air];
    increment = row.increment;
    duration = row.duration;
    cooldown = row.cooldown;
    amount = 0;
    ready = 1;
    // An aircraft whose row has no duration gets no boost button at all.
    if (duration <= 0) destroy();
}

void BoostButton::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Tap) return;
    // ready stays 0 from a tap until the cooldown ends, so a second tap cannot restart the timers
    // of a running boost.
    if (!approx_eq(hilecopter_truee, 0) || !ready || !controls_open()) return;
    if (geom::point_distance(e.gx, e.gy, kX, kY) >= kRadius) return;
    Game& g = game();
    if (auto* jet = g.first_as<PlayerJet>(kinds::kPlayerJet)) jet->engine_pitch(1);
    timer_set(kBoostSound, 3);
    timer_set(kBoostTick, 1);
    // The cooldown starts only when this timer fires, so the wait between boosts is duration plus
    // cooldown frames.
    timer_set(kBoostEnd, duration);
    ready = 0;
}

void BoostButton::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kBoostSound: play_at_volume(g, "spped_sound", false, 40); break;
        case kBoostTick: {
            Instance* jet = the_jet(g);
            // Breaking here leaves the tick unarmed, so acceleration stops for the rest of this
            // boost, while kBoostEnd still runs and leads on to the cooldown.
            if (!approx_eq(inactive, 0) || !approx_eq(tekup, 1) || !jet || amount >= kMaxAmount - kEpsilon) break;
            g.create(jet->x, jet->y, kinds::kBoostRing);
            g.particles().effect(ParticleWorld::Effect::Cloud, jet->x, jet->y, 0, colors::white, true);
            amount += increment;
            // The growing amount is added to the current speed each time, so the gain accelerates:
            // an increment of 0.1 adds 0.1, 0.2, then 0.3, or 0.6 after three ticks, before
            // anything else alters the speed.
            jet->set_speed(jet->speed() + amount);
            timer_set(kBoostTick, 1);
            break;
        }
        case kBoostEnd:
            amount = 0;
            // With amount back at 0, a tick still pending would pass the limit check and begin
            // accelerating again.
            timer_cancel(kBoostTick);
            timer_set(kCooldown, cooldown);
            break;
        case kCooldown: ready = 1; break;
        default: break;
    }
}

void BoostButton::on_draw_gui() {
    Game& g = game();
    // While second big bombs remain their button is drawn here instead.
    if (!approx_eq(bomb_fader, 0) || !approx_eq(tekup, 1) || !ready) return;
    g.draw_sprite_ext(g.sprite_index("boost_button_sp"), 0, kDrawX, kDrawY, 1, 1, 0, colors::white, 0.7);
}

void BoostButton::fields(FieldVisitor& v) { v("amount", amount)("ready", ready); }

// ---- ring ----------------------------------------------------------------------

void BoostRing::on_create() {
    image_xscale = image_yscale = 0.4;
    image_speed = 0;
    image_alpha = 1;
}

void BoostRing::on_step() {
    image_alpha -= 0.01;
    if (image_alpha <= kEpsilon) {
        destroy();
        return;
    }
    if (image_xscale < 2.6 - kEpsilon) image_xscale = image_yscale = image_xscale + 0.1;
    // Growing 0.1 a step from 0.4, the ring passes 2.4 after about 21 steps, with its opacity
    // still near 0.79, so size normally ends it long before fading does.
    if (image_xscale > 2.4 + kEpsilon) destroy();
}

}  // namespace sortie
