#include "online/online_hub.hpp"

#include "engine/game.hpp"

namespace sortie {

void HubPieces::on_create() {
    visible = false;
    Game& g = game();
    for (const auto& r : kHubPieces) {
        const Kind k = Kind::find(r.type);
        if (k.valid() && !g.exists(k)) g.create(r.x, r.y, k);
    }
}

}  // namespace sortie
