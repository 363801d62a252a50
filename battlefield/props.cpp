/*
 * Runs the battlefield's scenery: props that burst, animals and cars that wander, tanks that fire
 * for show, and ambient noise and growth. Most pieces share Prop, whose behaviour comes from a
 * PropRow: its bits choose which contacts end the piece, and the rest says what it leaves behind.
 * register_prop_types turns those bits into collision kinds, Prop::on_collision tests them again
 * and calls destroy(), and Prop::on_destroy lays out the remains. The camel, the car, the firing
 * tanks and the bobbing decoration call Prop::on_create first and then change what it set. The
 * barrel, trees, grass, distant battle and patrol helicopter use no PropRow and run on their own
 * timers and steps.
 */
#include "battlefield/props.hpp"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <sstream>

#include "battlefield/kinds.hpp"
#include "battlefield/missiles.hpp"
#include "battlefield/structures.hpp"
#include "combat/contacts.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/part_animation.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

using E = ParticleWorld::Effect;
double rad(double deg) { return deg * 3.14159265358979323846 / 180.0; }

constexpr Color kLightOrange{255, 200, 120};
constexpr Color kSmokeRed{190, 30, 30};

// Scenery stands behind the fighting pieces (ground + 1 and + 2) and in
// front of the buildings (ground + 250); trees further back than the rest.
constexpr double kPropDepth = 20;
constexpr double kTreeDepth = 45;
// The shell's depth is given to its type as it stands, while the neighbouring prop, tree and
// helicopter depths are added to the ground's depth at creation.
constexpr double kShellDepth = 5;
constexpr double kHelicopterDepth = 300;

// The bombs and rockets a player aims at the ground: they end the props that
// have no intake of their own (a truck a bomb falls through bursts).
constexpr std::string_view kOrdnance[] = {kinds::kBomb,        kinds::kHeliBomb,         kinds::kBigBomb,   kinds::kHeavyBomb,
                                          kinds::kBomblet, kinds::kJetRocket, kinds::kHeliRocket};

// What the barrel does on touching a kind.
enum class BarrelMeets { Round, Ground, Blast };
using BarrelContact = ContactRow<BarrelMeets>;
// clang-format off
constexpr BarrelContact kBarrelContacts[] = {
    {kinds::kJetRound,    BarrelMeets::Round},
    {kinds::kGround,      BarrelMeets::Ground},
    {kinds::kGroundBlast, BarrelMeets::Blast},
};
// clang-format on

bool is_ordnance(const Instance& i) {
    // Uses is() on the other instance, so this list has to name the same kinds the registration
    // subscribes aimed props to; both read kOrdnance.
    for (auto k : kOrdnance)
        if (i.is(k)) return true;
    return false;
}

// One piece of what a prop leaves, placed from its position (x right, y down).
struct Piece {
    // The offsets are in pixels from the prop's position. A piece with dy 30, left by a prop at
    // (100, 400), appears at (100, 430), which is lower on the screen.
    std::string_view kind;
    double dx, dy;
};

