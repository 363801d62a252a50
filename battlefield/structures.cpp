/*
 * Drives the field's buildings, towers, tanks and derricks from constant rows that say how each
 * reacts to weapons, which picture it shows and what it leaves. A contact lowers joon and calls
 * after_hit; the end step then draws smoke, picks the picture and destroys the structure below its
 * row's limit, while towers do this at the hit itself. Destruction goes through settle_kill, which
 * gets leave_behind as its effects. Subclasses override single stages for delayed bombs, falling
 * containers or the goal. Registration derives the collision partners from the same rows, so a row
 * and its handlers must agree. Thrown pieces at the end keep their own small state machine.
 */
#include "battlefield/structures.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "engine/value.hpp"
#include "shell/result_panels.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

using R = StructureRow;
using E = ParticleWorld::Effect;

// Structures stand behind the ground line, behind the blasts and the vehicles
// (ground + 200, + 201), so an explosion shows in front of the house it hits.
constexpr double kStructureDepth = 250;

// Stands for an open end of a band. As a row's destroyed-below limit, its negative means that
// apply_stages never destroys the structure.
constexpr double kInf = kNoLimit;
// Damage per contact, in the column order of kStructureBlasts. A zero means the structure ignores
// that blast and does not register it as a partner.
constexpr std::array<double, 8> kAllBlasts = {1, 1, 1, 1, 1, 1, 1, 1};
// Only column 4 hurts. Reordering kStructureBlasts would silently move this damage to another kind
// of blast.
constexpr std::array<double, 8> kEx5Only = {0, 0, 0, 0, 1, 0, 0, 0};
constexpr std::array<double, 8> kBuild3Blasts = {1, 0, 0, 0, 1, 1, 1, 0};
constexpr std::array<double, 8> kGreenBlasts = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
constexpr std::array<double, 8> kDerrickBlasts = {0, 0, 0, 0, 0.5, 0, 0, 0};
constexpr std::array<double, 8> kNoBlasts = {0, 0, 0, 0, 0, 0, 0, 0};

// Frame 0 above 80, 1 above 70 and below 80, 2 above 40 and below 70, 3 below 40.
constexpr std::array<R::Band, 4> kBuildingBands = {{{80, kInf, 0}, {70, 80, 1}, {40, 70, 2}, {-kInf, 40, 3}}};
// Nothing covers joon below 40, and the rows that use this table are destroyed there. Their band
// count of 3 keeps the loop off the empty fourth entry.
constexpr std::array<R::Band, 4> kTankBands = {{{80, kInf, 0}, {70, 80, 1}, {40, 70, 2}, {}}};
// The tower's frames run 0, 1, 3, 2 as it weakens: its pictures were drawn in that order.
constexpr std::array<R::Band, 4> kTowerBands = {{{90, kInf, 0}, {60, 90, 1}, {40, 60, 3}, {19, 40, 2}}};
// Band limits belong to neither side: a bomb that takes a target from 100 to exactly 50 leaves
// picture 0 up until joon changes again.
constexpr std::array<R::Band, 4> kTargetBands = {{{80, kInf, 0}, {50, 80, 1}, {10, 50, 2}, {}}};
// The last band is open downwards, so picture 2 stays up from below 70 until the building goes at
// under 1.
constexpr std::array<R::Band, 4> kGreenBands = {{{80, kInf, 0}, {70, 80, 1}, {-kInf, 70, 2}, {}}};
constexpr std::array<R::Band, 4> kDerrickBands = {{{80, kInf, 0}, {40, 80, 1}, {-kInf, 40, 2}, {}}};
constexpr std::array<R::Band, 4> kNoBands = {};

