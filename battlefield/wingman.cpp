/*
 * Flies an allied aircraft from timers instead of a per-step handler. The flight tick steers to
 * the point in xx and yy and watches for threats; a close fighter or missile can arm the reaction,
 * which evades and may arm the dogfight. Setting dr to 1 sends both of those back to the flight
 * tick. Contacts lower joon and the flight tick destroys him once it falls below 1, while water,
 * ground and vehicles can destroy him on contact.
 */
#include "battlefield/wingman.hpp"

#include <algorithm>

#include "battlefield/kinds.hpp"
#include "battlefield/missile_sites.hpp"
#include "battlefield/missiles.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

using E = ParticleWorld::Effect;

namespace {

// What the wingman does on touching a kind.
enum class WingmanMeets { Sam, Missile, Water, Ground, Vehicle, Blast };
using WingmanContact = ContactRow<WingmanMeets>;
// clang-format off
constexpr WingmanContact kWingmanContacts[] = {
    {kinds::kSamMissile,    WingmanMeets::Sam},
    {kinds::kEnemyMissiles, WingmanMeets::Missile},
    {kinds::kWater,         WingmanMeets::Water},
    {kinds::kGround,        WingmanMeets::Ground},
    {kinds::kVehicles,      WingmanMeets::Vehicle},
    {kinds::kGroundBlast,   WingmanMeets::Blast},
};
// clang-format on

// A point 400 px to the side of `of`, away from it, at height `yy`.
double beside(const Instance& self, const Instance& of) { return of.x < self.x ? of.x - 400 : of.x + 400; }

}  // namespace

double Wingman::cruise() const { return speed_p.number(); }

void Wingman::on_create() {
    Game& g = game();
    joon = 150;
    xx = 0, yy = 500;
    dr = 0;
    animation = g.random().real(0, 70);
    if (animation < 60) timer_set(kIdleA, 20);
    else timer_set(kIdleB, 50);
    timer_set(kFlightTimer, 50);
    depth = ground_depth(g) - 19;
}

void Wingman::flight_tick() {
    Game& g = game();
    // The timer is re-armed even while paused, or flight would never resume. Speed then builds
    // again from 0 in the steps below.
    if (paused()) {
        timer_set(kFlightTimer, 5);
        set_speed(0);
        return;
    }
    // From 150, missile hits of 50 leave 100, 50 and 0. Dark smoke needs less than 50, so two hits
    // alone do not start it, and 0 ends the flight here.
    if (joon > 1 + kEpsilon && joon < 50 - kEpsilon) g.particles().effect(E::Smoke, x, y - 5, 0, Color{60, 60, 60}, true);
    if (joon < 1 - kEpsilon) {
        destroy();
        return;
    }
    g.particles().effect(E::Smoke, x, y, 0, Color{235, 235, 235}, false);
    image_angle = direction();
    double accel = 0.25;
    if (dr == 0) {
        if (gap_to(*this, kinds::kGround) > kThreat && gap_to(*this, kinds::kObstacle) > kThreat) {
            const double d = gap_to(*this, kinds::kMig21);
            if (d < kThreat) timer_set(kReactTimer, 1);
            else if (d > 1200) accel = 0.5;
        }
        if (gap_to(*this, kinds::kEnemyMissiles) < kThreat) {
            auto* site = dynamic_cast<ScriptedSite*>(first_of(g, kinds::kHeldSite));
            if (site && site->lonch == 1) timer_set(kReactTimer, 1);
        } else {
            // A fighter may have armed the reaction at 1 just above. It then runs before these 5
            // ticks are up and pushes the flight timer out to 100.
            timer_set(kFlightTimer, 5);
            turn_toward(*this, xx, yy, 12);
        }
    } else {
        timer_set(kFlightTimer, 5);
        turn_toward(*this, xx, yy, 12);
    }
    mirror_rule(*this);
    // The cap also sheds the extra 2 that reaction and dogfight allow: with a cruise of 6, a speed
    // of 8 drops to 6 in one tick. The tekup test comes last so that its speed of 1 wins.
    set_speed(std::min(speed() + accel, cruise()));
    if (approx_eq(tekup, 6)) set_speed(1);
}

// Re-arms itself at 1 and holds the flight timer at 100, so evasion repeats and keeps the flight
// tick out until dr becomes 1 or the dogfight cancels it.
void Wingman::reaction() {
    Game& g = game();
    if (dr == 1) {
        timer_set(kFlightTimer, 5);
        return;
    }
    if (gap_to(*this, kinds::kGround) < kThreat) {
        turn_toward(*this, xx, 0, 12);
    } else if (gap_to(*this, kinds::kMig21) < kThreat) {
        Instance* f = first_of(g, kinds::kMig21);
        turn_toward(*this, beside(*this, *f), yy, 6);
    }
    if (gap_to(*this, kinds::kEnemyMissiles) < kThreat) {
        Instance* m = first_of(g, kinds::kEnemyMissiles);
        turn_toward(*this, beside(*this, *m), yy, 6);
    }
    mirror_rule(*this);
    if (g.random().real(0, 10) >= 5) timer_set(kDogfightTimer, 20);
    timer_set(kReactTimer, 1);
    set_speed(std::min(speed() + 0.25, cruise() + 2));
    image_angle = direction();
    timer_set(kFlightTimer, 100);
}

