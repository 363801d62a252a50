/*
 * Runs a warship from a constant table row: it sways on the water, carries up to two guns, loses
 * joon to whatever hits it, then sinks and settles the kill. Collisions only lower joon; the step
 * reads it, picks the damage picture and starts the sinking once it falls below 2. From then on f
 * is 1, which stops both the stage pictures and a second start, and a timer destroys the ship
 * later. Ramming by the jet skips the sinking and destroys the ship at once, so the destroy
 * handler must clear the guns and settle for both endings.
 */
#include "battlefield/warships.hpp"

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

struct WarshipGun {
    std::string_view kind;
    double create_dx, carry_dx, dy;  // offsets from the ship, dy above it
};

// Costs are taken from joon, which starts at 100. A field left at its default costs nothing, and a
// negative big_bomb is skipped rather than subtracted, since subtracting -1 would repair the ship.
struct WarshipRow {
    double bomb = 0;              // a direct bomb hit
    bool bomb_reaction = false;   // the bomb draws a hit-reaction cry
    double rocket = 0;            // the jet's rocket
    double big_bomb = -1;         // per frame; below 0: the big bomb is not its business
    double blast = 0;             // per frame inside ex5_obj
    WarshipGun guns[2];
    bool launcher = false;
    double image_speed = 0;       // the small ship animates between its stage bands
};

namespace {

// What a warship does on touching a kind.
enum class ShipMeets { Bomb, Guided, Rocket, HeliRocket, Round, Rammed, Sam, BigBomb, Blast };
using ShipContact = ContactRow<ShipMeets>;
// clang-format off
constexpr ShipContact kShipContacts[] = {
    {kinds::kBomb,            ShipMeets::Bomb},
    {kinds::kGuidedMissile,   ShipMeets::Guided},
    {kinds::kJetRocket,       ShipMeets::Rocket},
    {kinds::kHeliRocket,      ShipMeets::HeliRocket},
    {kinds::kJetRound,        ShipMeets::Round},
    {kinds::kPlayerJetFamily, ShipMeets::Rammed},
    {kinds::kSamMissile,      ShipMeets::Sam},
    {kinds::kBigBomb,         ShipMeets::BigBomb},
    {kinds::kGroundBlast,     ShipMeets::Blast},
};
// clang-format on

// clang-format off
//                                  bomb  cry   rocket big   blast  guns                                                                     launcher animation
constexpr WarshipRow kSmallShip {    30, true,   10,   -1,   5,   {{kinds::kShip1Flak, 27, 27, 42}, {"", 0, 0, 0}},                        false,   1};
// Direct bombs cost this ship nothing, though they still explode on it. Jet rockets take 20 each,
// so four leave 20 and the fifth sinks it.
constexpr WarshipRow kLargeShip {     0, false,  20,  100,   1,   {{kinds::kShipMg, -27, -70, 58}, {kinds::kShip2Flak, 27, 70, 58}}, true,    0};
// clang-format on

constexpr double kHitsPerFrame = 1;
constexpr Color kOrangeFlash{213, 105, 40};
constexpr Color kDullRed{128, 64, 64};

// Anything that is not the large warship gets the small ship's row, so a third kind would need its
// own test here.
const WarshipRow* row_of(const Instance& i) {
    if (i.is(kinds::kLargeWarship)) return &kLargeShip;
    return &kSmallShip;
}

}  // namespace

const WarshipRow& Warship::row() const { return *row_of(*this); }

void Warship::fields(FieldVisitor& v) {
    Target::fields(v);
    v("f", f)("t", t)("increment", increment)("amplitude", amplitude)("xx", xx)("yy", yy)("a", a)("ter_no", ter_no);
}

void Warship::on_create() {
    Game& g = game();
    const WarshipRow& r = row();
    joon = 100;
    image_speed = r.image_speed;
    image_index = 0;
    increment = g.random().real(2, 4);
    amplitude = g.random().real(2, 4);
    // The sway is added to this base point, not to x and y. Without it the first step would throw
    // the ship to wherever xx and yy happened to be.
    xx = x, yy = y;
    depth = ground_depth(g) + 2;
    for (int i = 0; i < 2; ++i) {
        const WarshipGun& gun = r.guns[i];
        if (gun.kind.empty()) continue;
        if (Instance* t = spawn(g, x + gun.create_dx, y - gun.dy, gun.kind)) {
            t->depth = depth + 1;  // behind the ship: the deck hides the gun's foot
            guns_[i] = InstanceRef(t);
        }
    }
    timer_set(kCountTimer, 2);
    if (r.launcher) {
        ter_no = 9;
        timer_set(kLaunchTimer, 5);
        // Only the endless battle raises the ship from the water.
        if (in_mode(g, ModeController::Endless)) timer_set(kRiseTimer, 5);
    }
}

