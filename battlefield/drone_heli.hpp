// The enemy's other aircraft: the drone launched from its pickup, the enemy
// helicopter that climbs from its parking place, patrols and fires at a jet
// passing close, and the enemy flare that fighters and the drone drop to draw
// the player's guided missiles.
#pragma once

#include "combat/damage.hpp"

namespace sortie {

class Drone : public Target {
public:
    static constexpr int kPokeTimer = 0, kTargetTimer = 1, kFlightTimer = 8, kFlareA = 9, kFlareB = 10;
    int faal = 0;  // 1 once launched from its carrier
    double tx = 0, ty = 0, v = 30, v2 = 6, flar = 5, animation = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
};

class EnemyHelicopter : public Target {
public:
    static constexpr int kFireTimer = 3, kReloadTimer = 4;
    int fly = 0, up = 0, fals = 0, tamer = 0;
    double p = 0, rand = 2, rand2 = 100, missle = 1, tt = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
};

class EnemyFlare : public Instance {
public:
    double size = 1;
    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override;
};

void register_drone_heli_types();

}  // namespace sortie
