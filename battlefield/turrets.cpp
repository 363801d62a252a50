/*
 * Guns that aim and fire on their own timers, the rounds and shells they send out, and the mounts
 * and nest that carry a gun and take it with them when they fall. One class serves all the guns: a
 * constant row per type says whom it aims at, how far it reaches, how often it fires and with
 * what. Each step turns the gun and each run of its timer tries a shot and arms the next one.
 * Rounds and mounts look up the touched kind in a contact table and act on the outcome found
 * there. The registration at the end ties kinds to class, sprite, row and collision list.
 */
#include "battlefield/turrets.hpp"

#include <cmath>

#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "engine/value.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

using Aim = TurretRow::Aim;
using Fires = TurretRow::Fires;

// clang-format off
//                                   aim                range         story  period      fires              muzzle yscale
constexpr TurretRow kTerbar1        {Aim::Jet,          {350, 800},   0,     {2, 6},     Fires::Ter1,       20,    1};
constexpr TurretRow kTankMg         {Aim::Jet,          {350, 800},   0,     {10, 20},   Fires::Ter1,       20,    1};
constexpr TurretRow kShipMg         {Aim::Jet,          {350, 800},   0,     {10, 20},   Fires::Ter1,       20,    1};
constexpr TurretRow kTankFlak       {Aim::Jet,          {500, 800},   0,     {15, 30},   Fires::Flak,       20,    1};
// Equal bounds make the reach a fixed 750 outside the story mode; in it the 1300 replaces the draw
// altogether.
constexpr TurretRow kMountFlak      {Aim::Jet,          {750, 750},   1300,  {10, 20},   Fires::Flak,       20,    1};
constexpr TurretRow kShip1Flak      {Aim::Jet,          {450, 900},   0,     {5, 10},    Fires::Flak,       20,    1};
constexpr TurretRow kShip2Flak      {Aim::Jet,          {450, 900},   0,     {3, 8},     Fires::Flak,       20,    1};
constexpr TurretRow kHeliMountMg    {Aim::Helicopter,   {350, 800},   0,     {2, 6},     Fires::HeliRound,  20,    0.5};
// This range is drawn once, when the gun is created, and kept in v, so two guns of the type can
// differ in reach but one gun does not change.
constexpr TurretRow kHeliVehicleMg  {Aim::HeliOrSoldier, {800, 1005}, 0,     {2, 6},     Fires::HeliRound,  10,    1};
// The zero range does not keep this gun silent: allied_tick holds its own distances and never
// reads the one here.
constexpr TurretRow kAlliedAa       {Aim::Allied,       {0, 0},       0,     {2, 6},     Fires::Ter11,      20,    1};
constexpr TurretRow kAlliedNestGun  {Aim::Fixed,        {1000, 1000}, 0,     {10, 10},   Fires::IranRound,  10,    0.5};

//                                turret                  dy  rocket             rocket ends  bomb
constexpr MountRow kGunMount     {kinds::kGunMount,              5,  kinds::kJetRocket,      true,        false};
// With the third value false the helicopter's rocket is not ended by the mount it destroys, unlike
// the jet's rocket on the other mounts.
constexpr MountRow kHeliMount    {kinds::kHeliMount,   5,  kinds::kHeliRocket, false,       false};
constexpr MountRow kFlakMount    {kinds::kFlakMount,     0,  kinds::kJetRocket,      true,        true};
constexpr MountRow kAlliedMount  {kinds::kAlliedMount,             5,  kinds::kJetRocket,      true,        false};
// clang-format on

// What the guns' rounds and shells do on touching a kind.
enum class ShotMeets { Jet, Ground, Obstacle, Fighter };
using ShotContact = ContactRow<ShotMeets>;
// What the mounts and the allies' nest do on touching a kind.
enum class MountMeets { Round, Rocket, Bomb, Blast, RifleRound, RifleRoundAtAllies };
using MountContact = ContactRow<MountMeets>;
// clang-format off
constexpr ShotContact kShotContacts[] = {
    {kinds::kPlayerJetFamily, ShotMeets::Jet},
    {kinds::kGround,          ShotMeets::Ground},
    {kinds::kObstacle,        ShotMeets::Obstacle},
    {kinds::kFighters,        ShotMeets::Fighter},
};
// The mounts and the nest share this table, so a row here is only a possible outcome: each handler
// lets the outcomes that are not its own fall through to its default case.
constexpr MountContact kMountContacts[] = {
    {kinds::kJetRound,           MountMeets::Round},
    {kinds::kJetRocket,          MountMeets::Rocket},
    {kinds::kHeliRocket,         MountMeets::Rocket},
    {kinds::kBomb,               MountMeets::Bomb},
    {kinds::kGroundBlast,        MountMeets::Blast},
    {kinds::kRifleRound,         MountMeets::RifleRound},
    {kinds::kRifleRoundAtAllies, MountMeets::RifleRoundAtAllies},
};
// clang-format on

