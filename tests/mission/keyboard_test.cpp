// The first mission from the keyboard: the keys' virtual fingers land on the
// game's real controls, so the take-off button, the stick, the throttle and
// the weapon buttons answer them as they answer thumbs.
#include "flight/player_helicopter.hpp"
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

// The keyboard as the window's input source: it hears where the game shows
// its stick and its throttle, as the platform's input does.
class KeyInput : public InputSource {
public:
    explicit KeyInput(sdl::KeyFingers& keys) : keys_(keys) {}
    void poll(std::int64_t, std::vector<RawInput>& out) override { keys_.frame(out); }
    void stick_knob(double gx, double gy) override { keys_.knob_at(gx, gy); }
    void throttle_track(const ThrottleTrack& t) override { keys_.throttle_at(t); }

private:
    sdl::KeyFingers& keys_;
};

class KeyboardHeli : public MissionFixture {
protected:
    PlayerHelicopter* heli() { return g().first_as<PlayerHelicopter>("hilecopter_obj"); }
    void press(SDL_Keycode k, int frames = 1) {
        keys.key_down(k, false);
        run(frames);
        keys.key_up(k);
        run(1);
    }
    sdl::KeyFingers keys;
};

// E and Q drag the helicopter's own throttle on the right of the screen: it
// lifts off its pad in level1_room_h, climbs, and slows again.
TEST_F(KeyboardHeli, EAndQFlyTheHelicoptersThrottle) {
    new_game(5);
    g().store().save(kSelectedAircraft, {{"Damage_su_f5", 9}, {"Targets", "Buildings"}});
    g().store().save(kMissionLoadout, {{"Damage0", 9}, {"Damage1", 8}, {"Damage2", 0}, {"Damage3", 8},
                                       {"Damage4", 200}, {"Damage5", 4}, {"Damage6", 0}, {"joon", 90},
                                       {"Targets", "Buildings"}});
    g().services().input = std::make_unique<KeyInput>(keys);
    start("level1_room_h");
    run(15);
    ASSERT_NE(heli(), nullptr);
    ASSERT_TRUE(approx_eq(hilecopter_truee, 1));
    EXPECT_EQ(speed_p_h, 0);
    const double pad_y = heli()->y;

    for (int i = 0; i < 10; ++i) press(SDLK_e, 2);
    run(6);
    EXPECT_EQ(speed_p_h, 10) << "ten presses, ten levels";
    for (int i = 0; i < 120 && heli() && heli()->y > pad_y - 60; ++i) run(1);
    ASSERT_NE(heli(), nullptr);
    EXPECT_LT(heli()->y, pad_y - 60) << "the helicopter did not lift off";
    EXPECT_TRUE(approx_eq(tekup, 1));

    // Held, Q slows it a level a repeat.
    keys.key_down(SDLK_q, false);
    run(2);
    keys.key_down(SDLK_q, true);
    run(2);
    keys.key_down(SDLK_q, true);
    run(2);
    keys.key_up(SDLK_q);
    run(6);
    EXPECT_EQ(speed_p_h, 7);
    ASSERT_NE(heli(), nullptr);
}

}  // namespace
}  // namespace sortie::test
