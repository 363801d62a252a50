/*
 * Flies the missiles from launch to burst. While in flight a missile keeps a point to chase in tx
 * and ty, refreshes it from flares, aircraft or other missiles, and turns towards it by a limited
 * amount. A contact is looked up in the table of its own class; the handler spawns the burst that
 * suits the partner and calls destroy, and on_destroy adds the common ending. Rows set the numbers
 * and the kind for the enemy and the scripted missiles, and the kind then selects among branches
 * in shared methods. Ground bursts of these two run inside a FireScope that marks the fire as not
 * the player's.
 */
#include "battlefield/missiles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {

using E = ParticleWorld::Effect;

namespace {

// What the enemy's and the allies' missiles do on touching a kind.
enum class MissileMeets { Aircraft, Tower, Flare, Ground, Obstacle, AllyRound, Missile };
using MissileContact = ContactRow<MissileMeets>;
// clang-format off
constexpr MissileContact kEnemyMissileContacts[] = {
    {kinds::kPlayerJetFamily, MissileMeets::Aircraft},
    {kinds::kTower,           MissileMeets::Tower},
    {kinds::kPlayerFlare,     MissileMeets::Flare},
    {kinds::kGround,          MissileMeets::Ground},
    {kinds::kObstacle,        MissileMeets::Obstacle},
    {kinds::kAlliedGunRound,  MissileMeets::AllyRound},
    {kinds::kGuidedMissile,   MissileMeets::Missile},
};
// Obstacles and guided missiles have no row here, so a scripted missile flies through both.
constexpr MissileContact kScriptedMissileContacts[] = {
    {kinds::kPlayerJetFamily, MissileMeets::Aircraft},
    {kinds::kTower,           MissileMeets::Tower},
    {kinds::kPlayerFlare,     MissileMeets::Flare},
    {kinds::kGround,          MissileMeets::Ground},
    {kinds::kAlliedGunRound,  MissileMeets::AllyRound},
};
// The enemy's missiles, its fighters and its flares.
constexpr MissileContact kAlliedMissileContacts[] = {
    {kinds::kEnemyMissiles, MissileMeets::Missile},
    {kinds::kFighters,      MissileMeets::Aircraft},
    {kinds::kEnemyFlare,    MissileMeets::Flare},
};
// clang-format on

// The aircraft an enemy missile chases when no flare draws it: the wingman
// before the player's jet.
bool aim_at_aircraft(Game& g, double& tx, double& ty) {
    // With neither aircraft present, tx and ty are left as they were, so the missile flies on to
    // the last known point.
    Instance* a = first_of(g, kinds::kWingman);
    if (!a) a = first_of(g, kinds::kPlayerJetFamily);
    if (!a) return false;
    tx = a->x, ty = a->y;
    return true;
}

// clang-format off
//                                           kind                          turn cap  growth accel   life
const MissileRow kHoming      {MissileRow::Kind::Homing,       {8, 25, 0.08, 0.25},  200, 280};
// Turns half as sharply as the other two, 4 against 8, but is faster and lives longer. At its cap
// of 28 the 7000 of SamSite::kReach takes 250 frames, well inside the shortest life of 900; a life
// of 200 could run out on the way.
const MissileRow kSurfaceToAir{MissileRow::Kind::SurfaceToAir, {4, 28, 0.08, 0.25},  900, 1580};
// The numbers are those of kHoming. The kind alone sets the rocket apart, through its bursts and
// its lack of a launch guard on the ground.
const MissileRow kRocket      {MissileRow::Kind::Rocket,       {8, 25, 0.08, 0.25},  200, 280};

// These rows hold no life span. Of the three kinds only Repeating ends by a timer, which on_create
// arms.
const ScriptedMissileRow kHeld     {ScriptedMissileRow::Kind::Held,      {5,  25, 0.08, 0.5}};
const ScriptedMissileRow kRepeating{ScriptedMissileRow::Kind::Repeating, {2,  30, 0.1,  0.5}};
const ScriptedMissileRow kShootDown{ScriptedMissileRow::Kind::ShootDown, {10, 25, 0.08, 0.5}};
// clang-format on

}  // namespace

// ---- the class and its members -----------------------------------------------------------

