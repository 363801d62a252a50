#pragma once

namespace sortie {

// The shell's object types: the loaders, the main menu, its panels and links,
// the scroll-list controller.
void register_shell_types();
// Every global of the saved state, under the name the game's documents use,
// for the state dump. Safe to call more than once.
void register_shell_globals();

}  // namespace sortie
