#include "platform/sdl/key_fingers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortie::sdl {
namespace {

// Where the game's on-screen controls are (GUI points) and the keys for them.
struct TapKey {
    SDL_Keycode key;
    double x, y;
};
// clang-format off
constexpr TapKey kTapKeys[] = {
    {SDLK_t,     456, 486},  // take-off button
    {SDLK_SPACE, 842, 487},  // bomb
    {SDLK_b,     400, 458},  // big bomb
    {SDLK_n,     607, 482},  // second big bomb
    {SDLK_r,     867, 369},  // rocket
    {SDLK_f,     855, 268},  // flare
    {SDLK_c,     855, 196},  // cluster bomb
    {SDLK_m,     853, 128},  // guided missile
    {SDLK_x,     607, 482},  // boost
};
// clang-format on
constexpr SDL_Keycode kGunKey = SDLK_g;
constexpr double kGunX = 697, kGunY = 472;  // held down while the key is

// The stick: its ring's centre, how far out the finger rests (inside the
// ring, so the knob sits under it) and the heading the knob rests at.
constexpr double kStickX = 121, kStickY = 361, kStickReach = 72, kStickRest = 150;

// The throttle track: a finger put down on the knob, a short first move
// starts the drag, the next ones take the knob where the keys want it, a
// step at a time so the finger never leaves the knob's reach. Each key
// press is one level. Until the game says where its throttle is, the jet's.
constexpr double kThrottleStart = 13, kThrottleLevel = 10, kThrottleStep = 40;
constexpr InputSource::ThrottleTrack kJetThrottle{300, 389, 490, 490, 455};
constexpr SDL_Keycode kFaster = SDLK_e, kSlower = SDLK_q;

struct ArrowKey {
    SDL_Keycode key;
    int dx, dy;  // dy up
};
constexpr ArrowKey kArrows[] = {
    {SDLK_LEFT, -1, 0}, {SDLK_a, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_d, 1, 0},
    {SDLK_UP, 0, 1},    {SDLK_w, 0, 1},  {SDLK_DOWN, 0, -1}, {SDLK_s, 0, -1},
};

constexpr double kDeg = std::numbers::pi / 180;

// Turns `from` toward `to` by at most `step` degrees, through straight up
// when the two are opposite (a pull up, never a push into the ground).
double swing(double from, double to, double step) {
    double d = std::fmod(to - from + 540.0, 360.0) - 180.0;
    if (std::abs(std::abs(d) - 180) < 1e-9) d = std::cos(from * kDeg) >= 0 ? 180 : -180;
    const double moved = from + std::clamp(d, -step, step);
    return std::fmod(moved + 360.0, 360.0);
}

}  // namespace

KeyFingers::KeyFingers() : angle_(kStickRest), throttle_y_(kJetThrottle.level_y), track_(kJetThrottle) {}

void KeyFingers::throttle_at(const InputSource::ThrottleTrack& t) {
    if (t.bottom - t.top < 3) return;
    // A drag under way keeps its track and its target.
    if (throttle_stage_ > 0 || throttle_wanted_) return;
    track_ = t;
    throttle_y_ = std::clamp(t.level_y, t.top + 1, t.bottom - 1);
}

bool KeyFingers::key_down(SDL_Keycode key, bool repeat) {
    if (!enabled_) return false;
    if (key == kFaster || key == kSlower) {
        // Held, the key repeats into more levels.
        if (!repeat) ++throttle_keys_;
        throttle_y_ = std::clamp(throttle_y_ + (key == kFaster ? -kThrottleLevel : kThrottleLevel), track_.top + 1,
                                 track_.bottom - 1);
        throttle_wanted_ = true;
        return true;
    }
    if (repeat) {
        for (const auto& a : kArrows)
            if (a.key == key) return true;
        return key == kGunKey || std::any_of(std::begin(kTapKeys), std::end(kTapKeys), [&](const TapKey& t) { return t.key == key; });
    }
    for (const auto& a : kArrows) {
        if (a.key != key) continue;
        bool& held = a.dx < 0 ? left_ : a.dx > 0 ? right_ : a.dy > 0 ? up_ : down_;
        if (!held) ++arrows_held_;
        held = true;
        return true;
    }
    if (key == kGunKey) {
        gun_ = true;
        return true;
    }
    for (const auto& t : kTapKeys) {
        if (t.key != key) continue;
        taps_.push_back({t.x, t.y});
        return true;
    }
    return false;
}

bool KeyFingers::key_up(SDL_Keycode key) {
    if (!enabled_) return false;
    if (key == kFaster || key == kSlower) {
        throttle_keys_ = std::max(0, throttle_keys_ - 1);
        return true;
    }
    for (const auto& a : kArrows) {
        if (a.key != key) continue;
        bool& held = a.dx < 0 ? left_ : a.dx > 0 ? right_ : a.dy > 0 ? up_ : down_;
        if (held) --arrows_held_;
        held = false;
        return true;
    }
    if (key == kGunKey) {
        gun_ = false;
        return true;
    }
    return std::any_of(std::begin(kTapKeys), std::end(kTapKeys), [&](const TapKey& t) { return t.key == key; });
}