void EnemyMissile::on_create() {
    Game& g = game();
    // Without a jet, tx and ty keep their initial values until choose_target finds something to
    // chase.
    if (Instance* jet = first_of(g, kinds::kPlayerJetFamily)) tx = jet->x, ty = jet->y;
    sp = 5;
    tr = 1;
    timer_set(kLifeTimer, g.random().real(row().life_min, row().life_max));
    // Until this timer clears tr, contacts with obstacles, and for kinds other than the rocket
    // with the ground, are ignored. A small site spawns its missile only 10 from its own position,
    // where it could otherwise burst at launch.
    timer_set(kGuardTimer, kGuardFrames);
    set_speed(g.random().real(5, 10));
    depth = ground_depth(g) - 12;
    const int s = g.sound_index("enemy_missile_sound");
    const double gain = std::max(0.0, sound_vulom.number() - 0.3);
    if (s >= 0) {
        const SoundHandle h = g.audio().play(s, false, 2, gain, g.random().real(0, 4));
        // Only the surface-to-air kind keeps the handle, so on_destroy cuts short only its launch
        // sound; the others play out.
        if (row().kind == MissileRow::Kind::SurfaceToAir) launch_sound_ = h;
    }
    g.particles().effect(E::Explosion, x, y, row().kind == MissileRow::Kind::SurfaceToAir ? 1 : 0,
                         colors::gray, true);
}

// Runs at every unpaused step, so a decoy can draw the missile off in mid-flight. The first match
// wins: a guided missile under 900 for the surface-to-air kind, then a flare under 400, then the
// wingman, then the jet. A flare at 399 is preferred even to a jet at 50.
void EnemyMissile::choose_target() {
    Game& g = game();
    if (row().kind == MissileRow::Kind::SurfaceToAir && gap_to(*this, kinds::kGuidedMissile) < 900) {
        // A gap under 900 is taken as proof that a guided missile exists, so the pointer is used
        // without a null test. The flare below is treated the same way.
        Instance* m = first_of(g, kinds::kGuidedMissile);
        tx = m->x, ty = m->y;
        return;
    }
    if (gap_to(*this, kinds::kPlayerFlare) < 400) {
        Instance* f = first_of(g, kinds::kPlayerFlare);
        tx = f->x, ty = f->y;
        return;
    }
    aim_at_aircraft(g, tx, ty);
}

void EnemyMissile::on_step() {
    Game& g = game();
    // Stops the movement and leaves before homing, so sp and the target point are kept for when
    // play resumes. The timers have no such test, and a missile's life can run out during a pause.
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    choose_target();
    homing_turn(*this, sp, tx, ty, row().homing);
    if (g.random().real(0, 5) < 1) g.particles().effect(E::Spark, x, y, 0, Color{255, 170, 60}, true);
}

void EnemyMissile::on_timer(int n) {
    if (n == kLifeTimer) destroy();
    else if (n == kGuardTimer) tr = 0;
}

void EnemyMissile::hit_jet(Instance& jet) {
    Game& g = game();
    // A hit is charged once, at the jet's own price: 25 for a homing missile
    // of the class, 150 for the fast surface-to-air missile.
    const bool sam = row().kind == MissileRow::Kind::SurfaceToAir;
    // The rocket adds one burst and leaves the jet its speed. The other kinds add two and stop the
    // jet, and the surface-to-air kind sets a third on the jet itself.
    if (row().kind == MissileRow::Kind::Rocket) {
        spawn(g, x, y, kinds::kAirBurst);
    } else {
        spawn(g, x, y, kinds::kAirBurst);
        spawn(g, x, y, kinds::kAirBurst);
        jet.set_hspeed(0);
        jet.set_vspeed(0);
    }
    if (sam) spawn(g, jet.x, jet.y, kinds::kAirBurst);
    // A jet already at -1 or below is not charged again, though the missile still bursts on it; a
    // jet at 0 is still charged.
    if (joon_of(jet) > -1) lose_joon(jet, sam ? 150 : 25);
    aircraft_hit_sound(g);
    destroy();
}

void EnemyMissile::burst_on_ground() {
    Game& g = game();
    // Lives until the function returns, so that the destroy call at the end, with the burst that
    // on_destroy spawns, falls inside it too.
    const FireScope enemy(FiredBy::Others);
    if (row().kind == MissileRow::Kind::Rocket) {
        rocket_sound(g);
        rocket_blast_draw(g, x, y);
    } else {
        spawn(g, x, y, kinds::kRocketBlast1);
        spawn(g, x, y, kinds::kRocketBlast2);
        spawn(g, x, y, kinds::kRocketBlast3);
    }
    destroy();
}