// clang-format off
constexpr Piece kAmmoBox[]     {{kinds::kDebrisBurst, 0, 0}, {kinds::kDebrisBurst, 6, -5}, {kinds::kDebrisBurst, -5, 5}};
constexpr Piece kDecor1[]      {{kinds::kAirBurst, 0, 0}, {kinds::kFireball2, 0, 30}};
// The ground blast left here is itself a contact that ends props with the kBlast bit, so one of
// these going up can set off its neighbours.
constexpr Piece kDecor13[]     {{kinds::kAirBurst, 0, 0}, {kinds::kGroundBlast, 0, 30}};
constexpr Piece kDecor12[]     {{kinds::kAirBurst, 0, 0}};
constexpr Piece kDecor11[]     {{kinds::kAirBurst, 0, 0}, {kinds::kFireball, 0, 30}};
constexpr Piece kDecor111[]    {{kinds::kDebrisBurst, -50, -10}, {kinds::kRocketImpactBurst, 50, 10}, {kinds::kAirBurst2, 0, 0}};
constexpr Piece kAirBursts[]   {{kinds::kAirBurst, -50, -10}, {kinds::kAirBurst2, 50, 10}, {kinds::kAirBurst2, 0, 0}};
constexpr Piece kDecor111111[] {{kinds::kFireball, 0, 30}, {kinds::kAirBurst, -50, -10}, {kinds::kAirBurst2, 50, 10}, {kinds::kAirBurst2, 0, 0}};
constexpr Piece kDecor1111111[]{{kinds::kAirBurst, -50, -10}, {kinds::kAirBurst2, 50, 10}, {kinds::kAirBurst2, 0, 0}, {kinds::kSparkBlast, 0, 30}};
constexpr Piece kDecor8[]      {{kinds::kAirBurst, -50, -10}, {kinds::kAirBurst2, 50, 10}, {kinds::kBlastColumnPicture, 0, 20}};
constexpr Piece kTruck[]       {{kinds::kFireball2, 0, 10}, {kinds::kAirBurst, -50, -10}, {kinds::kAirBurst2, 50, 10}, {kinds::kAirBurst2, 0, 0},
                                {kinds::kDebrisBurst, 0, 0}, {kinds::kDebrisBurst, 10, 5}, {kinds::kDebrisBurst, -10, -5}, {kinds::kDebrisBurst, 5, -10}};
constexpr Piece kTruck1[]      {{kinds::kFireball2, 0, 10}, {kinds::kAirBurst, -50, -10}, {kinds::kAirBurst2, 50, 10}, {kinds::kAirBurst2, 0, 0}};
constexpr Piece kRadar[]       {{kinds::kAirBurst, 0, 0}, {kinds::kAirBurst, -50, -10}, {kinds::kAirBurst2, 50, 10}, {kinds::kAirBurst2, 0, 0}};
constexpr Piece kCar[]         {{kinds::kDebrisBurst, -2, 5}};
// clang-format on

// What ends a prop, as bits.
enum Takes : unsigned {
    // The bits combine with |. A new bit needs a line in both Prop::on_collision and the prop
    // lambda of register_prop_types: without the second the contact is not subscribed, without the
    // first it does nothing.
    kNothing = 0,
    kBlast = 1,     // the blast ex5_obj
    kGun = 2,       // the jet's gun round ter_air, which flies on
    kRing = 4,      // the shock ring moj_obj
    kAimed = 8,     // bombs and ground rockets
};

// The look of a prop's end beyond its pieces.
enum class End { Pieces, OrangeSmoke, RedSmoke, Car };

}  // namespace

// A type's row is reached through an untyped data pointer, so a class built on Prop must be
// registered with a PropRow and nothing else. The type keeps the row's address, and leaves points
// at an array, so both need static storage.
struct PropRow {
    unsigned takes;
    std::span<const Piece> leaves;
    End end;
    double image_speed;  // the radar turns; the rest hold their frame
    int fires = 0;       // the firing tanks: +1 shells to the right, -1 to the left
};

