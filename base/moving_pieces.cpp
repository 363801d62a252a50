/*
 * Runs cars that drive over the terrain in an attack and can be dragged in the editor, and a train
 * whose cars place one another by position. Contacts lower joon without ending the instance; the
 * next step handler reads joon and chooses between moving, smoking and destroy(). Driving cars
 * keep the books in the editor and the target count in an attack, so creation and destruction have
 * to see the same mode. Both classes read their constants from the table row attached at
 * registration.
 */
#include "base/moving_pieces.hpp"

#include <stdexcept>
#include <string>

#include "base/kinds.hpp"
#include "base/main_buildings.hpp"
#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/effects.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// What a driving car and a train car do on touching a kind.
enum class CarMeets { Ground, Marker, Rocket, Round, Blast, Guided };
using CarContact = ContactRow<CarMeets>;
// clang-format off
constexpr CarContact kCarContacts[] = {
    {kinds::kGround,        CarMeets::Ground},
    {kinds::kTurnRight,     CarMeets::Marker},
    {kinds::kTurnLeft,      CarMeets::Marker},
    {kinds::kJetRocket,     CarMeets::Rocket},
    {kinds::kJetRound,      CarMeets::Round},
    {kinds::kGroundBlast,   CarMeets::Blast},
    {kinds::kGuidedMissile, CarMeets::Guided},
};
// clang-format on

constexpr ByDifficulty kCarPush{{{0.4, 0.6}, {0.6, 0.8}, {1, 1.1}}};

// clang-format off
constexpr CarRow kCars[] = {
//  type             sprite        size front
 {kinds::kBlueCar, "base_t5_sp",  1,   false},
 {kinds::kRedCar,  "base_t6_sp",  1.3, true},
};
// Row i belongs to kTrainNames[i] and kTrainSprites[i], and its next must be the name at i + 1:
// row 0 pulls kWagon1, row 4 pulls kWagon5, and the empty name in row 5 ends the chain. A next
// that named an earlier car would make creation go round without end.
constexpr TrainRow kTrain[] = {
//  next           loco   blast rocket bursts
 {kinds::kWagon1, true,  1,    true,  false},
 {kinds::kWagon2, false, 2,    true,  true},
 // Every wagon takes rockets alike, so none of them is a hole in the train.
 {kinds::kWagon3, false, 1,    true,  false},
 {kinds::kWagon4, false, 1,    true,  true},
 {kinds::kWagon5, false, 1,    true,  false},
 {"",             false, 1,    true,  true},
};
// clang-format on
constexpr std::string_view kTrainNames[] = {kinds::kLocomotive, kinds::kWagon1, kinds::kWagon2,
                                            kinds::kWagon3, kinds::kWagon4, kinds::kWagon5};
constexpr std::string_view kTrainSprites[] = {"base_loco_sp", "base_wagon_sp", "base_wagon_sp",
                                              "base_wagon_sp", "base_wagon_sp", "base_wagon_sp"};

constexpr double kEditorFootDx = -5;

}  // namespace

// ---- the cars ----------------------------------------------------------------------

void DrivingCar::fields(FieldVisitor& v) {
    BasePiece::fields(v);
    v("rr", d.rr)("v2", d.v2)("fals", fals)("rot", d.rot)("lastY", d.lastY);
}

// The editor books the piece and returns early, so a car being placed has no sample timer, no
// drive state and no place in the target count.
void DrivingCar::on_create() {
    Game& g = game();
    image_xscale = image_yscale = car().size;
    image_speed = 0;
    place = 1;
    selected_obj = 0;
    editor_ = editor_mode(g);
    if (editor_) {
        enter_books();
        return;
    }
    joon = 100;
    depth = ground_depth(g) + 2;
    d.v2 = draw_for_difficulty(g, kCarPush);
    d.rr = 1;
    d.rot = g.random().choice(0.0, 191.0);
    d.lastY = y;
    gravity = 1;
    timer_set(kSampleTimer, 6);
    // Counted from the moment it enters play.
    enter_count();
}