// clang-format off
//                                  hp   counted               bomb            dmg  flash            gun smoke  ram              dmg  sam  destroyed rocket                  blasts          stages              bands           n  destroyed leaves behind
constexpr R kTowerRow        {100, R::Count::No,           R::Bomb::FliesOn,  50,  R::Flash::None,  0,  false, R::Ram::Tower,     50,  20,  false, R::Rocket::Passes,        kEx5Only,       R::Stages::AfterHit,   kTowerBands,    4, 19,    R::Smoke::None,     R::Leaves::Tower};
// Starts at 40 and falls below 19: one missile contact leaves 20 and it stands, a second leaves 0
// and it goes. One bomb contact, at 50, is enough.
constexpr R kSmallTowerRow   {40,  R::Count::No,           R::Bomb::FliesOn,  50,  R::Flash::None,  0,  false, R::Ram::Tower,     50,  20,  false, R::Rocket::Passes,        kEx5Only,       R::Stages::AfterHit,   kNoBands,       0, 19,    R::Smoke::None,     R::Leaves::Tower};
constexpr R kGroundTargetRow {100, R::Count::AfterTwoFrames, R::Bomb::FliesOn, 50, R::Flash::None,  1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kEx5Only,       R::Stages::EveryFrame, kTargetBands,   3, 10,    R::Smoke::None,     R::Leaves::GroundTarget};
// Differs from the row above only in the pieces it leaves.
constexpr R kGroundTarget1Row{100, R::Count::AfterTwoFrames, R::Bomb::FliesOn, 50, R::Flash::None,  1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kEx5Only,       R::Stages::EveryFrame, kTargetBands,   3, 10,    R::Smoke::None,     R::Leaves::GroundTarget1};
// No hit-point limit destroys this one, so blasts and rounds only change its picture; a bomb
// brings it down through OneHit.
constexpr R kBuild9Row       {100, R::Count::No,           R::Bomb::OneHit,   100, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kAllBlasts,     R::Stages::EveryFrame, kBuildingBands, 4, -kInf, R::Smoke::None,     R::Leaves::FourDebris};
// The bomb is used up by the hit, so each costs 30 once: 100, 70, 40, 10, then -20, and the fourth
// brings it down.
constexpr R kGreenRow        {100, R::Count::No,           R::Bomb::Destroyed, 30, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kGreenBlasts,   R::Stages::EveryFrame, kGreenBands,    3, 1,     R::Smoke::Green,    R::Leaves::Nothing};
// The -1 entries for gun and missile take those weapons out of the partners. The open limit leaves
// destruction to HardenedBuilding's own timer.
constexpr R kHardenedRow     {100, R::Count::No,           R::Bomb::Hardened, 0.1, R::Flash::None,  -1, false, R::Ram::Quiet,     100, -1,  false, R::Rocket::Hardened,      kEx5Only,       R::Stages::Fixed,      kNoBands,       0, -kInf, R::Smoke::None,     R::Leaves::Hardened};
// The story targets are hardened buildings that count: the reactor, and the
// goal the jet must reach once everything else is down.
constexpr R kReactorRow      {100, R::Count::AtCreation,   R::Bomb::Hardened, 0.1, R::Flash::None,  -1, false, R::Ram::Quiet,     100, -1,  false, R::Rocket::Hardened,      kEx5Only,       R::Stages::Fixed,      kNoBands,       0, -kInf, R::Smoke::None,     R::Leaves::Reactor};
constexpr R kGoalRow         {500, R::Count::AtCreation,   R::Bomb::Hardened, 0.1, R::Flash::None,  -1, false, R::Ram::Quiet,     100, -1,  false, R::Rocket::Hardened,      kEx5Only,       R::Stages::Fixed,      kNoBands,       0, -kInf, R::Smoke::None,     R::Leaves::Hardened};
constexpr R kShelterRow      {100, R::Count::No,           R::Bomb::FliesOn,  50,  R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kAllBlasts,     R::Stages::EveryFrame, kBuildingBands, 4, -kInf, R::Smoke::None,     R::Leaves::Nothing};
constexpr R kBuild10Row      {100, R::Count::No,           R::Bomb::FliesOn,  50,  R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kEx5Only,       R::Stages::EveryFrame, kBuildingBands, 4, -kInf, R::Smoke::None,     R::Leaves::Nothing};
// A bomb passes through the crane. Missile contacts take it 80, 60, 40, 20, and only the fourth is
// below the limit of 40.
constexpr R kCraneRow        {100, R::Count::No,           R::Bomb::Passes,   0,   R::Flash::None,  1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kEx5Only,       R::Stages::EveryFrame, kNoBands,       0, 40,    R::Smoke::None,     R::Leaves::Crane};
// Two small sheds with no table of their own: build9_obj's intake, one look,
// and down at their last hit point.
constexpr R kShed30Row       {30,  R::Count::No,           R::Bomb::OneHit,   100, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kAllBlasts,     R::Stages::Fixed,      kNoBands,       0, 1,     R::Smoke::None,     R::Leaves::FourDebris};
constexpr R kShed50Row       {50,  R::Count::No,           R::Bomb::OneHit,   100, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kAllBlasts,     R::Stages::Fixed,      kNoBands,       0, 1,     R::Smoke::None,     R::Leaves::FourDebris};
// Gun 0 differs from -1: rounds are stopped but do no damage. Ramming costs the tank all 100
// points and leaves the jet flying.
constexpr R kWaterTankRow    {100, R::Count::No,           R::Bomb::FliesOn,  100, R::Flash::None,  0,  false, R::Ram::Harmless,  100, 20,  false, R::Rocket::Passes,        kNoBlasts,      R::Stages::EveryFrame, kNoBands,       0, 19,    R::Smoke::None,     R::Leaves::WaterTank};
// The only row whose rocket contact ends both sides at once, and the only one that uses up the
// missile.
constexpr R kContainerRow    {100, R::Count::No,           R::Bomb::FliesOn,  50,  R::Flash::Orange, 0, false, R::Ram::Destroyed, 50,  20,  true,  R::Rocket::BothDestroyed, kNoBlasts,      R::Stages::EveryFrame, kTankBands,     3, 40,    R::Smoke::None,     R::Leaves::FourDebris};
constexpr R kBuild3Row       {100, R::Count::No,           R::Bomb::FliesOn,  100, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kBuild3Blasts,  R::Stages::EveryFrame, kTankBands,     3, 40,    R::Smoke::None,     R::Leaves::Nothing};
constexpr R kRefinery1Row    {100, R::Count::AtCreation,   R::Bomb::FliesOn,  100, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kAllBlasts,     R::Stages::EveryFrame, kTankBands,     3, 40,    R::Smoke::Refinery, R::Leaves::Refinery};
constexpr R kRefinery2Row    {100, R::Count::No,           R::Bomb::FliesOn,  100, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kAllBlasts,     R::Stages::EveryFrame, kTankBands,     3, 40,    R::Smoke::None,     R::Leaves::Nothing};
constexpr R kRefinery5Row    {100, R::Count::No,           R::Bomb::FliesOn,  100, R::Flash::White, 1,  true,  R::Ram::Destroyed, 50,  20,  false, R::Rocket::Passes,        kAllBlasts,     R::Stages::EveryFrame, kTankBands,     3, 40,    R::Smoke::None,     R::Leaves::AirBursts};
// Shares the derrick's reactions but has fixed stages, so apply_stages never overrides the running
// animation.
constexpr R kPumpRow         {100, R::Count::No,           R::Bomb::Delayed,  30,  R::Flash::White, 1,  true,  R::Ram::None,      0,   20,  false, R::Rocket::Passes,        kDerrickBlasts, R::Stages::Fixed,      kNoBands,       0, -kInf, R::Smoke::Derrick,  R::Leaves::Nothing};
constexpr R kDerrickRow      {100, R::Count::No,           R::Bomb::Delayed,  30,  R::Flash::White, 1,  true,  R::Ram::None,      0,   20,  false, R::Rocket::Passes,        kDerrickBlasts, R::Stages::EveryFrame, kDerrickBands,  3, -kInf, R::Smoke::Derrick,  R::Leaves::Nothing};
// clang-format on

