// Combat values that several subsystems share and no save file feeds.
#pragma once

namespace sortie {

// Mission score: kill rewards add their points, the flight HUD puts it back
// to 0 when a mission starts and the endless spawner does at its start.
inline double score_anime = 0;

}  // namespace sortie
