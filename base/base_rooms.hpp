// The base builder's shared bits (its rooms are in shell/rooms.hpp) and the
// coin books of a visit to the editor.
#pragma once

#include <string_view>

#include "shell/rooms.hpp"

namespace sortie {

class Game;

inline constexpr std::string_view kClickSound = "click_sound";

// Whether the pieces run in editor mode: an editor panel stands.
bool editor_mode(Game& g);

// The edit load puts the stored base's value on top of the balance while the
// editor is open, so that the player can spend it on a new layout. Every way
// out of the editor other than a saved base takes it back off, so that the
// balance in memory and the coin wallet never disagree by the base's value.
void return_edit_credit();
// A save that got no answer restarts the editor empty; the stored base is
// still the player's, so its credit stays through the restart.
void keep_edit_credit_through_restart();
bool take_kept_edit_credit();  // true once, after keep_edit_credit_through_restart

// A message in the platform's message box.
void base_message(Game& g, std::string_view text);
// The click at the sound volume.
void base_click(Game& g);
// A value another subsystem publishes by name (0 until it is in the game).
double published_number(std::string_view name);

}  // namespace sortie
