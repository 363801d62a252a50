// The current rival and the war in progress: whom the next war is against,
// what is at stake, and the server's identifier of the war. Filled by the
// rival search, read by the versus screen, the attack clock and the war's
// end screens; every way a war ends settles it through end_current_war, so
// the report, the coins and the clearing are the same on every path.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/value.hpp"

namespace sortie {

class Game;

// The current rival. "None" is 0 (the avatar -1 on entering the search
// room); before any search they hold the no-value.
inline Value cite_save_load;      // the rival's base layout text
inline Value user_id_attaker;     // the rival's user id: the defender of the next war
inline Value avartar_id_attaker;  // the rival's avatar number
inline Value rewer_attaker;       // coins at stake in a war against this rival
inline Value name_attaker;        // the rival's player name
inline Value darajeh_attaker;     // the rival's rank insignia frame
inline Value cup_attaker;         // the rival's defence medal count
// The War_ID text of this war's "StartWar" answer; 0 while the war has none
// (the versus screen clears it when it registers a war).
inline Value user_war_id;

// The War_ID last reported to the game server: a war is reported once.
inline std::string war_reported_id;

// A rival is set for the war-end reports.
bool rival_present();
// The war in progress was registered by the server and not yet reported:
// only such a war is reported, so that a war whose start got no answer
// never reports a result against another war.
bool war_registered();

// The balance after losing a war: `reward` taken as its absolute value, but
// never below 0 coins (a balance already below 0 stays as it is).
inline double coins_after_defeat(double coins, double reward) {
    const double take = std::isfinite(reward) ? std::fabs(reward) : 0;
    if (!std::isfinite(coins) || coins <= 0) return coins;
    return coins - std::min(take, coins);
}
// What a won war pays: the shown reward, never a charge, never a
// non-number.
inline double victory_pay(double reward) { return std::isfinite(reward) ? std::max(0.0, reward) : 0; }

// All of the current rival but the medal count to none (avatar 0), as the
// end of a war leaves it.
void clear_current_rival();

// How a war in the war room ends.
enum class WarEnd { Lost, Won };
// Settles the war in progress, once: with a rival present it reports
// "EndWar" (when the war was registered; the answer is not read), pays a
// won war's `reward` or takes the absolute value of a lost war's, never
// taking the balance below 0, and writes the coin wallet; in every case it
// clears the current rival. `sticker` goes with a won war. Returns whether
// a rival was present.
bool end_current_war(Game& g, WarEnd how, double reward, double sticker = 0);

// For the state dump and the by-name readers. Safe to call more than once.
void register_war_globals();

}  // namespace sortie