namespace {
// clang-format off
//                                  takes                  leaves          end               anim fires
constexpr PropRow kBox1           {kBlast | kGun | kRing, {},             End::OrangeSmoke, 0};
// A gun round or a blast ends the camel, and it leaves no pieces, just red smoke. The 1 lets its
// idle and walking sprites play.
constexpr PropRow kCamel          {kBlast | kGun,         {},             End::RedSmoke,    1};
// A bomb or rocket touching the car does nothing by itself; it takes the ground blast to end it.
constexpr PropRow kCarCite        {kBlast,                kCar,           End::Car,         0};
constexpr PropRow kBoxMissile     {kAimed | kBlast,       kAmmoBox,       End::Pieces,      0};
constexpr PropRow kDecor1Row      {kAimed | kBlast,       kDecor1,        End::Pieces,      0};
constexpr PropRow kDecor13Row     {kAimed | kBlast,       kDecor13,       End::Pieces,      0};
constexpr PropRow kDecor12Row     {kAimed | kBlast,       kDecor12,       End::Pieces,      0};
constexpr PropRow kDecor11Row     {kAimed | kBlast,       kDecor11,       End::Pieces,      0};
constexpr PropRow kDecor111Row    {kAimed | kBlast,       kDecor111,      End::Pieces,      0};
constexpr PropRow kDecor1111Row   {kAimed | kBlast,       kAirBursts,     End::Pieces,      0};
constexpr PropRow kDecor111111Row {kAimed | kBlast,       kDecor111111,   End::Pieces,      0};
constexpr PropRow kDecor1111111Row{kAimed | kBlast,       kDecor1111111,  End::Pieces,      0};
constexpr PropRow kDecor8Row      {kAimed | kBlast,       kDecor8,        End::Pieces,      0};
constexpr PropRow kTruckRow       {kAimed | kBlast,       kTruck,         End::Pieces,      0};
constexpr PropRow kTruck1Row      {kAimed | kBlast,       kTruck1,        End::Pieces,      0};
constexpr PropRow kTankProp       {kBlast,                kTruck,         End::Pieces,      0};
constexpr PropRow kTankFiringRight{kBlast,                kTruck,         End::Pieces,      0,   +1};
// The left-facing tank also ends on direct contact with bombs and ground rockets, while the
// right-facing one ends through the blast.
constexpr PropRow kTankFiringLeft {kAimed | kBlast,       kTruck,         End::Pieces,      0,   -1};
constexpr PropRow kRadarRow       {kAimed | kBlast,       kRadar,         End::Pieces,      1};

//                                 rises       gone at the top
constexpr ThrownRow kDebris      {2, 10,      false};
constexpr ThrownRow kFencePiece  {5, 10,      true};
// clang-format on

void spawn_pieces(Game& g, double x, double y, std::span<const Piece> pieces) {
    for (const Piece& p : pieces) spawn(g, x + p.dx, y + p.dy, p.kind);
}

// Strictly nearer than px pixels. The callers use it to decide whether a sound is worth playing.
bool jet_within(const Instance& self, double px) {
    return self.distance_to_object(kinds::kPlayerJetFamily) < px;
}

}  // namespace

// ---- props that burst --------------------------------------------------------------------

const PropRow& Prop::row() const { return type().data<PropRow>(); }

// Derived classes call this before their own setup. The order matters, since it resets the frame
// to 0 and the animation speed to the row's, which would undo a frame the car had already picked.
void Prop::on_create() {
    image_speed = row().image_speed;
    image_index = 0;
    depth = ground_depth(game()) + kPropDepth;
}

// Checks the row's bits against what was touched. The other instance is left alone, which is why a
// gun round flies on through a crate or a camel.
void Prop::on_collision(Instance& other, int) {
    const unsigned takes = row().takes;
    if (((takes & kBlast) && other.is(kinds::kGroundBlast)) ||
        ((takes & kGun) && other.is(kinds::kJetRound)) ||
        ((takes & kRing) && other.is(kinds::kShockRing)) || ((takes & kAimed) && is_ordnance(other))) {
        // Must be set before destroy(), because on_destroy reads it to choose how much red smoke a
        // camel leaves.
        by_round_ = other.is(kinds::kJetRound);
        destroy();
    }
}

// Lays out the row's pieces first, then the smoke or the car's extra blast. A new End value needs
// a case in the switch below, or it leaves its pieces alone.
void Prop::on_destroy() {
    Game& g = game();
    const PropRow& r = row();
    spawn_pieces(g, x, y, r.leaves);
    // Every one-shot effect on screen goes first, so the prop's own smoke,
    // made after, is what stays to show where it was.
    g.particles().clear_effects();
    auto& rnd = g.random();
    switch (r.end) {
        case End::Pieces:
            break;
        case End::OrangeSmoke:
            g.particles().effect(E::Smoke, x, y, rnd.real(0, 3), kLightOrange, true);
            break;
        case End::RedSmoke:
            // A round leaves one small puff and one of up to two; a blast two of up to three.
            g.particles().effect(E::Smoke, x, y, by_round_ ? 0 : rnd.real(0, 3), kSmokeRed, true);
            g.particles().effect(E::Smoke, x, y, rnd.real(0, by_round_ ? 2 : 3), kSmokeRed, true);
            break;
        case End::Car: {
            // The car adds a sound and one random blast to the debris its row has already left.
            explosion_sound(g, 5);
            static constexpr std::string_view kNine[] = {
                kinds::kFireball2, kinds::kGroundBlast, kinds::kFireball, kinds::kDustBlast, kinds::kBlastColumn, kinds::kFireballPicture, kinds::kBlastColumnPicture, kinds::kSparkBlast, kinds::kDustBlastPicture};
            // The upper bound is the last index of the nine kinds above, so the list and the bound
            // change together. One of the nine is the ground blast, so a car's end can spread to
            // props close by.
            spawn(g, x, y, kNine[rnd.integer(0, 8)]);
            break;
        }
    }
}

