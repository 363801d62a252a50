// The fixed structures of the level rooms: towers, the ground targets,
// houses and shelters, the crane, the water tank, shipping containers,
// refinery tanks, oil derricks, a trench and a pylon. They stand where the
// room puts them (only a container falls until it rests), take hits in their
// own collision handlers, show their damage in stages and end as a ruin or
// in debris and blasts. Some of them are counted targets, among them the
// story missions' reactor and goal; none pays a kill reward or raises a kill
// counter.
//
// One class serves the whole family, driven by a row per type; the few with
// a behaviour of their own (the tower, the hardened building, the container,
// the oil derrick, the thrown pieces) add it in a subclass.
#pragma once

#include <array>
#include <limits>

#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "engine/object_type.hpp"

namespace sortie {

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct StructureRow {
    enum class Count { No, AtCreation, AfterTwoFrames };
    enum class Bomb { Passes, FliesOn, Destroyed, OneHit, Hardened, Delayed };
    enum class Flash { None, White, Orange };  // the bomb-hit flash
    enum class Ram { None, Destroyed, Quiet, Harmless, Tower };
    enum class Rocket { Passes, Hardened, BothDestroyed };  // the jet's rocket racket_obj
    enum class Stages { EveryFrame, AfterHit, Fixed };
    enum class Smoke { None, Green, Refinery, Derrick };
    enum class Leaves { Nothing, Tower, GroundTarget, GroundTarget1, FourDebris, Hardened, Crane, WaterTank,
                        Refinery, AirBursts, Reactor };
    // above < joon < below shows `frame`; a value exactly on an edge keeps the look it had.
    struct Band {
        double above, below;
        int frame;
    };

    double hit_points;
    Count count;
    Bomb bomb;
    double bomb_damage;
    Flash flash;
    double gun;  // the jet's gun round ter_air, which the structure destroys; below 0: it passes
    bool gun_smoke;
    Ram ram;
    double ram_damage;
    double sam;  // the surface-to-air missile zed_have_obj; below 0: no reaction
    bool sam_destroyed;
    Rocket rocket;
    std::array<double, 8> blast;  // per frame of overlap, in the order of kStructureBlasts
    Stages stages;
    std::array<Band, 4> bands;
    int band_count;
    double destroyed_below;  // strict; -kNoLimit: no band destroys it
    Smoke smoke;
    Leaves leaves;
};

// The blast kinds the rows' blast column lists, in its order.
inline constexpr std::string_view kStructureBlasts[] = {
    kinds::kBlastColumn, kinds::kFireball, kinds::kFireball2, kinds::kDustBlast, kinds::kGroundBlast, kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3};

class Structure : public Target {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;

protected:
    const StructureRow& row() const { return type().data<StructureRow>(); }
    // The row's bands against the hit points now: a frame, or the destruction.
    void apply_stages();
    void bomb_hit(Instance& bomb);
    void bomb_flash();
    virtual void rammed(Instance& jet);
    virtual void after_hit();  // the tower applies its bands right after every hit
    void leave_behind(Game& g, double x, double y);
};

// The tower or pylon: its bands are applied right after each hit, and a jet
// that rams it blows up at the jet's position.
class Tower : public Structure {
protected:
    void rammed(Instance& jet) override;
    void after_hit() override;
};

// Bombs and rockets barely scratch it; its own 10-frame timer shows the smoke
// and brings it down at 1 hit point or less.
class HardenedBuilding : public Structure {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
};

// The goal of a story mission: a hardened building whose touch by the jet,
// once it is the last counted target, wins the mission. The jet is not hurt.
class StoryGoal : public HardenedBuilding {
public:
    int p = 0;  // 1 once the winning touch has run
    void on_collision(Instance& other, int kind) override;
    void fields(FieldVisitor& v) override;
};

// A shipping container: falls until the point at its foot rests on a
// container, a wall, a building or the ground, so containers stack.
class Container : public Structure {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
};

// The oil derrick: a bomb sets off a blast a few frames later; it is never
// destroyed, only smokes.
class OilDerrick : public Structure {
public:
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
};

class AnimatedDerrick : public OilDerrick {
public:
    void on_create() override;
};

// How long a thrown piece rises before it falls, or is gone if it never falls.
struct ThrownRow {
    double rise_lo = 2, rise_hi = 10;
    bool vanishes = false;
};

// The trench, the pylon, the debris and the fence piece: they rest until a
// rocket blast sets them off, then fly up, fall and are gone on the ground.
class ThrownPiece : public Instance {
public:
    int fire = 0, tr = 0;
    double d = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void fields(FieldVisitor& v) override { v("fire", fire)("tr", tr)("d", d); }
};

void register_structure_types();

}  // namespace sortie
