/*
 * Runs the ground launchers on numbered timers: a tick tests how near a target is, spawns a
 * missile kind and arms the next tick, and the missile's own class flies it from there. One class
 * can serve several registered kinds, each with a row attached at registration and read back
 * through type(). The sites that can be hit share one contact table; a contact lowers joon, and
 * often a later step or fire tick finds it too low and destroys the site. The cycles live in the
 * timers, so a branch that leaves without arming one ends that cycle.
 */
#include "battlefield/missile_sites.hpp"

#include "battlefield/kinds.hpp"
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

// What a site does on touching a kind; each site collides with only the
// kinds it answers.
enum class SiteMeets { Bomb, Rammed, Round, HeliRound, Sam, Blast };
using SiteContact = ContactRow<SiteMeets>;
// clang-format off
constexpr SiteContact kSiteContacts[] = {
    {kinds::kBomb,            SiteMeets::Bomb},
    {kinds::kPlayerJetFamily, SiteMeets::Rammed},
    {kinds::kJetRound,        SiteMeets::Round},
    {kinds::kHeliGunRound,    SiteMeets::HeliRound},
    {kinds::kSamMissile,      SiteMeets::Sam},
    {kinds::kGroundBlast,     SiteMeets::Blast},
};
// clang-format on

Instance* jet(Game& g) { return first_of(g, kinds::kPlayerJetFamily); }

// A missing jet counts as out of reach, so callers need no null test of their own. The comparison
// is strict: a jet at exactly this range is not within it.
bool jet_within(const Instance& from, double range) {
    Instance* j = jet(from.game());
    return j && from.game().box_distance(from, *j) < range;
}

// The launch cue of the scripted sites: the missile's sound and a small grey puff.
void launch_cue(Instance& site) {
    Game& g = site.game();
    const int s = g.sound_index("enemy_missile_sound");
    // The cue plays 0.3 below the sound setting but not under zero: a setting of 1 gives 0.7, one
    // of 0.2 gives 0. A negative index is skipped, not played.
    if (s >= 0) g.audio().play(s, false, 2, std::max(0.0, sound_vulom.number() - 0.3), g.random().real(0, 4));
    g.particles().effect(E::Explosion, site.x, site.y, 0, colors::gray, true);
}

void small_smoke(Game& g, double x, double y) {
    g.particles().effect(E::SmokeUp, x, y, 0, Color{12, 12, 12}, false);
}

KillSettlement site_settlement(Settlement form, double coins, double points, double* counter, bool wreck) {
    return KillSettlement{.form = form,
                          .reward = {.coins = coins, .points = points, .counter = counter},
                          .wreck = wreck};
}

// clang-format off
//                               first early  refill coins blast wreck
const SmallSiteRow kSmallSite  {1,    true,  4,     20,   10,   true};
// The refill column limits later salvos: a site starts with five missiles, but a reload adds one
// only below the limit, so the row above gets back to four at most and this one to two. With a
// blast value of 2 this site needs 45 blast contacts to fall from 100 to 10, the other only 9.
const SmallSiteRow kSmallSite1 {10,   false, 2,     10,   2,    false};
// clang-format on

VehicleRow missile_vehicle(ByDifficulty v2, double coins, double points, double* counter,
                           std::function<void(Game&, double, double)> effects = {}) {
    VehicleRow r;
    r.target.hp_min = r.target.hp_max = 100;
    r.target.count_delay = 2;
    r.target.settle = site_settlement(Settlement::Unguarded, coins, points, counter, true);
    // The settlement helper has no parameter for effects, so the callable is moved in afterwards;
    // a row built without one holds an empty function.
    r.target.settle.effects = std::move(effects);
    r.v2 = v2;
    r.depth = 2;
    return r;
}

void half_fire(Game& g, double x, double y) {
    // A draw from 0 to 10 is under 5 about half the time, so about every second call lights a
    // fire.
    if (g.random().real(0, 10) < 5) spawn(g, x, y + 10, kinds::kFire);
}