// Runs every step after the ship has moved, so the guns share its sway. It uses carry_dx, not
// create_dx: the large ship's first gun appears 27 left of the ship and sits 70 left from the
// first step on.
void Warship::place_turrets() {
    const WarshipRow& r = row();
    for (int i = 0; i < 2; ++i) {
        if (Instance* t = guns_[i].get()) t->x = x + r.guns[i].carry_dx, t->y = y - r.guns[i].dy;
    }
}

void Warship::on_step() {
    // The watch sees the sinking a frame after it starts: gone 21 frames on.
    if (f == 1 && !watched_) {
        watched_ = true;
        // A pending rise tick would otherwise set the upward speed again while the ship goes down.
        timer_cancel(kRiseTimer);
        timer_set(kSinkTimer, 20);
    }
    // The phase grows by 2 to 4 degrees a step, so one full sway takes 90 to 180 steps.
    t = std::fmod(t + increment, 360.0);
    const double shift = amplitude * std::sin(t * M_PI / 180);
    // Speed moves the base point, and x and y are rebuilt from it below, so writing x or y
    // directly from elsewhere does not last past this step.
    xx += hspeed();
    yy += vspeed();
    // The sway runs along the heading turned by a. With an axis of 90 degrees, amplitude 3 and t
    // at 90, the ship stands 3 above yy; y grows downward, hence the minus.
    const double axis = (direction() + a) * M_PI / 180;
    x = xx + shift * std::cos(axis);
    y = yy - shift * std::sin(axis);
    place_turrets();
    if (f == 0) {
        show_stage();
        // 98 jet rounds leave joon at 2 and the ship afloat; the 99th leaves 1 and sinks it.
        if (joon < 2 - kEpsilon) start_sinking();
    }
    // Not an else: start_sinking above may just have set f, and the descent then begins in the
    // same step.
    if (f == 1) {
        set_vspeed(0.5);
        image_angle += 0.1;
    }
}

// For example, joon 75 gives 1, 55 gives 2 and 30 gives -1, which leaves image_index alone.
int Warship::stage_frame() const {
    if (joon > 80 + kEpsilon) return 0;
    if (in_band(joon, 70, 80)) return 1;
    if (in_band(joon, 40, 70)) return 2;
    return -1;  // between the bands the picture runs on (or holds, when still)
}

void Warship::show_stage() {
    if (const int frame = stage_frame(); frame >= 0) image_index = frame;
}

void Warship::on_end_step() {
    // The engine advances an animating picture after the step; the band
    // sets its frame once more so the frame drawn is the band's own.
    if (f == 0 && image_speed != 0) show_stage();
}

// Called from the step only while f is 0, so the blasts go off once even though joon may keep
// falling. The reward waits until the ship is destroyed.
void Warship::start_sinking() {
    Game& g = game();
    image_index = 3;
    image_speed = 0;  // the sinking picture holds to the end
    for (auto& gun : guns_)
        if (Instance* t = gun.get()) t->destroy();
    explosion_sound(g, 5);
    for (auto kind : {kinds::kBlastColumn, kinds::kFireball, kinds::kFireball2, kinds::kDustBlast, kinds::kGroundBlast}) {
        const double side = g.random().integer(0, 1) ? 1 : -1;
        spawn(g, x + side * g.random().real(0, 80), y - 20, kind);
    }
    f = 1;
}

