/*
 * Runs the foot soldiers, the rounds and shoulder rockets they fire, and a background soldier who
 * just shouts. One Soldier class serves three sides through its SoldierRow: enemies walk in
 * on_end_step and look for targets on kScanTimer, which leads to shots directly or through
 * kLaunchTimer and kBurstTimer, while allies stand and do their work in allied_tick. Rounds take
 * their aim once, when created; a guided rocket homes briefly and then falls. Contacts are looked
 * up in the tables below, and credit for a kill passes through struck, lose and FiredBy to
 * on_destroy.
 */
#include "battlefield/infantry.hpp"

#include <cmath>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/kinds.hpp"
#include "battlefield/missiles.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "engine/value.hpp"
#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {

namespace {

// What a soldier does on touching a kind. The allies meet the enemy's rounds
// and take less from a blast; the enemy meets the jet's and the allies' rounds.
enum class SoldierMeets { Crushed, Marker, Bridge, Sam, Shock, Blast, EnemyRound, JetRound, AllyRound, Ground };
using SoldierContact = ContactRow<SoldierMeets>;
// What the rounds and the shoulder rockets do on touching a kind.
enum class RoundMeets { End, Vehicle };
using RoundContact = ContactRow<RoundMeets>;
enum class RocketMeets { Tower, Flare, Ground, Obstacle, AllyRound, Missile, Helicopter, Vehicle, Soldier };
using RocketContact = ContactRow<RocketMeets>;
// clang-format off
constexpr SoldierContact kSoldierContacts[] = {
    {kinds::kBomb,               SoldierMeets::Crushed},
    {kinds::kPlayerJetFamily,    SoldierMeets::Crushed},
    {kinds::kTurnRight,          SoldierMeets::Marker},
    {kinds::kTurnLeft,           SoldierMeets::Marker},
    {kinds::kBridge,             SoldierMeets::Bridge},
    {kinds::kSamMissile,         SoldierMeets::Sam},
    {kinds::kShockRing,          SoldierMeets::Shock},
    {kinds::kGroundBlast,        SoldierMeets::Blast},
    {kinds::kRifleRoundAtAllies, SoldierMeets::EnemyRound},
    {kinds::kMachineGunRound,    SoldierMeets::EnemyRound},
    {kinds::kJetRound,           SoldierMeets::JetRound},
    {kinds::kAlliedRound,        SoldierMeets::AllyRound},
    {kinds::kGround,             SoldierMeets::Ground},
};
constexpr RoundContact kRoundContacts[] = {
    {kinds::kGround,   RoundMeets::End},
    {kinds::kObstacle, RoundMeets::End},
    {kinds::kVehicles, RoundMeets::Vehicle},  // the allies' round only
};
constexpr RocketContact kRocketContacts[] = {
    {kinds::kTower,                  RocketMeets::Tower},
    {kinds::kPlayerFlare,            RocketMeets::Flare},
    {kinds::kGround,                 RocketMeets::Ground},
    {kinds::kObstacle,               RocketMeets::Obstacle},
    {kinds::kAlliedGunRound,         RocketMeets::AllyRound},
    {kinds::kGuidedMissile,          RocketMeets::Missile},
    {kinds::kPlayerHelicopterFamily, RocketMeets::Helicopter},
    {kinds::kVehicles,               RocketMeets::Vehicle},  // the allies' rocket only
    {kinds::kHeliSoldier,            RocketMeets::Soldier},  // the allies' rocket only
};
// clang-format on

struct SoldierRanges {
    Range v;     // the missile range
    double v2;   // the burst and battle-cry range
    double rac;  // shoulder missiles alive at most
};
// clang-format off
constexpr SoldierRanges kByDifficulty[3] = {
    {{200, 350}, 230, 2},
    {{300, 450}, 290, 3},
    {{450, 600}, 320, 4},
};
// clang-format on

using Side = SoldierRow::Side;

// clang-format off
//                                 side             step         lift push points scan walk                     fire
constexpr SoldierRow kJetSoldier  {Side::JetEnemy,  0.3,  0.5,   2,   4,   3,     10,  "soldier_walk_sp",       "soldier_fire_sp"};
constexpr SoldierRow kHeliSoldier {Side::HeliEnemy, 0.15, 0.25,  1,   2,   0,     5,   "heli_soldier_sp",       "heli_soldier_sp"};
// The zeros are never used: an ally leaves on_end_step at once, sets his own look period in
// allied_tick and earns no points when he dies.
constexpr SoldierRow kAllySoldier {Side::Allied,    0,    0,     0,   0,   0,     0,   "allied_soldier_sp",     "allied_soldier_sp"};

using RAim = InfantryRoundRow::Aim;
using RSpeed = InfantryRoundRow::Speed;
using RShot = InfantryRoundRow::Shot;
//                                       aim               scale life speed            shot
constexpr InfantryRoundRow kRifleRound  {RAim::Helicopter, 0.5,  30,  RSpeed::UpToHeli, RShot::PickOfTwo};
constexpr InfantryRoundRow kRifleAtAlly {RAim::Right,      0.5,  30,  RSpeed::UpToHeli, RShot::PickOfTwo};
constexpr InfantryRoundRow kAlliedRound {RAim::Left,       0.5,  30,  RSpeed::UpToHeli, RShot::PickOfTwoPitched};
constexpr InfantryRoundRow kMgRound     {RAim::HeliOrAlly, 1,    90,  RSpeed::Fixed,    RShot::Fixed};

//                                        guided speed fall           near-only hits enemies
constexpr InfantryRocketRow kEnemyRocket {true,  20,   0.05,  0.05,   false,    false};
// Each fall tick draws its pull from 0.009 to 0.08, so allied rockets drop along differing arcs.
// The enemy's two equal bounds make a steady 0.05.
constexpr InfantryRocketRow kAllyRocket  {false, 25,   0.009, 0.08,   true,     true};
// clang-format on

constexpr std::string_view kCry = "soljer_cry_sound";
constexpr double kHeard = 2000;  // a round or rocket is heard this close to the helicopter

double heli_gap(const Instance& from) { return gap_to(from, kinds::kPlayerHelicopterFamily); }

// The helicopter's published cruise speed, read off the helicopter itself
// (the flight subsystem sits above this one).
class NumberField : public FieldVisitor {
public:
    // Reads one double out of an object by its field name. The other overloads are empty so that
    // fields of other types pass by, and value stays 0 if the name does not turn up. The name is
    // kept as a view, so its text must outlive the visitor.
    explicit NumberField(std::string_view name) : name_(name) {}
    void field(std::string_view n, double& v) override {
        if (n == name_) value = v;
    }
    void field(std::string_view, int&) override {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, Value&) override {}
    double value = 0;

private:
    std::string_view name_;
};

// Gives 0 when there is no helicopter, so callers must cope with 0; InfantryRound then draws a
// speed between 0 and 30.
double heli_cruise(Game& g) {
    Instance* h = first_of(g, kinds::kPlayerHelicopterFamily);
    if (!h) return 0;
    NumberField f("cruise_cap");
    h->fields(f);
    return f.value;
}

void small_red(Game& g, ParticleWorld::Effect e, double x, double y) {
    g.particles().effect(e, x, y, 0, colors::red, false);
}

}  // namespace

