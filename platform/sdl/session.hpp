// SDL and its helper libraries are initialised once per process and torn
// down when the last renderer, audio or input made on them goes away, so the
// three can be handed to the game separately in any order.
#pragma once

#include <memory>
#include <string>

#include "engine/assets.hpp"

namespace sortie::sdl {

// Where the 900 x 505 GUI layer sits in the window; the renderer updates it
// each frame and input uses it to turn window positions into GUI ones.
struct Letterbox {
    double scale = 1;                 // output pixels per GUI unit
    double left = 0, top = 0;         // GUI origin in output pixels
    double pixels_per_point_x = 1, pixels_per_point_y = 1;  // high-DPI windows
    double window_w = 900, window_h = 505;                 // in window points
    Point window_to_gui(double wx, double wy) const {
        return {(wx * pixels_per_point_x - left) / scale, (wy * pixels_per_point_y - top) / scale};
    }
    // Touch positions come as fractions of the window.
    Point fraction_to_gui(double fx, double fy) const { return window_to_gui(fx * window_w, fy * window_h); }
};

class Session {
public:
    // The process's session, started on first use. `video` also starts the
    // video and event subsystems (a window); without it nothing needs a display.
    static std::shared_ptr<Session> acquire(bool video, std::string* error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens the mixer on the default device; false when there is none.
    bool open_audio(int rate, std::string* error);
    void close_audio();
    bool audio_open() const { return audio_open_; }

    Letterbox letterbox;

private:
    Session() = default;
    bool video_ = false;
    bool audio_sys_ = false;
    bool audio_open_ = false;
    bool ttf_ = false;
    bool img_ = false;
    bool mix_ = false;
};

}  // namespace sortie::sdl