// Chases the fighter every tick while it is 200 or more away; once closer, it leaves the next move
// to the reaction 5 ticks later. With no fighter left, or in formation, the flight tick takes
// over.
void Wingman::dogfight() {
    Game& g = game();
    if (dr == 1) {
        timer_set(kFlightTimer, 5);
        return;
    }
    if (Instance* f = first_of(g, kinds::kMig21)) {
        if (gap_to(*this, kinds::kGround) < kThreat) {
            timer_set(kFlightTimer, 5);
            turn_toward(*this, xx, 0, 12);
        }
        turn_toward(*this, f->x, f->y, 6);
        if (gap_to(*this, kinds::kMig21) < kThreat) {
            // One guided missile from all wingmen together at a time; it is
            // the player's missile but not the player's to count.
            if (!any_of(g, kinds::kGuidedMissile)) spawn(g, x, y, kinds::kGuidedMissile);
            timer_set(kReactTimer, 5);
        } else {
            timer_set(kDogfightTimer, 1);
            timer_cancel(kReactTimer);
        }
    } else {
        timer_set(kFlightTimer, 5);
    }
    mirror_rule(*this);
    set_speed(std::min(speed() + 0.25, cruise() + 2));
    image_angle = direction();
}

void Wingman::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kIdleA:
        case kIdleB:
            animation = g.random().real(0, 70);
            image_index = 0;
            image_speed = n == kIdleA ? 0 : 1;
            // The timer that fired sets the pose and the delay, the new draw sets which fires
            // next: kIdleA with a draw of 65 holds frame 0 for 100 ticks, then kIdleB sets the
            // sprite playing.
            timer_set(animation < 60 ? kIdleA : kIdleB, n == kIdleA ? 100 : 90);
            break;
        case kFlightTimer: flight_tick(); break;
        case kReactTimer: reaction(); break;
        case kDogfightTimer: dogfight(); break;
        case kBombTimer: spawn(g, x, y, kinds::kBomb); break;
        default: break;
    }
}

void Wingman::on_collision(Instance& other, int) {
    Game& g = game();
    const FireScope allies(FiredBy::Others);  // the blasts of his crash are an ally's
    // By the partner itself: the SAM is a member of the missile class the
    // wingman collides with, and meets its own row.
    const WingmanContact* c = contact_row_of(kWingmanContacts, other);
    if (!c) return;
    switch (c->meets) {
        case WingmanMeets::Sam:
            spawn(g, x, y, kinds::kAirBurst);
            aircraft_hit_sound(g);
            timer_set(kIdleA, 40);
            // Takes full hit points from 150 to 0, but he falls at the next flight tick, not here.
            joon -= 150;
            break;
        case WingmanMeets::Missile:
            if (joon > -1) joon -= 50;
            aircraft_hit_sound(g);
            other.destroy();
            break;
        case WingmanMeets::Water:
            explosion_sound(g, 5);
            spawn(g, x, y, kinds::kWaterSplash);
            destroy();
            break;
        case WingmanMeets::Ground:
            // Touching the ground counts as a crash just while tekup is 1; otherwise the contact
            // costs nothing.
            if (!approx_eq(tekup, 1)) return;
            explosion_sound(g, 5);
            blast_pick(g, x, y, BlastBands::Crash50);
            destroy();
            break;
        case WingmanMeets::Vehicle:
            explosion_sound(g, 5);
            blast_pick(g, other.x, other.y, BlastBands::Crash50);
            destroy_by_others(other);
            destroy();
            break;
        case WingmanMeets::Blast: joon -= 0.2; break;
    }
}

void Wingman::on_destroy() {
    Game& g = game();
    air_burst(g, x, y);
    rocket_sound(g);
}

void Wingman::fields(FieldVisitor& v) {
    Target::fields(v);
    v("xx", xx)("yy", yy)("dr", dr)("animation", animation);
}

void register_wingman_types() {
    // The collision list must cover each row of the contact table, or on_collision is not called
    // for it; the SAM comes in through kEnemyMissiles.
    auto& r = TypeRegistry::get();
    // The drone charges its ramming in its own handler.
    r.add<Wingman>(kinds::kWingman)
        .sprite("wingman_sp")
        .collides({kinds::kEnemyMissiles, kinds::kWater, kinds::kGround, kinds::kVehicles, kinds::kGroundBlast});
}

}  // namespace sortie