// ---- the camel ---------------------------------------------------------------------------------

void Camel::on_create() {
    Prop::on_create();
    set_sprite("camel_idle_sp");
    // Timer 0 starts a walk and timer 1 ends it. This first one lets the camel stand for ten
    // frames before it moves.
    timer_set(0, 10);
}

// Two timers hand over to each other: 0 starts a walk and sets 1, and 1 stops the walk and sets 0,
// so one of them is pending at a time.
void Camel::on_timer(int n) {
    Game& g = game();
    auto& rnd = g.random();
    if (n == 0) {
        set_sprite("camel_walk_sp");
        const double pick = rnd.real(0, 40);
        int way = pick < 20 ? 1 : -1;
        // Past a room edge the camel may only walk back in. At x = -3 a draw to the left is turned
        // into way = 1.
        if (way > 0 && x > g.room_width()) way = -1;
        if (way < 0 && x < 0) way = 1;
        set_hspeed(way);
        image_xscale = way;
        // At one pixel a frame this is also the length of the walk, 10 to 60 pixels.
        timer_set(1, rnd.integer(10, 60));
    } else if (n == 1) {
        set_sprite("camel_idle_sp");
        set_hspeed(0);
        timer_set(0, rnd.integer(30, 200));
    }
}

// ---- the civilian car --------------------------------------------------------------------------

void CivilianCar::on_create() {
    Prop::on_create();
    Game& g = game();
    // Picks one of the frames 0 to 5 as the car's look. It stays, because the row's animation
    // speed is 0.
    image_index = g.random().integer(0, 5);
    set_hspeed(-g.random().real(2, 5));
    image_xscale = -1;
}

void CivilianCar::on_collision(Instance& other, int kind) {
    // A nonzero side serves as both the facing and the sign of the new speed: side 1 with a draw
    // of 3.5 drives right at 3.5 pixels a frame.
    if (const int side = marker_side(other)) {
        image_xscale = side;
        set_hspeed(side * game().random().real(2, 5));
        return;
    }
    // It drives level on the road: at the gap of a broken bridge (no longer
    // solid) it turns back as at a marker, rather than drive on over the air.
    if (other.is(kinds::kBridge)) {
        // The direction leading away from the bridge's x. A car at 90 moving at +3 towards a
        // broken bridge at 100 gets away = -1; 3 * -1 is below 0, so it turns left. On the next
        // contact its speed already points away, the test fails, and it does not turn or draw a
        // new speed again.
        const int away = x < other.x ? -1 : 1;
        if (!other.solid && hspeed() * away < 0) {
            image_xscale = away;
            set_hspeed(away * game().random().real(2, 5));
        }
        return;
    }
    // Anything but a marker or a bridge goes through the ordinary prop rules, so a blast still
    // ends the car.
    Prop::on_collision(other, kind);
}

// ---- the firing tanks ------------------------------------------------------------------------

void FiringTank::fields(FieldVisitor& v) { v("xx", xx); }

void FiringTank::on_create() {
    Prop::on_create();
    image_speed = 0;
    image_xscale = row().fires;  // it faces the way it fires
    // xx keeps the resting place, which the recoil below is measured from and returns to.
    xx = x;
    // The random first delay keeps tanks created together from firing in step.
    timer_set(kFire, game().random().integer(10, 100));
}

