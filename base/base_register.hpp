#pragma once

namespace sortie {

// The editor's frame, the save button, the loaders, the hub's base buttons
// and the base camera.
void register_base_editor_types();

// Every type of the base: the editor's, the pieces and defences, the
// catalogue's tabs and slots.
void register_base_types();

}  // namespace sortie
