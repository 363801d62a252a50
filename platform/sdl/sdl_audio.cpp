/*
 * Turns play requests into samples for SDL_mixer and keeps track of what sounds on which channel.
 * play() rounds the pitch to a step, buffer() finds or builds the samples for that sound and step,
 * and start() hands them to the mixer. A handle stays in its channel slot after the sound ends, so
 * lookups also ask the mixer whether the channel still plays. attach() has to come before play(),
 * and timed fades move only when advance() is called.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/synth.hpp"

namespace sortie::sdl {
namespace {

// Pitch is kept in steps of 2%: finer steps would fill memory with copies
// nobody can tell apart.
constexpr double kPitchStep = 0.02;
// The step of unchanged pitch: 50 x 0.02 = 1.0. Other steps are resampled from this one.
constexpr int kUnitPitch = 50;

// Pitch 1.5 becomes step 75. The clamp holds pitch between 0.1 (step 5) and 8.0 (step 400), so a
// request for 10 plays at 8.
int pitch_step(double pitch) { return std::clamp(static_cast<int>(std::lround(pitch / kPitchStep)), 5, 400); }

// Runs on the mixer's thread, so the gain comes through an atomic; relaxed order is enough because
// no other data depends on it. `len` counts bytes, two a sample. Loud samples saturate instead of
// wrapping: 20000 at gain 2 gives 32767.
void SDLCALL gain_effect(int, void* stream, int len, void* udata) {
    const float g = static_cast<std::atomic<float>*>(udata)->load(std::memory_order_relaxed);
    if (g == 1.0f) return;
    auto* s = static_cast<Sint16*>(stream);
    for (int i = 0; i < len / 2; ++i) s[i] = static_cast<Sint16>(std::clamp(s[i] * g, -32768.0f, 32767.0f));
}

// Linear resampling of interleaved 16-bit frames: a higher pitch reads faster.
std::vector<Uint8> resample(const std::vector<Uint8>& in, int channels, double pitch) {
    const auto* src = reinterpret_cast<const Sint16*>(in.data());
    const std::size_t frames = in.size() / 2 / channels;
    // 100 frames at pitch 2 leave 50; at 0.5 they become 200.
    const auto out_frames = static_cast<std::size_t>(std::floor(frames / pitch));
    std::vector<Uint8> out(out_frames * channels * 2);
    auto* dst = reinterpret_cast<Sint16*>(out.data());
    for (std::size_t i = 0; i < out_frames; ++i) {
        const double pos = i * pitch;
        const auto j = static_cast<std::size_t>(pos);
        const double t = pos - j;
        for (int c = 0; c < channels; ++c) {
            const double a = src[j * channels + c];
            // Past the last frame there is nothing to blend towards, so it is held: with 100
            // frames at pitch 0.5, output frame 199 reads position 99.5 and takes frame 99 alone.
            const double b = j + 1 < frames ? src[(j + 1) * channels + c] : a;
            dst[i * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::shared_ptr<Session> session, std::string* error) {
    if (!session->open_audio(44100, error)) return nullptr;
    std::unique_ptr<SdlAudio> a(new SdlAudio());
    // Handed over before the format check, so that a refusal there closes the audio again through
    // the destructor.
    a->session_ = std::move(session);
    Uint16 format = 0;
    if (!Mix_QuerySpec(&a->rate_, &format, &a->out_channels_) || format != AUDIO_S16SYS) {
        if (error) *error = "the audio device does not take 16-bit samples";
        return nullptr;
    }
    // Gunfire, explosions and engines overlap a lot; 32 voices is plenty
    // and the lowest priority gives way when they run out.
    Mix_AllocateChannels(kChannels);
    // The mixer's own volume stays at full, leaving loudness to gain_effect.
    for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, MIX_MAX_VOLUME);
    return a;
}

SdlAudio::~SdlAudio() {
    release();
    if (session_) session_->close_audio();
}

void SdlAudio::release() {
    // Playback stops before the memory it reads goes. The chunks merely point at samples the
    // buffers own, so freeing a chunk leaves the samples to buffers_.clear().
    Mix_HaltChannel(-1);
    for (auto& [key, b] : buffers_)
        if (b.chunk) Mix_FreeChunk(b.chunk);
    buffers_.clear();
    for (auto& p : partial_) {
        if (p) Mix_FreeChunk(p);
        p = nullptr;
    }
    // next_ is not reset, so a handle from before cannot match a later sound.
    for (auto& c : channels_) c.handle = 0;
}

void SdlAudio::attach(const AssetRegistry& assets) {
    // Buffers are keyed by sound number, which may mean another sound in the new registry. The
    // registry is kept by pointer and must outlive its use here.
    release();
    assets_ = &assets;
}

const SdlAudio::Buffer* SdlAudio::buffer(int sound, int step) {
    if (auto it = buffers_.find({sound, step}); it != buffers_.end()) return it->second.chunk ? &it->second : nullptr;
    // The entry goes in before the work, so a failure leaves a null chunk and later calls return
    // at once without retrying. The recursive call below may insert too, but map references stay
    // valid.
    Buffer& b = buffers_[{sound, step}];
    if (step != kUnitPitch) {
        const Buffer* base = buffer(sound, kUnitPitch);
        if (!base) return nullptr;
        b.data = resample(base->data, out_channels_, step * kPitchStep);
    } else {
        const SoundInfo* info = assets_ ? assets_->sound(sound) : nullptr;
        if (!info) return nullptr;
        if (!info->file.empty()) {
            const auto path = assets_->root() / "assets" / "sounds" / info->file;
            Mix_Chunk* loaded = Mix_LoadWAV(path.string().c_str());
            if (!loaded) {
                std::fprintf(stderr, "sortie: cannot load sound %s: %s\n", path.string().c_str(), Mix_GetError());
                return nullptr;
            }
            b.data.assign(loaded->abuf, loaded->abuf + loaded->alen);
            Mix_FreeChunk(loaded);
        } else {
            const auto mono = synthesise(info->recipe, rate_);
            b.data.resize(mono.size() * out_channels_ * 2);
            auto* dst = reinterpret_cast<Sint16*>(b.data.data());
            for (std::size_t i = 0; i < mono.size(); ++i)
                for (int c = 0; c < out_channels_; ++c) dst[i * out_channels_ + c] = mono[i];
        }
    }
    if (b.data.empty()) return nullptr;
    // The chunk points into b.data, which must not be resized from here on.
    b.chunk = Mix_QuickLoad_RAW(b.data.data(), static_cast<Uint32>(b.data.size()));
    return b.chunk ? &b : nullptr;
}

bool SdlAudio::start(int ch, const Buffer& b, double from) {
    Channel& c = channels_[ch];
    if (partial_[ch]) {
        Mix_FreeChunk(partial_[ch]);
        partial_[ch] = nullptr;
    }
    Mix_Chunk* chunk = b.chunk;
    const std::size_t frame_bytes = 2 * out_channels_;
    // Rounded down to a whole frame so the output channels stay in order: 0.25 of 1000 stereo
    // frames skips 250 frames, 1000 bytes.
    const std::size_t skip = static_cast<std::size_t>(from * (b.data.size() / frame_bytes)) * frame_bytes;
    if (skip > 0 && skip < b.data.size()) {
        partial_[ch] = Mix_QuickLoad_RAW(const_cast<Uint8*>(b.data.data()) + skip, static_cast<Uint32>(b.data.size() - skip));
        if (partial_[ch]) chunk = partial_[ch];
    }
    if (Mix_PlayChannel(ch, chunk, c.loop ? -1 : 0) < 0) return false;
    // The mixer drops a channel's effects when it stops, so each start adds it again.
    Mix_RegisterEffect(ch, gain_effect, nullptr, &c.gain);
    c.started_ms = SDL_GetTicks64();
    c.started_at = from;
    return true;
}

SoundHandle SdlAudio::play(int sound, bool loop, int priority, double gain, double pitch) {
    if (!assets_ || !assets_->sound(sound)) return 0;
    const int step = pitch_step(pitch > 0 ? pitch : 1.0);
    // Fetched before a channel is chosen, so a sound that cannot load costs no playing voice.
    const Buffer* b = buffer(sound, step);
    if (!b) return 0;
    int ch = -1;
    for (int i = 0; i < kChannels && ch < 0; ++i)
        if (!Mix_Playing(i)) ch = i;
    if (ch < 0) {
        // Ties go to the lowest channel number, and an equal priority may take over: with all
        // voices at 5, a new 5 replaces channel 0 while a 4 is refused.
        int lowest = 0;
        for (int i = 1; i < kChannels; ++i)
            if (channels_[i].priority < channels_[lowest].priority) lowest = i;
        if (channels_[lowest].priority > priority) return 0;
        Mix_HaltChannel(lowest);
        ch = lowest;
    }
    Channel& c = channels_[ch];
    c.handle = next_++;
    c.sound = sound;
    c.priority = priority;
    c.loop = loop;
    c.pitch_step = step;
    c.pitch = pitch > 0 ? pitch : 1.0;
    // Set before start(), since the mixer's thread may read it as soon as the sound plays.
    c.gain.store(static_cast<float>(std::max(0.0, gain)));
    c.ramp_left = 0;
    if (!start(ch, *b, 0)) {
        c.handle = 0;
        return 0;
    }
    return c.handle;
}

SdlAudio::Channel* SdlAudio::find(SoundHandle h) {
    if (h <= 0) return nullptr;
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].handle == h && Mix_Playing(i)) return &channels_[i];
    return nullptr;
}

const SdlAudio::Channel* SdlAudio::find(SoundHandle h) const { return const_cast<SdlAudio*>(this)->find(h); }

void SdlAudio::stop(SoundHandle h) {
    if (Channel* c = find(h)) Mix_HaltChannel(static_cast<int>(c - channels_.data()));
}

void SdlAudio::stop_sound(int sound) {
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].handle && channels_[i].sound == sound) Mix_HaltChannel(i);
}

void SdlAudio::stop_all() { Mix_HaltChannel(-1); }

bool SdlAudio::is_playing(SoundHandle h) const { return find(h) != nullptr; }

bool SdlAudio::is_sound_playing(int sound) const {
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].handle && channels_[i].sound == sound && Mix_Playing(i)) return true;
    return false;
}

std::vector<SoundHandle> SdlAudio::handles_of(int sound) const {
    std::vector<SoundHandle> out;
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].handle && channels_[i].sound == sound && Mix_Playing(i)) out.push_back(channels_[i].handle);
    return out;
}

void SdlAudio::set_gain(SoundHandle h, double gain, double ms) {
    Channel* c = find(h);
    if (!c) return;
    gain = std::max(0.0, gain);
    if (ms > 0) {
        // The fade runs from whatever the gain is now, so a new one can take over midway.
        c->ramp_to = gain;
        c->ramp_left = ms / 1000.0;
    } else {
        c->gain.store(static_cast<float>(gain));
        c->ramp_left = 0;
    }
}

double SdlAudio::gain(SoundHandle h) const {
    const Channel* c = find(h);
    return c ? c->gain.load() : 0.0;
}

void SdlAudio::set_pitch(SoundHandle h, double pitch) {
    Channel* c = find(h);
    if (!c || pitch <= 0) return;
    const int step = pitch_step(pitch);
    const SoundInfo* info = assets_->sound(c->sound);
    // Within the same step the samples would be identical, so nothing restarts: 1.005 still rounds
    // to step 50.
    if (step == c->pitch_step || !info) {
        c->pitch = pitch;
        return;
    }
    // The mixer cannot change speed mid-sound: restart at the new pitch from
    // where the old one had got to. A loop starts again from its top, which
    // for the engine hums we loop cannot be heard.
    double at = 0;
    if (!c->loop && info->length > 0) {
        // Time played x pitch / length gives the fraction done, which holds for a buffer of any
        // pitch: half a second at 1.5 into a two-second sound is 0.375.
        const double played = (SDL_GetTicks64() - c->started_ms) / 1000.0 * (c->pitch_step * kPitchStep) / info->length;
        at = c->started_at + played;
        if (at >= 1) return;
    }
    // Made before the halt, so on failure the old sound plays on. The handle survives the restart.
    const Buffer* b = buffer(c->sound, step);
    if (!b) return;
    const int ch = static_cast<int>(c - channels_.data());
    c->pitch_step = step;
    c->pitch = pitch;
    Mix_HaltChannel(ch);
    if (!start(ch, *b, at)) c->handle = 0;
}

void SdlAudio::advance(double seconds) {
    if (seconds <= 0) return;
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[i];
        if (c.ramp_left <= 0 || !Mix_Playing(i)) continue;
        const double step = std::min(seconds, c.ramp_left);
        const double g = c.gain.load();
        // Covers step / ramp_left of the remaining distance, which makes a straight line whatever
        // the call lengths: from 1 to 0 over a second, two calls of 0.25 give 0.75, then 0.5.
        c.gain.store(static_cast<float>(g + (c.ramp_to - g) * step / c.ramp_left));
        c.ramp_left -= step;
        if (c.ramp_left <= 1e-9) c.gain.store(static_cast<float>(c.ramp_to)), c.ramp_left = 0;
    }
}

}  // namespace sortie::sdl
