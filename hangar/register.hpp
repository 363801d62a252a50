#pragma once

namespace sortie {

// The hangar's object types: the screen, the panels, the buy, select, speed
// and upgrade buttons, the coin-shortage notice and the ammunition shop.
void register_hangar_types();
// The hangar's globals, for the state dump. Safe to call more than once.
void register_hangar_globals();

}  // namespace sortie
