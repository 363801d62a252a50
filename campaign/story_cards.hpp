// The story room's operation cards and the briefings that lead into the
// story missions; the controllers that script those missions are
// story_missions.hpp's.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "campaign/kinds.hpp"
#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "shell/rooms.hpp"

namespace sortie {

// ---- operation cards and briefings ------------------------------------------------

struct OperationRow {
    std::string_view card;
    double stars;            // total stars that open it
    int won_flag;            // 0 Arvand, 1 Baghdad, 2 oserak
    std::string_view briefing;
    int requirement_frame;
    bool waits_for_drag;     // a release that ends a list drag does not open it
    int title_frame;
};
// clang-format off
inline constexpr std::array<OperationRow, 3> kOperations = {{
    //  card                   stars  won  briefing              req  drag  title
    {kinds::kArvandCard,      325,   0,   kArvandBriefingRoom,  0,   true,  0},
    {kinds::kBaghdadCard,     325,   1,   kBaghdadBriefingRoom, 1,   false, 1},
    {kinds::kOserakCard,      410,   2,   kOserakBriefingRoom,  3,   true,  2},
}};
// clang-format on
inline constexpr double kStoryReward = 3000;

struct BriefingRoute {
    std::string_view briefing;
    int mission_number;
    int picture_set;  // 0 Arvand, 1 Baghdad, 2 oserak
};
inline constexpr std::array<BriefingRoute, 3> kBriefingRoutes = {{
    {kArvandBriefingRoom, 69, 0},
    {kBaghdadBriefingRoom, 70, 1},
    {kOserakBriefingRoom, 68, 2},
}};
// The briefing's set of pictures in this room (the oserak set elsewhere).
int briefing_set(std::string_view room);

class OperationCard : public Instance {
public:
    static constexpr int kDecide = 0;
    static constexpr double kMarkerDx = 91, kMarkerDy = 161;
    int gold = 0;
    InstanceRef f;
    int open = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;
    const OperationRow& row() const { return type().data<OperationRow>(); }
};

class BlinkMarker : public Instance {
public:
    int falling = 1;
    void on_create() override;
    void on_timer(int n) override;
};

// The briefing's fixed sequence, by frames from its start.
class BriefingStarter : public Instance {
public:
    InstanceRef board, paper, sheet, stamp;
    int frames = 0;
    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) override;
};

class FadeIn : public Instance {
public:
    double rate = 0.1;
    int sound_in = -1;  // frames to its sound, -1 none
    void on_create() override;
    void on_step() override;
};

class BriefingPaper : public FadeIn {
public:
    static constexpr double kHome = 463, kLimit = 320;
    double drag_offsetY = 0, flickVelY = 0;
    double flick_power_calibration = 4, flick_power_reduction_each_step = 3;
    InstanceRef sheet, stamp;
    bool held = false, dragging_ = false;
    double last_dy = 0;
    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_gesture(const GestureEvent& e) override;
    void fields(FieldVisitor& v) override;
};

class BriefingPhoto : public FadeIn {
public:
    void on_touch(const TouchEvent& e) override;
};
inline std::int64_t instance_clicked = 0;  // the photo pressed this frame

class PhotoDrag : public Instance {
public:
    InstanceRef instance_locked;  // the photo being dragged; its id is the field by that name
    double inst_dx = 0, inst_dy = 0, new_depth = -1;
    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;
};

class BriefingPlay : public Instance {
public:
    static constexpr int kUsableAt = 225;
    int frames = 0;
    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
};

void register_story_types();

}  // namespace sortie
