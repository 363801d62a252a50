// puse_kadr, the pause panel the flight HUD's pause button opens: it halts
// the mission, holds the jet's own ordnance and the enemy gun rounds still,
// keeps the jet's gravity, and offers resume, retry, shop and home. play_obj
// is its resume button, which gives the battle back where it stopped.
#pragma once

#include <cstdint>

#include "engine/instance.hpp"

namespace sortie {

class PuseKadr : public Instance {
public:
    void on_create() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

private:
    bool kept_gravity_ = false;
    double jet_gravity_ = 0;
    InstanceRef resume_, shop_, home_;
};

class PlayObj : public Instance {
public:
    static constexpr double kX = 767, kRadius = 60;
    static constexpr int kFingers = 2;
    static constexpr int kArmTimer = 0, kArmFrames = 8;

    int armed = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

    // Clears the pause flag and takes the panel and its buttons away.
    void resume();

private:
    double cy_ = 242;
};

}  // namespace sortie
