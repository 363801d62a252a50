// The combat toolkit's type names: the terrain, and the ordnance, blasts and effects every side meets.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

// The terrain: ground, rock and sea that every round and vehicle meets,
// and the markers that turn walkers and drivers.
inline constexpr std::string_view kGround        = "t2_obj";  // the ground
inline constexpr std::string_view kObstacle      = "ko10_obj";  // the obstacle
inline constexpr std::string_view kWater         = "water_obj";  // the sea
inline constexpr std::string_view kTurnRight     = "com_obj";  // the marker that turns walkers and drivers to the right
inline constexpr std::string_view kTurnLeft      = "back_obj";  // the marker that turns walkers and drivers to the left
inline constexpr std::string_view kGrassGround   = "t3_green_obj";  // the grassy ground
inline constexpr std::string_view kInertValue    = "contrul_value";  // a value a room may hold, which does nothing

inline constexpr std::string_view kJetRound      = "ter_air";  // the jet's gun round
inline constexpr std::string_view kBomb          = "bomb";  // the jet's bomb
inline constexpr std::string_view kBigBomb       = "big_bomb";  // the big bomb
inline constexpr std::string_view kJetRocket     = "racket_obj";  // the jet's rocket
inline constexpr std::string_view kHeliRocket    = "racket_hil_obj1";  // the helicopter's rocket
inline constexpr std::string_view kGuidedMissile = "racket_hdaet_obj";  // the player's guided missile
inline constexpr std::string_view kGroundBlast   = "ex5_obj";  // the main blast on the ground, which hurts what it covers
inline constexpr std::string_view kShockRing     = "moj_obj";  // the shock ring of a big blast
inline constexpr std::string_view kFirePatch     = "fire_pat";  // the fire of a burning vehicle

// Families whose members the libraries above register: a weapon, blast or
// terrain here meets those members through the family's name alone.
inline constexpr std::string_view kPlayerJetFamily        = "player_jets";  // the player's jet
inline constexpr std::string_view kPlayerHelicopterFamily = "player_helicopters";  // the player's helicopter
inline constexpr std::string_view kVehicleFamily          = "ground_vehicles";  // the ground vehicles
inline constexpr std::string_view kDecoyFamily            = "decoy_flares";  // the enemy's flare, which draws a guided missile

// The ordnance of the helicopter and the jet's other bombs.
inline constexpr std::string_view kHeliBomb           = "bomb_hl";  // the helicopter's bomb
inline constexpr std::string_view kHeavyBomb          = "big_bomb1";  // the jet's second big bomb
inline constexpr std::string_view kClusterBomb        = "bomb_khoshe";  // the cluster bomb
inline constexpr std::string_view kBomblet            = "khoshee_bomb_part";  // a bomblet of the cluster bomb
inline constexpr std::string_view kHeliGunRound       = "ter_hil_obj";  // the helicopter's gun round
inline constexpr std::string_view kHeliGuidedMissile  = "racket_hdaet_obj1";  // the helicopter's guided missile
inline constexpr std::string_view kPlayerFlare        = "palse_obj";  // the player's flare, which draws enemy missiles

// The blasts that hurt what they cover.
inline constexpr std::string_view kRocketBlast1       = "racket_ex1";  // the first rocket blast, which hurts what it covers
inline constexpr std::string_view kRocketBlast2       = "racket_ex2";  // the second rocket blast
inline constexpr std::string_view kRocketBlast3       = "racket_ex3";  // the third rocket blast
inline constexpr std::string_view kBlastColumn        = "ex2";  // the column blast
inline constexpr std::string_view kFireball           = "ex2_obj";  // the fireball blast
inline constexpr std::string_view kFireball2          = "ex3_obj";  // the second fireball blast
inline constexpr std::string_view kDustBlast          = "ex4_obj";  // the dust blast

