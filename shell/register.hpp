#pragma once

namespace sortie {

// The shell's object types: room_look, load_obj, o_control, arownd_object.
void register_shell_types();
// Every global of the saved state, under the name the game's documents use,
// for the state dump. Safe to call more than once.
void register_shell_globals();

}  // namespace sortie