// clang-format off
const MissileVehicleRow kTankRaket1 {missile_vehicle({{{0.4, 0.8}, {0.8, 1}, {1, 1.3}}}, 20, 12, &a_us_missle_des),
                                     MissileVehicleRow::First::One,    490, 800, false, true};
// Both range bounds are 510, so the draw at each tick has no spread and the reach is fixed, unlike
// in the other two rows.
const MissileVehicleRow kTankRaket1b{missile_vehicle({{{0.7, 1}, {1, 1.5}, {1.5, 1.9}}}, 20, 12, &a_us_missle_des),
                                     MissileVehicleRow::First::Random, 510, 510, false, true};
const MissileVehicleRow kTankRaket2 {missile_vehicle({{{0.5, 0.9}, {0.6, 1.5}, {1.7, 2.5}}}, 30, 10, &a_tank_des, half_fire),
                                     MissileVehicleRow::First::Five,   500, 900, true,  false};
// clang-format on

constexpr ScriptedSite::Kind kHeldSite = ScriptedSite::Kind::Held;
constexpr ScriptedSite::Kind kRepeatingSite = ScriptedSite::Kind::Repeating;
constexpr ScriptedSite::Kind kOneShotSite = ScriptedSite::Kind::OneShot;

}  // namespace

// ---- us_raket1 ---------------------------------------------------------------------------

void SamSite::on_create() {
    image_speed = 0;
    joon = 100;
    depth = ground_depth(game()) + 1;
    enter_count();
    // Enters the chain of timers 3, 4, 5, 6, 7 and back to 3. Without a pause the first shot can
    // come 200 + 30 + 19 + 60 = 309 frames after creation.
    timer_set(3, 200);
}

// One launch cycle, in which each timer arms the next: 3 waits out a pause, 4 starts the
// animation, 5 holds it, 6 fires and 7 sets the wait. From shot to shot, without a pause, that is
// 20 + 300 to 500 + 30 + 19 + 60, or 429 to 629 frames. A path through here must arm one
// successor, or the cycle ends.
void SamSite::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case 3:
            if (paused()) timer_set(3, 20);
            else timer_set(4, 30);
            break;
        case 4:
            image_speed = 1;
            timer_set(5, 19);
            break;
        case 5:
            image_speed = 0;
            // In the first cycle, 19 frames at speed 1 bring the animation from 0 to about here;
            // setting the frame outright removes any drift before the hold.
            image_index = kLastFrame;
            timer_set(6, 60);
            break;
        case 6:
            if (paused()) {
                timer_set(7, 2);
            } else if (jet(g)) {
                // Out of reach, only the shot and its sound are left out; the cycle moves on to
                // timer 7 just as if the site had fired.
                if (jet_within(*this, kReach)) {
                    spawn(g, x - 40, y - 85, kinds::kSamMissile);
                    const int s = g.sound_index("sam_launch_sound");
                    if (s >= 0) g.audio().play(s, false, 2, sound_vulom.number(), g.random().real(0, 4));
                }
                timer_set(7, 20);
            } else {
                image_index = std::max(0.0, image_index - 1);
                timer_set(7, 30);
            }
            g.particles().effect(E::Explosion, x - 10, y, 1, colors::white, true);
            break;
        case 7:
            if (paused()) {
                timer_set(7, 2);
            } else if (jet(g)) {
                if (static_cast<int>(image_index) == kLastFrame) image_index = kLastFrame - 1;
                timer_set(3, g.random().real(300, 500));
            }
            // With no jet nothing is armed, so the cycle ends here, and a jet that appears later
            // does not restart it.
            break;
        default: break;
    }
}

