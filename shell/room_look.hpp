// The start-up loader: its creation reads every save file into the globals,
// creates the missing ones, repairs old level records, saves some files back
// and resets the per-mission values. After that it stays idle. After
// rewriting save files, a part makes the whole game see them again by
// replacing the loader (state_reload): every global is read anew from its file.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class FileStore;
class Game;

class RoomLook : public Instance {
public:
    void on_create() override;
};

// The whole load, as one creation of room_look runs it.
void load_saved_state(FileStore& store);

// Destroys every room_look, then creates one at once.
void state_reload(Game& game);

}  // namespace sortie
