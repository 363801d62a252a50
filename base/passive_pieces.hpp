// The passive pieces: flags, mountains and trees, the small buildings, the
// parked car, strongholds, fence and container. They are placed, dragged,
// turned and trashed in the editor and stand on the ground in an attack;
// they take no hits and are never counted. The large mountains carry ledges
// on which the machine-gun nest stands.
//
// One class over a table: lift, looks, facing, ground rule and pushes are
// the row's.
#pragma once

#include <array>
#include <string_view>

#include "base/piece_common.hpp"
#include "engine/object_type.hpp"

namespace sortie {

struct PassiveRow {
    enum class Ground { Climb, Push, Container };
    enum class Anim { EditorOnly, Still, Always };
    std::string_view type;
    std::string_view sprite;
    double lift;           // px its creation raises it
    int looks;             // frames its start frame is drawn from (1: frame 0)
    double xscale, yscale;
    Anim anim;
    bool tilt;             // a slight random tilt in an attack
    double facing;         // the size it turns by while dragged; 0: it doesn't
    bool front_held;       // drawn in front while held
    Ground ground;
    double climb;          // climb speed in an attack
    bool obstacle_ground;  // rests on the obstacle as on the ground
    bool obstacle_push;    // moves 10 px a frame away from an obstacle
    bool fence_push;       // moves 2 px a frame away from another fence
    double burst_dx, burst_dy;
    bool tree;             // a random height in an attack
    int ledges;            // the large mountains' standing places
    std::array<std::array<double, 2>, 3> ledge_at;
};

class PassivePiece : public BasePiece {
public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;

    const PassiveRow& row() const { return type().data<PassiveRow>(); }
    Instance* ledge(int i) const { return ledges_[i].get(); }

private:
    void place_ledges();
    bool on_ground(bool editor) const;
    bool editor_ = false;
    std::array<InstanceRef, 3> ledges_;
};

void register_passive_types();

}  // namespace sortie
