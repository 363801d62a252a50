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
inline constexpr std::array<HubPieceRow, 6> kHubPieces = {{
    //  type               x     y
    {"creat_cite_obj",   190,  290},  // build a base (free)
    {"edit_cite_obj",    450,  290},  // edit the stored base
    {"ads_cite_ob",      450,  362},  //   the same for a rewarded video
    {"manovr_cite_obj",  710,  290},  // practice attack on it
    {"ads_manovr_v",     710,  362},  //   the same for a rewarded video
    // The hub's way back, the editor's button; the profile header holds the
    // top-left corner here, so it stands where the other screens' back is.
    {"ui_draq_obj_back",  46,  459},
}};
// clang-format on

class HubPieces : public Instance {
public:
    void on_create() override;
};

}  // namespace sortie
