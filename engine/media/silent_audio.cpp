/*
 * Keeps the books of an audio device without making a sound. play() adds a voice with the seconds
 * it has left, the setters change it by handle, and advance() is the only clock: until it is
 * called, no voice ends and no fade moves.
 */
#include <algorithm>

#include "engine/backend.hpp"

namespace sortie {
namespace {

// Frames advance in steps of 1/30 s that do not add up exactly.
constexpr double kTimeSlack = 1e-9;

double sound_length(const AssetRegistry* assets, int sound) {
    const SoundInfo* s = assets ? assets->sound(sound) : nullptr;
    return s ? s->length : 0.0;
}

}  // namespace

// Returns 0 for a sound that cannot be found. A sound of length 0 still gets a handle and counts
// as playing until the next advance().
SoundHandle SilentAudio::play(int sound, bool loop, int /*priority*/, double gain, double pitch) {
    if (!assets_ || !assets_->sound(sound)) return 0;
    pitch = pitch > 0 ? pitch : 1.0;
    // A higher pitch plays the same samples faster, so it ends sooner.
    Voice v{next_++, sound, loop, std::max(0.0, gain), pitch, sound_length(assets_, sound) / pitch};
    voices_.push_back(v);
    // The history holds its own copy, so later gain or pitch changes and stops do not show in it.
    history_.push_back(v);
    return v.handle;
}

void SilentAudio::stop(SoundHandle h) {
    std::erase_if(voices_, [h](const Voice& v) { return v.handle == h; });
}

void SilentAudio::stop_sound(int sound) {
    std::erase_if(voices_, [sound](const Voice& v) { return v.sound == sound; });
}

void SilentAudio::stop_all() { voices_.clear(); }

bool SilentAudio::is_playing(SoundHandle h) const {
    return std::any_of(voices_.begin(), voices_.end(), [h](const Voice& v) { return v.handle == h; });
}

bool SilentAudio::is_sound_playing(int sound) const {
    return std::any_of(voices_.begin(), voices_.end(), [sound](const Voice& v) { return v.sound == sound; });
}

std::vector<SoundHandle> SilentAudio::handles_of(int sound) const {
    std::vector<SoundHandle> out;
    for (const auto& v : voices_)
        if (v.sound == sound) out.push_back(v.handle);
    return out;
}

// Sets the gain at once, or over ms milliseconds starting from the gain of the moment. Either way
// it replaces a fade under way.
void SilentAudio::set_gain(SoundHandle h, double gain, double ms) {
    gain = std::max(0.0, gain);
    for (auto& v : voices_) {
        if (v.handle != h) continue;
        if (ms > 0) {
            v.ramp_to = gain;
            v.ramp_left = ms / 1000.0;
        } else {
            v.gain = gain;
            v.ramp_left = 0;
        }
    }
}

double SilentAudio::gain(SoundHandle h) const {
    for (const auto& v : voices_) {
        if (v.handle == h) return v.gain;
    }
    return 0.0;
}

void SilentAudio::set_pitch(SoundHandle h, double pitch) {
    if (pitch <= 0) return;
    for (auto& v : voices_) {
        if (v.handle != h) continue;
        // With 2 seconds left, going from pitch 1 to 2 leaves 1 second.
        v.left *= v.pitch / pitch;  // what is left of the samples, at the new speed
        v.pitch = pitch;
    }
}

void SilentAudio::advance(double seconds) {
    if (seconds <= 0) return;
    for (auto& v : voices_) {
        if (v.ramp_left > 0) {
            const double step = std::min(seconds, v.ramp_left);
            // Moves by the share of the remaining time, which keeps the fade linear: from 0 to 1
            // over 1 s, two steps of 0.5 s give 0.5 and then 1.
            v.gain += (v.ramp_to - v.gain) * step / v.ramp_left;
            v.ramp_left -= step;
            if (v.ramp_left <= kTimeSlack) v.gain = v.ramp_to, v.ramp_left = 0;
        }
        if (!v.loop) v.left -= seconds;
    }
    // Looping voices stay until stopped. Removal waits until after the loop, since erasing inside
    // it would upset the iteration.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.left <= kTimeSlack; });
}

}  // namespace sortie
