// contrul_fast1, the take-off button, and solite_air, the runway it goes with.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class TakeoffButton : public Instance {
public:
    int dea = 1;  // 1 disabled, 0 enabled
    int pp = 0;   // 1 once the button is shown

    static constexpr double kX = 456, kY = 486, kRadius = 73;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}  // it lives in the GUI layer only
    void on_draw_gui() override;
    void on_gesture(const GestureEvent& e) override;
    void fields(FieldVisitor& v) override { v("dea", dea)("pp", pp); }
};

// Holds the jet on top of itself and turns an approach into a touchdown.
class Runway : public Instance {
public:
    void on_collision(Instance& other, int kind) override;
};

}  // namespace sortie
