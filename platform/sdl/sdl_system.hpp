// Links and screen power on the desktop: the system browser opens web
// addresses, and the screen saver is held off while the game asks for it.
#pragma once

#include "engine/overlays.hpp"

namespace sortie::sdl {

class SdlSystem : public System {
public:
    void keep_screen_on(bool on) override;
};

}  // namespace sortie::sdl
