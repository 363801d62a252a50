/*
 * Runs a base's defences in the editor and in an attack, together with the missiles, fragments and
 * jamming effects they make. One Defence class reads its DefenceRow for kind, hit points, turrets
 * and losses per contact. on_create arms the timers that do the firing, on_collision takes joon
 * down, and defence_step, or vehicle_step in the end step, turns the joon left into smoke,
 * disablement and destruction. In the editor the same pieces only settle and keep the books. The
 * types must be registered before a base is built, since each instance finds its row through its
 * type.
 */
#include "base/defences.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "base/kinds.hpp"
#include "base/main_buildings.hpp"
#include "base/moving_pieces.hpp"
#include "base/passive_pieces.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/effects.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/particles.hpp"
#include "flight/kinds.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

using E = ParticleWorld::Effect;
using K = DefenceKind;
Instance* jet(Game& g) { return first_of(g, kinds::kPlayerJet); }
// Ranges are measured between boxes, not origins, so a large piece reaches further than its x and
// y suggest.
double gap(Game& g, const Instance& a, const Instance& b) { return g.box_distance(a, b); }

// What a piece does on touching a kind; a kind without a row is one of the
// smaller blasts.
// clang-format off
enum class Meets { Ground, Ledge, Obstacle, Marker, MainBuilding, Bullet, Blast, Rocket, Bomb, Guided, Crash, Sam, Shock,
                   SmallBlast };
// clang-format on
using DefenceContact = ContactRow<Meets>;
// clang-format off
constexpr DefenceContact kDefenceContacts[] = {
    {kinds::kGround,        Meets::Ground},
    {kinds::kLedge,         Meets::Ledge},
    {kinds::kObstacle,      Meets::Obstacle},
    {kinds::kTurnRight,     Meets::Marker},
    {kinds::kTurnLeft,      Meets::Marker},
    {kinds::kGasTank,       Meets::MainBuilding},
    {kinds::kJetRound,      Meets::Bullet},
    {kinds::kGroundBlast,   Meets::Blast},
    {kinds::kJetRocket,     Meets::Rocket},
    {kinds::kBomb,          Meets::Bomb},
    {kinds::kGuidedMissile, Meets::Guided},
    {kinds::kPlayerJet,     Meets::Crash},
    {kinds::kSamMissile,    Meets::Sam},
    {kinds::kShockRing,     Meets::Shock},
};
// clang-format on

// What the base's missiles do on touching a kind.
enum class MissileMeets { Jet, Flare, Ground, Tower, AllyRound };
using MissileContact = ContactRow<MissileMeets>;
// clang-format off
constexpr MissileContact kMissileContacts[] = {
    {kinds::kPlayerJet,      MissileMeets::Jet},
    {kinds::kPlayerFlare,    MissileMeets::Flare},
    {kinds::kGround,         MissileMeets::Ground},
    {kinds::kTower,          MissileMeets::Tower},
    {kinds::kAlliedGunRound, MissileMeets::AllyRound},
};
// clang-format on

constexpr TurretMount kNone{};
// clang-format off
constexpr ByDifficulty kNoPush{};
// One pair of bounds per difficulty for v2, the push of the drive. on_create draws it once; only a
// row with push_every_frame, the twin-gun tank's, is drawn again on every unpaused or paused end
// step of an attack.
constexpr ByDifficulty kMissileVehiclePush{{{0.4, 0.8}, {0.8, 1}, {1, 1.3}}};
constexpr ByDifficulty kFlakTankPush{{{0.5, 0.9}, {0.6, 1.5}, {1.7, 2.5}}};
constexpr ByDifficulty kTwinGunPush{{{0.7, 1}, {1, 1.5}, {1.5, 1.9}}};

//                                   bullet ends   blast rocket  bomb    guided crash  small sam
constexpr DefenceHits kGunHits     {3,     false, 5,    kKills, 0,      0,     0,     0,    0};
// A 0 for rocket, bomb, guided, crash or sam makes on_collision return before it touches the other
// object, so what cannot hurt a piece is not stopped by it either. With "ends" false a jet round
// costs its 3 and flies on; with true it is spent in a spark.
constexpr DefenceHits kFlakGunHits {3,     false, 5,    kKills, kKills, 0,     0,     0,    0};
// The vehicles take the driving class's hits: a rocket 50, a round 1, a
// blast 5 a frame, the guided missile destroys them, a ramming jet too.
constexpr DefenceHits kVehicleHits {1,     true,  5,    50,     0,      kKills, kKills, 0,   0};
constexpr DefenceHits kBallisticHits{1,    true,  2,    0,      kKills, 0,     kKills, 0,    0};
// A loss of 100 equals the row's full hit points: one ramming jet leaves joon at 0, under the
// limit of 10, and the next defence_step destroys the piece. kKills instead ends a piece inside
// on_collision.
constexpr DefenceHits kHiddenHits  {1,     true,  10,   0,      50,     0,     100,   2,    100};
constexpr DefenceHits kLauncherHits{1,     true,  10,   0,      50,     0,     100,   0,    100};
constexpr DefenceHits kSoldierHits {kKills, true, 0,    0,      100,    0,     100,   0,    100};
// A balloon bursts on whatever hits it; a jamming station is hurt as a main
// item is, so that a player can silence it.
constexpr DefenceHits kBalloonHits {kKills, true, kKills, kKills, kKills, kKills, 0,  kKills, 0};
// From 100 down to the jammer's limit of 1 takes 198 rounds at 0.5, or five rockets at 20 (80, 60,
// 40, 20, 0).
constexpr DefenceHits kJammerHits  {0.5,   true,  3,    20,     0.1,    50,    50,    0,    0};

