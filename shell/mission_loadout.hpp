// Placed in rooms whose start must put the flight, pause and reward guard
// flags back to 0 and read the mission loadout again.
#pragma once

#include "engine/instance.hpp"
#include "engine/value.hpp"

namespace sortie {

class Game;

// Reads the mission loadout file into its globals; false (globals untouched)
// when there is no good file. The jet's landing repair reads it the same way.
bool read_mission_loadout(Game& g);
// The aircraft's stats of a loadout or aircraft record ("Damage1".."Damage6",
// "joon") into the loadout globals; the aircraft number "Damage0" is not
// among them.
void take_loadout_stats(const ValueMap& m);

class MissionStartReset : public Instance {
public:
    void on_create() override;
};

}  // namespace sortie
