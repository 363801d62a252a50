// The campaign's mode controllers: the endless battle's spawner, a story
// operation's level manager and the tutorial's guide. A room is in that mode
// while its controller stands in it. They are the campaign's own, a layer above the
// fight, the flying and the results that ask: the campaign tells the shell
// their kinds when it registers its types. Until then no room is in either.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class Game;

enum class ModeController : int { Endless, Story, Tutorial };

void set_mode_controller(ModeController mode, Kind kind);
// The controller's kind; an invalid kind while the campaign has not told it.
Kind mode_controller(ModeController mode);
// The controller standing in the room, or nullptr.
Instance* mode_controller_in(Game& g, ModeController mode);
bool in_mode(Game& g, ModeController mode);

}  // namespace sortie