// "dies" is the joon at which defence_step destroys a piece. Vehicles and balloons never reach
// that test: vehicle_step ends a vehicle at 1, and a balloon goes by a kKills hit or by the jet
// coming near. The types are registered with pointers to these rows, so the table must live as
// long as they do.
constexpr DefenceRow kDefences[] = {
//  type                         sprite             kind          hp   count  dies   size grav turrets                                                              push                 every  heavy  guns-go level  hits
 {kinds::kBallisticLauncher,   "def_s300_sp",     K::Ballistic, 100, true,  9.99,  1.2, 5,  {kNone, kNone},                                                        kNoPush,            false, false, false, false, kBallisticHits},
 {kinds::kBaseSoldier,         "def_soldier_sp",  K::Soldier,   100, false, 9.99,  1,   0.8,{kNone, kNone},                                                        kNoPush,            false, false, false, false, kSoldierHits},
 {kinds::kBarrageBalloon,      "def_balloon_sp",  K::Balloon,   100, false, 0,     1,   0,  {kNone, kNone},                                                        kNoPush,            false, false, false, false, kBalloonHits},
 {kinds::kJammingStation,      "def_jammer_sp",   K::Jammer,    100, false, 1,     1.5, 20, {kNone, kNone},                                                        kNoPush,            false, false, false, false, kJammerHits},
 {kinds::kBaseFlakGun,         "def_flak_gun_sp", K::FlakGun,   100, false, 0.99,  1,   20, {TurretMount{kinds::kFlakMount, 0, 0}, kNone},                         kNoPush,            false, false, false, false, kFlakGunHits},
 {kinds::kBaseGunNest,         "def_mg_nest_sp",  K::GunNest,   100, false, 0.99,  1,   2,  {TurretMount{kinds::kGunMount, 5, 0}, kNone},                                  kNoPush,            false, false, false, false, kGunHits},
 {kinds::kHiddenLaunchers,     "def_hidden_sp",   K::Hidden,    100, false, 10,    1,   0,  {kNone, kNone},                                                        kNoPush,            false, false, false, false, kHiddenHits},
 {kinds::kBaseMissileLauncher, "def_havak_sp",    K::Launcher,  100, true,  10,    1,   5,  {kNone, kNone},                                                        kNoPush,            false, false, false, false, kLauncherHits},
 {kinds::kBaseMissileVehicle,  "def_pantsir_sp",  K::Vehicle,   100, true,  1,     1.3, 1,  {TurretMount{kinds::kTankMg, 5, -4}, TurretMount{kinds::kTankMg, 5, 4}}, kMissileVehiclePush, false, false, false, true,  kVehicleHits},
 {kinds::kBaseFlakTank,        "def_flak_tank_sp",K::Vehicle,   100, false, 1,     1,   1,  {TurretMount{kinds::kTankFlak, 27, 0}, kNone},                          kFlakTankPush,      false, false, false, false, kVehicleHits},
 {kinds::kBaseTwinGunTank,     "def_gepard_sp",   K::Vehicle,   150, false, 1,     1.2, 2,  {TurretMount{kinds::kTankMg, 5, -4}, TurretMount{kinds::kTankMg, 5, 4}}, kTwinGunPush,     true,  true,  true,  false, kVehicleHits},
};

//                                      kind               turn cap   growth accel  start open jet     flare life
constexpr BaseMissileRow kHavak     {BaseMissileRow::Kind::Havak,  {6, 28, 0.04, 0.25}, 19, 40, kKills, true,  0};
// A life of 0 sets no limit. The buried missile costs the jet a fixed 90 and, unlike the other
// three, is not ended by a flare.
constexpr BaseMissileRow kGround    {BaseMissileRow::Kind::Ground, {5, 28, 0.1, 0.25},  19, 10, 90,     false, 0};
// For both stages the jet column only settles that a hit is no outright kill: on_collision then
// draws a loss of 50 to 100 in its place.
constexpr BaseMissileRow kStage1    {BaseMissileRow::Kind::Stage1, {5, 18, 0.05, 0.5},  5,  0,  75,     true,  800};
// The second stage has the battlefield missile's end: it lives a while,
// hurts the jet as that missile does and is decoyed by flares.
constexpr BaseMissileRow kStage2    {BaseMissileRow::Kind::Stage2, {4, 28, 0.04, 0.25}, 19, 0,  75,     true,  730};
// clang-format on

constexpr double kEditorFootDx = -5;

// The effects of a destroyed defence that leaves a burning wreck.
void wreck_effects(Game& g, double x, double y) {
    spawn(g, x, y, kinds::kWreck);
    if (g.random().real(0, 5) < 1) spawn(g, x, y, kinds::kDebrisBurst);
    // Four outcomes for three blasts: a draw of 3 adds none, and the test below keeps it from
    // indexing past kPicks.
    const auto pick = g.random().integer(0, 3);
    static constexpr std::string_view kPicks[] = {kinds::kWreckBlast, kinds::kWreckBlast2, kinds::kSparkBlast};
    if (pick < 3) spawn(g, x, y, kPicks[pick]);
    spawn(g, x, y + 10, kinds::kFire);
    spawn(g, x, y, kinds::kDebrisBurst);
    play_at_sound_volume(g, "diset_sound");
}

}  // namespace

// ---- the defences -----------------------------------------------------------------------

void Defence::fields(FieldVisitor& v) {
    BasePiece::fields(v);
    v("rr", d.rr)("v2", d.v2)("lastY", d.lastY)("rot", d.rot)("fals", fals)("ter_no", ter_no)("ter", ter)(
        "stage", stage)("ring", ring);
}

void Defence::on_create() {
    Game& g = game();
    const DefenceRow& r = row();
    joon = r.hp;
    // A new piece counts as held. The catalogue slot drags it only while place is 1 and sets 0 on
    // release, which is when the editor code treats it as placed.
    place = 1;
    selected_obj = 0;
    idd = static_cast<double>(id());
    image_xscale = image_yscale = r.size;
    image_speed = r.kind == K::Ballistic ? 0 : 1;
    editor_ = editor_mode(g);
    if (r.counted) timer_set(kCountTimer, 3);
    // Made in both modes, one missile 10 to each side. A slot of buried_ stays empty if the spawn
    // fails, so its users test get() first.
    if (r.kind == K::Hidden)
        for (int i = 0; i < 2; ++i)
            if (Instance* m = spawn(g, x + (i == 0 ? 10 : -10), y, kinds::kBuriedMissile)) buried_[i] = InstanceRef(m);
    if (r.kind == K::Balloon) timer_set(kRaiseTimer, g.random().integer(5, 20));
    // Editor pieces stop here: they get no turrets, no firing timers and none of the row's attack
    // gravity, but they are entered in the books.
    if (editor_) {
        enter_books();
        return;
    }
    gravity = r.defence_gravity;
    // In an attack the fighting pieces stand in front of the scenery.
    depth = 90;
    d.rr = 1;
    d.lastY = y;
    d.rot = r.level_wreck ? 0 : g.random().choice(0.0, 191.0);
    if (r.kind == K::Vehicle) {
        d.v2 = draw_for_difficulty(g, r.push);
        timer_set(kSampleTimer, 6);
    }
    // Turrets are instances of their own, drawn one depth step in front of the mount. guns_[i]
    // belongs to r.turrets[i]; vehicle_step relies on that pairing for the carry offset.
    for (int i = 0; i < 2; ++i)
        if (!r.turrets[i].kind.empty())
            if (Instance* t = spawn(g, x, y - r.turrets[i].create_dy, r.turrets[i].kind)) {
                t->depth = depth - 1;
                guns_[i] = InstanceRef(t);
            }
    switch (r.kind) {
        // With these 200 frames, 30 in stage 0, 19 to raise and 60 to hold, the first missile
        // leaves 309 frames after creation if nothing is paused.
        case K::Ballistic: timer_set(kRaiseTimer, 200); break;
        case K::Launcher: timer_set(kFireTimer, 1); break;
        case K::Soldier:
            missile_range = g.random().real(200, 350);
            timer_set(kFireTimer, 10);
            break;
        default: break;
    }
    if (r.type == kinds::kBaseMissileVehicle) timer_set(kFireTimer, 1);
}