// The explosion pictures: drawn once through, then gone; they hurt nothing.
inline constexpr std::string_view kRocketBlast4       = "racket_ex4";  // the fourth rocket blast, a picture only
inline constexpr std::string_view kHeavyBlast         = "ex6_new";  // the big blast of a heavy bomb
inline constexpr std::string_view kBigBlast           = "big_ex_obj";  // the big blast of a building
inline constexpr std::string_view kWreckBlast         = "ex_des_1";  // the fireball of a destroyed vehicle
inline constexpr std::string_view kWreckBlast2        = "ex_des_11";  // the second fireball of a destroyed vehicle
inline constexpr std::string_view kWreckFlare         = "ex_des_11111part";  // the flare of a destroyed vehicle
inline constexpr std::string_view kAirBurst           = "ex_sky_raket1";  // the burst in the air
inline constexpr std::string_view kAirBurst2          = "ex_sky_raket2";  // the second burst in the air
inline constexpr std::string_view kFireballPicture    = "ex21";  // the fireball picture
inline constexpr std::string_view kBlastColumnPicture = "ex211";  // the column blast picture
inline constexpr std::string_view kDustBlastPicture   = "ex21111";  // the dust blast picture
inline constexpr std::string_view kBombletBlast       = "khoshee_ex_obj";  // the blast of a bomblet
inline constexpr std::string_view kWaterColumn        = "water_ex_2";  // the column of water a shot throws up
inline constexpr std::string_view kDebrisPlate        = "tank_dkor11";  // a flying plate of debris
inline constexpr std::string_view kDebrisWheel        = "tank_dkor112";  // a flying wheel of debris

// The flashes, fires, wrecks and smoke.
inline constexpr std::string_view kHitSpark1          = "flash_a1_obj";  // the first hit spark
inline constexpr std::string_view kHitSpark2          = "flash_a2_obj";  // the second hit spark
inline constexpr std::string_view kHitSpark3          = "flash_a3_obj";  // the third hit spark
inline constexpr std::string_view kHitSpark4          = "flash_a4_obj";  // the fourth hit spark
inline constexpr std::string_view kShrinkingFlash     = "ex_flash_bj";  // the flash that shrinks away
inline constexpr std::string_view kFire               = "fire_obj";  // a burning fire
inline constexpr std::string_view kWreck              = "destro_car";  // the wreck or scorch mark of a destroyed vehicle
inline constexpr std::string_view kSmokeSource        = "smok_bomb_ob";  // a short-lived source of black smoke
inline constexpr std::string_view kExhaustPuff        = "particl_ject_smock";  // a puff of the jet's exhaust
inline constexpr std::string_view kTrailPuff          = "particl_follow";  // a trail puff
inline constexpr std::string_view kTrailFade          = "particl_follow1";  // a fading trail puff
inline constexpr std::string_view kTrailFade2         = "particl_follow11";  // the second fading trail puff
inline constexpr std::string_view kTrailPuff2         = "ter_follow_particl";  // the second trail puff
inline constexpr std::string_view kCloudPuff          = "particl_clud1";  // a small cloud puff
inline constexpr std::string_view kNightFlash         = "object828";  // the light flash of a night scene

// The particle bursts.
inline constexpr std::string_view kRocketSparks       = "racket_ex5";  // the sparks of a rocket's explosion
inline constexpr std::string_view kSparkBlast         = "ex2111";  // the blast of sparks
inline constexpr std::string_view kDebrisBurst        = "part_ex";  // the burst of flames, sparks and smoke
inline constexpr std::string_view kRocketImpactBurst  = "part_ex1";  // the small burst where a rocket strikes
inline constexpr std::string_view kBigSplash          = "water_ex2";  // the big splash of a bomb in the water
inline constexpr std::string_view kMissileBurst       = "partic_ex_top";  // where an enemy missile explodes
inline constexpr std::string_view kWaterSplash        = "water_ex_1";  // a splash of spray and mist
inline constexpr std::string_view kSmokeColumn        = "smok_khoramshar";  // the column of smoke that lasts the room
inline constexpr std::string_view kFog                = "particl_clud";  // the banks of fog in a mission's sky
inline constexpr std::string_view kParticleKeeper     = "fx_particle_keeper";  // frees the finished particle systems

}  // namespace sortie::kinds
