// The mode rooms' buttons: jet campaign, story operations (opened by the
// total stars), endless mode and helicopter campaign; the way online beside
// them is online play's own button. A press enlarges a button and acts 3
// frames later, when its condition holds.
#pragma once

#include <array>
#include <string_view>

#include "campaign/kinds.hpp"
#include "engine/instance.hpp"
#include "shell/rooms.hpp"

namespace sortie {

enum class ModeGate {
    None,
    NoTutorial,  // not while the tutorial character stands
    StoryStars,  // only once the story frame (1) shows
};
enum class ModeLook {
    Still,
    Pulse,  // opacity 0.5 .. 1
    Blink,  // opacity 0 .. 1
};

struct ModeButtonRow {
    std::string_view type;
    std::string_view room;
    ModeGate gate;
    ModeLook look;
    bool writes_loadout;  // the endless button saves the loadout when it is made
};
// clang-format off
inline constexpr std::array<ModeButtonRow, 4> kModeButtons = {{
    //  button                   leads to           gate                   look              loadout
    {kinds::kJetCampaignButton,  kJetMapRoom,       ModeGate::NoTutorial,  ModeLook::Still,  false},
    {kinds::kStoryButton,        kStoryChoiceRoom,  ModeGate::StoryStars,  ModeLook::Still,  false},
    {kinds::kEndlessButton,      kEndlessStartRoom, ModeGate::None,        ModeLook::Pulse,  true},
    {kinds::kHeliCampaignButton, kHeliMapRoom,      ModeGate::None,        ModeLook::Blink,  false},
}};
// clang-format on

inline constexpr double kStoryStars = 240;

class ModeButton : public Instance {
public:
    static constexpr int kActTimer = 0, kFadeIn = 1, kFadeOut = 2, kGateTimer = 3;
    static constexpr int kActFrames = 3, kGateFrames = 2;
    static constexpr double kPressedSize = 1.2, kFadeStep = 0.01;
    // The frames: 0 locked, 1 open.
    static constexpr double kLocked = 0, kOpen = 1;

    double size = 1;
    int gate_passed = 0;  // the story gate saw stars enough

    const ModeButtonRow& row() const;
    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void on_step() override;
    void fields(FieldVisitor& v) override { v("size", size)("gate_passed", gate_passed); }

private:
    void act();
    double low() const { return row().look == ModeLook::Pulse ? 0.5 : 0; }
};

void register_mode_button_types();

}  // namespace sortie