void Soldier::fields(FieldVisitor& vis) {
    Target::fields(vis);
    vis("rr", rr)("temp", temp)("f", f)("ter", ter)("fals", fals)("enabel", enabel)("v", v)("v2", v2)("rac", rac);
}

// An ally returns early, without v, v2 and rac, because his code does not use them. A jet soldier
// gets all three, a helicopter soldier just v and a green tint.
void Soldier::on_create() {
    Game& g = game();
    const SoldierRow& r = row();
    joon = 100;
    depth = ground_depth(g) + 2;
    if (r.side == Side::Allied) {
        // He stands facing left and looks about until his first shot.
        image_xscale = -1;
        image_speed = 0;
        set_sprite(r.fire);
        timer_set(kScanTimer, 10);
        return;
    }
    const SoldierRanges& d = kByDifficulty[difficulty_index()];
    // Drawn per soldier, so a group does not open fire at one and the same distance.
    v = g.random().real(d.v.lo, d.v.hi);
    if (r.side == Side::JetEnemy) v2 = d.v2, rac = d.rac;
    else image_blend = Color{0, 128, 0};
    image_speed = 0.3;
    // on_end_step compares against these to spot a stuck walker, so they must hold the starting
    // place before its first call.
    lastx_ = x, lasty_ = y;
    timer_set(kScanTimer, 10);
}

