// Where a way out of a screen leads. Some rooms a button names are not in
// the game yet; until they are, the button takes its stand-in from this
// table, so nobody is left in a dead end. Each room that lands takes over
// from its stand-in by being there: remove its row then.
#pragma once

#include <array>
#include <string_view>

#include "shell/rooms.hpp"

namespace sortie {

class Game;

struct RoomRoute {
    std::string_view wanted;
    std::string_view stand_in;
};
// clang-format off
inline constexpr std::array<RoomRoute, 2> kRoomRoutes = {{
    //  wanted                stand-in while it is missing
    {kHangarRoom,          kMainMenuRoom},
    {kLeaderboardRoom,     kMainMenuRoom},
}};
// clang-format on

// The room a change to `wanted` enters: the room itself when the game has
// it, else its stand-in, else the main menu, else the first room of the
// room order.
std::string_view routed_room(Game& g, std::string_view wanted);
// Orders the change (at the end of the frame). False when no room fits.
bool go_to_room(Game& g, std::string_view wanted);

}  // namespace sortie
