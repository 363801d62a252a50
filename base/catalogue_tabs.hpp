// The six tabs of the base editor's catalogue. Exactly one is active; the
// active one is kept in six tab flags, which the catalogue slots read every
// frame to know whether they are shown and answer touches.
#pragma once

#include <string_view>

#include "base/base_globals.hpp"
#include "base/kinds.hpp"
#include "engine/object_type.hpp"
#include "net/base_catalogue.hpp"

namespace sortie {

// The six tab flags (parchm_ass, asset_select, def_select, main_select,
// nmad_ass, other_ass) are base_globals.hpp's.

struct TabRow {
    std::string_view object;
    std::string_view caption;
    double cx;
    net::CatalogueTab tab;
    double* flag;
};

// Left to right on the screen.
// clang-format off
inline const TabRow kTabs[] = {
    {kinds::kFlagsTab,       "Flags",               151, net::CatalogueTab::flags,       &parchm_ass},
    {kinds::kEnvironmentTab, "Environmental items", 271, net::CatalogueTab::environment, &asset_select},
    {kinds::kDefenceTab,     "Defensive items",     391, net::CatalogueTab::defence,     &def_select},
    {kinds::kMainItemsTab,   "Main items",          510, net::CatalogueTab::main_items,  &main_select},
    {kinds::kSymbolsTab,     "symbols",             630, net::CatalogueTab::symbols,     &nmad_ass},
    {kinds::kOtherItemsTab,  "Other items",         750, net::CatalogueTab::other,       &other_ass},
};
// clang-format on

inline constexpr double kTabY = 363;
// The hit rectangle: centre x +/- 50, y 368 to 388, bounds included.
inline constexpr double kTabHalfWidth = 50, kTabHitTop = 368, kTabHitBottom = 388;

const TabRow& tab_row(net::CatalogueTab t);
// 1 while the tab is active.
double tab_flag(net::CatalogueTab t);
// Makes one tab active: its flag 1, the five others 0.
void select_tab(net::CatalogueTab t);

class CatalogueTabButton : public Instance {
public:
    int boundSprite = 0;  // 1 while highlighted

    void on_create() override;
    void on_gesture(const GestureEvent& e) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override { v("boundSprite", boundSprite); }

    const TabRow& row() const { return type().data<TabRow>(); }
};

void register_tab_types();

}  // namespace sortie
