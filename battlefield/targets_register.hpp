#pragma once

namespace sortie {

// The structures and the target classes: abrams_obj1 and abrams_obj as
// parent types for the vehicles to come, magar1_obj with the structures.
void register_target_types();

}  // namespace sortie
