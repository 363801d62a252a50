// The round buttons with which a mission overlay is left (home hoom_obj,
// shop buy_obj1, retry try_agn_obj, next next_obj), one class and a row
// each; and the end-mission button end_leve_obj of the flight screen.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
#include "results/kinds.hpp"
#include "shell/rooms.hpp"

namespace sortie {

class Game;

enum class Leave { MainMenu, Hangar, Restart, LevelMap };

struct ResultButtonRow {
    std::string_view type;
    const char* sprite;
    double x;            // GUI centre x; y is the overlay's row
    int arm_frames;      // 0: armed at once
    int fingers;         // touch points tested, from 0
    bool click;          // plays the click sound
    bool clear_targets;  // no_anim and tamere back to 0
    bool clear_effects;  // the one-shot effects cleared
    bool fog;            // the fog torn down before leaving
    Leave leave;
};
// clang-format off
inline constexpr std::array<ResultButtonRow, 4> kResultButtons = {{
    //  type           sprite             x    arm fingers click  targets effects fog    leave
    {kinds::kPanelHomeButton,    "btn_home_sp",     125,  15,  1,     false, false,  true,   false, Leave::MainMenu},
    {kinds::kPanelShopButton,    "btn_shop_sp",     332,   0,  4,     true,  true,   true,   true,  Leave::Hangar},
    {kinds::kPanelRetryButton,   "btn_retry_sp",    566,   0,  4,     true,  true,   true,   true,  Leave::Restart},
    {kinds::kPanelNextButton,    "btn_next_sp",     767,   0,  4,     true,  true,   false,  true,  Leave::LevelMap},
}};
// clang-format on

// The room each way out leads to (the restart has none).
inline constexpr std::string_view kJetLevelMap = kJetMapRoom;
inline constexpr std::string_view kHeliLevelMap = kHeliMapRoom;

class ResultButton : public Instance {
public:
    static constexpr double kRadius = 60;
    static constexpr int kArmTimer = 0;

    int armed = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

    // The button's way out of the mission, as a touch on it runs it.
    void act();

private:
    const ResultButtonRow& row() const;
    double cy_ = 242;
};

// Retry: the saved state is read again as the mission room starts over.
void retry_mission(Game& g);

class EndMissionButton : public Instance {
public:
    static constexpr double kX = 588, kY = 35, kRadius = 30;
    static constexpr int kFingers = 4;

    int pressed = 0;

    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
