// The keyboard's fingers: keys in, the touches a thumb would make out.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/key_fingers.hpp"
#include "platform/sdl/sdl_input.hpp"

using namespace sortie;
using sdl::KeyFingers;

namespace {

struct Touch {
    RawInput::Type type;
    int finger;
    double x, y;
};

std::vector<Touch> touches(KeyFingers& k) {
    std::vector<RawInput> out;
    k.frame(out);
    std::vector<Touch> t;
    for (const auto& r : out) t.push_back({r.type, r.finger, r.gx, r.gy});
    return t;
}

void expect_touch(const std::vector<Touch>& got, std::size_t n, RawInput::Type type, int finger, double x, double y) {
    ASSERT_GT(got.size(), n);
    EXPECT_EQ(got[n].type, type);
    EXPECT_EQ(got[n].finger, finger);
    EXPECT_NEAR(got[n].x, x, 0.01);
    EXPECT_NEAR(got[n].y, y, 0.01);
}

constexpr auto kDown = RawInput::Type::Down, kMove = RawInput::Type::Move, kUp = RawInput::Type::Up;

}  // namespace

TEST(KeyFingers, EachButtonKeyTapsItsControl) {
    struct Case {
        SDL_Keycode key;
        double x, y;  // where the game draws and hit-tests the control
    };
    const Case cases[] = {{SDLK_t, 456, 486}, {SDLK_SPACE, 842, 487}, {SDLK_b, 400, 458}, {SDLK_n, 607, 482},
                          {SDLK_r, 867, 369}, {SDLK_f, 855, 268},     {SDLK_c, 855, 196}, {SDLK_m, 853, 128},
                          {SDLK_x, 607, 482}};
    for (const Case& c : cases) {
        KeyFingers k;
        EXPECT_TRUE(k.key_down(c.key, false));
        const auto first = touches(k);
        ASSERT_EQ(first.size(), 1u);
        expect_touch(first, 0, kDown, KeyFingers::kTapFinger, c.x, c.y);
        k.key_up(c.key);
        const auto second = touches(k);  // lifted a frame later: the engine's tap
        ASSERT_EQ(second.size(), 1u);
        expect_touch(second, 0, kUp, KeyFingers::kTapFinger, c.x, c.y);
        EXPECT_TRUE(touches(k).empty());
    }
}

TEST(KeyFingers, TapsInOneFrameFollowEachOther) {
    KeyFingers k;
    k.key_down(SDLK_SPACE, false);
    k.key_down(SDLK_r, false);
    k.key_down(SDLK_r, true);  // a held key's repeats tap nothing more
    expect_touch(touches(k), 0, kDown, KeyFingers::kTapFinger, 842, 487);
    const auto next = touches(k);
    ASSERT_EQ(next.size(), 2u);
    expect_touch(next, 0, kUp, KeyFingers::kTapFinger, 842, 487);
    expect_touch(next, 1, kDown, KeyFingers::kTapFinger, 867, 369);
    expect_touch(touches(k), 0, kUp, KeyFingers::kTapFinger, 867, 369);
    EXPECT_TRUE(touches(k).empty());
}

TEST(KeyFingers, TheGunIsHeldWhileItsKeyIs) {
    KeyFingers k;
    k.key_down(SDLK_g, false);
    expect_touch(touches(k), 0, kDown, KeyFingers::kHoldFinger, 697, 472);
    k.key_down(SDLK_g, true);
    EXPECT_TRUE(touches(k).empty());
    EXPECT_TRUE(k.holds(KeyFingers::kHoldFinger));
    k.key_up(SDLK_g);
    expect_touch(touches(k), 0, kUp, KeyFingers::kHoldFinger, 697, 472);
    EXPECT_FALSE(k.holds(KeyFingers::kHoldFinger));
}

TEST(KeyFingers, ArrowsHoldAFingerOnTheStickAndSwingIt) {
    KeyFingers k;
    auto at = [](double deg) {
        return std::pair{121 + 72 * std::cos(deg * M_PI / 180), 361 - 72 * std::sin(deg * M_PI / 180)};
    };
    // Down where the knob rests, then round toward the right a step a frame,
    // over the top (a pull up, not a dive).
    k.key_down(SDLK_RIGHT, false);
    auto [x0, y0] = at(150);
    expect_touch(touches(k), 0, kDown, KeyFingers::kStickFinger, x0, y0);
    auto [x1, y1] = at(150 - KeyFingers::kStickTurn);
    expect_touch(touches(k), 0, kMove, KeyFingers::kStickFinger, x1, y1);
    for (int i = 0; i < 40; ++i) touches(k);
    EXPECT_TRUE(touches(k).empty()) << "it rests once it points right";
    // WASD steer too: up and right together aim half way.
    k.key_down(SDLK_w, false);
    for (int i = 0; i < 7; ++i) touches(k);
    auto [x2, y2] = at(45);
    expect_touch(touches(k), 0, kMove, KeyFingers::kStickFinger, x2, y2);
    // Let go of one: the finger stays down and swings on; of both: it lifts
    // where it is, and the stick keeps the knob there.
    k.key_up(SDLK_RIGHT);
    auto [x3, y3] = at(51);
    expect_touch(touches(k), 0, kMove, KeyFingers::kStickFinger, x3, y3);
    k.key_up(SDLK_w);
    expect_touch(touches(k), 0, kUp, KeyFingers::kStickFinger, x3, y3);
    EXPECT_TRUE(touches(k).empty());
    // The next press starts from there.
    k.key_down(SDLK_DOWN, false);
    expect_touch(touches(k), 0, kDown, KeyFingers::kStickFinger, x3, y3);
}

