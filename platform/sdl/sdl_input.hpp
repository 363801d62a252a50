// Mouse, touch fingers and keys from SDL's event queue, turned into the raw
// input the core reads: positions in GUI units, the mouse as finger 0.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>

#include "engine/backend.hpp"
#include "platform/sdl/key_fingers.hpp"
#include "platform/sdl/session.hpp"

namespace sortie::sdl {

class SdlInput final : public InputSource {
public:
    explicit SdlInput(std::shared_ptr<Session> session);
    void poll(std::int64_t frame, std::vector<RawInput>& out) override;
    void text_input(bool on) override;
    void stick_knob(double gx, double gy) override { keys_.knob_at(gx, gy); }
    void throttle_track(const ThrottleTrack& t) override { keys_.throttle_at(t); }

    // Turns one SDL event into raw input (poll feeds each queued event here).
    void translate(const SDL_Event& e, std::vector<RawInput>& out);
    // The touches the keyboard's fingers make this frame (poll ends with it).
    void key_fingers(std::vector<RawInput>& out);

private:
    Point to_gui(double wx, double wy) const { return session_->letterbox.window_to_gui(wx, wy); }

    std::shared_ptr<Session> session_;
    bool mouse_held_ = false;
    std::array<SDL_FingerID, 4> fingers_{};
    std::array<bool, 4> finger_used_{};
    KeyFingers keys_;
};

}  // namespace sortie::sdl
