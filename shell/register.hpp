#pragma once

namespace sortie {

// The shell's object types: the start-up loader, the logo, the splash and
// the probes, the offline guard, the loading overlay, the ads controller,
// the main menu with its buttons, ways home, settings panel and scroll
// lists, and the menu's scenery.
void register_shell_types();
// Every global of the saved state, under the name the game's documents use,
// for the state dump. Safe to call more than once.
void register_shell_globals();

}  // namespace sortie
