#include "flight/register.hpp"

#include "battlefield/kinds.hpp"
#include "battlefield/register.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "combat/register.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/aim_point.hpp"
#include "flight/ejection.hpp"
#include "flight/flight_camera.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_hud.hpp"
#include "flight/kinds.hpp"
#include "flight/landing_overlays.hpp"
#include "flight/player_helicopter.hpp"
#include "flight/player_jet.hpp"
#include "flight/radar.hpp"
#include "flight/steering_stick.hpp"
#include "flight/takeoff_button.hpp"
#include "flight/throttle_boost.hpp"
#include "flight/weapon_buttons.hpp"

namespace sortie {
namespace {

// In front of the ground and everything on it; the controls draw on the GUI layer.
constexpr double kJetDepth = -20;

}  // namespace

void register_flight_types() {
    auto& r = TypeRegistry::get();
    r.add<PlayerJet>(kinds::kPlayerJet)
        .parent(kinds::kPlayerJetFamily)
        .sprite("jet_f5_sp")
        .depth(kJetDepth)
        .collides({kinds::kWater, kinds::kGround, kinds::kLandingZone, kinds::kEnemyGunRound, kinds::kVehicles});
    r.add<AimPoint>(kinds::kAimPoint).sprite("target_jet_sp").depth(kJetDepth - 10);
    r.add<TakeoffButton>(kinds::kTakeoffButton);
    r.add<Runway>(kinds::kRunway).sprite("runway_sp").depth(-2).collides({kinds::kPlayerJet});
    r.add_plain(kinds::kLandingZone).sprite("landing_zone_sp").depth(-3);
    r.add<LandingGear>(kinds::kLandingGear).sprite("landing_gear_sp").depth(kJetDepth);
    r.add<DragChute>(kinds::kDragChute).sprite("drag_chute_sp");
    r.add<PilotEjection>(kinds::kEjection).sprite("eject_pilot_sp").depth(kJetDepth - 1);
    r.add<SteeringStick>(kinds::kSteeringStick);
    r.add<Throttle>(kinds::kThrottle);
    r.add<BoostButton>(kinds::kBoostButton);
    r.add<BoostRing>(kinds::kBoostRing).sprite("speed_ring_sp").depth(kJetDepth + 1);
    r.add<FlightCamera>(kinds::kFlightCamera);
    r.add<FlightHud>(kinds::kFlightHud);
    // The jet makes its buttons, radar, blasts and effects as it goes, so
    // registering flight registers all of them and the ground they meet.
    register_battlefield_types();
    register_fx_types();
    register_weapon_types();
    register_radar_types();
    register_helicopter_types();
    // The fight below finds the player's aircraft and the aim point by these.
    set_player_craft({kinds::kPlayerJet, kinds::kPlayerHelicopter, kinds::kAimPoint});
}

void register_flight_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& g = globals();
#define G(v) g.add(#v, &v)
    G(sokht);
    G(x_air);
    G(number_missile_c);
    G(number_flar);
    G(speed_p_h);
    G(x_control);
    G(y_control);
    G(displae_control);
    G(padash_gameover);
    G(win_star);
    G(up_hil);
    G(frod);
#undef G
}

}  // namespace sortie
