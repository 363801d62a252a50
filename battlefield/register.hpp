#pragma once

namespace sortie {

// The battlefield's object types: the terrain (combat's) and the targets.
void register_battlefield_types();
// The targets alone: the structures, the vehicle classes abrams_obj1 and
// abrams_obj with their members, the stationary targets and the guns, the
// missiles and their launchers, and the aircraft and soldiers of both sides.
void register_target_types();

}  // namespace sortie
