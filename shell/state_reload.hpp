// After rewriting save files, a part makes the whole game see them again by
// replacing the start-up loader: every global is read anew from its file.
#pragma once

namespace sortie {

class Game;

// Destroys every room_look, then creates one at once.
void state_reload(Game& game);

}  // namespace sortie
