#include "flight/ejection.hpp"

#include "engine/game.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"

namespace sortie {
namespace {

// A timer set from a handler runs its full length only when its number is
// below the setter's: the rest of this frame's timers are still to count.
enum Timer : int { kDown = 0, kJetEnds, kChuteOpen };

}  // namespace

ResultPanel ejection_panel_for(double a, std::string_view room) {
    if (a > 25 || room == kWarRoom) return ResultPanel::GameOver;
    return ResultPanel::Continue;
}

void PilotEjection::on_create() {
    Game& g = game();
    motion_set(g.random().choice(45.0, 90.0, 135.0), g.random().real(0.5, 2));
    a = g.random().real(0, 100);
    g.particles().effect(ParticleWorld::Effect::Smoke, x, y, 1, colors::white, true);
    image_index = 0;
    image_speed = 0.25;  // seat and rocket, then the canopy opens on the 20th frame
    timer_set(kJetEnds, 10);
    timer_set(kChuteOpen, 20);
}

void PilotEjection::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kJetEnds:
            if (Instance* jet = g.first(kinds::kPlayerJet)) jet->destroy();
            break;
        case kChuteOpen:
            image_speed = 0;
            gravity = 0.01;
            timer_set(kDown, 60);
            break;
        case kDown:
            motion_set(direction(), 0);
            gravity = 0;
            open_end_panel(g, ejection_panel_for(a, g.room_name()));
            break;
        default: break;
    }
}

}  // namespace sortie
