// The type names of the engine showcase.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

inline constexpr std::string_view kDemoJet    = "demo_jet";  // the jet that crosses the showcase, lap after lap
inline constexpr std::string_view kDemoTank   = "demo_tank";  // the tank that drives across
inline constexpr std::string_view kDemoCloud  = "demo_cloud";  // a drifting cloud
inline constexpr std::string_view kDemoGround = "demo_ground";  // the solid ground
inline constexpr std::string_view kDemoLabel  = "demo_label";  // the caption with the frame count

}  // namespace sortie::kinds
