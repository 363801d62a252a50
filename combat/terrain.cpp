#include "combat/terrain.hpp"

#include "combat/kinds.hpp"
#include "engine/game.hpp"

namespace sortie {

void Obstacle::on_collision(Instance& other, int /*kind*/) {
    // The player's jet: its own end handler records where it was lost and
    // opens what follows.
    if (other.is(kinds::kPlayerJetFamily)) other.destroy();
}

}  // namespace sortie
