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

// The ground vehicles.
inline constexpr std::string_view kApc              = "abrams_obj";  // the armoured carrier, the class of the destroy-only vehicles
inline constexpr std::string_view kApc2             = "nafarbar_obj2";  // the second armoured carrier
inline constexpr std::string_view kLightTank        = "tank2_obj";  // the light tank
inline constexpr std::string_view kTruck            = "kamun_obj";  // the truck
inline constexpr std::string_view kTroopCarrier     = "nafarbar_obj";  // the troop carrier
inline constexpr std::string_view kArmouredCar      = "car_tank_obj1";  // the armoured car
inline constexpr std::string_view kHeavyTank        = "abrams_tank2";  // the heavy tank
inline constexpr std::string_view kHeavyTank2       = "abrams_tank3";  // the second heavy tank
inline constexpr std::string_view kHeavyTank3       = "tank_oder2";  // the third heavy tank
inline constexpr std::string_view kFlakTank         = "tank_top1_obj";  // the flak tank
inline constexpr std::string_view kMgTank           = "ter_bar_tank1_obj";  // the machine-gun tank
inline constexpr std::string_view kAaTank           = "tank_top_ter_obj2";  // the anti-aircraft tank
inline constexpr std::string_view kPickup           = "car_isis_obj1";  // the pickup
inline constexpr std::string_view kDroneCarrier     = "car_isis_obj11";  // the pickup that carries a drone
inline constexpr std::string_view kFlagPickup       = "car_isis_obj12";  // the gun pickup with a flag
inline constexpr std::string_view kJeep             = "car1_mr_obj";  // the jeep of the helicopter rooms
inline constexpr std::string_view kFamilyLightTank  = "tank_mr_obj2";  // the light tank of the helicopter rooms
inline constexpr std::string_view kStationaryTank   = "abrams_tank1";  // the dug-in tank

// The enemy aircraft and their bombs.
inline constexpr std::string_view kMig21            = "mig21_obj2";  // the MiG-21
inline constexpr std::string_view kMig23b           = "mig23_obj1";  // the second MiG-23
inline constexpr std::string_view kEnemyHelicopter  = "hilicopter_obj";  // the enemy helicopter
inline constexpr std::string_view kEnemyBomb        = "bomb1";  // the enemy jet's bomb

// The turrets and their shells.
inline constexpr std::string_view kTankMg           = "ter_bar_tank1_1_obj";  // the tank's machine-gun turret
inline constexpr std::string_view kTankFlak         = "tank_top1_1_obj";  // the tank's flak turret
inline constexpr std::string_view kHeliVehicleMg    = "ter_bar_tank1_1_obj1";  // the machine-gun turret of the helicopter rooms' vehicles
inline constexpr std::string_view kAlliedTankMg     = "ter_bar_tank1_1_iran";  // the allied tank's machine-gun turret
inline constexpr std::string_view kShip1Flak        = "kshte_1_top";  // the small warship's flak turret
inline constexpr std::string_view kShipMg           = "kshte_2_terbar_obj";  // the large warship's machine-gun turret
inline constexpr std::string_view kShip2Flak        = "top_kshte_2_sp";  // the large warship's flak turret
inline constexpr std::string_view kGunMount         = "terbar1";  // the gun mount
inline constexpr std::string_view kFlakMount        = "tank_top1_1_obj1";  // the flak mount
inline constexpr std::string_view kHeliMount        = "terbar1_hilicopter";  // the gun mount that fires at the helicopter
inline constexpr std::string_view kAlliedMount      = "terbar11";  // the allied gun mount
inline constexpr std::string_view kFlakShell        = "tank_top_ter";  // the flak shell
inline constexpr std::string_view kFlakBurst1       = "flak_burst1_obj";  // the first flak burst
inline constexpr std::string_view kFlakBurst2       = "flak_burst2_obj";  // the second flak burst
inline constexpr std::string_view kTankShell        = "gloleh_ter_tank";  // the tank's shell

// The missile sites and their missiles.
inline constexpr std::string_view kSamSite          = "us_raket1";  // the SAM site
inline constexpr std::string_view kSmallSite        = "raket_andaz_small_obj";  // the small missile launcher
inline constexpr std::string_view kMissileTruck     = "tank_raket_1_obj";  // the missile truck
inline constexpr std::string_view kHeldSite         = "s2_obj";  // the story's missile site
inline constexpr std::string_view kFighterMissile   = "tank_raket2_ter_obj";  // the enemy fighter's missile
inline constexpr std::string_view kStoryMissile     = "s2_misil_obj";  // the story's missile
inline constexpr std::string_view kStoryMissile2    = "s6_misil_obj1";  // the second story missile
inline constexpr std::string_view kShootDownMissile = "s2_ril_misil_obj1";  // the story missile the player shoots down
inline constexpr std::string_view kEnemyPilot       = "eject_anim1_obj1";  // the ejected enemy pilot

// The structures.
inline constexpr std::string_view kGroundTarget     = "magar1_obj";  // the ground target
inline constexpr std::string_view kHardenedBuilding = "build1_obj";  // the hardened building
inline constexpr std::string_view kReactor          = "oserak_raktor";  // the reactor
inline constexpr std::string_view kSmallTower       = "dakal3";  // the small tower
inline constexpr std::string_view kContainer2       = "kantenr2";  // the second container
inline constexpr std::string_view kContainer3       = "kantenr3";  // the third container
inline constexpr std::string_view kBridgePier       = "pol_hadaf_1";  // a pier of the bridge

// The warships and props.
inline constexpr std::string_view kSmallWarship     = "kshte_1_obj";  // the small warship
inline constexpr std::string_view kLargeWarship     = "kshte_2_obj";  // the large warship
inline constexpr std::string_view kFlag             = "flag";  // the flag

}  // namespace sortie::kinds
