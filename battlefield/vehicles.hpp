// The ground vehicles: the driving class abrams_obj1 with its terrain
// driving, the members that take it whole or bring their own creation and
// destruction, the helicopter levels' driving family with its death timer,
// exhaust, machine guns and crews, and the two allied vehicles that drive
// beside the player's forces.
//
// A vehicle is driven by its row: the class and its members are one C++ class
// over a table, the family another, and the registry's parent links make
// every one of them a member of abrams_obj1 for the weapons and searches.
#pragma once

#include <array>
#include <string_view>

#include "combat/damage.hpp"
#include "engine/object_type.hpp"

namespace sortie {

// How a vehicle drives over the ground. The class drives with `kClassDrive`;
// the rest differ in a few numbers.
struct DriveRow {
    double damping;    // the horizontal speed is multiplied by it before the push
    double step_down;  // the step-up's look below, beyond |horizontal speed|
    double small_hop;  // the vertical speed of the small hop off a blocked point
    double tilt_step;  // degrees per frame the body tilts (at least, on a steep slope)
    double gravity;    // over free space
    bool jolting;      // the machine-gun tank's hard unstick moves
};
inline constexpr DriveRow kClassDrive{0.8, 4, -4, 0.4, 1, false};
inline constexpr DriveRow kFamilyDrive{0.75, 3, -2, 0.4, 1, false};
inline constexpr DriveRow kHeavyDrive{0.75, 1, 0, 1, 2, true};

// What every driving vehicle keeps of its driving.
struct DriveState {
    int rr = 1;         // 1 drives right, 0 left
    double v2 = 0;      // the push toward the driving side
    int fals = 0;       // disabled, never cleared
    double lastY = 0;   // the height sample, every 6 frames
    double rot = 0;     // the wreck angle: 0 or 191
    int ro = 0;         // 1 once the wreck angle is applied
};

// One frame of terrain driving (not disabled, not paused): the hop, gravity
// over free space, the damped push with the body's tilt, and the unstick
// moves when it has speed but did not move.
void terrain_drive(Instance& v, DriveState& d, const DriveRow& r);
// A driver meeting the ground lands on it.
void land_on_ground(Instance& v);
// One frame of a disabled vehicle: stopped, falling, burning; the wreck
// angle on its first frame.
void disabled_frame(Instance& v, DriveState& d, double smoke_max);

struct TurretMount {
    std::string_view kind;  // empty: none
    double create_dy = 0;   // created this far above the vehicle
    double carry_dx = 0;    // carried this far to the right of it
};

// A row of the class or of a member with its own creation and destruction.
struct VehicleRow {
    TargetRow target;             // hit points, counting, settlement
    ByDifficulty v2;
    double depth;                 // ground's depth + this, or this when absolute
    bool absolute_depth = false;
    DriveRow drive = kClassDrive;
    std::array<TurretMount, 3> turrets{};
    enum class Carry { None, Step, EndStep, Driving };
    Carry carry = Carry::None;    // when the turrets are moved onto the vehicle
    bool turret_depth_plus1 = true;
    bool lose_turret_disabled = false;  // the machine-gun tank's gun goes when it is disabled
    bool v2_every_frame = false;
    bool armoured = false;        // enemy gun rounds ter1 end on it and cost nothing
    enum class Extra { None, Drone, Flag };
    Extra extra = Extra::None;
};

// Shared by every driving vehicle: the class's handlers for the markers,
// the broken bridge, the jet's rocket and gun round and the ground.
class VehicleBase : public Target {
public:
    DriveState d;
    void on_collision(Instance& other, int kind) override;
    void fields(FieldVisitor& v) override;
};

// abrams_obj1, abrams_obj and its members, and the members with their own
// creation and destruction.
class DrivingVehicle : public VehicleBase {
public:
    static constexpr int kDroneTimer = 1, kCountTimer = 2, kSampleTimer = 3;
    int faal = 0;  // the drone carrier: 1 once the drone is launched

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;

    const VehicleRow& row() const;
    Instance* turret(int i) const { return turrets_[i].get(); }
    Instance* drone() const { return drone_.get(); }

private:
    void carry_turrets();
    void drop_turrets();
    std::array<InstanceRef, 3> turrets_;
    InstanceRef drone_;
};

// The helicopter levels' driving family.
struct FamilyRow {
    double hit_points;
    ByDifficulty v2;
    int exhaust;           // particles per frame, 0: none
    double exhaust_size;   // the top of the puff size
    double exhaust_alpha;  // the middle opacity
    bool machine_gun;
    bool crew;
    bool twelve_way;       // the larger explosion pick
    bool slow_gun;         // the gun moves with it every frame, paused or dying too
};

class FamilyVehicle : public VehicleBase {
public:
    static constexpr int kDeathTimer = 2, kSampleTimer = 3, kCrewTimer = 4;
    int infjar = 0;    // dying
    double nafar = 0;  // crew aboard
    int na = 0;        // crew release started

    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_cleanup() override;
    void fields(FieldVisitor& v) override;

    const FamilyRow& row() const { return type().data<FamilyRow>(); }
    Instance* gun() const { return gun_.get(); }

private:
    void settle();
    void stop_exhaust(bool free);
    bool settled_ = false;
    InstanceRef gun_;
    int sys_ = -1, kind_ = -1, em_ = -1;
};

// The allied truck and motor vehicle: they drive beside the player's forces
// and are neither counted nor rewarded, nor members of the class.
struct AlliedRow {
    ByDifficulty v2;
    bool sprite_turns;  // the truck shows its other side at each marker
};

class AlliedVehicle : public Target {
public:
    static constexpr int kSampleTimer = 3;
    DriveState d;
    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
    const AlliedRow& row() const { return type().data<AlliedRow>(); }
};

void register_vehicle_types();

}  // namespace sortie
