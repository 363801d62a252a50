// The keyboard as the player's extra fingers, for desktops without a touch
// screen: keys hold, move and lift virtual touches on the game's on-screen
// controls, so the game receives exactly what a thumb on a phone would give
// it. The places of the controls are a table in key_fingers.cpp.
#pragma once

#include <SDL.h>

#include <deque>
#include <vector>

#include "engine/backend.hpp"

namespace sortie::sdl {

class KeyFingers {
public:
    // Touch points the keys use; 0 is the mouse. The held finger is 1
    // because the gun listens to the first two touch points only.
    static constexpr int kHoldFinger = 1, kTapFinger = 2, kStickFinger = 3;
    static constexpr double kStickTurn = 6;  // degrees a frame the steering finger swings

    KeyFingers();

    // True when the key is one of the map's (the caller may still pass it on).
    bool key_down(SDL_Keycode key, bool repeat);
    bool key_up(SDL_Keycode key);
    // Once a frame after the frame's events: the touches the held and
    // tapped keys make now. `busy`: touch points a real finger holds.
    void frame(std::vector<RawInput>& out, const bool (&busy)[4]);
    void frame(std::vector<RawInput>& out) {
        const bool none[4] = {};
        frame(out, none);
    }
    // Off while the player types: every virtual finger is lifted.
    void set_enabled(bool on);
    // A touch point that a key finger holds down now.
    bool holds(int finger) const;
    // Where the game shows the stick's knob. The steering finger, when it is
    // up, goes down there next: the game moves the knob itself (a new room,
    // the ceiling's forced dive), and a finger put down elsewhere would throw
    // the aircraft round.
    void knob_at(double gx, double gy);
    // Where the game shows the throttle. Until it says, the jet's track is
    // assumed; between drags the keys go on from the level it stands at.
    void throttle_at(const InputSource::ThrottleTrack& t);

private:
    struct Point {
        double x, y;
    };
    void emit(std::vector<RawInput>& out, RawInput::Type type, int finger, Point p);
    Point stick_point() const;

    bool enabled_ = true;
    // Steering.
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    int arrows_held_ = 0;
    bool stick_down_ = false;
    double angle_;  // the heading the steering finger points to, degrees counter-clockwise
    // Held buttons.
    bool gun_ = false, gun_down_ = false;
    // Taps and the throttle share one finger, one at a time.
    std::deque<Point> taps_;
    bool tap_down_ = false;
    Point tap_at_{0, 0};
    double throttle_y_;  // where the keys last set the throttle
    InputSource::ThrottleTrack track_;  // the throttle shown
    int throttle_keys_ = 0;
    bool throttle_wanted_ = false;
    int throttle_stage_ = 0;  // 0 idle, 1 down, 2 drag started, 3 following
};

}  // namespace sortie::sdl
