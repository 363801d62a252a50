/*
 * Drives the ground vehicles across the battlefield, wears them down and settles their
 * destruction. Registration ties each kind to a constant row, and on_create turns that row into
 * live state: joon as hit points, rr as heading, v2 as push. Collisions only lower joon or change
 * heading and height; on_end_step acts on the result, choosing between driving, standing disabled
 * and dying. The sample timer stores the height every 6 frames, and terrain_drive compares it with
 * the present height to tilt the body. The three classes share DriveState, terrain_drive,
 * disabled_frame and land_on_ground, but keep their own order of death and payment.
 */
#include "battlefield/vehicles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/blast_targets.hpp"
#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "engine/value.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

using E = ParticleWorld::Effect;
using Carry = VehicleRow::Carry;
using Extra = VehicleRow::Extra;

// Each table holds three low-to-high ranges from which draw_for_difficulty draws v2. That is a
// push added every frame after damping, not a speed: with a damping of 0.5, a push of 1 levels out
// at a speed of 2.
constexpr ByDifficulty kClassV2{{{0.7, 1}, {1, 1.5}, {1.5, 1.9}}};
constexpr ByDifficulty kHeavyV2{{{0.5, 0.8}, {0.8, 1}, {1, 1.2}}};
constexpr ByDifficulty kFlakV2{{{0.5, 0.9}, {0.6, 1.5}, {1.7, 2.5}}};
constexpr ByDifficulty kPickupV2{{{0.2, 0.6}, {0.2, 1}, {0.8, 1.5}}};
constexpr ByDifficulty kSlowV2{{{0.3, 0.6}, {0.6, 0.9}, {0.9, 1.2}}};
constexpr ByDifficulty kTruckV2{{{0.5, 1.1}, {1, 1.5}, {1.5, 1.9}}};
constexpr ByDifficulty kMotorV2{{{0.9, 1.2}, {1, 1.5}, {1.5, 1.9}}};

// What a vehicle does on touching a kind. Only the armoured tanks meet the
// enemy's rounds; the allied ones meet only the markers and the ground.
enum class VehicleMeets { Marker, Bridge, Rocket, Ground, Round, EnemyRound };
using VehicleContact = ContactRow<VehicleMeets>;
// clang-format off
constexpr VehicleContact kVehicleContacts[] = {
    {kinds::kTurnRight,     VehicleMeets::Marker},
    {kinds::kTurnLeft,      VehicleMeets::Marker},
    {kinds::kBridge,        VehicleMeets::Bridge},
    {kinds::kJetRocket,     VehicleMeets::Rocket},
    {kinds::kGround,        VehicleMeets::Ground},
    {kinds::kJetRound,      VehicleMeets::Round},
    {kinds::kEnemyGunRound, VehicleMeets::EnemyRound},
};
// clang-format on

// ---- what they leave behind ------------------------------------------------------

void fire_half(Game& g, double x, double y) {
    // A draw from 0 to 10 falls below 5 half the time. The fire is put 10 px lower than the given
    // point, since y grows downward.
    if (g.random().real(0, 10) < 5) spawn(g, x, y + 10, kinds::kFire);
}
void diset(Game& g) { play_at_sound_volume(g, "diset_sound", 2); }

// This and the effect functions below are handed to unguarded() as function pointers, so they must
// keep the same signature. They get a position rather than the vehicle.
void heavy_tank_effects(Game& g, double x, double y) {
    spawn(g, x, y, kinds::kDebrisBurst);
    explosion_sound(g, 6);
    fire_half(g, x, y);
}
void flak_tank_effects(Game& g, double x, double y) {
    fire_half(g, x, y);
    spawn(g, x, y, kinds::kDebrisBurst);
    diset(g);
}
void mg_tank_effects(Game& g, double x, double y) {
    fire_half(g, x, y);
    explosion_sound(g, 6);
}
void aa_tank_effects(Game& g, double x, double y) {
    fire_half(g, x, y);
    diset(g);
}
// Takes the position only to fit the signature of a settlement's effects.
void diset_only(Game& g, double, double) { diset(g); }

void pickup_blasts(Game& g, double x, double y) {
    spawn(g, x - 50, y - 10, kinds::kAirBurst);
    spawn(g, x + 50, y + 10, kinds::kAirBurst2);
    spawn(g, x + 5, y - 10, kinds::kAirBurst2);
    spawn(g, x, y + 20, kinds::kFireball2);
}
void pickup_effects(Game& g, double x, double y) {
    pickup_blasts(g, x, y);
    diset(g);
}
// Adds a ring and three wider blasts to the four of pickup_blasts, so changing those four changes
// the small and the large pickups alike.
void large_pickup_effects(Game& g, double x, double y) {
    spawn(g, x, y, kinds::kShockRing);
    pickup_blasts(g, x, y);
    spawn(g, x - 50, y - 20, kinds::kAirBurst);
    spawn(g, x + 50, y + 30, kinds::kAirBurst2);
    spawn(g, x, y, kinds::kAirBurst2);
    diset(g);
}

// One of four with equal chance, the last being nothing; or one of twelve.
void explosion_pick(Game& g, double x, double y, bool twelve) {
    static constexpr std::string_view kFour[] = {kinds::kWreckBlast, kinds::kWreckBlast2, kinds::kSparkBlast, ""};
    // kSparkBlast is listed twice, at indexes 2 and 10, so it comes up in two draws of twelve and
    // each other entry in one.
    static constexpr std::string_view kTwelve[] = {kinds::kWreckBlast, kinds::kWreckBlast2, kinds::kSparkBlast, kinds::kFireball2, kinds::kGroundBlast,
                                                   kinds::kFireball,  kinds::kDustBlast,   kinds::kBlastColumn,    kinds::kFireballPicture,    kinds::kBlastColumnPicture,
                                                   kinds::kSparkBlast,   kinds::kDustBlastPicture};
    // The index bounds are written out by hand and include both ends; an entry added to either
    // list is never drawn until its upper bound, 11 or 3, is raised too.
    const std::string_view k = twelve ? kTwelve[g.random().integer(0, 11)] : kFour[g.random().integer(0, 3)];
    if (!k.empty()) spawn(g, x, y, k);
}

// ---- the rows ----------------------------------------------------------------------

