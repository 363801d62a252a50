#pragma once

namespace sortie {

// Flying's object types: obj_airplane, target_jet, contrul_fast1, solite_air,
// frod_obj, charkh_air, chatr_obj, eject_anim1_obj, obj_analog_stick,
// contrul_fast_up, contrul_fast, speed_jet, fllowe_mouse, contrul_puy.
// The jet meets the battlefield's ground and water, so register those too.
void register_flight_types();

}  // namespace sortie
