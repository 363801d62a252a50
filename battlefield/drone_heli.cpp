/*
 * Flies a homing drone and an enemy helicopter, and burns the flares the drone drops. The drone is
 * driven by its timers: one samples the jet's position, one steers and checks damage, and two take
 * turns on the flares, all of them idle or ending while faal isn't 1. The helicopter is driven by
 * its step, which takes off, cruises and turns joon into smoke, a fall or destruction, while a
 * timer of its own handles the missiles. Contacts go through a table for each aircraft and mostly
 * only lower joon, so the next flight tick or step draws the consequence.
 */
#include "battlefield/drone_heli.hpp"

#include <algorithm>

#include "battlefield/kinds.hpp"
#include "battlefield/missiles.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {

using E = ParticleWorld::Effect;

// The room's tally of helicopters brought down to their last hit points.
inline double tamere = 0;

namespace {

void rising_smoke(Game& g, double x, double y) { g.particles().effect(E::SmokeUp, x, y, 0, Color{20, 20, 20}, false); }

// What the drone and the enemy helicopter do on touching a kind.
enum class AirMeets { Bomb, Round, Rocket, Guided, Tower, Rammed, Blast, Ground };
using AirContact = ContactRow<AirMeets>;
// clang-format off
constexpr AirContact kDroneContacts[] = {
    {kinds::kJetRound,        AirMeets::Round},
    {kinds::kGuidedMissile,   AirMeets::Guided},
    {kinds::kTower,           AirMeets::Tower},
    {kinds::kGround,          AirMeets::Ground},
    {kinds::kPlayerJetFamily, AirMeets::Rammed},
    {kinds::kWingman,         AirMeets::Rammed},
};
// The oil derrick shares the ground's answer, so a cruising helicopter crashes on it too. The
// drone's table has no bomb, rocket or blast row, and those kinds leave it untouched.
constexpr AirContact kHelicopterContacts[] = {
    {kinds::kBomb,            AirMeets::Bomb},
    {kinds::kJetRound,        AirMeets::Round},
    {kinds::kJetRocket,       AirMeets::Rocket},
    {kinds::kGuidedMissile,   AirMeets::Guided},
    {kinds::kPlayerJetFamily, AirMeets::Rammed},
    {kinds::kGroundBlast,     AirMeets::Blast},
    {kinds::kGround,          AirMeets::Ground},
    {kinds::kOilDerrick,      AirMeets::Ground},
};
// clang-format on

struct DroneLoad {
    Range v, v2, speed;
};
// difficulty_index() picks the row, so it must stay within 0 to 2. Down the rows the drone re-aims
// more often (v falls from 30-60 ticks to 20-30), turns harder (v2 rises from 6-9 to 12-13) and
// starts faster.
constexpr DroneLoad kDroneLoad[] = {{{30, 60}, {6, 9}, {2, 4}}, {{25, 50}, {9, 12}, {4, 6}}, {{20, 30}, {12, 13}, {6, 7}}};

double draw(Game& g, Range r) { return g.random().real(r.lo, r.hi); }

}  // namespace

// ---- the drone -----------------------------------------------------------------------------

void Drone::on_create() {
    Game& g = game();
    timer_set(kPokeTimer, 5);
    flar = 5;
    animation = g.random().real(0, 70);
    // animation is drawn from 0 to 70, so about six times in seven the refill timer comes next and
    // otherwise the salvo timer.
    timer_set(animation < 60 ? kFlareA : kFlareB, 100);
    image_speed = 0;
    if (g.count(kinds::kFighters) > 3) destroy();
    if (Instance* jet = first_of(g, kinds::kPlayerJetFamily)) tx = jet->x;
    ty = 0;
    // The flight timer is re-armed only while faal is 1. If this first tick comes earlier the
    // chain ends, and a later launch has to set kFlightTimer along with faal.
    timer_set(kFlightTimer, 1);
    joon = 100;
    const DroneLoad& l = kDroneLoad[difficulty_index()];
    v = draw(g, l.v);
    v2 = draw(g, l.v2);
    set_speed(draw(g, l.speed));
    image_angle = 32;
    faal = 0;
    depth = ground_depth(g) - 14;
}

