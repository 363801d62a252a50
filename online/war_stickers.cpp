#include "online/war_stickers.hpp"

#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "shell/menu_common.hpp"
#include "shell/scroll_list.hpp"

namespace sortie {

const StickerRow& WarSticker::row() const { return type().data<StickerRow>(); }

void WarSticker::on_create() {
    const StickerRow& r = row();
    image_index = r.number;
    image_speed = 0;
    if (r.sets_x) x = r.x;
    // The banner makes the first sticker first: every victory starts with none.
    if (r.number == 1) sticker_number_select = 0;
    scale = 1;
}

void WarSticker::on_step() {
    if (sticker_number_select != row().number) scale = 1;
    image_xscale = image_yscale = scale;
}

void WarSticker::on_draw() {
    if (row().in_room) draw_self();
}

void WarSticker::on_draw_gui() {
    if (row().in_room) return;
    Game& g = game();
    g.draw_sprite_ext(sprite_index, row().number, x, y, scale, scale, 0, colors::white, 1);
}

void WarSticker::on_gesture(const GestureEvent& e) {
    if (row().in_room || e.type != GestureEvent::Type::Tap) return;
    // The drag flag of the scroll lists is not asked here.
    if (geom::point_distance(e.gx, e.gy, x, y) < kTapRadius) choose();
}

void WarSticker::on_touch(const TouchEvent& e) {
    // The release is delivered only when it lies on the picture.
    if (!row().in_room || e.type != TouchEvent::Type::Release || tekan != 0) return;
    choose();
}

void WarSticker::choose() {
    sticker_number_select = row().number;
    scale = kChosenScale;
    image_xscale = image_yscale = scale;
    play_click(game());
}

void WarSticker::fields(FieldVisitor& v) { v("scale", scale); }

}  // namespace sortie
