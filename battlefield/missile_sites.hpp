// The ground launchers of missiles: the surface-to-air site with its long
// launch cycle, the small sites that fire from a magazine, the missile
// vehicles that drive as members of the vehicle class and fire while healthy,
// the story missions' scripted sites, and the allied launcher that fires at
// enemy fighters.
#pragma once

#include "battlefield/vehicles.hpp"
#include "combat/damage.hpp"

namespace sortie {

// us_raket1: raises its launcher, fires one zed_have_obj while the jet is in
// reach, lowers it and waits, for as long as a jet flies.
class SamSite : public Target {
public:
    static constexpr double kReach = 7000;
    static constexpr int kLastFrame = 19;
    int fals = 0;  // burning, never cleared

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
};

struct SmallSiteRow {
    int first_tick;       // frames to the first fire tick
    bool early_reload;    // the reload timer armed at creation as well
    int refill_below;     // the reload adds one while the magazine holds fewer
    double coins;
    double blast;         // ex5_obj per frame
    bool wreck;
};

// raket_andaz_small_obj, raket_andaz_small_obj1.
class SmallSite : public Target {
public:
    static constexpr int kFireTimer = 0, kReloadTimer = 2;
    static constexpr int kMagazine = 5;
    int ter_no = kMagazine;

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
    const SmallSiteRow& site() const { return type().data<SmallSiteRow>(); }
};

struct MissileVehicleRow {
    VehicleRow vehicle;
    enum class First { One, Random, Five } first;
    double range_lo, range_hi;   // drawn anew at every tick
    bool rocket;                 // tank_raket2_ter_obj from (x, y) with its own sound
    bool level_wreck;            // the wreck angle stays 0
};

// tank_raket_1_obj, tank_raket_1_obj1, tank_raket2_obj: driving vehicles of
// the class that fire from timer 0 while at 40 hit points or more.
class MissileVehicle : public DrivingVehicle {
public:
    static constexpr int kFireTimer = 0;
    void on_create() override;
    void on_timer(int n) override;
    const MissileVehicleRow& launcher() const;
};

// s2_obj (holds one missile until released), s2_obj2 (repeats), s2_rol_obj1
// (fires once).
class ScriptedSite : public Instance {
public:
    static constexpr int kPollTimer = 0, kReloadTimer = 1;
    enum class Kind { Held, Repeating, OneShot };
    int lonch = 0;
    InstanceRef mis;

    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override;
    Kind kind() const { return type().data<Kind>(); }
};

// raket_andaz_small_obj11.
class AlliedLauncher : public Target {
public:
    static constexpr int kFireTimer = 0;
    int fals = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
};

void register_missile_site_types();

}  // namespace sortie