double range_draw(Game& g, const Range& r) { return g.random().real(r.lo, r.hi); }

// The nearest instance of a kind within `range` of `self` by the gap between boxes.
Instance* within(Game& g, const Instance& self, std::string_view kind, double range) {
    // Gives null both when no such instance exists and when the nearest one is too far. The test
    // is strict, so a gap of exactly `range` is out of reach.
    Instance* near = g.nearest(self, kind);
    return near && g.box_distance(self, *near) < range ? near : nullptr;
}

}  // namespace

// ---- turrets -------------------------------------------------------------------------

void Turret::on_create() {
    // The fixed gun gets its pose once and leaves early, since on_step never turns it. The others
    // start at 60 degrees and wait 5 to 10 frames, drawn at random, before their first try.
    Game& g = game();
    const TurretRow& r = row();
    image_speed = 0;
    image_yscale = r.yscale;
    if (r.aim == Aim::Fixed) {
        image_angle = 0;
        image_xscale = -1;  // it looks and fires to the left
        timer_set(kFireTimer, 10);
        return;
    }
    image_angle = 60;
    if (r.aim == Aim::Helicopter) image_xscale = 0.5;  // half width until its first aim
    if (r.aim == Aim::HeliOrSoldier) v = range_draw(g, r.range);
    timer_set(kFireTimer, g.random().real(5, 10));
}

// Turns the gun without ever showing it upside down: a target on the left mirrors the sprite and
// the angle is taken back by 180. For a direction of 150 the cosine is negative, so the scale
// becomes -1 and the angle -30.
void Turret::aim_at(double px, double py) {
    const double dir = geom::point_direction(x, y, px, py);
    const double c = std::cos(dir * M_PI / 180);
    // Straight up or down has no left or right side, so the gun keeps the pose it had.
    if (std::fabs(c) < 1e-9) return;
    const int s = c > 0 ? 1 : -1;
    image_xscale = s;
    image_angle = s == 1 ? dir : dir - 180;
}

// The muzzle lies `muzzle` along the barrel, with the sign turned when the sprite is mirrored.
// With length 20, scale -1 and angle -30 it is about 17.3 left of the gun and, by muzzle_y, 10
// above it.
double Turret::muzzle_x() const {
    const double L = row().muzzle, a = image_angle * M_PI / 180;
    return image_xscale >= 0 ? x + L * std::cos(a) : x - L * std::cos(a);
}
// Both coordinates depend on the present angle and scale, so aim first and read the muzzle
// afterwards.
double Turret::muzzle_y() const {
    const double L = row().muzzle, a = image_angle * M_PI / 180;
    return image_xscale >= 0 ? y - L * std::sin(a) : y + L * std::sin(a);
}

// The aim step runs while the game is paused too: a frozen battle still
// watches the jet.
void Turret::on_step() {
    Game& g = game();
    const TurretRow& r = row();
    switch (r.aim) {
        case Aim::Jet:
        case Aim::Helicopter: {
            const std::string_view kind = r.aim == Aim::Jet ? kinds::kPlayerJetFamily : kinds::kPlayerHelicopterFamily;
            // No range applies to the aim: the gun follows a target it cannot yet fire at, and
            // holds its last pose when there is none.
            if (Instance* t = g.first(kind)) aim_at(t->x, t->y);
            return;
        }
        case Aim::HeliOrSoldier: {
            // The helicopter goes before the soldier. With neither in reach tx and ty stay as they
            // were, so the gun keeps pointing at the last place it noted.
            if (Instance* h = within(g, *this, kinds::kPlayerHelicopterFamily, v)) tx = h->x, ty = h->y;
            else if (Instance* s = within(g, *this, kinds::kAlliedSoldier, v)) tx = s->x, ty = s->y;
            if (g.exists(kinds::kPlayerHelicopterFamily)) aim_at(tx, ty);
            return;
        }
        case Aim::Allied:
        case Aim::Fixed: return;
    }
}

