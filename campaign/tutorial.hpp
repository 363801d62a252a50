// The tutorial: a pilot with a speech bubble and a text card who points a
// new player, stage by stage, at the controls to use. The stage lives in
// `tuto` and in "tut.dat".
#pragma once

#include <array>
#include <string_view>

#include "campaign/kinds.hpp"
#include "engine/instance.hpp"
#include "shell/kinds.hpp"

namespace sortie {

enum class TutorialPlace { MainMenu, ModeRoom, View, None };

struct TutorialStage {
    double x, y;               // where the character stands (from the view with TutorialPlace::View)
    bool line;                 // draws a pointer line
    double from_dy;            // the line starts at (x, y + from_dy); with line_y >= 0, at (x, line_y)
    double line_y;
    std::string_view to_type;  // the line ends at this instance...
    double to_x, to_y;         // ...or at this point (from the view with TutorialPlace::View)
    int text_frame;            // -1: kept
    TutorialPlace place;
};
// clang-format off
inline constexpr std::array<TutorialStage, 8> kTutorialStages = {{
    //  x    y    line   from  line_y  to                         to_x  to_y  text  place
    {128, 480, false,  0,    -1,     "",                        0,    0,    -1,   TutorialPlace::MainMenu},
    {128, 224, true,   0,    231,    "",                        227,  383,  -1,   TutorialPlace::MainMenu},
    {128, 224, true,   0,    231,    "",                        502,  378,  -1,   TutorialPlace::MainMenu},
    {128, 224, true,   0,    231,    "",                        365,  348,  -1,   TutorialPlace::MainMenu},
    {287, 431, true,   -150, -1,     kinds::kJetCampaignButton, 0,    0,    0,    TutorialPlace::ModeRoom},
    {287, 431, true,   -150, -1,     kinds::kEndlessButton,     0,    0,    1,    TutorialPlace::ModeRoom},
    {128, 430, true,   -150, -1,     "",                        743,  244,  2,    TutorialPlace::View},
    {128, 224, false,  0,    -1,     "",                        0,    0,    -1,   TutorialPlace::None},
}};
// clang-format on

// The main-menu buttons the character switches by stage.
inline constexpr std::array<std::string_view, 5> kMenuButtons = {kinds::kPlayButton, kinds::kShopButton, kinds::kLeaderboardButton,
                                                                 kinds::kSettingsButton, kinds::kAboutButton};
// Which of them stays on at stages 0..3 (empty: none).
inline constexpr std::array<std::string_view, 4> kMenuButtonLeftOn = {"", kinds::kShopButton, kinds::kLeaderboardButton,
                                                                      kinds::kPlayButton};

inline constexpr std::string_view kTutorialFile = "tut.dat";

class TutorialStarter : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

class TutorialCharacter : public Instance {
public:
    enum Timer : int { kShowFrame = 0, kButtons, kStill };
    int f = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;
};

class SpeechFrame : public Instance {
public:
    enum Timer : int { kReread = 0, kAccept, kWait };
    int s = 0, d = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
};

class TextCard : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

// Reads "tutt" into `tuto` and saves the map back as it was read.
void reread_tutorial(Game& g);
void register_tutorial_types();

}  // namespace sortie