void Defence::on_timer(int n) {
    Game& g = game();
    const DefenceRow& r = row();
    if (n == kCountTimer) {
        enter_count();
    } else if (n == kSampleTimer) {
        d.lastY = y;
        timer_set(kSampleTimer, 6);
    } else if (n == kFireTimer) {
        // The range is drawn anew at each check, so nearness raises the odds instead of setting a
        // hard limit: at a gap of 600 the vehicle fires if the draw from 490 to 800 exceeds 600,
        // about 65% of the time.
        if (r.kind == K::Launcher) launcher_check();
        else if (r.kind == K::Soldier) soldier_tick();
        else if (r.type == kinds::kBaseMissileVehicle && joon >= 40 - kEpsilon) {
            // Checked while paused too: a missile made then waits for the flag.
            if (Instance* j = jet(g); j && gap(g, *this, *j) < g.random().real(490, 800))
                spawn(g, x, y - 25, kinds::kVehicleMissile);
            // Re-armed only inside the joon test: a vehicle found below 40 at one tick launches no
            // more missiles.
            timer_set(kFireTimer, g.random().integer(20, 85));
        }
    } else if (n == kRaiseTimer) {
        if (r.kind == K::Ballistic) ballistic_cycle();
        else if (r.kind == K::Balloon) ring_dir = 1;  // the ring starts to breathe
    } else if (n == kShoutStop) {
        g.audio().stop(shout_);
    } else if (n == kBurstTimer) {
        // The burst re-arms itself every 3 frames until ter is 0, so one burst runs through the
        // whole stock, even if soldier_tick has set him walking again meanwhile.
        if (ter > 0) {
            --ter;
            spawn(g, x, y, kinds::kEnemyGunRound);
            timer_set(kBurstTimer, 3);
        }
    } else if (n == kThrowTimer) {
        // Second half of a blown-up soldier's flight. defence_step launches him and sets 10
        // frames; here he is turned to a random angle (2 to 3), and 5 to 15 frames later he
        // bursts, so he is gone 15 to 25 frames after the launch.
        if (thrown_ == 2) {
            gravity = g.random().real(0.5, 1);
            image_angle = g.random().real(0, 360);
            thrown_ = 3;
            timer_set(kThrowTimer, g.random().integer(5, 15));
        } else if (thrown_ == 3) {
            g.particles().effect(E::Firework, x, y, 0, Color{200, 40, 30}, true);
            g.particles().effect(E::Explosion, x, y, 0, Color{200, 40, 30}, true);
            destroy();
        }
    }
}

namespace {
// The ballistic launcher's inset view 4, at its corner of the screen while
// the launcher is up; it takes the place of the guided missile's view 7.
// The attack rooms give the inset no camera of their own, so it looks at
// the launcher, a quarter of the screen across.
void show_inset(Game& g, bool on, const Instance* launcher = nullptr) {
    View& v = g.view(4);
    v.visible = on;
    if (!on) return;
    v.port_x = 40, v.port_y = 170;
    // A quarter of the GUI's size on screen shows half its size of the room, so the launcher
    // appears at half scale.
    v.port_w = kGuiWidth / 4, v.port_h = kGuiHeight / 4;
    v.w = kGuiWidth / 2, v.h = kGuiHeight / 2;
    // Centres the launcher across the inset and sets it 70% down, leaving most of the view for
    // what rises above it.
    if (launcher) v.x = launcher->x - v.w / 2, v.y = launcher->y - v.h * 0.7;
    g.view(7).visible = false;
}
}  // namespace

// The launch cycle of the ballistic launcher: raise, hold, fire, lower, wait.
void Defence::ballistic_cycle() {
    Game& g = game();
    Instance* j = jet(g);
    // Each stage does its work, names the next stage and arms kRaiseTimer, which calls back here.
    // From one shot to the next that is 20 frames, a wait of 300 to 500, then 30, 19 and 60: 429
    // to 629 frames without a pause.
    switch (stage) {
        case 0:  // start
            if (paused()) {
                timer_set(kRaiseTimer, 20);
                return;
            }
            stage = 1;
            timer_set(kRaiseTimer, 30);
            return;
        case 1:  // raise, with the inset view on the launcher
            show_inset(g, true, this);
            image_speed = 1;
            stage = 2;
            timer_set(kRaiseTimer, 19);
            return;
        case 2:  // hold the launcher up
            image_speed = 0;
            // The raise was given 19 frames to animate; setting image 19 outright fixes the raised
            // picture whatever image it had reached.
            image_index = 19;
            stage = 3;
            timer_set(kRaiseTimer, 60);
            return;
        case 3:  // fire
            g.particles().effect(E::Explosion, x - 10, y, 1, colors::white, true);
            // Moved on before the tests below, so one raise gives at most one missile, also when
            // the jet is out of reach or the game is paused.
            stage = 4;
            if (paused()) {
                timer_set(kRaiseTimer, 2);
            } else if (j) {
                if (gap(g, *this, *j) < 7000) {
                    spawn(g, x - 40, y - 85, kinds::kSamMissile);
                    g.play_sound("raket_sound3", false, 1, sound_vulom.number());
                }
                timer_set(kRaiseTimer, 20);
            } else {
                image_index = std::max(0.0, image_index - 1);
                timer_set(kRaiseTimer, 30);
            }
            return;
        default:  // lower, and wait for the next round while a jet flies
            show_inset(g, false);
            if (!paused() && j) {
                image_index = 0;
                stage = 0;
                timer_set(kRaiseTimer, g.random().integer(300, 500));
            }
            return;
    }
}

void Defence::launcher_check() {
    Game& g = game();
    // Re-armed before any test, so every early return below still leads to another check in 30
    // frames.
    timer_set(kFireTimer, 30);
    Instance* j = jet(g);
    if (paused() || !j || ter_no <= 0) return;
    // One draw serves both targets. The jet is tried first, and a guided missile inside the same
    // range sets the launcher off even when the jet itself is too far away.
    const double range = g.random().real(500, 700);
    bool fire = gap(g, *this, *j) < range;
    if (!fire)
        if (Instance* gm = first_of(g, kinds::kGuidedMissile)) fire = gap(g, *this, *gm) < range;
    if (!fire) return;
    spawn(g, x, y - 10, kinds::kLauncherMissile);
    // ter_no is the stock of missiles; at 0 the checks go on but return early.
    --ter_no;
}