// The cases leave by break, not return, so that the timer is armed again at the bottom even when
// the game is paused or nothing was in reach. A return inside a case would silence the gun for
// good.
void Turret::on_timer(int n) {
    if (n != kFireTimer) return;
    Game& g = game();
    const TurretRow& r = row();
    switch (r.aim) {
        case Aim::Jet:
        case Aim::Helicopter: {
            const std::string_view kind = r.aim == Aim::Jet ? kinds::kPlayerJetFamily : kinds::kPlayerHelicopterFamily;
            // The reach is drawn anew for each try. With {350, 800} a jet at a gap of 500 is fired
            // on when the draw comes out above 500 and spared otherwise, so fire thickens as the
            // jet comes closer.
            const double range = r.story_range > 0 && in_mode(g, ModeController::Story) ? r.story_range : range_draw(g, r.range);
            if (!paused())
                if (Instance* t = within(g, *this, kind, range)) fire_at(*t);
            break;
        }
        case Aim::HeliOrSoldier:
            // Only the helicopter is fired on; a soldier in reach merely draws the barrel.
            if (!paused())
                if (Instance* h = within(g, *this, kinds::kPlayerHelicopterFamily, v)) fire_at(*h);
            break;
        case Aim::Allied:
            if (!paused()) allied_tick();
            break;
        case Aim::Fixed:
            // The nest's gun keeps firing whatever the pause flag says.
            if (within(g, *this, kinds::kHeliSoldier, 1000) || within(g, *this, kinds::kVehicles, 1000))
                spawn(g, x - 10, y, kinds::kAlliedRound);
            break;
    }
    // Drawn again after each try, which keeps guns of one type from firing in step; equal bounds
    // such as {10, 10} give a steady beat.
    timer_set(kFireTimer, range_draw(g, r.period));
}

// Called only from the timer, once a target has been found within reach. The pose is the one
// on_step left, so the round starts at the visible muzzle, but its course is worked out here or by
// the round itself.
void Turret::fire_at(Instance& target) {
    Game& g = game();
    const double mx = muzzle_x(), my = muzzle_y();
    switch (row().fires) {
        case Fires::Ter1:
            if (Instance* b = spawn(g, mx, my, kinds::kEnemyGunRound)) {
                gun_sound(g);
                // The scatter is sideways only, so it tells most on a target overhead. For one 400
                // above the muzzle the shot strays up to about 27 degrees; for one level with it
                // and 400 to the right, the aim point stays on the same line.
                const double ax = target.x + g.random().real(-200, 200), ay = target.y;
                b->motion_set(geom::point_direction(mx, my, ax, ay), 40);
            }
            break;
        // The shell picks its own course, speed and fuse in its on_create, so the target passed in
        // is not needed.
        case Fires::Flak: spawn(g, mx, my, kinds::kFlakShell); break;
        case Fires::HeliRound: spawn(g, mx, my, kinds::kMachineGunRound); break;
        // The guns with these rows do not come through here: allied_tick and the timer's fixed
        // case spawn their rounds.
        case Fires::Ter11:
        case Fires::IranRound: break;
    }
}

// Finds, turns and fires in one go, as on_step does nothing for this aim; between ticks the gun
// stands still.
void Turret::allied_tick() {
    Game& g = game();
    Instance* chosen = nullptr;
    // The order is the priority: a later kind is looked at only when the earlier ones are out of
    // reach. The first reach is drawn on each tick, the other two are fixed at 500.
    if (within(g, *this, kinds::kMig23b, g.random().real(500, 900))) chosen = g.first(kinds::kMig23b);
    else if (within(g, *this, kinds::kFighters, 500)) chosen = g.first(kinds::kFighters);
    else if (within(g, *this, kinds::kEnemyMissiles, 500)) chosen = g.first(kinds::kEnemyMissiles);
    if (!chosen) return;
    // Must come before the muzzle is read, or the round would leave from where the barrel pointed
    // on the last tick.
    aim_at(chosen->x, chosen->y);
    const double mx = muzzle_x(), my = muzzle_y();
    if (Instance* b = spawn(g, mx, my, kinds::kAlliedGunRound)) {
        const double ax = chosen->x + g.random().real(-200, 200), ay = chosen->y;
        b->motion_set(geom::point_direction(mx, my, ax, ay), 35);
    }
}

// ---- rounds --------------------------------------------------------------------------

