/*
 * Each end step picks a goal from the aim point and the flown aircraft's heading, eases position
 * and view size towards their goals, clamps to the room and then writes view 0. Size is eased
 * before the clamp, which needs the current half-width and half-height. While inactive is non-zero
 * the camera stops following and the zoom goal returns to 1, yet easing and clamping go on. The
 * clean-up runs apart from this, on a timer that re-arms itself.
 */
#include "flight/flight_camera.hpp"

#include <algorithm>

#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr int kCleanup = 0;

bool flying_left(double dir) { return dir > 90 && dir < 270; }

}  // namespace

// Smaller y is higher, so the bands run from widest to narrowest and the first match wins: y 700
// gives 2 in a story operation, 1.5 elsewhere.
double FlightCamera::jet_zoom(double y, bool story) {
    if (story) {
        if (y < 324) return 2.7;
        if (y < 622) return 2.6;
        if (y < 900) return 2;
        if (y < 1600) return 1.6;
        return 1.1;
    }
    if (y < 260) return 2;
    if (y < 622) return 1.8;
    if (y < 1200) return 1.5;
    return 1;
}

double FlightCamera::heli_zoom(double y) {
    if (y < 260) return 2.5;
    if (y < 622) return 2.4;
    if (y < 907) return 2.1;
    return 1;
}

bool FlightCamera::stray(double x, double y, double room_width) {
    return y > 2300 || y < -2200 || x > room_width + 600 || x < -700;
}

void FlightCamera::on_create() {
    Game& g = game();
    default_w = view_w = g.view(0).w;
    default_h = view_h = g.view(0).h;
    zoomLevel = 1;
    if (g.services().system) g.services().system->keep_screen_on(true);
    timer_set(kCleanup, 50);
}

void FlightCamera::on_end_step() {
    Game& g = game();
    if (approx_eq(inactive, 0)) {
        Instance* jet = the_jet(g);
        Instance* heli = g.first(kinds::kPlayerHelicopter);
        Instance* aim = g.first(kinds::kAimPoint);
        const bool jet_active = jet && approx_eq(hilecopter_truee, 0);
        const bool heli_active = heli && approx_eq(hilecopter_truee, 1);
        if (aim && (jet_active || heli_active)) {
            double gx, gy;
            if (jet_active) {
                gx = aim->x + (flying_left(jet->direction()) ? -220 : 220);
                gy = aim->y + 120;
            } else {
                // zoomLevel still holds the previous step's value here; this step's is chosen
                // further down.
                const double lead = approx_eq(zoomLevel, 1) ? 220 : 620;
                const bool left = flying_left(heli->direction());
                gx = aim->x + (left ? -lead : lead);
                gy = (left ? heli->y : aim->y) + 120;
            }
            x += (gx - x) / 20;
            y += (gy - y) / 10;
        }
        if (jet_active) {
            // With zoom_on_off at another value the jet keeps its last zoomLevel.
            if (approx_eq(zoom_on_off.number(), 1))
                zoomLevel = approx_eq(tekup, 1) ? jet_zoom(jet->y, in_mode(g, ModeController::Story)) : 1;
        } else if (heli_active) {
            zoomLevel = approx_eq(tekup, 1) ? heli_zoom(heli->y) : 1;
        }
    } else {
        zoomLevel = 1;
    }
    view_w += (default_w * zoomLevel - view_w) / 25;
    view_h += (default_h * zoomLevel - view_h) / 25;
    const double rw = g.room_width(), rh = g.room_height();
    // std::clamp needs its low bound not above its high one, so a view too wide for the room pins
    // both: width 900 in a room of 800 gives 482 twice.
    x = std::clamp(x, view_w / 2 + kMargin, std::max(view_w / 2 + kMargin, rw - view_w / 2 - kMargin));
    y = std::clamp(y, view_h / 2 + kMargin, std::max(view_h / 2 + kMargin, rh - view_h / 2 - kMargin));
    View& v = g.view(0);
    v.w = view_w;
    v.h = view_h;
    v.x = x - view_w / 2;
    v.y = y - view_h / 2;
}

void FlightCamera::on_timer(int /*n*/) {
    Game& g = game();
    const double w = g.room_width();
    for (Instance* i : g.all(Kind::all()))
        if (i->exists() && stray(i->x, i->y, w)) {
            // A target that wandered off was nobody's kill: it goes unpaid.
            if (auto* t = dynamic_cast<Target*>(i)) t->lose();
            else i->destroy();
        }
    timer_set(kCleanup, 100);
}

void FlightCamera::fields(FieldVisitor& v) { v("zoomLevel", zoomLevel)("view_w", view_w)("view_h", view_h); }

}  // namespace sortie