void Defence::soldier_tick() {
    Game& g = game();
    timer_set(kFireTimer, 10);
    Instance* j = jet(g);
    // kShoutTimer has no branch in on_timer. It is only read here, as the cooldown after a missile
    // attempt, and while it runs the soldier neither shouts, starts a burst nor launches.
    if (!j || fals != 0 || timer(kShoutTimer) > 0) return;
    // One draw picks the weapon, so a tick never uses both: below 10, two times in three, allows
    // the missile, and 10 to 15 allows the burst.
    const double q = g.random().real(0, 15);
    const double to_jet = gap(g, *this, *j);
    if (to_jet < 230) {
        // A shout while the jet is close, cut off a little after it passes.
        if (!g.audio().is_playing(shout_)) shout_ = g.play_sound("man_war_sound", false, 1, sound_vulom.number());
        // Ticks come every 10 frames and each puts the stop at least 20 frames off, so the shout
        // lasts until the jet leaves the 230 range or the cooldown halts the ticks.
        timer_set(kShoutStop, g.random().integer(20, 60));
    }
    if (to_jet < 230 && q > 10 && q < 15 && ter > 0) {
        // rr 3 makes defence_step hold him still while he fires.
        d.rr = 3;
        timer_set(kBurstTimer, 1);
    }
    if (to_jet < missile_range && q < 10) {
        // The limit of two counts the missiles of all soldiers together. The cooldown and the
        // return to walking follow even when the limit prevents the launch.
        if (g.count(kinds::kEnemyMissiles) < 2) spawn(g, x, y - 10, kinds::kEnemyMissiles);
        // The cooldown before the next missile.
        timer_set(kShoutTimer, g.random().integer(50, 500));
        d.rr = 1;
    }
}

void Defence::drop_guns() {
    // Safe to repeat, as vehicle_step calls it on every disabled frame: after the first call the
    // references are empty.
    for (auto& t : guns_) {
        if (Instance* i = t.get()) i->destroy();
        t.reset();
    }
}

void Defence::on_step() {
    Game& g = game();
    const DefenceRow& r = row();
    // Read afresh each step and kept for on_end_step, which must take the same branch as this step
    // did.
    editor_ = editor_mode(g);
    if (editor_) {
        // Hidden missiles sleep beside their launcher.
        for (int i = 0; i < 2; ++i)
            if (Instance* m = buried_[i].get()) m->x = x + (i == 0 ? 10 : -10), m->y = y;
        if (r.kind == K::Balloon) {
            editor_frame(0, true, kEditorFootDx);
            // Cleared after editor_frame, so that a balloon hangs where it was put instead of
            // falling. exists() guards against a piece that went during that call.
            if (exists()) gravity = 0, set_vspeed(0);
            return;
        }
        if (!editor_frame(0, r.kind == K::GunNest, kEditorFootDx)) return;
        // A gun nest may stand on a ledge. Without this the gravity would pull it on down through
        // the ledge towards the ground.
        if (r.kind == K::GunNest && place == 0 && g.collision_point(x, y, kinds::kLedge, this)) gravity = 0;
        if (r.kind == K::Jammer) {
            // The halo shows the station's reach only once it is placed. Picking the piece up
            // removes the halo, and the next placing makes a new one that grows from nothing.
            if (place == 0 && !halo_.get()) {
                if (Instance* h = spawn(g, x, y, kinds::kJammerHalo)) halo_ = InstanceRef(h);
            } else if (place == 1) {
                if (Instance* h = halo_.get()) h->destroy();
                halo_.reset();
            }
            if (Instance* h = halo_.get()) h->x = x, h->y = y;
        }
        return;
    }
    defence_step();
}

void Defence::defence_step() {
    Game& g = game();
    const DefenceRow& r = row();
    if (r.kind == K::Vehicle) return;  // drives in the end step
    if (r.kind != K::Balloon && r.kind != K::Soldier && r.kind != K::Hidden) defence_frame(0);
    if (r.kind == K::Hidden) {
        // Sinks 10 a frame until there is ground under the point 5 to the left; there is no
        // gravity in this row to do it.
        if (!ground_at(x - 5, y)) y += 10;
        for (int i = 0; i < 2; ++i)
            if (Instance* m = buried_[i].get()) {
                // Only a sleeping missile is carried along. Once activ is 1 it steers itself, and
                // writing its position here would pull it back into the ground.
                if (m->is(kinds::kBuriedMissile) && dynamic_cast<BaseMissile*>(m)->activ == 0)
                    m->x = x + (i == 0 ? 10 : -10), m->y = y;
            }
    }
    if (r.kind == K::GunNest && g.collision_point(x, y, kinds::kLedge, this)) gravity = 0;
    // Only the ballistic launcher skips the rest while paused. The other kinds run on, which is
    // why the soldier's code tests the pause for itself.
    if (!paused() || r.kind != K::Ballistic) {
        if (r.kind == K::Soldier) {
            // Walks along the ground; blown-up soldiers fly.
            if (thrown_ == 0) {
                if (paused()) {
                    set_hspeed(0), set_vspeed(0);
                } else if (d.rr == 3) {
                    gravity = 3;
                    set_hspeed(0), set_vspeed(0);
                } else {
                    // A soldier with no speed at all, as after a pause or a burst, is given a hop
                    // to get going again.
                    if (hspeed() == 0 && vspeed() == 0) set_vspeed(-10);
                    gravity = place_free(x, y + 5) ? 0.8 : 0;
                    const double push = g.random().real(0.3, 0.5);
                    // Keeping 0.75 of the speed and adding the push settles at four times the
                    // push: 0.4 a frame leads to 0.4 / 0.25 = 1.6.
                    set_hspeed(hspeed() * 0.75 + (d.rr == 1 ? push : -push));
                    if (ground_at(x - 5, y)) y -= 1, set_vspeed(vspeed() - 1);
                }
            } else if (thrown_ == 1) {
                // The blast contact only sets thrown_ to 1; the launch is done here once, and
                // kThrowTimer takes over from there.
                thrown_ = 2;
                set_speed(g.random().real(5, 15));
                set_direction(g.random().real(70, 140));
                timer_set(kThrowTimer, 10);
            }
            if (thrown_ >= 2) gravity = g.random().real(0.5, 1);
            // Only a soldier still on foot dies here. A thrown one is left to kThrowTimer, which
            // ends him in the air.
            if (joon < r.destroyed_at + kEpsilon && thrown_ == 0 && !paused()) destroy();
            return;
        }
        if (r.kind == K::Balloon) {
            // The jet need not touch the balloon: within 250 it loses 20 at once, and on_destroy
            // releases ten fragments that can each cost 2 to 5 more. Destroying the balloon keeps
            // the loss from repeating every frame.
            if (Instance* j = jet(g); j && gap(g, *this, *j) < 250) {
                lose_joon(*j, 20);
                destroy();
            }
            return;
        }
        if (r.kind == K::Jammer) {
            if (Instance* j = jet(g)) {
                if (gap(g, *this, *j) < 600) {
                    // Each station holds at most one overlay through noise_, so a jet lingering
                    // within 600 does not add another every frame.
                    if (!noise_.get())
                        if (Instance* o = spawn(g, 0, 0, kinds::kJammingOverlay)) noise_ = InstanceRef(o);
                } else if (Instance* o = noise_.get()) {
                    o->destroy();
                    noise_.reset();
                }
            }
        }
        // The damage stages: smoke, disabled, destroyed. The fixed guns have
        // none: they only go when their hit points run out.
        const bool staged = r.kind != K::FlakGun && r.kind != K::GunNest;
        // Smoke starts below 60 for the ballistic launcher and below 80 for the others, and stops
        // under 40. It is drawn on about one frame in four.
        const double lo = r.kind == K::Ballistic ? 60 : 80;
        if (staged && joon >= 40 - kEpsilon && joon < lo - kEpsilon && g.random().real(0, 4) < 1)
            vehicle_smoke(g, x + g.random().real(-20, 20), y, 0);
        if (staged && in_band(joon, 10, 40)) {
            fals = 1;
            if (r.kind == K::Ballistic) vehicle_smoke(g, x, y, 0.1);
        }
        if (joon < r.destroyed_at + kEpsilon && r.kind != K::Balloon) destroy();
    }
}

