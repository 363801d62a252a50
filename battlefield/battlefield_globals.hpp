// Battlefield values that several subsystems share and no save file feeds.
#pragma once

#include "combat/combat_globals.hpp"  // score_anime

namespace sortie {

// The broken-bridge flag: 1 once a bridge of the room has broken, and driving
// vehicles turn back at the bridge from then on.
inline double poll_abor = 0;

// Puts these globals in the state dump. Safe to call more than once.
void register_battlefield_globals();

}  // namespace sortie
