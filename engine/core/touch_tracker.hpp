// TouchTracker: the state of each finger from frame to frame, and the touch
// and gesture events that raw presses, moves and releases make (a press, a
// release, a tap, the start, run and end of a drag). It knows nothing of
// instances or views: the game delivers what it returns.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/backend.hpp"
#include "engine/instance.hpp"

namespace sortie {

inline constexpr int kTouchPoints = 4;

struct TouchPoint {
    bool held = false;
    bool pressed = false;   // this frame
    bool released = false;  // this frame
    bool release_pending = false;  // released in its press frame: lets go at the next input phase
    double gx = 0, gy = 0;
    double start_gx = 0, start_gy = 0;
    std::int64_t down_frame = 0;
    bool dragging = false;
    double last_drag_gx = 0, last_drag_gy = 0;
};

class TouchTracker {
public:
    static constexpr double kDragThreshold = 12;  // GUI px before a press becomes a drag
    static constexpr int kTapFrames = 15;         // a press released sooner, unmoved, is a tap

    // One event for the game to deliver, in the order given. Room
    // coordinates are left at 0: the game knows its views, the tracker not.
    struct Out {
        enum class What : std::uint8_t { Touch, Gesture } what = What::Touch;
        TouchEvent touch{};
        bool on_instance = false;  // a touch for the instances under it only
        GestureEvent gesture{};
    };

    // Opens a frame's input phase: the marks of the last frame go, and a
    // finger let go in the frame it came down lets go now.
    void begin_frame();
    // One raw press, move or release (other kinds are ignored), made in
    // `frame`; appends the events it makes to `out`.
    void feed(const RawInput& r, std::int64_t frame, std::vector<Out>& out);
    // A release an overlay took: the finger still lets go, or a stick held
    // when the overlay opened would stay held after it closed.
    void let_go(int finger);
    // Closes the phase: a drag reports every frame while the finger stays
    // down, once for each finger not already moved by a drag start.
    void end_frame(std::vector<Out>& out);

    const TouchPoint& point(int finger) const { return points_.at(finger); }
    int first_released() const;  // the first point released this frame, -1 if none
    int last_touch() const { return last_touch_; }  // the last point reported
    static int finger_of(const RawInput& r);

private:
    std::array<TouchPoint, kTouchPoints> points_{};
    std::array<bool, kTouchPoints> drag_started_{};  // this frame
    int last_touch_ = 0;
};

}  // namespace sortie
