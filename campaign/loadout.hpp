// The mission loadout: what the player's aircraft starts a mission with.
// Every screen that fills it goes through the one copy and the one save
// here, and differs from the others only as its row of kLoadoutWriters says.
#pragma once

#include <array>
#include <string_view>

#include "campaign/kinds.hpp"
#include "shell/shell_globals.hpp"

namespace sortie {

class Game;

// The extras bought for the next run (number_*_temp) live with the shell's globals.

// Which aircraft stats a writer copies into the loadout globals first.
enum class LoadoutCopy {
    None,         // saves the globals as they stand
    Every,        // aircraft 0..10, each its own stats
    NoCobraBombs, // aircraft 0..10, but the Cobra (9) carries no bombs and no cluster bombs
    JetsOnly,     // aircraft 0..8; with a helicopter selected the globals stay
};
enum class Extras { Zeroed, Added };

struct LoadoutWriter {
    std::string_view writer;
    LoadoutCopy copy;
    Extras extras;
};
// clang-format off
inline constexpr std::array<LoadoutWriter, 7> kLoadoutWriters = {{
    //  writer                 copy                        extras
    {kinds::kLevelPlayButton,  LoadoutCopy::NoCobraBombs,  Extras::Zeroed},  // a level card's Play, on the press
    {kinds::kEndlessButton,    LoadoutCopy::Every,         Extras::Zeroed},  // endless-mode button, on creation
    {kinds::kMapPoints[1],     LoadoutCopy::JetsOnly,      Extras::Zeroed},  // map point of level 1, on creation
    {kinds::kMapCamera,        LoadoutCopy::None,          Extras::Zeroed},  // map camera target, on creation
    {kinds::kTotalStars,       LoadoutCopy::None,          Extras::Zeroed},  // total-stars counter, on creation
    {kinds::kPreBattlePlay,    LoadoutCopy::None,          Extras::Added},   // endless pre-battle Play
    {kinds::kBriefingPlay,     LoadoutCopy::None,          Extras::Added},   // briefing Play
}};
// clang-format on

// Sets the loadout globals from the selected aircraft's stats by the rule.
void loadout_copy(LoadoutCopy rule);
// Writes "457_q1.dat" whole from the loadout globals and the extras
// (zeroed first when asked).
bool loadout_save(Game& g, Extras extras);
// The copy and the save of that writer's row; false for an unknown writer.
bool write_loadout(Game& g, std::string_view writer);

void register_loadout_globals();

}  // namespace sortie
