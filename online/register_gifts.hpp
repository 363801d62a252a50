#pragma once

namespace sortie {

// The leaderboard room's types (the ranking list, the own line, the three
// tabs, the loading indicator) and the free coins' (the daily-gift button,
// the wheel of fortune, the gift-code button), with their globals.
void register_online_gift_types();

}  // namespace sortie
