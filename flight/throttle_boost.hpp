// The throttle contrul_fast_up, the boost button contrul_fast and the boost's
// ring speed_jet. The throttle turns a drag on its track into a level and the
// level into a cruise speed from the aircraft's speed table; the boost adds a
// growing push to the jet's speed for a while, then rests.
#pragma once

#include <array>

#include "engine/instance.hpp"

namespace sortie {

// Level from the finger's GUI y on each track, and the slot of a level
// (1..10, or 0 for a level past the table, which leaves the speed alone).
int jet_track_level(double gy);
int heli_track_level(double gy);
int level_slot(int level);

class Throttle : public Instance {
public:
    int stored_level = 6;
    std::array<double, 10> speeds{};
    double knob_y = 490;
    double track_alpha = 0.2;
    int jet_hint = 0, heli_hint = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_gesture(const GestureEvent& e) override;
    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;
};

class BoostButton : public Instance {
public:
    static constexpr double kX = 607, kY = 482, kRadius = 73;
    static constexpr double kDrawX = 547, kDrawY = 472;
    static constexpr double kMaxAmount = 60;

    double increment = 0;
    int duration = 0, cooldown = 0;
    double amount = 0;
    int ready = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_gesture(const GestureEvent& e) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;
};

class BoostRing : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace sortie