void EnemyMissile::on_collision(Instance& other, int kind) {
    Game& g = game();
    const bool rocket = row().kind == MissileRow::Kind::Rocket;
    // The allied missile has no row in this table: AlliedMissile::on_collision handles that
    // meeting and destroys this missile from its side.
    const MissileContact* c = contact_row(kEnemyMissileContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case MissileMeets::Aircraft: hit_jet(other); break;
        case MissileMeets::Tower:
            if (rocket) {
                // A draw under 20 out of 40 shows the air burst on about half the rocket's tower
                // hits; the sound comes with all of them.
                if (g.random().real(0, 40) < 20) air_burst(g, x, y);
                rocket_sound(g);
            } else {
                spawn(g, x, y, kinds::kMissileBurst);
            }
            destroy();
            break;
        case MissileMeets::Flare:
            spawn(g, x, y, rocket ? kinds::kAirBurst2 : kinds::kMissileBurst);
            destroy();
            break;
        case MissileMeets::Ground:
            // The fighters' missile has no guard on the ground.
            if (rocket || tr == 0) burst_on_ground();
            break;
        case MissileMeets::Obstacle:
            // Here the guard binds the rocket as well, unlike on the ground.
            if (tr == 0) burst_on_ground();
            break;
        case MissileMeets::AllyRound:
            spawn(g, x, y + 5, kinds::kAirBurst2);
            other.destroy();
            destroy();
            break;
        case MissileMeets::Missile:
            // The two extra bursts are for the surface-to-air kind alone, but whatever the kind,
            // both missiles are gone after the contact.
            if (row().kind == MissileRow::Kind::SurfaceToAir) {
                spawn(g, x, y, kinds::kAirBurst);
                spawn(g, x, y, kinds::kAirBurst);
            }
            other.destroy();
            destroy();
            break;
        default: break;
    }
}

// The common ending, whether a contact, the life timer or another object's handler destroyed the
// missile. It adds to what the handler has spawned: a homing missile that meets a flare leaves two
// kMissileBurst, one from on_collision and one from here.
void EnemyMissile::on_destroy() {
    Game& g = game();
    explosion_sound(g, 5);
    spawn(g, x, y, kinds::kMissileBurst);
    if (launch_sound_) g.audio().stop(launch_sound_);
    rocket_blast_draw(g, x, y);
    g.particles().clear_effects();
}

void EnemyMissile::fields(FieldVisitor& v) { v("tx", tx)("ty", ty)("sp", sp)("tr", tr); }

// ---- scripted missiles --------------------------------------------------------------------

void ScriptedMissile::on_create() {
    Game& g = game();
    if (Instance* jet = first_of(g, kinds::kPlayerJetFamily)) tx = jet->x, ty = jet->y;
    sp = 5;
    set_speed(0);
    depth = ground_depth(g) - 12;
    static constexpr Range kPeriod[] = {{5, 20}, {5, 15}, {5, 10}};
    // The table has three entries, so difficulty_index must return 0 to 2. The upper bound falls
    // from 20 to 10 frames along it, so a higher index gives a missile that corrects its aim more
    // often on average.
    const Range p = kPeriod[difficulty_index()];
    // Drawn once and kept, so a missile retargets at this same interval for its whole life.
    v = g.random().real(p.lo, p.hi);
    switch (row().kind) {
        // A held missile arms no timer and stays where it is until its ScriptedSite sets the field
        // to 1 and starts the retarget timer.
        case ScriptedMissileRow::Kind::Held: long_ = 0; break;
        case ScriptedMissileRow::Kind::Repeating:
            long_ = 1;
            // For these first 20 frames the missile flies at the point where the jet was at
            // launch.
            timer_set(kRetargetTimer, 20);
            timer_set(kLifeTimer, 500);
            break;
        case ScriptedMissileRow::Kind::ShootDown: long_ = 1; break;
    }
}

