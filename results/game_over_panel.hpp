// game_over_plan, the game-over panel: halts a lost mission like the won
// screen does, plays the lose sound, sometimes shows an interstitial, and
// shows the mission score, the mission earnings and the eight kill counters
// with the result buttons. In a base attack it is the defeat banner instead:
// it settles and reports a lost war and leaves for the main menu.
#pragma once

#include <array>
#include <cstdint>

#include "results/results_common.hpp"

namespace sortie {

class GameOverPanel : public ResultScreen {
public:
    static constexpr int kInterstitialTimer = 0;
    static constexpr int kButtonsTimer = 3;
    static constexpr int kDefeatTimer = 7;

    static constexpr int kDefeatFrames = 5;

    int net = 0;
    double yy = -505;
    // The war's reward as the banner shows it: the clock's until the war is
    // settled, then what the defeat took.
    double shown = 0;
    int settled = 0;
    int left = 0;  // 1 once the move to the main menu is asked for

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_end() override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

private:
    void settle_defeat();
    std::array<std::int64_t, 4> buttons_{};
};

// What the panel's statistics show, where: each number's top-left corner.
struct StatRow {
    double* value;
    double x, y;
};
const std::array<StatRow, 10>& game_over_stats();

}  // namespace sortie
