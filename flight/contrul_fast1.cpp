/*
 * Parks the room's jet at creation, draws a take-off button and starts the take-off roll on a tap,
 * while a second class answers the jet's contact with the ground. Both act through the jet's up_t
 * and the shared tekup, which decides what a contact means. Creation sets tekup to 0, and the
 * button is drawn only at that value.
 */
#include "flight/contrul_fast1.hpp"

#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/kinds.hpp"
#include "flight/obj_airplane.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

void ContrulFast1::on_create() {
    dea = 1;
    timer_set(0, 30);
    if (auto* jet = game().first_as<ObjAirplane>(kinds::kPlayerJet)) {
        // The room's jet stands parked until the player asks for the runway.
        jet->image_angle = 180;
        jet->image_yscale = -1;
        jet->joon = joonn.number();
        jet->chatr = 0;
        jet->up_t = kParked;
        jet->sped = 0;
        tekup = 0;
        jet->image_index = 0;
        jet->image_speed = 0;
        dea = 0;
    }
}

void ContrulFast1::on_timer(int /*n*/) {
    dea = 0;
    pp = 1;
}

void ContrulFast1::on_draw_gui() {
    Game& g = game();
    auto* jet = g.first_as<ObjAirplane>(kinds::kPlayerJet);
    // A tap moves up_t off kParked, and that alone hides the button, since pp stays 1.
    if (pp != 1 || !jet || !approx_eq(tekup, 0) || jet->up_t != kParked || !approx_eq(inactive, 0)) return;
    g.draw_sprite_ext(g.sprite_index("takeoff_button_sp"), 0, kX, kY, 1, 1, 0, colors::white, 0.7);
}

void ContrulFast1::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Tap) return;
    auto* jet = game().first_as<ObjAirplane>(kinds::kPlayerJet);
    if (dea != 0 || !jet || !approx_eq(inactive, 0) || !approx_eq(invent_view, 1)) return;
    if (geom::point_distance(e.gx, e.gy, kX, kY) >= kRadius) return;
    jet->up_t = kTakeoffRoll;
    dea = 1;
}

void SoliteAir::on_collision(Instance& other, int /*kind*/) {
    auto* jet = dynamic_cast<ObjAirplane*>(&other);
    if (!jet) return;
    Game& g = game();
    // Only contact at tekup 3 starts the landing roll.
    if (approx_eq(tekup, 3)) {
        jet->up_t = kLandingRoll;
        jet->engine_pitch(0.8);
        for (int puff = 0; puff < 2; ++puff)
            g.particles().effect(ParticleWorld::Effect::SmokeUp, jet->x, jet->y + 10, g.random().choice(0.0, 0.1, 0.3),
                                 colors::white, true);
    }
    // y grows downward, so each contact raises the jet by 2 px.
    jet->y -= 2;
}

}  // namespace sortie
