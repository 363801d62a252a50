// The ways home: the back button with its table of rooms (and the device's
// back key), the GUI home button; and the small menu extras: the coin
// button, the rate-the-game star and the link buttons.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
#include "shell/kinds.hpp"
#include "shell/rooms.hpp"

namespace sortie {

class Game;

struct BackRow {
    std::string_view room;
    std::string_view back_to;
};
// clang-format off
inline constexpr std::array<BackRow, 9> kBackTable = {{
    //  in this room           back leads to
    {kEndlessStartRoom,     kModeRoom},         // endless-mode start
    {kStoryChoiceRoom,      kModeRoom},         // story-operations choice
    {kOserakBriefingRoom,   kStoryChoiceRoom},  // briefings
    {kBaghdadBriefingRoom,  kStoryChoiceRoom},
    {kArvandBriefingRoom,   kStoryChoiceRoom},
    {kHubRoom,              kModeRoom},         // online hub
    {kSearchRoom,           kHubRoom},          // rival search
    {kHeliMapRoom,          kHeliModeRoom},     // helicopter campaign levels
    {kJetMapRoom,           kModeRoom},         // jet campaign levels
}};
// clang-format on
// Every other room leads back to the main menu.
std::string_view back_room(std::string_view current);
// Orders the change the back table gives for the current room.
void go_back(Game& g);

class BackButton : public Instance {
public:
    static constexpr int kFadeTimer = 0, kLeaveTimer = 1;
    static constexpr int kLeaveFrames = 3;
    static constexpr double kFadeStep = 0.01;

    int fading = 0;       // the breathing has started
    double fade_dir = -1; // alpha falls first
    int pressed = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_key(Key key, char32_t ch) override;
    void fields(FieldVisitor& v) override;
};

class HomeButton : public Instance {
public:
    static constexpr double kX = 37, kY = 442, kRadius = 30;

    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_room_end() override { destroy(); }
};

// The coin button, with the balance beside it where no profile header
// shows the balance already.
class CoinButton : public Instance {
public:
    void on_create() override;
    void on_touch(const TouchEvent& e) override;
    void on_draw() override;
};

class RateGameStar : public Instance {
public:
    static constexpr double kDepth = -500;
    static constexpr double kReward = 250;

    void on_create() override;
    void on_touch(const TouchEvent& e) override;
};

// The link buttons: one class, a row each.
enum class LinkPage { Photo, PhotoStudio, Microblog, Web };
enum class LinkLook { Fade, Blink };
struct LinkRow {
    std::string_view type;
    const char* sprite;
    LinkPage page;
    LinkLook look;
    int first_min, first_max;  // frames before the first fade-in
};
// clang-format off
inline constexpr std::array<LinkRow, 4> kLinkButtons = {{
    //  type               sprite             page                    look            first wait
    {kinds::kPhotoLink,       "link_photo_sp",   LinkPage::Photo,        LinkLook::Fade,  30, 200},
    {kinds::kPhotoStudioLink, "link_studio_sp",  LinkPage::PhotoStudio,  LinkLook::Fade,  80, 200},
    {kinds::kMicroblogLink,   "link_blog_sp",    LinkPage::Microblog,    LinkLook::Fade,  80, 200},
    {kinds::kWebLink,         "link_web_sp",     LinkPage::Web,          LinkLook::Blink,  0,   0},
}};
// clang-format on

class LinkButton : public Instance {
public:
    static constexpr int kTimer = 0;
    static constexpr int kBlinkFrames = 10;
    static constexpr double kFadeStep = 0.01;
    // Fade cycle: waiting, rising to 1, holding, falling to 0.
    enum Phase { Wait = 0, Rise = 1, Hold = 2, Fall = 3 };

    int phase = Wait;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_gesture(const GestureEvent& e) override;
    void fields(FieldVisitor& v) override;

private:
    const LinkRow& row() const;
    void open();
};

}  // namespace sortie
