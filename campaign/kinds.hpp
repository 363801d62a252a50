// The campaign's type names: the controllers of its modes.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

inline constexpr std::string_view kEndlessSpawner  = "creat_anime";  // the endless mode's spawner
inline constexpr std::string_view kStoryController = "manage_level";  // the story mode's controller

// The map, the briefings and the buttons that start a battle.
inline constexpr std::string_view kLevelPlayButton  = "play_level_obj";  // the play button of a level's card
inline constexpr std::string_view kMapCamera        = "mouse_follove";  // the camera of the map
inline constexpr std::string_view kPreBattlePlay    = "play_obj_ui1";  // the play button before a battle
inline constexpr std::string_view kGiftBattleButton = "object602";  // the button that starts the gift battle
inline constexpr std::string_view kBriefingPlay     = "playe_missile_obj";  // the play button of a briefing
inline constexpr std::string_view kTotalStars       = "control_bomb1_obj1";  // the counter of the stars won

}  // namespace sortie::kinds
