// target_jet, the aim point: kept 100 px ahead of the flown aircraft's nose.
// The jet flies toward it; the camera leads from it.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class AimPoint : public Instance {
public:
    void on_step() override;
};

}  // namespace sortie
