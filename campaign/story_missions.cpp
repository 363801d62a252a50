/*
 * Drives two mission controllers from timers. StoryController takes some weapon buttons away once,
 * then repeats a script that burns fuel in flight and hands the oserak and Baghdad rooms to their
 * own scripts. These compare the x of the jet and escorts with fixed marks and keep the phase
 * reached in fields such as cr1, upp and back1. The alarm and top-up timers stay idle until the
 * oserak script starts them. MersadController sets the weapon counts once, then spawns random
 * ground units up to a limit.
 */
#include "campaign/story_missions.hpp"

#include <algorithm>

#include "battlefield/kinds.hpp"
#include "battlefield/missile_sites.hpp"
#include "battlefield/missiles.hpp"
#include "battlefield/wingman.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_hud.hpp"
#include "flight/kinds.hpp"
#include "flight/weapon_buttons.hpp"
#include "shell/menu_common.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

Wingman* as_wingman(const InstanceRef& r) { return dynamic_cast<Wingman*>(r.get()); }

Wingman* make_escort(Game& g, double x, double y) { return dynamic_cast<Wingman*>(spawn(g, x, y, kinds::kWingman)); }

void release_site(Game& g) {
    if (auto* site = dynamic_cast<ScriptedSite*>(first_of(g, kinds::kHeldSite))) site->lonch = 1;
}

FlightHud* hud(Game& g) { return dynamic_cast<FlightHud*>(first_of(g, kinds::kFlightHud)); }

}  // namespace

double StoryController::fuel_rate(std::string_view room) {
    const NamedRoom* r = named_room(room);
    return r ? r->fuel_per_frame : 0;
}

void StoryController::on_create() {
    timer_set(kScript, 20);
    timer_set(kButtons, 10);
}

void StoryController::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kScript:
            // Rearmed before the script runs, so an early return there, with no jet or while
            // inactive is set, can't stop the loop.
            timer_set(kScript, 1);
            script();
            break;
        case kButtons:
            for (auto name : kStoryRemovedButtons) g.deactivate(name);
            break;
        case kAlarmTimer: alarm(); break;
        case kTopUp:
            if (g.count(kinds::kMig21) < 2)
                spawn(g, g.random().real(oserak::kTopUpX[0], oserak::kTopUpX[1]),
                      g.random().real(oserak::kTopUpY[0], oserak::kTopUpY[1]), kinds::kMig21);
            break;
        case kSpeedWarning: play_at_sound_volume(g, "speed_warning_sound", 80); break;
        default: break;
    }
}

void StoryController::script() {
    Game& g = game();
    if (inactive != 0) return;
    Instance* jet = first_of(g, kinds::kPlayerJet);
    if (!jet) return;
    const bool flying = approx_eq(tekup, 1);
    if (flying && sokht > 0.01) sokht -= fuel_rate(g.room_name());
    const std::string& room = g.room_name();
    if (room == kOserakRoom) {
        if (flying) oserak_script(*jet);
        // The airliner turns for home the moment the reactor is gone.
        if (Instance* liner = first_of(g, kinds::kRefuelTanker)) {
            const bool reactor = first_of(g, kinds::kReactor) != nullptr;
            liner->image_xscale = reactor ? 1 : -1;
            liner->set_hspeed(reactor ? 0.2 : -0.2);
        }
    } else if (room == kBaghdadRoom && flying) {
        baghdad_script(*jet);
    }
}

