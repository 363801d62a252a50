// The online hub `room_network2`: the pieces other parts of the game bring
// to it are set out here when they are in the game, so the hub's room file
// names only what online play itself holds.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"

namespace sortie {

struct HubPieceRow {
    std::string_view type;
    double x, y;
};
// clang-format off
inline constexpr std::array<HubPieceRow, 3> kHubPieces = {{
    //  type               x     y
    {"creat_cite_obj",   190,  300},  // build a base (free)
    {"edit_cite_obj",    450,  300},  // edit the stored base
    {"manovr_cite_obj",  710,  300},  // practice attack on it
}};
// clang-format on

class OnlineHubPieces : public Instance {
public:
    void on_create() override;
};

}  // namespace sortie
