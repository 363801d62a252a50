// A lost jet in level1_room with a loss draw above 140: the continue
// countdown comes up over the halted battle, and the player takes both of
// its offers with real touches, the coins first and then a video through
// the ads stand-in, and flies on each time.
#include "flight/aircraft_table.hpp"
#include "mission_fixture.hpp"
#include "results/continue_countdown.hpp"
#include "results/revive.hpp"
#include "shell/ads_controller.hpp"

namespace sortie::test {
namespace {

class ContinueMission : public MissionFixture {
protected:
    // Flies nose down into the ground with the loss draw the test gives.
    void crash_with(double loss_draw) {
        jet()->random_video_and_gameover = loss_draw;
        ASSERT_FALSE(fly(270, [] { return false; }, 600)) << "the jet should have hit the ground";
        let_go_of_stick();
    }
    // A finger on an offer's picture, where the world view shows it.
    void tap_on(const char* kind) {
        Instance* i = g().first(Kind::find(kind));
        ASSERT_NE(i, nullptr) << kind;
        const Point p = g().room_to_gui(i->x, i->y);
        tap(std::round(p.x), std::round(p.y));
    }
    void expect_flying_again(double lost_at) {
        ASSERT_NE(jet(), nullptr) << "no jet after the revive";
        EXPECT_NEAR(jet()->xstart, lost_at, 1e-9);
        EXPECT_DOUBLE_EQ(jet()->ystart, kReviveY);
        EXPECT_EQ(jet()->up_t, kAirborne);
        EXPECT_DOUBLE_EQ(tekup, 1);
        EXPECT_DOUBLE_EQ(inactive, 0);
        EXPECT_DOUBLE_EQ(sokht, 100);
        EXPECT_DOUBLE_EQ(number_flar, kJetTable[0].flares);
        EXPECT_DOUBLE_EQ(number_bomb1.number(), bombs_);
        EXPECT_FALSE(exists("viseo_obj"));
        EXPECT_FALSE(exists("coin_reg_obj1"));
        EXPECT_FALSE(exists("game_over_plan"));
        // Flying on: ten seconds level, the stick in hand.
        hold_height(600, false, [] { return false; }, 300);
        EXPECT_NE(jet(), nullptr) << "lost again while flying level";
    }
    double bombs_ = 0;
};

TEST_F(ContinueMission, ACrashWithALossDrawAbove140OffersTheCountdownAndBothRevivesFlyOn) {
    start_mission();
    g().create(0, 0, "o_control");  // the first room's, in a whole game
    run(3);
    bombs_ = number_bomb1.number();
    const double coins = coin1.number();
    ASSERT_GE(coins, kRevivePrice);
    ASSERT_TRUE(take_off());
    ASSERT_TRUE(hold_height(1300, false, [&] { return jet()->x < 3200; }));
    tap_button("control_bomb1_obj");
    run(WeaponButton::kLaunchDelay + 1);
    ASSERT_LT(number_bomb1.number(), bombs_);

    crash_with(200);
    const double first_loss = x_air;
    ASSERT_TRUE(exists("viseo_obj")) << "the countdown, not the game-over panel";
    EXPECT_FALSE(exists("game_over_plan"));
    EXPECT_TRUE(exists("coin_reg_obj1"));
    EXPECT_DOUBLE_EQ(inactive, 1);
    run(20);
    EXPECT_TRUE(exists("viseo_obj")) << "still counting";
    tap_on("coin_reg_obj1");
    expect_flying_again(first_loss);
    EXPECT_DOUBLE_EQ(coin1.number(), coins - kRevivePrice);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), coins - kRevivePrice);
    if (HasFatalFailure()) return;

    // Lost again: this time the video.
    crash_with(141);
    const double second_loss = x_air;
    ASSERT_TRUE(exists("viseo_obj"));
    auto* ads = AdsController::find(g());
    ASSERT_NE(ads, nullptr);
    ASSERT_EQ(ads->rewarded_loaded, 1) << "the controller's first video is ready";
    g().ads().set_next_outcome(Ads::Outcome::Watched);  // the script's `ad watched`
    tap_on("viseo_obj");
    EXPECT_DOUBLE_EQ(rev_coin, kVideoReviveCode);
    for (int i = 0; i < 5 && !jet(); ++i) run(1);
    expect_flying_again(second_loss);
    EXPECT_DOUBLE_EQ(coin1.number(), coins - kRevivePrice) << "the video revive is free";
}

}  // namespace
}  // namespace sortie::test
