// The rules every battlefield target follows in its own handlers: hit points,
// the targets counter, the kill reward under the reward guard, the wallet
// write on a kill, the capped blast, and what a mover does when it meets the
// ground, the obstacle, the water or a turn marker.
//
// Nothing here drives a target. Each type calls these from its creation,
// collision and destruction handlers with the numbers of its own table row.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "engine/instance.hpp"

namespace sortie {

class Game;

// ---- kinds by name -----------------------------------------------------------

// Creates an instance of a kind by name; an unknown name throws.
Instance* spawn(Game& g, double x, double y, std::string_view kind);

// The ground's draw depth: every battlefield object, blast and effect places
// its own depth against it. Where no ground stands, the terrain's default.
double ground_depth(Game& g);

// ---- hit points ----------------------------------------------------------------

// Whose fire a hit is. The player's: his aircraft's weapons, and the blasts
// they and the targets he sets off make. Others': the allies' soldiers,
// mounts, wingman and missiles, and the enemy's own fire.
enum class FiredBy { Player, Others };

// Whose fire the handler running now deals with; the player's outside any
// scope. What a handler makes under a scope (a blast, a shock ring) carries
// that fire, so what it hurts is struck by the fire that set it off.
FiredBy fire_now();
class FireScope {
public:
    explicit FireScope(FiredBy by);
    ~FireScope();
    FireScope(const FireScope&) = delete;
    FireScope& operator=(const FireScope&) = delete;

private:
    FiredBy outer_;
};
// A kind that carries the fire it was made under.
class FireCarrier {
public:
    FiredBy fired_by = fire_now();

protected:
    ~FireCarrier() = default;
};
// Whose fire a hitter is: a carrier's own, the player's for anything else.
FiredBy fire_of(const Instance& hitter);
// A weapon of the enemy's or of the allies'. Its end is their fire, whoever
// ends it (its own timer, the ground, a target it meets, the player's shot),
// so the bursts and rings its destroy handler makes hurt as theirs. Code of
// its own that bursts before its end opens a FireScope of FiredBy::Others.
class OthersWeapon : public Instance {
public:
    void run_destroy() override;
};

// Every destructible battlefield object. The targets counter `no_anim` sees
// each counted target exactly once: enter_count() adds 1 the first time only,
// leave_count() takes 1 only from a target that was added and only once, so a
// target destroyed before its counting timer ran leaves the counter as it was.
class Target : public Instance {
public:
    double joon = 0;  // hit points

    void fields(FieldVisitor& v) override;

    void enter_count();
    void leave_count();
    bool in_count() const { return counted_ && !left_; }

    // Takes out of play a target that nobody brought down: one that strayed
    // out of the world, or flew into the ground on its own. It leaves the
    // count and its destruction runs, but that is no kill of the player's:
    // it pays nothing and counts in no kill counter.
    void lose();
    bool lost() const { return lost_; }

