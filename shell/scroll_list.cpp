/*
 * Records the caller's cards as consecutive rows of the shared objs vector and moves them as one.
 * The build function measures the outer edges of the cards and hands a slice of rows to a new
 * controller. Touch events note the press and start the fling, while on_step does the moving: it
 * turns the change in the controller's own x into a shift for its cards.
 */
#include "shell/scroll_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"

namespace sortie {

void scroolable_horizontal_list_create(Game& g, const std::vector<std::int64_t>& obj_list, double minimumX,
                                       double maximumX, double friction, int count) {
    int first = 0;
    // A new list's rows begin where the last list's end: if that one holds rows 0 to 4, its right
    // is 5 and the new rows start at 5.
    if (Instance* last = g.nth(kinds::kKineticScroller, g.count(kinds::kKineticScroller) - 1))
        first = static_cast<KineticScroller*>(last)->right;
    count = std::clamp(count, 0, static_cast<int>(obj_list.size()));
    if (static_cast<int>(objs.size()) < first + count) objs.resize(first + count);
    double minx = 0, maxx = 0;
    bool any = false;
    for (int n = 0; n < count; ++n) {
        Instance* card = g.find_id(obj_list[n]);
        ListRow& row = objs[first + n];
        row.card = InstanceRef(card);
        row.x = card ? card->x : 0;
        // A card that is gone still takes a row, so rows keep the order of obj_list, but it adds
        // nothing to the edges.
        if (!card) continue;
        double ox = 0, w = 0;
        // A card at x 300 with origin 50 and width 200 reaches from 250 to 450.
        if (const SpriteInfo* s = g.assets().sprite(card->sprite_index)) ox = s->xorigin, w = s->width;
        double l = card->x - ox, r = card->x + w - ox;
        minx = any ? std::min(minx, l) : l;
        maxx = any ? std::max(maxx, r) : r;
        any = true;
    }
    // The controller starts at x 0, equal to listPrevX, so its x is the row's offset from where
    // the caller placed it and the first step shifts nothing.
    auto* list = g.create_as<KineticScroller>(0, 0, kinds::kKineticScroller);
    if (!list) return;
    list->left = first;
    list->right = first + count;
    list->minimumX = minimumX;
    list->maximumX = maximumX;
    list->minx = minx;
    list->maxx = maxx;
    list->listFriction = std::clamp(friction, 1.0, 7.0) * 30 / kRoomSpeed;
}

void KineticScroller::on_create() { tekan = 0; }

void KineticScroller::on_timer(int n) {
    if (n != kReleaseTimer) return;
    tekan = 0;
    Game& g = game();
    int s = g.sound_index("rail_sound");
    if (s >= 0) g.audio().stop_sound(s);
}

void KineticScroller::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::GlobalPress) {
        if (pressed) return;  // one finger drives the list
        set_hspeed(0);
        pressed = 1;
        moved = 0;
        finger = e.finger;
        pressedX = e.gx;
        flistx = x;
    } else if (e.type == TouchEvent::Type::GlobalRelease) {
        if (!pressed || e.finger != finger) return;
        set_hspeed(lastSpeed);
        pressed = 0;
        timer_set(kReleaseTimer, kReleaseFrames);
    }
}

// With bounds -600 and 1400 and cards reaching from 100 to 1100, x may run from -700 to 300. If
// the row is wider than its bounds, the upper limit is raised to the lower one, since std::clamp
// needs them in order.
void KineticScroller::on_step() {
    Game& g = game();
    if (pressed && g.touch_held(finger)) {
        double delta = g.touch_gx(finger) - pressedX;
        // Once moved is set, the list follows the finger even back inside the threshold, until the
        // next press clears it.
        if (moved || std::fabs(delta) > kDragThreshold) {
            int s = g.sound_index("rail_sound");
            if (s >= 0 && !g.audio().is_sound_playing(s)) play_at_sound_volume(g, "rail_sound");
            tekan = 1;
            x = flistx + delta;
            moved = 1;
        }
    }
    // The leftmost card's left edge stays at or right of minimumX, the
    // rightmost card's right edge at or left of maximumX.
    x = std::clamp(x, minimumX - minx, std::max(minimumX - minx, maximumX - maxx));
    if (!approx_eq(x, listPrevX)) {
        double shift = x - listPrevX;
        for (int n = left; n < right && n < static_cast<int>(objs.size()); ++n) {
            ListRow& row = objs[n];
            row.x += shift;
            if (Instance* card = row.card.get()) card->x = row.x;
        }
    }
    // Taken after the clamp, so a drag held against a bound leaves 0 here and its release starts
    // no fling.
    lastSpeed = x - listPrevX;
    listPrevX = x;
    friction = listFriction;
}

void KineticScroller::fields(FieldVisitor& v) {
    v("left", left)("right", right)("minimumX", minimumX)("maximumX", maximumX)("minx", minx)("maxx", maxx);
    v("listFriction", listFriction)("listPrevX", listPrevX)("lastSpeed", lastSpeed)("pressed", pressed);
    v("moved", moved)("pressedX", pressedX)("flistx", flistx);
}

}  // namespace sortie
