// The online hub `room_network2`: the pieces other parts of the game bring
// to it are set out here when they are in the game, so the hub's room file
// names only what online play itself holds.
#pragma once

#include <array>
#include <string_view>

#include "base/kinds.hpp"
#include "engine/instance.hpp"

namespace sortie {

struct HubPieceRow {
    std::string_view type;
    double x, y;
};
// clang-format off
inline constexpr std::array<HubPieceRow, 6> kHubPieces = {{
    //  type                        x     y
    {kinds::kCreateBaseButton,    190,  290},  // build a base (free)
    {kinds::kEditBaseButton,      450,  290},  // edit the stored base
    {kinds::kEditVideoButton,     450,  362},  //   the same for a rewarded video
    {kinds::kPracticeBaseButton,  710,  290},  // practice attack on it
    {kinds::kPracticeVideoButton, 710,  362},  //   the same for a rewarded video
    // The hub's way back, the editor's button; the profile header holds the
    // top-left corner here, so it stands where the other screens' back is.
    {kinds::kEditorBackButton,     46,  459},
}};
// clang-format on

class HubPieces : public Instance {
public:
    void on_create() override;
};

}  // namespace sortie