// Timers: 0 for the structures' own ticks, 1 for counting and the container.
constexpr int kCountTimer = 1;

// What a structure does on touching the jet and its weapons; the blasts are
// a column of the row's blast table.
enum class StructureMeets { Bomb, Round, Rammed, Sam, Rocket };
using StructureContact = ContactRow<StructureMeets>;
// clang-format off
constexpr StructureContact kStructureContacts[] = {
    {kinds::kBomb,            StructureMeets::Bomb},
    {kinds::kJetRound,        StructureMeets::Round},
    {kinds::kPlayerJetFamily, StructureMeets::Rammed},
    {kinds::kSamMissile,      StructureMeets::Sam},
    {kinds::kJetRocket,       StructureMeets::Rocket},
};
// clang-format on
bool above(double j, double a) { return j > a + kEpsilon; }
// Both tests need a gap of more than kEpsilon, so a value equal to a limit is neither above nor
// below it. Rounding left by repeated steps of 0.1 then cannot tip a comparison at the limit.
bool below(double j, double b) { return j < b - kEpsilon; }
// Draws a distance and a sign separately: with range 35 a draw of 20 becomes 20 or -20 with equal
// chance.
double plus_minus(Game& g, double range) { return g.random().real(0, range) * (g.random().real(0, 2) < 1 ? -1 : 1); }

// One-shot effects with the engine's sizes 0, 1, 2 (small, medium, large).
void effect(Game& g, E e, double x, double y, double size, Color c, bool in_front) {
    g.particles().effect(e, x, y, size, c, in_front);
}
constexpr Color kFlashOrange{213, 105, 40};
constexpr Color kSootBlack{12, 12, 12};

// Turns a kind index into a column of the row's blast table. The result is -1 for a kind that is
// no structure blast, which sends the caller on to the weapon table.
int blast_column(int kind) {
    for (int i = 0; i < 8; ++i)
        if (Kind(kStructureBlasts[i]).index == kind) return i;
    return -1;
}

void four_debris(Game& g, double x, double y) {
    for (auto [dx, dy] : {std::pair{0, 0}, {10, 5}, {-10, -5}, {5, -10}}) spawn(g, x + dx, y + dy, kinds::kDebrisBurst);
}

void air_bursts(Game& g, double x, double y) {
    spawn(g, x - 50, y - 10, kinds::kAirBurst);
    spawn(g, x + 50, y + 10, kinds::kAirBurst2);
    spawn(g, x, y, kinds::kAirBurst2);
}

}  // namespace

// ---- the family -------------------------------------------------------------------

void Structure::on_create() {
    const R& r = row();
    joon = r.hit_points;
    image_speed = 0;
    image_index = 0;
    depth = ground_depth(game()) + kStructureDepth;
    // Structures that count late use timer 1, so they enter the count two ticks after creation.
    // Uncounted rows do neither.
    if (r.count == R::Count::AtCreation) enter_count();
    else if (r.count == R::Count::AfterTwoFrames) timer_set(kCountTimer, 2);
}

// Subclasses that run timer 0 call this first, so that a late count would still be entered. The
// row test keeps an uncounted structure from entering.
void Structure::on_timer(int n) {
    if (n == kCountTimer && row().count == R::Count::AfterTwoFrames) enter_count();
}

