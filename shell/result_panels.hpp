// The panels a mission ends on (won, game over, the continue countdown) and
// the pause panel. They are mission results' own, a layer above the fight and
// the flying that open them: results tells the shell their kinds when it
// registers its types. Until then none is known and none opens.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class Game;

enum class ResultPanel : int { Won, GameOver, Continue, Pause };

void set_result_panel(ResultPanel panel, Kind kind);
// The panel's kind; an invalid kind while results has not told it.
Kind result_panel(ResultPanel panel);
// True while one of the panel stands.
bool result_panel_up(Game& g, ResultPanel panel);

// Opens an end panel at the view's corner + (400, 240), unless one stands
// already; the continue countdown falls back to the game-over panel until
// its kind is known.
Instance* open_end_panel(Game& g, ResultPanel panel);

}  // namespace sortie
