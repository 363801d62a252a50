// The player's bombs: the jet's bomb, the helicopter's bomb, the two heavy
// bombs, the cluster bomb and its bomblets. A bomb moves only by its speeds
// and gravity, counts nothing and takes no hit points itself: the targets it
// touches take theirs in their own handlers, and what it leaves when it ends
// (explosions, blasts, shock rings) hurts by itself.
#pragma once

#include <span>

#include "combat/ordnance.hpp"
#include "engine/backend.hpp"
#include "engine/instance.hpp"

namespace sortie {

// The helicopter's forward speed; the helicopter sets it every frame.
inline double speed_p_h_speed = 0;

struct BombRow {
    enum class From { Jet, Helicopter };
    enum class Ending { Plain, Helicopter, Heavy };
    From from;
    double speed_less;   // horizontal speed: the aircraft's speed less this, toward its facing
    bool vertical;       // takes the jet's vertical speed
    bool mirror;         // picture mirrored when dropped to the left
    double gravity;
    int time_limit;      // frames; 0: none
    bool angle_follows;  // picture turned to the direction of motion every frame
    bool slow_turn;      // every 2 frames: a slow turn toward straight down and a drift right
    bool fins;           // from frame 10 its fins open over 6 frames and stay open
    Ending ending;
    double ring;         // shock ring size of a heavy bomb
    double big_ex_size;  // the big explosion's size on both axes; 0: its own
};

class FallingBomb : public Instance {
public:
    enum Timer : int { kLimit = 0, kFins, kTurn };
    SoundHandle so = 0;  // the drop whistle, stopped when the bomb ends

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;

    const BombRow& row() const { return type().data<BombRow>(); }

private:
    bool mirrored_ = false;
    bool fins_open_ = false;
};

// bomb_khoshe: falls closed for 15 frames, opens and drifts, then splits into
// five bomblets; striking a target or the ground first, it blasts there.
class ClusterBomb : public Instance {
public:
    enum Timer : int { kOpen = 0, kSplit };
    static constexpr int kBomblets = 5;
    SoundHandle so = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void on_room_end() override { destroy(); }
    void fields(FieldVisitor& v) override;

private:
    bool open_ = false;
};

// khoshee_bomb_part: thrown one of six ways, drifting ever faster right.
class Bomblet : public Instance {
public:
    SoundHandle so = 0;

    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
};

void register_bomb_types();

}  // namespace sortie
