// win_obj1, the mission-won screen: halts the battle, rates the mission in
// stars by its landings, shows the stars one by one while each adds to the
// level reward, records the won level, keeps the story record and pays the
// story bonus, and puts up the result buttons. In a base attack it is the
// victory banner instead: the war's stars and reward, the war stickers, and
// the continue tap that pays and reports a won war.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "results/results_common.hpp"

namespace sortie {

class MissionWonScreen : public ResultScreen {
public:
    // Timers, in frames after the screen comes up.
    static constexpr int kStarTimers[3] = {0, 1, 2};  // left, middle, right star
    static constexpr int kStoryBonusTimer = 4;
    static constexpr int kRecordTimer = 5;
    static constexpr int kRecordFrames = 2;
    static constexpr int kStoryBonusFrames = 5;

    int star = 0;
    int net = 0;
    int f1 = 0, f2 = 0, f3 = 0;
    double alpha = 0;
    // The victory banner of a base attack.
    double y_up = -505;
    int bar = 0;
    double rota = 61.3, rota2 = -61.3;

    // The continue tap: within this many GUI px of this point.
    static constexpr double kContinueX = 58, kContinueY = 482, kContinueRadius = 60;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_end() override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_gesture(const GestureEvent& e) override;
    void on_game_end() override;
    void fields(FieldVisitor& v) override;

private:
    void star_shown(int which, bool quiet);
    void keep_story_record();
    void pay_story_bonus(bool quiet);
    // What a player leaving early would otherwise lose: every step still due
    // runs now, in its own order, and the gift pays what the level earned.
    void settle_now();
    void come_up_for_war();
    void step_banner();
    void draw_banner();
    void continue_tap();

    std::array<std::int64_t, 4> buttons_{};
};

// The war stickers the victory banner offers are online play's own: online
// tells results their kinds, in the order the banner makes them, when it
// registers its types. Until then the banner offers none.
void set_war_stickers(std::span<const Kind> stickers);

}  // namespace sortie