// The game moves the knob by itself (a new room, the ceiling's forced dive):
// the next press takes it from there and turns the short way, and while the
// finger is down the finger alone says where the knob is.
TEST(KeyFingers, TheSteeringFingerGoesDownWhereTheGameLeftTheKnob) {
    KeyFingers k;
    auto at = [](double deg) {
        return std::pair{121 + 72 * std::cos(deg * M_PI / 180), 361 - 72 * std::sin(deg * M_PI / 180)};
    };
    auto [kx, ky] = at(350);
    k.knob_at(121 + 40 * std::cos(350 * M_PI / 180), 361 - 40 * std::sin(350 * M_PI / 180));  // inside the ring
    k.key_down(SDLK_DOWN, false);
    expect_touch(touches(k), 0, kDown, KeyFingers::kStickFinger, kx, ky);
    auto [x1, y1] = at(350 - KeyFingers::kStickTurn);
    expect_touch(touches(k), 0, kMove, KeyFingers::kStickFinger, x1, y1);
    k.knob_at(at(150).first, at(150).second);
    auto [x2, y2] = at(350 - 2 * KeyFingers::kStickTurn);
    expect_touch(touches(k), 0, kMove, KeyFingers::kStickFinger, x2, y2);
    k.key_up(SDLK_DOWN);
    touches(k);
    // A centred knob has no direction: the finger keeps its own.
    k.knob_at(121, 361);
    k.key_down(SDLK_DOWN, false);
    expect_touch(touches(k), 0, kDown, KeyFingers::kStickFinger, x2, y2);
}

TEST(KeyFingers, ThrottleKeysDragTheKnobALevelAPress) {
    KeyFingers k;
    // The jet's track, its knob drawn at the bottom, its level 6 at 455.
    k.throttle_at({300, 389, 490, 490, 455});
    k.key_down(SDLK_e, false);  // one level faster: 445
    expect_touch(touches(k), 0, kDown, KeyFingers::kTapFinger, 300, 489);  // on the knob
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 300, 476);  // the drag starts
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 300, 445);  // the knob follows
    k.key_down(SDLK_e, true);                                              // held, it repeats
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 300, 435);
    EXPECT_TRUE(touches(k).empty());
    k.key_up(SDLK_e);
    expect_touch(touches(k), 0, kUp, KeyFingers::kTapFinger, 300, 435);
    k.throttle_at({300, 389, 490, 435, 435});  // where the game now shows it
    // A tap waits for the throttle's finger; the slowest level stops at the
    // track's end, reached a step at a time.
    for (int i = 0; i < 20; ++i) k.key_down(SDLK_q, i > 0);
    k.key_up(SDLK_q);
    k.key_down(SDLK_SPACE, false);
    expect_touch(touches(k), 0, kDown, KeyFingers::kTapFinger, 300, 435);
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 300, 448);
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 300, 488);
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 300, 489);
    expect_touch(touches(k), 0, kUp, KeyFingers::kTapFinger, 300, 489);
    expect_touch(touches(k), 0, kDown, KeyFingers::kTapFinger, 842, 487);
}

// The helicopter's throttle stands on the right, from 96 to 245: the keys
// drag there once the game shows it, and a drag under way keeps its track.
TEST(KeyFingers, ThrottleKeysDragTheHelicoptersTrackWhereItStands) {
    KeyFingers k;
    k.throttle_at({852, 96, 245, 245, 235});  // on the pad, level 0
    k.key_down(SDLK_e, false);
    k.key_down(SDLK_e, true);
    k.key_down(SDLK_e, true);  // three levels: 205
    k.throttle_at({300, 389, 490, 490, 455});  // ignored while the keys want a drag
    expect_touch(touches(k), 0, kDown, KeyFingers::kTapFinger, 852, 244);
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 852, 231);
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 852, 205);
    for (int i = 0; i < 20; ++i) k.key_down(SDLK_e, true);  // up to the top, 40 px a frame
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 852, 165);
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 852, 125);
    expect_touch(touches(k), 0, kMove, KeyFingers::kTapFinger, 852, 97);
    k.key_up(SDLK_e);
    expect_touch(touches(k), 0, kUp, KeyFingers::kTapFinger, 852, 97);
}

TEST(KeyFingers, TypingLiftsEveryKeyFingerAndStirsNone) {
    std::string err;
    auto session = sdl::Session::acquire(false, &err);
    ASSERT_NE(session, nullptr) << err;
    sdl::SdlInput input(session);
    auto key = [](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    };
    std::vector<RawInput> out;
    input.translate(key(SDL_KEYDOWN, SDLK_UP), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, Key::Up) << "the key still reaches the game as a key";
    out.clear();
    input.poll(1, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, kDown);
    EXPECT_EQ(out[0].finger, KeyFingers::kStickFinger);
    out.clear();
    input.text_input(true);
    input.translate(key(SDL_KEYDOWN, SDLK_t), out);
    input.poll(2, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, RawInput::Type::KeyDown);
    EXPECT_EQ(out[1].type, kUp);
    EXPECT_EQ(out[1].finger, KeyFingers::kStickFinger);
    out.clear();
    input.poll(3, out);
    EXPECT_TRUE(out.empty());
    input.text_input(false);
}