// Sets the picture and then tests for destruction. The second test runs for Fixed rows too, which
// is how the one-picture sheds fall below 1.
void Structure::apply_stages() {
    const R& r = row();
    if (r.stages != R::Stages::Fixed) {
        // Only the first band_count entries are valid. When no band matches, as on an exact limit,
        // the previous picture stays.
        for (int i = 0; i < r.band_count; ++i) {
            const auto& b = r.bands[i];
            if (above(joon, b.above) && below(joon, b.below)) image_index = b.frame;
        }
    }
    if (below(joon, r.destroyed_below)) destroy();
}

// An empty hook, called after a hit that leaves the structure to be judged; most structures wait
// for the end step, and the tower overrides it.
void Structure::after_hit() {}

void Structure::on_end_step() {
    const R& r = row();
    // Such rows are judged in after_hit, so the end step has neither smoke nor stages to do for
    // them.
    if (r.stages == R::Stages::AfterHit) return;
    Game& g = game();
    switch (r.smoke) {
        case R::Smoke::None: break;
        case R::Smoke::Green:
            // Smokes only between 40 and 60; the building is still standing at 30 but no longer
            // smokes.
            if (above(joon, 40) && below(joon, 60))
                effect(g, E::SmokeUp, x + plus_minus(g, 20), y, 0, kSootBlack, false);
            break;
        case R::Smoke::Refinery:
            // A thin plume from 70 to 80, then one of random size from 40 to 70. Below 40 the row
            // destroys the tank, so no third band is needed.
            if (above(joon, 70) && below(joon, 80)) effect(g, E::SmokeUp, x + plus_minus(g, 35), y, 0, kSootBlack, false);
            else if (above(joon, 40) && below(joon, 70))
                effect(g, E::SmokeUp, x + plus_minus(g, 35), y, g.random().real(0, 3), kSootBlack, false);
            break;
        case R::Smoke::Derrick:
            // With 30 lost per bomb, joon goes 100, 70, 40, 10, so the smoke starts with the third
            // blast.
            if (below(joon, 20))
                effect(g, E::SmokeUp, x + plus_minus(g, 100), y + plus_minus(g, 10), 1, Color{15, 15, 15}, true);
            break;
    }
    // Comes last, because it may destroy the structure and the smoke above belongs to one still
    // standing.
    apply_stages();
}

void Structure::bomb_flash() {
    const R& r = row();
    Game& g = game();
    // Callers take the damage off first, so this looks at what is left. A shelter hit from 100 to
    // 50 gets the large white flash; the next hit, to 0, gets the small orange one.
    const bool strong = above(joon, 40);
    if (r.flash == R::Flash::White)
        effect(g, E::Explosion, x, y, strong ? 2 : 1, strong ? colors::white : kFlashOrange, true);
    else if (r.flash == R::Flash::Orange)
        effect(g, E::Explosion, x, y, strong ? 2 : 1, kFlashOrange, true);
}

void Structure::bomb_hit(Instance& bomb) {
    const R& r = row();
    Game& g = game();
    switch (r.bomb) {
        case R::Bomb::Passes:
        // A delayed bomb is handled by OilDerrick before it gets here, so this path must not
        // charge for it as well.
        case R::Bomb::Delayed: return;
        // The bomb lives on and charges again on each contact: a row with 50 damage goes from 100
        // to 0 in two.
        case R::Bomb::FliesOn:
            joon -= r.bomb_damage;
            bomb_flash();
            break;
        case R::Bomb::Destroyed:
            joon -= r.bomb_damage;
            bomb_flash();
            bomb.destroy();
            break;
        case R::Bomb::OneHit:
            // Any bomb brings it down at once, whatever its hit points.
            joon -= r.bomb_damage;
            // The damage comes off before the flash, so a 100-point building at 0 shows the small
            // orange flash rather than the white one.
            bomb_flash();
            explosion_sound(g);
            blast_pick(g, x, y - 70, BlastBands::Four40);
            destroy();
            // Returns past after_hit, since the structure has already been destroyed.
            return;
        case R::Bomb::Hardened:
            joon -= r.bomb_damage;
            // Each contact has a one in five chance of stopping the bomb; until then it passes
            // through, costing 0.1 each time.
            if (g.random().real(0, 100) < 20) bomb.destroy();
            break;
    }
    after_hit();
}

// The structure pays first, whatever becomes of the jet. Only the Harmless rule spares the jet;
// Quiet differs from Destroyed in having no flash. The structure is not destroyed here but by the
// stage check that follows.
void Structure::rammed(Instance& jet) {
    const R& r = row();
    joon -= r.ram_damage;
    if (r.ram == R::Ram::Harmless) return;
    if (r.ram == R::Ram::Destroyed) effect(game(), E::Explosion, x, y, 2, kFlashOrange, true);
    // The jet's own destruction handles its crash and what follows.
    jet.destroy();
}

