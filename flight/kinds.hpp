// The flight's type names: the player's aircraft, their controls and panels.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

inline constexpr std::string_view kPlayerJet        = "obj_airplane";  // the player's jet
inline constexpr std::string_view kPlayerHelicopter = "hilecopter_obj";  // the player's helicopter
inline constexpr std::string_view kLandingZone      = "frod_obj";  // the landing zone over the runway
inline constexpr std::string_view kEjection         = "eject_anim1_obj";  // the pilot's ejection
inline constexpr std::string_view kBigBombButton    = "control_bombbig";  // the big bomb's weapon button
inline constexpr std::string_view kDamageVeil       = "bould_effict";  // the critical-damage warning's red veil
inline constexpr std::string_view kRepairOffer      = "adss_ccoin1";  // the repair offer

}  // namespace sortie::kinds
