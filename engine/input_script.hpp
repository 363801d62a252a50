// Scripted input for headless runs and tests: one event a line,
//   FRAME down|move|up FINGER X Y     (GUI coordinates, finger 0 to 3)
//   FRAME key back                     (also: enter, backspace, left, right, up, down, space)
//   FRAME text "answer"                (answers the open text-input prompt)
//   FRAME ad watched|closed|failed     (outcome of the next rewarded video)
// '#' starts a comment. Each event is delivered in its frame's input phase.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/overlays.hpp"

namespace sortie {

class Game;

struct ScriptEvent {
    enum class Type : std::uint8_t { Touch, Key, Text, Ad };
    Type type = Type::Touch;
    std::int64_t frame = 0;
    RawInput raw;
    Ads::Outcome ad = Ads::Outcome::Watched;
    std::string text;
};

// Parses a script; on a bad line returns nullopt and says which line and why.
std::optional<std::vector<ScriptEvent>> parse_input_script(const std::string& text, std::string* error);

class ScriptInput : public InputSource {
public:
    // `inner` (may be null) is polled too, so a window can take a script and the mouse.
    ScriptInput(std::vector<ScriptEvent> events, std::unique_ptr<InputSource> inner = nullptr);
    void poll(std::int64_t frame, std::vector<RawInput>& out) override;
    void text_input(bool on) override {
        if (inner_) inner_->text_input(on);
    }
    void stick_knob(double gx, double gy) override {
        if (inner_) inner_->stick_knob(gx, gy);
    }
    void throttle_track(const ThrottleTrack& t) override {
        if (inner_) inner_->throttle_track(t);
    }

private:
    std::multimap<std::int64_t, ScriptEvent> events_;
    std::unique_ptr<InputSource> inner_;
};

}  // namespace sortie
