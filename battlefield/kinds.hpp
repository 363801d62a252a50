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
inline constexpr std::string_view kJetSoldier           = "soljer_normal1";  // the enemy soldier of the jet rooms
inline constexpr std::string_view kSceneSoldier         = "soljer_irag_1";  // a soldier of the scenery, who only stands and falls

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
inline constexpr std::string_view kArtillery        = "top_hovezeh_obj";  // the artillery piece
inline constexpr std::string_view kParkedHelicopter = "mil8_obj";  // the parked helicopter
inline constexpr std::string_view kFlakTank2        = "tank_top1_obj1";  // the second flak tank
inline constexpr std::string_view kMgFlakTank       = "tank_top1_obj11";  // the flak tank's hull with a machine-gun turret
inline constexpr std::string_view kBigGunPickup     = "car_isis_obj124";  // the large gun pickup
inline constexpr std::string_view kFlagPickup2      = "car_isis_obj123";  // the second gun pickup with a flag
inline constexpr std::string_view kLatePickup       = "car_isis_obj121";  // the pickup counted as a target two frames after it appears

// The helicopter rooms' driving family and the allies' vehicles.
inline constexpr std::string_view kFamilyLightTank2 = "tank_mr_obj21";  // the second light tank of the helicopter rooms
inline constexpr std::string_view kFamilyPickup     = "toyou_ob_obj11";  // the pickup of the helicopter rooms
inline constexpr std::string_view kJeep2            = "car1_mr_obj1";  // the second jeep of the helicopter rooms
inline constexpr std::string_view kJeep3            = "car1_mr_obj11";  // the third jeep of the helicopter rooms
inline constexpr std::string_view kFamilyArmouredCar = "car1_mr_obj111";  // the armoured car of the helicopter rooms
inline constexpr std::string_view kFamilyTank       = "tank_t_mr_obj";  // the tank of the helicopter rooms
inline constexpr std::string_view kFamilyHeavyTank  = "tank_t_mr_obj1";  // the heavy tank of the helicopter rooms
inline constexpr std::string_view kAlliedTruck      = "truk_iran_obj1";  // the allied truck
inline constexpr std::string_view kAlliedMotor      = "mothor_abj";  // the allied motor vehicle

// The enemy aircraft and their bombs.
inline constexpr std::string_view kMig21            = "mig21_obj2";  // the MiG-21
inline constexpr std::string_view kMig23b           = "mig23_obj1";  // the second MiG-23
inline constexpr std::string_view kEnemyHelicopter  = "hilicopter_obj";  // the enemy helicopter
inline constexpr std::string_view kEnemyBomb        = "bomb1";  // the enemy jet's bomb
inline constexpr std::string_view kBombingMarker    = "object61611";  // a room's mark where fighters bomb the ground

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
inline constexpr std::string_view kGunMountBase     = "pae_zed_terbar";  // the base of the gun mount, which carries its gun
inline constexpr std::string_view kHeliMountBase    = "pae_zed_hilicopter";  // the base of the gun mount that fires at the helicopter
inline constexpr std::string_view kFlakMountBase    = "pae_top_terbar";  // the base of the flak mount
inline constexpr std::string_view kAlliedMountBase  = "pae_zed_terbar1";  // the base of the allied gun mount
inline constexpr std::string_view kAlliedGunNest    = "terrbar_iran_obj";  // the allied machine-gun nest

// The missile sites and their missiles.
inline constexpr std::string_view kSamSite          = "us_raket1";  // the SAM site
inline constexpr std::string_view kSmallSite        = "raket_andaz_small_obj";  // the small missile launcher
inline constexpr std::string_view kMissileTruck     = "tank_raket_1_obj";  // the missile truck
inline constexpr std::string_view kHeldSite         = "s2_obj";  // the story's missile site
inline constexpr std::string_view kFighterMissile   = "tank_raket2_ter_obj";  // the enemy fighter's missile
inline constexpr std::string_view kStoryMissile     = "s2_misil_obj";  // the story's missile
inline constexpr std::string_view kStoryMissile2    = "s6_misil_obj1";  // the second story missile
inline constexpr std::string_view kShootDownMissile = "s2_ril_misil_obj1";  // the story missile the player shoots down
inline constexpr std::string_view kSmallSite2       = "raket_andaz_small_obj1";  // the second small missile launcher
inline constexpr std::string_view kMissileTruck2    = "tank_raket_1_obj1";  // the second missile truck
inline constexpr std::string_view kRocketTank       = "tank_raket2_obj";  // the rocket tank
inline constexpr std::string_view kRepeatingSite    = "s2_obj2";  // the story's missile site that fires again and again
inline constexpr std::string_view kOneShotSite      = "s2_rol_obj1";  // the story's missile site that fires once
inline constexpr std::string_view kAlliedLauncher   = "raket_andaz_small_obj11";  // the allied missile launcher
inline constexpr std::string_view kEnemyPilot       = "eject_anim1_obj1";  // the ejected enemy pilot

