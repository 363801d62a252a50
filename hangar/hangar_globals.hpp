// The hangar's own globals: which panel is on screen, the upgrade progress
// the star indicators show, and the extra ammunition bought for the next
// run with the price of the next one of each kind. No save file feeds them.
#pragma once

#include "shell/shell_globals.hpp"

namespace sortie {

inline double number_air = 0;  // aircraft index of the panel on screen
inline double sell = 0;        // aircraft whose panel a speed button has just taken down

// Upgrade progress 0..1 of the six kinds, as the star indicators show it.
inline double image_alp_bomb = 0;
inline double image_alp_rakt = 0;
inline double image_alp_ter = 0;
inline double image_alp_khosh = 0;
inline double image_alp_hdaet = 0;
inline double image_alp_shild = 0;

// Extra ammunition for the next run: number_*_temp in the shell's globals.
// The price of the next extra of each kind.
inline double co_hda = 220;
inline double co_bom = 170;
inline double co_bom_a = 150;
inline double co_ract = 100;

}  // namespace sortie