// Turns joon into smoke, fire and the end of the site. A jet round takes 1, so from 100 the 41st
// round (59) starts the scattered smoke, the 61st (39) sets fals and the 91st (9) destroys the
// site; at exactly 10 it still stands.
void SamSite::on_step() {
    Game& g = game();
    gravity = 0;
    if (!paused()) {
        if (approx_ge(joon, 40) && joon < 60 - kEpsilon) small_smoke(g, x + g.random().real(-50, 50), y);
        else if (in_band(joon, 10, 40)) {
            fals = 1;
            small_smoke(g, x, y);
        } else if (joon < 10 - kEpsilon) {
            destroy();
            // Leaves at once, so that a site just destroyed does not go on to smoke below.
            return;
        }
    }
    // This stands outside the pause test, so a burning site smokes on through a pause. The frame
    // is forced at every step, over whatever the timer cycle has set.
    if (fals == 1) {
        image_index = 1;
        small_smoke(g, x, y);
    }
}

// A bomb or a ramming jet destroys the site within the contact itself; rounds and blasts only
// lower joon and leave the verdict to on_step.
void SamSite::on_collision(Instance& other, int kind) {
    Game& g = game();
    const SiteContact* c = contact_row(kSiteContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case SiteMeets::Bomb:
        case SiteMeets::Rammed: {
            joon -= 100;
            explosion_sound(g, 5);
            blast_pick(g, x, y, BlastBands::Mixed40);
            const bool jet_rams = c->meets == SiteMeets::Rammed;
            destroy();
            if (jet_rams) other.destroy();
            break;
        }
        case SiteMeets::Round:
            joon -= 1;
            other.destroy();
            break;
        case SiteMeets::HeliRound: joon -= 1; break;
        case SiteMeets::Blast: joon -= 2; break;
        case SiteMeets::Sam: break;
    }
}

void SamSite::on_destroy() {
    KillSettlement s = site_settlement(Settlement::Guarded, 50, 10, &a_us_missle_des, false);
    // The callable runs the standard effects itself before adding the heavy blast. It captures
    // nothing and gets the position as arguments, so it holds no reference to the dying site.
    s.effects = [](Game& g, double x, double y) {
        standard_destruction_effects(g, x, y);
        spawn(g, x, y - 5, kinds::kHeavyBlast);
    };
    settle_kill(*this, s);
}

void SamSite::fields(FieldVisitor& v) {
    Target::fields(v);
    v("fals", fals);
}

// ---- the small sites ---------------------------------------------------------------------

void SmallSite::on_create() {
    image_speed = 1;
    joon = 100;
    ter_no = kMagazine;
    depth = ground_depth(game()) + 1;
    enter_count();
    timer_set(kFireTimer, site().first_tick);
    // Without early arming, the first fire tick arms the reload instead: for a first tick at 10,
    // the first reload comes 60 to 260 frames after creation.
    if (site().early_reload) timer_set(kReloadTimer, 10);
}

// Two timers work together. The fire tick shoots, checks for death, re-arms itself and also arms
// the reload timer whenever that is not running. The reload tick adds at most one missile and arms
// nothing, so it depends on the fire tick to run again.
void SmallSite::on_timer(int n) {
    Game& g = game();
    if (n == kReloadTimer) {
        if (ter_no < site().refill_below) ++ter_no;
        return;
    }
    if (n != kFireTimer) return;
    if (!paused()) {
        // A fresh reach at every tick makes the fire irregular: a jet 700 away lies within a draw
        // from 500 to 900 about half the time.
        const double range = g.random().real(500, 900);
        if (jet_within(*this, range) && ter_no > 0) {
            spawn(g, x, y - 10, kinds::kEnemyMissiles);
            --ter_no;
        }
        if (approx_ge(joon, 40) && joon < 80 - kEpsilon) small_smoke(g, x, y);
        // Low joon is noticed here, not on contact: two bombs take it from 100 to 0, yet the site
        // stands until its next unpaused fire tick. The return keeps a destroyed site from arming
        // its timers again.
        if (approx_le(joon, 10)) {
            destroy();
            return;
        }
    }
    // Reached in a pause as well. If the tick were not re-armed then, the site would stay silent
    // after the pause.
    timer_set(kFireTimer, g.random().real(5, 25));
    if (!timer_running(kReloadTimer)) timer_set(kReloadTimer, g.random().real(50, 250));
}