void Structure::on_collision(Instance& other, int kind) {
    const R& r = row();
    Game& g = game();
    // Blasts come first because they are looked up by column and not in the contact table. The
    // return also covers a zero column, so an ignored blast never reaches the weapon cases.
    if (const int col = blast_column(kind); col >= 0) {
        if (r.blast[col] > 0) {
            joon -= r.blast[col];
            after_hit();
        }
        return;
    }
    const StructureContact* c = contact_row(kStructureContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case StructureMeets::Bomb: bomb_hit(other); break;
        case StructureMeets::Round:
            // A negative value lets the round fly on untouched; zero still uses it up below
            // without costing hit points.
            if (r.gun < 0) return;
            joon -= r.gun;
            if (r.gun_smoke) effect(g, E::Smoke, x, y, 0, Color{128, 64, 64}, true);
            other.destroy();
            after_hit();
            break;
        case StructureMeets::Rammed:
            if (r.ram == R::Ram::None) return;
            rammed(other);
            after_hit();
            break;
        case StructureMeets::Sam:
            if (r.sam < 0) return;
            joon -= r.sam;
            // Where the row leaves the missile alive, it can charge again on the next contact.
            if (r.sam_destroyed) other.destroy();
            after_hit();
            break;
        case StructureMeets::Rocket:
            // Rockets that meet a hardened building are dealt with in its override, so only the
            // container's rule is carried out here.
            if (r.rocket != R::Rocket::BothDestroyed) return;
            other.destroy();
            destroy();
            break;
    }
}

void Structure::on_destroy() {
    const R& r = row();
    KillSettlement s;
    // Counted structures settle the count alone and uncounted ones settle nothing; either way the
    // pieces come from the callback below.
    s.form = r.count == R::Count::No ? Settlement::None : Settlement::CountOnly;
    s.clear_effects = r.leaves == R::Leaves::Hardened || r.leaves == R::Leaves::Reactor;
    // The callback holds this, so it must run during the settlement and not be kept beyond the
    // structure's life.
    s.effects = [this](Game& g, double px, double py) { leave_behind(g, px, py); };
    settle_kill(*this, s);
}

void Structure::leave_behind(Game& g, double x, double y) {
    // Draws from 0 up to the given limit, so the calls below scatter pieces to one side only: x +
    // u(60) never lands left of x.
    auto u = [&](double hi) { return g.random().real(0, hi); };
    switch (row().leaves) {
        case R::Leaves::Nothing: return;
        case R::Leaves::Tower:
            spawn(g, x - 50, y - 10, kinds::kDebrisBurst);
            spawn(g, x + 50, y + 10, kinds::kRocketImpactBurst);
            return;
        case R::Leaves::GroundTarget:
            for (auto [dx, dy] : {std::pair{-10, 0}, {10, 0}, {0, 0}, {30, 5}, {-30, -5}})
                spawn(g, x + dx, y + dy, kinds::kDebrisBurst);
            spawn(g, x + u(60), y + u(30), kinds::kDustBlast);
            spawn(g, x + 20, y, kinds::kFireballPicture);
            spawn(g, x, y + 30, kinds::kHeavyBlast);
            spawn(g, x + u(60), y, kinds::kBlastColumn);
            return;
        case R::Leaves::GroundTarget1:
            for (auto [dx, dy] : {std::pair{-10, 0}, {10, 0}, {0, 0}, {10, 5}, {-10, -5}, {5, -10}})
                spawn(g, x + dx, y + dy, kinds::kDebrisBurst);
            spawn(g, x + u(60), y + u(30), kinds::kDebrisPlate);
            spawn(g, x, y - u(60), kinds::kDebrisPlate);
            spawn(g, x - u(60), y, kinds::kDebrisWheel);
            spawn(g, x + u(60), y, kinds::kDebrisWheel);
            return;
        case R::Leaves::FourDebris: four_debris(g, x, y); return;
        case R::Leaves::Hardened:
            for (auto [dx, dy] : {std::pair{0, 0}, {-30, 5}, {-15, -5}, {30, -10}}) spawn(g, x + dx, y + dy, kinds::kDebrisBurst);
            return;
        case R::Leaves::Crane:
            air_bursts(g, x, y);
            spawn(g, x, y + 30, kinds::kDustBlast);
            return;
        case R::Leaves::WaterTank:
            splash_sound(g);
            spawn(g, x, y, kinds::kWaterSplash);
            spawn(g, x, y, kinds::kWaterColumn);
            return;
        case R::Leaves::AirBursts: air_bursts(g, x, y); return;
        case R::Leaves::Reactor:
            spawn(g, x, y + 10, kinds::kSmokeColumn);
            for (auto [dx, dy] : {std::pair{0, 0}, {15, 5}, {-15, -5}, {5, -10}}) spawn(g, x + dx, y + dy, kinds::kDebrisBurst);
            spawn(g, x, y, kinds::kBigBlast);
            play_at_sound_volume(g, "reactor_collapse_sound", 40);
            return;
        case R::Leaves::Refinery:
            // One plume of random size and place goes behind; the larger ones that follow are
            // drawn in front and hide the tank as it goes.
            effect(g, E::SmokeUp, x + plus_minus(g, 35), y, u(6), kSootBlack, false);
            effect(g, E::SmokeUp, x, y, 2, kSootBlack, true);
            effect(g, E::SmokeUp, x, y, 2, kSootBlack, true);
            effect(g, E::Smoke, x, y, 2, Color{36, 36, 36}, true);
            air_bursts(g, x, y);
            // Without the cap: tanks that stand close set each other off.
            spawn(g, x - 30, y + 20, kinds::kFireball2);
            spawn(g, x - 20, y + 20, kinds::kGroundBlast);
            spawn(g, x - 10, y + 20, kinds::kFireball);
            spawn(g, x + 10, y + 30, kinds::kDustBlast);
            spawn(g, x + 20, y + 30, kinds::kBlastColumn);
            spawn(g, x + 30, y + 30, kinds::kFireballPicture);
            four_debris(g, x, y);
            spawn(g, x, y + 50, kinds::kSmokeColumn);
            return;
    }
}

