// The campaign's type names: the controllers of its modes.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

inline constexpr std::string_view kEndlessSpawner  = "creat_anime";  // the endless mode's spawner
inline constexpr std::string_view kStoryController = "manage_level";  // the story mode's controller

}  // namespace sortie::kinds