KillSettlement guarded(double coins, double points, double* counter, bool clear = true) {
    // Builds a payment that leaves a wreck and writes nothing to the wallet. The counter is a
    // pointer to a global tally, so the row holds its address and not its value at start-up.
    return {.form = Settlement::Guarded, .reward = {.coins = coins, .points = points, .counter = counter},
            .wreck = true, .clear_effects = clear};
}
// Builds a payment that never clears effects; whether it leaves a wreck, what it shows and what it
// does to the wallet are up to the caller.
KillSettlement unguarded(double coins, double points, double* counter, bool wreck,
                         void (*fx)(Game&, double, double), WalletWrite w = WalletWrite::None) {
    KillSettlement s{.form = Settlement::Unguarded,
                     .reward = {.coins = coins, .points = points, .counter = counter, .wallet = w},
                     .wreck = wreck, .clear_effects = false};
    // A null fx leaves the effects of the settlement at their default, as the rows that pass
    // nullptr need.
    if (fx) s.effects = fx;
    return s;
}
// The count decides when on_create enters the vehicle in the count: 0 at once, above 0 after that
// many frames, below 0 not at all. Equal lo and hi give fixed hit points.
TargetRow target(double lo, double hi, int count, KillSettlement s) {
    return {.hp_min = lo, .hp_max = hi, .count_delay = count, .settle = std::move(s)};
}

// Fills the unused slots of the three-slot sets below; on_create skips a slot that has no kind.
constexpr TurretMount kNoTurret{};
constexpr std::array<TurretMount, 3> kNoTurrets{};
constexpr std::array<TurretMount, 3> kFlakTurret{{{kinds::kTankFlak, 27, 0}, kNoTurret, kNoTurret}};
constexpr std::array<TurretMount, 3> kMgTurret27{{{kinds::kTankMg, 27, 0}, kNoTurret, kNoTurret}};
constexpr std::array<TurretMount, 3> kMgTurret5{{{kinds::kTankMg, 5, 0}, kNoTurret, kNoTurret}};
// The one set that uses all three slots. Its two machine guns differ only in the sign of their
// last number, which sets them on either side of the middle.
constexpr std::array<TurretMount, 3> kAaTurrets{
    {{kinds::kTankFlak, 27, 0}, {kinds::kTankMg, 27, -3}, {kinds::kTankMg, 27, 3}}};

// Fills only what the rows have in common. Turrets, carrying, extras and a drive of its own stay
// at the VehicleRow defaults unless a row sets them afterwards, which is why many rows below are
// built in a lambda.
VehicleRow member(TargetRow t, ByDifficulty v2, double depth, bool absolute = false) {
    VehicleRow r{.target = std::move(t), .v2 = v2, .depth = depth, .absolute_depth = absolute};
    return r;
}

// The class and its destroy-only members.
const VehicleRow kClass = member(target(100, 150, 3, guarded(10, 5, &a_car_des)), kClassV2, 201);
// Unlike kClass, this row and the guarded ones after it pass false for clear, so their destruction
// leaves the effects alone. Hit points, count delay and push are those of the class.
const VehicleRow kAbramsObj = member(target(100, 150, 3, guarded(10, 5, &a_car_des, false)), kClassV2, 201);
const VehicleRow kNafarbar2 = member(target(100, 150, 3, guarded(21, 5, &a_car_des, false)), kClassV2, 201);
const VehicleRow kTank2 = member(target(100, 150, 3, guarded(7, 5, &a_car_des, false)), kClassV2, 201);
const VehicleRow kKamun = member(target(100, 150, 3, guarded(10, 6, &a_truck_des, false)), kClassV2, 201);
const VehicleRow kNafarbar = member(target(100, 150, 3, guarded(10, 7, &a_car_des, false)), kClassV2, 201);
// Registered beneath kApc like its neighbours, yet it pays by the unguarded form and adds to the
// tank tally instead of the car or truck one.
const VehicleRow kCarTank = member(target(100, 150, 3, unguarded(15, 5, &a_tank_des, true, nullptr)), kClassV2, 201);

// Members with their own creation and destruction.
//                                          hp        count  coins pts counter      wreck effects                wallet
const VehicleRow kAbramsTank2 = [] { auto r = member(target(200, 200, 5, unguarded(12, 5, &a_tank_des, true, nullptr)), kHeavyV2, 201); r.armoured = true; return r; }();
const VehicleRow kAbramsTank3 = [] { auto r = member(target(200, 200, 5, unguarded(15, 7, &a_tank_des, true, nullptr)), kHeavyV2, 2); r.armoured = true; return r; }();
// The one VehicleRow without a counter; it passes a wallet write instead, and brings its own blast
// effects.
const VehicleRow kTankOder2 = [] { auto r = member(target(200, 200, 5, unguarded(25, 8, nullptr, true, heavy_tank_effects, WalletWrite::Minus7)), kHeavyV2, 2); r.armoured = true; return r; }();
// With turret_depth_plus1 off, the turret's depth comes from the depth the vehicle had before
// on_create replaced it. The other turreted rows use the new depth.
const VehicleRow kTankTop1 = [] { auto r = member(target(100, 100, 1, unguarded(30, 10, &a_tank_des, true, flak_tank_effects)), kFlakV2, 2); r.turrets = kFlakTurret; r.carry = Carry::Step; r.turret_depth_plus1 = false; return r; }();
const VehicleRow kTankTop1b = [] { auto r = member(target(100, 100, 0, unguarded(5, 0, &a_tank_des, false, diset_only, WalletWrite::Minus5)), kFlakV2, 499, true); r.turrets = kFlakTurret; r.carry = Carry::Step; return r; }();
const VehicleRow kTankTop1c = [] { auto r = member(target(100, 100, 0, unguarded(5, 0, &a_tank_des, false, diset_only, WalletWrite::Minus5)), kFlakV2, 499, true); r.turrets = kMgTurret27; r.carry = Carry::Step; return r; }();
const VehicleRow kDroneCarrier = [] { auto r = member(target(100, 100, 0, unguarded(5, 0, &a_tank_des, false, diset_only, WalletWrite::Minus5)), kFlakV2, 499, true); r.extra = Extra::Drone; return r; }();
const VehicleRow kPickup = member(target(100, 100, 0, unguarded(5, 0, &a_tank_des, false, pickup_effects, WalletWrite::Minus5)), kFlakV2, 499, true);
// Two kinds share this row, kFlagPickup and kFlagPickup2, so a change here reaches both.
const VehicleRow kFlagPickup = [] { auto r = member(target(200, 200, 0, unguarded(5, 0, &a_tank_des, false, large_pickup_effects, WalletWrite::Minus5)), kPickupV2, 499, true); r.extra = Extra::Flag; return r; }();
const VehicleRow kBigPickup = member(target(200, 200, 0, unguarded(5, 0, &a_tank_des, false, large_pickup_effects, WalletWrite::Minus5)), kPickupV2, 499, true);
// A count delay of 2 sets it apart from the other pickups: it enters the count two frames after
// creation instead of during it.
const VehicleRow kLatePickup = member(target(100, 100, 2, unguarded(5, 0, &a_tank_des, false, large_pickup_effects, WalletWrite::Minus5)), kPickupV2, 499, true);