// ---- the tower -----------------------------------------------------------------------------

void Tower::rammed(Instance& jet) {
    Game& g = game();
    // Replaces the family's ramming, so the row's ram rule is not read here. A full tower drops
    // from 100 to 50 and stands; a small one drops from 40 to -10 and falls in the after_hit that
    // follows.
    joon -= row().ram_damage;
    spawn(g, x, y, kinds::kAirBurst2);
    explosion_sound(g);
    // The blast is set where the jet is, so its position must be read before the jet is destroyed.
    blast_pick(g, jet.x, jet.y, BlastBands::Crash50);
    jet.destroy();
}

// Judges the tower at the moment of the hit, since the end step skips rows marked AfterHit.
// Without this it would neither change its picture nor fall.
void Tower::after_hit() { apply_stages(); }

// ---- the hardened building ------------------------------------------------------------------

void HardenedBuilding::on_create() {
    Structure::on_create();
    // Chosen after the base has set picture 0. The rows used with this class have fixed stages, so
    // the choice lasts.
    image_index = game().random().integer(0, 2);
    timer_set(0, 10);
}

void HardenedBuilding::on_timer(int n) {
    Structure::on_timer(n);
    if (n != 0) return;
    // Set again before the hit-point test, so the building is looked at every ten ticks for as
    // long as it stands.
    timer_set(0, 10);
    Game& g = game();
    const double px = x + plus_minus(g, 40), py = y + plus_minus(g, 5);
    // The only place where hit points end this building: a loss that takes joon to 1 or less shows
    // at the next tick, up to ten ticks later.
    if (!above(joon, 1)) {
        destroy();
        return;
    }
    const double size = g.random().choice(0.0, 0.5, 0.8);
    if (above(joon, 40) && below(joon, 60)) {
        effect(g, E::SmokeUp, px, py, size, kSootBlack, false);
    } else if (below(joon, 40)) {
        // Below 40 the same plume is drawn twice, behind and in front, so the building looks
        // wrapped in smoke.
        effect(g, E::SmokeUp, px, py, size, kSootBlack, false);
        effect(g, E::SmokeUp, px, py, size, kSootBlack, true);
    }
}

void HardenedBuilding::on_collision(Instance& other, int kind) {
    // Must come before the base handler, which ignores rockets for these rows.
    if (other.is(kinds::kJetRocket)) {
        // Rockets barely scratch it, and one in five is stopped on each frame.
        joon -= 0.1;
        if (game().random().real(0, 100) < 20) other.destroy();
        return;
    }
    // A fighter that crashes here costs 100: an ordinary hardened building is then down at the
    // next tick, while the goal drops from 500 to 400 and stands.
    if (other.is(kinds::kFighters)) {
        joon -= 100;
        other.destroy();
        return;
    }
    Structure::on_collision(other, kind);
}

// ---- the story targets --------------------------------------------------------------------

void StoryGoal::fields(FieldVisitor& v) {
    // The inherited fields go first, then p, which records that the goal has been reached.
    HardenedBuilding::fields(v);
    v("p", p);
}

void StoryGoal::on_collision(Instance& other, int kind) {
    // Anything but the jet gets the hardened building's treatment, so the goal can still be worn
    // down by weapons.
    if (!other.is(kinds::kPlayerJetFamily)) {
        HardenedBuilding::on_collision(other, kind);
        return;
    }
    // The jet is not hurt by its goal; it only counts once nothing else is left.
    // The won screen lives above the battlefield: it is made by name.
    if (above(no_anim, 1)) return;
    Game& g = game();
    // Contact repeats while the jet overlaps the goal, and p lets the count, the burst and the
    // sound happen once. Without it the goal would leave the count on every contact.
    if (p == 0) {
        leave_count();
        for (auto [dx, dy] : {std::pair{0, 0}, {15, 5}, {-15, -5}, {5, -10}}) spawn(g, x + dx, y + dy, kinds::kDebrisBurst);
        g.particles().clear_effects();
        play_at_sound_volume(g, "goal_reached_sound", 60);
        p = 1;
    }
    const Kind won = result_panel(ResultPanel::Won);
    // Outside the p guard, so it is tried on each contact; the exists test keeps it to one panel
    // at a time. The offset is taken from the corner of view 0.
    if (won.valid() && !g.exists(won)) g.create(g.view(0).x + 400, g.view(0).y + 240, won);
}

// ---- the container -------------------------------------------------------------------------

