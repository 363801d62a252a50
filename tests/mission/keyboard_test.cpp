// The first mission from the keyboard: the keys' virtual fingers land on the
// game's real controls, so the take-off button, the stick, the throttle and
// the weapon buttons answer them as they answer thumbs.
#include "mission_fixture.hpp"
#include "platform/sdl/key_fingers.hpp"

namespace sortie::test {
namespace {

class KeyboardFlight : public MissionFixture {
protected:
    // Frames with the keyboard's touches delivered as the platform delivers them.
    void run_keys(int frames) {
        for (int i = 0; i < frames; ++i) {
            std::vector<RawInput> out;
            keys.frame(out);
            for (const auto& r : out) g().inject(r);
            run(1);
        }
    }
    void press(SDL_Keycode k, int frames = 1) {
        keys.key_down(k, false);
        run_keys(frames);
        keys.key_up(k);
        run_keys(1);
    }
    sdl::KeyFingers keys;
};

TEST_F(KeyboardFlight, KeysTakeOffSteerThrottleAndBomb) {
    start_mission();
    run(40);  // the take-off button shows
    press(SDLK_t);
    for (int i = 0; i < 400 && !approx_eq(tekup, 1); ++i) run_keys(1);
    ASSERT_TRUE(approx_eq(tekup, 1)) << "T did not take off";
    ASSERT_NE(jet(), nullptr);

    // Up and Left together swing the stick to the upper left: the jet climbs away.
    keys.key_down(SDLK_UP, false);
    keys.key_down(SDLK_LEFT, false);
    run_keys(30);
    keys.key_up(SDLK_UP);
    keys.key_up(SDLK_LEFT);
    run_keys(1);
    EXPECT_NEAR(stick()->heading(), 135, 1) << "the stick points where the keys held it";
    run_keys(20);
    ASSERT_NE(jet(), nullptr);
    EXPECT_NEAR(jet()->direction(), 135, 8);

    // The throttle: each press one level faster.
    const double cruise = speed_p.number();
    press(SDLK_e);
    press(SDLK_e);
    run_keys(4);
    EXPECT_GT(speed_p.number(), cruise);

    // Level off to the left, and Space drops a bomb.
    keys.key_down(SDLK_LEFT, false);
    run_keys(20);
    keys.key_up(SDLK_LEFT);
    const double bombs = number_bomb1.number();
    press(SDLK_SPACE);
    run_keys(WeaponButton::kLaunchDelay + 2);
    EXPECT_TRUE(exists("bomb"));
    EXPECT_EQ(number_bomb1.number(), bombs - 1);
}

}  // namespace
}  // namespace sortie::test