// Walks, throws or freezes an enemy soldier, then frees him if the ground holds him. fals is 0
// while he walks, 1 when a blast has just reached him and 2 once he is flying; from 1 on, the
// walking code is skipped.
void Soldier::on_end_step() {
    const SoldierRow& r = row();
    if (r.side == Side::Allied) return;  // he has no walking of his own
    Game& g = game();
    if (image_angle > 40) image_angle = 0;
    if (!paused()) {
        image_speed = 0.3;
        // Hits that merely lower joon take effect here, at the next unpaused step. The bar is 10,
        // while an ally lasts until 0 in allied_tick.
        if (joon < 10 - kEpsilon) {
            destroy();
            return;
        }
        if (fals == 0) {
            // A walker at a standstill gets an upward kick of 10 to free him. For a soldier
            // standing to shoot (rr 3) the zeroing further down cancels it, so that branch must
            // stay after this line.
            if (approx_eq(hspeed(), 0) && approx_eq(vspeed(), 0)) set_vspeed(-10);
            gravity = place_free(x, y + 5) ? 0.8 : 0;
            if (rr == 1) {
                // temp remembers the walking direction while rr is 3, so that kLaunchTimer can
                // send him on the same way after the shot.
                temp = 1;
                // Three quarters of the speed is kept and a random push added, which settles near
                // four times the push: 0.4 on average gives 1.6 for the jet soldier. The speed of
                // 3 from a turn marker fades to that within a few steps.
                set_hspeed(0.75 * hspeed() + g.random().real(r.step_lo, r.step_hi));
            } else if (rr == 0) {
                temp = 0;
                set_hspeed(0.75 * hspeed() - g.random().real(r.step_lo, r.step_hi));
            } else if (rr == 3) {
                gravity = 3;
                set_hspeed(0);
                set_vspeed(0);
            }
        } else if (!thrown_) {
            // thrown_ is kept apart from fals because fals moves on to 2 even during a pause. The
            // first unpaused step must still get here and start kThrowTimer, or nothing would end
            // the throw.
            thrown_ = true;
            image_angle = g.random().real(0, 360);
            set_hspeed(g.random().real(-5, 5));
            set_vspeed(-5);
            timer_set(kThrowTimer, 10);
        }
    } else {
        image_speed = 0;
        set_hspeed(0);
        set_vspeed(0);
    }
    set_sprite(firing ? r.fire : r.walk);
    if (fals == 1) {
        // When the throw starts outside a pause, this replaces the speeds set above in the same
        // step: upward between 70 and 140 degrees, at 5 to 15.
        motion_set(g.random().real(70, 140), g.random().real(5, 15));
        depth = g.random().real(5, 60);
        fals = 2;
    } else if (fals == 2) {
        gravity = g.random().real(0.5, 1);
    }
    // A walker held at a step in the ground climbs over it: up by his
    // rising speed, then a step up the slope (60 degrees) and along, back
    // down by what he climbed and onto the ground below, then down by his
    // falling speed; still stuck, a small lift and a nudge right.
    if (!paused() && fals == 0 && speed() > kEpsilon && approx_eq(x, lastx_) && approx_eq(y, lasty_)) {
        const double h = hspeed(), vs = vspeed();
        if (vs < -kEpsilon) move_contact(90, -vs);
        if (std::fabs(h) > kEpsilon) {
            const double before = y;
            move_contact(60, std::fabs(h));
            move_contact(h > 0 ? 0 : 180, std::fabs(h));
            y = before;  // back down by the height the step gained
            // He is set down only if something solid lies within the step's length plus 1 below
            // him. Past an edge he stays in the air and gravity takes over.
            if (!place_free(x, y + std::fabs(h) + 1)) move_contact(270, std::fabs(h));
        }
        if (vs > kEpsilon) move_contact(270, vs);
        const double sign = vs > kEpsilon ? 1 : (vs < -kEpsilon ? -1 : 0);
        // With no vertical speed sign is 0, so the test is at his own place and he is lifted only
        // when he overlaps something there.
        if (!place_free(x, y + sign)) y -= r.unstick_lift;
        if (std::fabs(h) > kEpsilon && approx_eq(x, lastx_)) x += 1;
    }
    // Stored after the corrections, so the next step compares with the place he was really left
    // in.
    lastx_ = x, lasty_ = y;
}

// A new sighting lengthens the cry by restarting the timer but does not start the sound twice. The
// sound goes by name and is shared, so the first soldier whose timer runs out, or who dies,
// silences it for the others too.
void Soldier::start_cry(double frames) {
    Game& g = game();
    timer_set(kCryTimer, frames);
    if (!g.sound_playing(kCry)) g.play_sound(kCry, false, 2, sound_vulom.number());
}

// One roll of 0 to 15 serves both weapons. With v 260, v2 230 and the jet at 150, a q of 4 takes
// aim and sets a launch in 12 frames, while 12 starts a gun burst and also launches after 1 frame.
// With the jet at 240, beyond v2, there is no cry or burst: 4 still takes aim, and 12 launches
// only if he was already aiming. f blocks the whole look during the cooldown.
void Soldier::jet_scan() {
    Game& g = game();
    Instance* jet = g.first(kinds::kPlayerJetFamily);
    if (f == 0 && jet) {
        const double q = g.random().real(0, 15);
        const double d = g.box_distance(*this, *jet);
        if (d < v2) {
            start_cry(g.random().real(20, 60));
            if (q > 10 && q < 15) firing = true, rr = 3, timer_set(kBurstTimer, 1);
        }
        if (d < v) {
            if (q < 10) {
                firing = true, rr = 3;
                // Looks come 10 frames apart, sooner than these 12, so another low roll puts the
                // launch off again. It goes when a look rolls 10 or more, or when the jet leaves
                // the range.
                timer_set(kLaunchTimer, 12);
            } else if (firing) {
                firing = false;
                timer_set(kLaunchTimer, 1);
            }
        }
    }
}

