// Placed in rooms whose start must put the flight, pause and reward guard
// flags back to 0 and read the mission loadout again.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class Game;

// Reads the mission loadout file into its globals; false (globals untouched)
// when there is no good file. The jet's landing repair reads it the same way.
bool read_mission_loadout(Game& g);

class LoadObj : public Instance {
public:
    void on_create() override;
};

}  // namespace sortie
