// The flight-speed buttons beside the aircraft panel: one raises the shown
// jet's flight speed by 1 up to its ceiling, the other lowers it to the
// floor 6. One class, a row each.
#pragma once

#include <array>

#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "hangar/catalogue.hpp"

namespace sortie {

inline constexpr double kSpeedFloor = 6;
// Ceilings of the nine jets; the helicopters fly by their own throttle.
inline constexpr std::array<double, 9> kSpeedCeiling = {10, 11, 12, 13, 14, 15, 15, 16, 16};
// The one raise that costs: the F-4 Phantom from 6 to 7.
inline constexpr double kF4RaisePrice = 300;

struct SpeedRow {
    int step;  // +1 raise, -1 lower
};

class SpeedButton : public Instance {
public:
    // The reload timer has the lower number so that it runs first in a frame,
    // and so that, armed by the action in the same frame, it first counts
    // down in the next one: the reload comes a full 3 frames after a change.
    static constexpr int kReloadTimer = 0, kActionTimer = 1;
    static constexpr int kDelay = 3;
    double co = 0;
    double size = 1;
    int grown = 0;

    int step_by() const { return type().data<SpeedRow>().step; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;

private:
    bool presence_rules();  // false when the button has removed itself
    void action();
};

// The jet whose panel is up; none for a helicopter or no panel.
std::optional<int> shown_jet(Game& g);

}  // namespace sortie
