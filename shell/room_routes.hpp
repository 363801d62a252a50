// Where a way out of a screen leads: the room a button names, or the main
// menu where a game lacks that room, so nobody is left in a dead end.
#pragma once

#include <string_view>

#include "shell/rooms.hpp"

namespace sortie {

class Game;

// The room a change to `wanted` enters: the room itself when the game has
// it, else the main menu, else the first room of the room order.
std::string_view routed_room(Game& g, std::string_view wanted);
// Orders the change (at the end of the frame). False when no room fits.
bool go_to_room(Game& g, std::string_view wanted);

}  // namespace sortie