void Container::on_create() {
    Structure::on_create();
    // The container's row is uncounted, which leaves timer 1 free for the support check. The first
    // check comes after one tick.
    timer_set(kCountTimer, 1);
}

// Does not call the base, since there is no count to enter. Every five ticks it looks for support
// at its own position, so a container whose support has gone starts to fall by itself.
void Container::on_timer(int n) {
    if (n != kCountTimer) return;
    timer_set(kCountTimer, 5);
    // An inactive container is held still, whether or not something is under it.
    if (inactive == 1) {
        set_vspeed(0);
        gravity = 0;
        return;
    }
    static constexpr std::string_view kSupports[] = {kinds::kContainer3, kinds::kContainer2, kinds::kHardenedBuilding,
                                                     kinds::kGround};
    bool rests = false;
    for (auto s : kSupports)
        if (game().collision_point(x, y, s, this)) rests = true;
    if (rests) {
        set_vspeed(0);
        gravity = 0;
    } else {
        // The speed goes back to 1 at each check, so a fall gains no more than five ticks of
        // gravity before it starts over.
        set_vspeed(1);
        gravity = 1;
    }
}

void Container::on_collision(Instance& other, int kind) {
    // Stops the fall on contact, without waiting for the next support check, and keeps the ground
    // out of the weapon handling.
    if (other.is(kinds::kGround)) {
        set_vspeed(0);
        gravity = 0;
        return;
    }
    Structure::on_collision(other, kind);
}

// ---- the oil derrick -----------------------------------------------------------------------

void OilDerrick::on_collision(Instance& other, int kind) {
    // The bomb is used up at once and the damage waits for timer 0, one to four ticks later. Two
    // bombs within that delay therefore cost 30 once, not 60.
    if (other.is(kinds::kBomb)) {
        // A second bomb before the blast only sets the delay again.
        other.destroy();
        timer_set(0, game().random().real(1, 4));
        return;
    }
    Structure::on_collision(other, kind);
}

void OilDerrick::on_timer(int n) {
    Structure::on_timer(n);
    // Timer 0 runs only after a bomb and is not set again here, so each delay ends in one blast.
    if (n != 0) return;
    Game& g = game();
    effect(g, E::SmokeUp, x, y, g.random().choice(0.0, 0.1, 0.2), kSootBlack, false);
    explosion_sound(g);
    const auto kind = pick_blast_kind(g, BlastBands::Four40);
    // Most blasts sit 70 above the derrick's position, but a column rises from its foot and keeps
    // y.
    create_capped(g, x, kind == kinds::kBlastColumn ? y : y - 70, kind);
    // Taken off before the flash, which looks at what is left: the first blast leaves 70 and
    // flashes large and white, the second leaves exactly 40 and flashes small and orange.
    joon -= row().bomb_damage;
    bomb_flash();
}

void AnimatedDerrick::on_create() {
    OilDerrick::on_create();
    // Has to follow the base creation, which sets the speed to 0.
    image_speed = 0.5;
}

// ---- the thrown pieces ---------------------------------------------------------------------

void ThrownPiece::on_create() {
    image_speed = 0;
    image_index = 0;
    depth = ground_depth(game()) + game().random().real(9, 40);
    // Starts a poll that repeats each tick until a blast has set fire.
    timer_set(0, 1);
}

// Timer 0 waits for fire and then throws the piece; timer 1 ends the rise. After the throw timer 0
// is not set again, so a second blast does not throw it anew.
void ThrownPiece::on_timer(int n) {
    Game& g = game();
    if (n == 0) {
        if (fire == 0) {
            timer_set(0, 1);
            return;
        }
        static constexpr ThrownRow kFalls{};
        // Types without a row use the default limits; the trench and the pylon registered below
        // have none.
        const ThrownRow& r = type().row ? type().data<ThrownRow>() : kFalls;
        motion_set(g.random().choice(135.0, 90.0, 45.0), g.random().real(2, 5));
        timer_set(1, g.random().real(r.rise_lo, r.rise_hi));
    } else if (n == 1) {
        // At the end of the rise a piece either vanishes, if its row says so, or gets gravity and
        // falls until the ground handler bursts it.
        if (type().row && type().data<ThrownRow>().vanishes)
            destroy();
        else
            gravity = 1;
    }
}

void ThrownPiece::on_collision(Instance& other, int /*kind*/) {
    if (other.is(kinds::kGround)) {
        // A piece no blast has touched may rest on the ground; only a burning one bursts there.
        if (fire != 1) return;
        effect(game(), E::Explosion, x, y, 0, Color{250, 160, 122}, true);
        destroy();
        return;
    }
    fire = 1;  // a rocket blast
}

// ---- registration --------------------------------------------------------------------------

