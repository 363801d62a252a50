// What the core asks of a platform: a renderer that plays draw lists, an
// audio device, and a source of raw input. Each has a headless or dummy
// implementation in the engine so that tests and scripted runs need nothing
// more; platform/sdl provides the real ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/draw.hpp"

namespace sortie {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Called once the asset registry is loaded; pictures may load lazily.
    virtual void attach(const AssetRegistry& assets) = 0;
    // Loads the pictures of a group ("" = every picture) now; false when any failed.
    virtual bool preload(const std::string& /*group*/) { return true; }
    virtual void present(const Frame& frame) = 0;
    // Writes the last presented frame as a PNG; false on failure.
    virtual bool screenshot(const std::filesystem::path& /*path*/) { return false; }
    // Text metrics in the font's own pixels at scale 1.
    virtual double text_width(int font, const std::string& text) const;
    virtual double text_height(int font, const std::string& text) const;
    virtual void set_fullscreen(bool /*on*/) {}
    virtual bool fullscreen() const { return false; }

protected:
    // Lets the default text metrics know each font's size.
    const AssetRegistry* metric_assets_ = nullptr;
};

using SoundHandle = std::int64_t;  // 0: no sound

class Audio {
public:
    virtual ~Audio() = default;
    virtual void attach(const AssetRegistry& assets) = 0;
    virtual SoundHandle play(int sound, bool loop, int priority, double gain, double pitch) = 0;
    virtual void stop(SoundHandle h) = 0;
    virtual void stop_sound(int sound) = 0;  // every playing copy
    virtual void stop_all() = 0;
    virtual bool is_playing(SoundHandle h) const = 0;
    virtual bool is_sound_playing(int sound) const = 0;
    // The handles of every playing copy of a sound (a tune started in an
    // earlier room is still under the game's control).
    virtual std::vector<SoundHandle> handles_of(int sound) const = 0;
    // Gain above 1 is honoured (louder); below 0 is 0. `ms` ramps the change.
    virtual void set_gain(SoundHandle h, double gain, double ms) = 0;
    virtual double gain(SoundHandle h) const = 0;
    virtual void set_pitch(SoundHandle h, double pitch) = 0;
    // Advanced once per frame so the headless audio can end one-shots on time.
    virtual void advance(double /*seconds*/) {}
};

enum class Key : std::uint8_t { None, Back, Enter, Backspace, Space, Left, Right, Up, Down, Fullscreen, Other };

struct RawInput {
    enum class Type : std::uint8_t { Down, Move, Up, KeyDown, Text, TextEnd, Quit };
    Type type = Type::Down;
    int finger = 0;           // 0..3
    double gx = 0, gy = 0;    // GUI coordinates (900 x 505)
    Key key = Key::None;
    char32_t ch = 0;          // for Key::Other
    std::string text;         // Text: typed characters (UTF-8); TextEnd: the whole answer
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends what happened before frame `frame`'s input phase.
    virtual void poll(std::int64_t frame, std::vector<RawInput>& out) = 0;
    // Asks the platform to collect typed text (true) or stop (false).
    virtual void text_input(bool /*on*/) {}
    // Where the on-screen steering stick's knob stands now (GUI units), so
    // a platform that steers with keys takes the knob from there.
    virtual void stick_knob(double /*gx*/, double /*gy*/) {}
    // Where the on-screen throttle stands now (GUI units): the jet's and the
    // helicopter's tracks lie in different places, so a platform that moves
    // the throttle with keys drags on the one shown.
    struct ThrottleTrack {
        double x = 0;
        double top = 0, bottom = 0;  // the knob follows a finger strictly between these
        double knob_y = 0;           // where the knob is drawn
        double level_y = 0;          // the middle of the level it stands at
    };
    virtual void throttle_track(const ThrottleTrack& /*t*/) {}
};

// The headless and test implementations.
class NullRenderer : public Renderer {
public:
    void attach(const AssetRegistry& assets) override { metric_assets_ = &assets; }
    // Shows nothing, so it keeps nothing: the game holds the frame it made
    // (Game::last_frame) for whoever wants to read it.
    void present(const Frame&) override {}
    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() const override { return fullscreen_; }

private:
    bool fullscreen_ = false;
};

class SilentAudio : public Audio {
public:
    void attach(const AssetRegistry& assets) override { assets_ = &assets; }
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

    struct Voice {
        SoundHandle handle;
        int sound;
        bool loop;
        double gain, pitch, left;
        double ramp_to = 0, ramp_left = 0;  // target gain, seconds of ramp still to run
    };
    const std::vector<Voice>& voices() const { return voices_; }
    // Every sound started, in order: tests read what played and how loud.
    const std::vector<Voice>& history() const { return history_; }

private:
    const AssetRegistry* assets_ = nullptr;
    SoundHandle next_ = 1;
    std::vector<Voice> voices_;
    std::vector<Voice> history_;
};

class NoInput : public InputSource {
public:
    void poll(std::int64_t, std::vector<RawInput>&) override {}
};

}  // namespace sortie
