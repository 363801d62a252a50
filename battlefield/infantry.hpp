// The foot soldiers of both sides and what they fire.
//
// One soldier class serves the three fighting kinds, each a row of the table
// in infantry.cpp: the jet levels' enemy that walks between turn markers,
// shouts, fires one burst at the jet and shoulders missiles at it; the
// helicopter levels' enemy that walks on, fires rounds at the helicopter and
// at allied soldiers and now and then a rocket; and the allied soldier that
// stands and fires to the left at enemy soldiers and vehicles. The scenery
// soldier only idles, shouts and dies in a blast. The infantry rounds and
// the two infantry rockets are a class and a table each.
#pragma once

#include <string_view>

#include "combat/damage.hpp"
#include "engine/object_type.hpp"

namespace sortie {

struct SoldierRow {
    enum class Side { JetEnemy, HeliEnemy, Allied };
    Side side;
    double step_lo, step_hi;  // the walking speed's draw each frame
    double unstick_lift;      // px lifted when stuck at a step
    double ground_push;       // px the ground pushes him up
    double points;            // to the mission score on his death
    int scan_period;          // frames between scans
    std::string_view walk, fire;  // pictures
};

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
    const SoldierRow& row() const { return type().data<SoldierRow>(); }

private:
    void jet_scan();
    void heli_scan();
    void allied_tick();
    void start_cry(double frames);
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

// ---- rounds ----------------------------------------------------------------------------

struct InfantryRoundRow {
    enum class Aim { Helicopter, Right, Left, HeliOrAlly };
    enum class Speed { UpToHeli, Fixed };  // 30 to the helicopter's speed, or 25 to 35
    enum class Shot { PickOfTwo, PickOfTwoPitched, Fixed };
    Aim aim;
    double scale;
    int life;
    Speed speed;
    Shot shot;
};

class InfantryRound : public Instance {
public:
    double tx = 0, ty = 0;  // where it was sent
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int) override;
    void fields(FieldVisitor& v) override;
    const InfantryRoundRow& row() const { return type().data<InfantryRoundRow>(); }
};

// ---- rockets ---------------------------------------------------------------------------

struct InfantryRocketRow {
    bool guided;                     // steered at the helicopter for its first 10 frames, with a trail
    double speed;                    // px per frame
    double fall_lo, fall_hi;         // gravity added every 3 frames from frame 70
    bool sounds_near_only;           // launch and some rocket sounds only near the helicopter
    bool hits_enemies;               // the allied rocket: vehicles and enemy soldiers
};

class InfantryRocket : public OthersWeapon {
public:
    static constexpr int kArmTimer = 2, kLifeTimer = 3, kGuideTimer = 4, kFallTimer = 5;
    int on = 0, tr = 1;
    double tx = 0, ty = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int) override;
    void on_destroy() override;
    void on_cleanup() override { free_trail(); }
    void fields(FieldVisitor& v) override;
    const InfantryRocketRow& row() const { return type().data<InfantryRocketRow>(); }
    int trail_system() const { return trail_sys_; }

private:
    void blast(bool with_sound);
    void free_trail();
    int trail_sys_ = -1, trail_kind_ = -1, trail_em_ = -1;
};

void register_infantry_types();

}  // namespace sortie