void EnemyGunRound::on_create() {
    depth = ground_depth(game()) - 10;
    // The round's life: at the speed of 40 that fire_at gives it, 30 frames carry it about 1200,
    // beyond the 800 at which the longest-reaching gun firing it will open up.
    timer_set(0, 30);
}
void EnemyGunRound::on_step() {
    // A round that is not moving keeps its angle instead of taking one from a direction that means
    // nothing.
    if (speed() > 0) image_angle = direction();
}
void EnemyGunRound::on_timer(int n) {
    if (n == 0) destroy();
}
void EnemyGunRound::on_collision(Instance&, int kind) {
    // Only ground and obstacles end the round here; the jet is not in this type's collision list,
    // so its hit is not dealt with in this handler.
    const ShotContact* c = contact_row(kShotContacts, kind);
    if (c && (c->meets == ShotMeets::Ground || c->meets == ShotMeets::Obstacle)) destroy();
}

void FlakShell::on_create() {
    Game& g = game();
    depth = ground_depth(g) - 10;
    s = in_mode(g, ModeController::Story) ? g.random().real(35, 70) : g.random().real(35, 60);
    // The longest fuse grows with the speed. At 40 it runs 10 to 20 frames, so the shell bursts
    // 400 to 800 out; even the slowest, 35, allows 17.5, which keeps the upper bound above the
    // lower.
    timer_set(0, g.random().real(10, s / 2));
    gun_sound(g);
    // Without a jet the shell gets no motion and bursts where it was fired when the fuse runs out.
    if (Instance* jet = g.first(kinds::kPlayerJetFamily)) {
        const double ax = jet->x + g.random().real(0, 200) * g.random().choice(-1.0, 1.0);
        const double ay = jet->y + g.random().real(0, 100) * g.random().choice(-1.0, 1.0);
        motion_set(geom::point_direction(x, y, ax, ay), s);
        image_angle = direction();
    }
    tr = 0;
    // For its first 15 frames the shell passes through obstacles, so a gun standing among them can
    // fire out; timer 1 then sets tr and the next obstacle touched ends it.
    timer_set(1, 15);
}

// The fuse bursts the shell in the air, where a shot that missed would
// otherwise fly on out of the battle for ever.
void FlakShell::on_timer(int n) {
    if (n == 0) destroy();
    else if (n == 1) tr = 1;
}

void FlakShell::on_collision(Instance& other, int kind) {
    Game& g = game();
    const ShotContact* c = contact_row(kShotContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case ShotMeets::Jet:
            gun_hit_sound(g);
            hit_spark_at(g, x, y);
            // The damage is dealt before the shell is destroyed; the burst that follows comes from
            // on_destroy.
            lose_joon(other, 40);
            destroy();
            break;
        case ShotMeets::Ground: destroy(); break;
        case ShotMeets::Obstacle:
            if (tr == 1) destroy();
            break;
        case ShotMeets::Fighter: break;
    }
}

// Every end the shell makes for itself, by fuse, jet, ground or obstacle, goes through destroy, so
// the burst is spawned here once and not in each case.
void FlakShell::on_destroy() {
    Game& g = game();
    spawn(g, x, y, g.random().integer(0, 1) ? kinds::kFlakBurst2 : kinds::kFlakBurst1);
}

// Sets no course: whoever spawns the round has to give it its motion, as allied_tick does.
void AlliedRound::on_create() {
    depth = ground_depth(game()) - 10;
    gun_sound(game());
}
void AlliedRound::on_step() {
    if (speed() > 0) image_angle = direction();
}
// It has no life limit of its own: once it has left the room it is gone,
// tested after the frame's move so that it is never seen outside.
void AlliedRound::on_end_step() {
    // The margin of 300 lets the round get well past the edge before it goes.
    if (outside_room(300)) destroy();
}
void AlliedRound::on_collision(Instance& other, int kind) {
    Game& g = game();
    const ShotContact* c = contact_row(kShotContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case ShotMeets::Ground: destroy(); break;
        case ShotMeets::Fighter:
            gun_hit_sound(g);
            hit_spark_at(g, x, y);
            // Marked as others' fire, so that a fighter brought down by an ally is not put down to
            // the player.
            lose_joon(other, 5, FiredBy::Others);
            destroy();
            break;
        default: break;
    }
}

