/*
 * Passes the request to the base class, then sets SDL's screen saver to match.
 */
#include "platform/sdl/sdl_system.hpp"

#include <SDL.h>

namespace sortie::sdl {

void SdlSystem::keep_screen_on(bool on) {
    System::keep_screen_on(on);
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace sortie::sdl