// Fires and settles in turn: kFire sets kSettle four frames ahead, and kSettle sets the next kFire
// 50 to 200 frames later, so shots come 54 to 204 frames apart.
void FiringTank::on_timer(int n) {
    Game& g = game();
    auto& rnd = g.random();
    const int side = row().fires;
    if (n == kFire) {
        image_speed = 1;
        g.particles().effect(E::Spark, x, y, 1, colors::yellow, true);
        timer_set(kSettle, 4);
        // spawn can give back null, so the shell is touched only when there is one.
        if (Instance* shell = spawn(g, x, y, kinds::kTankShell)) {
            shell->set_hspeed(25 * side);
            // The tank sets the shell's fuse, the timer that TankShell::on_timer bursts it on. At
            // 25 pixels a frame, 30 to 100 frames put the burst 750 to 2500 pixels away.
            shell->timer_set(0, rnd.integer(30, 100));
        }
        if (jet_within(*this, 1000)) explosion_sound(g, 5);
        // The recoil, 8 pixels against the firing direction: a tank resting at 500 and firing
        // right jumps to 492. Working from xx rather than x keeps the shots from walking the tank
        // across the field.
        x = xx - 8 * side;
    } else if (n == kSettle) {
        timer_set(kFire, rnd.integer(50, 200));
        image_speed = 0;
        image_index = 0;
        x = xx;
    }
}

void TankShell::on_timer(int n) {
    if (n != 0) return;
    Game& g = game();
    auto& rnd = g.random();
    // Half of the shells add a debris burst; the air burst that follows is one of two kinds at
    // even odds.
    if (rnd.real(0, 2) < 1) spawn(g, x, y, kinds::kDebrisBurst);
    spawn(g, x, y, rnd.real(0, 40) < 20 ? kinds::kAirBurst : kinds::kAirBurst2);
    explosion_sound(g, 5);
    destroy();
}

// ---- the bobbing decoration ----------------------------------------------------------------

void BobbingProp::fields(FieldVisitor& v) {
    v("t", t)("increment", increment)("amplitude", amplitude)("xx", xx)("yy", yy)("a", a);
}

void BobbingProp::on_create() {
    Prop::on_create();
    auto& rnd = game().random();
    // Degrees of phase a frame, so a full bob takes between 120 and 360 frames.
    increment = rnd.real(1, 3);
    amplitude = rnd.real(2, 4);
    t = 0;
    // The centre of the bob. on_end_step moves this point and works out x and y from it.
    xx = x, yy = y;
}

// After the built-in motion, so the centre carries the speed once and the
// bob is laid over it.
void BobbingProp::on_end_step() {
    // The phase wraps at 360 degrees, so it stays small however long the prop lives.
    t = std::fmod(t + increment, 360.0);
    const double off = amplitude * std::sin(rad(t));
    xx += hspeed(), yy += vspeed();
    // The bob runs along the heading turned by a degrees. With direction 0 and a at 90, an offset
    // of 3 puts the prop at yy - 3; the sine is subtracted because y grows downwards.
    const double across = rad(direction() + a);
    x = xx + off * std::cos(across);
    y = yy - off * std::sin(across);
}

// ---- the barrel -----------------------------------------------------------------------------

void Barrel::fields(FieldVisitor& v) { v("bar", bar); }

void Barrel::on_create() {
    image_speed = 0;
    image_index = 0;
    // The spread from 9 to 40 straddles the props' 20, so some barrels stand in front of them and
    // some behind.
    depth = ground_depth(game()) + game().random().real(9, 40);
    bar = 0;
}

void Barrel::on_collision(Instance& other, int kind) {
    Game& g = game();
    // Looks up the kind the contact was registered for; a kind missing from the table is ignored.
    const BarrelContact* c = contact_row(kBarrelContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case BarrelMeets::Round:
            // The barrel stops the round, unlike the other props that a round can hit.
            other.destroy();
            // Throws the barrel upwards, between 20 and 160 degrees. The timer then brings in
            // gravity after six frames, and a second hit in the air throws it again and restarts
            // that wait.
            motion_set(g.random().real(20, 160), g.random().real(10, 20));
            timer_set(0, 6);
            g.particles().effect(E::Smoke, x, y, 0, colors::black, false);
            break;
        case BarrelMeets::Ground:
            // Ground contact counts once the timer has set bar to 1. Without this a barrel
            // standing on the ground, or just leaving it, would burst at once.
            if (bar != 1) return;
            spawn(g, x, y, kinds::kMissileBurst);
            rocket_sound(g);
            destroy();
            break;
        case BarrelMeets::Blast:
            g.particles().effect(E::Smoke, x, y, 0, colors::black, false);
            destroy();
            break;
    }
}