void FlakBurst::on_create() {
    Game& g = game();
    depth = ground_depth(g) - 15;
    image_index = 0;
    image_speed = 1;
    const double s = g.random().real(0.8, 1.3);
    image_xscale = image_yscale = s;
    image_angle = g.random().real(0, 360);
}

// ---- gun mounts ----------------------------------------------------------------------

void GunMount::on_create() {
    Game& g = game();
    const MountRow& r = row();
    joon = 100;
    image_speed = 0;
    depth = ground_depth(g) + 2;
    // The turret is created create_dy above the mount and moved onto the mount's own point at
    // once, so only its on_create sees the raised place. Depth and blend follow the mount's.
    if (Instance* t = spawn(g, x, y - r.create_dy, r.turret)) {
        t->x = x, t->y = y;
        t->depth = depth + 1;
        t->image_blend = image_blend;
        // Kept as a reference to be checked on use, because the turret is an instance of its own
        // and may be gone before the mount.
        yy_ = InstanceRef(t);
    }
}

void GunMount::after_loss() {
    // Exactly 1 point left still stands. From 100, 33 jet rounds at 3 each leave 1 and the mount
    // survives; the 34th brings it down. Blast contacts at 5 each need 20.
    if (joon < 1 - kEpsilon) destroy();
}

// Damage and destruction are settled at the moment of contact, so a mount needs no timer, unlike
// the nest below.
void GunMount::on_collision(Instance& other, int kind) {
    Game& g = game();
    const MountRow& r = row();
    const MountContact* c = contact_row(kMountContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case MountMeets::Round:
            joon -= 3;  // the round flies on
            after_loss();
            break;
        case MountMeets::Rocket:
            // Only the mount's own rocket destroys it.
            if (c->kind != r.rocket) break;
            // The rocket is ended first, and only where the row says so; the mount goes in either
            // case, whatever points it has left.
            if (r.rocket_ends) other.destroy();
            destroy();
            break;
        case MountMeets::Bomb:
            // Of the mounts only the flak one has this set, and only its type lists the bomb among
            // its collisions; both have to change together to let a bomb destroy another mount.
            if (!r.bomb_destroys) break;
            play_at_sound_volume(g, g.random().integer(0, 1) ? "racket_sound2" : "racket_sound1", 3);
            spawn(g, x, y, "racket_ex" + std::to_string(g.random().integer(1, 3)));
            destroy();
            break;
        case MountMeets::Blast:
            joon -= 5;
            after_loss();
            break;
        default: break;
    }
}

// Whatever brought the mount down, its turret goes with it; otherwise the gun would go on firing
// with nothing under it.
void GunMount::on_destroy() {
    spawn(game(), x, y + 20, kinds::kAirBurst2);
    if (Instance* t = yy_.get()) t->destroy();
}

void GunNest::on_create() {
    Game& g = game();
    joon = 100;
    image_speed = 0;
    depth = ground_depth(g) + 2;
    if (Instance* t = spawn(g, x, y, kinds::kAlliedTankMg)) {
        t->depth = depth - 1;
        gun_ = InstanceRef(t);
    }
    // Starts the 10-frame check that shows the smoke and ends the nest; the collision handler only
    // takes points off.
    timer_set(0, 10);
}

void GunNest::on_timer(int n) {
    if (n != 0) return;
    Game& g = game();
    if (joon < 40 - kEpsilon) g.particles().effect(ParticleWorld::Effect::SmokeUp, x, y - 20, 0, Color{12, 12, 12}, false);
    // The tolerance matters because losses of 0.1 and 0.5 add up inexactly and can leave a trace
    // above zero. After the destruction the return keeps the timer from being armed again.
    if (approx_le(joon, 0)) {
        destroy();
        return;
    }
    timer_set(0, 10);
}

// The enemy's rounds are others' fire: the nest they bring down is no kill
// of the player's, and nothing its end sets off is his.
void GunNest::on_collision(Instance& other, int kind) {
    const MountContact* c = contact_row(kMountContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case MountMeets::RifleRound:
            lose_joon(*this, 1, FiredBy::Others);
            other.destroy();
            break;
        case MountMeets::RifleRoundAtAllies:
            lose_joon(*this, 0.5, FiredBy::Others);
            other.destroy();
            break;
        // A blast can come from either side, so the loss is credited to whoever set it off. It
        // costs only 0.1 per contact, and the blast is not ended by it.
        case MountMeets::Blast: lose_joon(*this, 0.1, fire_of(other)); break;
        default: break;
    }
}