// The two tanks that drive by handlers of their own.
const VehicleRow kMgTank = [] { auto r = member(target(150, 150, 2, unguarded(30, 9, &a_tank_des, true, mg_tank_effects)), kClassV2, 2); r.drive = kHeavyDrive; r.turrets = kMgTurret5; r.carry = Carry::EndStep; r.lose_turret_disabled = true; r.v2_every_frame = true; return r; }();
// Carries its turrets at the end step, while the flak tanks above do so in the step event, before
// on_end_step drives the body.
const VehicleRow kAaTank = [] { auto r = member(target(100, 100, 2, unguarded(40, 10, &a_tank_des, true, aa_tank_effects)), kFlakV2, 2); r.turrets = kAaTurrets; r.carry = Carry::EndStep; return r; }();

// clang-format off
//                                  hp   v2        exhaust size alpha  gun    crew   twelve slow gun
constexpr FamilyRow kCar1Mr      {90,  kClassV2, 1,      1.0, 0.3,  false, false, false, false};
// An exhaust of 0 means that no particle system is made, so the size and alpha beside it are never
// read.
constexpr FamilyRow kTankMr2     {80,  kClassV2, 0,      0,   0,    true,  false, false, false};
constexpr FamilyRow kTankMr21    {80,  kClassV2, 0,      0,   0,    false, false, false, false};
constexpr FamilyRow kToyota      {80,  kClassV2, 0,      0,   0,    false, false, false, false};
// The exhaust of 2 is both the amount streamed and the value on_end_step tests to stop the stream
// during a pause. Giving another row a 2 would give it that pause behaviour as well.
constexpr FamilyRow kCar1Mr1     {70,  kClassV2, 2,      0.8, 0.16, false, true,  true,  false};
constexpr FamilyRow kCar1Mr11    {60,  kClassV2, 1,      1.0, 0.3,  false, true,  true,  false};
constexpr FamilyRow kCar1Mr111   {100, kClassV2, 0,      0,   0,    true,  true,  true,  false};
constexpr FamilyRow kTankTMr     {110, kClassV2, 0,      0,   0,    true,  true,  true,  false};
// The slow gun flag moves the carrying of the gun ahead of the pause and death checks, so this gun
// is put on its hull in every frame.
constexpr FamilyRow kTankTMr1    {120, kSlowV2,  0,      0,   0,    true,  true,  true,  true};

// The flag makes the truck swap between two pictures, at markers and when disabled; the motor
// keeps one picture throughout.
constexpr AlliedRow kAlliedTruck {kTruckV2, true};
constexpr AlliedRow kAlliedMotor {kMotorV2, false};
// clang-format on

double pick_smoke_size(Game& g, double big) { return g.random().choice(0.0, 0.1, big); }

// Smoke from 40 to below 60, at x, x+7 or x-7.
void damage_smoke(Instance& v, double joon) {
    // Includes 40 and leaves out 60: a joon of 50 smokes, 60 does not. Below 40 the vehicle is
    // disabled and disabled_frame makes the smoke instead.
    if (!approx_ge(joon, 40) || !(joon < 60 - kEpsilon)) return;
    Game& g = v.game();
    vehicle_smoke(g, v.x + g.random().choice(0.0, 7.0, -7.0), v.y, pick_smoke_size(g, 0.2));
}

// An rr of 1 means heading right. The jump of 10 px moves it away from the gap at once, before its
// speed has had time to reverse.
void turn_right(Instance& v, DriveState& d) {
    d.rr = 1;
    v.image_xscale = 1;
    v.image_yscale = 1;
    v.x += 10;
}
// An rr of 0 means heading left. The negative xscale mirrors the picture, so code that measures
// the body by its scale has to take the absolute value, as follow_slope does.
void turn_left(Instance& v, DriveState& d) {
    d.rr = 0;
    v.image_xscale = -1;
    v.x -= 10;
}

// Where a column must keep away from: the middle of the broken span nearest
// to the bridge touched (a whole span of a broken bridge still turns them,
// but it is the broken one they drive away from).
double gap_x(const Game& g, const Instance& touched) {
    const Instance* best = nullptr;
    double best_d = 0;
    for (Instance* i : g.all(kinds::kBridge)) {
        auto* b = dynamic_cast<Bridge*>(i);
        // An a of 0 marks a whole span, which is never the gap to flee from.
        if (!b || b->a == 0) continue;
        const double dist = std::fabs(b->x - touched.x);
        // With the touched span at 500 and broken ones at 480 and 600, the distances are 20 and
        // 100, so 480 wins. On a tie the first one found is kept.
        if (!best || dist < best_d) best = b, best_d = dist;
    }
    // With no broken span in the room, the touched one stands in for the gap.
    return best ? best->x : touched.x;
}

}  // namespace

// ---- terrain driving -----------------------------------------------------------------

