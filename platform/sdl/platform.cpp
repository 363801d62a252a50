/*
 * Builds the backends the game runs on, with a window or without. Both builders take a session,
 * then a renderer, and return null if either fails; only then is a Platform filled and the assets
 * attached.
 */
#include "platform/sdl/platform.hpp"

#include <cstdio>

#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_input.hpp"

namespace sortie::sdl {

std::unique_ptr<Platform> make_window_platform(const AssetRegistry& assets, const WindowOptions& o, std::string* error) {
    auto session = Session::acquire(true, error);
    if (!session) return nullptr;
    SdlRenderer::WindowOptions wo;
    wo.title = o.title;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.vsync;
    auto renderer = SdlRenderer::open_window(session, wo, error);
    if (!renderer) return nullptr;
    auto p = std::make_unique<Platform>();
    // Taken before the move, which leaves the local pointer null.
    p->sdl_renderer = renderer.get();
    p->renderer = std::move(renderer);
    if (o.sound) {
        // Kept apart from `error`, since a failed mixer does not fail the platform.
        std::string why;
        if (auto audio = SdlAudio::open(session, &why)) {
            p->audio = std::move(audio);
            p->sound = true;
        } else {
            std::fprintf(stderr, "sortie: no sound (%s)\n", why.c_str());
        }
    }
    // Covers both sound turned off and a failed open, so the attach below has an object.
    if (!p->audio) p->audio = std::make_unique<SilentAudio>();
    p->input = std::make_unique<SdlInput>(session);
    p->renderer->attach(assets);
    p->audio->attach(assets);
    return p;
}

std::unique_ptr<Platform> make_headless_platform(const AssetRegistry& assets, std::string* error) {
    auto session = Session::acquire(false, error);
    if (!session) return nullptr;
    auto renderer = SdlRenderer::open_headless(session, error);
    if (!renderer) return nullptr;
    auto p = std::make_unique<Platform>();
    // Stays good after the move: the renderer keeps its address, only its owner changes.
    p->sdl_renderer = renderer.get();
    p->renderer = std::move(renderer);
    p->audio = std::make_unique<SilentAudio>();
    p->input = std::make_unique<NoInput>();
    p->renderer->attach(assets);
    p->audio->attach(assets);
    return p;
}

}  // namespace sortie::sdl
