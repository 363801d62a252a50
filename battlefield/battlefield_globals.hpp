// Battlefield values that several subsystems share and no save file feeds.
#pragma once

namespace sortie {

// Mission score: kill rewards add their points, the flight HUD puts it back
// to 0 when a mission starts and the endless spawner does at its start.
inline double score_anime = 0;

// The broken-bridge flag: 1 once a bridge of the room has broken, and driving
// vehicles turn back at the bridge from then on.
inline double poll_abor = 0;

// Puts these globals in the state dump. Safe to call more than once.
void register_battlefield_globals();

}  // namespace sortie
