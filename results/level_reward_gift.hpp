// kado_obj, the level reward gift on the won screen: shows the level reward
// and pays it into the coin balance once, when it is touched or, if nobody
// does, when the room ends.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class LevelRewardGift : public Instance {
public:
    static constexpr double kX = 417, kY = 379, kRadius = 40;
    static constexpr int kFingers = 2;
    static constexpr int kFixedAmountTimer = 1;
    static constexpr int kFixedAmountFrames = 35;

    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_room_end() override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

    bool paid() const { return paid_; }

private:
    bool paid_ = false;
};

}  // namespace sortie
