/*
 * Registers the blast, effect and particle types through one call, in that order.
 */
#include "flight/fx_register.hpp"

#include "flight/blasts.hpp"
#include "flight/effects.hpp"
#include "flight/particle_bursts.hpp"

namespace sortie {

void register_fx_types() {
    register_blast_types();
    register_effect_types();
    register_particle_types();
}

}  // namespace sortie
