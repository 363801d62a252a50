#include "battlefield/targets_register.hpp"

#include "battlefield/blast_targets.hpp"
#include "combat/damage.hpp"
#include "battlefield/drone_heli.hpp"
#include "battlefield/enemy_jets.hpp"
#include "battlefield/missile_sites.hpp"
#include "battlefield/missiles.hpp"
#include "battlefield/ordnance_targets.hpp"
#include "battlefield/props.hpp"
#include "battlefield/stationary.hpp"
#include "battlefield/structures.hpp"
#include "battlefield/infantry.hpp"
#include "battlefield/turrets.hpp"
#include "battlefield/vehicles.hpp"
#include "battlefield/warships.hpp"
#include "battlefield/wingman.hpp"
#include "combat/register.hpp"
#include "engine/object_type.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

void register_target_types() {
    register_family_kinds();
    register_structure_types();
    // The vehicle classes abrams_obj1 and abrams_obj with their members, the
    // stationary targets and the guns; the missiles, their launchers and the
    // aircraft of both sides.
    register_vehicle_types();
    register_stationary_types();
    register_turret_types();
    register_missile_types();
    register_missile_site_types();
    register_enemy_jet_types();
    register_drone_heli_types();
    register_wingman_types();
    register_warship_types();
    register_infantry_types();
    register_blast_target_types();
    register_prop_types();
    register_ordnance_targets();
}

}  // namespace sortie
