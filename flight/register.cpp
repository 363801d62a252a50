#include "flight/register.hpp"

#include "battlefield/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/contrul_fast1.hpp"
#include "flight/contrul_puy.hpp"
#include "flight/eject_anim1_obj.hpp"
#include "flight/flight_globals.hpp"
#include "flight/fx_register.hpp"
#include "flight/radar.hpp"
#include "flight/weapon_buttons.hpp"
#include "battlefield/register.hpp"
#include "flight/fllowe_mouse.hpp"
#include "flight/hilecopter_obj.hpp"
#include "flight/kinds.hpp"
#include "flight/landing_overlays.hpp"
#include "flight/obj_airplane.hpp"
#include "flight/obj_analog_stick.hpp"
#include "flight/target_jet.hpp"
#include "flight/throttle_boost.hpp"

namespace sortie {
namespace {

// In front of the ground and everything on it; the controls draw on the GUI layer.
constexpr double kJetDepth = -20;

}  // namespace

void register_flight_types() {
    auto& r = TypeRegistry::get();
    r.add<ObjAirplane>(kinds::kPlayerJet)
        .sprite("jet_f5_sp")
        .depth(kJetDepth)
        .collides({kinds::kWater, kinds::kGround, kinds::kLandingZone, kinds::kEnemyGunRound, kinds::kVehicles});
    r.add<TargetJet>("target_jet").sprite("target_jet_sp").depth(kJetDepth - 10);
    r.add<ContrulFast1>("contrul_fast1");
    r.add<SoliteAir>("solite_air").sprite("runway_sp").depth(-2).collides({kinds::kPlayerJet});
    r.add_plain(kinds::kLandingZone).sprite("landing_zone_sp").depth(-3);
    r.add<CharkhAir>("charkh_air").sprite("landing_gear_sp").depth(kJetDepth);
    r.add<ChatrObj>("chatr_obj").sprite("drag_chute_sp");
    r.add<EjectAnim1Obj>(kinds::kEjection).sprite("eject_pilot_sp").depth(kJetDepth - 1);
    r.add<ObjAnalogStick>("obj_analog_stick");
    r.add<ContrulFastUp>("contrul_fast_up");
    r.add<ContrulFast>("contrul_fast");
    r.add<SpeedJet>("speed_jet").sprite("speed_ring_sp").depth(kJetDepth + 1);
    r.add<FlloweMouse>("fllowe_mouse");
    r.add<ContrulPuy>("contrul_puy");
    // The jet makes its buttons, radar, blasts and effects as it goes, so
    // registering flight registers all of them and the ground they meet.
    register_battlefield_types();
    register_fx_types();
    register_weapon_types();
    register_radar_types();
    register_helicopter_types();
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