// Setting the timer again keeps the sampling going: lastY is the height at the latest sample, at
// most 6 ticks old, and reaches terrain_drive inside d.
void DrivingCar::on_timer(int n) {
    if (n == kSampleTimer) {
        d.lastY = y;
        timer_set(kSampleTimer, 6);
    }
}

void DrivingCar::on_end_step() {
    Game& g = game();
    editor_ = editor_mode(g);
    if (editor_) {
        const double keep = depth;
        // False means the piece has just been trashed, so nothing may be done with it afterwards.
        // Face 0 stops it from turning; the red car goes to depth -970 while held, the blue one
        // keeps its depth.
        if (!editor_frame(0, false, kEditorFootDx, 100, car().front_held ? -970 : keep)) return;
        settle(kEditorFootDx);
        return;
    }
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    // A car at 100 hit by one rocket drops to 50 and smokes; a second rocket takes it to 0, and
    // the test further down destroys it.
    if (joon >= 40 - kEpsilon && joon < 60 - kEpsilon) vehicle_smoke(g, x, y, 0.1);
    if (in_band(joon, 1, 40)) {
        // Nothing in this class sets d.fals back to 0, so a disabled car stays disabled. The
        // separate int is the copy that fields() exposes.
        fals = 1;
        d.fals = 1;
        // The test covers the whole game, so one fire patch serves all the cars and a new one
        // comes only when none is left.
        if (!g.exists(kinds::kFirePatch)) spawn(g, x, y, kinds::kFirePatch);
    }
    if (approx_le(joon, 1)) {
        destroy();
        return;
    }
    if (d.fals == 0) terrain_drive(*this, d, kFamilyDrive);
    else {
        disabled_frame(*this, d, 0.3);
        if (!g.exists(kinds::kFirePatch)) spawn(g, x, y, kinds::kFirePatch);
    }
}

// The driving class's contacts: the markers turn it, the ground holds it up,
// and the jet's weapons hurt it as they hurt any vehicle.
void DrivingCar::on_collision(Instance& other, int kind) {
    Game& g = game();
    const CarContact* c = contact_row(kCarContacts, kind);
    if (!c) return;
    if (c->meets == CarMeets::Ground) {
        // In the editor settle() places the car on the ground; a push from here would work against
        // it.
        if (editor_) return;
        y -= 4;
        set_vspeed(vspeed() - 4);
        return;
    }
    if (editor_mode(g)) return;
    switch (c->meets) {
        case CarMeets::Marker: turn_at_marker(*this, other, d.rr); break;
        case CarMeets::Rocket:
            joon -= 50;
            other.destroy();
            break;
        case CarMeets::Round:
            joon -= 1;
            hit_spark(g, other.x, other.y);
            other.destroy();
            break;
        // The blast isn't destroyed, so every further contact with it costs another 5.
        case CarMeets::Blast: joon -= 5; break;
        case CarMeets::Guided:
            joon -= 100;
            other.destroy();
            break;
        case CarMeets::Ground: break;
    }
}

void DrivingCar::on_destroy() {
    Game& g = game();
    // Mirrors on_create: a car trashed in the editor gives back its books and leaves no wreck, one
    // lost in an attack leaves the count.
    if (editor_mode(g)) {
        leave_books();
        return;
    }
    spawn(g, x, y, kinds::kWreck);
    if (g.random().real(0, 2) < 1) spawn(g, x, y + 10, kinds::kFire);
    spawn(g, x, y, kinds::kDebrisBurst);
    play_at_sound_volume(g, "diset_sound");
    leave_count();
}

// ---- the train ---------------------------------------------------------------------

void TrainCar::on_create() {
    Game& g = game();
    joon = g.random().real(100, 150);
    depth = ground_depth(g) + 201;
    image_speed = 0;
    if (!car().locomotive) image_index = g.random().integer(0, 3);
    // The new car runs this same handler and brings in the one behind it, so creating the
    // locomotive creates the whole train.
    if (!car().next.empty())
        if (Instance* n = spawn(g, x, y, car().next)) tran1_ = InstanceRef(n);
    // Only the locomotive enters the count, and on_destroy takes only the locomotive out again, so
    // the six cars make one target.
    if (car().locomotive) {
        set_vspeed(10);
        timer_set(kCountTimer, 3);
    }
}