namespace {

// The ground pieces that may reach into the box from (left, top) to
// (right, bottom): a column's probes ask only these, not every piece of the
// room.
struct NearGround {
    InstanceList hills, greens;
};
// The box must hold every column that ground_top will probe with the result. Ground outside it
// would go unseen and read as open air.
NearGround ground_near(const Game& g, double left, double top, double right, double bottom) {
    return {g.all_near(kinds::kGround, left, top, right, bottom),
            g.all_near(kinds::kGrassGround, left, top, right, bottom)};
}

// The top of the ground at a room x between two heights, or nothing when
// the column holds no ground there (a gap, the water's open stretch) or
// is ground all the way up. The first ground down from the top counts: a
// road slab over a gorge has open air under it and an abutment lower down.
// `near` holds every ground piece that may reach into the column.
std::optional<double> ground_top(const Game& g, const NearGround& near, double x, double from, double to) {
    // Height of the coarse steps in px. A piece of ground thinner than this can fall between two
    // probes and be missed.
    static constexpr double kProbe = 4;
    auto ground_at = [&](double y) {
        for (const InstanceList* pieces : {&near.hills, &near.greens})
            for (Instance* i : *pieces)
                if (g.point_on(*i, x, y)) return true;
        return false;
    };
    // Starting inside ground leaves no open air to come down from, so there is no top to report.
    if (ground_at(from)) return std::nullopt;
    // From here on, above is the lowest height known to be open and below is the one being tested.
    double above = from, below = from;
    do {
        below = std::min(below + kProbe, to);
        if (ground_at(below)) break;
        above = below;
    } while (below < to);
    // The two are equal only when the loop ran down to the end without meeting ground, since a hit
    // breaks out before above catches up.
    if (above == below) return std::nullopt;
    // Halves the gap between open air and ground until it is half a px at most. From 100 with the
    // ground at 109: 104 and 108 are open, 112 is ground, then 110 and 109 are ground and 108.5 is
    // open, so 109 is returned.
    while (below - above > 0.5) {
        const double mid = (above + below) / 2;
        (ground_at(mid) ? below : above) = mid;
    }
    return below;
}

// On a steep slope the body lies along the ground under it: its angle eases
// toward the line between the ground under its front and under its back, so
// that its box rests on the slope along its length, not on the corner that
// meets the slope first (which held a long hull 15-25 px over a steep
// hillside). True when it did; over gentler ground the body keeps the
// height-sample tilt.
bool follow_slope(Instance& v, const DriveRow& r) {
    static constexpr double kSteep = 6;  // degrees
    Game& g = v.game();
    // Measures the collision mask when there is one, since that is the shape that meets the
    // ground, and the drawn sprite otherwise.
    const SpriteInfo* spr = g.assets().sprite(v.mask_index >= 0 ? v.mask_index : v.sprite_index);
    if (!spr) return false;
    // Half the width of the box, drawn in by a tenth so that the probes stay under the body: a box
    // 100 px wide at scale 1 gives 45 px to each side.
    const double reach = (spr->bbox_right - spr->bbox_left) / 2 * std::fabs(v.image_xscale) * 0.9;
    const auto box = v.bbox();
    const double from = box.top - 40, to = box.bottom + 60;
    const NearGround near = ground_near(g, v.x - reach, std::min(from, to), v.x + reach, std::max(from, to));
    // Here back is always the left probe and front the right one, whichever way the vehicle
    // drives, so the angle needs no mirroring.
    const auto back = ground_top(g, near, v.x - reach, from, to), front = ground_top(g, near, v.x + reach, from, to);
    // A missing height on either side, as at the edge of a gap, hands the tilt back to
    // terrain_drive.
    if (!back || !front) return false;
    // As y grows downward, higher ground on the right gives a positive angle. With a reach of 45
    // and ground at 330 on the left and 300 on the right, the angle is atan2(30, 90), about 18
    // degrees.
    const double slope = std::clamp(std::atan2(*back - *front, 2 * reach) * 180 / std::numbers::pi, -30.0, 30.0);
    if (std::fabs(slope) < kSteep) return false;
    // Brings the angle into -180 to 180 first, so that 350 counts as -10 and the body does not
    // swing nearly a full turn to reach a small slope.
    const double now = std::remainder(v.image_angle, 360);
    const double gap = slope - now;
    // Covers half of what remains, but at least tilt_step, so that the easing ends. From 0 to 20
    // with a tilt_step of 1 it goes 10, 15, 17.5, 18.75, 19.75, 20.
    const double step = std::max(r.tilt_step, std::fabs(gap) / 2);
    v.image_angle = std::fabs(gap) <= step ? slope : now + (gap > 0 ? step : -step);
    return true;
}

}  // namespace

void land_on_ground(Instance& v) {
    // Its fall stops, and it is lifted out of the ground a few px a frame
    // (a rising road lifts it as it drives on), but it is never thrown up:
    // an upward push added on every frame of overlap built up into bounces
    // 25-50 px high off flat ground.
    static constexpr int kLift = 4;
    // Only a downward speed is cleared; an upward one, such as the start kick in terrain_drive,
    // goes on.
    if (v.vspeed() > 0) v.set_vspeed(0);
    const Kind ground = kinds::kGround;
    // Stops at the first height without overlap: a body 2 px deep rises 2 px, while one 10 px deep
    // rises 4 and needs further frames for the rest.
    for (int k = 0; k < kLift && v.place_meeting(v.x, v.y, ground); ++k) v.y -= 1;
}

namespace {

// A column keeps its spacing: a driver close behind another heading the
// same way, on the same road, stops pushing until the gap opens again,
// rather than driving into it and on through it (the columns ended up
// stacked at one x, drawn over one another). One heading the other way, or
// disabled, is passed by.
bool close_behind(const Instance& v, const DriveState& d) {
    static constexpr double kSpacing = 24, kSameRoad = 40;
    const Game& g = v.game();
    const auto me = v.bbox();
    // Allied vehicles are registered outside kVehicles. An allied driver therefore holds back
    // behind a vehicle of the class, but not behind another allied one.
    for (Instance* i : g.all(kinds::kVehicles)) {
        const auto* o = dynamic_cast<const VehicleBase*>(i);
        if (!o || o == &v || o->d.rr != d.rr || o->d.fals != 0) continue;
        const auto b = o->bbox();
        if (std::fabs(o->y - v.y) > kSameRoad) continue;
        // The distance between the facing edges, negative once the boxes overlap. With the front
        // edge at 200 and the next vehicle's rear at 215 it is 15, so the driver holds back.
        const double gap = d.rr == 1 ? b.left - me.right : me.left - b.right;
        // Decided by position and not by the gap, so an overlapping pair still has one leader and
        // one follower. Two at exactly the same x are not ahead of each other and both keep
        // pushing.
        const bool ahead = d.rr == 1 ? o->x > v.x : o->x < v.x;
        if (ahead && gap < kSpacing) return true;
    }
    return false;
}

}  // namespace

// Runs once a frame for a vehicle that is not disabled: sets gravity, tilts the body, updates the
// horizontal speed, and then, if the last move got nowhere, works the body over whatever blocks
// it. It changes speed, angle and position, but reads DriveState without writing to it.
void terrain_drive(Instance& v, DriveState& d, const DriveRow& r) {
    // A vehicle at a full stop gets an upward kick. It also leaves a speed other than zero for the
    // stuck test further down, even when a vehicle close ahead takes away the push.
    if (v.hspeed() == 0 && v.vspeed() == 0) v.set_vspeed(v.vspeed() - 10);
    // Gravity is off while something solid is found 5 px below, so that a vehicle on the ground
    // does not gather falling speed.
    v.gravity = v.place_free(v.x, v.y + 5) ? r.gravity : 0;
    // Over gentle ground the body follows the height it sampled last:
    // mirrored when it drives left.
    const bool steep = follow_slope(v, r);
    // The sign is 1 heading right and -1 heading left. A lastY smaller than y means going
    // downhill, which lowers the nose either way. The limit of 30 is tested before the step, so
    // the angle may end up to one step beyond it. Level ground sets the angle straight to 0.
    auto tilt = [&](int sign) {
        if (steep) return;
        if (d.lastY < v.y - kEpsilon) {
            if (sign * v.image_angle > -30) v.image_angle -= sign * r.tilt_step;
        } else if (d.lastY > v.y + kEpsilon) {
            if (sign * v.image_angle < 30) v.image_angle += sign * r.tilt_step;
        } else {
            v.image_angle = 0;
        }
    };
    // Only the push is dropped. Damping still applies, so a follower slows down over several
    // frames instead of stopping dead.
    const double push = close_behind(v, d) ? 0 : d.v2;
    if (d.rr == 1) {
        tilt(1);
        v.set_hspeed(v.hspeed() * r.damping + push);
    } else {
        v.set_hspeed(v.hspeed() * r.damping - push);
        tilt(-1);
    }
    Game& g = v.game();
    // It has speed, yet stands exactly where it was a frame ago: something solid blocks it.
    const bool stuck = v.speed() != 0 && v.x == v.xprevious && v.y == v.yprevious;
    if (!stuck) return;
    const double hs = v.hspeed(), vs = v.vspeed(), ahs = std::fabs(hs);
    // Climbs a ledge: up by as much as the horizontal speed, forward by the same amount, then back
    // down by the height gained. At a speed of 3 a ledge 2 px high is cleared. The last move keeps
    // the body on ground that falls away, and is made only if there is ground within reach, so it
    // does not drop off an edge.
    auto step_up = [&] {
        const double y0 = v.y;
        v.move_contact(90, ahs);
        v.move_contact(hs > 0 ? 0 : 180, ahs);
        if (v.y != y0) v.move_contact(270, y0 - v.y);
        if (!v.place_free(v.x, v.y + ahs + r.step_down)) v.move_contact(270, ahs);
    };
    // This branch shakes the body by 10 and 20 degrees where the other uses at most 1, and gives
    // no hop. It must return here, or the moves below would be made a second time.
    if (r.jolting) {
        if (vs < 0) {
            v.image_angle += 10;
            v.move_contact(90, -vs);
        }
        if (hs != 0) {
            v.image_angle += d.rr == 1 ? 20 : -20;
            step_up();
        }
        if (vs > 0) v.move_contact(270, vs);
        const double probe = vs > 0 ? 1 : vs < 0 ? -1 : 0;
        if (!v.place_free(v.x, v.y + probe)) v.y -= 1;
        if (v.hspeed() != 0 && v.x == v.xprevious) v.x += 1;
        return;
    }
    v.image_angle += g.random().real(-1, 1);
    if (vs < 0) v.move_contact(90, -vs);
    if (hs != 0) step_up();
    // Reads the vertical speed from the vehicle again instead of using vs, as does the downward
    // move below, since the hop in between may have replaced it.
    const double probe = v.vspeed() > 0 ? 1 : v.vspeed() < 0 ? -1 : 0;
    if (!v.place_free(v.x, v.y + probe)) {
        v.y -= 1;
        v.set_vspeed(r.small_hop);
    }
    if (v.vspeed() > 0) v.move_contact(270, v.vspeed());
    if (v.hspeed() != 0 && v.x == v.xprevious) v.x += 1;
}