void Barrel::on_timer(int n) {
    if (n != 0) return;
    // Until now the barrel flew straight; from here it falls and can burst on the ground.
    gravity = 1;
    bar = 1;
    // One barrel in five bursts in the air at this moment instead of coming down.
    if (game().random().integer(1, 5) == 1) destroy();
}

void Barrel::on_destroy() {
    Game& g = game();
    spawn(g, x, y, g.random().real(0, 2) < 1 ? kinds::kMissileBurst : kinds::kRocketBlast1);
    rocket_sound(g);
    g.particles().clear_effects();
}

// ---- the tree --------------------------------------------------------------------------------

void Tree::on_create() {
    auto& rnd = game().random();
    image_speed = rnd.real(0.3, 1.1);
    const double s = rnd.real(0.6, 1);
    // Half of the trees are mirrored. The height uses s without its sign, so a mirrored tree still
    // stands upright.
    image_xscale = rnd.real(0, 2) < 1 ? s : -s;
    image_yscale = s;
    image_angle = rnd.real(0, 2);
    depth = ground_depth(game()) + kTreeDepth;
}

void Tree::on_collision(Instance& other, int) {
    // The tree goes 10 to 55 frames after the blast, so a row of trees does not vanish in one
    // frame. Each further contact sets the timer anew.
    if (other.is(kinds::kGroundBlast)) timer_set(1, game().random().integer(10, 55));
}

void Tree::on_timer(int n) {
    if (n == 1) destroy();
}

void Tree::on_destroy() { game().particles().clear_effects(); }

// ---- the grass -------------------------------------------------------------------------------

namespace {
// One parse per data folder: every tuft waves the same blades.
std::shared_ptr<const PartAnimation> grass_animation(Game& g) {
    return PartAnimation::load_shared(g.assets().root() / "assets" / "sprites" / "props" / "animtion0.json", g.assets());
}
}  // namespace

void Grass::on_create() {
    auto& rnd = game().random();
    const double s = rnd.real(0.3, 1);
    image_xscale = rnd.real(0, 2) < 1 ? s : -s;
    image_yscale = s;
    // Between 9 and 40, so tufts fall both in front of and behind the props at 20, but in front of
    // the trees at 45.
    depth = ground_depth(game()) + rnd.real(9, 40);
    // Tufts side by side wave out of step.
    time = rnd.real(0, 60);
}

// The blades' animation runs on this count of steps, which on_draw passes on, not on the sprite's
// frame.
void Grass::on_step() { time += 1; }

void Grass::on_draw() {
    auto anim = grass_animation(game());
    // With no animation loaded the tuft draws nothing.
    if (!anim) return;
    anim->draw(game().draw_target(), time, x, y, image_xscale, image_yscale, image_angle, image_blend,
               image_alpha);
}

// ---- the distant battle ----------------------------------------------------------------------

void BattleNoise::on_create() {
    timer_set(kListen, 10);
    timer_set(kImpact, 10);
}

// Two separate timers that each set themselves again: kListen checks the jet's distance every ten
// frames, and kImpact throws a blast every 70 to 200.
void BattleNoise::on_timer(int n) {
    Game& g = game();
    auto& rnd = g.random();
    if (n == kListen) {
        timer_set(kListen, 10);
        if (jet_within(*this, 1600)) {
            // Starts the noise when there is no handle or the last sound has ended, so checks made
            // while it plays do not stack copies.
            if (!sound_ || !g.audio().is_playing(sound_))
                sound_ = g.play_room_sound("battle_noise_sound", false, 1, sound_vulom.number() - 0.4);
        } else if (sound_) {
            g.audio().stop(sound_);
            // Clearing the handle makes the stop happen once, and lets the noise start afresh when
            // the jet comes back.
            sound_ = 0;
        }
    } else if (n == kImpact) {
        timer_set(kImpact, rnd.integer(70, 200));
        // The blasts land on a fixed strip of the map at height 1811, whatever this object's own
        // position and however far off the jet is.
        const double bx = rnd.real(17507, 20212), by = 1811;
        static constexpr std::string_view kBlasts[] = {kinds::kRocketBlast3, kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast4};
        spawn(g, bx, by, kBlasts[rnd.integer(0, 3)]);
        spawn(g, bx, by, kinds::kRocketImpactBurst);
        rocket_sound(g);
    }
}