void SmallSite::on_collision(Instance& other, int kind) {
    Game& g = game();
    const SiteContact* c = contact_row(kSiteContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case SiteMeets::Bomb:
            joon -= 50;
            image_index = g.random().integer(2, 3);
            break;
        case SiteMeets::Round:
            joon -= 1;
            other.destroy();
            break;
        // The only contact that destroys this site at once. The blast is placed at the jet, not at
        // the site.
        case SiteMeets::Rammed:
            image_index = 1;
            joon -= 100;
            explosion_sound(g, 5);
            blast_pick(g, other.x, other.y, BlastBands::Crash50);
            destroy();
            other.destroy();
            break;
        case SiteMeets::Blast: joon -= site().blast; break;
        default: break;
    }
}

void SmallSite::on_destroy() {
    settle_kill(*this, site_settlement(Settlement::Unguarded, site().coins, 12, &a_us_missle_des, site().wreck));
}

void SmallSite::fields(FieldVisitor& v) {
    Target::fields(v);
    v("ter_no", ter_no);
}

// ---- the missile vehicles -------------------------------------------------------------------

const MissileVehicleRow& MissileVehicle::launcher() const {
    // The type's row pointer addresses only the vehicle part, so the whole launcher row is found
    // by comparing addresses, not values. The rows must stay single static objects, and a new one
    // has to be added to kAll, or its vehicles get the numbers of kTankRaket1.
    static const MissileVehicleRow* const kAll[] = {&kTankRaket1, &kTankRaket1b, &kTankRaket2};
    for (const MissileVehicleRow* l : kAll)
        if (&l->vehicle == type().row) return *l;
    return kTankRaket1;
}

void MissileVehicle::on_create() {
    DrivingVehicle::on_create();
    Game& g = game();
    // Comes after the base's on_create, so that nothing set up there can replace the zero angle.
    if (launcher().level_wreck) d.rot = 0;
    switch (launcher().first) {
        case MissileVehicleRow::First::One: timer_set(kFireTimer, 1); break;
        case MissileVehicleRow::First::Random: timer_set(kFireTimer, g.random().real(20, 85)); break;
        case MissileVehicleRow::First::Five: timer_set(kFireTimer, 5); break;
    }
}

void MissileVehicle::on_timer(int n) {
    // Timer 0 belongs to this class and is not passed on; the base receives the others.
    if (n != kFireTimer) {
        DrivingVehicle::on_timer(n);
        return;
    }
    // The fire tick runs paused or not; below 40 it ends for good.
    Game& g = game();
    if (joon < 40 - kEpsilon) return;
    const MissileVehicleRow& r = launcher();
    // For kTankRaket1 the draw runs from 490 to 800, so a jet 645 away is in range at about half
    // the ticks. A vehicle at exactly 40 joon still gets here.
    if (jet_within(*this, g.random().real(r.range_lo, r.range_hi))) {
        if (r.rocket) {
            spawn(g, x, y, kinds::kFighterMissile);
            const int s = g.sound_index("tank_missile_sound");
            if (s >= 0) g.audio().play(s, false, 2, sound_vulom.number(), g.random().real(0, 4));
        } else {
            spawn(g, x, y - 10, kinds::kEnemyMissiles);
        }
    }
    timer_set(kFireTimer, g.random().real(20, 85));
}

// ---- the scripted sites --------------------------------------------------------------------