void TrainCar::on_timer(int n) {
    if (n == kCountTimer) enter_count();
}

void TrainCar::on_step() {
    Game& g = game();
    const TrainRow& r = car();
    if (r.locomotive) {
        if (x > kWrapX) x = kRestartX;
        // Positions pass down the chain: a locomotive at 2000 puts its wagon at 1815, which puts
        // the next at 1630. After the wrap to -160 the wagons are carried over in the same way.
        if (Instance* w = tran1_.get()) w->x = x - kGap, w->y = y;
        if (!paused()) {
            if (joon < 0) {
                destroy();
                return;
            }
            // Below 25 the locomotive smokes instead of adding 5 to x, which halts the train.
            if (joon < 25) vehicle_smoke(g, x, y, g.random().choice(0.0, 0.1, 0.3));
            else x += 5;
        }
        // This sinking goes on while paused too; the ground contact answers it by lifting the
        // locomotive 1 px and clearing its speed.
        y += 0.5;
        return;
    }
    if (paused()) return;
    if (joon < 0) {
        destroy();
        return;
    }
    // Below 15 a wagon no longer places the one behind it, so the rear of the train stays behind
    // while the front drives on.
    if (joon < 15) vehicle_smoke(g, x, y, g.random().choice(0.0, 0.1, 0.3));
    else if (Instance* w = tran1_.get()) w->x = x - kGap, w->y = y;
}

void TrainCar::on_collision(Instance& other, int kind) {
    const CarContact* c = contact_row(kCarContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case CarMeets::Ground:
            if (car().locomotive) {
                y -= 1;
                set_vspeed(0);
            }
            break;
        case CarMeets::Blast: joon -= car().blast; break;
        case CarMeets::Rocket:
            if (!car().rocket) break;
            joon -= 20;
            other.destroy();
            break;
        default: break;
    }
}

void TrainCar::on_destroy() {
    Game& g = game();
    spawn(g, x, y, kinds::kWreck);
    if (car().locomotive) leave_count();
    // With hack_danger set, a destroyed car still leaves its wreck and the count, but no bursts,
    // sound or reward.
    if (hack_danger != 0) return;
    spawn(g, x, y, kinds::kDebrisBurst);
    if (g.random().real(0, 2) < 1) spawn(g, x, y + 10, kinds::kFire);
    spawn(g, x - g.random().real(0, 10), y, kinds::kWreckFlare);
    static constexpr std::string_view kPicks[] = {kinds::kWreckBlast, kinds::kWreckBlast2, kinds::kSparkBlast};
    const auto pick = g.random().integer(0, 4);
    // Picks 0 to 2 name a blast; a higher one adds none.
    if (pick < 3) spawn(g, x, y, kPicks[pick]);
    if (car().bursts) main_item_bursts(g, x, y);
    explosion_sound(g, 6);
    if (car().locomotive) {
        a_car_des += 1;
        coin_give += 21;
        coin1 = coin1.number() + 21;
        coin2 = coin2.number() - 6;
    }
}

void register_moving_types() {
    auto& reg = TypeRegistry::get();
    for (const CarRow& r : kCars) {
        // BasePiece::kind() dereferences the catalogue line unchecked, so a missing one has to
        // stop the program here.
        if (!net::find_piece_kind(r.type)) throw std::logic_error(std::string(r.type) + " is not in the catalogue");
        reg.add<DrivingCar>(r.type).sprite(r.sprite).row(&r).depth(100).collides(
            {kinds::kGround, kinds::kTurnRight, kinds::kTurnLeft, kinds::kJetRocket, kinds::kJetRound,
             kinds::kGroundBlast, kinds::kGuidedMissile});
    }
    for (std::size_t i = 0; i < std::size(kTrain); ++i)
        reg.add<TrainCar>(kTrainNames[i])
            .sprite(kTrainSprites[i])
            .row(&kTrain[i])
            .collides({kinds::kGround, kinds::kGroundBlast, kinds::kJetRocket});
}

}  // namespace sortie
