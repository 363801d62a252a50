// The war side of the result screens: what the victory and the defeat
// banners of a war on a rival settle with the coin balance and report to the
// game server. The current rival, the war id and the chosen sticker belong
// to online play; they are read and written here by their global names, as
// the attack clock reads the stake, so this side needs none of its classes.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace sortie {

class Game;

// 1 from the moment a war's victory banner comes up with a rival set until
// its continue tap (or the game's end) has reported the win and paid it.
// While it is 1 the war is won: whatever ends the game must not report it
// as lost nor take the stake; the banner settles it on the game's end.
inline double war_won_pending = 0;
// The War_ID last reported to the game server: a war is reported once, and
// a War_ID left over from an earlier war (its start never answered) is
// never reported for this one.
inline std::string war_reported_id;

// A current rival is set ("user_id_attaker" not 0).
bool war_rival_set();
// The six values of the current rival back to 0 (those the game has).
void clear_current_rival();
// The War_ID of this war, or "" when there is none to report: unset, 0,
// overlong, or the one already reported.
std::string war_id_to_report();
// Sends "EndWar" for this war when it has a War_ID to report, and marks it
// reported. True when the report went out.
bool report_war_end(Game& g, int state_win_lose, double emotion_id);

// The balance after losing a war: `reward` taken as its absolute value, but
// never below 0 coins (a balance already below 0 stays as it is). Inline, so
// that whatever else settles a lost war takes the same.
inline double coins_after_defeat(double coins, double reward) {
    const double take = std::isfinite(reward) ? std::fabs(reward) : 0;
    if (!std::isfinite(coins) || coins <= 0) return coins;
    return coins - std::min(take, coins);
}
// What a won war pays: the shown reward, never a charge, never a
// non-number.
inline double victory_pay(double reward) { return std::isfinite(reward) ? std::max(0.0, reward) : 0; }

// The victory of a war settled: the win reported with the chosen sticker,
// the reward paid and saved, the rival cleared. Nothing when no rival is
// set or the win was settled already.
void settle_war_victory(Game& g);

}  // namespace sortie
