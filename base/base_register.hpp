#pragma once

namespace sortie {

// The editor's frame, the save button, the loaders, the hub's base buttons
// and the base camera.
void register_base_editor_types();

}  // namespace sortie