// Holds a wreck-to-be in place. Clearing both speeds on every frame keeps gravity from building up
// into a fall.
void disabled_frame(Instance& v, DriveState& d, double smoke_max) {
    Game& g = v.game();
    v.set_hspeed(0);
    v.set_vspeed(0);
    v.gravity = 1;
    vehicle_smoke(g, v.x, v.y, pick_smoke_size(g, smoke_max));
    // The latch applies the resting angle once. It matters when joon drops from above 40 straight
    // to 1 or less, since the band check in the caller, which also sets the angle, is then
    // skipped.
    if (d.ro == 0) {
        d.ro = 1;
        v.image_angle = d.rot;
    }
}

// ---- the class's handlers ------------------------------------------------------------

void VehicleBase::on_collision(Instance& other, int kind) {
    // Damage is only recorded here. Disabling and destruction wait for on_end_step, so several
    // hits in one frame are judged together. Kinds without a contact row are ignored.
    Game& g = game();
    const VehicleContact* c = contact_row(kVehicleContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case VehicleMeets::Marker: turn_at_marker(*this, other, d.rr); break;
        case VehicleMeets::Bridge: {
            // A whole bridge is driven across; a broken one sends them back,
            // away from the gap. Only a vehicle heading for the gap turns, so one
            // still touching the bridge after its turn keeps driving off it
            // instead of turning again every frame.
            if (!approx_eq(poll_abor, 1)) return;
            // With the gap at 480, a vehicle at 470 heading right turns left and lands at 460. On
            // the next frame it already heads left, so nothing more happens.
            const bool go_right = x > gap_x(g, other);
            if (go_right && d.rr != 1) turn_right(*this, d);
            else if (!go_right && d.rr == 1) turn_left(*this, d);
            break;
        }
        case VehicleMeets::Rocket:
            // A rocket costs as much as fifty gun rounds. The reaction sound follows on one hit in
            // four.
            lose_joon(*this, 50);
            other.destroy();
            if (g.random().real(0, 4) < 1) hit_reaction_sound(g);
            break;
        case VehicleMeets::Ground: land_on_ground(*this); break;
        case VehicleMeets::Round:
            lose_joon(*this, 1);
            other.destroy();
            hit_spark_at(g, x, y);
            break;
        case VehicleMeets::EnemyRound:
            // Only the armoured tanks collide with enemy rounds: they shrug them off.
            other.destroy();
            break;
    }
}

void VehicleBase::fields(FieldVisitor& v) {
    Target::fields(v);
    v("rr", d.rr)("v2", d.v2)("fals", d.fals)("lastY", d.lastY)("rot", d.rot)("ro", d.ro);
}

// ---- the class and its members -------------------------------------------------------

const VehicleRow& DrivingVehicle::row() const { return type().data<VehicleRow>(); }

// Sets up the vehicle from its row, then creates what it carries. The depth has to be settled
// before the turrets are made, because theirs is derived from it.
void DrivingVehicle::on_create() {
    Game& g = game();
    const VehicleRow& r = row();
    joon = g.random().real(r.target.hp_min, r.target.hp_max);
    if (r.target.count_delay == 0) enter_count();
    else if (r.target.count_delay > 0) timer_set(kCountTimer, r.target.count_delay);
    // Kept because the next line overwrites it, and rows with turret_depth_plus1 off still need
    // it.
    const double first_depth = depth;
    depth = r.absolute_depth ? r.depth : ground_depth(g) + r.depth;
    gravity = 1;
    set_vspeed(0);
    image_speed = 0;
    d.rr = 1;
    d.v2 = draw_for_difficulty(g, r.v2);
    // Starting from its own height makes the first comparison in terrain_drive read as level
    // ground.
    d.lastY = y;
    // How it will lie once disabled, upright or nearly upside down, is decided at creation.
    d.rot = g.random().choice(0.0, 191.0);
    timer_set(kSampleTimer, 6);
    for (int i = 0; i < 3; ++i) {
        const TurretMount& m = r.turrets[i];
        if (m.kind.empty()) continue;
        Instance* t = spawn(g, x + m.carry_dx, y - m.create_dy, m.kind);
        if (!t) continue;
        t->depth = r.turret_depth_plus1 ? depth + 1 : first_depth + 1;
        // The slot index must match that of the row, since carry_turrets looks up the offset by
        // the same i. A slot stays empty if the spawn gave nothing.
        turrets_[i] = InstanceRef(t);
    }
    if (r.extra == Extra::Drone) {
        drone_ = InstanceRef(spawn(g, x, y, kinds::kDrone));
        faal = 0;
        // The drone rides along while faal is 0 and is launched after 300 to 800 frames.
        timer_set(kDroneTimer, g.random().real(300, 800));
    } else if (r.extra == Extra::Flag) {
        // No reference to the flag is kept, so this class neither carries it along nor removes it.
        spawn(g, x + 63, y + 16, kinds::kFlag);
    }
}

