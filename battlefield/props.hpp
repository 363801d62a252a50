// What dresses a battlefield and reacts to the fighting without being a
// target: crates, barrels, the camel and the civilian car, decorations and
// the truck, tank and radar props that burst when destroyed, the two tanks
// that keep firing shells into the sky, trees and grass, the distant battle,
// the helicopter that patrols the background, and the pickups' flag.
//
// None of them has hit points, is counted or pays; none of them holds for
// the pause flag.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

struct PropRow;

// One class for every prop that bursts into a set of pieces when destroyed:
// its row gives what destroys it and what it leaves.
class Prop : public Instance {
public:
    void on_create() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    const PropRow& row() const;

protected:
    bool by_round_ = false;  // ended by a gun round, not a blast
};

// Stands, then ambles a little one way or the other, and stands again.
class Camel : public Prop {
public:
    void on_create() override;
    void on_timer(int n) override;
};

// Drives along the road between the turn markers.
class CivilianCar : public Prop {
public:
    void on_create() override;
    void on_collision(Instance& other, int kind) override;
};

// Fires a shell into the sky now and then and rocks back from it.
class FiringTank : public Prop {
public:
    double xx = 0;  // rest x
    static constexpr int kFire = 0, kSettle = 1;
    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override;
};

// Bobs across its way where it hangs or as it drifts.
class BobbingProp : public Prop {
public:
    double t = 0, increment = 0, amplitude = 0, xx = 0, yy = 0, a = 90;
    void on_create() override;
    void on_end_step() override;
    void fields(FieldVisitor& v) override;
};

// The decorative tanks' shell: touches nothing and bursts in the air.
class TankShell : public Instance {
public:
    void on_timer(int n) override;
};

// Flies off when a gun round hits it and bursts where it lands.
class Barrel : public Instance {
public:
    int bar = 0;  // 1 once armed to burst on the ground
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
};

// Sways in the wind; a blast that lingers over it brings it down after it.
class Tree : public Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
};

// A tuft that waves its blades.
class Grass : public Instance {
public:
    double time = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The battle that is heard, and now and then seen, beyond the field.
class BattleNoise : public Instance {
public:
    static constexpr int kListen = 0, kImpact = 1;
    void on_create() override;
    void on_timer(int n) override;

private:
    SoundHandle sound_ = 0;
};

// Shuttles to and fro behind the field, heard only when the jet is near.
class PatrolHelicopter : public Instance {
public:
    int p = 0;  // 1 while flying right
    static constexpr int kLeftward = 0, kRightward = 1;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void fields(FieldVisitor& v) override;
};

// Gone in the step it is made: nothing ever sees it.
class Flag : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

void register_prop_types();

}  // namespace sortie
