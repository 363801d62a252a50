/*
 * Runs the ground targets that explode or collapse: explosive targets, a bridge, its piers and its
 * spans. A contact is looked up in one shared table, and each class decides what that answer does
 * to it. Explosive targets die at the first hit and scatter the pieces of their row, among which a
 * ground blast can set off a neighbour. The bridge instead loses joon in its contacts and judges
 * the total in its step, while the spans poll the room until the last pier is gone.
 */
#include "battlefield/blast_targets.hpp"

#include <span>

#include "battlefield/battlefield_globals.hpp"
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

// What the whole bridge, its piers and the explosive targets do on touching
// a kind; each collides with only the kinds it answers.
enum class BridgeMeets { Bomb, Round, Rammed, Sam, Rocket, Blast };
using BridgeContact = ContactRow<BridgeMeets>;
// clang-format off
constexpr BridgeContact kBridgeContacts[] = {
    {kinds::kBomb,            BridgeMeets::Bomb},
    {kinds::kJetRound,        BridgeMeets::Round},
    {kinds::kPlayerJetFamily, BridgeMeets::Rammed},
    {kinds::kSamMissile,      BridgeMeets::Sam},
    {kinds::kJetRocket,       BridgeMeets::Rocket},
    {kinds::kGroundBlast,     BridgeMeets::Blast},
};
// clang-format on

// One piece of what an explosive target leaves; an empty kind is the large
// set's draw of one of nine blasts, with an explosion sound.
struct Piece {
    std::string_view kind;
    double dx, dy;
};

// clang-format off
constexpr Piece kExplosiveSet[] = {
    {kinds::kDebrisBurst, -2, 5}, {kinds::kDebrisBurst, 3, -5}, {kinds::kGroundBlast, -8, 10}, {kinds::kAirBurst2, 16, 10}, {kinds::kFireball, 0, 0},
    {kinds::kShockRing, 0, 0}, {kinds::kAirBurst, -10, 40}, {kinds::kFireball2, 5, 30}, {kinds::kAirBurst2, 0, 20}};
constexpr Piece kExplosiveSetRing[] = {
    {kinds::kDebrisBurst, -2, 5}, {kinds::kDebrisBurst, 3, -5}, {kinds::kGroundBlast, -8, 10}, {kinds::kAirBurst2, 16, 10}, {kinds::kFireball, 0, 0},
    {kinds::kShockRing, 0, 0}, {kinds::kAirBurst, -10, 40}, {kinds::kFireball2, 5, 30}, {kinds::kAirBurst2, 0, 20}, {kinds::kShockRing, 0, 0}};
constexpr Piece kLargeSet[] = {
    {kinds::kDebrisBurst, -2, 5}, {kinds::kDebrisBurst, 3, -5}, {kinds::kShockRing, 0, 0}, {"", 0, 0}, {kinds::kAirBurst2, 16, 10},
    {kinds::kFireball, 0, 0}, {kinds::kShockRing, 0, 0}, {kinds::kAirBurst, -10, 40}, {kinds::kFireball2, 5, 30}, {kinds::kAirBurst2, 0, 20}};
constexpr Piece kSmallSet[] = {
    {kinds::kDebrisBurst, -2, 5}, {kinds::kDebrisBurst, 3, -5}, {kinds::kShockRing, 0, 0}, {kinds::kAirBurst2, 16, 10}, {kinds::kShockRing, 0, 0},
    {kinds::kAirBurst, -10, 40}, {kinds::kAirBurst2, 0, 20}};
// clang-format on

}  // namespace

// Stands outside the anonymous namespace because the header forward-declares it for row(). leaves
// only views one of the constant arrays above, and counted decides whether the target enters the
// count when created.
struct ExplosiveRow {
    bool counted;
    std::span<const Piece> leaves;
};

namespace {
// clang-format off
constexpr ExplosiveRow kObject185   {true,  kExplosiveSet};
constexpr ExplosiveRow kEroshin     {true,  kExplosiveSetRing};
constexpr ExplosiveRow kEroshin1    {false, kLargeSet};
constexpr ExplosiveRow kEroshin11111{false, kSmallSet};
// clang-format on
}  // namespace

// Reads the row given at registration, so a type registered with this class needs an ExplosiveRow.
const ExplosiveRow& ExplosiveTarget::row() const { return type().data<ExplosiveRow>(); }

void ExplosiveTarget::on_create() {
    image_speed = 0;
    image_index = 0;
    depth = game().random().real(9, 40);
    if (row().counted) enter_count();
}

void ExplosiveTarget::on_collision(Instance& other, int kind) {
    Game& g = game();
    const BridgeContact* c = contact_row(kBridgeContacts, kind);
    if (!c) return;
    switch (c->meets) {
        // Adds a blast of its own 70 above the target, on top of what on_destroy leaves. joon
        // plays no part: one hit is enough, and the bomb itself isn't destroyed here.
        case BridgeMeets::Bomb:
            explosion_sound(g, 5);
            blast_pick(g, x, y - 70, BlastBands::Four40);
            destroy();
            break;
        case BridgeMeets::Rocket:
        case BridgeMeets::Blast:
            struck(fire_of(other));  // what it sets off is the fire of what set it off
            destroy();
            break;
        default: break;
    }
}

// Offsets count from the target's own position: a fuel dump at (100, 500) puts its first debris
// burst at (98, 505). A piece with an empty kind ignores its offsets and lands on the target
// itself.
void ExplosiveTarget::on_destroy() {
    Game& g = game();
    leave_count();
    static constexpr std::string_view kNine[] = {
        kinds::kFireball2, kinds::kGroundBlast, kinds::kFireball, kinds::kDustBlast, kinds::kBlastColumn, kinds::kFireballPicture, kinds::kBlastColumnPicture, kinds::kSparkBlast, kinds::kDustBlastPicture};
    for (const Piece& p : row().leaves) {
        if (!p.kind.empty()) {
            spawn(g, x + p.dx, y + p.dy, p.kind);
        } else {
            explosion_sound(g, 5);
            // Both bounds are inclusive, so 8 has to follow the length of kNine when a kind is
            // added or removed.
            spawn(g, x, y, kNine[g.random().integer(0, 8)]);
        }
    }
}