void DrivingVehicle::on_timer(int n) {
    if (n == kCountTimer && row().target.count_delay > 0) {
        enter_count();
    } else if (n == kSampleTimer) {
        d.lastY = y;
        // The timer runs once per setting, so it has to be armed again or the tilt would go on
        // comparing with an old height.
        timer_set(kSampleTimer, 6);
    } else if (n == kDroneTimer && row().extra == Extra::Drone) {
        // Setting faal releases the drone: on_step stops carrying it and on_destroy leaves it
        // alone. This happens even if the drone is already gone; the rest then falls away.
        faal = 1;
        if (Instance* u = drone_.get()) {
            set_field(*u, "faal", 1);
            game().particles().effect(E::Smoke, u->x, u->y - 20, 1, colors::white, true);
            u->timer_set(8, 1);
        }
    }
}

// Uses the vehicle's own y and not create_dy, so a turret created higher up comes down to this
// height at its first carry. Turrets that no longer exist are skipped.
void DrivingVehicle::carry_turrets() {
    const VehicleRow& r = row();
    for (int i = 0; i < 3; ++i)
        if (Instance* t = turrets_[i].get()) {
            t->x = x + r.turrets[i].carry_dx;
            t->y = y;
        }
}

// Clearing each reference makes repeated calls harmless, as when a disabled tank calls this every
// frame and on_destroy calls it once more.
void DrivingVehicle::drop_turrets() {
    for (auto& t : turrets_) {
        if (Instance* i = t.get()) i->destroy();
        t.reset();
    }
}

void DrivingVehicle::on_step() {
    if (row().carry == Carry::Step) carry_turrets();
    if (faal == 0)
        if (Instance* u = drone_.get()) u->x = x, u->y = y;
}

// The order matters: turrets are carried even during a pause, the pause comes before any damage is
// judged, and death is judged before driving. A joon of 70 drives, 50 drives and smokes, 30 stands
// disabled and 1 is destroyed.
void DrivingVehicle::on_end_step() {
    Game& g = game();
    const VehicleRow& r = row();
    if (r.carry == Carry::EndStep) carry_turrets();
    if (r.v2_every_frame) d.v2 = draw_for_difficulty(g, r.v2);
    // Gravity stays set during a pause, so the speeds are cleared on each paused frame and not
    // just on the first.
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    damage_smoke(*this, joon);
    if (in_band(joon, 1, 40)) {
        if (r.lose_turret_disabled) drop_turrets();
        d.fals = 1;
        image_angle = d.rot;
    }
    if (approx_le(joon, 1)) {
        destroy();
        // Without this return the vehicle would still be driven after its own destruction.
        return;
    }
    if (d.fals == 0) terrain_drive(*this, d, r.drive);
    else disabled_frame(*this, d, 0.5);
}

// Pays first, then removes what the vehicle carries. The settlement comes straight from the row,
// so there is no check against paying twice as in FamilyVehicle::settle.
void DrivingVehicle::on_destroy() {
    settle_kill(*this, row().target.settle);
    drop_turrets();
    // A launched drone flies on by itself.
    if (faal == 0)
        if (Instance* u = drone_.get()) u->destroy();
}

void DrivingVehicle::fields(FieldVisitor& v) {
    VehicleBase::fields(v);
    v("faal", faal);
}

// ---- the driving family ----------------------------------------------------------------

void FamilyVehicle::on_create() {
    Game& g = game();
    const FamilyRow& r = row();
    if (r.exhaust > 0) {
        ParticleWorld& p = g.particles();
        // Made before depth is reassigned further down, so the exhaust, like the gun, is placed
        // relative to the depth the vehicle was created with.
        sys_ = p.create_system(depth + 1);
        ParticleKind k;
        k.shape = ParticleShape::Explosion;
        k.size_min = 0.2, k.size_max = r.exhaust_size, k.size_incr = 0.01;
        k.orient_incr = 2;
        k.colour1 = Color{219, 143, 111}, k.colour2 = Color{228, 208, 177}, k.colour3 = Color{196, 208, 202};
        k.alpha1 = 0.3, k.alpha2 = r.exhaust_alpha, k.alpha3 = 0;
        k.life_min = 2, k.life_max = 100;
        k.speed_min = 1, k.speed_max = 3;
        k.dir_min = 0, k.dir_max = 360;
        kind_ = p.create_kind(k);
        em_ = p.create_emitter(sys_);
    }
    // A fraction still yields a whole soldier, because the crew timer spawns while nafar is above
    // 0: a draw of 2.5 goes 2.5, 1.5, 0.5 and lets out three.
    if (r.crew) nafar = g.random().real(1, 5);
    if (r.machine_gun)
        if (Instance* t = spawn(g, x, y - 5, kinds::kHeliVehicleMg)) {
            t->depth = depth + 1;
            gun_ = InstanceRef(t);
        }
    depth = ground_depth(g) + 201;
    image_speed = 0;
    d.rot = g.random().choice(0.0, 191.0);
    joon = r.hit_points;
    d.rr = 1;
    d.fals = 0;
    d.v2 = draw_for_difficulty(g, r.v2);
    d.lastY = y;
    timer_set(kSampleTimer, 6);
    enter_count();
    gravity = 1;
}

// With false it only stops new particles, and those in the air live out their time. With true it
// frees the system and the kind. Setting the handles to -1 lets on_destroy, on_room_end and
// on_cleanup all call it without freeing twice.
void FamilyVehicle::stop_exhaust(bool free) {
    if (sys_ < 0) return;
    ParticleWorld& p = game().particles();
    if (!free) {
        p.stream(sys_, em_, kind_, 0);
        return;
    }
    p.destroy_system(sys_);
    p.destroy_kind(kind_);
    sys_ = kind_ = em_ = -1;
}

void FamilyVehicle::on_end_step() {
    Game& g = game();
    const FamilyRow& r = row();
    auto carry_gun = [&] {
        if (Instance* t = gun_.get()) t->x = x, t->y = y;
    };
    if (r.slow_gun) carry_gun();
    // Once dying, the vehicle does nothing more here and waits for the death timer.
    if (infjar != 0) return;
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        set_speed(0);
        if (r.exhaust == 2) stop_exhaust(false);
        return;
    }
    if (r.machine_gun && !r.slow_gun) carry_gun();
    damage_smoke(*this, joon);
    if (in_band(joon, 1, 40)) {
        d.fals = 1;
        image_angle = d.rot;
    }
    // Death is put off by 5 frames. In this frame fals sends it through the disabled branch below,
    // which starts the crew timer at 1 frame, so a crew vehicle killed outright still lets out at
    // least one soldier.
    if (approx_le(joon, 1)) {
        timer_set(kDeathTimer, 5);
        infjar = 1;
        d.fals = 1;
    }
    if (d.fals == 0) {
        if (sys_ >= 0) {
            ParticleWorld& p = g.particles();
            p.set_region(sys_, em_, x - g.random().real(0, 10), x, y - g.random().real(0, 5), y + g.random().real(0, 5));
            p.stream(sys_, em_, kind_, r.exhaust);
        }
        terrain_drive(*this, d, kFamilyDrive);
    } else {
        // The latch starts the crew timer once; after that the timer keeps itself going. Without
        // it, each disabled frame would set the timer back to 1.
        if (r.crew && na == 0) {
            na = 1;
            timer_set(kCrewTimer, 1);
        }
        stop_exhaust(false);
        disabled_frame(*this, d, 0.5);
    }
}

