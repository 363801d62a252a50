// The settings panel of the main menu: sound and music volumes (switch,
// bar and knob each), the target-marker and camera-zoom switches, and the
// close button. Every change writes the whole settings record at once.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
#include "engine/value.hpp"
#include "shell/kinds.hpp"
#include "shell/online_pieces.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

class Game;

inline constexpr double kPanelX = 400, kPanelY = 240;  // from the view's corner
// The knob track runs from px - 102 for 250 px.
inline constexpr double kTrackStart = -102, kTrackLength = 250;
inline constexpr double kSwitchOnKnob = 159, kSwitchOffKnob = -89;  // from px
inline constexpr double kPanelDepth = -600, kControlDepth = -601, kKnobDepth = -602;

// Where each control stands, from the panel's centre.
enum class Follow { EveryFrame, Once };
struct PanelControlRow {
    std::string_view type;
    double dx, dy;
    Follow follow;
};
// clang-format off
inline constexpr std::array<PanelControlRow, 7> kPanelControls = {{
    //  type                 dx     dy    position
    {kinds::kSoundSwitch,   -153,   80,   Follow::EveryFrame},  // sound switch
    {kinds::kMusicSwitch,   -153,  130,   Follow::EveryFrame},  // music switch
    {kinds::kSoundBar,      -89,   80,   Follow::Once},        // sound bar
    {kinds::kMusicBar,      -89,  135,   Follow::Once},        // music bar
    {kinds::kTargetSwitch,  154,  -50,   Follow::EveryFrame},  // target-marker switch
    {kinds::kZoomSwitch,    154,   10,   Follow::EveryFrame},  // camera-zoom switch
    {kinds::kSettingsClose, 188, -169,   Follow::EveryFrame},  // close button
}};
// clang-format on
// The knobs are made by their bars; the panel's end takes them too.
inline constexpr std::array<std::string_view, 2> kPanelKnobs = {kinds::kSoundKnob, kinds::kMusicKnob};
// Online play's rename and avatar buttons, made and removed with the panel.
inline constexpr std::array<OnlinePiece, 2> kPanelOnlineButtons = {OnlinePiece::RenameButton,
                                                                   OnlinePiece::AvatarButton};

class MainSettingsPanel : public Instance {
public:
    static constexpr double kGrowStep = 0.5;

    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_destroy() override;
};

// The panel's centre, or the spot it would take when none is open.
Point panel_centre(Game& g);

// One volume: its global, its knob's position, and its controls.
struct VolumeRow {
    Value* volume;
    Value* knob_x;
    std::string_view knob, bar;
    double creation_dy;  // the bar is made here (from the panel) before it moves to its place
};
// clang-format off
inline const std::array<VolumeRow, 2> kVolumes = {{
    {&sound_vulom, &sound_vulom_x, kinds::kSoundKnob,  kinds::kSoundBar, 18},
    {&music_vulom, &music_vulom_x, kinds::kMusicKnob, kinds::kMusicBar, 38},
}};
// clang-format on

struct FlagRow {
    Value* flag;
};
inline const std::array<FlagRow, 2> kFlagSwitches = {{{&target_visible}, {&zoom_on_off}}};

// A switch acts 5 frames after the last press on it.
class PanelSwitch : public Instance {
public:
    static constexpr int kTimer = 0, kFrames = 5;
    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_timer(int n) override;

protected:
    virtual int shown() const = 0;
    virtual void flip() = 0;
};

// Sound and music on/off: on above 0.1.
class VolumeSwitch : public PanelSwitch {
protected:
    int shown() const override;
    void flip() override;
};

// Target marker and camera zoom.
class FlagSwitch : public PanelSwitch {
protected:
    int shown() const override;
    void flip() override;
};

class VolumeBar : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

class VolumeKnob : public Instance {
public:
    void on_step() override;
};

class SettingsCloseButton : public Instance {
public:
    static constexpr int kPulseTimer = 0, kPulseDelay = 10;
    static constexpr double kPulseStep = 0.01;

    int pulsing = 0;
    double pulse_dir = -1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
