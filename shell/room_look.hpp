// The start-up loader: its creation reads every save file into the globals,
// creates the missing ones, repairs old level records, saves some files back
// and resets the per-mission values. After that it stays idle.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class FileStore;

class RoomLook : public Instance {
public:
    void on_create() override;
};

// The whole load, as one creation of room_look runs it.
void load_saved_state(FileStore& store);

}  // namespace sortie