void FamilyVehicle::on_timer(int n) {
    Game& g = game();
    if (n == kSampleTimer) {
        d.lastY = y;
        timer_set(kSampleTimer, 6);
    } else if (n == kCrewTimer) {
        // The chain ends by itself: with nafar at 0 or below the timer is not armed again.
        if (nafar > 0) {
            spawn(g, x, y, kinds::kHeliSoldier);
            nafar -= 1;
            timer_set(kCrewTimer, g.random().real(3, 20));
        }
    } else if (n == kDeathTimer) {
        const FireScope scope(downed_by());  // its last blasts go up before its destroy
        if (row().crew) {
            vehicle_smoke(g, x + g.random().choice(0.0, 7.0, -7.0), y, 0);
            // One draw decides both effects and their ranges overlap: 3 gives the flash and flare,
            // 8 gives those and the ring, 10.5 the ring alone, and 11 or more neither.
            const double r = g.random().real(0, 50);
            if (r < 10) {
                spawn(g, x, y, kinds::kShrinkingFlash);
                g.particles().effect(E::Flare, x, y, g.random().real(0, 10), Color{255, 160, 64}, false);
            }
            if (r >= 6 && r < 11) spawn(g, x, y, kinds::kShockRing);
        }
        // Settling here keeps the blasts and the payment inside the fire scope; the call that
        // on_destroy makes later then finds settled_ set and does nothing.
        settle();
        destroy();
    }
}

// Reached from the death timer and from on_destroy, so the flag lets only the first call pay. The
// settlement asks for no wreck because on_destroy spawns one itself.
void FamilyVehicle::settle() {
    if (settled_) return;
    settled_ = true;
    const bool twelve = row().twelve_way;
    KillSettlement s{.form = Settlement::Guarded,
                     .reward = {.coins = 15, .points = 0, .counter = &a_car_des, .wallet = WalletWrite::Set2},
                     .wreck = false,
                     .clear_effects = false,
                     .effects = [twelve](Game& g, double x, double y) {
                         // A fire in one case of ten, 40 px lower than the vehicle's position.
                         if (g.random().real(0, 50) < 5) spawn(g, x, y + 40, kinds::kFire);
                         spawn(g, x - g.random().real(0, 10), y, kinds::kWreckFlare);
                         explosion_pick(g, x, y, twelve);
                         explosion_sound(g, 6);
                     }};
    settle_kill(*this, s);
}

// Also covers a vehicle destroyed without the death timer, which is then settled here for the
// first time.
void FamilyVehicle::on_destroy() {
    stop_exhaust(true);
    if (Instance* t = gun_.get()) t->destroy();
    spawn(game(), x, y, kinds::kWreck);
    settle();
}

// A vehicle can leave with its room without being destroyed, and its particle system must still be
// released.
void FamilyVehicle::on_room_end() { stop_exhaust(true); }
void FamilyVehicle::on_cleanup() { stop_exhaust(true); }

void FamilyVehicle::fields(FieldVisitor& v) {
    VehicleBase::fields(v);
    v("infjar", infjar)("nafar", nafar)("na", na);
}

// ---- the allied vehicles -----------------------------------------------------------------

void AlliedVehicle::on_create() {
    Game& g = game();
    joon = g.random().real(100, 150);
    depth = ground_depth(g) + 201;
    image_speed = 0;
    gravity = 1;
    d.rr = 1;
    d.v2 = draw_for_difficulty(g, row().v2);
    d.lastY = y;
    d.rot = g.random().choice(0.0, 191.0);
    if (row().sprite_turns) set_sprite("truk_iran_ap01");
    timer_set(kSampleTimer, 6);
}

void AlliedVehicle::on_timer(int n) {
    if (n != kSampleTimer) return;
    d.lastY = y;
    timer_set(kSampleTimer, 6);
}

// Follows the same order as DrivingVehicle: pause, smoke, disabled band, death, then driving.
void AlliedVehicle::on_end_step() {
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    damage_smoke(*this, joon);
    if (in_band(joon, 1, 40)) {
        if (row().sprite_turns) set_sprite("truk_iran_ap02");
        d.fals = 1;
        image_angle = d.rot;
    }
    if (approx_le(joon, 1)) {
        destroy();
        return;
    }
    if (d.fals == 0) {
        terrain_drive(*this, d, kFamilyDrive);
    } else {
        // A marker touched while disabled may have changed the picture, so it is set again on each
        // disabled frame.
        if (row().sprite_turns) set_sprite("truk_iran_ap02");
        disabled_frame(*this, d, 0.5);
    }
}

// Handles only markers and the ground; the contact table is shared with the class, and its other
// rows fall through to the default.
void AlliedVehicle::on_collision(Instance& other, int kind) {
    const VehicleContact* c = contact_row(kVehicleContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case VehicleMeets::Marker:
            turn_at_marker(*this, other, d.rr);
            if (row().sprite_turns) set_sprite(marker_side(other) > 0 ? "truk_iran_ap02" : "truk_iran_ap01");
            break;
        // Standing on the ground as the class does, so the step-up moves
        // have a surface to climb.
        case VehicleMeets::Ground: land_on_ground(*this); break;
        default: break;
    }
}

void AlliedVehicle::on_destroy() {
    Game& g = game();
    // This burst comes in one case of five and is drawn before the hack_danger check, so it can
    // appear even when the rest is skipped, or as a second burst beside the one below.
    if (g.random().real(0, 20) < 4) spawn(g, x, y, kinds::kDebrisBurst);
    if (hack_danger != 0) return;
    spawn(g, x, y, kinds::kDebrisBurst);
    fire_half(g, x, y);
    explosion_pick(g, x, y, false);
    explosion_sound(g, 6);
}

// Repeats the drive fields of VehicleBase, because this class builds on Target directly.
void AlliedVehicle::fields(FieldVisitor& v) {
    Target::fields(v);
    v("rr", d.rr)("v2", d.v2)("fals", d.fals)("lastY", d.lastY)("rot", d.rot)("ro", d.ro);
}

// ---- registration ---------------------------------------------------------------------------