namespace {

// The partners a row reacts to.
std::vector<std::string_view> partners(const R& r) {
    // Mirrors the early returns of the collision handlers: what is left out here never arrives
    // there. Gun 0 is listed because such a structure still stops rounds, and a delayed bomb
    // because the derrick handles it itself.
    std::vector<std::string_view> out;
    if (r.bomb != R::Bomb::Passes) out.push_back(kinds::kBomb);
    if (r.gun >= 0) out.push_back(kinds::kJetRound);
    if (r.ram != R::Ram::None) out.push_back(kinds::kPlayerJetFamily);
    if (r.sam >= 0) out.push_back(kinds::kSamMissile);
    if (r.rocket != R::Rocket::Passes) out.push_back(kinds::kJetRocket);
    for (int i = 0; i < 8; ++i)
        if (r.blast[i] > 0) out.push_back(kStructureBlasts[i]);
    return out;
}

// Registers a class under a name with its picture and row. The registry is given the row's
// address, so the row must outlive it, as the constants above do. A parent has to be registered
// first, since its row is looked up here.
template <class T>
void add_structure(std::string_view name, const char* sprite, const R& r, std::string_view parent = {}) {
    TypeDef def = TypeRegistry::get().add<T>(name);
    def.sprite(sprite).row(&r);
    // A child takes its parent's partners; it lists only what its row adds.
    std::vector<std::string_view> inherited;
    if (!parent.empty()) {
        def.parent(parent);
        const ObjectType* p = TypeRegistry::get().type(TypeRegistry::get().find(parent));
        if (p && p->row) inherited = partners(p->data<R>());
    }
    // Skips what the parent's row already lists. A child can add partners this way but cannot drop
    // one of its parent's.
    for (std::string_view k : partners(r))
        if (std::find(inherited.begin(), inherited.end(), k) == inherited.end())
            def.type().collision_names.emplace_back(k);
}

}  // namespace

void register_structure_types() {

    add_structure<Tower>(kinds::kTower, "dakall_sp", kTowerRow);
    add_structure<Tower>(kinds::kSmallTower, "dakal3_sp", kSmallTowerRow);
    add_structure<Structure>(kinds::kGroundTarget, "magar1_sp", kGroundTargetRow);
    add_structure<Structure>(kinds::kGroundTarget2, "magar1_b_sp", kGroundTarget1Row);
    add_structure<Structure>(kinds::kBuilding, "build9_sp", kBuild9Row);
    add_structure<Structure>(kinds::kGreenBuilding, "build_green_sp", kGreenRow);
    add_structure<HardenedBuilding>(kinds::kHardenedBuilding, "build1_sp", kHardenedRow);
    // Fighters have no column in the row, so this partner is added by hand for the override that
    // handles them. The reactor and the goal get it through their parent.
    TypeRegistry::get()
        .mutable_type(TypeRegistry::get().find(kinds::kHardenedBuilding))
        ->collision_names.emplace_back(kinds::kFighters);
    add_structure<HardenedBuilding>(kinds::kReactor, "reactor_sp", kReactorRow, kinds::kHardenedBuilding);
    add_structure<StoryGoal>(kinds::kStoryGoal, "story_goal_sp", kGoalRow, kinds::kHardenedBuilding);
    add_structure<Structure>(kinds::kShelter, "shelter_sp", kShelterRow);
    add_structure<Structure>(kinds::kBuilding2, "build10_sp", kBuild10Row);
    add_structure<Structure>(kinds::kCrane, "jarsaghel_sp", kCraneRow);
    add_structure<Structure>(kinds::kSmallShed, "build2_sp", kShed30Row);
    add_structure<Structure>(kinds::kShed, "build7_sp", kShed50Row);
    add_structure<Structure>(kinds::kWaterTank, "tanker_water_sp", kWaterTankRow);
    add_structure<Container>(kinds::kContainer2, "kantenr2_sp", kContainerRow);
    // Uses the same row as its parent, so it adds no partners of its own.
    add_structure<Container>(kinds::kContainer3, "kantenr3_sp", kContainerRow, kinds::kContainer2);
    // The ground is not a row entry either; without it the container would stop only at its
    // five-tick support check.
    TypeRegistry::get()
        .mutable_type(TypeRegistry::get().find(kinds::kContainer2))
        ->collision_names.emplace_back(kinds::kGround);
    add_structure<Structure>(kinds::kBuilding3, "build3_sp", kBuild3Row);
    add_structure<Structure>(kinds::kRefineryTank, "palaeshgah1_sp", kRefinery1Row);
    add_structure<Structure>(kinds::kRefineryTank2, "palaeshgah2_sp", kRefinery2Row);
    add_structure<Structure>(kinds::kRefineryTank3, "palaeshgah5_sp", kRefinery5Row);
    add_structure<OilDerrick>(kinds::kOilDerrick, "oil_dakal_sp", kDerrickRow);
    // The animated derrick: the same intake, its pump running instead of stage pictures.
    add_structure<AnimatedDerrick>(kinds::kAnimatedDerrick, "dakal_oil_sp", kPumpRow, kinds::kOilDerrick);
    // These have no structure row: rocket blasts set them alight, and the ground ends their fall.
    for (auto [name, sprite] : {std::pair{kinds::kTrench, "sangar2_sp"}, {kinds::kPylon, "dakall_barg1_sp"}})
        TypeRegistry::get().add<ThrownPiece>(name).sprite(sprite).collides(
            {kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3, kinds::kGround});
}

}  // namespace sortie