// The two targets are tested apart, so one look can fire at the helicopter and at the allies. The
// range to the helicopter is his own v, that to the allies a fixed 1000.
void Soldier::heli_scan() {
    Game& g = game();
    if (heli_gap(*this) < v) {
        start_cry(g.random().real(20, 60));
        timer_set(kLaunchTimer, 10);
        spawn(g, x, y, kinds::kRifleRound);
    }
    if (gap_to(*this, kinds::kAlliedSoldier) < 1000) spawn(g, x, y - 10, kinds::kRifleRoundAtAllies);
}

// An ally's whole behaviour in one look: pose, fire, fall, set the next look. Within 1000 of a
// helicopter-level soldier or a vehicle he fires a round, and in about 3 such looks of 100 a
// rocket as well.
void Soldier::allied_tick() {
    Game& g = game();
    image_index = g.random().integer(0, 2);
    if (!paused() && (gap_to(*this, kinds::kHeliSoldier) < 1000 || gap_to(*this, kinds::kVehicles) < 1000)) {
        spawn(g, x, y - g.random().real(0, 20), kinds::kAlliedRound);
        if (g.random().real(0, 100) >= 97) spawn(g, x, y - 10, kinds::kAlliedShoulderRocket);
    }
    // A soldier worn down by a blast or a bomb falls at his next look, not at once.
    if (approx_le(joon, 0)) {
        destroy();
        return;
    }
    timer_set(kScanTimer, g.random().real(3, 30));
}

void Soldier::on_timer(int n) {
    Game& g = game();
    const Side side = row().side;
    // Under the pause and the end panels no soldier fires: an enemy's look
    // keeps its period and a shot waits for the flag to clear, so a
    // helicopter standing still is not worn down behind the panel. (An
    // ally's look still lets a wounded man fall; it holds its own fire.)
    const bool look = n == kScanTimer && side != Side::Allied;
    if (paused() && (look || n == kLaunchTimer || n == kBurstTimer)) {
        // A shot that falls due in a pause is tried again after 1 frame, so it goes off as soon as
        // the pause ends. The cooldown, cry, throw and fall timers are not held and run on.
        timer_set(n, look ? row().scan_period : 1);
        return;
    }
    switch (n) {
        case kScanTimer:
            if (side == Side::Allied) {
                allied_tick();
                return;
            }
            if (side == Side::JetEnemy) jet_scan();
            else heli_scan();
            timer_set(kScanTimer, row().scan_period);
            break;
        case kLaunchTimer:
            if (side == Side::HeliEnemy) {
                // No cap and no cooldown: one chance in ten after each sighting.
                if (g.random().real(0, 100) <= 10) spawn(g, x, y - 10, kinds::kEnemyShoulderRocket);
                break;
            }
            // With rac missiles already in the air none is launched, yet the lines below still end
            // his stance and start the cooldown, so he walks on instead of waiting for a free
            // place.
            if (g.count(kinds::kEnemyMissiles) < rac) spawn(g, x, y - 10, kinds::kEnemyMissiles);
            firing = false;
            f = 1;
            rr = temp;
            // f keeps jet_scan idle until this runs out. In the one level room named here the wait
            // is 10 to 40 frames, elsewhere 50 to 500.
            timer_set(kCooldownTimer,
                      g.room_name() == level_room({false, 4}) ? g.random().real(10, 40) : g.random().real(50, 500));
            break;
        case kCooldownTimer: f = 0; break;
        case kCryTimer: g.stop_sound(kCry); break;
        case kBurstTimer:
            // Repeats every 3 frames while there is a jet and ter lasts. Range is not tested
            // again, so a burst once begun goes on after the jet has flown out of reach.
            if (Instance* jet = g.first(kinds::kPlayerJetFamily); jet && ter > 0) {
                const double ax = g.random().real(jet->x - 200, jet->x + 200);
                if (Instance* b = spawn(g, x, y, kinds::kEnemyGunRound))
                    b->motion_set(geom::point_direction(x, y, ax, jet->y), 35);
                gun_sound(g);
                ter -= 1;
                timer_set(kBurstTimer, 3);
            }
            break;
        case kThrowTimer:
            gravity = g.random().real(0.5, 1);
            image_angle = g.random().real(0, 360);
            // A throw lasts 15 to 25 frames in all: the 10 before this point and 5 to 15 more
            // until the fall destroys him.
            timer_set(kFallTimer, g.random().real(5, 15));
            break;
        case kFallTimer:
            small_red(g, ParticleWorld::Effect::Firework, x, y);
            small_red(g, ParticleWorld::Effect::Explosion, x, y);
            destroy();
            break;
        default: break;
    }
}

