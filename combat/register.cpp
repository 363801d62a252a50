#include "combat/register.hpp"

#include "combat/blasts.hpp"
#include "combat/bombs.hpp"
#include "combat/effects.hpp"
#include "combat/guns.hpp"
#include "combat/ordnance.hpp"
#include "combat/particle_bursts.hpp"
#include "combat/rockets.hpp"
#include "engine/object_type.hpp"

namespace sortie {

void register_fx_types() {
    register_blast_types();
    register_effect_types();
    register_particle_types();
}

void register_ordnance_types() {
    TypeRegistry::get().add<PlayerFlare>("palse_obj").sprite("player_flare_sp");
    register_bomb_types();
    register_rocket_types();
    register_gun_types();
}

}  // namespace sortie
