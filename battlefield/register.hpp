#pragma once

namespace sortie {

// The battlefield's object types built so far: t2_obj, ko10_obj, water_obj.
// ko10_obj names the player's jet obj_airplane as a partner, so the flight
// types must be registered before the first room starts.
void register_battlefield_types();

}  // namespace sortie
