/*
 * Carries a target from its first hit to its reward, and holds the effect, sound, blast and
 * terrain helpers that the combat types share. Damage comes in through lose_joon, which lowers the
 * hit points and notes who fired but destroys nothing itself. When a target goes down, run_destroy
 * opens a FireScope for whoever brought it down, and RewardedTarget's on_destroy hands over to
 * settle_kill, which takes the target off the count, plays its effects and pays the player. The
 * steps share global state: the current fire mark, the target counter no_anim, the score and
 * coins, and hack_danger, which holds back guarded settlements.
 */
#include "combat/damage.hpp"

#include <string>

#include "combat/combat_globals.hpp"
#include "combat/kinds.hpp"
#include "combat/open_table.hpp"
#include "combat/terrain.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

// ---- kinds by name -----------------------------------------------------------

Instance* spawn(Game& g, double x, double y, std::string_view kind) { return g.create(x, y, Kind(kind)); }

namespace {
// Player is the value outside any FireScope, matching what fire_of answers for a hitter that
// carries no mark.
FiredBy g_fire_now = FiredBy::Player;
}  // namespace

FiredBy fire_now() { return g_fire_now; }
// Scopes nest: each keeps the value it found and its destructor puts that back, so they must close
// in reverse order of opening, as local variables do.
FireScope::FireScope(FiredBy by) : outer_(g_fire_now) { g_fire_now = by; }
FireScope::~FireScope() { g_fire_now = outer_; }

// FireCarrier is a second base beside Instance, as in Blast, so the cast goes sideways and needs
// the run-time check.
FiredBy fire_of(const Instance& hitter) {
    const auto* c = dynamic_cast<const FireCarrier*>(&hitter);
    return c ? c->fired_by : FiredBy::Player;
}

void Target::run_destroy() {
    // The blasts of a target the player brought down are his fire, even when
    // it goes down inside another's handler; those of one that others (or
    // nobody) brought down are not.
    const FireScope scope(downed_by());
    Instance::run_destroy();
}

// The mark is fixed here: whatever such a weapon sets off while ending is others' fire, even when
// it ends inside a scope of the player's.
void OthersWeapon::run_destroy() {
    const FireScope scope(FiredBy::Others);
    Instance::run_destroy();
}

// The mark is set before the destroy because settle_kill tests lost() to skip the effects and the
// pay.
void Target::lose() {
    lost_ = true;
    destroy();
}

// The first ground object found decides; a room with none falls back to kGroundDepth.
double ground_depth(Game& g) {
    const Instance* ground = g.first(kinds::kGround);
    return ground ? ground->depth : kGroundDepth;
}

// ---- hit points ----------------------------------------------------------------

void Target::fields(FieldVisitor& v) { v("joon", joon); }

// Safe to repeat: only the first call raises no_anim.
void Target::enter_count() {
    if (counted_) return;
    counted_ = true;
    no_anim += 1;
}

void Target::leave_count() {
    // One that never entered (destroyed before its counting timer ran) has
    // nothing to take back: the counter stays one per target in play.
    if (!counted_ || left_) return;
    // counted_ stays true after leaving, so a late enter_count cannot put the target back on the
    // counter.
    left_ = true;
    no_anim -= 1;
}

namespace {

// Reaches the `joon` field of an object whose class this file doesn't see.
class JoonField : public FieldVisitor {
public:
    // A delta of 0 turns the visitor into a plain reader, which is how joon_of uses it.
    explicit JoonField(double delta) : delta_(delta) {}
    bool found = false;
    double value = 0;
    void field(std::string_view n, double& v) override {
        if (n != "joon") return;
        v -= delta_;
        value = v;
        found = true;
    }
    // Goes through the double version and cuts the fraction off on storing: a joon of 5 less 1.5
    // gives 3.5 and is kept as 3.
    void field(std::string_view n, int& v) override {
        if (n != "joon") return;
        double d = v;
        field(n, d);
        v = static_cast<int>(d);
    }
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view n, Value& v) override {
        if (n != "joon") return;
        double d = v.number();
        field(n, d);
        v = d;
    }

private:
    double delta_;
};

}  // namespace

// For an object that is not a Target, the loss works only if its fields() lists a joon, and `by`
// is not recorded. The result tells whether there were hit points to take, not whether the victim
// is finished.
bool lose_joon(Instance& victim, double amount, FiredBy by) {
    if (auto* t = dynamic_cast<Target*>(&victim)) {
        t->joon -= amount;
        t->struck(by);
        return true;
    }
    JoonField f(amount);
    victim.fields(f);
    return f.found;
}

