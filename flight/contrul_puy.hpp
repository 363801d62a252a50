// contrul_puy, the flight HUD: fuel, health, altitude, targets and hints on
// the GUI layer, the pause button, the base attack's clock with its grading
// each second, and the coin wallet saved when the mission room ends.
#pragma once

#include <optional>
#include <string_view>

#include "engine/instance.hpp"
#include "shell/rooms.hpp"

namespace sortie {

struct AttackGrade {
    int stars;
    double reward;
};
// The grading of one clock tick: n targets left of a at the start, R at
// stake. No value when no band holds, and the last tick's result stands.
std::optional<AttackGrade> grade_attack(double n, double a, double R);

class ContrulPuy : public Instance {
public:
    // The HUD frame's two pictures: with the fuel track, and without it.
    static constexpr int kFrameWithFuel = 0, kFrameNoFuel = 1;
    int m = 0, s = 0;
    double animq = 0;
    int starq = 0;
    double padash = 0;
    int noo = 0;
    int anim_benahaet = 0;
    int red_h = 0;
    int alarm_show = 0;
    double alarm_jet = 0;
    int graded = 0;  // 1 once the clock has graded the attack

    static constexpr int kClock = 1;  // the launchers arm it for one second

    void on_create() override;
    void on_timer(int n) override;
    void on_gesture(const GestureEvent& e) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_room_end() override;
    void on_game_end() override;
    void fields(FieldVisitor& v) override;

    void clock_tick();

private:
    void draw_attack();
    void draw_mission();
    void save_wallet();
};

}  // namespace sortie