// One table serves the three sides; the allied tests in the cases pick out whom a contact
// concerns. A kind without a row is ignored.
void Soldier::on_collision(Instance& other, int kind) {
    Game& g = game();
    const SoldierRow& r = row();
    const bool allied = r.side == Side::Allied;
    const SoldierContact* c = contact_row(kSoldierContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case SoldierMeets::Crushed:
            set_hspeed(0), set_vspeed(0);
            // A full joon of 100 drops to 0, but nobody is destroyed here: an enemy goes in his
            // next unpaused on_end_step, an ally at his next look.
            joon -= 100;
            break;
        case SoldierMeets::Marker: {
            const int side = marker_side(other);
            rr = side > 0 ? 1 : 0;
            set_hspeed(3 * side);
            image_xscale = side;
            break;
        }
        case SoldierMeets::Bridge: {
            // A whole bridge (solid while it stands) is ground to walk on. A
            // walker heading into the gap of a broken one stops on its edge; one
            // walking away from it walks on.
            const bool into = (rr == 1 && x < other.x) || (rr == 0 && x > other.x);
            if (other.solid) {
                set_vspeed(vspeed() - r.ground_push);
                y -= r.ground_push;
            } else if (into) {
                rr = 3;
                set_hspeed(0);
            }
            break;
        }
        case SoldierMeets::Sam:
            // The enemy's own surface-to-air missile: no kill of the player's.
            joon -= 100;
            if (joon < 10 - kEpsilon) lose();
            break;
        case SoldierMeets::Shock:
            // Each ring costs 20 of the 100 he starts with. fire_of(other) passes on whose blast
            // made the ring, which decides the credit.
            lose_joon(*this, 20, fire_of(other));
            set_hspeed(0), set_vspeed(0);
            break;
        case SoldierMeets::Blast:
            // An ally is worn down slowly: at 0.2 per contact, full joon lasts 500 contacts.
            if (allied) joon -= 0.2;
            else {
                // A soldier is thrown once, however many blasts reach him; the
                // throw kills him, so the blast's fire is what brought him down.
                if (enabel == 0) fals = 1, enabel = 1;
                // The death comes later, in kFallTimer, so whose fire it was has to be recorded
                // now for on_destroy to find.
                struck(fire_of(other));
            }
            break;
        case SoldierMeets::EnemyRound:
            if (!allied) break;
            other.destroy();
            small_red(g, ParticleWorld::Effect::Explosion, x, y);
            destroy();
            break;
        case SoldierMeets::JetRound:
            if (allied) break;
            small_red(g, ParticleWorld::Effect::Explosion, x, y);
            // The jet's round flies on through a jet-level soldier; the
            // helicopter-level soldier stops it.
            if (r.side == Side::HeliEnemy) other.destroy();
            destroy();
            break;
        case SoldierMeets::AllyRound:
            if (allied) break;
            // Brought down by an allied round: the ally's kill, not the player's.
            other.destroy();
            lose();
            break;
        case SoldierMeets::Ground:
            if (allied) break;
            // The push goes into speed and position alike, against his fall and out of the ground.
            // It repeats with each contact until he stands clear: 4 at a time for the jet soldier,
            // 2 for the helicopter soldier.
            set_vspeed(vspeed() - r.ground_push);
            y -= r.ground_push;
            break;
    }
}

void Soldier::on_destroy() {
    Game& g = game();
    g.stop_sound(kCry);
    // An ally's death is no kill of the player's, nor is one he did not make.
    if (row().side != Side::Allied && players_kill()) {
        a_human_des += 1;
        score_anime += row().points;
    }
    small_red(g, ParticleWorld::Effect::Firework, x, y);
}

// ---- the scenery soldier -----------------------------------------------------------------

void SceneSoldier::fields(FieldVisitor& v) { v("shouting", shouting); }

void SceneSoldier::on_create() {
    depth = ground_depth(game()) + 2;
    image_speed = 0;
    set_sprite("soldier_idle_sp");
    timer_set(0, game().random().real(10, 200));
}

// One timer flips him between two states, 10 to 200 frames idle and 10 to 50 shouting. The voice
// is played with the jet within 800; otherwise the chosen voice is stopped, which also cuts it off
// for another soldier using it.
void SceneSoldier::on_timer(int) {
    Game& g = game();
    shouting = !shouting;
    if (shouting) {
        set_sprite("soldier_shout_sp");
        image_speed = 0.3;
        static constexpr std::string_view kVoices[] = {"soljer_voice_sound1", "soljer_voice_sound2",
                                                       "soljer_voice_sound3"};
        const auto voice = kVoices[g.random().integer(0, 2)];
        Instance* jet = g.first(kinds::kPlayerJetFamily);
        if (jet && g.box_distance(*this, *jet) < 800) g.play_sound(voice, false, 1, sound_vulom.number());
        else g.stop_sound(voice);
        timer_set(0, g.random().real(10, 50));
    } else {
        set_sprite("soldier_idle_sp");
        image_speed = 0;
        image_index = 0;
        timer_set(0, g.random().real(10, 200));
    }
}

// He carries no joon and no score: a single blast ends him and nothing is counted.
void SceneSoldier::on_collision(Instance& other, int) {
    if (!other.is(kinds::kGroundBlast)) return;
    small_red(game(), ParticleWorld::Effect::Firework, x, y - 5);
    small_red(game(), ParticleWorld::Effect::Firework, x + 10, y);
    destroy();
}

