// The flight's type names: the player's aircraft, their controls and panels,
// and what they fly to: the runway, the helicopter's pad, the tanker.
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
inline constexpr std::string_view kRepairOffer      = "adss_ccoin1";  // the repair offer for a rewarded video

// What flies with the aircraft and what it lands on.
inline constexpr std::string_view kAimPoint         = "target_jet";  // the aim point ahead of the aircraft's nose
inline constexpr std::string_view kFlightCamera     = "fllowe_mouse";  // the camera that follows the flight
inline constexpr std::string_view kRunway           = "solite_air";  // the runway
inline constexpr std::string_view kLandingGear      = "charkh_air";  // the jet's landing gear near a runway
inline constexpr std::string_view kDragChute        = "chatr_obj";  // the drag chute of a landing roll
inline constexpr std::string_view kBoostRing        = "speed_jet";  // the ring around the jet while it boosts

// The controls and panels on the screen.
inline constexpr std::string_view kTakeoffButton    = "contrul_fast1";  // the take-off button
inline constexpr std::string_view kSteeringStick    = "obj_analog_stick";  // the steering stick
inline constexpr std::string_view kThrottle         = "contrul_fast_up";  // the throttle
inline constexpr std::string_view kBoostButton      = "contrul_fast";  // the boost button
inline constexpr std::string_view kFlightHud        = "contrul_puy";  // the flight's HUD: fuel, health, targets, pause
inline constexpr std::string_view kJetRadar         = "o_radar";  // the radar of the player's aircraft
inline constexpr std::string_view kCoinRepairOffer  = "adss_ccoin";  // the repair offer for coins

// The weapon buttons (the big bomb's is above).
inline constexpr std::string_view kBombButton          = "control_bomb1_obj";  // the bomb's weapon button
inline constexpr std::string_view kSecondBigBombButton = "control_bombbig2";  // the second big bomb's weapon button
inline constexpr std::string_view kRocketButton        = "control_raket_obj1";  // the rocket's weapon button
inline constexpr std::string_view kFlareButton         = "control_flarchlr1";  // the flare's weapon button
inline constexpr std::string_view kGunButton           = "contrul_terbar1";  // the gun's weapon button
inline constexpr std::string_view kGuidedMissileButton = "contrul_raket_hdaet";  // the guided missile's weapon button
inline constexpr std::string_view kClusterBombButton   = "contrul_khosh_bomb";  // the cluster bomb's weapon button

// The helicopter's base, and the tanker that refuels the jet in the air.
inline constexpr std::string_view kHeliPad          = "frod_hil";  // the helicopter's pad
inline constexpr std::string_view kAmmoStore        = "ammunitions";  // the ammunition store beside the pad
inline constexpr std::string_view kAmmoCarrier      = "homan_mohamat_hil";  // the carrier who brings the helicopter ammunition
inline constexpr std::string_view kCarrierTurnBack  = "hommm";  // the marker where the carrier turns back
inline constexpr std::string_view kRefuelTanker     = "air_747";  // the 747 tanker that refuels the jet (a story room flies it as an airliner)
inline constexpr std::string_view kRefuelHose       = "lol_ful";  // the tanker's hose
inline constexpr std::string_view kRefuelDrogue     = "targ_ful1";  // the drogue at the hose's end
inline constexpr std::string_view kRefuelProbe      = "targ_ful11";  // the probe marker at the jet's nose

}  // namespace sortie::kinds
