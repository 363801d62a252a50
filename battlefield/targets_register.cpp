#include "battlefield/targets_register.hpp"

#include "battlefield/damage.hpp"
#include "battlefield/stationary.hpp"
#include "battlefield/structures.hpp"
#include "battlefield/turrets.hpp"
#include "battlefield/vehicles.hpp"
#include "engine/object_type.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

void register_target_types() {
    register_structure_types();
    // The vehicle classes abrams_obj1 and abrams_obj with their members, the
    // stationary targets and the guns. Classes of later types stand reserved.
    register_vehicle_types();
    register_stationary_types();
    register_turret_types();
    for (auto name : {"mig23_obj", "character_ract_obj"}) reserve_type(name);
}

}  // namespace sortie