// ---- rounds --------------------------------------------------------------------------------

void InfantryRound::fields(FieldVisitor& v) { v("tx", tx)("ty", ty); }

// Aim, speed and life are settled here once; nothing steers the round afterwards. With its target
// absent, a round aimed at the helicopter keeps tx and ty at 0 and flies toward that corner of the
// room.
void InfantryRound::on_create() {
    Game& g = game();
    const InfantryRoundRow& r = row();
    depth = ground_depth(g) - 10;
    image_xscale = image_yscale = r.scale;
    auto heli_offset = [&g] {
        const double side = g.random().integer(0, 1) ? 1 : -1;
        // Spreads the aim up to 400 to either side. The negative part crosses over to the other
        // side, so offsets within 50 of the helicopter come up twice as often as wider ones.
        return side * g.random().real(-50, 400);
    };
    // Half the shots aim up to 5 lower, half up to 10 higher. Over a run of at least 10 sideways,
    // the steepest are 45 degrees up and about 27 down.
    auto level_or_up = [&g] { return g.random().integer(0, 1) ? g.random().real(0, 5) : -g.random().real(0, 10); };
    tx = 0, ty = 0;
    switch (r.aim) {
        case RAim::Helicopter:
            if (Instance* h = first_of(g, kinds::kPlayerHelicopterFamily)) tx = h->x + heli_offset(), ty = h->y;
            break;
        case RAim::Right: tx = x + g.random().real(10, 50), ty = y + level_or_up(); break;
        case RAim::Left: tx = x - g.random().real(10, 50), ty = y + level_or_up(); break;
        case RAim::HeliOrAlly: {
            // The range is drawn per round. The helicopter comes first, and an ally is looked for
            // only when it is out of range; with neither near, the aim falls around x 0, y 0.
            const double range = g.random().real(800, 1005);
            Instance* aim = nullptr;
            if (heli_gap(*this) < range) aim = g.nearest(*this, kinds::kPlayerHelicopterFamily);
            else if (gap_to(*this, kinds::kAlliedSoldier) < range)
                aim = g.nearest(*this, kinds::kAlliedSoldier);
            tx = (aim ? aim->x : 0) + heli_offset(), ty = aim ? aim->y : 0;
            break;
        }
    }
    // min and max put the bounds in order on whichever side of 30 the cruise speed lies: 12 gives
    // 12 to 30, 45 gives 30 to 45.
    const double speed = r.speed == RSpeed::Fixed
                             ? g.random().real(25, 35)
                             : g.random().real(std::min(30.0, heli_cruise(g)), std::max(30.0, heli_cruise(g)));
    motion_set(geom::point_direction(x, y, tx, ty), speed);
    image_angle = direction();
    // Life sets the reach: 30 frames at speed 30 cover 900, and the machine gun's 90 frames at 25
    // to 35 cover 2250 to 3150.
    timer_set(0, r.life);
    if (heli_gap(*this) < kHeard) {
        // Spreads the loudness evenly between silence and the full volume setting, so a volley
        // does not sound uniform.
        const double gain = sound_vulom.number() - g.random().real(0, sound_vulom.number());
        const std::string_view name = r.shot == RShot::Fixed ? "mg_shot_sound"
                                      : g.random().integer(0, 1) ? "rifle_shot_sound2" : "rifle_shot_sound1";
        const double pitch = r.shot == RShot::PickOfTwoPitched ? g.random().real(0.7, 1.2) : 1;
        if (const int s = g.sound_index(name); s >= 0) g.audio().play(s, false, 1, std::max(0.0, gain), pitch);
    }
}

void InfantryRound::on_timer(int n) {
    if (n == 0) destroy();
}

void InfantryRound::on_collision(Instance& other, int kind) {
    const RoundContact* c = contact_row(kRoundContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case RoundMeets::End: destroy(); break;
        case RoundMeets::Vehicle:
            // RAim::Left stands for the allies' round here, as theirs is the one row with that
            // aim. Giving it to another row would let that round damage vehicles too.
            if (row().aim != RAim::Left) break;
            // The allies' round: what it brings down is their kill.
            lose_joon(other, 0.5, FiredBy::Others);
            destroy();
            break;
    }
}

// ---- rockets -------------------------------------------------------------------------------

void InfantryRocket::fields(FieldVisitor& v) { v("on", on)("tr", tr)("tx", tx)("ty", ty)("trail", trail_sys_); }

