#include "combat/register.hpp"

#include "combat/blasts.hpp"
#include "combat/effects.hpp"
#include "combat/particle_bursts.hpp"

namespace sortie {

void register_fx_types() {
    register_blast_types();
    register_effect_types();
    register_particle_types();
}

}  // namespace sortie