// ---- the bridge ---------------------------------------------------------------------------

void Bridge::fields(FieldVisitor& v) {
    Target::fields(v);
    v("a", a);
}

void Bridge::on_create() {
    joon = 100;
    image_speed = 0;
    image_index = 0;
    depth = ground_depth(game()) + 1;
    // The flag outlives the room, so a new bridge clears what an earlier broken one left.
    poll_abor = 0;
    // The whole deck carries what crosses it: the gorge's ground stops short
    // of the middle of the span, where the bridge breaks.
    solid = true;
    timer_set(kCountTimer, 5);
}

void Bridge::on_timer(int n) {
    if (n == kCountTimer && a == 0) enter_count();
}

// Judges the joon that the contacts have taken. One bomb breaks the bridge at once (100 to 50),
// while rockets need three hits: 80, then 60, which still counts as whole, then 40. The broken
// branch runs again on each later step, and a keeps the count from being left twice.
void Bridge::on_step() {
    if (approx_ge(joon, 60)) {
        image_index = 0;
        return;
    }
    image_index = 1;
    poll_abor = 1;
    solid = false;  // the gap lies open: whoever walks on falls in
    if (a == 0) {
        a = 1;
        // Without this, a bridge broken within its first five ticks would still have its count
        // timer pending.
        timer_cancel(kCountTimer);
        leave_count();
    }
}

// Only takes joon and leaves the breaking to on_step. Bombs, rounds and rockets are used up by the
// deck, but a round costs it nothing. A ramming jet and a SAM do damage without being destroyed
// here.
void Bridge::on_collision(Instance& other, int kind) {
    const BridgeContact* c = contact_row(kBridgeContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case BridgeMeets::Bomb:
            joon -= 50;
            other.destroy();
            break;
        case BridgeMeets::Round: other.destroy(); break;
        case BridgeMeets::Rammed: joon -= 50; break;
        case BridgeMeets::Sam: joon -= 20; break;
        case BridgeMeets::Rocket:
            joon -= 20;
            other.destroy();
            break;
        case BridgeMeets::Blast: break;
    }
}

// ---- bridge sections ---------------------------------------------------------------------

void BridgeTargetSection::on_create() {
    image_speed = 0;
    depth = ground_depth(game()) + 1;
    enter_count();
}

// A single bomb or ground blast fells a pier whatever its joon, and that is what the spans wait
// for.
void BridgeTargetSection::on_collision(Instance&, int kind) {
    const BridgeContact* c = contact_row(kBridgeContacts, kind);
    if (c && (c->meets == BridgeMeets::Bomb || c->meets == BridgeMeets::Blast)) destroy();
}

void BridgeTargetSection::on_destroy() { leave_count(); }

void BridgeSection::fields(FieldVisitor& v) { v("falling", falling); }

void BridgeSection::on_create() {
    image_speed = 0;
    depth = ground_depth(game()) + 1;
    // Starts the polling in on_timer; a span in a room without piers falls at this first check.
    timer_set(0, 5);
}

// Timer 0 looks for piers every 5 ticks. The test covers the whole room, so the spans all wait for
// the last pier and not for the nearest one. Then falling is set, a firework goes off up to 30 to
// the right, and timer 1 destroys the span 5 to 15 ticks later, a random delay that staggers the
// collapse.
void BridgeSection::on_timer(int n) {
    Game& g = game();
    if (n == 1) {
        destroy();
        return;
    }
    if (g.exists(kinds::kBridgePier)) {
        timer_set(0, 5);
        return;
    }
    falling = true;
    g.particles().effect(ParticleWorld::Effect::Firework, x + g.random().real(0, 30), y,
                         g.random().choice(0.0, 1.0, 1.5), colors::white, true);
    timer_set(1, g.random().real(5, 15));
}

// A contact needs both its kind in collides() and a row in kBridgeContacts: the first lets it
// arrive, the second gives it a meaning.
void register_blast_target_types() {
    auto& r = TypeRegistry::get();
    // clang-format off
    r.add<ExplosiveTarget>(kinds::kFuelDump).sprite("explosive_fuel_sp").row(&kObject185).collides({kinds::kBomb, kinds::kJetRocket, kinds::kGroundBlast});
    r.add<ExplosiveTarget>(kinds::kAmmoDepot).sprite("explosive_depot_sp").row(&kEroshin).collides({kinds::kBomb, kinds::kJetRocket, kinds::kGroundBlast});
    r.add<ExplosiveTarget>(kinds::kExplosiveBarrels).sprite("explosive_barrels_sp").row(&kEroshin1).collides({kinds::kBomb, kinds::kJetRocket, kinds::kGroundBlast});
    r.add<ExplosiveTarget>(kinds::kExplosiveCrates).sprite("explosive_crates_sp").row(&kEroshin11111).collides({kinds::kBomb, kinds::kJetRocket, kinds::kGroundBlast});
    r.add<Bridge>(kinds::kBridge).sprite("bridge_sp").collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kSamMissile, kinds::kJetRocket});
    r.add<BridgeTargetSection>(kinds::kBridgePier).sprite("bridge_pier_sp").collides({kinds::kBomb, kinds::kGroundBlast});
    r.add<BridgeSection>(kinds::kBridgeSpan).sprite("bridge_span_sp");
    // clang-format on
}

}  // namespace sortie
