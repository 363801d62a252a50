// The launch of a war and its end when the game is closed: the versus
// screen, which registers the war, takes the player to the war room,
// rebuilds the rival's base, counts down and sends the jet in; the quit
// handler; the clearing of the war's values; and the ground strip.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "online/kinds.hpp"
#include "shell/server_request.hpp"

namespace sortie {

inline constexpr std::string_view kMsgInternetDown = "The internet is down";
inline constexpr std::string_view kMsgNoWarBase = "This base holds nothing to attack; the war is called off";

// draw_ui_playe_net, the versus screen.
class VersusScreen : public Instance {
public:
    static constexpr int kSecondTimer = 0, kStepTimer = 1;
    static constexpr double kTopOpen = -296, kBottomOpen = 495, kBottomClosed = 253;
    static constexpr double kCloseSpeed = 5, kOpenSpeed = 8;
    static constexpr int kCountdown = 6;

    double y_up = kTopOpen;
    double y_down = kBottomOpen;
    int lok = 0, sp = 0, p = 0, ok = 0, play = 0, so = 0;
    std::string str;
    int startp = kNoRequest;
    int opened_sound = 0;  // the metal crate played as the panels open
    int base_ok = 1;       // the rival's base was rebuilt
    double emblem_scale = 0.6;
    int emblem_frame = 0;
    int emblem_shown = 1;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_async(const AsyncEvent& e) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

private:
    void ten_frames();
    void second();
    void start_attack();
    void build_base();
    void give_up();
    void call_off();
};

// chik_exit_game, the war's end when the game is closed in the war room.
class WarExitGuard : public Instance {
public:
    void on_game_end() override;
};

// Settles the war in progress as the game closes: a victory on the screen
// is reported and paid as one, anything else is a loss. Nothing happens
// outside the war room or without a rival.
void end_war_on_quit(Game& g);

// save_variabl_net: clears the current rival and the war's identifier.
class RivalReset : public Instance {
public:
    void on_create() override;
};

// online_groud1_obj: a strip of ground scattered with small scenery.
class SceneryGroundStrip : public Instance {
public:
    static constexpr double kWidth = 399, kHeight = 85;
    static constexpr int kMostDecorations = 10;
    void on_create() override;
};

// clang-format off
inline constexpr std::array<std::string_view, 3> kGroundDecorations = {{
    kinds::kSearchBush,
    kinds::kSearchRock,
    kinds::kSearchBarrel,
}};
// clang-format on

}  // namespace sortie