void Defence::vehicle_step() {
    Game& g = game();
    const DefenceRow& r = row();
    // Turrets follow the hull while the game runs. On a paused frame they are left alone, except
    // on the twin-gun tank, whose push_every_frame also carries them then.
    const bool carry = !paused() || r.push_every_frame;
    for (int i = 0; i < 2; ++i)
        if (carry)
            if (Instance* t = guns_[i].get()) t->x = x + r.turrets[i].carry_dx, t->y = y - (r.type == kinds::kBaseFlakTank ? 27 : 5);
    if (r.push_every_frame) d.v2 = draw_for_difficulty(g, r.push);
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    // Smoke marks joon from 40 up to 60. Two rockets of 50 take a tank of 100 through 50, which
    // smokes, to 0, which destroys it; the twin-gun tank's 150 takes three.
    if (joon >= 40 - kEpsilon && joon < 60 - kEpsilon)
        vehicle_smoke(g, x + (r.heavy_drive ? 0 : g.random().choice(0.0, 7.0, -7.0)), y, 0.1);
    // Disabled for good: d.fals is not cleared again here, and from now on the drive below gives
    // way to disabled_frame. The twin-gun tank loses its turrets, while the other vehicles keep
    // theirs.
    if (in_band(joon, 1, 40)) {
        fals = 1;
        d.fals = 1;
        if (r.guns_go_disabled) drop_guns();
        // exists() asks about the whole room, so several disabled vehicles do not each add a patch
        // while one is burning.
        if (!r.guns_go_disabled && !g.exists(kinds::kFirePatch)) spawn(g, x, y, kinds::kFirePatch);
    }
    if (approx_le(joon, 1)) {
        destroy();
        return;
    }
    static constexpr DriveRow kTwinDrive{0.75, 1, 0, 1, 2, true};
    if (d.fals == 0) terrain_drive(*this, d, r.heavy_drive ? kTwinDrive : kFamilyDrive);
    else {
        disabled_frame(*this, d, 0.3);
        if (!g.exists(kinds::kFirePatch)) spawn(g, x, y, kinds::kFirePatch);
    }
}

void Defence::on_end_step() {
    if (editor_) {
        settle(kEditorFootDx);
        // Lifts the nest until the point just above it is clear of the ledge, so it rests on top.
        // The limit of 64 bounds the move when it sits deep inside one.
        if (row().kind == K::GunNest && place == 0)
            for (int i = 0; i < 64 && game().collision_point(x, y - 1, kinds::kLedge, this); ++i) y -= 1;
        return;
    }
    if (row().kind == K::Vehicle) {
        vehicle_step();
        return;
    }
    // The flak gun's turret stays where the mount came to rest; it rides
    // down with a mount that is still settling.
    if (row().kind == K::FlakGun && (y != yprevious || gravity > 0))
        if (Instance* t = guns_[0].get()) t->x = x, t->y = y;
    if (row().kind == K::GunNest) {
        if (Instance* t = guns_[0].get()) t->x = x, t->y = y - 5;
        for (int i = 0; i < 64 && game().collision_point(x, y - 1, kinds::kLedge, this); ++i) y -= 1;
    }
    if (row().kind != K::Balloon && row().kind != K::Soldier && row().kind != K::Hidden) settle(0);
    // Stands a walking soldier upright again when the slope has turned him past 40; a thrown one
    // keeps his tumbling angle.
    if (row().kind == K::Soldier && thrown_ == 0 && image_angle > 40) image_angle = 0;
}

void Defence::on_collision(Instance& other, int kind) {
    Game& g = game();
    const DefenceRow& r = row();
    const DefenceContact* c = contact_row(kDefenceContacts, kind);
    const Meets meets = c ? c->meets : Meets::SmallBlast;
    // First the contacts that only move a piece, which count in the editor too, since a piece
    // being placed has to clear ground, ledges and obstacles. The losses come in the second
    // switch, after the editor has returned.
    switch (meets) {
        case Meets::Ground:
            if (r.kind == K::Vehicle) y -= 4, set_vspeed(vspeed() - 4);
            return;
        case Meets::Obstacle:
            // Pushed 15 a contact away from the obstacle's side, so repeated contacts walk the
            // nest clear of it.
            if (r.kind == K::GunNest) x += other.x > x ? -15 : 15;
            return;
        case Meets::Ledge:
            if (r.kind == K::GunNest) y -= 2, set_vspeed(vspeed() - 2);
            return;
        case Meets::Marker:
            if (r.kind == K::Vehicle || r.kind == K::Soldier) {
                turn_at_marker(*this, other, d.rr);
                return;
            }
            break;
        case Meets::MainBuilding:
            if (r.kind == K::Jammer) {
                x += other.x > x ? -2 : 2;
                return;
            }
            break;
        default: break;
    }
    if (editor_mode(g)) return;
    const DefenceHits& h = r.hits;
    switch (meets) {
        case Meets::Bullet:
            if (h.bullet <= 0) return;
            joon -= h.bullet;
            if (h.bullet_ends) {
                hit_spark(g, other.x, other.y);
                other.destroy();
            }
            break;
        case Meets::Blast:
            if (r.kind == K::Soldier) {
                // A blast takes no joon from a soldier. It marks him for defence_step to throw,
                // and the test for 0 keeps a second blast from restarting the flight.
                if (thrown_ == 0) thrown_ = 1;
                return;
            }
            joon -= h.blast;
            break;
        case Meets::Rocket:
            if (h.rocket <= 0) return;
            joon -= h.rocket;
            other.destroy();
            break;
        case Meets::Bomb:
            if (h.bomb <= 0) return;
            joon -= h.bomb;
            if (r.kind == K::FlakGun) {
                rocket_sound(g);
                rocket_blast_draw(g, x, y);
            } else if (r.kind == K::Ballistic) {
                explosion_sound(g, 5);
                blast_pick(g, x, y, BlastBands::Mixed40);
            }
            // The bomb is not destroyed here, unlike a rocket or guided missile. The piece is
            // stopped so that the hit does not leave it sliding.
            set_hspeed(0), set_vspeed(0);
            break;
        case Meets::Guided:
            if (h.guided <= 0) return;
            joon -= h.guided;
            other.destroy();
            break;
        case Meets::Crash:
            if (h.crash <= 0) return;
            // For a soldier the 100 leaves joon at or below 0, and the test in defence_step
            // removes him on the next unpaused step. For the other kinds the jet is destroyed
            // along with the loss.
            joon -= h.crash;
            if (r.kind == K::Soldier) {
                // Knocked down where he stands; the jet flies on unhurt.
                image_index = g.random().real(1, 2);
                set_hspeed(0), set_vspeed(0);
                return;
            }
            explosion_sound(g, 5);
            blast_pick(g, other.x, other.y, r.kind == K::Ballistic ? BlastBands::Mixed40 : BlastBands::Crash50);
            other.destroy();
            break;
        case Meets::Sam:
            if (h.sam <= 0) return;
            joon -= h.sam;
            if (r.kind != K::Soldier) other.destroy();
            break;
        case Meets::Shock:
            // The jet's shock ring: only the soldier stands in its way.
            joon -= 20;
            set_hspeed(0), set_vspeed(0);
            break;
        default:
            if (h.small_blasts > 0) joon -= h.small_blasts;
            break;
    }
    // A contact that takes everything ends the piece at once.
    if (joon <= -kKills / 2 && exists()) destroy();
}