// Lays out the flight by timers. A guided rocket homes for 10 frames, flies straight for 60 more
// and is then pulled down every 3 frames. Ground and obstacles count only after 50 frames, and a
// rocket that hits nothing ends after 660 to 800.
void InfantryRocket::on_create() {
    Game& g = game();
    const InfantryRocketRow& r = row();
    image_xscale = image_yscale = 0.6;
    depth = ground_depth(g) - 12;
    g.particles().effect(ParticleWorld::Effect::Explosion, x, y, 0, Color{192, 192, 192}, true);
    if (!r.sounds_near_only || heli_gap(*this) < kHeard) {
        if (const int s = g.sound_index("infantry_rocket_sound"); s >= 0)
            g.audio().play(s, false, 2, std::max(0.0, sound_vulom.number() - 0.3), g.random().real(0, 4));
    }
    timer_set(kGuideTimer, 10);
    timer_set(kArmTimer, 50);
    timer_set(kLifeTimer, g.random().real(660, 800));
    // With tuto at 6 the pull starts after 2 frames and repeats every 3 until kGuideTimer, at
    // frame 10, sets the same timer to 60.
    if (approx_eq(tuto.number(), 6)) timer_set(kFallTimer, 2);
    if (!r.guided) {
        // An unguided rocket gets its course here, leftward and level or slightly up, and returns
        // before a trail is made; free_trail skips a negative trail_sys_.
        tx = x - g.random().real(10, 50);
        ty = g.random().integer(0, 1) ? y : y - g.random().real(0, 10);
        motion_set(geom::point_direction(x, y, tx, ty), r.speed);
        image_angle = direction();
        return;
    }
    if (Instance* h = first_of(g, kinds::kPlayerHelicopterFamily)) tx = h->x, ty = h->y;
    ParticleWorld& pw = g.particles();
    trail_sys_ = pw.create_system(depth + 1);
    trail_kind_ = pw.create_kind(rocket_spark_trail(0.08));
    trail_em_ = pw.create_emitter(trail_sys_);
    pw.set_region(trail_sys_, trail_em_, x, x, y, y);
}

// Homing lasts while on is 0, until kGuideTimer fires. tx and ty are refreshed at each step, and
// if the helicopter is gone the last known place remains the target.
void InfantryRocket::on_step() {
    Game& g = game();
    const InfantryRocketRow& r = row();
    if (!r.guided) {
        image_angle = direction();
        return;
    }
    if (on != 0) return;
    if (Instance* h = first_of(g, kinds::kPlayerHelicopterFamily)) tx = h->x, ty = h->y;
    ParticleWorld& pw = g.particles();
    pw.set_region(trail_sys_, trail_em_, x, x, y, y);
    pw.burst(trail_sys_, trail_em_, trail_kind_, 1);
    if (!paused()) {
        const double side = g.random().integer(0, 1) ? 1 : -1;
        const double ax = tx + side * g.random().real(0, 40);
        // The turn is held to 20 degrees a step and the aim wanders up to 40 to either side, so a
        // sharp move close in can shake the rocket off.
        set_direction(angle_rotate(direction(), geom::point_direction(x, y, ax, ty), 20));
        image_angle = direction();
        set_speed(r.speed);
    } else {
        set_hspeed(0), set_vspeed(0);
    }
}

void InfantryRocket::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kGuideTimer:
            on = 1;
            timer_set(kFallTimer, 60);
            break;
        case kFallTimer:
            // gravity grows with each tick, so the arc steepens: ten ticks of the enemy rocket's
            // 0.05 make 0.5. image_angle is set here because on_step no longer turns a guided
            // rocket once on is 1.
            gravity += g.random().real(row().fall_lo, row().fall_hi);
            image_angle = direction();
            timer_set(kFallTimer, 3);
            break;
        // From here on, ground and obstacle contacts set the rocket off. Until then they are
        // ignored, so it is not lost against the ground it was fired from.
        case kArmTimer: tr = 0; break;
        case kLifeTimer:
            blast(true);
            destroy();
            break;
        default: break;
    }
}

void InfantryRocket::blast(bool with_sound) {
    Game& g = game();
    // The scope needs a name to last until the end of the function; an unnamed one would end on
    // this line, before the blast is drawn, and the blast would not count as fired by others.
    const FireScope soldiers(FiredBy::Others);
    rocket_blast_draw(g, x, y);
    if (with_sound) rocket_sound(g);
}