void StoryController::oserak_script(Instance& jet) {
    Game& g = game();
    Random& rnd = g.random();
    using namespace oserak;
    // cr1 is 0 until the first three escorts are made, then 1, and 2 once the late pair is made. A
    // reference is filled only if the spawn gave a Wingman; otherwise the steps for that escort
    // are skipped.
    if (cr1 == 0) {
        auto put = [&](InstanceRef& ref, const double at[2], double lo, double hi) {
            if (Wingman* w = make_escort(g, at[0], at[1])) {
                w->xx = 0;
                w->yy = rnd.real(lo, hi);
                ref = InstanceRef(w);
            }
        };
        put(a, kEscortA, 404, 880);
        put(b, kEscortB, 410, 900);
        put(c, kEscortC, 410, 950);
        cr1 = 1;
    }
    if (Wingman* wc = as_wingman(c)) {
        // The run goes toward x 0, so a smaller x is ahead. With c at 20000 and the jet at 21000,
        // c slows to 3; with c at 21000, the jet at 20000 and speed_p 10, c gets 11 and closes up.
        if (wc->distance_to_object(kinds::kPlayerJet) > kPace)
            wc->set_speed(wc->x < jet.x ? 3 : speed_p.number() + 1);
        // Repeated each tick while c is left of kDive, so the xx values of b and c are worked out
        // again from where they are now.
        if (wc->x < kDive) {
            if (Wingman* wa = as_wingman(a)) wa->xx = g.room_width(), wa->yy = 10;
            if (Wingman* wb = as_wingman(b)) wb->xx = wb->x + 400, wb->yy = 200;
            if (back == 0) {
                wc->xx = wc->x - 2000, wc->yy = kLow;
                wc->image_index = 29;
            }
        }
        if (wc->x < kCAttack && back == 0) {
            wc->set_speed(12);
            if (rnd.integer(0, 80) == 0) spawn(g, wc->x, wc->y, kinds::kBomb);
            wc->timer_set(Wingman::kFlightTimer, 5);
            upp = 1;
        }
        // back stops the dive and bombing steps above, and back1 brings in the late pair below. If
        // c is lost before this mark, that pair doesn't come.
        if (wc->x < kTurnBack) {
            back1 = back = 1;
            wc->xx = wc->x + 1200, wc->yy = 400;
        }
        if (back1 == 1) wc->timer_set(Wingman::kFlightTimer, 1);
    }
    // y grows downward, so high means a y below 1421. The limit counts only while upp is 0; c's
    // attack or the jet passing kRun ends it.
    const bool high = jet.y < kHighLine;
    FlightHud* h = hud(g);
    if (jet.x < kDive && upp == 0 && high) {
        if (cr2 == 0) {
            timer_set(kSpeedWarning, 50);
            cr2 = 1;
        }
        if (h) h->red_h = 1;
    } else if (h) {
        h->red_h = 0;
    }
    if (jet.x < kRelease && upp == 0 && high) {
        if (cr2 == 1) {
            timer_set(kTopUp, 200);
            cr2 = 0;
        }
        release_site(g);
    }
    if (jet.x < kRun) upp = 1;
    // alm lets this start the timer once. Restarting it each tick would keep it from running out;
    // alarm() rearms it afterwards.
    if (jet.x < kAlarm && alm == 0) {
        timer_set(kAlarmTimer, 30);
        alm = 1;
    }
    if (back1 == 1) {
        if (cr1 != 2) {
            d = InstanceRef(make_escort(g, kLate[0], kLate[1]));
            e = InstanceRef(make_escort(g, kLate[0], kLate[1]));
            cr1 = 2;
        }
        for (InstanceRef* r : {&d, &e})
            if (Wingman* w = as_wingman(*r)) {
                w->xx = 0, w->yy = rnd.real(404, 880);
                w->set_sprite(kJetTable[5].sprite);
                w->set_speed(13);
            }
        // Comes after the turn-back step and overrides it: with c at 5000, that step gives xx 6200
        // and yy 400, and this leaves 5600 and 200.
        if (Wingman* wc = as_wingman(c)) wc->xx = wc->x + 600, wc->yy = 200;
    }
}

void StoryController::baghdad_script(Instance& jet) {
    Game& g = game();
    Random& rnd = g.random();
    if (cr1 == 0) {
        a = InstanceRef(make_escort(g, kBaghdadWingman[0], kBaghdadWingman[1]));
        cr1 = 1;
    }
    Wingman* w = as_wingman(a);
    if (!w) return;
    // Once cr1 is 2 the wingman stays out of formation, even if it moves back right of the mark.
    if (w->x < kBaghdadRelease) cr1 = 2;
    if (cr1 != 2) {
        // In formation it bombs when the player does, a moment later.
        auto* button = dynamic_cast<WeaponButton*>(first_of(g, kinds::kBombButton));
        if (button && button->rt == 1) w->timer_set(Wingman::kBombTimer, 10);
        w->dr = 1;
        w->set_sprite(kJetTable[1].sprite);
        w->xx = jet.x + rnd.real(-50, 50);
        w->yy = jet.y + rnd.real(-2, 2);
    } else {
        w->joon = 20;
        w->xx = g.room_width();
        w->yy = rnd.real(400, 800);
    }
}

void StoryController::alarm() {
    Game& g = game();
    timer_set(kAlarmTimer, 90);
    Instance* jet = first_of(g, kinds::kPlayerJet);
    FlightHud* h = hud(g);
    if (!jet || !h) return;
    if (jet->x < oserak::kAlarm) {
        h->alarm_jet += 1;
        h->alarm_show = 1;
        // Counting from 0 with the jet staying left of kAlarm, the seventh run comes 30 + 6 * 90 =
        // 570 ticks after the timer starts. The jump to 8 keeps 7 from matching again. Going back
        // right pauses the count without clearing it.
        if (approx_eq(h->alarm_jet, 7)) {
            h->alarm_jet = 8;
            release_site(g);
        }
    } else {
        h->alarm_show = 0;
    }
}

void StoryController::fields(FieldVisitor& v) {
    v("cr1", cr1)("cr2", cr2)("upp", upp)("back", back)("back1", back1)("alm", alm);
}

// ---- manage_mersad ------------------------------------------------------------------

void MersadController::on_create() {
    timer_set(kLoad, 10);
    timer_set(kSpawn, 10);
}

void MersadController::on_timer(int n) {
    Game& g = game();
    if (n == kLoad) {
        number_bomb1 = 8;
        bomb_fader = number_flar = 0;
        number_racket1 = number_terbar = number_hdraket = bomb_khosh = 0;
        if (auto* big = dynamic_cast<WeaponButton*>(first_of(g, kinds::kBigBombButton))) big->bombb = 0;
        return;
    }
    if (n != kSpawn) return;
    timer_set(kSpawn, g.random().real(30, 90));
    // num counts units sent, not units alive, so the stream ends at 200. A crowd only delays it,
    // as the timer is already rearmed.
    if (no_anim > kCrowd || num >= kMaxUnits) return;
    const int roster = kMersadSpawnList[g.random().integer(0, static_cast<int>(kMersadSpawnList.size()) - 1)];
    for (const auto& r : kMersadRoster)
        if (r.number == roster) {
            spawn(g, g.random().real(-95, 1184), 1127, r.type);
            break;
        }
    ++num;
}

void MersadController::fields(FieldVisitor& v) { v("num", num); }

}  // namespace sortie
