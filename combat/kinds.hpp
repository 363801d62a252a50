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

}  // namespace sortie::kinds
