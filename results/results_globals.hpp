// Per-mission values the result buttons put back to 0 that nothing else in
// the game has defined yet: the battlefield's count of disabled targets and
// the endless mode's copy of its progress. Plain numbers: no file feeds them.
#pragma once

namespace sortie {

inline double tamere = 0;    // disabled targets, kept by the battlefield
inline double timeeeer = 0;  // the endless spawner's progress, copied every 10 frames

// Puts these globals in the state dump. Safe to call more than once.
void register_results_globals();

}  // namespace sortie