void Drone::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kPokeTimer: timer_set(kTargetTimer, g.random().real(40, 60)); break;
        case kTargetTimer:
            // Re-armed before the faal test, unlike the flight timer, so the sampling keeps
            // running while the drone waits.
            timer_set(kTargetTimer, v);
            if (faal != 1) break;
            // y grows downward, so past 500 the drone is low and aims at the room's top left
            // corner instead of the jet, which pulls it up. Between samples it steers for the old
            // position, so a larger v makes it easier to shake off.
            if (y > 500) tx = ty = 0;
            else if (Instance* jet = first_of(g, kinds::kPlayerJetFamily)) tx = jet->x, ty = jet->y;
            else tx = ty = 0;
            break;
        case kFlightTimer: {
            if (faal != 1) break;
            timer_set(kFlightTimer, g.random().real(1, 3));
            if (!paused()) {
                // From 20 up to 60 the drone smokes and gains 1 of downward speed each flight
                // tick; below 20 it is destroyed. The return keeps a destroyed drone from leaving
                // a trail and steering on.
                if (approx_ge(joon, 20) && joon < 60 - kEpsilon) {
                    rising_smoke(g, x, y + 5);
                    set_vspeed(vspeed() + 1);
                } else if (joon < 20 - kEpsilon) {
                    rising_smoke(g, x, y + 5);
                    destroy();
                    return;
                }
                spawn(g, x, y, kinds::kTrailFade2);
                Instance* jet = first_of(g, kinds::kPlayerJetFamily);
                // Homes on the last sample only while the jet is more than 250 away. Closer in, it
                // turns toward the corner by a gentler 3 to 5, so it doesn't track the jet through
                // the final approach.
                if (!jet || g.box_distance(*this, *jet) > 250) turn_toward(*this, tx, ty, v2);
                else turn_toward(*this, 0, 0, g.random().real(3, 5));
                // After a pause has zeroed the speed, this builds it up again by 0.25 a flight
                // tick, to at most 7.
                set_speed(std::min(speed() + 0.25, 7.0));
            } else {
                set_hspeed(0);
                set_vspeed(0);
            }
            image_angle = direction();
            break;
        }
        case kFlareA:
            animation = g.random().real(0, 70);
            image_index = 0;
            image_speed = 0;
            timer_set(animation < 60 ? kFlareA : kFlareB, 100);
            // Each refill tick gives back one flare, up to the 5 it started with.
            if (flar < 5) flar += 1;
            break;
        case kFlareB:
            if (faal != 1) break;  // before the launch the cycle ends here for good
            animation = g.random().real(0, 70);
            // A salvo falls in about two draws of seven. The stock is tested once for three
            // flares, so it runs 5, 2, -1, and then needs two refill ticks before the next salvo
            // can start.
            if (flar > 0 && animation > 45 && animation < 65)
                for (int i = 0; i < 3; ++i) {
                    spawn(g, x, y, kinds::kEnemyFlare);
                    flar -= 1;
                }
            image_speed = 1;
            timer_set(animation < 60 ? kFlareA : kFlareB, 90);
            break;
        default: break;
    }
}

void Drone::on_collision(Instance& other, int kind) {
    Game& g = game();
    const AirContact* c = contact_row(kDroneContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case AirMeets::Round:
            // Rounds stop counting at 3, but a launched drone is already destroyed by its flight
            // tick once joon is below 20.
            if (joon > 3 + kEpsilon) joon -= 1;
            gun_hit_sound(g);
            hit_spark_at(g, x, y);
            other.destroy();
            break;
        case AirMeets::Guided:
            // Takes a full 100 but doesn't destroy the drone here; the flight tick finds joon
            // below 20 and does that.
            joon -= 100;
            air_burst(g, x, y);
            rocket_sound(g);
            other.destroy();
            break;
        case AirMeets::Tower:
            air_burst(g, x, y);
            rocket_sound(g);
            destroy();
            break;
        case AirMeets::Ground: {
            rocket_sound(g);
            static constexpr std::string_view kSix[] = {kinds::kFireball2, kinds::kGroundBlast, kinds::kFireball, kinds::kDustBlast, kinds::kBlastColumn,
                                                        kinds::kFireballPicture};
            spawn(g, x, y + 5, kSix[g.random().integer(0, 5)]);
            destroy();
            break;
        }
        case AirMeets::Rammed:
            // The ramming is charged here once: the aircraft's own 50.
            if (joon_of(other) > -1) lose_joon(other, 50);
            destroy();
            break;
        default: break;
    }
}

void Drone::on_destroy() {
    Game& g = game();
    // Every way of being destroyed ends here, a ground crash included, so the tally asks whether
    // the kill was the player's.
    if (players_kill()) a_air_des = a_air_des + 1;
    play_at_sound_volume(g, "diset_sound", 2);
    explosion_sound(g, 5);
    spawn(g, x + 3, y - 4, kinds::kAirBurst);
    spawn(g, x, y + 5, kinds::kAirBurst2);
    explosion_sound(g, 5);
    // A flak burst, not a rocket blast: the burst is only smoke and hurts
    // nothing standing near.
    if (Instance* b = spawn(g, x, y, g.random().integer(0, 1) ? kinds::kFlakBurst1 : kinds::kFlakBurst2)) {
        const double s = g.random().real(0.2, 0.5);
        b->image_xscale = b->image_yscale = s;
    }
    g.particles().effect(E::Explosion, x, y, 0, Color{255, 160, 60}, true);
}

