// The two enemy warships: they bob on the waves, show their damage, carry
// their guns (and the larger one its launcher of nine homing missiles), sink
// when their hit points run out and pay when they go under. In the endless
// mode the larger one first rises out of the water.
#pragma once

#include "combat/damage.hpp"

namespace sortie {

struct WarshipRow;

class Warship : public Target {
public:
    // Bob state.
    double t = 0, increment = 0, amplitude = 0, xx = 0, yy = 0, a = 90;
    int f = 0;       // 1 once it sinks
    int ter_no = 0;  // missiles left (the larger ship)

    static constexpr int kRiseTimer = 0, kRisenTimer = 1, kCountTimer = 3, kSinkTimer = 5, kLaunchTimer = 6;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;

    const WarshipRow& row() const;

private:
    int stage_frame() const;  // the stage band's frame, -1 between the bands
    void show_stage();
    void start_sinking();
    void struck(bool reaction_sound);
    void place_turrets();
    InstanceRef guns_[2];
    bool watched_ = false;
};

void register_warship_types();

}  // namespace sortie
