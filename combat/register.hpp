#pragma once

namespace sortie {

// The blast objects, the sprite effects and the particle effects.
void register_fx_types();

}  // namespace sortie
