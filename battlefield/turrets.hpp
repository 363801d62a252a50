// The guns of the battlefield: the carried turrets that aim and fire by
// themselves, the gun mounts that each carry one, and the rounds the turrets
// fire: the enemy gun round ter1, the flak shell tank_top_ter and the allied
// round ter11.
//
// A turret is never a target. Its carrier creates it, moves it and destroys
// it; it reads only its target kinds and the pause flag.
#pragma once

#include <string_view>

#include "combat/damage.hpp"
#include "engine/object_type.hpp"

namespace sortie {

struct TurretRow {
    enum class Aim { Jet, Helicopter, HeliOrSoldier, Allied, Fixed };
    enum class Fires { Ter1, Flak, HeliRound, Ter11, IranRound };
    Aim aim;
    Range range;        // drawn anew at every fire tick
    double story_range; // above 0: the range while a story operation runs
    Range period;       // frames between fire ticks
    Fires fires;
    double muzzle;      // px from its position to where its rounds appear
    double yscale;      // drawn at half height by some kinds
};

class Turret : public Instance {
public:
    static constexpr int kFireTimer = 0;
    double v = 0;            // the helicopter-level machine gun's range, drawn once
    double tx = 0, ty = 0;   // its aim point

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& f) override { f("v", v)("tx", tx)("ty", ty); }

    const TurretRow& row() const { return type().data<TurretRow>(); }
    // Faces the point and points the barrel at it; a point straight above or
    // below changes nothing.
    void aim_at(double px, double py);
    // Where its rounds appear, from its facing and barrel angle.
    double muzzle_x() const;
    double muzzle_y() const;

private:
    void fire_at(Instance& target);
    void allied_tick();
};

// The enemy gun round: 30 frames of straight flight at most.
class EnemyGunRound : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
};

// The flak shell: aims itself at the jet, passes obstacles for 15 frames,
// bursts on the jet, the ground, an obstacle or its fuse.
class FlakShell : public Instance {
public:
    int tr = 0;       // armed against obstacles
    double s = 0;     // its speed
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& f) override { f("tr", tr)("s", s); }
};

// The allied gun round.
class AlliedRound : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
};

// A flak burst: a puff of dark smoke that lives for its picture.
class FlakBurst : public Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

struct MountRow {
    std::string_view turret;
    double create_dy;          // the turret is created this far above it
    std::string_view rocket;   // the rocket that destroys it at once
    bool rocket_ends;          // that rocket is destroyed with it
    bool bomb_destroys;        // the flak mount: a bomb brings it down at once
};

class GunMount : public Target {
public:
    void on_create() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    const MountRow& row() const { return type().data<MountRow>(); }
    Instance* turret() const { return yy_.get(); }

private:
    void after_loss();
    InstanceRef yy_;
};

// The allied machine-gun nest.
class GunNest : public Target {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    Instance* gun() const { return gun_.get(); }

private:
    InstanceRef gun_;
};

void register_turret_types();

}  // namespace sortie
