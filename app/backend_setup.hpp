// Picks the backends for a run: a window with sound, or the headless
// software surface with silent audio.
#pragma once

#include <memory>
#include <string>

#include "app/options.hpp"
#include "engine/services.hpp"

namespace sortie {

class PlatformSession {
public:
    virtual ~PlatformSession() = default;
    // Fills the renderer, audio and input of `s`.
    virtual void install(Services& s) = 0;
    // True when the run should pace frames to the wall clock (a window).
    virtual bool realtime() const = 0;
};

std::unique_ptr<PlatformSession> open_platform(const Options& o, std::string* error);

}  // namespace sortie
