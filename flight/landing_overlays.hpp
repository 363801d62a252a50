// What the jet wears near the runway: the landing gear charkh_air, drawn on
// the jet while it is within 600 px of a runway, and the drag chute
// chatr_obj, opened once on each landing roll.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class LandingGear : public Instance {
public:
    void on_create() override { follow(); }
    void on_end_step() override { follow(); }

private:
    void follow();
};

class DragChute : public Instance {
public:
    void on_create() override;
    void on_end_step() override;
};

}  // namespace sortie
