/*
 * Gathers the registration of the battlefield's object types and named globals behind a few entry
 * points. Registering the battlefield runs the terrain first and then the targets, and the target
 * routine can also be called alone. Family kinds are entered ahead of the target types.
 */
#include "battlefield/register.hpp"

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/blast_targets.hpp"
#include "battlefield/drone_heli.hpp"
#include "battlefield/enemy_jets.hpp"
#include "battlefield/infantry.hpp"
#include "battlefield/missile_sites.hpp"
#include "battlefield/missiles.hpp"
#include "battlefield/ordnance_targets.hpp"
#include "battlefield/props.hpp"
#include "battlefield/stationary.hpp"
#include "battlefield/structures.hpp"
#include "battlefield/turrets.hpp"
#include "battlefield/vehicles.hpp"
#include "battlefield/warships.hpp"
#include "battlefield/wingman.hpp"
#include "combat/register.hpp"
#include "engine/game.hpp"

namespace sortie {

void register_battlefield_types() {
    register_terrain_types();
    register_target_types();
}

void register_target_types() {
    register_family_kinds();
    register_structure_types();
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

void register_battlefield_globals() {
    // The flag is set on the first call, so a later call returns before adding the same names
    // twice. The globals are handed over by address, under the names given here.
    static bool done = false;
    if (done) return;
    done = true;
    globals().add("score_anime", &score_anime);
    globals().add("poll_abor", &poll_abor);
}

}  // namespace sortie
