// The battlefield's missiles: the enemy homing missile character_ract_obj,
// which is also the class of the fast surface-to-air missile zed_have_obj and
// of the fighters' missile tank_raket2_ter_obj; the story missions' scripted
// missiles with the pilot the shoot-down throws out; and the allied missile
// that hunts enemy fighters and missiles.
//
// Every missile steers with the same homing step and differs in its limits
// and its rule for choosing what to chase, so the kinds are rows of a table.
#pragma once

#include "engine/particles.hpp"
#include "engine/instance.hpp"
#include "engine/object_type.hpp"

namespace sortie {

// The spark trail of a rocket: sparks of `size` that fade from white through
// orange to red in up to a second.
inline ParticleKind rocket_spark_trail(double size) {
    ParticleKind k;
    k.shape = ParticleShape::Spark;
    k.size_min = k.size_max = size;
    k.colour1 = colors::white, k.colour2 = colors::orange, k.colour3 = colors::red;
    k.alpha1 = 1, k.alpha2 = 1, k.alpha3 = 0;
    k.additive = true;
    k.life_min = 2, k.life_max = 30;
    k.speed_min = 0, k.speed_max = 0.1;
    k.dir_min = 0, k.dir_max = 360;
    return k;
}

class Game;

// ---- shared by everything that flies on the battlefield ----------------------------

// The limits of one kind's homing step: turn per frame (degrees), the speed
// cap's top and growth per frame, and the acceleration per frame.
struct HomingLimits {
    double turn, cap_max, cap_growth, accel;
};

// One homing step toward (tx, ty), the pause test left to the caller: turn at
// most the limit the short way, face the direction, raise the cap, and speed
// up under it.
void homing_turn(Instance& m, double& sp, double tx, double ty, const HomingLimits& h);

// Turns an aircraft at most `step` degrees toward a point, then keeps its
// sprite upright (y scale -1 while it heads strictly between 90 and 270).
void turn_toward(Instance& a, double px, double py, double step);
void mirror_rule(Instance& a);

// The gap from an instance to the nearest of a kind; Game::kFar while the
// kind is unknown or has no instance.
double gap_to(const Instance& from, std::string_view kind);
// The oldest live instance of a kind, nullptr while none or unknown.
Instance* first_of(Game& g, std::string_view kind);
bool any_of(Game& g, std::string_view kind);

// An air burst, ex_sky_raket1 or ex_sky_raket2 with equal chance.
void air_burst(Game& g, double x, double y);
// One of the two rocket sounds at the sound volume.
void rocket_sound(Game& g);
// The rocket blast draw: racket_ex1, racket_ex2 or racket_ex3 by bands of 10
// of a draw in [0, 40], nothing above 30.
void rocket_blast_draw(Game& g, double x, double y);
// One of the three sounds of a hit on an aircraft.
void aircraft_hit_sound(Game& g);

// ---- the homing missile class and its members ------------------------------------------

struct MissileRow {
    enum class Kind { Homing, SurfaceToAir, Rocket };
    Kind kind;
    HomingLimits homing;
    double life_min, life_max;  // timer 3
};

class EnemyMissile : public Instance {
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

class ScriptedMissile : public Instance {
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

class AlliedMissile : public Instance {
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
