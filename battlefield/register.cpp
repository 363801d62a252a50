#include "battlefield/register.hpp"

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/kinds.hpp"
#include "combat/damage.hpp"
#include "battlefield/targets_register.hpp"
#include "combat/register.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"

namespace sortie {

void register_battlefield_types() {
    register_terrain_types();
    register_target_types();
}

void register_battlefield_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    globals().add("score_anime", &score_anime);
    globals().add("poll_abor", &poll_abor);
}

}  // namespace sortie