void Defence::on_destroy() {
    Game& g = game();
    const DefenceRow& r = row();
    // The links to other instances go first, in both modes: a turret, overlay, halo or inset left
    // behind would have no owner to remove it.
    leave_count();
    drop_guns();
    if (Instance* o = noise_.get()) o->destroy();
    if (Instance* h = halo_.get()) h->destroy();
    if (r.kind == K::Ballistic) show_inset(g, false);
    if (editor_mode(g)) {
        // Only the editor takes the buried missiles away with their launcher. In an attack they
        // stay in the ground and still wake when the jet comes near.
        for (auto& m : buried_)
            if (Instance* i = m.get()) i->destroy();
        if (r.kind != K::Balloon) spawn(g, x + 5, y - 10, kinds::kDebrisBurst);
        g.particles().clear_effects();
        // Takes the piece out of the books that enter_books put it in. Returning here keeps the
        // attack's wrecks and the count of fallen soldiers out of the editor.
        leave_books();
        return;
    }
    switch (r.kind) {
        case K::FlakGun:
        case K::GunNest: spawn(g, x, y + 20, kinds::kAirBurst2); break;
        case K::Ballistic:
            explosion_sound(g, 5);
            main_item_bursts(g, x, y);
            spawn(g, x + 10, y, kinds::kDebrisBurst);
            spawn(g, x - 10, y, kinds::kDebrisBurst);
            explosion_sound(g, 6);
            if (g.random().real(0, 4) < 1) spawn(g, x, y + 10, kinds::kFire);
            break;
        case K::Hidden: wreck_effects(g, x, y); break;
        case K::Launcher: wreck_effects(g, x, y + 29); break;
        case K::Soldier:
            g.audio().stop(shout_);
            a_human_des += 1;
            g.particles().effect(E::Firework, x, y, 0, Color{200, 40, 30}, true);
            break;
        case K::Balloon:
            g.particles().clear_effects();
            spawn(g, x, y, kinds::kDebrisBurst);
            spawn(g, x + 5, y - 10, kinds::kAirBurst);
            for (int i = 0; i < 10; ++i) spawn(g, x, y, kinds::kFlakFragment);
            break;
        case K::Jammer:
            spawn(g, x, y, kinds::kDebrisBurst);
            g.particles().clear_effects();
            explosion_sound(g, 6);
            main_item_bursts(g, x, y);
            break;
        case K::Vehicle:
            if (r.type == kinds::kBaseMissileVehicle) {
                explosion_sound(g, 6);
                main_item_bursts(g, x, y);
                spawn(g, x, y, kinds::kHeavyBlast);
                spawn(g, x, y + 92, kinds::kWreck);
                if (g.random().real(0, 2) < 1) spawn(g, x, y + 49, kinds::kFire);
                spawn(g, x, y + 40, kinds::kDebrisBurst);
                explosion_sound(g, 6);
            } else if (r.type == kinds::kBaseFlakTank) {
                spawn(g, x, y, kinds::kWreck);
                if (g.random().real(0, 2) < 1) spawn(g, x, y + 10, kinds::kFire);
                spawn(g, x, y, kinds::kDebrisBurst);
                play_at_sound_volume(g, "diset_sound");
            } else {
                spawn(g, x, y, kinds::kWreck);
                if (g.random().real(0, 2) < 1) spawn(g, x, y + 10, kinds::kFire);
                main_item_bursts(g, x, y);
                explosion_sound(g, 6);
            }
            break;
    }
}

void Defence::on_draw() {
    draw_self();
    if (row().kind == K::Balloon && editor_mode(game())) {
        Game& g = game();
        g.colour = colors::white;
        g.alpha = 0.35;
        g.draw_circle(x, y, ring, true);
        g.alpha = 1;
        // The ring moves in the draw event, by 1 a draw between 100 and 150, so a full swing out
        // and back takes 100 draws.
        ring += ring_dir;
        if (ring >= 150) ring_dir = -1;
        if (ring <= 100) ring_dir = 1;
    }
}

// ---- the base's missiles ------------------------------------------------------------

void BaseMissile::fields(FieldVisitor& v) {
    v("sp", sp)("s", s)("tx", tx)("ty", ty)("activ", activ)("fal", fal);
}

void BaseMissile::on_create() {
    Game& g = game();
    const BaseMissileRow& r = row();
    // sp is the speed cap handed to homing_turn, which each missile keeps for itself because the
    // row is shared by all of its kind.
    sp = r.cap_start;
    const double pitch = g.random().real(0, 4);
    (void)pitch;
    Instance* j = jet(g);
    switch (r.kind) {
        case BaseMissileRow::Kind::Havak:
            g.play_sound("shlek_raket1_sound", false, 1, sound_vulom.number());
            set_direction(165);
            set_speed(12);
            break;
        case BaseMissileRow::Kind::Ground: break;  // asleep
        case BaseMissileRow::Kind::Stage1:
            g.play_sound("shlek_raket1_sound", false, 1, std::max(0.0, sound_vulom.number() - 0.3));
            set_direction(0);
            set_speed(g.random().real(1, 3));
            // The first stage aims at where the jet is now. on_step calls aim() only for the other
            // two kinds, so this point stays fixed, and without a jet it is the room's corner at
            // 0, 0.
            tx = j ? j->x : 0, ty = j ? j->y : 0;
            break;
        case BaseMissileRow::Kind::Stage2:
            g.play_sound("shlek_raket1_sound", false, 1, std::max(0.0, sound_vulom.number() - 0.3));
            g.particles().effect(E::Explosion, x, y + 5, 0, Color{140, 140, 140}, true);
            set_direction(0);
            set_speed(19);
            // A fresh fix on the jet: the second stage corrects the course once, at separation,
            // and then keeps to this point as well.
            tx = j ? j->x : 0, ty = j ? j->y : 0;
            break;
    }
    image_angle = direction();
    image_speed = 0;
}