void KeyFingers::set_enabled(bool on) {
    enabled_ = on;
    if (on) return;
    left_ = right_ = up_ = down_ = false;
    arrows_held_ = 0;
    gun_ = false;
    taps_.clear();
    throttle_keys_ = 0;
    throttle_wanted_ = false;
}

void KeyFingers::knob_at(double gx, double gy) {
    if (stick_down_) return;
    const double dx = gx - kStickX, dy = kStickY - gy;
    if (std::hypot(dx, dy) < 1) return;  // centred: no direction to take
    const double a = std::atan2(dy, dx) / kDeg;
    angle_ = a < 0 ? a + 360 : a;
}

bool KeyFingers::holds(int finger) const {
    if (finger == kHoldFinger) return gun_down_;
    if (finger == kTapFinger) return tap_down_;
    if (finger == kStickFinger) return stick_down_;
    return false;
}

void KeyFingers::emit(std::vector<RawInput>& out, RawInput::Type type, int finger, Point p) {
    RawInput in;
    in.type = type;
    in.finger = finger;
    in.gx = p.x;
    in.gy = p.y;
    out.push_back(in);
}

KeyFingers::Point KeyFingers::stick_point() const {
    return {kStickX + kStickReach * std::cos(angle_ * kDeg), kStickY - kStickReach * std::sin(angle_ * kDeg)};
}

void KeyFingers::frame(std::vector<RawInput>& out, const bool (&busy)[4]) {
    // Steering: the finger goes down where it was last left (the stick keeps
    // the knob there) and swings toward the held keys' direction.
    const int dx = (right_ ? 1 : 0) - (left_ ? 1 : 0), dy = (up_ ? 1 : 0) - (down_ ? 1 : 0);
    if (arrows_held_ > 0) {
        const bool aimed = dx != 0 || dy != 0;
        const double target = aimed ? std::atan2(dy, dx) / kDeg : angle_;
        if (!stick_down_ && !busy[kStickFinger]) {
            stick_down_ = true;
            emit(out, RawInput::Type::Down, kStickFinger, stick_point());
        } else if (stick_down_ && aimed) {
            const double next = swing(angle_, target < 0 ? target + 360 : target, kStickTurn);
            if (next != angle_) {
                angle_ = next;
                emit(out, RawInput::Type::Move, kStickFinger, stick_point());
            }
        }
    } else if (stick_down_) {
        stick_down_ = false;
        emit(out, RawInput::Type::Up, kStickFinger, stick_point());
    }

    // Held buttons.
    if (gun_ && !gun_down_ && !busy[kHoldFinger]) {
        gun_down_ = true;
        emit(out, RawInput::Type::Down, kHoldFinger, {kGunX, kGunY});
    } else if (!gun_ && gun_down_) {
        gun_down_ = false;
        emit(out, RawInput::Type::Up, kHoldFinger, {kGunX, kGunY});
    }

    // The throttle's drag, stage by stage, on the shared finger.
    if (throttle_stage_ > 0) {
        if (throttle_stage_ == 1) {
            const double toward = throttle_y_ < tap_at_.y ? -kThrottleStart : kThrottleStart;
            tap_at_.y = std::clamp(tap_at_.y + toward, track_.top + 1, track_.bottom - 1);
            throttle_stage_ = 2;
            emit(out, RawInput::Type::Move, kTapFinger, tap_at_);
        } else if (tap_at_.y != throttle_y_) {
            tap_at_.y += std::clamp(throttle_y_ - tap_at_.y, -kThrottleStep, kThrottleStep);
            throttle_stage_ = 3;
            emit(out, RawInput::Type::Move, kTapFinger, tap_at_);
        } else if (throttle_keys_ == 0) {
            throttle_stage_ = 0;
            throttle_wanted_ = false;
            tap_down_ = false;
            emit(out, RawInput::Type::Up, kTapFinger, tap_at_);
        }
        return;
    }
    // A tap is down for one frame, then lifted.
    if (tap_down_) {
        tap_down_ = false;
        emit(out, RawInput::Type::Up, kTapFinger, tap_at_);
    }
    if (busy[kTapFinger]) return;
    if (throttle_wanted_) {
        // On the knob, or as near it as the track lets a finger rest.
        tap_at_ = {track_.x, std::clamp(track_.knob_y, track_.top + 1, track_.bottom - 1)};
        tap_down_ = true;
        throttle_stage_ = 1;
        emit(out, RawInput::Type::Down, kTapFinger, tap_at_);
    } else if (!taps_.empty()) {
        tap_at_ = taps_.front();
        taps_.pop_front();
        tap_down_ = true;
        emit(out, RawInput::Type::Down, kTapFinger, tap_at_);
    }
}

}  // namespace sortie::sdl
