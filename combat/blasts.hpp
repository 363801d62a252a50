// Blast objects: the explosions that take hit points. A blast stands where it
// was made and plays its explosion; every target whose outline overlaps it
// loses hit points on every frame of the overlap, written as the target's own
// reaction to that blast kind. The one exception is ex5_obj, which takes its
// share from the ground vehicles and from the player's two aircraft itself.
//
// Weapons, crashes and targets make blasts through the calls below (or by
// creating a kind by name); nothing here looks for targets, and no blast
// tests the pause flag: an explosion made just before a pause still finishes
// and still hurts.
#pragma once

#include <string_view>

#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "engine/instance.hpp"
#include "engine/object_type.hpp"

namespace sortie {

class Game;

// The eight blast kinds targets react to, in the order their tables list them.
inline constexpr std::string_view kBlastKinds[] = {
    kinds::kBlastColumn, kinds::kFireball, kinds::kFireball2, kinds::kDustBlast, kinds::kGroundBlast, kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3};

// A blast kind's setup: its size, mirroring, depth against the ground, sound.
struct BlastRow {
    double scale_min, scale_max;  // while the jet is flown
    double heli_min, heli_max;    // while the helicopter is flown (below 0: as the jet)
    bool mirror;                  // x scale negated with chance 1/2
    double depth;                 // added to the ground's depth
    bool sound;                   // one of the five explosion sounds, but not in room41
    bool debris;                  // a part_ex debris burst with chance 1/5
    double pace;                  // pictures a frame: the blast lives until its last one
    // Per frame of overlap, taken by ex5_obj itself: the vehicle class (jet
    // flown, helicopter flown), the player's helicopter, the player's jet.
    double vehicle, vehicle_heli, helicopter, jet;
};

class Blast : public Instance, public FireCarrier {
public:
    void on_create() override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;

protected:
    const BlastRow& row() const { return type().data<BlastRow>(); }
};

// The shock ring: grows from 0.3 by 0.4 a frame to its final size `d` and
// fades as it goes; its creator may set `d` right after making it.
class ShockRing : public Instance, public FireCarrier {
public:
    double d = 2;
    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) override { v("d", d); }
};

// ---- making blasts -----------------------------------------------------------------

// The blast pick of crash and impact code, with its cap of five per kind, is
// blast_pick(g, x, y, bands) of combat/damage.hpp (the targets there use
// it too): BlastBands::Crash50 for the jet's crash into the ground or a
// vehicle, Mixed40 and Four40 for the targets' own tables.

// A shock ring of final size d (2; 4 for the heavy bomb, 9 for the second).
ShockRing* shock_ring(Game& g, double x, double y, double d = 2);
// Where the jet's rocket explodes: racket_ex1 to racket_ex5 together and a
// rocket-impact burst part_ex1.
void rocket_explosion_set(Game& g, double x, double y);
// The helicopter's rocket: one of racket_ex3, racket_ex1, racket_ex2, racket_ex4.
Instance* helicopter_rocket_blast(Game& g, double x, double y);
// The cluster bomb striking before it splits: ex2, ex3_obj and ex4_obj
// together, 50 px below it, with no cap.
void cluster_bomb_blasts(Game& g, double x, double y);
// The nine-kind pick of the helicopter's bomb and its hard ground contact:
// one of ex3_obj, ex5_obj, ex2_obj, ex4_obj, ex2, ex21, ex211, ex2111,
// ex21111 with no cap, and a shock ring with chance 1/4.
Instance* nine_kind_explosion(Game& g, double x, double y, bool ring_chance = true);

void register_blast_types();

}  // namespace sortie