bool BaseMissile::aim() {
    Game& g = game();
    Instance* j = jet(g);
    if (!j) return false;
    // The jet is the default target. Only the launcher's missile is drawn off: a guided missile
    // within 900 comes before a flare within 400, so with both near it goes for the missile.
    tx = j->x, ty = j->y;
    if (row().kind == BaseMissileRow::Kind::Havak) {
        if (Instance* gm = first_of(g, kinds::kGuidedMissile); gm && g.box_distance(*this, *gm) < 900) {
            tx = gm->x, ty = gm->y;
        } else if (Instance* f = first_of(g, kinds::kPlayerFlare); f && g.box_distance(*this, *f) < 400) {
            tx = f->x, ty = f->y;
        }
    }
    return true;
}

void BaseMissile::on_step() {
    Game& g = game();
    const BaseMissileRow& r = row();
    if (editor_mode(g)) return;
    if (paused()) {
        // Cleared because the speed would carry the missile on through the pause. Returning before
        // age_ counts means that life, opening and stage separation do not run down meanwhile.
        set_speed(0);
        return;
    }
    ++age_;
    if (r.life > 0 && age_ > r.life) {
        destroy();
        return;
    }
    auto trail = [&] { g.particles().effect(E::Smoke, x, y, 0, Color{220, 220, 220}, false); };
    switch (r.kind) {
        case BaseMissileRow::Kind::Havak:
        case BaseMissileRow::Kind::Ground: {
            // With the jet gone there is nothing to home on: a flying missile keeps its course and
            // a sleeping one stays asleep.
            if (!jet(g)) return;
            const bool ground = r.kind == BaseMissileRow::Kind::Ground;
            // A ground launcher waits for the jet to come near, then climbs
            // out of its silo before it homes.
            if (ground && activ == 0) {
                if (g.box_distance(*this, *jet(g)) >= 250) return;
                activ = 1;
                g.play_sound("shlek_raket1_sound", false, 1, sound_vulom.number());
            }
            // s counts the opening frames, without homing. The buried missile has no speed yet, so
            // y is moved directly: 10 frames of 20 lift it 200. The launcher's missile flies
            // straight for 40 frames at the speed on_create gave it.
            if (s < r.opening) {
                ++s;
                if (ground) y -= 20;
                g.particles().effect(E::Firework, x, y, 0, colors::white, false);
                return;
            }
            // Neither of these two types registers contacts with ground or obstacles, so they are
            // looked up here, and only after the opening; tested earlier, a buried missile would
            // end inside its own silo.
            if (g.collision_point(x - 5, y, kinds::kGround, this) ||
                g.instance_place(*this, x, y, kinds::kObstacle)) {
                destroy();
                return;
            }
            aim();
            trail();
            homing_turn(*this, sp, tx, ty, r.homing);
            return;
        }
        case BaseMissileRow::Kind::Stage1:
            // A spent first stage no longer homes: it tumbles by 5 degrees a step and falls until
            // a contact or its life of 800 ends it.
            if (fal == 1) {
                gravity = 0.3;
                image_angle += 5;
                return;
            }
            g.particles().effect(E::Firework, x, y, std::max(0.0, 1 - age_ * 0.01), colors::white, false);
            homing_turn(*this, sp, tx, ty, r.homing);
            // Separation: the second stage starts at this spot, and fal sends later steps into the
            // branch above, so it is spawned once. The flame's factor has run from 1 down to 0 by
            // the same age.
            if (age_ >= 100) {
                g.particles().effect(E::Explosion, x, y, 0, colors::white, true);
                spawn(g, x, y, kinds::kVehicleMissile2);
                fal = 1;
                image_index = 1;
            }
            return;
        case BaseMissileRow::Kind::Stage2:
            trail();
            homing_turn(*this, sp, tx, ty, r.homing);
            return;
    }
}

void BaseMissile::on_collision(Instance& other, int kind) {
    Game& g = game();
    const BaseMissileRow& r = row();
    if (editor_mode(g)) return;
    const MissileContact* c = contact_row(kMissileContacts, kind);
    if (!c) return;
    const bool staged = r.kind == BaseMissileRow::Kind::Stage1 || r.kind == BaseMissileRow::Kind::Stage2;
    switch (c->meets) {
        case MissileMeets::Jet:
            // Asleep or still climbing, a buried missile neither hurts the jet nor goes off, so
            // flying over the silo only wakes it.
            if (r.kind == BaseMissileRow::Kind::Ground && s < r.opening) return;
            if (r.jet_loss >= kKills) {
                other.destroy();
            } else {
                other.set_speed(0);
                // The buried missile takes its row's fixed 90; the two stages take a random 50 to
                // 100.
                lose_joon(other, r.kind == BaseMissileRow::Kind::Ground ? r.jet_loss : g.random().real(50, 100));
            }
            air_burst(g, x, y);
            destroy();
            break;
        case MissileMeets::Flare:
            // The flare is left as it is and can end further missiles; only the missile goes.
            if (!r.flare_ends) return;
            if (r.kind == BaseMissileRow::Kind::Havak) air_burst(g, x, y);
            destroy();
            break;
        case MissileMeets::Ground:
            // The straight start of the launcher's missile passes the ground.
            if (staged) destroy();
            break;
        case MissileMeets::Tower:
        case MissileMeets::AllyRound:
            // Towers and allied rounds stop the vehicle's two stages only. A round is used up by
            // the hit, while the tower takes nothing from it here.
            if (!staged) return;
            if (c->meets == MissileMeets::AllyRound) other.destroy();
            spawn(g, x, y + 5, kinds::kAirBurst2);
            destroy();
            break;
    }
}

void BaseMissile::on_destroy() {
    Game& g = game();
    switch (row().kind) {
        case BaseMissileRow::Kind::Havak:
        case BaseMissileRow::Kind::Ground:
            spawn(g, x, y, kinds::kAirBurst);
            rocket_sound(g);
            break;
        default:
            explosion_sound(g, 5);
            spawn(g, x, y, kinds::kMissileBurst);
            break;
    }
}

// ---- the balloon's fragments, the jammer's overlay and halo ----------------------------

void FlakFragment::on_create() {
    Game& g = game();
    gun_sound(g);
    set_speed(g.random().real(30, 35));
    set_direction(g.random().real(0, 360));
    image_angle = direction();
    timer_set(0, 90);
}

