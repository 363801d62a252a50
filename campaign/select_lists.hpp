// The list builders of the level selects: each lays its cards out in one row
// when its room starts and hands them to a kinetic scroll list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "campaign/kinds.hpp"
#include "engine/instance.hpp"

namespace sortie {

// The n-th card (from 1) of a list's row of cards, or "" past its last.
using ListCardName = std::string_view (*)(int n);
std::string_view jet_level_card(int n);
std::string_view heli_level_card(int n);
std::string_view story_operation_card(int n);

struct ListBuilderRow {
    std::string_view type;
    ListCardName card;       // which cards, in row order
    std::string_view layer;  // the room layer the cards stand on
    double first_x, first_y;
    double step;             // from one card to the next
    double width;            // W: the row stays within room width - W .. W
    int count;
};
// clang-format off
inline constexpr std::array<ListBuilderRow, 3> kListBuilders = {{
    //  builder                  cards                  layer          first x, y  step  W      count
    {kinds::kJetLevelList,   jet_level_card,        "Instances",   64,  96,     192,  14800, 77},
    {kinds::kHeliLevelList,  heli_level_card,       "Instances",   64,  96,     192,  2000,  10},
    {kinds::kOperationList,  story_operation_card,  "Instances_2", 105, 143,    444,  1360,  3},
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