void ScriptedSite::on_create() {
    Game& g = game();
    depth = ground_depth(g) + 1;
    // The values of lonch mean something else for each kind. For Held, 1 is the release signal,
    // which this class does not give itself; for Repeating, 0 is ready and 1 is reloading; for
    // OneShot, 1 is ready and 3 is spent.
    switch (kind()) {
        case Kind::Held:
            if (Instance* m = spawn(g, x, y, kinds::kStoryMissile)) {
                m->image_angle = 33.33;
                // Kept as a reference to be looked up at release, since the missile may be gone by
                // then.
                mis = InstanceRef(m);
            }
            lonch = 0;
            break;
        case Kind::Repeating: lonch = 0; break;
        case Kind::OneShot: lonch = 1; break;
    }
    timer_set(kPollTimer, 5);
}

void ScriptedSite::on_timer(int n) {
    Game& g = game();
    if (n == kReloadTimer) {
        lonch = 0;
        return;
    }
    if (n != kPollTimer) return;
    const double dw = gap_to(*this, kinds::kWingman);
    const double dj = gap_to(*this, kinds::kPlayerJetFamily);
    switch (kind()) {
        case Kind::Held:
            if (lonch == 1 && (dj < 1000 || dw < 1000)) {
                launch_cue(*this);
                if (Instance* m = mis.get()) {
                    // A held missile stands still because its on_step waits for long_ to be 1. The
                    // name here must match the one in ScriptedMissile::fields. The missile arms no
                    // retarget timer at creation, so it is started here; after that it re-arms
                    // itself.
                    set_field(*m, "long", 1);
                    m->timer_set(ScriptedMissile::kRetargetTimer, 1);
                }
                // Leaves without arming the poll timer: the one missile has been released and
                // there is nothing more to watch for.
                return;
            }
            break;
        case Kind::Repeating: {
            Instance* j = jet(g);
            // A jet with y under 1203 is needed even when it is the wingman who comes within 1800.
            // lonch stays 1 until the reload timer fires, so two launches are at least 200 frames
            // apart.
            if (j && j->y < 1203 - kEpsilon && lonch == 0 && (dj < 1800 || dw < 1800)) {
                launch_cue(*this);
                spawn(g, x, y, kinds::kStoryMissile2);
                lonch = 1;
                timer_set(kReloadTimer, 200);
            }
            break;
        }
        case Kind::OneShot:
            if (lonch == 1 && dj < 2100) {
                launch_cue(*this);
                spawn(g, x, y, kinds::kShootDownMissile);
                // No test matches 3, so the site goes on polling but does not fire again.
                lonch = 3;
            }
            break;
    }
    timer_set(kPollTimer, 5);
}

void ScriptedSite::fields(FieldVisitor& v) { v("lonch", lonch); }

// ---- the allied launcher ---------------------------------------------------------------------

void AlliedLauncher::on_create() {
    Game& g = game();
    // The rates differ in size and sign, so neighbouring launchers need not move in step; a
    // negative rate plays the animation backwards.
    image_speed = g.random().choice(1.0, -1.0, 0.8, -0.7);
    joon = 100;
    depth = ground_depth(g) + 1;
    timer_set(kFireTimer, 5);
}

void AlliedLauncher::on_timer(int n) {
    if (n != kFireTimer) return;
    Game& g = game();
    // With a fighter inside 950 each tick fires at even odds. Ticks are 50 to 180 frames apart,
    // 115 on average, which makes about one missile in 230 frames.
    if (gap_to(*this, kinds::kFighters) < 950 && g.random().real(0, 2) < 1) spawn(g, x, y - 10, kinds::kAlliedMissile);
    timer_set(kFireTimer, g.random().real(50, 180));
}

// Contacts only lower joon and this step acts on it, in a pause too. The first bomb (100 to 50)
// makes the launcher smoke, the second (0) brings it down.
void AlliedLauncher::on_step() {
    Game& g = game();
    if (approx_ge(joon, 40) && joon < 60 - kEpsilon) small_smoke(g, x, y);
    else if (in_band(joon, 10, 40)) fals = 1;
    if (fals == 1) small_smoke(g, x, y);
    if (approx_le(joon, 10)) destroy();
}