void ScriptedMissile::retarget() {
    Game& g = game();
    // Armed before anything else because several paths below return early; one that missed it
    // would end the retargeting.
    timer_set(kRetargetTimer, v);
    // There is no distance test as in EnemyMissile, so a flare anywhere draws the missile.
    if (Instance* f = first_of(g, kinds::kPlayerFlare)) {
        tx = f->x, ty = f->y;
        return;
    }
    const bool wingman = any_of(g, kinds::kWingman);
    // With no wingman the repeating kind takes the jet directly, and without a jet it heads for
    // (0, 0).
    if (row().kind == ScriptedMissileRow::Kind::Repeating && !wingman) {
        if (Instance* jet = first_of(g, kinds::kPlayerJetFamily)) tx = jet->x, ty = jet->y;
        else tx = ty = 0;
        return;
    }
    const double dw = gap_to(*this, kinds::kWingman), dj = gap_to(*this, kinds::kPlayerJetFamily);
    // Equal gaps send the missile to (0, 0). Otherwise the nearer kind wins: a wingman at 600
    // beats a jet at 900. The result of nearest is used without a null test, so the case of two
    // absent kinds has to be caught here, by their gaps comparing equal.
    if (approx_eq(dw, dj)) {
        tx = ty = 0;
        return;
    }
    Instance* a =
        dw < dj ? g.nearest(*this, kinds::kWingman) : g.nearest(*this, kinds::kPlayerJetFamily);
    tx = a->x, ty = a->y;
}

void ScriptedMissile::on_step() {
    Game& g = game();
    // Holds back an unreleased missile entirely: no homing and no trail.
    if (long_ != 1) return;
    // This kind follows the jet afresh at every step instead of by the retarget timer, so neither
    // flares nor the wingman draw it off. With the jet gone it returns before the pause test and
    // keeps its last speed and heading.
    if (row().kind == ScriptedMissileRow::Kind::ShootDown) {
        Instance* jet = first_of(g, kinds::kPlayerJetFamily);
        if (!jet) return;
        tx = jet->x, ty = jet->y;
    }
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    homing_turn(*this, sp, tx, ty, row().homing);
    g.particles().effect(E::Firework, x, y, 0, colors::white, true);
}

void ScriptedMissile::on_timer(int n) {
    if (n == kRetargetTimer && row().kind != ScriptedMissileRow::Kind::ShootDown) {
        retarget();
    } else if (n == kLifeTimer && row().kind == ScriptedMissileRow::Kind::Repeating) {
        // Opened before the blast and in force through destroy, so the whole end of an expired
        // missile falls under the same side.
        const FireScope enemy(FiredBy::Others);
        rocket_sound(game());
        rocket_blast_draw(game(), x, y);
        destroy();
    }
}

void ScriptedMissile::on_collision(Instance& other, int kind) {
    Game& g = game();
    const MissileContact* c = contact_row(kScriptedMissileContacts, kind);
    if (!c) return;
    if (row().kind == ScriptedMissileRow::Kind::ShootDown) {
        if (c->meets != MissileMeets::Aircraft) return;
        // The lines below still read x and y, so destroy has to leave the instance readable until
        // the handler returns. The tower case further down relies on this too.
        destroy();
        // Up to 1, the jet stays in play with joon set to 20; above that it is destroyed. The
        // pilot appears either way.
        if (no_anim <= 1 + kEpsilon) set_field(other, "joon", 20);
        else other.destroy();
        g.particles().effect(E::Firework, x, y, 0, Color{255, 230, 60}, true);
        spawn(g, x, y, kinds::kEnemyPilot);
        return;
    }
    switch (c->meets) {
        case MissileMeets::Aircraft:
            if (g.random().real(0, 40) < 20) air_burst(g, x, y);
            rocket_sound(g);
            destroy();
            other.set_hspeed(0);
            other.set_vspeed(0);
            // The loss varies between 50 and 100, against the fixed 25 or 150 of the enemy
            // missiles, so two hits cost at least 100.
            lose_joon(other, g.random().real(50, 100));
            break;
        case MissileMeets::Tower:
            destroy();
            spawn(g, x, y, kinds::kMissileBurst);
            rocket_sound(g);
            break;
        case MissileMeets::Flare:
            spawn(g, x, y, kinds::kMissileBurst);
            destroy();
            break;
        // No launch guard here: touching the ground ends the flight at any time.
        case MissileMeets::Ground: {
            const FireScope enemy(FiredBy::Others);
            rocket_sound(g);
            rocket_blast_draw(g, x, y);
            destroy();
            break;
        }
        case MissileMeets::AllyRound:
            spawn(g, x, y + 5, kinds::kAirBurst2);
            other.destroy();
            destroy();
            break;
        default: break;
    }
}

