// The globals that flying owns: no save file feeds them, so they are plain
// numbers. The flight phase, the landings counter, the pause flag, the input
// guard and the reward guard are the saved state's (shell/saved_state.hpp).
#pragma once

namespace sortie {

inline double sokht = 100;             // fuel 0..100; the HUD fills it when a mission starts
inline double x_air = 0;               // where the jet was created or lost; a continue comes back there
inline double number_missile_c = 0;    // bombs + rockets + guided missiles + cluster bombs left
inline double number_flar = 0;         // flares left
inline double speed_p_h = 0;           // throttle level of the last drag (the helicopter's target)
inline double x_control = 0;           // knob of the stick, GUI coordinates
inline double y_control = 0;
inline double displae_control = 0;     // 1 while the stick is shown and takes touches
inline double padash_gameover = 0;     // war reward the result screens report and pay
inline double win_star = 0;            // stars of the attack, less one
inline double up_hil = 0;              // 1 while the helicopter is in the air, 0 on the ground
inline double frod = 0;                // 1 from a touchdown on the pad with spent ammunition until the reload

// Puts these globals in the state dump. Safe to call more than once.
void register_flight_globals();

}  // namespace sortie
