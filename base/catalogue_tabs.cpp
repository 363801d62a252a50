/*
 * Draws the catalogue's tab buttons, finds a tab's row in kTabs and switches the active tab. A tap
 * writes two separate records: boundSprite on the buttons, which on_draw_gui reads for the
 * highlight, and the six flags, which select_tab sets through the rows' pointers.
 * register_tab_types gives each button type its row, so it has to run before a button is created.
 */
#include "base/catalogue_tabs.hpp"

#include <algorithm>

#include "base/register.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"

namespace sortie {

const TabRow& tab_row(net::CatalogueTab t) {
    for (const TabRow& r : kTabs)
        if (r.tab == t) return r;
    // Index 3 is the Main items row, so tab_flag has a flag to read even for a tab kTabs lacks.
    return kTabs[3];
}

double tab_flag(net::CatalogueTab t) { return *tab_row(t).flag; }

void select_tab(net::CatalogueTab t) {
    for (const TabRow& r : kTabs) *r.flag = r.tab == t ? 1 : 0;
}

void CatalogueTabButton::on_create() {
    // The editor opens on "Main items".
    boundSprite = row().tab == net::CatalogueTab::main_items ? 1 : 0;
    image_speed = 0;
}

void CatalogueTabButton::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Tap || e.finger != 0) return;
    const TabRow& r = row();
    if (e.gx < r.cx - kTabHalfWidth || e.gx > r.cx + kTabHalfWidth || e.gy < kTabHitTop || e.gy > kTabHitBottom)
        return;
    Game& g = game();
    for (const TabRow& o : kTabs)
        if (auto* b = g.first_as<CatalogueTabButton>(Kind(o.object))) b->boundSprite = o.tab == r.tab ? 1 : 0;
    boundSprite = 1;
    select_tab(r.tab);
}

void CatalogueTabButton::on_draw_gui() {
    Game& g = game();
    const TabRow& r = row();
    const bool active = boundSprite == 1;
    g.draw_sprite(g.sprite_index("select_item_sp"), active ? 1 : 0, r.cx, kTabY);
    g.font = g.font_index("fnt_ui_bold_small");
    g.colour = active ? colors::white : Color{150, 150, 150};
    g.alpha = 1;
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    const double w = g.text_width(r.caption);
    // Captions only shrink: one 115 wide gets 92 / 115 = 0.8, one 60 wide keeps 1.
    const double s = w > 92 ? 92 / w : 1;
    g.draw_text_ext(r.cx, (kTabHitTop + kTabHitBottom) / 2, std::string(r.caption), s, s, 0);
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

void register_tab_types() {
    auto& reg = TypeRegistry::get();
    for (const TabRow& r : kTabs) reg.add<CatalogueTabButton>(r.object).row(&r).depth(-1000);
    register_base_globals();
}

}  // namespace sortie
