// What the game binary asks of SDL: a window with sound and input, or a
// headless set that draws into an off-screen surface and plays nothing.
// The pieces are independent objects; SDL itself stays up while any lives.
#pragma once

#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "engine/backend.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace sortie::sdl {

struct Platform {
    std::unique_ptr<Renderer> renderer;  // an SdlRenderer
    std::unique_ptr<Audio> audio;        // SdlAudio, or SilentAudio without a sound device
    std::unique_ptr<InputSource> input;  // SdlInput; NoInput when headless
    SdlRenderer* sdl_renderer = nullptr; // the renderer above, for pixels and the window
    bool sound = false;                  // true when a real device plays
};

struct WindowOptions {
    std::string title = "Sortie";
    int width = 0, height = 0;  // 0: as large as the desktop allows
    bool fullscreen = false;
    bool vsync = true;
    bool sound = true;  // false: SilentAudio even when a device exists
};

// Window, renderer, mixer and input, each attached to `assets`. nullptr
// (with `error`) when no window can be opened; a missing sound device only
// falls back to silence and says so on stderr.
std::unique_ptr<Platform> make_window_platform(const AssetRegistry& assets, const WindowOptions& options = {},
                                               std::string* error = nullptr);

// The software renderer (900 x 505) and SilentAudio: no display, no sound
// device. Input comes from the caller's script, so `input` is NoInput.
std::unique_ptr<Platform> make_headless_platform(const AssetRegistry& assets, std::string* error = nullptr);

}  // namespace sortie::sdl