// The strike is noted before the destroy, since run_destroy and settle_kill ask who brought the
// target down while it is going.
void destroy_by_others(Instance& victim) {
    if (auto* t = dynamic_cast<Target*>(&victim)) t->struck(FiredBy::Others);
    victim.destroy();
}

// An object without a joon also reads as 0, so the result alone cannot tell it from one whose hit
// points are used up.
double joon_of(Instance& i) {
    if (auto* t = dynamic_cast<Target*>(&i)) return t->joon;
    JoonField f(0);
    i.fields(f);
    return f.value;
}

// ---- kill rewards ----------------------------------------------------------------

namespace {

// The three flags let one reward be paid in parts, as CounterOutside does. A negative `earnings`
// means coin_give rises by `coins`: with coins 3 and earnings -1 both totals gain 3, while with
// earnings 0 only coin1 does.
void pay(Game& g, const KillReward& r, bool coins, bool points, bool counter) {
    if (points) score_anime += r.points;
    if (counter && r.counter) *r.counter += 1;
    if (!coins) return;
    coin_give += r.earnings < 0 ? r.coins : r.earnings;
    coin1 = coin1.number() + r.coins;
    // Set2 and Minus5 break out to the wallet write below; None and Minus7 return before it, so a
    // Minus7 change to coin2 is not written by this call.
    switch (r.wallet) {
        case WalletWrite::None: return;
        case WalletWrite::Set2: coin2 = 2; break;
        case WalletWrite::Minus5: coin2 = coin2.number() - 5; break;
        case WalletWrite::Minus7: coin2 = coin2.number() - 7; return;
    }
    write_coin_wallet(g);
}

}  // namespace

void settle_kill(Target& t, const KillSettlement& s) {
    Game& g = t.game();
    const FireScope scope(t.downed_by());  // a settlement may run before the destroy
    const double x = t.x, y = t.y;
    if (t.lost()) {
        // Out of play by itself: off the count, and nothing for the player.
        t.leave_count();
        return;
    }
    if (s.wreck) spawn(g, x, y, kinds::kWreck);
    // Outside the guard: a revive teardown still takes its targets off the count.
    t.leave_count();
    // A target's own effects replace the standard ones; they are not added to them.
    auto effects = [&] {
        if (s.effects) s.effects(g, x, y);
        else standard_destruction_effects(g, x, y);
    };
    // Read once, before any effect or payment, so the whole settlement follows one answer.
    const bool open = hack_danger == 0;
    // Brought down by others' fire: it goes up as it would, and the player
    // is paid and counted nothing for it.
    const bool pays = t.players_kill();
    auto reward = [&](const KillReward& r, bool coins, bool points, bool counter) {
        if (pays) pay(g, r, coins, points, counter);
    };
    // With hack_danger at 1, Guarded does nothing more, CounterOutside still raises its counter,
    // and Unguarded plays and pays in full. The pay in each case also needs the kill to be the
    // player's.
    switch (s.form) {
        case Settlement::None:
        case Settlement::CountOnly:
            effects();
            break;
        case Settlement::Guarded:
            if (open) {
                effects();
                reward(s.reward, true, true, true);
            }
            break;
        case Settlement::CounterOutside:
            reward(s.reward, false, false, true);
            if (open) {
                effects();
                // The counter was already raised above the guard, so it is left out here or the
                // kill would count twice.
                reward(s.reward, true, true, false);
            }
            break;
        case Settlement::Unguarded:
            effects();
            reward(s.reward, true, true, true);
            break;
    }
    if (s.clear_effects) g.particles().clear_effects();
}

// A draw below 25 out of 50 gives the fire, so the two openings are equally likely; the three
// blasts after them come either way.
void standard_destruction_effects(Game& g, double x, double y) {
    if (g.random().real(0, 50) < 25) {
        spawn(g, x, y + 10, kinds::kFire);
    } else {
        spawn(g, x - g.random().real(0, 10), y, kinds::kWreckFlare);
        spawn(g, x, y, kinds::kDebrisBurst);
    }
    spawn(g, x, y, kinds::kWreckBlast);
    spawn(g, x, y, kinds::kWreckBlast2);
    spawn(g, x, y, kinds::kSparkBlast);
    explosion_sound(g, 6);
}

// Both ends of the draw are included: `of` 6 picks explosion_sound1 to explosion_sound6, and
// anything below 1 is treated as 1.
void explosion_sound(Game& g, int of, int priority) {
    const auto n = g.random().integer(1, of < 1 ? 1 : of);
    g.play_sound("explosion_sound" + std::to_string(n), false, priority, sound_vulom.number());
}

void splash_sound(Game& g) {
    const auto n = g.random().integer(1, 4);
    g.play_sound("splash_sound" + std::to_string(n), false, 1, sound_vulom.number());
}

