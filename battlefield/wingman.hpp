// The allied wingman of the story missions: it flies to the point its
// controller gives it, turns away from enemy fighters, missiles and the
// ground, fights the story fighter with the player's guided missiles, bombs
// when told, and crashes like the player's jet.
#pragma once

#include "combat/damage.hpp"

namespace sortie {

class Wingman : public Target {
public:
    static constexpr int kIdleA = 1, kIdleB = 2, kFlightTimer = 6, kReactTimer = 7, kDogfightTimer = 8, kBombTimer = 9;
    static constexpr double kThreat = 200;
    double xx = 0, yy = 500;
    int dr = 0;  // 0 free flight, 1 formation
    double animation = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;

private:
    void flight_tick();
    void reaction();
    void dogfight();
    double cruise() const;
};

void register_wingman_types();

}  // namespace sortie
