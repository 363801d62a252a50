/*
 * Scrolls and zooms the view of the base and plots its pieces on a radar. A touch on a page strip
 * moves the target point during the step; the camera eases towards that point in the end step and
 * writes the result to view 0. The radar measures from the target point, not from the camera, so
 * its blips shift as soon as the target moves.
 */
#include "base/base_camera.hpp"

#include <algorithm>
#include <cmath>

#include "base/kinds.hpp"
#include "engine/game.hpp"
#include "engine/overlays.hpp"
#include "net/base_catalogue.hpp"

namespace sortie {

namespace {
// Null when the room has no target; callers test for that.
Instance* target_point(Game& g) { return g.first(kinds::kBaseViewTarget); }
}  // namespace

void BaseViewTarget::on_create() {
    x = game().view(0).x / 2;
    y = 1200;
}

void BasePageStrips::on_step() {
    Game& g = game();
    if (g.first_released() == 0) left_alpha = right_alpha = 0.4;
    if (!g.touch_held(0)) return;
    const double gx = g.touch_gx(0), gy = g.touch_gy(0);
    const bool left = on_left(gx, gy), right = on_right(gx, gy);
    // A finger that slides off a strip changes nothing, so the strip stays lit until the finger
    // lifts.
    if (!left && !right) return;
    if (Instance* t = target_point(g)) t->x = g.touch_room(0).x;
    left_alpha = left ? 1 : 0.4;
    right_alpha = right ? 1 : 0.4;
}

void BasePageStrips::on_draw_gui() {
    Game& g = game();
    const int spr = g.sprite_index("page_button_sp");
    g.draw_sprite_ext(spr, 0, 35, 218, 1, 1, 0, colors::white, left_alpha);
    g.draw_sprite_ext(spr, 0, 854, 218, -1, 1, 0, colors::white, right_alpha);
}

void BaseCamera::on_create() {
    Game& g = game();
    // The unzoomed size is kept because on_end_step overwrites the view's size; reading it back
    // from there would compound the zoom.
    default_w = view_w = g.view(0).w;
    default_h = view_h = g.view(0).h;
    // The base is built with the finger resting: keep the screen on.
    if (g.services().system) g.services().system->keep_screen_on(true);
}

void BaseCamera::on_end_step() {
    Game& g = game();
    if (Instance* t = target_point(g)) {
        // Covers a twentieth of the remaining gap each frame: a gap of 200 closes by 10, then by
        // 9.5.
        x += (t->x + 220 - x) / 20;
        y += (t->y + 120 - y) / 10;
    }
    view_w += (default_w * kZoom - view_w) / 25;
    view_h += (default_h * kZoom - view_h) / 25;
    // The max keeps the upper limit from falling below the lower one, which std::clamp does not
    // allow. With view_w 1170 in a room 1200 wide the limits would be 617 and 583; both become 617
    // and the camera holds still there.
    x = std::clamp(x, view_w / 2 + kBorder, std::max(view_w / 2 + kBorder, g.room_width() - view_w / 2 - kBorder));
    y = std::clamp(y, view_h / 2 + kBorder, std::max(view_h / 2 + kBorder, g.room_height() - view_h / 2 - kBorder));
    View& v = g.view(0);
    v.w = view_w;
    v.h = view_h;
    v.x = x - view_w / 2;
    v.y = y - view_h / 2;
}

void BaseRadar::on_create() { range = game().view(0).w + 8000; }

// Scales distance so that `range` lands on kRadius: with range 8900, an object 4450 to the right
// of the target gives r 150 and a blip at (235, 50). On false, gx and gy are left unset.
bool BaseRadar::blip_at(double ox, double oy, double& gx, double& gy) const {
    Instance* t = target_point(game());
    if (!t) return false;
    const double dx = ox - t->x, dy = oy - t->y;
    const double r = kRadius * std::hypot(dx, dy) / range;
    if (r > kRadius) return false;
    const double a = std::atan2(-dy, dx);  // counterclockwise, screen y down
    gx = kCx + r * std::cos(a);
    gy = kCy - r * std::sin(a);
    return true;
}

void BaseRadar::on_draw_gui() {
    Game& g = game();
    const int spr = g.sprite_index("ground_radar_sp");
    // Four kinds: main items, defences, the symbol, and everything else the
    // catalogue sells (flags, scenery, other items).
    for (const net::PieceKind& k : net::kCatalogue) {
        const Kind kind(k.type);
        const int frame = k.family == net::PieceFamily::main_item ? 0
                          : k.family == net::PieceFamily::defence ? 1
                          : k.family == net::PieceFamily::symbol  ? 2
                                                                  : 3;
        for (Instance* i : g.all(kind)) {
            if (i->type_name() != k.type) continue;  // a derived type has its own row
            double gx, gy;
            if (blip_at(i->x, i->y, gx, gy)) g.draw_sprite(spr, frame, gx, gy);
        }
    }
}

}  // namespace sortie
