// The battlefield's type names: the ground and the forces on it.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

#include "combat/kinds.hpp"  // the terrain the forces stand on

namespace sortie::kinds {

inline constexpr std::string_view kVehicles             = "abrams_obj1";  // the ground vehicles, a class with members
inline constexpr std::string_view kEnemyMissiles        = "character_ract_obj";  // the enemy's missiles, a class with members
inline constexpr std::string_view kSamMissile           = "zed_have_obj";  // the surface-to-air missile, a member of the enemy's missiles
inline constexpr std::string_view kAlliedMissile        = "zed_have_obj_sef";  // the allies' missile
inline constexpr std::string_view kFighters             = "mig23_obj";  // the enemy fighters, a class with members
inline constexpr std::string_view kTower                = "dakall_obj";  // the tower
inline constexpr std::string_view kOilDerrick           = "oil_dakal_obj";  // the oil derrick
inline constexpr std::string_view kWingman              = "obj_airplane1";  // the wingman
inline constexpr std::string_view kEnemyFlare           = "palse_anime_obj";  // the enemy's flare
inline constexpr std::string_view kDrone                = "uav_isis_obj";  // the enemy drone
inline constexpr std::string_view kEnemyGunRound        = "ter1";  // the enemy guns' round
inline constexpr std::string_view kAlliedGunRound       = "ter11";  // the allied guns' round
inline constexpr std::string_view kRifleRound           = "ter12_hile_human";  // the enemy soldiers' round at the helicopter
inline constexpr std::string_view kRifleRoundAtAllies   = "ter12_hile_human_iran";  // the enemy soldiers' round at the allies
inline constexpr std::string_view kMachineGunRound      = "ter_tr_hile_human1";  // the enemy machine gun's round
inline constexpr std::string_view kAlliedRound          = "iran_ter";  // the allied soldiers' round
inline constexpr std::string_view kEnemyShoulderRocket  = "character_ract_obj1";  // the enemy soldiers' shoulder rocket
inline constexpr std::string_view kAlliedShoulderRocket = "iran_ract_obj";  // the allied soldiers' shoulder rocket
inline constexpr std::string_view kHeliSoldier          = "irag_soljer1";  // the enemy soldier of the helicopter rooms
inline constexpr std::string_view kAlliedSoldier        = "iranian_soljer";  // the allied soldier


inline constexpr std::string_view kBridge = "dakal31";  // the whole bridge

}  // namespace sortie::kinds
