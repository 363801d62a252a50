// Sound through SDL_mixer. Recipes are synthesised once at the device's rate
// and kept in memory; a pitched copy is made per pitch step on first use.
// Gain is applied by a per-channel effect, so it can go above 1 (louder,
// saturating) and change smoothly while the sound plays.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "platform/sdl/session.hpp"

namespace sortie::sdl {

class SdlAudio final : public Audio {
public:
    static constexpr int kChannels = 32;

    // Opens the default audio device; nullptr (and `error`) when there is none.
    static std::unique_ptr<SdlAudio> open(std::shared_ptr<Session> session, std::string* error = nullptr);
    ~SdlAudio() override;

    void attach(const AssetRegistry& assets) override;
    SoundHandle play(int sound, bool loop, int priority, double gain, double pitch) override;
    void stop(SoundHandle h) override;
    void stop_sound(int sound) override;
    void stop_all() override;
    bool is_playing(SoundHandle h) const override;
    bool is_sound_playing(int sound) const override;
    std::vector<SoundHandle> handles_of(int sound) const override;
    void set_gain(SoundHandle h, double gain, double ms) override;
    double gain(SoundHandle h) const override;
    void set_pitch(SoundHandle h, double pitch) override;
    void advance(double seconds) override;

private:
    struct Buffer {
        std::vector<Uint8> data;  // device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        SoundHandle handle = 0;
        int sound = -1;
        int priority = 0;
        bool loop = false;
        int pitch_step = 0;
        double pitch = 1;
        std::atomic<float> gain{1.0f};  // read by the mixer's thread
        double ramp_to = 0, ramp_left = 0;
        Uint64 started_ms = 0;
        double started_at = 0;  // fraction of the sound already played when it (re)started
    };

    SdlAudio() = default;
    const Buffer* buffer(int sound, int pitch_step);
    Channel* find(SoundHandle h);
    const Channel* find(SoundHandle h) const;
    bool start(int ch, const Buffer& b, double from);
    void release();

    std::shared_ptr<Session> session_;
    const AssetRegistry* assets_ = nullptr;
    int rate_ = 44100;
    int out_channels_ = 2;
    std::map<std::pair<int, int>, Buffer> buffers_;
    std::array<Channel, kChannels> channels_;
    std::array<Mix_Chunk*, kChannels> partial_{};  // a one-shot restarted part-way after a pitch change
    SoundHandle next_ = 1;
};

}  // namespace sortie::sdl