void Drone::fields(FieldVisitor& f) {
    Target::fields(f);
    f("faal", faal)("tx", tx)("ty", ty)("v", v)("v2", v2)("flar", flar)("animation", animation);
}

// ---- the enemy helicopter -----------------------------------------------------------------

void EnemyHelicopter::on_create() {
    Game& g = game();
    image_speed = g.random().integer(0, 1) ? 1 : 0;
    enter_count();
    p = 0;
    fly = 0;
    joon = 100;
    fals = 0;
    tamer = 0;
    // The cruising speed, negative to the left. Zero isn't among the choices, so a cruising
    // helicopter keeps drifting.
    rand = g.random().choice(-4.0, -2.0, 2.0, 4.0);
    rand2 = g.random().real(50, 150);
    up = 0;
    missle = 1;
    tt = g.random().real(0, 40);
    timer_set(kFireTimer, 10);
    depth = ground_depth(g) - 1;
}

void EnemyHelicopter::on_step() {
    Game& g = game();
    // Returns before the damage checks as well, so joon lost during a pause takes effect on the
    // first step after it.
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    // Near an edge the cruising speed is redrawn to point back into the room: leftward within 500
    // of the right edge, rightward below 200.
    if (x > g.room_width() - 500) rand = g.random().real(-4, -2);
    if (x < 200) rand = g.random().real(2, 4);
    if (fly == 1) {
        // Closer to the ground than rand2 it climbs at 2 and levels out. Once clear and high
        // enough it cruises at rand, leaning up to 30 into its course by 1 a step, and up records
        // that it got there.
        if (gap_to(*this, kinds::kGround) < rand2) {
            set_vspeed(-2);
            p = angle_rotate(p, 0, 1);
        } else if (y < g.random().real(646, 700)) {
            set_vspeed(0);
            up = 1;
            set_hspeed(rand);
            image_xscale = rand > 0 ? -1 : 1;
            p = angle_rotate(p, rand > 0 ? -30 : 30, 1);
        }
        // Has to come after the climb and cruise branches, because it overrides their vertical
        // speed: below 60 a flying helicopter sinks.
        if (joon < 60 - kEpsilon) set_vspeed(g.random().real(0.5, 1));
    } else {
        Instance* jet = first_of(g, kinds::kPlayerJetFamily);
        // Takes off when the jet comes within 300, but only with more than 70 joon; one rocket on
        // the ground (100 to 50) keeps it there.
        if (jet && g.box_distance(*this, *jet) < 300 && joon > 70 + kEpsilon) {
            fly = 1;
            image_speed = g.random().real(2, 6);
        }
    }
    image_angle = p;
    if (approx_le(joon, 10) && tamer == 0) {
        tamere += 1;
        tamer = 1;
    }
    // Between 40 and 60 it only smokes, below that fals is set, and at 10 or less it is destroyed.
    // Two rockets show the ends: 100 to 50 smokes, 50 to 0 destroys.
    if (approx_ge(joon, 40) && joon < 60 - kEpsilon) {
        rising_smoke(g, x, y + 10);
    } else if (in_band(joon, 10, 40)) {
        fals = 1;
        rising_smoke(g, x, y + 10);
    } else if (approx_le(joon, 10)) {
        destroy();
        return;
    }
    // Nothing in the step clears fals, so the fall can't be called off: the animation stops on
    // frame 2 or 3 and gravity takes over.
    if (fals == 1) {
        image_index = static_cast<int>(g.random().real(2, 4));
        image_speed = 0;
        gravity = 2;
        rising_smoke(g, x, y);
    }
}

void EnemyHelicopter::on_timer(int n) {
    Game& g = game();
    if (n == kReloadTimer) {
        missle = 1;
        return;
    }
    if (n != kFireTimer) return;
    Instance* jet = first_of(g, kinds::kPlayerJetFamily);
    // While the jet is 200 or more away this only polls every 20 ticks. Within 200, one failed
    // condition leaves the timer unset. After a shot the reload takes 200 ticks, so a second one
    // needs the jet to stay out of range until then, and tt to have been redrawn below 20.
    if (!jet || g.box_distance(*this, *jet) >= 200) {
        timer_set(kFireTimer, 20);
    } else if (!paused() && fly == 1 && missle > 0 && tt < 20) {
        const int s = g.sound_index("enemy_missile_sound");
        if (s >= 0) g.audio().play(s, false, 2, sound_vulom.number(), g.random().real(0, 4));
        spawn(g, x, y, kinds::kFighterMissile);
        missle -= 1;
        timer_set(kReloadTimer, 200);
        tt = g.random().real(0, 40);
        timer_set(kFireTimer, 20);
    }
    // Otherwise it never fires again.
}

