// The results' type names: the panels that end a flight.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

inline constexpr std::string_view kWonPanel      = "win_obj1";  // the won panel
inline constexpr std::string_view kGameOverPanel = "game_over_plan";  // the game-over panel

}  // namespace sortie::kinds
