#include "app/backend_setup.hpp"

#include "platform/sdl/platform.hpp"
#include "platform/sdl/sdl_system.hpp"

namespace sortie {
namespace {

// The game attaches its own asset registry when it starts; the platform only
// needs one to exist until then.
const AssetRegistry& no_assets() {
    static AssetRegistry none;
    return none;
}

class SdlSession : public PlatformSession {
public:
    SdlSession(std::unique_ptr<sdl::Platform> p, bool realtime) : p_(std::move(p)), realtime_(realtime) {}
    void install(Services& s) override {
        s.renderer = std::move(p_->renderer);
        s.audio = std::move(p_->audio);
        s.input = std::move(p_->input);
        if (realtime_) s.system = std::make_unique<sdl::SdlSystem>();
        else s.system = std::make_unique<RecordingSystem>();  // a headless run opens no browser
    }
    bool realtime() const override { return realtime_; }

private:
    std::unique_ptr<sdl::Platform> p_;
    bool realtime_;
};

}  // namespace

std::unique_ptr<PlatformSession> open_platform(const Options& o, std::string* error) {
    std::unique_ptr<sdl::Platform> p;
    if (o.headless) {
        p = sdl::make_headless_platform(no_assets(), error);
    } else {
        sdl::WindowOptions w;
        w.fullscreen = o.fullscreen;
        p = sdl::make_window_platform(no_assets(), w, error);
    }
    if (!p) return nullptr;
    return std::make_unique<SdlSession>(std::move(p), !o.headless);
}

}  // namespace sortie
