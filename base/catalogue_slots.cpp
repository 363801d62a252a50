#include "base/catalogue_slots.hpp"

#include <algorithm>
#include <cmath>

#include "base/catalogue_tabs.hpp"
#include "base/piece_common.hpp"
#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/overlays.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// The first slots of the main items, defences and environment tabs each start
// the editor's piece registry afresh; all slots stand from the room's start,
// so the room opens with one empty map.
bool starts_registry(const net::PieceKind& r) {
    using T = net::CatalogueTab;
    return r.slot == 1 && (r.tab == T::main_items || r.tab == T::defence || r.tab == T::environment);
}

constexpr double kIconBox = 42;  // the icon fits a square this size inside the frame

}  // namespace

void CatalogueSlot::on_create() {
    const net::PieceKind& r = row();
    co = r.price;
    num = r.per_base;
    select = 0;
    item.reset();
    if (starts_registry(r)) mpObjects = PieceRegistry{};
}

void CatalogueSlot::on_room_start() {
    // The tenth slot of the main items (the reservoir's) opens the catalogue on that tab.
    if (row().tab == net::CatalogueTab::main_items && row().slot == 10) main_select = 1;
}

void CatalogueSlot::fields(FieldVisitor& v) {
    v("co", co)("num", num)("select", select);
    double it = static_cast<double>(item.id());
    v("item", it);
    if (const auto id = static_cast<std::int64_t>(it); id != item.id()) item = InstanceRef(game().find_id(id));
}

bool CatalogueSlot::usable() const {
    const net::PieceKind& r = row();
    const double coins = coin1.number();
    const double room = r.test == net::PriceTest::balance ? coins : coins - save_item;
    return co <= room + kEpsilon && num > 0 && tab_flag(r.tab) == 1;
}

void CatalogueSlot::press() {
    Game& g = game();
    const net::PieceKind& r = row();
    select = 1;
    if (r.family == net::PieceFamily::symbol && nmad_ok == 1) {
        g.dialogs().message(std::string(kOneSymbolMessage));
        select = 0;
        return;
    }
    const Point p = g.touch_room(0);
    Instance* piece = spawn(g, p.x, p.y, r.type);
    if (!piece) {
        select = 0;
        return;
    }
    item = InstanceRef(piece);
    if (!mpObjects) mpObjects.emplace();
    (*mpObjects)[piece->id()] = piece->id();
}

void CatalogueSlot::on_end_step() {
    if (!usable()) return;
    Game& g = game();
    const TouchPoint& t = g.touch(0);
    if (t.pressed && select == 0 &&
        geom::point_distance(t.gx, t.gy, slot_centre_x(row().slot), kSlotY) < kSlotRadius)
        press();
    Instance* piece = item.get();
    auto* held = dynamic_cast<BasePiece*>(piece);
    if (t.held && held && held->place == 1) {
        const Point p = g.touch_room(0);
        piece->x = p.x;
        piece->y = p.y;
    }
    if (t.released && piece) {
        select = 0;
        if (held) held->place = 0;
    }
}

void CatalogueSlot::on_draw_gui() {
    const net::PieceKind& r = row();
    if (tab_flag(r.tab) != 1) return;
    Game& g = game();
    const double cx = slot_centre_x(r.slot);
    g.alpha = 1;
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    // Caption, count, frame with the icon, price: top to bottom.
    g.font = g.font_index("fnt_ui_bold_small");
    g.colour = colors::white;
    const double w = g.text_width(r.caption);
    const double s = w > 64 ? 64 / w : 1;
    g.draw_text_ext(cx, kSlotY - kSlotRadius - 24, std::string(r.caption), s, s, 0);
    g.colour = Color{242, 193, 78};
    g.draw_text(cx, kSlotY - kSlotRadius - 10, number_text(num));
    g.draw_sprite(g.sprite_index("plan_n_sp"), 0, cx, kSlotY);
    const int icon = g.sprite_index(r.icon);
    if (const SpriteInfo* info = g.assets().sprite(icon)) {
        const double fit = kIconBox / std::max({info->width, info->height, 1.0});
        // Icons are drawn about their middle, whatever the piece's own origin.
        const double ox = (info->width / 2 - info->xorigin) * fit, oy = (info->height / 2 - info->yorigin) * fit;
        g.draw_sprite_ext(icon, 0, cx - ox, kSlotY - 4 - oy, fit, fit, 0, colors::white, 1);
    }
    g.font = g.font_index("fnt_ui_small");
    g.colour = colors::white;
    g.draw_text(cx, kSlotY + 19, "$ " + number_text(co));
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

void register_slot_types() {
    auto& reg = TypeRegistry::get();
    for (const net::PieceKind& k : net::kCatalogue) reg.add<CatalogueSlot>(k.slot_name).row(&k).depth(-1000);
}

}  // namespace sortie
