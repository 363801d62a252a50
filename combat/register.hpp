#pragma once

namespace sortie {

// The families the libraries above fill (see combat/kinds.hpp). Each
// registration below that meets them registers them too, so a test that
// registers one part of the fight finds them.
void register_family_kinds();
// The terrain every mover meets: t2_obj, t3_green_obj, com_obj, back_obj,
// contrul_value, ko10_obj, water_obj. ko10_obj meets the player's jet.
void register_terrain_types();
// The blast objects, the sprite effects and the particle effects.
void register_fx_types();
// The player's ordnance: the flare, the bombs, the rockets and missiles, the
// gun rounds.
void register_ordnance_types();

}  // namespace sortie