// ---- the patrolling helicopter -----------------------------------------------------------------

namespace {
constexpr std::string_view kRotor = "heli_patrol_sound";
// The x positions at which the patrol turns round: right below the first, left above the second.
constexpr double kTurnRight = 20437, kTurnLeft = 23837;
}  // namespace

void PatrolHelicopter::fields(FieldVisitor& v) { v("p", p); }

void PatrolHelicopter::on_create() {
    Game& g = game();
    depth = ground_depth(g) + kHelicopterDepth;
    set_hspeed(-5);
    timer_set(kLeftward, 30);
    p = 0;
    // A second helicopter finds the rotor already playing and does not start another.
    if (!g.sound_playing(kRotor)) g.play_room_sound(kRotor, true, 1, sound_vulom.number());
}

// p holds the leg being flown, 0 for left and 1 for right, and the timer of that leg looks at x
// every ten frames. The turn can therefore come late: flying left at 5 a frame, a check at 20440
// passes and the next, at 20390, turns it.
void PatrolHelicopter::on_timer(int n) {
    Game& g = game();
    if (n == kLeftward) {
        if (x < kTurnRight) {
            set_hspeed(7);
            // The sprite faces left at scale 1, so flying right mirrors it.
            image_xscale = -1;
            timer_set(kRightward, 10);
            p = 1;
        } else if (p == 0) {
            timer_set(kLeftward, 10);
        }
        image_angle = 11;
        if (x < 2200 && g.random().real(0, 2) < 1) image_angle = 0;
    } else if (n == kRightward) {
        if (x > kTurnLeft) {
            set_hspeed(-5);
            image_xscale = 1;
            timer_set(kLeftward, 10);
            p = 0;
        } else if (p == 1) {
            timer_set(kRightward, 10);
        }
    }
}

// Sets the rotor's gain from the jet's distance each step. Beyond 300 pixels it is muted rather
// than stopped, so it is heard again as soon as the jet is near.
void PatrolHelicopter::on_step() {
    Game& g = game();
    const int s = g.sound_index(kRotor);
    if (s < 0) return;
    const double gain = jet_within(*this, 300) ? sound_vulom.number() : 0;
    for (SoundHandle h : g.audio().handles_of(s)) g.audio().set_gain(h, gain, 0);
}

// ---- the flag --------------------------------------------------------------------------------

void Flag::on_create() {
    auto& rnd = game().random();
    const double turn = rnd.real(0, 30);
    image_angle += rnd.real(0, 2) < 1 ? turn : -turn;
    // Made in the middle of a frame it would miss that frame's step and be
    // drawn once; hidden, it never shows.
    visible = false;
}

void Flag::on_step() { destroy(); }

// ---- registration ------------------------------------------------------------------------------

