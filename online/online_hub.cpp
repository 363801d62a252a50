/*
 * When created, hides itself and creates each listed hub piece that doesn't exist yet.
 */
#include "online/online_hub.hpp"

#include "engine/game.hpp"

namespace sortie {

void HubPieces::on_create() {
    visible = false;
    Game& g = game();
    for (const auto& r : kHubPieces) {
        if (const Kind k(r.type); !g.exists(k)) g.create(r.x, r.y, k);
    }
}

}  // namespace sortie