void Warship::on_timer(int n) {
    Game& g = game();
    if (n == kCountTimer) {
        enter_count();
    } else if (n == kSinkTimer) {
        destroy();
    } else if (n == kRiseTimer) {
        // Here a is also the rise counter: each tick, two frames apart, takes 1 off, so the sway
        // axis turns toward the heading as the ship comes up.
        if (a > 0) {
            set_vspeed(-0.2);
            a -= 1;
            timer_set(kRiseTimer, 2);
        } else {
            set_vspeed(0);
            timer_set(kRisenTimer, 5);
        }
    } else if (n == kLaunchTimer) {
        // With no jet about the launcher stands down for the rest of the room.
        Instance* jet = g.first(kinds::kPlayerJetFamily);
        if (!jet) return;
        // Nine launches at most, each needing the jet closer than 350. The timer is set again
        // whether or not one went off.
        if (ter_no > 0 && g.box_distance(*this, *jet) < 350) {
            spawn(g, x - 150, y - 56, kinds::kEnemyMissiles);
            ter_no -= 1;
        }
        timer_set(kLaunchTimer, g.random().real(5, 25));
    }
}

// Callers take the damage off joon first, because the flash depends on what is left: a small
// ship's first bomb leaves 70 and flashes white, the second leaves 40 and flashes orange.
void Warship::struck(bool reaction_sound) {
    Game& g = game();
    if (reaction_sound && g.random().integer(0, 1) == 0) hit_reaction_sound(g);
    explosion_sound(g, 5);
    blast_pick(g, x, y, BlastBands::Mixed40);
    if (joon > 40 + kEpsilon) g.particles().effect(ParticleWorld::Effect::Explosion, x, y, 2, colors::white, false);
    else g.particles().effect(ParticleWorld::Effect::Explosion, x, y, 1, kOrangeFlash, false);
}

void Warship::on_collision(Instance& other, int kind) {
    Game& g = game();
    const WarshipRow& r = row();
    const ShipContact* c = contact_row(kShipContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case ShipMeets::Bomb:
            joon -= r.bomb;
            struck(r.bomb_reaction);
            other.destroy();
            break;
        case ShipMeets::Guided:
            joon -= 30;
            struck(true);
            other.destroy();
            break;
        case ShipMeets::Rocket:
            joon -= r.rocket;
            other.destroy();
            break;
        // The helicopter's rocket is used up without costing joon.
        case ShipMeets::HeliRocket: other.destroy(); break;
        case ShipMeets::Round:
            joon -= 1;
            g.particles().effect(ParticleWorld::Effect::Smoke, x, y, 0, kDullRed, false);
            other.destroy();
            break;
        case ShipMeets::Rammed: {
            g.particles().effect(ParticleWorld::Effect::Explosion, x, y, 2, colors::orange, false);
            g.play_sound(g.random().integer(0, 1) ? "racket_sound2" : "racket_sound1", false, 3, sound_vulom.number());
            static constexpr std::string_view kBlasts[] = {kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3};
            spawn(g, x, y, kBlasts[g.random().integer(0, 2)]);
            destroy();
            other.destroy();
            break;
        }
        // This and the two cases below leave the other object alive, so contact that lasts costs
        // joon again each frame.
        case ShipMeets::Sam: joon -= 20 * kHitsPerFrame; break;
        case ShipMeets::BigBomb:
            if (r.big_bomb >= 0) joon -= r.big_bomb;
            break;
        case ShipMeets::Blast: lose_joon(*this, r.blast, fire_of(other)); break;
    }
}

void Warship::on_destroy() {
    // After a sinking the guns are already gone and the null test skips them; after a ramming they
    // are still standing and go here.
    for (auto& gun : guns_)
        if (Instance* t = gun.get()) t->destroy();
    KillSettlement s{.form = Settlement::Unguarded,
                     .reward = {.coins = 20, .earnings = 20, .points = 0, .counter = &a_shipe_des},
                     .clear_effects = false};
    // Its blasts went off when it began to sink.
    s.effects = [](Game&, double, double) {};
    settle_kill(*this, s);
}

void register_warship_types() {
    auto& r = TypeRegistry::get();
    r.add<Warship>(kinds::kSmallWarship)
        .sprite("warship_small_sp")
        .collides({kinds::kBomb, kinds::kJetRocket, kinds::kGuidedMissile, kinds::kHeliRocket, kinds::kJetRound,
                   kinds::kPlayerJetFamily, kinds::kSamMissile, kinds::kGroundBlast});
    r.add<Warship>(kinds::kLargeWarship)
        .sprite("warship_large_sp")
        .collides({kinds::kBomb, kinds::kJetRocket, kinds::kGuidedMissile, kinds::kHeliRocket, kinds::kJetRound,
                   kinds::kPlayerJetFamily, kinds::kSamMissile, kinds::kBigBomb, kinds::kGroundBlast});
}

}  // namespace sortie