    // The last hit decides whose kill it is: one that others' fire hit last
    // goes down in the battle as ever, blast and all, but it pays the player
    // nothing and counts in no kill counter of his. A hit of his own after
    // theirs makes it his again.
    void struck(FiredBy by) { by_others_ = by == FiredBy::Others; }
    bool players_kill() const { return !lost_ && !by_others_; }
    // What goes up with a target is the fire of whoever brought it down:
    // the player's for his kill, others' for theirs and for nobody's.
    FiredBy downed_by() const { return players_kill() ? FiredBy::Player : FiredBy::Others; }
    void run_destroy() override;

private:
    bool counted_ = false;
    bool left_ = false;
    bool lost_ = false;
    bool by_others_ = false;
};

// Takes hit points from any object that keeps `joon`: a Target directly, the
// player's aircraft and others through their `joon` field. False when the
// object has no hit points. A Target hit notes whose fire it was.
bool lose_joon(Instance& victim, double amount, FiredBy by = FiredBy::Player);
// Destroys at once what others' fire brings down (a ram, a missile that
// downs a fighter outright): no kill of the player's.
void destroy_by_others(Instance& victim);
// The hit points of any object that keeps them (0 when it has none).
double joon_of(Instance& i);

// ---- kill rewards ----------------------------------------------------------------

// How a destruction settles, as the tables name the forms.
enum class Settlement {
    None,            // not counted, no reward: turrets, props, most structures
    CountOnly,       // counted, no reward: counted structures, blast targets
    Guarded,         // effects and the whole reward only while the reward guard is open
    CounterOutside,  // the kill counter always; effects, points and coins guarded
    Unguarded,       // everything in any destruction
};

// The wallet counter's change when a kill writes the coin wallet at once.
// Minus7 changes the counter in memory only: the next wallet write saves it.
enum class WalletWrite { None, Set2, Minus5, Minus7 };

struct KillReward {
    double coins = 0;           // to the balance coin1
    double earnings = -1;       // to the mission earnings coin_give; below 0: the same as coins
    double points = 0;          // to the mission score score_anime
    double* counter = nullptr;  // one of the eight kill counters
    WalletWrite wallet = WalletWrite::None;
};

// A destruction in the standard order: wreck, counter, guarded effects and
// reward, one-shot effects cleared.
struct KillSettlement {
    Settlement form = Settlement::None;
    KillReward reward;
    bool wreck = false;          // leaves the wreck destro_car
    bool clear_effects = true;   // clears every one-shot effect on screen last
    // What it leaves behind; empty: the standard destruction effects.
    std::function<void(Game&, double x, double y)> effects{};
};

// Runs the settlement for a target in its destruction handler.
void settle_kill(Target& t, const KillSettlement& s);

// The standard destruction effects: a fire, or an explosion sprite and a
// debris burst; the three explosion objects; one of six explosion sounds.
void standard_destruction_effects(Game& g, double x, double y);

// One of the game's explosion sounds at the sound volume: of the first five
// (as most handlers pick) or of all six (the standard destruction effects).
void explosion_sound(Game& g, int of = 5, int priority = 1);
// One of the four splash sounds at the sound volume.
void splash_sound(Game& g);

// The revive teardown of the endless mode: closes the reward guard and
// destroys every ground vehicle. Their destruction handlers
// still lower the counter; guarded rewards and effects are skipped.
void revive_teardown(Game& g);

// A rewarded target type's values, as the standard columns of its table give
// them: the target classes and the members that take the class's handlers.
struct TargetRow {
    double hp_min = 100, hp_max = 100;  // hit points drawn uniformly at creation
    int count_delay = -1;               // 0: counted at creation; n: by timer 2, n frames later; below 0: not counted
    KillSettlement settle;
};

// The class form of a rewarded target: hit points from its row, counted at
// creation or from timer 2, settled by its row when destroyed.
class RewardedTarget : public Target {
public:
    static constexpr int kCountTimer = 2;
    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override;

protected:
    const TargetRow& row() const;
};

// ---- helpers the battlefield types share ---------------------------------------------

// The pause flag: while it is up the battle's movers, aimers and firers hold.
bool paused();
// hard_level as 0, 1, 2 (easy, hard, very hard); anything else counts as easy.
int difficulty_index();
struct Range {
    double lo = 0, hi = 0;
};
// One value range per difficulty, easy first.
using ByDifficulty = std::array<Range, 3>;
// A uniform draw from the range of the difficulty now.
double draw_for_difficulty(Game& g, const ByDifficulty& r);
// lo < v < hi with the game's tolerance: a value exactly on an edge is in neither band.
bool in_band(double v, double lo, double hi);

// The small black rising smoke of a damaged or burning vehicle.
void vehicle_smoke(Game& g, double x, double y, double size);
// One of the four hit sparks at a point, and one of the four hit-reaction
// sounds (none while the one drawn still plays).
void hit_spark_at(Game& g, double x, double y);
void hit_reaction_sound(Game& g);
// One of the four gun-hit sounds, one of the two gun sounds.
void gun_hit_sound(Game& g);
void gun_sound(Game& g);
// Sets a number field of any object that keeps it; false when it has none.
bool set_field(Instance& i, std::string_view name, double value);
// A named sound at the sound volume.
void play_at_sound_volume(Game& g, std::string_view name, int priority = 1);

// ---- the capped blast -------------------------------------------------------------

// The band sets a capped blast draws from.
enum class BlastBands {
    Mixed40,  // [0, 40): ex2 below 5, ex2_obj below 10, ex3_obj below 20, ex4_obj below 30, ex5_obj
    Four40,   // [0, 40) in bands of 10: ex2, ex2_obj, ex3_obj, ex4_obj
    Crash50,  // [0, 50) in bands of 10: ex2, ex2_obj, ex3_obj, ex4_obj, ex5_obj
};
inline constexpr int kBlastCap = 5;

// The kind a draw picks from a band set.
std::string_view blast_band_kind(BlastBands bands, double r);
// Draws the kind a capped blast would make.
std::string_view pick_blast_kind(Game& g, BlastBands bands);
// Creates `kind` at a point only while fewer than five of it exist.
Instance* create_capped(Game& g, double x, double y, std::string_view kind);
// The blast pick: draw, pick one kind, make it at the point unless five of
// that kind already exist. No other kind is tried.
Instance* blast_pick(Game& g, double x, double y, BlastBands bands);

// ---- movers meeting the terrain -----------------------------------------------------

// Turn markers: +1 for com_obj (move right), -1 for back_obj (move left),
// 0 for anything else.
int marker_side(const Instance& marker);
// The class form: on com_obj `rr` 1, scales 1 and 10 px right; on back_obj
// `rr` 0, x scale -1 and 10 px left. False when `marker` is no turn marker.
bool turn_at_marker(Instance& mover, const Instance& marker, int& rr);

// Whether the obstacle ko10_obj ends this mover on contact: the player's
// aircraft and ordnance, and the kinds the libraries above add for theirs.
bool obstacle_ends(const Instance& mover);
void add_obstacle_ended(std::span<const std::string_view> kinds);
// The obstacle's contact: ends the mover if it is one it ends.
void meet_obstacle(Instance& mover);

// The ground's contact with the jet's gun round: the round ends in a small
// light-orange puff of rising smoke.
void ground_meets_gun_round(Game& g, Instance& round);

// A bomb touching the water: the water ripples, a splash sounds, three
// splashes rise, and the bomb ends (its own destruction follows).
void bomb_meets_water(Instance& water, Instance& bomb);

}  // namespace sortie
