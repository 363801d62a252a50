// The war side of the result screens. A war on a rival is settled by the
// war state's end_current_war on every path; what the banners add is the
// mark of a shown victory, which must never be taken back as a loss.
#pragma once

#include "shell/war_state.hpp"

namespace sortie {

class Game;

// 1 from the moment a war's victory banner comes up with a rival set until
// its continue tap (or the game's end) has reported the win and paid it.
// While it is 1 the war is won: whatever ends the game must not report it
// as lost nor take the stake; the banner settles it on the game's end.
inline double war_won_pending = 0;

// The victory of a war settled: the win reported with the chosen sticker,
// the reward paid and saved, the rival cleared. Nothing when no rival is
// set or the win was settled already.
void settle_war_victory(Game& g);

}  // namespace sortie
