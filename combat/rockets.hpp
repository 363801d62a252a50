// The player's rockets and guided missiles. Rockets fly at the aim point and
// speed up to 25; guided missiles drop free for a moment, then steer every few
// frames toward an enemy flare, away from the ground, or at the first kind of
// their priority list in range, with the missile camera (view 7) on them.
#pragma once

#include <span>
#include <string_view>

#include "combat/ordnance.hpp"
#include "engine/instance.hpp"

namespace sortie {

class Game;

struct RocketRow {
    enum class From { Jet, Helicopter };
    From from;
};

// racket_obj and racket_hil_obj1.
class Rocket : public Instance {
public:
    enum Timer : int { kUpdate = 0 };
    static constexpr double kTopSpeed = 25;

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void on_cleanup() override { free_trail(); }
    void fields(FieldVisitor& v) override;

    const RocketRow& row() const { return type().data<RocketRow>(); }
    int trail_system() const { return trail_sys_; }

private:
    void free_trail();
    int trail_sys_ = -1, trail_kind_ = -1, trail_em_ = -1;
};

struct GuidedRow {
    enum class From { Jet, Helicopter };
    From from;
    int first_update;                       // frames of free fall before it steers
    TargetList targets;                     // priority list, each within kRange
};

// racket_hdaet_obj and racket_hdaet_obj1.
class GuidedMissile : public Instance {
public:
    enum Timer : int { kUpdate = 0 };
    static constexpr double kRange = 2000;
    static constexpr double kTopSpeed = 30;
    static constexpr double kGroundGap = 5;
    enum class Aim : int { None, Paused, Flare, Ground, Target, Fallback };

    double tx = 0, ty = 0;  // the point it steers at
    double q = 10;          // turn per update, degrees
    Aim aim = Aim::None;    // what the last update chose

    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;

    const GuidedRow& row() const { return type().data<GuidedRow>(); }
    void update();
};

// The missile camera: view 7 with its port's corner at (40, 170).
inline constexpr int kMissileView = 7;
void show_missile_view(Game& g);
void hide_missile_view(Game& g);

void register_rocket_types();

}  // namespace sortie