// The structures.
inline constexpr std::string_view kGroundTarget     = "magar1_obj";  // the ground target
inline constexpr std::string_view kHardenedBuilding = "build1_obj";  // the hardened building
inline constexpr std::string_view kReactor          = "oserak_raktor";  // the reactor
inline constexpr std::string_view kSmallTower       = "dakal3";  // the small tower
inline constexpr std::string_view kContainer2       = "kantenr2";  // the second container
inline constexpr std::string_view kContainer3       = "kantenr3";  // the third container
inline constexpr std::string_view kBridgePier       = "pol_hadaf_1";  // a pier of the bridge
inline constexpr std::string_view kBridgeSpan       = "pol_hadaf_2";  // a span of the bridge, which falls with its piers
inline constexpr std::string_view kGroundTarget2    = "magar1_obj1";  // the second ground target
inline constexpr std::string_view kBuilding         = "build9_obj";  // the building one bomb brings down
inline constexpr std::string_view kBuilding2        = "build10_obj";  // the building like the shelter, worn down by the ground blast alone
inline constexpr std::string_view kBuilding3        = "build3_obj";  // the building with its own set of blasts
inline constexpr std::string_view kGreenBuilding    = "build_green_obj1";  // the green building
inline constexpr std::string_view kStoryGoal        = "alrashid_obj";  // the story's goal, a hardened building that counts
inline constexpr std::string_view kShelter          = "shelter_obj";  // the shelter
inline constexpr std::string_view kSmallShed        = "build2_obj";  // the small shed
inline constexpr std::string_view kShed             = "build7_obj";  // the shed
inline constexpr std::string_view kCrane            = "jarsaghel_obj";  // the crane
inline constexpr std::string_view kWaterTank        = "tanker_water";  // the water tank
inline constexpr std::string_view kRefineryTank     = "palaeshgah_tanker_1";  // the refinery tank, a mission target
inline constexpr std::string_view kRefineryTank2    = "palaeshgah_tanker_2";  // the second refinery tank
inline constexpr std::string_view kRefineryTank3    = "palaeshgah_tanker_5";  // the third refinery tank, which bursts in the air
inline constexpr std::string_view kAnimatedDerrick  = "dakal_oil";  // the oil derrick with its pump running
inline constexpr std::string_view kTrench           = "sangar2";  // the trench, thrown by a rocket blast
inline constexpr std::string_view kPylon            = "dakall_barg1";  // the power pylon, thrown by a rocket blast

// The targets that go up in a chain.
inline constexpr std::string_view kFuelDump         = "object185";  // the fuel dump
inline constexpr std::string_view kAmmoDepot        = "eroshin";  // the ammunition depot
inline constexpr std::string_view kExplosiveBarrels = "eroshin1";  // the stack of explosive barrels
inline constexpr std::string_view kExplosiveCrates  = "eroshin11111";  // the stack of explosive crates

// The warships and props.
inline constexpr std::string_view kSmallWarship     = "kshte_1_obj";  // the small warship
inline constexpr std::string_view kLargeWarship     = "kshte_2_obj";  // the large warship
inline constexpr std::string_view kFlag             = "flag";  // the flag

// The props that dress the battlefield.
inline constexpr std::string_view kCrate            = "box1";  // the crate
inline constexpr std::string_view kBarrel           = "boshk_obj";  // the barrel
inline constexpr std::string_view kAmmoBox          = "box_missile_obj";  // the ammunition box
inline constexpr std::string_view kCamel            = "camel";  // the camel
inline constexpr std::string_view kCivilianCar      = "car_cite";  // the civilian car
inline constexpr std::string_view kSandbags         = "decor_1";  // the sandbags
inline constexpr std::string_view kJerrycans        = "decor_11";  // the jerrycans
inline constexpr std::string_view kTent             = "decor_12";  // the tent
inline constexpr std::string_view kFuelDrums        = "decor_13";  // the fuel drums
inline constexpr std::string_view kGenerator        = "decor_111";  // the generator
inline constexpr std::string_view kBalloon          = "decor_1111";  // the bobbing balloon
inline constexpr std::string_view kCamoNet          = "decor_11111";  // the camouflage net
inline constexpr std::string_view kFuelBladder      = "decor_111111";  // the fuel bladder
inline constexpr std::string_view kMast             = "decor_1111111";  // the mast
inline constexpr std::string_view kShellStack       = "decor_11111111";  // the stack of shells
inline constexpr std::string_view kEmptyTruck       = "truk_1_empty";  // the empty truck
inline constexpr std::string_view kEmptyTruck2      = "truk_1_empty1";  // the second empty truck
inline constexpr std::string_view kTankProp         = "tank_dkor1";  // the tank that only stands
inline constexpr std::string_view kFiringTankRight  = "tank_iraq_obj";  // the tank that fires shells into the sky to the right
inline constexpr std::string_view kFiringTankLeft   = "tank_iraq_obj1";  // the tank that fires shells into the sky to the left
inline constexpr std::string_view kRadarProp        = "radar_obj";  // the radar dish
inline constexpr std::string_view kPalmTree         = "tree2_obj";  // the palm tree
inline constexpr std::string_view kGrass            = "alaf_11";  // a blade of grass
inline constexpr std::string_view kBattleNoise      = "objhg11111";  // the distant battle, heard and seen far off
inline constexpr std::string_view kPatrolHelicopter = "objhgt11";  // the helicopter that patrols the background
inline constexpr std::string_view kDebrisPiece      = "statar_top_obj";  // a piece of debris, thrown by a rocket blast
inline constexpr std::string_view kFencePiece       = "nardeh1";  // a piece of fence, thrown by a rocket blast

}  // namespace sortie::kinds
