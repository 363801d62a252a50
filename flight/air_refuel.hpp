// Air refuelling: the tanker air_747 trails its hose lol_ful. While the jet
// is near with a tank not full, the hose shows the drogue targ_ful1 at its
// end and the probe marker targ_ful11 at the jet's nose; flying the one into
// the other connects the jet (flight phase 6): it is held level behind the
// tanker and takes fuel until the tank is nearly full, then flies on while
// the hose re-arms.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class Game;

class Tanker : public Instance {
public:
    static constexpr double kCruiseY = 345;
    void on_step() override;
};

class RefuelHose : public Instance {
public:
    static constexpr double kLength = 100;     // the drogue hangs this far from the tanker
    static constexpr double kShowWithin = 1000;
    static constexpr int kRearm = 100;
    static constexpr double kRate = 0.5;        // fuel a frame while connected
    static constexpr double kFullEnough = 99;

    int fa = 0;   // 1 while re-arming after a refuelling
    int sss = 0;  // 1 once the refuelling sound has played for this approach
    InstanceRef tanker, s, o;  // its tanker, drogue and probe marker

    void on_create() override;
    void on_timer(int n) override;
    void update();
    void fields(FieldVisitor& v) override;

private:
    void park_markers(int frame);
};

class ProbeMarker : public Instance {
public:
    InstanceRef hose;
    void on_collision(Instance& other, int kind) override;
};

}  // namespace sortie