// hack_danger must be raised before the destroys, so that Guarded settlements find it closed and
// pay nothing for the vehicles. It is still 1 when this returns.
void revive_teardown(Game& g) {
    hack_danger = 1;
    g.destroy_all(kinds::kVehicleFamily);
}

namespace {

const TargetRow kNoRow{};

}  // namespace

// A delay of 0 counts the target at once, a positive one when the timer runs out, and a negative
// one leaves it uncounted here.
void RewardedTarget::on_create() {
    const TargetRow& r = row();
    joon = game().random().real(r.hp_min, r.hp_max);
    if (r.count_delay == 0) enter_count();
    else if (r.count_delay > 0) timer_set(kCountTimer, r.count_delay);
}

void RewardedTarget::on_timer(int n) {
    // The delay is tested again so that this timer number, fired on a kind with no delay, does not
    // enter the count.
    if (n == kCountTimer && row().count_delay > 0) enter_count();
}

void RewardedTarget::on_destroy() { settle_kill(*this, row().settle); }

// A member registered without a row of its own takes its class's row.
const TargetRow& RewardedTarget::row() const {
    // The running game's types: a type one game defines itself keeps its row.
    auto& reg = game().types();
    // The first type in the list that has a row wins, and its row is read as a TargetRow.
    for (int a : type().ancestors)
        if (const ObjectType* t = reg.type(a); t && t->row) return t->data<TargetRow>();
    return kNoRow;
}

// ---- helpers the battlefield types share ---------------------------------------------

bool paused() { return !approx_eq(inactive, 0); }

// Any level other than 2 or 3 gives 0, so the result always lies in 0 to 2.
int difficulty_index() {
    const double h = hard_level.number();
    if (approx_eq(h, 2)) return 1;
    if (approx_eq(h, 3)) return 2;
    return 0;
}

double draw_for_difficulty(Game& g, const ByDifficulty& r) {
    const Range& d = r[difficulty_index()];
    return g.random().real(d.lo, d.hi);
}

// Both ends are left out: for 10 to 20, neither 10 nor 20 is inside, so a value on the edge shared
// by two adjoining bands falls in neither.
bool in_band(double v, double lo, double hi) { return v > lo + kEpsilon && v < hi - kEpsilon; }

void vehicle_smoke(Game& g, double x, double y, double size) {
    g.particles().effect(ParticleWorld::Effect::SmokeUp, x, y, size, Color{12, 12, 12}, false);
}

void hit_spark_at(Game& g, double x, double y) {
    spawn(g, x, y, "flash_a" + std::to_string(g.random().integer(1, 4)) + "_obj");
}

void hit_reaction_sound(Game& g) {
    const std::string name = "missile_hit_sound" + std::to_string(g.random().integer(1, 4));
    const int s = g.sound_index(name);
    // If the drawn sound is still playing, this hit stays silent; no other of the four is tried.
    if (s >= 0 && g.audio().is_sound_playing(s)) return;
    g.play_sound(name, false, 100, sound_vulom.number());
}

void gun_hit_sound(Game& g) {
    play_at_sound_volume(g, "gun_hit_sound" + std::to_string(g.random().integer(1, 4)), 3);
}

void gun_sound(Game& g) { play_at_sound_volume(g, g.random().integer(0, 1) ? "gun_sound2" : "gun_sound1", 2); }

namespace {

// Writes one number into the field of the given name, converted to the field's type: 2.7 becomes 2
// in an int and true in a bool. String fields are left alone, so naming one reports not found.
class SetField : public FieldVisitor {
public:
    SetField(std::string_view name, double value) : name_(name), value_(value) {}
    bool found = false;
    // The comma keeps both assignments under the if, so `found` is set only on a match.
    void field(std::string_view n, double& v) override { if (n == name_) v = value_, found = true; }
    void field(std::string_view n, int& v) override { if (n == name_) v = static_cast<int>(value_), found = true; }
    void field(std::string_view n, bool& v) override { if (n == name_) v = value_ != 0, found = true; }
    void field(std::string_view, std::string&) override {}
    void field(std::string_view n, Value& v) override { if (n == name_) v = value_, found = true; }

private:
    std::string_view name_;
    double value_;
};

}  // namespace

bool set_field(Instance& i, std::string_view name, double value) {
    SetField f(name, value);
    i.fields(f);
    return f.found;
}

void play_at_sound_volume(Game& g, std::string_view name, int priority) {
    g.play_sound(name, false, priority, sound_vulom.number());
}

// ---- the capped blast -------------------------------------------------------------

