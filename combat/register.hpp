#pragma once

namespace sortie {

// The terrain every mover meets: t2_obj, t3_green_obj, com_obj, back_obj,
// contrul_value, ko10_obj, water_obj. ko10_obj names the player's jet
// obj_airplane as a partner, so the flight types must be registered before
// the first room starts.
void register_terrain_types();
// The blast objects, the sprite effects and the particle effects.
void register_fx_types();
// The player's ordnance: the flare, the bombs, the rockets and missiles, the
// gun rounds.
void register_ordnance_types();

}  // namespace sortie