void FlakFragment::on_collision(Instance& other, int) {
    // Any registered contact ends the fragment, ground and obstacles included, so each can cost
    // the jet its 2 to 5 only once.
    if (other.is(kinds::kPlayerJet)) lose_joon(other, game().random().real(2, 5));
    destroy();
}

void JammingOverlay::on_create() {
    Game& g = game();
    image_alpha = g.random().real(0.4, 1);
    // A negative scale mirrors the picture, so the two draws give four versions of it. on_timer
    // draws again every 1 to 5 frames, which makes one still image flicker like static.
    sx = g.random().real(0, 2) < 1 ? 3.74 : -3.74;
    sy = g.random().real(0, 2) < 1 ? 2.8 : -2.8;
    sound_ = g.play_sound("noise_def_sound", true, 1, sound_vulom.number());
    timer_set(0, g.random().integer(1, 10));
}

void JammingOverlay::on_timer(int) {
    Game& g = game();
    image_alpha = g.random().real(0.6, 1);
    sx = g.random().real(0, 2) < 1 ? 3.74 : -3.74;
    sy = g.random().real(0, 2) < 1 ? 2.8 : -2.8;
    timer_set(0, g.random().integer(1, 5));
}

void JammingOverlay::on_draw_gui() {
    Game& g = game();
    const int spr = g.sprite_index("nois_def_sp");
    // Skipped when the sprite is not found, while the noise still plays.
    if (spr >= 0) g.draw_sprite_ext(spr, 0, 450, 252.5, sx, sy, 0, colors::white, image_alpha);
}

// Each overlay stops its own noise, so a second station's static keeps its sound.
void JammingOverlay::on_destroy() { game().audio().stop(sound_); }
// The noise is a loop and would not end by itself, so leaving the room has to stop it too.
void JammingOverlay::on_room_end() { game().audio().stop(sound_); }

void JammerHalo::on_create() {
    image_xscale = image_yscale = 0;
    depth = 150;
}

void JammerHalo::on_step() {
    // Grows from 0 by 0.1 a step, reaching full size in about 25 steps; min() keeps the last step
    // from overshooting 2.5.
    if (image_xscale < 2.5) image_xscale = image_yscale = std::min(2.5, image_xscale + 0.1);
}

// ---- registration --------------------------------------------------------------------

void register_defence_types() {
    auto& reg = TypeRegistry::get();
    reg.add_plain(kinds::kLedge).sprite("def_ledge_sp");
    for (const DefenceRow& r : kDefences) {
        // A defence the shared catalogue does not know stops registration at once, instead of
        // failing later when a base that uses it is handled.
        if (!net::find_piece_kind(r.type)) throw std::logic_error(std::string(r.type) + " is not in the catalogue");
        TypeDef t = reg.add<Defence>(r.type).sprite(r.sprite).row(&r).depth(100);
        // Each kind lists the contacts it answers. The list and the row's hits must agree: a loss
        // has no effect unless its kind is listed here. The launcher, with 0 for small blasts,
        // lists none of them.
        switch (r.kind) {
            case K::Vehicle:
                t.collides({kinds::kGround, kinds::kTurnRight, kinds::kTurnLeft, kinds::kJetRound, kinds::kGroundBlast,
                            kinds::kJetRocket, kinds::kGuidedMissile, kinds::kPlayerJet});
                break;
            case K::GunNest:
                t.collides({kinds::kJetRound, kinds::kGroundBlast, kinds::kJetRocket, kinds::kObstacle, kinds::kLedge});
                break;
            case K::FlakGun:
                t.collides({kinds::kBomb, kinds::kJetRound, kinds::kGroundBlast, kinds::kJetRocket});
                break;
            case K::Ballistic:
                t.collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJet, kinds::kGroundBlast});
                break;
            case K::Hidden:
                // The kinds from kBlastColumn on have no row in kDefenceContacts, so on_collision
                // takes them for small blasts, 2 each. Only the hidden launchers list them.
                t.collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJet, kinds::kGroundBlast, kinds::kSamMissile,
                            kinds::kBlastColumn, kinds::kFireball, kinds::kFireball2, kinds::kDustBlast, kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3});
                break;
            case K::Launcher:
                t.collides(
                    {kinds::kBomb, kinds::kJetRound, kinds::kPlayerJet, kinds::kGroundBlast, kinds::kSamMissile});
                break;
            case K::Soldier:
                t.collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJet, kinds::kGroundBlast, kinds::kSamMissile,
                            kinds::kTurnRight, kinds::kTurnLeft, kinds::kShockRing});
                break;
            case K::Balloon:
                t.collides(
                    {kinds::kBomb, kinds::kJetRound, kinds::kGroundBlast, kinds::kJetRocket, kinds::kGuidedMissile});
                break;
            case K::Jammer:
                t.collides({kinds::kGasTank, kinds::kBomb, kinds::kJetRound, kinds::kGroundBlast, kinds::kJetRocket,
                            kinds::kGuidedMissile, kinds::kPlayerJet});
                break;
        }
    }
    reg.add<BaseMissile>(kinds::kLauncherMissile)
        .sprite("havak_miss_sp")
        .row(&kHavak)
        .collides({kinds::kPlayerJet, kinds::kPlayerFlare});
    // Only the jet is listed: the missile starts buried, and contacts with the ground would reach
    // it from the first frame.
    reg.add<BaseMissile>(kinds::kBuriedMissile).sprite("pantrs_ground_sp").row(&kGround).collides({kinds::kPlayerJet});
    reg.add<BaseMissile>(kinds::kVehicleMissile)
        .sprite("pantrs_miss1_sp")
        .row(&kStage1)
        .collides({kinds::kPlayerJet, kinds::kPlayerFlare, kinds::kGround, kinds::kTower, kinds::kAlliedGunRound});
    reg.add<BaseMissile>(kinds::kVehicleMissile2)
        .sprite("pantrs_miss2_sp")
        .row(&kStage2)
        .collides({kinds::kPlayerJet, kinds::kPlayerFlare, kinds::kGround, kinds::kTower, kinds::kAlliedGunRound});
    reg.add<FlakFragment>(kinds::kFlakFragment)
        .sprite("ter_top_sp")
        .collides({kinds::kPlayerJet, kinds::kGround, kinds::kObstacle});
    reg.add<JammingOverlay>(kinds::kJammingOverlay).sprite("nois_def_sp").visible(true).depth(-900);
    reg.add<JammerHalo>(kinds::kJammerHalo).sprite("haleh_jangal_sp");
}

}  // namespace sortie

namespace sortie {

// One call for all three groups of base pieces; it has to come before any of them is spawned.
void register_defences_and_scenery() {
    register_defence_types();
    register_passive_types();
    register_moving_types();
}

}  // namespace sortie