void register_prop_types() {
    // The types have to be registered before the game can create any of them by kind.
    auto& r = TypeRegistry::get();
    // clang-format off
    auto prop = [&r](auto tag, std::string_view name, const char* sprite, const PropRow& row) {
        using T = typename decltype(tag)::type;
        // The tag carries the class into the lambda. The address of row is kept, so pass the
        // namespace-scope rows above, never a temporary.
        TypeDef d = r.add<T>(name).sprite(sprite).row(&row);
        if (row.takes & kBlast) d.collides({kinds::kGroundBlast});
        if (row.takes & kGun) d.collides({kinds::kJetRound});
        if (row.takes & kRing) d.collides({kinds::kShockRing});
        if (row.takes & kAimed)
            for (auto k : kOrdnance) d.collides({k});
        // Returned so a caller can add contacts of its own, as the car does.
        return d;
    };
    prop(std::type_identity<Prop>{},         kinds::kCrate,            "prop_crate_sp",        kBox1);
    prop(std::type_identity<Camel>{},        kinds::kCamel,            "camel_idle_sp",        kCamel);
    // The turn markers and the bridge are extra to the row's bits; without them
    // CivilianCar::on_collision would not hear of either.
    prop(std::type_identity<CivilianCar>{},  kinds::kCivilianCar,      "civil_car_sp",         kCarCite).collides({kinds::kTurnRight, kinds::kTurnLeft, kinds::kBridge});
    prop(std::type_identity<Prop>{},         kinds::kAmmoBox,          "ammo_box_sp",          kBoxMissile);
    prop(std::type_identity<Prop>{},         kinds::kSandbags,         "decor_sandbags_sp",    kDecor1Row);
    prop(std::type_identity<Prop>{},         kinds::kFuelDrums,        "decor_fuel_drums_sp",  kDecor13Row);
    prop(std::type_identity<Prop>{},         kinds::kTent,             "decor_tent_sp",        kDecor12Row);
    prop(std::type_identity<Prop>{},         kinds::kJerrycans,        "decor_jerrycans_sp",   kDecor11Row);
    prop(std::type_identity<Prop>{},         kinds::kGenerator,        "decor_generator_sp",   kDecor111Row);
    prop(std::type_identity<BobbingProp>{},  kinds::kBalloon,          "decor_balloon_sp",     kDecor1111Row);
    // Shares the balloon's row but is a plain Prop, so it leaves the same bursts and does not bob.
    prop(std::type_identity<Prop>{},         kinds::kCamoNet,          "decor_camo_net_sp",    kDecor1111Row);
    prop(std::type_identity<Prop>{},         kinds::kFuelBladder,      "decor_fuel_bladder_sp", kDecor111111Row);
    prop(std::type_identity<Prop>{},         kinds::kMast,             "decor_mast_sp",        kDecor1111111Row);
    prop(std::type_identity<Prop>{},         kinds::kShellStack,       "decor_shell_stack_sp", kDecor8Row);
    prop(std::type_identity<Prop>{},         kinds::kEmptyTruck,       "truck_empty_sp",       kTruckRow);
    prop(std::type_identity<Prop>{},         kinds::kEmptyTruck2,      "truck_empty1_sp",      kTruck1Row);
    prop(std::type_identity<Prop>{},         kinds::kTankProp,         "tank_prop_sp",         kTankProp);
    prop(std::type_identity<FiringTank>{},   kinds::kFiringTankRight,  "tank_firing_sp",       kTankFiringRight);
    // Both firing tanks use one sprite; the row's fires value mirrors it for the left-facing one.
    prop(std::type_identity<FiringTank>{},   kinds::kFiringTankLeft,   "tank_firing_sp",       kTankFiringLeft);
    prop(std::type_identity<Prop>{},         kinds::kRadarProp,        "radar_prop_sp",        kRadarRow);
    r.add<TankShell>(kinds::kTankShell).sprite("tank_shell_sp").depth(kShellDepth);
    r.add<Barrel>(kinds::kBarrel).sprite("prop_barrel_sp").collides({kinds::kJetRound, kinds::kGround, kinds::kGroundBlast});
    r.add<Tree>(kinds::kPalmTree).sprite("tree_palm_sp").collides({kinds::kGroundBlast});
    r.add<Grass>(kinds::kGrass).sprite("grass_blade_sp");
    r.add<BattleNoise>(kinds::kBattleNoise).visible(false);
    r.add<PatrolHelicopter>(kinds::kPatrolHelicopter).sprite("heli_patrol_sp");
    r.add<Flag>(kinds::kFlag).sprite("flag_sp");
    // Thrown pieces carry a ThrownRow, not a PropRow, and react to three of the rocket blasts and
    // to the ground.
    r.add<ThrownPiece>(kinds::kDebrisPiece).sprite("debris_plate_sp").row(&kDebris).collides({kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3, kinds::kGround});
    r.add<ThrownPiece>(kinds::kFencePiece).sprite("fence_piece_sp").row(&kFencePiece).collides({kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3, kinds::kGround});
    // clang-format on
}

}  // namespace sortie