void register_vehicle_types() {
    // The registry is given the addresses of the rows, which therefore have to outlive it; they
    // are constants at namespace scope. A row must be of the type that its class reads through
    // row().
    auto& r = TypeRegistry::get();
    r.add<DrivingVehicle>(kinds::kVehicles)
        .parent(kinds::kVehicleFamily)
        .sprite("veh_abrams_sp")
        .row(&kClass)
        .collides(
            {kinds::kTurnRight, kinds::kTurnLeft, kinds::kBridge, kinds::kJetRocket, kinds::kGround, kinds::kJetRound});
    // The destroy-only vehicles take everything but their destruction from the class.
    r.add<DrivingVehicle>(kinds::kApc).parent(kinds::kVehicles).sprite("veh_apc_sp").row(&kAbramsObj);
    // The parent here is kApc and not kVehicles, so these kinds sit one level further down and
    // still belong to the class.
    r.add<DrivingVehicle>(kinds::kApc2).parent(kinds::kApc).sprite("veh_apc2_sp").row(&kNafarbar2);
    r.add<DrivingVehicle>(kinds::kLightTank).parent(kinds::kApc).sprite("veh_light_tank_sp").row(&kTank2);
    r.add<DrivingVehicle>(kinds::kTruck).parent(kinds::kApc).sprite("veh_truck_sp").row(&kKamun);
    r.add<DrivingVehicle>(kinds::kTroopCarrier).parent(kinds::kApc).sprite("veh_apc_sp").row(&kNafarbar);
    r.add<DrivingVehicle>(kinds::kArmouredCar).parent(kinds::kApc).sprite("veh_armoured_car_sp").row(&kCarTank);
    // Members with their own creation and destruction.
    r.add<DrivingVehicle>(kinds::kHeavyTank)
        .parent(kinds::kVehicles)
        .sprite("veh_heavy_tank_sp")
        .row(&kAbramsTank2)
        .collides({kinds::kEnemyGunRound});
    // Naming the enemy round is what lets it reach the EnemyRound case in on_collision; among the
    // vehicles here only the three heavy tanks do so.
    r.add<DrivingVehicle>(kinds::kHeavyTank2)
        .parent(kinds::kVehicles)
        .sprite("veh_heavy_tank2_sp")
        .row(&kAbramsTank3)
        .collides({kinds::kEnemyGunRound});
    r.add<DrivingVehicle>(kinds::kHeavyTank3)
        .parent(kinds::kVehicles)
        .sprite("veh_heavy_tank3_sp")
        .row(&kTankOder2)
        .collides({kinds::kEnemyGunRound});
    r.add<DrivingVehicle>(kinds::kFlakTank).parent(kinds::kVehicles).sprite("veh_flak_hull_sp").row(&kTankTop1);
    // The flak hulls share one picture and one class; their weapons, payment and depth come from
    // the row alone.
    r.add<DrivingVehicle>(kinds::kFlakTank2).parent(kinds::kVehicles).sprite("veh_flak_hull_sp").row(&kTankTop1b);
    r.add<DrivingVehicle>(kinds::kMgFlakTank).parent(kinds::kVehicles).sprite("veh_flak_hull_sp").row(&kTankTop1c);
    r.add<DrivingVehicle>(kinds::kDroneCarrier).parent(kinds::kVehicles).sprite("veh_pickup_sp").row(&kDroneCarrier);
    r.add<DrivingVehicle>(kinds::kPickup).parent(kinds::kVehicles).sprite("veh_pickup_sp").row(&kPickup);
    r.add<DrivingVehicle>(kinds::kFlagPickup).parent(kinds::kVehicles).sprite("veh_pickup_gun_sp").row(&kFlagPickup);
    r.add<DrivingVehicle>(kinds::kBigGunPickup).parent(kinds::kVehicles).sprite("veh_pickup_gun_sp").row(&kBigPickup);
    r.add<DrivingVehicle>(kinds::kFlagPickup2).parent(kinds::kVehicles).sprite("veh_pickup_gun_sp").row(&kFlagPickup);
    r.add<DrivingVehicle>(kinds::kLatePickup).parent(kinds::kVehicles).sprite("veh_pickup_sp").row(&kLatePickup);
    r.add<DrivingVehicle>(kinds::kMgTank).parent(kinds::kVehicles).sprite("veh_mg_tank_sp").row(&kMgTank);
    r.add<DrivingVehicle>(kinds::kAaTank).parent(kinds::kVehicles).sprite("veh_flak_hull_sp").row(&kAaTank);
    // The helicopter levels' driving family.
    r.add<FamilyVehicle>(kinds::kJeep).parent(kinds::kVehicles).sprite("veh_jeep_sp").row(&kCar1Mr);
    // These belong to kVehicles, so close_behind and searches for the class find them, but they
    // run on FamilyRow data and the slower death of FamilyVehicle.
    r.add<FamilyVehicle>(kinds::kFamilyLightTank).parent(kinds::kVehicles).sprite("veh_light_tank_sp").row(&kTankMr2);
    r.add<FamilyVehicle>(kinds::kFamilyLightTank2).parent(kinds::kVehicles).sprite("veh_light_tank_sp").row(&kTankMr21);
    r.add<FamilyVehicle>(kinds::kFamilyPickup).parent(kinds::kVehicles).sprite("veh_pickup_sp").row(&kToyota);
    r.add<FamilyVehicle>(kinds::kJeep2).parent(kinds::kVehicles).sprite("veh_jeep_sp").row(&kCar1Mr1);
    r.add<FamilyVehicle>(kinds::kJeep3).parent(kinds::kVehicles).sprite("veh_jeep_sp").row(&kCar1Mr11);
    r.add<FamilyVehicle>(kinds::kFamilyArmouredCar).parent(kinds::kVehicles).sprite("veh_armoured_car_sp").row(&kCar1Mr111);
    r.add<FamilyVehicle>(kinds::kFamilyTank).parent(kinds::kVehicles).sprite("veh_abrams_sp").row(&kTankTMr);
    r.add<FamilyVehicle>(kinds::kFamilyHeavyTank).parent(kinds::kVehicles).sprite("veh_heavy_tank_sp").row(&kTankTMr1);
    // Allied: no members of the class, so neither counted nor searched for.
    r.add<AlliedVehicle>(kinds::kAlliedTruck)
        .sprite("truk_iran_ap01")
        .row(&kAlliedTruck)
        .collides({kinds::kTurnRight, kinds::kTurnLeft, kinds::kGround});
    // No bridge, rocket or round is listed, so an allied vehicle neither turns back at a broken
    // bridge nor loses joon through a collision.
    r.add<AlliedVehicle>(kinds::kAlliedMotor)
        .sprite("veh_motor_sp")
        .row(&kAlliedMotor)
        .collides({kinds::kTurnRight, kinds::kTurnLeft, kinds::kGround});
}

}  // namespace sortie
