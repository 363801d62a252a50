/*
 * Keeps the aim point 100 px ahead of whichever craft is being flown, placing it afresh every
 * step, and hides it when the craft that the helicopter flag calls for is absent.
 */
#include "flight/target_jet.hpp"

#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr double kLead = 100;

void ahead_of(Instance& self, const Instance& craft) {
    const double a = craft.image_angle;
    // A mirrored craft points against its angle: at angle 0 and x 500 the point lands at 400
    // instead of 600.
    if (craft.image_xscale > 0) {
        self.x = craft.x + geom::lengthdir_x(kLead, a);
        self.y = craft.y + geom::lengthdir_y(kLead, a);
    } else {
        self.x = craft.x - geom::lengthdir_x(kLead, a);
        self.y = craft.y - geom::lengthdir_y(kLead, a);
    }
}

}  // namespace

void TargetJet::on_step() {
    Game& g = game();
    visible = target_visible.number() != 0;
    Instance* jet = the_jet(g);
    Instance* heli = g.first(kinds::kPlayerHelicopter);
    if (jet && approx_eq(hilecopter_truee, 0)) {
        ahead_of(*this, *jet);
    } else if (heli && approx_eq(hilecopter_truee, 1)) {
        ahead_of(*this, *heli);
    } else {
        visible = false;
    }
}

}  // namespace sortie
