// The campaign levels' records: for each of the 87 levels (jet levels 1..77,
// helicopter levels 1..10) the best mission stars per difficulty, the level
// score and the completion marker, kept in one save file per level; and the
// level reward that a won level pays.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

class Game;

// Mission stars by the landings made: 3 up to two landings, 2 for three or
// four, 1 for five, none from six on.
struct StarBand {
    double most_landings;  // this band holds up to this many landings
    int stars;
};
// clang-format off
inline constexpr std::array<StarBand, 4> kStarBands = {{
    {2, 3},
    {4, 2},
    {5, 1},
    {1e300, 0},
}};
// clang-format on
int mission_stars(double landings);

// Base rewards in coins, in level order, ten to a line.
// clang-format off
inline constexpr std::array<double, kJetLevels> kJetBaseReward = {
      10,   15,   15,   20,   20,   25,   25,   30,   30,   35,  //  1..10
      35,   40,   40,   45,   45,   50,   50,   55,   55,   60,  // 11..20
      60,   65,   65,   70,   70,   75,   75,   80,   80,   85,  // 21..30
      85,   90,   90,   95,   95,   95,  100,  100,  200,  250,  // 31..40 (36 stays at 95)
     300,  300,  400,  500,  600,  700,  700,  700,  800,  800,  // 41..50
     850,  900,  950, 1000, 1050, 1050, 1050, 1050, 1050, 1050,  // 51..60
    1050, 1050, 1050, 1050, 1050, 1150, 1250, 1250, 1300, 1300,  // 61..70
    1350, 1350, 1350, 1400, 1450, 1450, 1500,                    // 71..77
};
inline constexpr std::array<double, kHeliLevels> kHeliBaseReward = {
     200,  350,  350,  350,  400,  400,  450,  500,  550,  600,  //  1..10
};
// clang-format on

// Jet level 67 pays this on top each time its very-hard record rises.
inline constexpr int kBonusLevel = 67;
inline constexpr double kBonusLevelCoins = 3000;

// A campaign level (LevelRef, level_of_room) is in shell/rooms.hpp.
std::string level_file(LevelRef l);
double base_reward(LevelRef l);
LevelGlobals& level_globals(LevelRef l);
// Helicopter level 1 is flown on easy alone and keeps that record only.
bool easy_only(LevelRef l);

// Record the won level: in a level room, keeps the best stars on the
// difficulty flown, writes the level's record file whole with its score and
// completion marker, sets the level reward to the level's base reward and
// makes the reward gift on a new best (level 67 pays its bonus then, on very
// hard). Anywhere else it does nothing. True when it made the gift.
bool record_won_level(Game& g, int stars);

}  // namespace sortie