void ScriptedMissile::on_destroy() {
    Game& g = game();
    explosion_sound(g, 5);
    spawn(g, x, y, kinds::kMissileBurst);
    g.particles().clear_effects();
}

// The parameter is called f because v is a member here, the retarget interval. ScriptedSite sets
// "long" by this name to release a held missile, so the two spellings must agree.
void ScriptedMissile::fields(FieldVisitor& f) { f("tx", tx)("ty", ty)("sp", sp)("long", long_)("v", v); }

// ---- the pilot of the shoot-down ------------------------------------------------------------

void EjectedPilot::on_create() {
    Game& g = game();
    // Starts up and to the left, straight up, or up and to the right, with equal odds.
    motion_set(g.random().choice(135.0, 90.0, 45.0), g.random().real(0.5, 2));
    fate = g.random().real(0, 100);
    g.particles().effect(E::Smoke, x, y, 1, colors::white, true);
    timer_set(0, 20);
}

void EjectedPilot::on_timer(int n) {
    if (n == 0) {
        image_speed = 0;
        gravity = 0.01;
        // A fate over 25, about three in four, leads to timer 1, which halts the pilot and removes
        // gravity. The others get timer 2, which also halts them but then lets them fall at 0.1,
        // ten times the pull set here.
        timer_set(fate > 25 ? 1 : 2, 60);
    } else if (n == 1 || n == 2) {
        set_hspeed(0);
        set_vspeed(0);
        gravity = n == 1 ? 0 : 0.1;
    }
}

void EjectedPilot::on_collision(Instance& other, int) {
    if (other.is(kinds::kGround)) destroy();
}

void EjectedPilot::fields(FieldVisitor& v) { v("fate", fate); }

// ---- the allied missile --------------------------------------------------------------------

void AlliedMissile::on_create() {
    Game& g = game();
    play_at_sound_volume(g, "miss_racket_shot_sound", 2);
    // A point straight above the launcher at y 0, so the missile climbs until it finds a target.
    tx = x, ty = 0;
    timer_set(kTickTimer, 1);
    timer_set(kLifeTimer, kLifeFrames);
    depth = ground_depth(g) - 12;
}

void AlliedMissile::on_step() {
    if (!paused()) game().particles().effect(E::Smoke, x, y, 0, Color{255, 214, 120}, false);
}

void AlliedMissile::on_timer(int n) {
    Game& g = game();
    if (n == kLifeTimer) {
        destroy();
        return;
    }
    if (n != kTickTimer) return;
    // Adds half a unit per tick: from rest the limit of 20 takes 40 ticks, or 120 frames at three
    // frames a tick. A pause zeroes the speed below, so the build-up starts over afterwards.
    if (speed() < 20 - kEpsilon) set_speed(speed() + 0.5);
    gravity = 0;
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        timer_set(kTickTimer, 2);
        return;
    }
    // An enemy flare outranks a fighter at any distance. The tick also comes every 2 frames
    // instead of 3, so the missile turns and gathers speed faster behind a flare.
    if (Instance* flare = first_of(g, kinds::kEnemyFlare)) {
        tx = flare->x, ty = flare->y;
        timer_set(kTickTimer, 2);
    } else {
        // The nearest of the class, and of mig23_obj1 by itself: a fighter
        // of the faster kind is both, so the two are equally far and the
        // missile goes for an enemy missile instead, as the rule has it.
        const double d23 = gap_to(*this, kinds::kFighters), d1 = gap_to(*this, kinds::kMig23b);
        if (!approx_eq(d23, d1)) {
            Instance* f =
                d23 < d1 ? g.nearest(*this, kinds::kFighters) : g.nearest(*this, kinds::kMig23b);
            tx = f->x, ty = f->y;
        } else if (gap_to(*this, kinds::kEnemyMissiles) < 500) {
            Instance* m = g.nearest(*this, kinds::kEnemyMissiles);
            tx = m->x, ty = m->y;
        }
        // If neither a fighter nor an enemy missile was chosen, tx and ty still hold the last
        // point, and the missile goes on steering for it.
        timer_set(kTickTimer, 3);
    }
    // Turns by up to 10 degrees a tick, so a quarter turn takes 9 ticks: 27 frames after a
    // fighter, 18 after a flare.
    set_direction(angle_rotate(direction(), geom::point_direction(x, y, tx, ty), 10));
    image_angle = direction();
}

