// Placed in rooms whose start must put the flight, pause and reward guard
// flags back to 0 and read the mission loadout again.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class LoadObj : public Instance {
public:
    void on_create() override;
};

}  // namespace sortie
