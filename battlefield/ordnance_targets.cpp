#include "battlefield/ordnance_targets.hpp"

#include <string_view>

#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"

namespace sortie {

namespace {

// clang-format off
// Each table goes on from the ordnance's own rows (the ground, the rock, the
// water), where the comment says.
constexpr Contact kRocketRows[] = {  // after its own
    {"magar1_obj",   Hit::End,    0},
    {"dakall_obj",   Hit::End,    0},
    {"abrams_obj",   Hit::Damage, 10},
    {"abrams_tank1", Hit::Damage, 10},
};
constexpr Contact kHeliRocketRows[] = {  // after its own
    {"magar1_obj",   Hit::End, 0},
    {"dakall_obj",   Hit::End, 0},
    {"dakal3",       Hit::End, 0},
    {"abrams_obj",   Hit::End, 0},
    {"abrams_tank1", Hit::End, 0},
};
// The stationary tank takes 1 a frame with a spark and the tower none; the
// round flies on through both.
constexpr Contact kHeliRoundRows[] = {  // before the water
    {"abrams_tank1", Hit::Graze, 1},
    {"dakall_obj",   Hit::Graze, 0},
};
constexpr Contact kClusterRows[] = {  // before the rock
    {"magar1_obj",   Hit::Impact, 0},
    {"abrams_obj",   Hit::Impact, 0},
    {"abrams_tank1", Hit::Impact, 0},
};
constexpr Contact kBombletRows[] = {  // after its own
    {"magar1_obj", Hit::Impact, 0},
    {"abrams_obj", Hit::Impact, 0},
};

// What the guided missiles and the helicopter's gun look for, first kind
// in range first.
constexpr std::string_view kMissileTargets[] = {
    "mig21_obj2", "mig23_obj", "raket_andaz_small_obj", "us_raket1", "hilicopter_obj", "kshte_1_obj",
    "kshte_2_obj", "tank_raket_1_obj", "ter_bar_tank1_obj", "tank_top1_obj", "abrams_obj1", "magar1_obj",
    "character_ract_obj"};
constexpr std::string_view kHeliGunTargets[] = {
    "mig21_obj2", "mig23_obj", "abrams_obj1", "irag_soljer1", "hilicopter_obj", "kshte_1_obj", "kshte_2_obj",
    "tank_raket_1_obj", "ter_bar_tank1_obj", "tank_top1_obj", "character_ract_obj"};

// The rock ends the enemy fighters and the surface-to-air missile as it ends
// the player's own.
constexpr std::string_view kEndedByRock[] = {"mig23_obj", "zed_have_obj"};
// clang-format on

}  // namespace

void register_ordnance_targets() {
    add_target_contacts(kinds::kJetRocket, kRocketRows);
    add_target_contacts(kinds::kHeliRocket, kHeliRocketRows);
    add_target_contacts("ter_hil_obj", kHeliRoundRows, "water_obj");
    add_target_contacts("bomb_khoshe", kClusterRows, "ko10_obj");
    add_target_contacts("khoshee_bomb_part", kBombletRows);
    add_targets(TargetList::JetMissile, kMissileTargets);
    add_targets(TargetList::HeliMissile, kMissileTargets);
    add_targets(TargetList::HeliGun, kHeliGunTargets);
    add_obstacle_ended(kEndedByRock);
}

}  // namespace sortie