void EnemyHelicopter::on_collision(Instance& other, int kind) {
    Game& g = game();
    const AirContact* c = contact_row(kHelicopterContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case AirMeets::Bomb:
            rocket_sound(g);
            rocket_blast_draw(g, x, y);
            other.destroy();
            destroy();
            break;
        case AirMeets::Round:
            joon -= 1;
            gun_hit_sound(g);
            hit_spark_at(g, x, y);
            other.destroy();
            break;
        case AirMeets::Rocket:
            joon -= 50;
            rocket_sound(g);
            rocket_blast_draw(g, x, y);
            other.destroy();
            break;
        case AirMeets::Guided:
            rocket_sound(g);
            rocket_blast_draw(g, x, y);
            other.destroy();
            destroy();
            break;
        case AirMeets::Rammed:
            rocket_sound(g);
            rocket_blast_draw(g, x, y);
            image_index = 1;
            set_speed(0);
            joon -= 100;
            spawn(g, x, y, kinds::kAirBurst);
            destroy();
            other.destroy();
            break;
        // The blast's own fire is passed on, so the damage is credited to whoever caused the
        // blast.
        case AirMeets::Blast: lose_joon(*this, 2, fire_of(other)); break;
        case AirMeets::Ground:
            // up is set only on reaching cruise, so a parked or climbing helicopter may touch the
            // ground without crashing.
            if (fly == 1 && up == 1) {
                explosion_sound(g, 5);
                blast_pick(g, x, y, BlastBands::Crash50);
                destroy();
            }
            break;
        default: break;
    }
}

void EnemyHelicopter::on_destroy() {
    Game& g = game();
    leave_count();
    if (players_kill()) a_helecop_des = a_helecop_des + 1;
    // The coins and the debris burst need both conditions, while the kill tally above needs only
    // the player's kill.
    if (hack_danger == 0 && players_kill()) {
        spawn(g, x, y, kinds::kDebrisBurst);
        coin_give = coin_give + 10;
        coin1 = coin1.number() + 30;
    }
    air_burst(g, x, y);
}

void EnemyHelicopter::fields(FieldVisitor& v) {
    Target::fields(v);
    v("fly", fly)("up", up)("fals", fals)("tamer", tamer)("p", p)("rand", rand)("rand2", rand2);
    v("missle", missle)("tt", tt);
}

// ---- the enemy flare ------------------------------------------------------------------------

void EnemyFlare::on_create() {
    Game& g = game();
    timer_set(0, g.random().real(15, 25));
    size = g.random().real(1, 1.5);
    image_xscale = image_yscale = size;
    timer_set(1, 1);
    motion_set(g.random().real(0, 180), g.random().real(2, 5));
    depth = ground_depth(g) - 13;
}

void EnemyFlare::on_timer(int n) {
    Game& g = game();
    if (n == 0) {
        gravity = 0.1;
    } else if (n == 1) {
        g.particles().effect(E::Spark, x, y, 0, Color{255, 200, 120}, true);
        size -= 0.04;
        // Sets the flare's life: one that starts at size 1 is at 0.12 after 22 shrinks and goes at
        // the 23rd, about 45 ticks in. Gravity joins after 15 to 25 ticks, so it flies straight
        // before it drops.
        if (size < 0.1) {
            destroy();
            return;
        }
        image_xscale = image_yscale = size;
        timer_set(1, 2);
    }
}

void EnemyFlare::fields(FieldVisitor& v) { v("size", size); }

void register_drone_heli_types() {
    auto& r = TypeRegistry::get();
    r.add<Drone>(kinds::kDrone)
        .sprite("drone_sp")
        .collides(
            {kinds::kJetRound, kinds::kGuidedMissile, kinds::kTower, kinds::kGround, kinds::kPlayerJetFamily, kinds::kWingman});
    r.add<EnemyHelicopter>(kinds::kEnemyHelicopter)
        .sprite("enemy_heli_sp")
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kJetRocket, kinds::kGuidedMissile, kinds::kPlayerJetFamily,
                   kinds::kGroundBlast, kinds::kGround, kinds::kOilDerrick});
    // The decoy family as parent lets code that looks for decoys find these flares.
    r.add<EnemyFlare>(kinds::kEnemyFlare).parent(kinds::kDecoyFamily).sprite("enemy_flare_sp");
}

}  // namespace sortie
