#include "battlefield/ordnance_targets.hpp"

#include <string_view>

#include "battlefield/kinds.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"

namespace sortie {

namespace {

// clang-format off
// Each table goes on from the ordnance's own rows (the ground, the rock, the
// water), where the comment says.
constexpr Contact kRocketRows[] = {  // after its own
    {kinds::kGroundTarget,   Hit::End,    0},
    {kinds::kTower,          Hit::End,    0},
    {kinds::kApc,            Hit::Damage, 10},
    {kinds::kStationaryTank, Hit::Damage, 10},
};
constexpr Contact kHeliRocketRows[] = {  // after its own
    {kinds::kGroundTarget,   Hit::End, 0},
    {kinds::kTower,          Hit::End, 0},
    {kinds::kSmallTower,     Hit::End, 0},
    {kinds::kApc,            Hit::End, 0},
    {kinds::kStationaryTank, Hit::End, 0},
};
// The stationary tank takes 1 a frame with a spark and the tower none; the
// round flies on through both.
constexpr Contact kHeliRoundRows[] = {  // before the water
    {kinds::kStationaryTank, Hit::Graze, 1},
    {kinds::kTower,          Hit::Graze, 0},
};
constexpr Contact kClusterRows[] = {  // before the rock
    {kinds::kGroundTarget,   Hit::Impact, 0},
    {kinds::kApc,            Hit::Impact, 0},
    {kinds::kStationaryTank, Hit::Impact, 0},
};
constexpr Contact kBombletRows[] = {  // after its own
    {kinds::kGroundTarget, Hit::Impact, 0},
    {kinds::kApc,          Hit::Impact, 0},
};

// What the guided missiles and the helicopter's gun look for, first kind
// in range first.
constexpr std::string_view kMissileTargets[] = {
    kinds::kMig21, kinds::kFighters, kinds::kSmallSite, kinds::kSamSite, kinds::kEnemyHelicopter, kinds::kSmallWarship,
    kinds::kLargeWarship, kinds::kMissileTruck, kinds::kMgTank, kinds::kFlakTank, kinds::kVehicles, kinds::kGroundTarget,
    kinds::kEnemyMissiles};
constexpr std::string_view kHeliGunTargets[] = {
    kinds::kMig21, kinds::kFighters, kinds::kVehicles, kinds::kHeliSoldier, kinds::kEnemyHelicopter, kinds::kSmallWarship, kinds::kLargeWarship,
    kinds::kMissileTruck, kinds::kMgTank, kinds::kFlakTank, kinds::kEnemyMissiles};

// The rock ends the enemy fighters and the surface-to-air missile as it ends
// the player's own.
constexpr std::string_view kEndedByRock[] = {kinds::kFighters, kinds::kSamMissile};
// clang-format on

}  // namespace

void register_ordnance_targets() {
    add_target_contacts(kinds::kJetRocket, kRocketRows);
    add_target_contacts(kinds::kHeliRocket, kHeliRocketRows);
    add_target_contacts(kinds::kHeliGunRound, kHeliRoundRows, kinds::kWater);
    add_target_contacts(kinds::kClusterBomb, kClusterRows, kinds::kObstacle);
    add_target_contacts(kinds::kBomblet, kBombletRows);
    add_targets(TargetList::JetMissile, kMissileTargets);
    add_targets(TargetList::HeliMissile, kMissileTargets);
    add_targets(TargetList::HeliGun, kHeliGunTargets);
    add_obstacle_ended(kEndedByRock);
}

}  // namespace sortie
