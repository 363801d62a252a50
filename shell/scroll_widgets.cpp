/*
 * Implements a scroll bar with its slider, a plate that shows a number, and a row of avatar
 * pictures. The bar makes its slider once and gives it its scale and travel limits; from then on
 * the slider works from its own copies and the touch state. Registration ties these classes to
 * their object kinds and sprites, including the kinds that the bar and the avatar row create.
 */
#include "shell/scroll_widgets.hpp"

#include <cmath>

#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"

namespace sortie {

// For a bar at y 300 with a scaled height of 500 and a horizontal scale of 1, the slider travels
// from 125 to 275. It starts at the top, which agrees with its initial percentage of 100.
void ScrollBar::on_create() {
    Game& g = game();
    const SpriteInfo* info = sprite_index >= 0 ? g.assets().sprite(sprite_index) : nullptr;
    const double h = (info ? info->height : 0) * image_yscale;
    Instance* i = g.create(x, y, kinds::kScrollSlider);
    auto* s = dynamic_cast<ScrollSlider*>(i);
    if (!s) return;
    s->depth = depth - 1;
    s->image_xscale = image_xscale, s->image_yscale = image_yscale;
    s->topLimit = top_limit(y, h, image_xscale);
    s->bottomLimit = bottom_limit(y, h, image_xscale);
    s->y = s->topLimit;
}

void ScrollSlider::on_touch(const TouchEvent& e) {
    if (e.finger != 0) return;
    if (e.type == TouchEvent::Type::GlobalPress) {
        grabbed = true;
        // Keeps the distance between slider and finger, so the slider does not jump: at y 200 with
        // a press at 230, yy is -30, and a finger moved to 250 puts it at 220.
        yy = y - e.ry;
    } else if (e.type == TouchEvent::Type::GlobalRelease) {
        grabbed = false;
    }
}

void ScrollSlider::on_step() {
    Game& g = game();
    // Ends the grab when the finger is up even if no release event came.
    if (!g.touch_held(0)) grabbed = false;
    if (!grabbed) return;
    const double ty = g.gui_to_room(g.touch(0).gx, g.touch(0).gy).y + yy;
    if (ty > topLimit && ty < bottomLimit) y = ty;
    else if (ty < topLimit) y = topLimit;
    // At or past the bottom limit it stays where it is.
    if (topLimit != bottomLimit) percentage = std::round((y - bottomLimit) / (topLimit - bottomLimit) * 100);
}

void ScrollSlider::fields(FieldVisitor& v) {
    v("topLimit", topLimit)("bottomLimit", bottomLimit)("percentage", percentage)("grabbed", grabbed)("yy", yy);
}

void NumberPlate::on_create() {
    p = 0;
    image_xscale = 0;
}

void NumberPlate::on_draw() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("_4_sp_ledr"), 0, x, y);
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    g.draw_text(x, y, number_text(p));
    // The alignment belongs to the game, not to this plate, so it is set to left and top again for
    // whatever draws next.
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

void NumberPlate::fields(FieldVisitor& v) { v("p", p); }

void AvatarRow::on_create() {
    Game& g = game();
    for (int i = 0; i < kAvatars; ++i)
        if (Instance* a = g.create(50 + 100 * i, 50, kinds::kProfileRow)) {
            a->image_speed = 0;
            a->image_index = i;
        }
}

void register_scroll_widget_types() {
    auto& r = TypeRegistry::get();
    r.add<ScrollBar>(kinds::kScrollBar).sprite("scroll_bar_sp");
    r.add<ScrollSlider>(kinds::kScrollSlider).sprite("scroll_slider_sp");
    r.add<NumberPlate>(kinds::kNumberPlate).sprite("_4_sp_ledr");
    r.add<AvatarRow>(kinds::kAvatarRow).visible(false);
    r.add_plain(kinds::kProfileRow).sprite("profile_sprite");
}

}  // namespace sortie
