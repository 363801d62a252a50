// The foot soldiers of the jet levels: the enemy soldier that walks between
// turn markers, shouts, fires one burst at the jet and shoulders missiles at
// it, and is thrown by a blast; and the scenery soldier that only idles,
// shouts and dies in a blast.
#pragma once

#include "battlefield/damage.hpp"

namespace sortie {

class Soldier : public Target {
public:
    int rr = 1, temp = 1, f = 0, ter = 10, fals = 0, enabel = 0;
    double v = 0, v2 = 0, rac = 0;
    bool firing = false;  // the firing picture shows

    static constexpr int kScanTimer = 0, kThrowTimer = 1, kLaunchTimer = 2, kCooldownTimer = 3, kCryTimer = 4,
                         kBurstTimer = 5, kFallTimer = 6;

    void on_create() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;

private:
    bool thrown_ = false;  // the throw's flight has started
    double lastx_ = 0, lasty_ = 0;
};

// The scenery soldier: an idle still, then a short shouting spell, and so on.
class SceneSoldier : public Instance {
public:
    bool shouting = false;
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int) override;
    void fields(FieldVisitor& v) override;
};

void register_infantry_types();

}  // namespace sortie
