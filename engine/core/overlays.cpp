/*
 * Simulates adverts and dialog boxes by drawing them over the game, and opens web addresses in the
 * system's browser. Both overlays work alike: a request only changes their state, step advances it
 * frame by frame, input swallows events while something is showing, and draw paints it. The
 * outcome isn't returned to the caller but posted to the game as an async event. Dialogs queue up,
 * and only the front one is shown and takes input.
 */
#include "engine/overlays.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/game.hpp"

// POSIX leaves the declaration of environ to the program. It is passed to posix_spawnp so that the
// opener inherits this process's environment.
extern char** environ;

namespace sortie {

namespace {

AsyncEvent ads_event(const std::string& type, int loaded = -1) {
    AsyncEvent e;
    e.kind = AsyncEvent::Kind::Ads;
    e.data["id"] = kAdsEventId;
    e.data["type"] = type;
    if (loaded >= 0) e.data["loaded"] = loaded;
    return e;
}

struct Button {
    double x1, y1, x2, y2;
    bool hit(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Drawing and hit testing share the button rectangles, so a change here moves a button and its
// touch area together.
constexpr Button kPanel{150, 90, 750, 415};
constexpr Button kClose{650, 100, 740, 140};
constexpr Button kOk{480, 340, 600, 395};
constexpr Button kCancel{300, 340, 420, 395};

void panel(DrawList& gui, const char* title, int font) {
    gui.push_back(FlashCmd{colors::black, 0.65});
    RectCmd r;
    r.x1 = kPanel.x1, r.y1 = kPanel.y1, r.x2 = kPanel.x2, r.y2 = kPanel.y2;
    r.c[0] = r.c[1] = Color{70, 84, 96};
    r.c[2] = r.c[3] = Color{40, 48, 56};
    gui.push_back(r);
    RectCmd o = r;
    o.outline = true;
    o.c[0] = o.c[1] = o.c[2] = o.c[3] = colors::sand;
    gui.push_back(o);
    TextCmd t;
    t.font = font;
    t.text = title;
    t.x = 450, t.y = 115;
    t.halign = HAlign::Center;
    t.color = colors::sand;
    gui.push_back(t);
}

void button(DrawList& gui, const Button& b, const std::string& label, Color fill, int font) {
    RectCmd r;
    r.x1 = b.x1, r.y1 = b.y1, r.x2 = b.x2, r.y2 = b.y2;
    r.c[0] = r.c[1] = r.c[2] = r.c[3] = fill;
    gui.push_back(r);
    TextCmd t;
    t.font = font;
    t.text = label;
    t.x = (b.x1 + b.x2) / 2, t.y = (b.y1 + b.y2) / 2;
    t.halign = HAlign::Center;
    t.valign = VAlign::Middle;
    gui.push_back(t);
}

}  // namespace

// ---------------------------------------------------------------------------

void OverlayAds::init(const std::string&, const std::string&) {}
void OverlayAds::load_interstitial() { interstitial_wait_ = kLoadFrames; }
void OverlayAds::load_rewarded(const std::string&) { rewarded_wait_ = kLoadFrames; }

void OverlayAds::show_interstitial() {
    mode_ = Mode::Interstitial;
    frames_ = 0;
    started_ = false;
}

void OverlayAds::show_rewarded() {
    mode_ = Mode::Rewarded;
    frames_ = 0;
    started_ = false;
}

// Reads mode_ to pick the events, so it is cleared last. A watched video posts its reward event
// ahead of the closing one; a video closed early posts only the closing one.
void OverlayAds::finish(Game& g, bool watched) {
    if (mode_ == Mode::Rewarded && watched) g.post_async(ads_event("rewardedvideo_watched"));
    g.post_async(ads_event(mode_ == Mode::Rewarded ? "rewardedvideo_adclosed" : "interstitial_closed"));
    mode_ = Mode::None;
}

void OverlayAds::step(Game& g) {
    // Counts down and posts once on reaching 0; after that the first test stops it until another
    // load call. This goes on while an advert is showing too.
    if (interstitial_wait_ > 0 && --interstitial_wait_ == 0) g.post_async(ads_event("interstitial_load", 1));
    if (rewarded_wait_ > 0 && --rewarded_wait_ == 0) g.post_async(ads_event("rewardedvideo_adloaded"));
    if (mode_ == Mode::None) return;
    if (!started_) {
        started_ = true;
        if (mode_ == Mode::Rewarded) {
            if (has_next_ && next_ == Outcome::Failed) {
                has_next_ = false;
                g.post_async(ads_event("rewardedvideo_adfailed"));
                mode_ = Mode::None;
                return;
            }
            g.post_async(ads_event("rewardedvideo_adopened"));
            g.post_async(ads_event("rewardedvideo_videostarted"));
        }
    }
    ++frames_;
    if (mode_ == Mode::Rewarded && has_next_) {
        // A scripted outcome settles the video at once.
        has_next_ = false;
        // Failed is only acted on when the video starts, so if it arrives after the opening it
        // ends as closed, with no reward.
        finish(g, next_ == Outcome::Watched);
        return;
    }
    if (mode_ == Mode::Rewarded && frames_ >= kVideoFrames) finish(g, true);
    if (mode_ == Mode::Interstitial && frames_ >= kVideoFrames) finish(g, false);
}

bool OverlayAds::input(Game& g, const RawInput& r) {
    if (mode_ == Mode::None) return false;
    // An interstitial can be closed after two seconds' worth of frames, a rewarded video at any
    // time, though without the reward.
    bool may_close = mode_ == Mode::Interstitial ? frames_ >= kRoomSpeed * 2 : true;
    if (r.type == RawInput::Type::Up && may_close && kClose.hit(r.gx, r.gy)) finish(g, false);
    return true;  // the game under the advert sees nothing
}

void OverlayAds::draw(Game& /*g*/, DrawList& gui) {
    if (mode_ == Mode::None) return;
    panel(gui, mode_ == Mode::Rewarded ? "Rewarded video" : "Advertisement", 0);
    // Rounds up, so the count doesn't reach 0 early: with a kRoomSpeed of 30, 31 frames left would
    // show 2 and 30 would show 1.
    int left = std::max(0, (kVideoFrames - frames_ + kRoomSpeed - 1) / kRoomSpeed);
    TextCmd t;
    t.text = mode_ == Mode::Rewarded ? "Your reward arrives in " + std::to_string(left) + " s"
                                     : "Sortie will be right back";
    t.x = 450, t.y = 250;
    t.halign = HAlign::Center;
    t.valign = VAlign::Middle;
    gui.push_back(t);
    double frac = std::min(1.0, frames_ / double(kVideoFrames));
    RectCmd bar;
    bar.x1 = 250, bar.y1 = 300, bar.x2 = 250 + 400 * frac, bar.y2 = 312;
    bar.c[0] = bar.c[1] = bar.c[2] = bar.c[3] = colors::olive;
    gui.push_back(bar);
    // Same condition as may_close in input; the two have to change together, or a button shows
    // that doesn't respond.
    if (mode_ == Mode::Rewarded || frames_ >= kRoomSpeed * 2) button(gui, kClose, "Close", Color{120, 60, 50}, 0);
}

// ---------------------------------------------------------------------------

int OverlayDialogs::get_string(const std::string& prompt, const std::string& initial) {
    int id = next_id_++;
    // Waits its turn behind boxes already queued. The answer arrives later in an event carrying
    // this id.
    queue_.push_back({id, true, prompt, initial});
    return id;
}

int OverlayDialogs::message(const std::string& text) {
    int id = next_id_++;
    queue_.push_back({id, false, text, ""});
    return id;
}

std::string OverlayDialogs::prompt() const { return queue_.empty() ? std::string() : queue_.front().prompt; }

bool OverlayDialogs::answer(Game& g, const std::string& text) {
    // Only a text box at the front can be answered; a message ahead of it makes this return false.
    if (queue_.empty() || !queue_.front().text) return false;
    queue_.front().value = text;
    close(g, true);
    return true;
}

void OverlayDialogs::close(Game& g, bool ok) {
    if (queue_.empty()) return;
    Box b = queue_.front();
    queue_.pop_front();
    AsyncEvent e;
    e.kind = b.text ? AsyncEvent::Kind::Dialog : AsyncEvent::Kind::MessageBox;
    e.data["id"] = b.id;
    e.data["status"] = ok ? 1 : 0;
    e.data["result"] = ok ? b.value : std::string();
    g.post_async(std::move(e));
    // Text input goes off even if another text box is next; step turns it on again for that one.
    if (typing_) {
        g.input().text_input(false);
        typing_ = false;
    }
}

void OverlayDialogs::step(Game& g) {
    bool want = !queue_.empty() && queue_.front().text;
    if (want && !typing_) {
        g.input().text_input(true);
        typing_ = true;
    }
}

bool OverlayDialogs::input(Game& g, const RawInput& r) {
    if (queue_.empty()) return false;
    // close removes the box this refers to, so b must not be read after a call to it.
    Box& b = queue_.front();
    switch (r.type) {
        case RawInput::Type::Text:
            if (b.text && b.value.size() < 200) b.value += r.text;
            break;
        case RawInput::Type::TextEnd:
            if (b.text) {
                b.value = r.text;
                close(g, true);
            }
            break;
        case RawInput::Type::KeyDown:
            if (r.key == Key::Backspace && b.text && !b.value.empty()) {
                // Drop one UTF-8 character, not one byte.
                size_t n = b.value.size() - 1;
                while (n > 0 && (static_cast<unsigned char>(b.value[n]) & 0xC0) == 0x80) --n;
                // For é, stored as C3 A9, n starts on A9 and steps back to C3, and both bytes go.
                b.value.erase(n);
            } else if (r.key == Key::Enter) {
                close(g, true);
            } else if (r.key == Key::Back) {
                // Back cancels a text box with status 0, but dismisses a message as OK does, with
                // status 1.
                close(g, !b.text);
            }
            break;
        case RawInput::Type::Up:
            if (kOk.hit(r.gx, r.gy)) close(g, true);
            else if (b.text && kCancel.hit(r.gx, r.gy)) close(g, false);
            break;
        default: break;
    }
    return true;
}

void OverlayDialogs::draw(Game& g, DrawList& gui) {
    if (queue_.empty()) return;
    const Box& b = queue_.front();
    panel(gui, b.text ? "" : "", 0);
    TextCmd t;
    t.text = b.prompt;
    t.x = 450, t.y = 170;
    t.halign = HAlign::Center;
    t.wrap_width = 560;
    gui.push_back(t);
    if (b.text) {
        RectCmd field;
        field.x1 = 200, field.y1 = 250, field.x2 = 700, field.y2 = 295;
        field.c[0] = field.c[1] = field.c[2] = field.c[3] = Color{235, 230, 215};
        gui.push_back(field);
        TextCmd v;
        // The cursor is hidden for frames 0 to 14, shown for 15 to 29, and so on.
        v.text = b.value + ((g.frame() / 15) % 2 ? "|" : "");
        v.x = 210, v.y = 272;
        v.valign = VAlign::Middle;
        v.color = colors::black;
        gui.push_back(v);
        button(gui, kCancel, "Cancel", Color{120, 60, 50}, 0);
    }
    button(gui, kOk, "OK", colors::olive, 0);
}

// ---------------------------------------------------------------------------

bool is_web_address(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    if (url.size() > 2048) return false;
    // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and
    // be refused along with the control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool System::open_url(const std::string& url) {
    if (!is_web_address(url)) return false;
    // Recorded before the start is tried, so an address stays listed even if the opener can't be
    // run.
    opened_.push_back(url);
    // The address goes to the opener as one argument: no shell sees it.
    pid_t pid = 0;
    char prog[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog, arg.data(), nullptr};
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return false;
    // Reap it without blocking the frame loop for long: xdg-open returns at once.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

// Applies the same check and keeps the same kind of list, but starts no program.
bool RecordingSystem::open_url(const std::string& url) {
    if (!is_web_address(url)) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace sortie
