/*
 * Turns a text script into timed input events and replays them frame by frame. parse_input_script
 * reads one event per line, as a frame number, a verb and its arguments, and gives up at the first
 * bad line. ScriptInput files the events by frame and, when polled, adds touches and keys to the
 * raw input, while dialog answers and advert outcomes go straight to the running game.
 */
#include "engine/input_script.hpp"

#include <sstream>

#include "engine/game.hpp"

namespace sortie {

std::optional<std::vector<ScriptEvent>> parse_input_script(const std::string& text, std::string* error) {
    std::vector<ScriptEvent> out;
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    // lineno is captured by reference, and blank and comment lines count too, so the number
    // matches what a text editor shows.
    auto fail = [&](const std::string& why) -> std::optional<std::vector<ScriptEvent>> {
        if (error) *error = "input script line " + std::to_string(lineno) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineno;
        // A '#' inside a quoted answer is part of the answer.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.erase(i);
                break;
            }
        }
        std::istringstream ls(line);
        std::string word;
        if (!(ls >> word)) continue;
        ScriptEvent e;
        try {
            size_t used = 0;
            e.frame = std::stoll(word, &used);
            // stoll stops at the first character it can't use: for 12x it reads 12 and sets used
            // to 2, short of the word's 3. Text with no number, or one too large, throws and ends
            // in the catch with the same message.
            if (used != word.size() || e.frame < 1) return fail("frame must be a whole number from 1");
        } catch (...) {
            return fail("frame must be a whole number from 1");
        }
        std::string verb;
        if (!(ls >> verb)) return fail("missing event");
        if (verb == "down" || verb == "move" || verb == "up") {
            int finger;
            double x, y;
            if (!(ls >> finger >> x >> y)) return fail("expected FINGER X Y");
            if (finger < 0 || finger >= kTouchPoints) return fail("finger must be 0 to 3");
            e.type = ScriptEvent::Type::Touch;
            e.raw.type = verb == "down" ? RawInput::Type::Down : verb == "move" ? RawInput::Type::Move : RawInput::Type::Up;
            e.raw.finger = finger;
            e.raw.gx = x;
            e.raw.gy = y;
        } else if (verb == "key") {
            std::string k;
            if (!(ls >> k)) return fail("expected a key name");
            static const std::pair<const char*, Key> keys[] = {
                {"back", Key::Back}, {"enter", Key::Enter}, {"backspace", Key::Backspace}, {"space", Key::Space},
                {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down}};
            e.type = ScriptEvent::Type::Key;
            e.raw.type = RawInput::Type::KeyDown;
            bool found = false;
            for (auto& [n, key] : keys)
                if (k == n) e.raw.key = key, found = true;
            if (!found) return fail("unknown key " + k);
        } else if (verb == "text") {
            std::string rest;
            std::getline(ls, rest);
            // The first and last quotes bound the answer, so quotes between them are kept, and ""
            // gives an empty answer. A lone quote makes a and b equal and is refused.
            auto a = rest.find('"'), b = rest.rfind('"');
            if (a == std::string::npos || b == a) return fail("expected a quoted answer");
            e.type = ScriptEvent::Type::Text;
            e.text = rest.substr(a + 1, b - a - 1);
        } else if (verb == "ad") {
            std::string o;
            ls >> o;
            e.type = ScriptEvent::Type::Ad;
            if (o == "watched") e.ad = Ads::Outcome::Watched;
            else if (o == "closed") e.ad = Ads::Outcome::Closed;
            else if (o == "failed") e.ad = Ads::Outcome::Failed;
            else return fail("ad outcome must be watched, closed or failed");
        } else {
            return fail("unknown event " + verb);
        }
        out.push_back(std::move(e));
    }
    return out;
}

ScriptInput::ScriptInput(std::vector<ScriptEvent> events, std::unique_ptr<InputSource> inner)
    : inner_(std::move(inner)) {
    for (auto& e : events) events_.emplace(e.frame, std::move(e));
}

void ScriptInput::poll(std::int64_t frame, std::vector<RawInput>& out) {
    // The wrapped source goes first, so scripted events for a frame come after its own in out.
    if (inner_) inner_->poll(frame, out);
    // Takes only events filed under exactly this frame; if a frame is skipped, its events are not
    // delivered later.
    auto [a, b] = events_.equal_range(frame);
    for (auto it = a; it != b; ++it) {
        const ScriptEvent& e = it->second;
        switch (e.type) {
            case ScriptEvent::Type::Touch:
            case ScriptEvent::Type::Key: out.push_back(e.raw); break;
            case ScriptEvent::Type::Text:
                if (has_game()) game().dialogs().answer(game(), e.text);
                break;
            case ScriptEvent::Type::Ad:
                if (has_game()) game().ads().set_next_outcome(e.ad);
                break;
        }
    }
}

}  // namespace sortie
