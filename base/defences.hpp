// The base's defences: guns, missile launchers, the soldier, the barrage
// balloon and the jamming station, with the missiles that belong to the base
// alone. In the editor they are placed and dragged like every piece; in an
// attack they carry the battlefield's turrets, drive with its terrain
// driving and fire its missiles where they behave as those do.
//
// All defences are one class over a table row; what differs between them is
// data: hit points, counting, what hurts them, what they carry and how they
// fire.
#pragma once

#include <array>
#include <string_view>

#include "base/piece_common.hpp"
#include "battlefield/missiles.hpp"
#include "battlefield/vehicles.hpp"
#include "engine/object_type.hpp"

namespace sortie {

// A huge loss: the contact destroys the piece at once.
inline constexpr double kKills = 1e6;

// What the jet's weapons take from a defence on each frame of contact.
struct DefenceHits {
    double bullet;       // the jet's gun round ter_air
    bool bullet_ends;    // the round is removed on it
    double blast;        // the main blast ex5_obj, per frame
    double rocket;       // the jet's rocket racket_obj (removed on it)
    double bomb;         // the jet's bomb, per frame (kKills: at once)
    double guided;       // the player's guided missile (removed on it)
    double crash;        // the jet rams it: the jet is lost, the piece loses this
    double small_blasts; // the crash and rocket blasts, per frame
    double sam;          // the base's own fast missile crossing it (removed)
};

enum class DefenceKind { FlakGun, GunNest, Vehicle, Ballistic, Hidden, Launcher, Soldier, Balloon, Jammer };

struct DefenceRow {
    std::string_view type;
    std::string_view sprite;
    DefenceKind kind;
    double hp;
    bool counted;           // by its 3-frame counting timer, in both modes
    double destroyed_at;    // destroyed once the hit points are at or below this
    double size;            // x and y scale
    double defence_gravity; // its fall in an attack
    std::array<TurretMount, 2> turrets;
    ByDifficulty push;      // the drive of the vehicles
    bool push_every_frame;
    bool heavy_drive;       // the twin-gun vehicle's harder unstick
    bool guns_go_disabled;  // its guns are removed when it is disabled
    bool level_wreck;       // the wreck angle stays 0
    DefenceHits hits;
};

class Defence : public BasePiece {
public:
    static constexpr int kCountTimer = 4, kFireTimer = 0, kShoutTimer = 5, kBurstTimer = 6, kThrowTimer = 7,
                         kRaiseTimer = 1, kSampleTimer = 3, kShoutStop = 8;
    DriveState d;
    int fals = 0;         // disabled
    int ter_no = 5;       // the launcher's magazine
    int ter = 10;         // the soldier's bullets
    double missile_range = 0;
    int stage = 0;        // the ballistic launcher's cycle step
    double ring = 110;    // the balloon's editor ring
    int ring_dir = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;

    const DefenceRow& row() const { return type().data<DefenceRow>(); }
    Instance* turret(int i) const { return guns_[i].get(); }
    Instance* overlay() const { return noise_.get(); }

private:
    void defence_step();
    void vehicle_step();
    void ballistic_cycle();
    void launcher_check();
    void soldier_tick();
    void drop_guns();
    bool editor_ = false;
    int thrown_ = 0;
    std::array<InstanceRef, 2> guns_;
    std::array<InstanceRef, 2> buried_;  // the hidden missiles while they sleep
    InstanceRef noise_, halo_;
    SoundHandle shout_{};
};

// ---- the base's own missiles -------------------------------------------------------

struct BaseMissileRow {
    enum class Kind { Havak, Ground, Stage1, Stage2 } kind;
    HomingLimits homing;
    double cap_start;
    int opening;        // frames before it homes
    double jet_loss;    // kKills: the jet's flight ends
    bool flare_ends;
    double life;        // frames; 0: none
};

class BaseMissile : public Instance {
public:
    double sp = 0, s = 0, tx = 0, ty = 0;
    int activ = 0, fal = 0;

    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
    const BaseMissileRow& row() const { return type().data<BaseMissileRow>(); }

private:
    bool aim();
    int age_ = 0;
};

// The balloon's flak fragment: a fast shard that hurts the jet a little.
class FlakFragment : public Instance {
public:
    void on_create() override;
    void on_collision(Instance& other, int kind) override;
    void on_timer(int n) override { if (n == 0) destroy(); }
};

// The jamming overlay: static over the whole screen while its station is near.
class JammingOverlay : public Instance {
public:
    double sx = 3.74, sy = 2.8;
    void on_create() override;
    void on_timer(int n) override;
    void on_draw_gui() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_draw() override {}

private:
    SoundHandle sound_{};
};

// The station's range halo in the editor.
class JammerHalo : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

void register_defence_types();
// The defences, the passive pieces, the cars and the train.
void register_defences_and_scenery();

}  // namespace sortie
