/*
 * Registers the endless and pre-battle object types on each call, but the endless globals only on
 * the first.
 */
#include "campaign/endless_modes.hpp"

#include "campaign/endless.hpp"
#include "campaign/pre_battle.hpp"

namespace sortie {

void register_endless_modes() {
    register_endless_types();
    register_pre_battle_types();
    static bool globals_done = false;
    if (globals_done) return;
    globals_done = true;
    register_endless_globals();
}

}  // namespace sortie
