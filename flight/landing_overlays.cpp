#include "flight/landing_overlays.hpp"

#include <cmath>

#include "battlefield/terrain.hpp"
#include "engine/game.hpp"
#include "flight/kinds.hpp"

namespace sortie {

void CharkhAir::follow() {
    Instance* jet = game().first(kinds::kPlayerJet);
    if (!jet) {
        destroy();
        return;
    }
    depth = jet->depth;
    x = jet->x;
    y = jet->y;
    set_direction(jet->direction());
    image_angle = jet->image_angle;
    image_yscale = jet->image_yscale;
}

void ChatrObj::on_create() {
    // One step behind the ground: the runway and the ground in front of the
    // canopy hide whatever of it drags below their top.
    depth = kGroundDepth + 1;
    image_index = 0;
    image_speed = 0.07;  // opens, fills and collapses over most of a landing roll
}

void ChatrObj::on_end_step() {
    Instance* jet = game().first(kinds::kPlayerJet);
    if (!jet || std::floor(image_index) >= image_number() - 2) {
        destroy();
        return;
    }
    x = jet->x;
    y = jet->y;
}

}  // namespace sortie
