// The battlefield's missiles: the enemy homing missile character_ract_obj,
// which is also the class of the fast surface-to-air missile zed_have_obj and
// of the fighters' missile tank_raket2_ter_obj; the story missions' scripted
// missiles with the pilot the shoot-down throws out; and the allied missile
// that hunts enemy fighters and missiles.
//
// Every missile steers with the same homing step and differs in its limits
// and its rule for choosing what to chase, so the kinds are rows of a table.
#pragma once

#include "combat/damage.hpp"
#include "combat/flying.hpp"  // the homing step and the helpers every flier shares
#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"

namespace sortie {

class Game;

// ---- the homing missile class and its members ------------------------------------------

struct MissileRow {
    enum class Kind { Homing, SurfaceToAir, Rocket };
    Kind kind;
    HomingLimits homing;
    double life_min, life_max;  // timer 3
};

class EnemyMissile : public OthersWeapon {
public:
    static constexpr int kLifeTimer = 3, kGuardTimer = 4;
    static constexpr double kGuardFrames = 50;
    double tx = 0, ty = 0;
    double sp = 5;  // the speed cap
    int tr = 1;     // ground guard: contacts with the ground and the obstacle do nothing while 1

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
    const MissileRow& row() const { return type().data<MissileRow>(); }

private:
    void choose_target();
    void hit_jet(Instance& jet);
    void burst_on_ground();
    SoundHandle launch_sound_{};
};

// ---- the story missions' scripted missiles ------------------------------------------

struct ScriptedMissileRow {
    enum class Kind { Held, Repeating, ShootDown };
    Kind kind;
    HomingLimits homing;
};

class ScriptedMissile : public OthersWeapon {
public:
    static constexpr int kRetargetTimer = 1, kLifeTimer = 3;
    double tx = 0, ty = 0, sp = 5;
    int long_ = 0;   // launched: the step runs only while 1
    double v = 5;    // retarget period

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
    const ScriptedMissileRow& row() const { return type().data<ScriptedMissileRow>(); }

private:
    void retarget();
};

// The enemy pilot thrown out of the jet by the shoot-down.
class EjectedPilot : public Instance {
public:
    double fate = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_room_end() override { destroy(false); }
    void fields(FieldVisitor& v) override;
};

// ---- the allied missile ---------------------------------------------------------------------

class AlliedMissile : public OthersWeapon {
public:
    static constexpr int kTickTimer = 0, kLifeTimer = 1;
    // No end is given; a missile that has missed burns out after a minute.
    static constexpr double kLifeFrames = 1800;
    double tx = 0, ty = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
};

void register_missile_types();

}  // namespace sortie