// Whose fire each hit is, so that what goes up with the launcher is the fire
// of whoever brought it down: the player's bomb, the enemy's missile (whose
// own burst on it is the enemy's fire too), or the blast's maker.
void AlliedLauncher::on_collision(Instance& other, int kind) {
    Game& g = game();
    const SiteContact* c = contact_row(kSiteContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case SiteMeets::Bomb:
            lose_joon(*this, 50, FiredBy::Player);
            image_index = g.random().integer(2, 3);
            break;
        case SiteMeets::Sam: {
            lose_joon(*this, 100, FiredBy::Others);
            image_speed = 0;
            // Has to stand before the destroy call: the missile's on_destroy spawns a burst, which
            // is to fall inside this scope.
            const FireScope enemy(FiredBy::Others);
            other.destroy();
            break;
        }
        case SiteMeets::Blast: lose_joon(*this, 2, fire_of(other)); break;
        default: break;
    }
}

// Unlike the enemy sites this one settles no kill, so its loss pays no reward and moves no counter
// here.
void AlliedLauncher::on_destroy() {
    Game& g = game();
    static constexpr std::string_view kPick[] = {kinds::kWreckBlast, kinds::kWreckBlast2, kinds::kSparkBlast, ""};
    // The upper bound must stay the last index of kPick.
    const auto k = kPick[g.random().integer(0, 3)];
    if (!k.empty()) spawn(g, x, y, k);
    play_at_sound_volume(g, "diset_sound", 2);
}

void AlliedLauncher::fields(FieldVisitor& v) {
    Target::fields(v);
    v("fals", fals);
}

// ---- registration ----------------------------------------------------------------------------

void register_missile_site_types() {
    // The contact table says what a touch does, the collides list which kinds a site answers. A
    // new partner needs an entry in both, and a case in the handler.
    auto& r = TypeRegistry::get();
    r.add<SamSite>(kinds::kSamSite)
        .sprite("sam_site_sp")
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kHeliGunRound, kinds::kGroundBlast});
    r.add<SmallSite>(kinds::kSmallSite)
        .sprite("small_site_sp")
        .row(&kSmallSite)
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kGroundBlast});
    r.add<SmallSite>(kinds::kSmallSite2)
        .sprite("small_site_sp")
        .row(&kSmallSite1)
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kGroundBlast});
    // The row is the address of the vehicle part; launcher() searches kAll for this same address.
    r.add<MissileVehicle>(kinds::kMissileTruck)
        .parent(kinds::kVehicles)
        .sprite("missile_truck_sp")
        .row(&kTankRaket1.vehicle);
    r.add<MissileVehicle>(kinds::kMissileTruck2)
        .parent(kinds::kVehicles)
        .sprite("missile_truck_sp")
        .row(&kTankRaket1b.vehicle);
    r.add<MissileVehicle>(kinds::kRocketTank)
        .parent(kinds::kVehicles)
        .sprite("rocket_tank_sp")
        .row(&kTankRaket2.vehicle);
    // The row is a bare Kind value, because kind() reads it back as one; a row of another type
    // would be misread.
    r.add<ScriptedSite>(kinds::kHeldSite).sprite("story_site_sp").row(&kHeldSite);
    r.add<ScriptedSite>(kinds::kRepeatingSite).sprite("story_site_sp").row(&kRepeatingSite);
    r.add<ScriptedSite>(kinds::kOneShotSite).sprite("story_site_sp").row(&kOneShotSite);
    r.add<AlliedLauncher>(kinds::kAlliedLauncher)
        .sprite("allied_launcher_sp")
        .collides({kinds::kBomb, kinds::kSamMissile, kinds::kGroundBlast});
}

}  // namespace sortie
