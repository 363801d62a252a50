/*
 * Turns raw finger input into touch events and gestures while keeping the state of each finger. A
 * frame calls begin_frame to clear the one-frame flags, feed for each raw input in order of
 * arrival, and end_frame to report running drags. feed and end_frame append to the caller's list,
 * and events come out in the order they happened.
 */
#include "engine/core/touch_tracker.hpp"

#include <algorithm>

#include "engine/geometry.hpp"

namespace sortie {

// Fingers out of range share the nearest slot, so the index always fits points_.
int TouchTracker::finger_of(const RawInput& r) { return std::clamp(r.finger, 0, kTouchPoints - 1); }

void TouchTracker::begin_frame() {
    for (auto& t : points_) t.pressed = t.released = false;
    // A finger let go in the frame it came down was kept held through that
    // frame's steps; it lets go now.
    for (auto& t : points_)
        if (t.release_pending) t.held = t.release_pending = false;
    drag_started_ = {};
}

// Sends no event, and because the finger no longer counts as held, its later moves and its Up are
// ignored until a new Down.
void TouchTracker::let_go(int finger) {
    TouchPoint& t = points_[std::clamp(finger, 0, kTouchPoints - 1)];
    t.held = t.dragging = false;
}

void TouchTracker::feed(const RawInput& r, std::int64_t frame, std::vector<Out>& out) {
    const int f = finger_of(r);
    TouchPoint& t = points_[f];
    auto touch = [&](TouchEvent::Type type, bool on_instance) {
        Out o;
        o.what = Out::What::Touch;
        o.touch = TouchEvent{type, f, r.gx, r.gy, 0, 0};
        o.on_instance = on_instance;
        out.push_back(o);
    };
    auto gesture = [&](GestureEvent::Type type, double dx, double dy) {
        Out o;
        o.what = Out::What::Gesture;
        o.gesture = GestureEvent{type, f, r.gx, r.gy, 0, 0, dx, dy, t.start_gx, t.start_gy};
        out.push_back(o);
    };
    switch (r.type) {
        case RawInput::Type::Down:
            t.held = true;
            // A second Down in the same frame cancels the waiting release, or begin_frame would
            // let go of the new touch.
            t.release_pending = false;
            t.pressed = true;
            t.gx = t.start_gx = t.last_drag_gx = r.gx;
            t.gy = t.start_gy = t.last_drag_gy = r.gy;
            t.down_frame = frame;
            t.dragging = false;
            last_touch_ = f;
            touch(TouchEvent::Type::Press, true);
            touch(TouchEvent::Type::GlobalPress, false);
            break;
        case RawInput::Type::Move:
            // After a release that waits for the next frame the finger still counts as held, so
            // the second test is what keeps its moves out.
            if (!t.held || t.release_pending) break;
            t.gx = r.gx;
            t.gy = r.gy;
            last_touch_ = f;
            if (!t.dragging && geom::point_distance(t.start_gx, t.start_gy, r.gx, r.gy) >= kDragThreshold) {
                t.dragging = true;
                gesture(GestureEvent::Type::DragStart, 0, 0);
                drag_started_[f] = true;
            }
            break;
        case RawInput::Type::Up:
            if (!t.held || t.release_pending) break;
            t.gx = r.gx;
            t.gy = r.gy;
            // Pressed and released in one frame (a fast click, a touchpad
            // tap): the release and the tap come now, but the finger stays
            // held through this frame's steps, so whatever acts on a held
            // touch sees it; it lets go at the next input phase.
            if (t.pressed) t.release_pending = true;
            else t.held = false;
            t.released = true;
            last_touch_ = f;
            touch(TouchEvent::Type::Release, true);
            touch(TouchEvent::Type::GlobalRelease, false);
            if (t.dragging) {
                gesture(GestureEvent::Type::DragEnd, r.gx - t.last_drag_gx, r.gy - t.last_drag_gy);
                t.dragging = false;
            } else if (frame - t.down_frame <= kTapFrames) {
                gesture(GestureEvent::Type::Tap, 0, 0);
            }
            break;
        default: break;
    }
}

void TouchTracker::end_frame(std::vector<Out>& out) {
    for (int f = 0; f < kTouchPoints; ++f) {
        TouchPoint& t = points_[f];
        // The frame of DragStart gets no Dragging, and its distance is carried over: pressed at x
        // 100, started at 120 and moved to 125 in the next frame, the first Dragging reports 25.
        // After that each frame sends one per dragging finger, however many moves came in, with a
        // shift of 0 if it rested.
        if (!t.held || !t.dragging || drag_started_[f]) continue;
        Out o;
        o.what = Out::What::Gesture;
        o.gesture = GestureEvent{GestureEvent::Type::Dragging, f, t.gx, t.gy, 0, 0,
                                 t.gx - t.last_drag_gx, t.gy - t.last_drag_gy, t.start_gx, t.start_gy};
        t.last_drag_gx = t.gx;
        t.last_drag_gy = t.gy;
        out.push_back(o);
    }
}

// With several releases in a frame the lowest finger wins; the answer holds until begin_frame
// clears the flags.
int TouchTracker::first_released() const {
    for (int f = 0; f < kTouchPoints; ++f)
        if (points_[f].released) return f;
    return -1;
}

}  // namespace sortie