void GunNest::on_destroy() {
    Game& g = game();
    // The gun is a separate instance and would otherwise outlive its nest.
    if (Instance* t = gun_.get()) t->destroy();
    if (g.random().real(0, 10) < 1) spawn(g, x, y + 40, kinds::kFire);
    spawn(g, x - g.random().real(0, 10), y, kinds::kWreckFlare);
    static constexpr std::string_view kPick[] = {kinds::kWreckBlast, kinds::kWreckBlast2, kinds::kSparkBlast, ""};
    if (auto k = kPick[g.random().integer(0, 3)]; !k.empty()) spawn(g, x, y, k);
    explosion_sound(g, 6);
}

// ---- registration ---------------------------------------------------------------------

void register_turret_types() {
    // The registry is handed pointers to the rows, so these have to last as long as the types do;
    // the constants above live for the whole program.
    auto& r = TypeRegistry::get();
    // clang-format off
    r.add<Turret>(kinds::kGunMount).sprite("turret_mg_sp").row(&kTerbar1);
    // The machine guns share class and sprite; the row alone tells them apart, so a new gun needs
    // a row and a line here but no new class.
    r.add<Turret>(kinds::kTankMg).sprite("turret_mg_sp").row(&kTankMg);
    r.add<Turret>(kinds::kShipMg).sprite("turret_mg_sp").row(&kShipMg);
    r.add<Turret>(kinds::kTankFlak).sprite("turret_flak_sp").row(&kTankFlak);
    r.add<Turret>(kinds::kFlakMount).sprite("turret_flak_sp").row(&kMountFlak);
    r.add<Turret>(kinds::kShip1Flak).sprite("turret_flak_sp").row(&kShip1Flak);
    r.add<Turret>(kinds::kShip2Flak).sprite("turret_flak_sp").row(&kShip2Flak);
    r.add<Turret>(kinds::kHeliMount).sprite("turret_mg_sp").row(&kHeliMountMg);
    r.add<Turret>(kinds::kHeliVehicleMg).sprite("turret_mg_sp").row(&kHeliVehicleMg);
    r.add<Turret>(kinds::kAlliedMount).sprite("turret_allied_sp").row(&kAlliedAa);
    r.add<Turret>(kinds::kAlliedTankMg).sprite("turret_mg_sp").row(&kAlliedNestGun);

    // Keep each collision list in step with the contact table: a kind listed here without a row
    // there reaches the handler and is dropped.
    r.add<EnemyGunRound>(kinds::kEnemyGunRound).sprite("round_ter1_sp").collides({kinds::kGround, kinds::kObstacle});
    r.add<FlakShell>(kinds::kFlakShell).sprite("round_flak_sp").collides({kinds::kPlayerJetFamily, kinds::kGround, kinds::kObstacle});
    r.add<AlliedRound>(kinds::kAlliedGunRound).sprite("round_ter11_sp").collides({kinds::kGround, kinds::kFighters});
    r.add<FlakBurst>(kinds::kFlakBurst1).sprite("flak_burst1_sp");
    r.add<FlakBurst>(kinds::kFlakBurst2).sprite("flak_burst2_sp");

    // The kinds ending in Base are the mounts, to be placed in a room; each spawns the turret kind
    // named in its row, so placing the turret alone gives a gun that no hit on a mount can remove.
    r.add<GunMount>(kinds::kGunMountBase).sprite("mount_gun_sp").row(&kGunMount).collides({kinds::kJetRound, kinds::kJetRocket, kinds::kGroundBlast});
    r.add<GunMount>(kinds::kHeliMountBase).sprite("mount_gun_sp").row(&kHeliMount).collides({kinds::kJetRound, kinds::kHeliRocket, kinds::kGroundBlast});
    r.add<GunMount>(kinds::kFlakMountBase).sprite("mount_flak_sp").row(&kFlakMount).collides({kinds::kBomb, kinds::kJetRound, kinds::kJetRocket, kinds::kGroundBlast});
    r.add<GunMount>(kinds::kAlliedMountBase).sprite("mount_allied_sp").row(&kAlliedMount).collides({kinds::kJetRound, kinds::kJetRocket, kinds::kGroundBlast});
    r.add<GunNest>(kinds::kAlliedGunNest).sprite("nest_sp").collides({kinds::kRifleRound, kinds::kRifleRoundAtAllies, kinds::kGroundBlast});
    // clang-format on
}

}  // namespace sortie