void InfantryRocket::on_collision(Instance& other, int kind) {
    Game& g = game();
    const InfantryRocketRow& r = row();
    // Holds for an enemy rocket at any distance; an allied one needs the helicopter within 2000.
    // It mutes the ground and soldier blasts, while obstacle and vehicle blasts sound regardless.
    const bool near = !r.sounds_near_only || heli_gap(*this) < kHeard;
    const RocketContact* c = contact_row(kRocketContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case RocketMeets::Tower:
            rocket_sound(g);
            destroy();
            break;
        case RocketMeets::Flare: destroy(); break;
        case RocketMeets::Ground:
        case RocketMeets::Obstacle:
            if (tr != 0) return;
            blast(c->meets == RocketMeets::Obstacle || near);
            destroy();
            break;
        case RocketMeets::AllyRound:
            spawn(g, x, y + 5, kinds::kAirBurst2);
            other.destroy();
            destroy();
            break;
        case RocketMeets::Missile:
            other.destroy();
            destroy();
            break;
        case RocketMeets::Helicopter: {
            // The three losses are equally likely, so one hit in three costs the helicopter 100.
            static constexpr double kLoss[] = {30, 60, 100};
            lose_joon(other, kLoss[g.random().integer(0, 2)]);
            destroy();
            break;
        }
        case RocketMeets::Vehicle:
            // Both sides' rockets share the table, so this test keeps an enemy rocket from harming
            // its own side's vehicles.
            if (!r.hits_enemies) break;
            blast(true);
            lose_joon(other, g.random().real(40, 100), FiredBy::Others);
            destroy();
            break;
        case RocketMeets::Soldier:
            if (!r.hits_enemies) break;
            blast(near);
            lose_joon(other, 100);
            // The ally's rocket kills him: no kill of the player's.
            if (auto* s = dynamic_cast<Target*>(&other); s && s->joon <= 0) s->lose();
            destroy();
            break;
    }
}

// The contacts and kLifeTimer end the rocket through destroy(), so the burst and the release of
// the trail stand here once for them all.
void InfantryRocket::on_destroy() {
    Game& g = game();
    explosion_sound(g, 5);
    spawn(g, x, y, kinds::kMissileBurst);
    free_trail();
    g.particles().clear_effects();
}

// May be called more than once: the first call sets the ids to -1 and later ones return. It also
// returns when the object has no game, since the particles are reached through it.
void InfantryRocket::free_trail() {
    if (trail_sys_ < 0 || !has_game()) return;
    ParticleWorld& pw = game().particles();
    pw.destroy_system(trail_sys_);
    pw.destroy_kind(trail_kind_);
    trail_sys_ = trail_kind_ = trail_em_ = -1;
}

// ---- registration --------------------------------------------------------------------------

void register_infantry_types() {
    // A contact needs both an entry in the type's collides() list and a row in the class's contact
    // table; with one missing, nothing happens.
    auto& r = TypeRegistry::get();
    // clang-format off
    r.add<Soldier>(kinds::kJetSoldier).sprite("soldier_walk_sp").row(&kJetSoldier)
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kTurnRight, kinds::kTurnLeft, kinds::kGroundBlast, kinds::kSamMissile, kinds::kGround, kinds::kShockRing,
                   kinds::kBridge});
    r.add<Soldier>(kinds::kHeliSoldier).sprite("heli_soldier_sp").row(&kHeliSoldier)
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kTurnRight, kinds::kTurnLeft, kinds::kGroundBlast, kinds::kSamMissile, kinds::kGround, kinds::kShockRing,
                   kinds::kAlliedRound, kinds::kBridge});
    // An ally's list leaves out the ground, bridges and the jet's rounds: he has no walking code,
    // and the jet's fire passes him by.
    r.add<Soldier>(kinds::kAlliedSoldier).sprite("allied_soldier_sp").row(&kAllySoldier)
        .collides({kinds::kBomb, kinds::kPlayerJetFamily, kinds::kTurnRight, kinds::kTurnLeft, kinds::kGroundBlast, kinds::kSamMissile, kinds::kShockRing,
                   kinds::kRifleRoundAtAllies, kinds::kMachineGunRound});
    r.add<SceneSoldier>(kinds::kSceneSoldier).sprite("soldier_idle_sp").collides({kinds::kGroundBlast});

    r.add<InfantryRound>(kinds::kRifleRound).sprite("infantry_round_sp").row(&kRifleRound).collides({kinds::kGround, kinds::kObstacle});
    r.add<InfantryRound>(kinds::kRifleRoundAtAllies).sprite("infantry_round_sp").row(&kRifleAtAlly).collides({kinds::kGround, kinds::kObstacle});
    r.add<InfantryRound>(kinds::kAlliedRound).sprite("allied_round_sp").row(&kAlliedRound).collides({kinds::kGround, kinds::kObstacle, kinds::kVehicles});
    r.add<InfantryRound>(kinds::kMachineGunRound).sprite("infantry_round_sp").row(&kMgRound).collides({kinds::kGround, kinds::kObstacle});

    const std::initializer_list<std::string_view> rocket_partners = {
        kinds::kTower, kinds::kPlayerFlare, kinds::kGround, kinds::kObstacle, kinds::kAlliedGunRound, kinds::kGuidedMissile, kinds::kPlayerHelicopterFamily};
    r.add<InfantryRocket>(kinds::kEnemyShoulderRocket).sprite("infantry_rocket_sp").row(&kEnemyRocket).collides(rocket_partners);
    // The second collides() call adds the two kinds that only the allies' rocket harms.
    r.add<InfantryRocket>(kinds::kAlliedShoulderRocket).sprite("allied_rocket_sp").row(&kAllyRocket).collides(rocket_partners)
        .collides({kinds::kVehicles, kinds::kHeliSoldier});
    // clang-format on
}

}  // namespace sortie
