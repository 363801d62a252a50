/*
 * Feeds hand-made SDL events to the input translator and checks the touches, keys and text that
 * come out. Window positions pass through the session's letterbox to reach the 900 x 505 GUI
 * layer, so the fixture sets that letterbox before it makes the translator. The translator
 * remembers between events which touches are held, so the order of events within a test matters,
 * and each test starts with a new one.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_input.hpp"

using namespace sortie;

namespace {

// A 1800 x 1110 window: the GUI layer doubled, with 50-pixel bars above and
// below. Events are made by hand, so no display is needed.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        session = sdl::Session::acquire(false, &err);
        ASSERT_NE(session, nullptr) << err;
        // The letterbox belongs to the session, not to this test, so its old values are kept and
        // put back in TearDown.
        saved = session->letterbox;
        auto& lb = session->letterbox;
        lb.scale = 2;
        lb.left = 0;
        lb.top = 50;
        lb.window_w = 1800;
        lb.window_h = 1110;
        input = std::make_unique<sdl::SdlInput>(session);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at its assertion, and then there is no session to
        // restore.
        if (session) session->letterbox = saved;
    }
    // The result can be shorter than the input, as ignored events add nothing; tests check its
    // size before they index it.
    std::vector<RawInput> feed(std::initializer_list<SDL_Event> events) {
        std::vector<RawInput> out;
        for (const auto& e : events) input->translate(e, out);
        return out;
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events keep their positions in different members of SDL's event union,
        // so the type decides which one is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        return e;
    }
    // Finger positions are fractions of the window, from 0 to 1, where mouse positions are pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx, e.tfinger.y = fy;
        return e;
    }
    static SDL_Event key(SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    std::shared_ptr<sdl::Session> session;
    sdl::Letterbox saved;
    std::unique_ptr<sdl::SdlInput> input;
};

}  // namespace

TEST_F(InputTest, MouseIsTouchZeroInGuiUnits) {
    const auto out = feed({mouse(SDL_MOUSEMOTION, 10, 10),  // not held: nothing
                           mouse(SDL_MOUSEBUTTONDOWN, 200, 150), mouse(SDL_MOUSEMOTION, 400, 250),
                           mouse(SDL_MOUSEBUTTONUP, 1800, 1060), mouse(SDL_MOUSEMOTION, 10, 10)});
    // Five events give three touches: the moves before the press and after the release are
    // dropped.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, RawInput::Type::Down);
    EXPECT_EQ(out[0].finger, 0);
    EXPECT_DOUBLE_EQ(out[0].gx, 100);
    // The top bar comes off before scaling: (150 - 50) / 2 = 50.
    EXPECT_DOUBLE_EQ(out[0].gy, 50);
    EXPECT_EQ(out[1].type, RawInput::Type::Move);
    EXPECT_DOUBLE_EQ(out[1].gx, 200);
    EXPECT_DOUBLE_EQ(out[1].gy, 100);
    EXPECT_EQ(out[2].type, RawInput::Type::Up);
    EXPECT_DOUBLE_EQ(out[2].gx, 900);
    // Window point 1800, 1060 is the layer's bottom right corner: 1800 / 2 = 900 and (1060 - 50) /
    // 2 = 505.
    EXPECT_DOUBLE_EQ(out[2].gy, 505);
}

TEST_F(InputTest, MouseCopiesOfTouchesAreIgnored) {
    SDL_Event e = mouse(SDL_MOUSEBUTTONDOWN, 200, 150);
    // SDL puts this id on mouse events it makes up from touches. The finger event arrives as well,
    // so taking both would count one touch twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(feed({e}).empty());
}

TEST_F(InputTest, FingersTakeTheLowestFreeTouchPoint) {
    auto out = feed({finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 72, 0.25f, 0.5f),
                     finger(SDL_FINGERUP, 71, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 73, 0, 0),
                     finger(SDL_FINGERMOTION, 72, 0.5f, 0.5f)});
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].finger, 0);
    EXPECT_DOUBLE_EQ(out[0].gx, 450);
    // Half of 1110 is 555, and (555 - 50) / 2 = 252.5.
    EXPECT_DOUBLE_EQ(out[0].gy, 252.5);
    EXPECT_EQ(out[1].finger, 1);
    EXPECT_EQ(out[2].type, RawInput::Type::Up);
    EXPECT_EQ(out[2].finger, 0);
    EXPECT_EQ(out[3].finger, 0);  // the freed point is reused
    // (0 - 50) / 2 = -25: points in the bars are passed on with positions outside the layer, not
    // clamped or dropped.
    EXPECT_DOUBLE_EQ(out[3].gy, -25);  // in the bar above the layer
    EXPECT_EQ(out[4].type, RawInput::Type::Move);
    EXPECT_EQ(out[4].finger, 1);
    // A fifth finger has nowhere to go; the others carry on.
    out = feed({finger(SDL_FINGERDOWN, 74, 0, 0), finger(SDL_FINGERDOWN, 75, 0, 0), finger(SDL_FINGERDOWN, 76, 0, 0),
                finger(SDL_FINGERMOTION, 76, 0, 0)});
    // Fingers 73 and 72 still hold points 0 and 1, so 74 and 75 take 2 and 3. Both the press and
    // the move of 76 vanish.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].finger, 3);
}

TEST_F(InputTest, KeysMapToTheGamesKeys) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Key key;
        char32_t ch;
    };
    // Return stands here twice: with Alt held it means full screen, so the modifier has to be
    // looked at before the key is taken as Enter. Letters and digits share Key::Other and are told
    // apart by ch.
    const Case cases[] = {
        {SDLK_ESCAPE, 0, Key::Back, 0},          {SDLK_AC_BACK, 0, Key::Back, 0},
        {SDLK_F11, 0, Key::Fullscreen, 0},       {SDLK_RETURN, KMOD_LALT, Key::Fullscreen, 0},
        {SDLK_RETURN, 0, Key::Enter, 0},         {SDLK_KP_ENTER, 0, Key::Enter, 0},
        {SDLK_BACKSPACE, 0, Key::Backspace, 0},  {SDLK_SPACE, 0, Key::Space, 0},
        {SDLK_LEFT, 0, Key::Left, 0},            {SDLK_RIGHT, 0, Key::Right, 0},
        {SDLK_UP, 0, Key::Up, 0},                {SDLK_DOWN, 0, Key::Down, 0},
        {SDLK_a, 0, Key::Other, U'a'},           {SDLK_7, 0, Key::Other, U'7'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        const auto out = feed({key(c.sym, c.mod)});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, RawInput::Type::KeyDown);
        EXPECT_EQ(out[0].key, c.key);
        EXPECT_EQ(out[0].ch, c.ch);
    }
    EXPECT_TRUE(feed({key(SDLK_LSHIFT)}).empty());  // no character, no key
}

TEST_F(InputTest, HeldKeysRepeatOnlyForEditingAndArrows) {
    EXPECT_EQ(feed({key(SDLK_BACKSPACE, 0, true)}).size(), 1u);
    EXPECT_EQ(feed({key(SDLK_LEFT, 0, true)}).size(), 1u);
    // A held Back or Enter acts once per press; repeating it could run through several screens or
    // confirmations.
    EXPECT_TRUE(feed({key(SDLK_ESCAPE, 0, true)}).empty());
    EXPECT_TRUE(feed({key(SDLK_RETURN, 0, true)}).empty());
}

TEST_F(InputTest, TypedTextAndQuit) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL hands over typed text as UTF-8 in a fixed array. The accented letter takes two bytes,
    // yet the whole string must come out as one Text input, unsplit.
    SDL_strlcpy(text.text.text, "é1", sizeof(text.text.text));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const auto out = feed({text, quit});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, RawInput::Type::Text);
    EXPECT_EQ(out[0].text, "é1");
    EXPECT_EQ(out[1].type, RawInput::Type::Quit);
}