std::string_view blast_band_kind(BlastBands bands, double r) {
    static constexpr std::array<std::string_view, 5> kKinds = {kinds::kBlastColumn, kinds::kFireball, kinds::kFireball2, kinds::kDustBlast,
                                                               kinds::kGroundBlast};
    switch (bands) {
        // Over a draw of 0 to 40 the first two kinds get 1/8 each and the other three 1/4 each.
        case BlastBands::Mixed40:
            if (r < 5) return kKinds[0];
            if (r < 10) return kKinds[1];
            if (r < 20) return kKinds[2];
            if (r < 30) return kKinds[3];
            return kKinds[4];
        case BlastBands::Four40:
        case BlastBands::Crash50: {
            const int last = bands == BlastBands::Four40 ? 3 : 4;
            // Bands are 10 wide: 27 gives band 2. The clamp catches the top end, where 40 in
            // Four40 would give band 4 and 50 in Crash50 band 5.
            int band = static_cast<int>(r / 10);
            return kKinds[band < 0 ? 0 : band > last ? last : band];
        }
    }
    return kKinds[0];
}

std::string_view pick_blast_kind(Game& g, BlastBands bands) {
    // The range must match the bands: drawing only to 40 for Crash50 would all but rule out its
    // fifth kind.
    const double range = bands == BlastBands::Crash50 ? 50 : 40;
    return blast_band_kind(bands, g.random().real(0, range));
}

// Returns nullptr once kBlastCap of the kind exist, so callers must be ready for no blast.
Instance* create_capped(Game& g, double x, double y, std::string_view kind) {
    const Kind k(kind);
    if (g.count(k) >= kBlastCap) return nullptr;
    return g.create(x, y, k);
}

// The kind is drawn before the cap is checked, so a full kind means no blast rather than a
// different one.
Instance* blast_pick(Game& g, double x, double y, BlastBands bands) {
    return create_capped(g, x, y, pick_blast_kind(g, bands));
}

// ---- movers meeting the terrain -----------------------------------------------------

int marker_side(const Instance& marker) {
    if (marker.is(kinds::kTurnRight)) return 1;
    if (marker.is(kinds::kTurnLeft)) return -1;
    return 0;
}

// The push of 10 goes the way the mover now faces. With a marker of neither side, the mover and
// `rr` stay as they were.
bool turn_at_marker(Instance& mover, const Instance& marker, int& rr) {
    const int side = marker_side(marker);
    if (side == 0) return false;
    if (side > 0) {
        rr = 1;
        mover.image_xscale = 1;
        mover.image_yscale = 1;
        mover.x += 10;
    } else {
        rr = 0;
        mover.image_xscale = -1;
        mover.x -= 10;
    }
    return true;
}

namespace {
OpenTable<std::string_view>& obstacle_ended() {
    // Built on first use, so the kinds listed here are in place before add_obstacle_ended adds its
    // own, however early that is called.
    static OpenTable<std::string_view> table = [] {
        static constexpr std::string_view kOwn[] = {
            kinds::kPlayerJetFamily, kinds::kPlayerHelicopterFamily, kinds::kJetRocket, kinds::kGuidedMissile,
            kinds::kJetRound,        kinds::kBomb,                   kinds::kBigBomb,   kinds::kClusterBomb};
        OpenTable<std::string_view> t;
        t.set_own(kOwn);
        return t;
    }();
    return table;
}
}  // namespace

bool obstacle_ends(const Instance& mover) {
    for (auto name : obstacle_ended().rows())
        if (mover.is(Kind(name))) return true;
    return false;
}

// The table holds views, not text, so the names passed in must outlive it, as constants do.
void add_obstacle_ended(std::span<const std::string_view> kinds) { obstacle_ended().add(kinds); }

void meet_obstacle(Instance& mover) {
    if (obstacle_ends(mover)) mover.destroy();
}

void ground_meets_gun_round(Game& g, Instance& round) {
    // The position is copied first because the smoke is made after the round has been destroyed.
    const double x = round.x, y = round.y;
    round.destroy();
    g.particles().effect(ParticleWorld::Effect::SmokeUp, x, y, 0, Color{255, 188, 121}, true);
}

void bomb_meets_water(Instance& water, Instance& bomb) {
    Game& g = water.game();
    water.image_speed = 4;
    splash_sound(g);
    spawn(g, bomb.x, bomb.y, kinds::kWaterColumn);
    spawn(g, bomb.x, bomb.y, kinds::kWaterSplash);
    spawn(g, bomb.x, bomb.y, kinds::kBigSplash);
    // Comes last, as the splashes need the bomb's position. A FallingBomb's own ending still
    // follows from its on_destroy.
    bomb.destroy();
}

}  // namespace sortie
