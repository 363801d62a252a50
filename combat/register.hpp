#pragma once

namespace sortie {

// The blast objects, the sprite effects and the particle effects.
void register_fx_types();
// The player's ordnance: the flare, the bombs, the rockets and missiles, the
// gun rounds.
void register_ordnance_types();

}  // namespace sortie
