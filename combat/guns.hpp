// The gun rounds: the jet's ter_air flies straight at the aim point, the
// helicopter's ter_hil_obj at the first kind of its list within range. Both
// fly 35 to 45 px a frame for 100 frames unless something stops them first.
// The targets handle the jet's round themselves; the helicopter's round
// handles its few hits on its own.
#pragma once

#include <span>
#include <string_view>

#include "combat/ordnance.hpp"
#include "engine/instance.hpp"

namespace sortie {

struct GunRow {
    enum class Aim { AimPoint, TargetList };
    Aim aim;
    double muzzle_spark;               // chance of a small spark at the muzzle
    std::string_view sounds[2];        // one of two, at random
};

class GunRound : public Instance {
public:
    static constexpr int kLife = 100;
    static constexpr double kRange = 1000;  // the helicopter's round looks this far

    void on_create() override;
    void on_timer(int /*n*/) override { destroy(); }
    void on_collision(Instance& other, int kind) override;
    void fields(FieldVisitor& v) override { v("aim_x", aim_x)("aim_y", aim_y); }

    const GunRow& row() const { return type().data<GunRow>(); }
    double aim_x = 0, aim_y = 0;
};

void register_gun_types();

}  // namespace sortie
