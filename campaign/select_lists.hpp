// The list builders of the level selects: each lays its cards out in one row
// when its room starts and hands them to a kinetic scroll list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"

namespace sortie {

struct ListBuilderRow {
    std::string_view type;
    bool heli;               // which campaign's cards, in level order
    std::string_view layer;  // the room layer the cards stand on
    double first_x, first_y;
    double step;             // from one card to the next
    double width;            // W: the row stays within room width - W .. W
    int count;
};
// clang-format off
inline constexpr std::array<ListBuilderRow, 2> kListBuilders = {{
    //  builder              heli   layer        first x, y  step  W      count
    {"obj_con_drag",      false, "Instances",  64, 96,     192,  14800, 77},
    {"obj_con_drag_hava", true,  "Instances",  64, 96,     192,  2000,  10},
}};
// clang-format on
inline constexpr double kListFriction = 5;

class ListBuilder : public Instance {
public:
    std::vector<std::int64_t> obj_list;  // the cards' ids, in row order

    void on_create() override;
    void on_draw() override {}
};

void register_select_list_types();

}  // namespace sortie