void AlliedMissile::on_collision(Instance& other, int kind) {
    Game& g = game();
    const MissileContact* c = contact_row(kAlliedMissileContacts, kind);
    if (!c) return;
    switch (c->meets) {
        // Only the enemy missile is destroyed; this one flies on and can stop another or still
        // reach a fighter.
        case MissileMeets::Missile:
            spawn(g, x, y, kinds::kAirBurst2);
            other.destroy();
            break;
        case MissileMeets::Aircraft:
            // Its strike on a fighter: as the player's guided missile's, the
            // fighter goes down at once and the missile with it; an ally's kill
            // pays the player nothing.
            air_burst(g, other.x, other.y);
            destroy_by_others(other);
            destroy();
            break;
        // Both are used up here, so one flare costs one missile.
        case MissileMeets::Flare:
            spawn(g, x, y, kinds::kAirBurst2);
            other.destroy();
            destroy();
            break;
        default: break;
    }
}

// One that has missed and left the world is gone, with no blast out there.
void AlliedMissile::on_end_step() {
    // The margin of 100 leaves a missile that strays just past the edge the chance to turn back.
    if (outside_room(100)) destroy(false);
}

void AlliedMissile::on_destroy() {
    Game& g = game();
    g.particles().clear_effects();
    // Four in twenty, so about one missile in five adds this burst to the debris that follows.
    if (g.random().real(0, 20) < 4) spawn(g, x, y, kinds::kDebrisBurst);
    spawn(g, x, y, kinds::kDebrisWheel);
    spawn(g, x + g.random().real(0, 60), y + g.random().real(0, 30), kinds::kDebrisPlate);
    spawn(g, x, y, kinds::kShockRing);
}

void AlliedMissile::fields(FieldVisitor& v) { v("tx", tx)("ty", ty); }

// ---- registration --------------------------------------------------------------------------

void register_missile_types() {
    auto& r = TypeRegistry::get();
    r.add<EnemyMissile>(kinds::kEnemyMissiles)
        .sprite("enemy_missile_sp")
        .row(&kHoming)
        .collides({kinds::kPlayerJetFamily, kinds::kTower, kinds::kPlayerFlare, kinds::kGround, kinds::kObstacle, kinds::kAlliedGunRound,
                   kinds::kGuidedMissile});
    // As children of kEnemyMissiles this type and the next count wherever that kind is named, so
    // the allied missile hunts and destroys them as well.
    r.add<EnemyMissile>(kinds::kSamMissile).parent(kinds::kEnemyMissiles).sprite("sam_missile_sp").row(&kSurfaceToAir);
    r.add<EnemyMissile>(kinds::kFighterMissile).parent(kinds::kEnemyMissiles).sprite("fighter_missile_sp").row(&kRocket);
    // Not members of the class: they carry their own handler for every
    // partner the class names, and no weapon or warning names them.
    r.add<ScriptedMissile>(kinds::kStoryMissile)
        .sprite("story_missile_sp")
        .row(&kHeld)
        .collides({kinds::kPlayerJetFamily, kinds::kTower, kinds::kPlayerFlare, kinds::kGround, kinds::kAlliedGunRound});
    r.add<ScriptedMissile>(kinds::kStoryMissile2)
        .sprite("story_missile_sp")
        .row(&kRepeating)
        .collides({kinds::kPlayerJetFamily, kinds::kTower, kinds::kPlayerFlare, kinds::kGround, kinds::kAlliedGunRound});
    // The jet is the only partner listed, in line with on_collision, which ignores other contacts
    // for this kind: ground, towers and flares do not stop it.
    r.add<ScriptedMissile>(kinds::kShootDownMissile).sprite("story_missile_sp").row(&kShootDown).collides({kinds::kPlayerJetFamily});
    r.add<EjectedPilot>(kinds::kEnemyPilot).sprite("enemy_pilot_sp").collides({kinds::kGround});
    r.add<AlliedMissile>(kinds::kAlliedMissile)
        .sprite("allied_missile_sp")
        .collides({kinds::kEnemyMissiles, kinds::kFighters, kinds::kEnemyFlare});
}

}  // namespace sortie
