// Stand-ins for phone services this machine does not have: the ads
// service, the native text-input dialog and the message box. Each is a
// small interface with a working in-game implementation drawn over the GUI
// layer; their results reach the game as asynchronous events, as the real
// services' would.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/draw.hpp"

namespace sortie {

class Game;

// Something drawn over the whole GUI that takes the input while it is up.
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual bool showing() const = 0;
    // Returns true when the overlay used the input (the game does not see it).
    virtual bool input(Game& g, const RawInput& r) = 0;
    virtual void step(Game& g) = 0;
    virtual void draw(Game& g, DrawList& gui) = 0;
};

inline constexpr int kAdsEventId = 9817;

class Ads : public Overlay {
public:
    enum class Outcome : std::uint8_t { Watched, Closed, Failed };
    virtual void init(const std::string& interstitial_unit, const std::string& app_id) = 0;
    virtual void load_interstitial() = 0;
    virtual void show_interstitial() = 0;
    virtual void load_rewarded(const std::string& unit) = 0;
    virtual void show_rewarded() = 0;
    // The outcome of the next rewarded video (the input script sets it).
    virtual void set_next_outcome(Outcome o) = 0;
};

// Ads shown as an in-game panel: loads answer after a short wait, a
// rewarded video runs a countdown and can be closed early.
class OverlayAds : public Ads {
public:
    void init(const std::string& interstitial_unit, const std::string& app_id) override;
    void load_interstitial() override;
    void show_interstitial() override;
    void load_rewarded(const std::string& unit) override;
    void show_rewarded() override;
    void set_next_outcome(Outcome o) override { next_ = o; has_next_ = true; }
    bool showing() const override { return mode_ != Mode::None; }
    bool input(Game& g, const RawInput& r) override;
    void step(Game& g) override;
    void draw(Game& g, DrawList& gui) override;

    static constexpr int kLoadFrames = 15;
    static constexpr int kVideoFrames = 150;

private:
    enum class Mode : std::uint8_t { None, Interstitial, Rewarded };
    void finish(Game& g, bool watched);
    Mode mode_ = Mode::None;
    int frames_ = 0;
    int interstitial_wait_ = -1, rewarded_wait_ = -1;
    Outcome next_ = Outcome::Watched;
    bool has_next_ = false;
    bool started_ = false;
};

class Dialogs : public Overlay {
public:
    // Opens a text prompt; the answer arrives as a Dialog event with this id.
    virtual int get_string(const std::string& prompt, const std::string& initial) = 0;
    // A message with an OK button; a MessageBox event follows its closing.
    virtual int message(const std::string& text) = 0;
    // Answers the open text prompt (the input script's `text "answer"`).
    virtual bool answer(Game& g, const std::string& text) = 0;
    virtual std::string prompt() const = 0;
};

class OverlayDialogs : public Dialogs {
public:
    int get_string(const std::string& prompt, const std::string& initial) override;
    int message(const std::string& text) override;
    bool answer(Game& g, const std::string& text) override;
    std::string prompt() const override;
    bool showing() const override { return !queue_.empty(); }
    bool input(Game& g, const RawInput& r) override;
    void step(Game& g) override;
    void draw(Game& g, DrawList& gui) override;

private:
    struct Box {
        int id;
        bool text;  // a text prompt, else a message
        std::string prompt, value;
    };
    void close(Game& g, bool ok);
    std::deque<Box> queue_;
    int next_id_ = 1;
    bool typing_ = false;
};

// Links, the store's rating page and screen power.
class System {
public:
    virtual ~System() = default;
    // Opens a web address in the system browser: the address is passed as one
    // argument to the opener, never through a shell. False when refused.
    virtual bool open_url(const std::string& url);
    virtual void keep_screen_on(bool on) { screen_on_ = on; }
    bool screen_kept_on() const { return screen_on_; }
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    std::vector<std::string> opened_;
    bool screen_on_ = false;
};

// Records what would have opened; used by tests and headless runs.
class RecordingSystem : public System {
public:
    bool open_url(const std::string& url) override;
};

bool is_web_address(const std::string& url);

}  // namespace sortie
