// The endless mode: the spawner creat_anime that feeds the battlefield one
// ground unit at a time through thirteen spawn phases and watches for an
// overrun, the air spawner it starts later in the run, and the missile-site
// spawner that level design places. The spawner's existence is what tells
// the HUD, the weapon buttons, the fuel burn and the revive that an endless
// run is on.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "battlefield/kinds.hpp"
#include "engine/instance.hpp"
#include "shell/rooms.hpp"

namespace sortie {

class Game;

// Roster numbers of the spawn lists and the unit each stands for.
struct RosterRow {
    int number;
    std::string_view type;
};
// clang-format off
inline constexpr std::array<RosterRow, 18> kEndlessRoster = {{
    {188, kinds::kTruck},           // truck
    {491, kinds::kApc},             // armoured carrier
    {493, kinds::kHeavyTank},       // heavy tank
    {494, kinds::kTroopCarrier},    // troop carrier
    {495, kinds::kLightTank},       // light tank
    {496, kinds::kHeavyTank2},      // heavy tank, late model
    {497, kinds::kHeavyTank3},      // heavy tank with its own wreck
    {498, kinds::kArmouredCar},     // armoured car
    {499, kinds::kApc2},            // troop carrier, late model
    {500, kinds::kFlakTank},        // flak tank
    {501, kinds::kPickup},          // pickup
    {507, kinds::kFlagPickup},      // pickup with the flag
    {508, kinds::kMgTank},          // machine-gun tank
    {512, kinds::kAaTank},          // anti-aircraft tank
    {515, kinds::kDroneCarrier},    // pickup with the drone
    {516, kinds::kMissileTruck},    // missile truck
    {213, kinds::kFighters},        // the air spawner's two fighters
    {521, kinds::kMig23b},
}};
// clang-format on
std::string_view roster_type(int number);

// One spawn phase: from its progress on (up to the next row's), the
// difficulty it sets (0: leaves it as it is), the spawn interval, the list a
// unit is drawn from, and the overrun threshold and level a spawn arms.
struct SpawnPhase {
    int from;
    int difficulty;
    double every_min, every_max;
    std::array<int, 13> list;
    int size;
    int threshold;
    int level;
};
// clang-format off
inline constexpr std::array<SpawnPhase, 13> kSpawnPhases = {{
    //  from   diff  interval    spawn list                                                               n   thr lvl
    {0,        0,  120, 300, {499, 498, 188, 495},                                                         4, 11,  1},
    {1000,     1,   90, 250, {507, 498, 188, 491, 501, 499, 494},                                          7, 11,  2},
    {2800,     2,  200, 300, {507, 494, 491, 508, 495, 498, 188, 499},                                     8, 14,  3},
    {3400,     1,   80, 190, {507, 491, 501, 501, 499, 491, 498, 188},                                     8, 14,  4},
    {4200,     1,  150, 250, {507, 491, 501, 501, 499, 491, 498, 188, 512},                                9, 14,  4},
    {6500,     2,   80, 200, {499, 491, 500, 507, 512, 498, 188, 501},                                     8, 14,  5},
    {8900,     2,  120, 200, {500, 499, 491, 496, 507, 498, 499, 188, 515},                                9, 14,  6},
    {10000,    3,   50, 150, {499, 497, 499, 507, 512, 498, 188, 491, 493, 495},                          10, 16,  7},
    {12000,    3,  100, 200, {499, 499, 507, 512, 498, 188, 508, 491, 515, 495, 498},                     11, 16,  7},
    {14000,    2,   50, 140, {491, 498, 497, 499, 496, 507, 494, 498, 188, 508, 495, 188, 515},           13, 16,  8},
    {17000,    2,  120, 200, {495, 494, 516, 497, 188, 496, 507, 512, 498, 188, 508, 515},                12, 16,  9},
    {20000,    2,   90, 180, {495, 494, 497, 188, 496, 507, 512, 498, 188, 508, 491, 498},                12, 16,  9},
    {25000,    2,   50, 120, {495, 494, 516, 497, 188, 496, 507, 512, 498, 188, 508, 515},                12, 20, 10},
}};
// clang-format on
// The phase the air spawner joins the run in.
inline constexpr int kAirPhase = 9;

// Overrun level 1..10 and the live count below which its countdown stops.
inline constexpr std::array<int, 10> kOverrunReset = {11, 11, 14, 14, 14, 14, 16, 16, 16, 20};

// The phase (1..13) of an endless progress.
int spawn_phase(int progress);
const SpawnPhase& phase_row(int phase);

// Where a battlefield's units come in: the right edge and the ground, from
// the room's row.
struct SpawnPoint {
    double right_x;
    double ground_y;
};
std::optional<SpawnPoint> spawn_point(std::string_view room);

// The mode's published values, read by the flight HUD by name.
inline double anim_draw2 = 0;       // 1 while the overrun countdown runs
inline double anim_timer_over = 0;  // its ticks left

class EndlessSpawner : public Instance {
public:
    static constexpr int kSpawnTimer = 0, kProgressTimer = 1, kScoreTimer = 2, kOverrunTimer = 5;
    static constexpr int kOverrunTicks = 20, kMostAlive = 23;
    static constexpr double kLowFlight = 650;

    int timer = 1;      // the endless progress
    int anim_draw = 0;  // the overrun countdown runs
    int time_over = kOverrunTicks;
    int level_a = 0;    // the overrun level armed last
    double aa = 0;      // the best score when the run began
    double locx1 = 10, locx2 = 0, locy = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_end() override { save_best(); }
    void on_game_end() override { save_best(); }
    void fields(FieldVisitor& v) override;

    // Writes the best-score record when this run beat the best score.
    void save_best();

private:
    void spawn_tick();
    void progress_tick();
    void overrun_tick();
};

class AirSpawner : public Instance {
public:
    static constexpr int kTick = 0, kMostJets = 2;
    void on_create() override { timer_set(kTick, 10); }
    void on_timer(int n) override;
};

class SiteSpawner : public Instance {
public:
    static constexpr int kTick = 0;
    void on_create() override;
    void on_timer(int n) override;
};

void register_endless_types();
void register_endless_globals();

}  // namespace sortie
