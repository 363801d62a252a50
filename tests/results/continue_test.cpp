// The continue countdown and the revive for coins: a lost jet comes back in
// the air with the mission's loadout, for 400 coins or for a rewarded video
// through the ads stand-in, or the countdown runs out to the game-over panel.
#include "continue_fixture.hpp"
#include "shell/mode_controllers.hpp"

namespace sortie::test {
namespace {

// The story-mission controller, standing in for the operations' own.
class StoryStandIn : public Instance {};

// Each test starts a room, loses the jet through lose_jet with a chosen draw, then presses
// something or lets the frames run. Coins stand at 1000 unless a test sets coin1 first, which
// decides whether the coin offer opens too.
class Continue : public ContinueFixture {};

TEST_F(Continue, ALossDrawAbove140OpensTheCountdownAndHaltsTheBattle) {
    start_in(kRoom);
    lose_jet(140.5, 420);
    ASSERT_TRUE(exists("viseo_obj"));
    EXPECT_FALSE(exists("game_over_plan"));
    // lost_x_ is read before the jet's last frame and x_air is set during it, so the two may
    // differ by one frame's flight.
    EXPECT_NEAR(x_air, lost_x_, speed_p.number()) << "where the jet was lost";
    EXPECT_EQ(count("viseo_obj"), 1) << "one countdown for one loss";
    EXPECT_EQ(count("coin_reg_obj1"), 1) << "1000 coins buy a revive";
    EXPECT_DOUBLE_EQ(inactive, 1);
    EXPECT_DOUBLE_EQ(hack_danger, 0);
    run(1);
    Instance* countdown = g().first(Kind::find("viseo_obj"));
    Instance* offer = g().first(Kind::find("coin_reg_obj1"));
    EXPECT_DOUBLE_EQ(countdown->x, ContinueCountdown::kViewX);
    EXPECT_DOUBLE_EQ(offer->x, CoinRevive::kViewX);
    EXPECT_DOUBLE_EQ(countdown->depth, kContinueDepth);
}

TEST_F(Continue, ALossDrawOf140OpensTheGameOverPanel) {
    start_in(kRoom);
    // Exactly 140 still means defeat; the test above takes 140.5 for the other side of the limit.
    lose_jet(140);
    EXPECT_TRUE(exists("game_over_plan"));
    EXPECT_FALSE(exists("viseo_obj"));
}

TEST_F(Continue, TheCoinOfferRevivesForFourHundredWithFuelFlaresAndTheMissionsAmmunition) {
    coin1 = 400;  // exactly enough
    start_in(kRoom);
    lose_jet(200, 420);
    press_on("coin_reg_obj1");
    expect_revived();
    EXPECT_FALSE(exists("coin_reg_obj1"));
    EXPECT_DOUBLE_EQ(coin1.number(), 0);
    EXPECT_DOUBLE_EQ(coin2.number(), -35);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), 0) << "the charge is saved at once";
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_25"), -35);
    // And the battle goes on: the jet flies from where it was lost.
    run(30);
    ASSERT_NE(jet(), nullptr);
    EXPECT_GT(std::abs(jet()->x - x_air), 100);
    EXPECT_FALSE(exists("game_over_plan"));
}

TEST_F(Continue, With399CoinsThereIsNoOfferAndTheCountRunsOutToTheGameOverPanel) {
    coin1 = 399;
    start_in(kRoom);
    lose_jet(249);
    ASSERT_TRUE(exists("viseo_obj"));
    EXPECT_FALSE(exists("coin_reg_obj1"));
    auto* countdown = g().first_as<ContinueCountdown>("viseo_obj");
    const std::int64_t id = countdown->id();
    std::vector<double> frames_shown;
    // The countdown ends within the 140 frames, so each frame finds it anew by id; a kept pointer
    // would dangle.
    g().on_frame_end = [&](Game& gm) {
        if (auto* c = dynamic_cast<ContinueCountdown*>(gm.find_id(id))) frames_shown.push_back(c->image_index);
    };
    // The count beeps as its picture changes, at frames 40 and 70, and again as it ends at 130,
    // sixty frames later.
    EXPECT_EQ(beeps_from_now(140), (std::vector<std::int64_t>{40, 70, 130}));
    // The hook holds references to id and frames_shown, so it must go before they leave scope.
    g().on_frame_end = nullptr;
    ASSERT_GE(frames_shown.size(), 129u);
    // Entry 0 is the end of frame 1, so entries 38 and 39 are frames 39 and 40, either side of the
    // first picture change. Entry 128 is frame 129, the last before the closing beep.
    EXPECT_EQ(frames_shown[38], 0);
    EXPECT_EQ(frames_shown[39], 1);
    EXPECT_EQ(frames_shown[69], 2);
    EXPECT_EQ(frames_shown[128], 2) << "the last frame stays for the last two seconds";
    EXPECT_FALSE(exists("viseo_obj"));
    EXPECT_TRUE(exists("game_over_plan"));
    EXPECT_DOUBLE_EQ(coin1.number(), 399);
}

TEST_F(Continue, WithTheOfferStandingItsTimeoutComesFirst) {
    start_in(kRoom);
    lose_jet(200);
    // The countdown beeps at 40 and 70, and the offer adds its own beeps at 40, 80 and 120, which
    // is why 40 stands twice. At 120 the offer's timeout opens the panel, ten frames before the
    // countdown's own end at 130.
    EXPECT_EQ(beeps_from_now(125), (std::vector<std::int64_t>{40, 40, 70, 80, 120}));
    EXPECT_TRUE(exists("game_over_plan"));
    EXPECT_FALSE(exists("viseo_obj"));
    EXPECT_FALSE(exists("coin_reg_obj1"));
    EXPECT_EQ(jet(), nullptr);
}

TEST_F(Continue, AVideoTapRevivesThroughTheAdsStandInWithoutCharging) {
    start_with_ads();
    lose_jet(200);
    press_on("viseo_obj");
    auto* countdown = g().first_as<ContinueCountdown>("viseo_obj");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->cli, 1);
    EXPECT_DOUBLE_EQ(countdown->image_xscale, ContinueCountdown::kTappedScale);
    EXPECT_DOUBLE_EQ(rev_coin, kVideoReviveCode);
    EXPECT_TRUE(g().ads().showing()) << "the loaded video is on the screen";
    EXPECT_EQ(ads()->rewarded_loaded, 0);
    // The player watches it to the end.
    g().ads().set_next_outcome(Ads::Outcome::Watched);
    for (int i = 0; i < 3 && !jet(); ++i) run(1);
    expect_revived();
    run(1);
    EXPECT_FALSE(exists("coin_reg_obj1")) << "the offer goes with the countdown";
    EXPECT_DOUBLE_EQ(coin1.number(), 1000);
    EXPECT_DOUBLE_EQ(coin2.number(), -10);
}

TEST_F(Continue, TheCountWaitsForAVideoOnTheScreenAndTheRewardStillRevives) {
    // The stand-in's video runs five seconds, past both timeouts.
    start_with_ads();
    lose_jet(200);
    press_on("viseo_obj");
    ASSERT_TRUE(g().ads().showing());
    // No outcome is set here, so the video plays to its own end. This loop stops a little short of
    // it, and the next one waits for the reward.
    for (int i = 0; i < OverlayAds::kVideoFrames - 5 && g().ads().showing(); ++i) {
        run(1);
        ASSERT_FALSE(exists("game_over_plan")) << "frame " << i;
    }
    for (int i = 0; i < 20 && !jet(); ++i) run(1);
    expect_revived();
}

TEST_F(Continue, AVideoClosedEarlyGivesNothingAndTheCountEnds) {
    start_with_ads();
    lose_jet(200);
    // These 100 frames, the press's two and the last 40 make 142, past the offer's timeout at 120
    // and the countdown's at 130.
    run(100);
    press_on("viseo_obj");
    g().ads().set_next_outcome(Ads::Outcome::Closed);
    run(40);
    EXPECT_EQ(jet(), nullptr);
    EXPECT_TRUE(exists("game_over_plan"));
    EXPECT_FALSE(exists("viseo_obj"));
}

TEST_F(Continue, AVideoTapWithNoVideoLoadedAsksForOne) {
    start_in(kRoom);
    lose_jet(200);
    make("o_control");  // its first video is not loaded yet
    press_on("viseo_obj");
    EXPECT_FALSE(g().ads().showing());
    EXPECT_DOUBLE_EQ(rev_coin, kVideoReviveCode);
    run(OverlayAds::kLoadFrames);
    EXPECT_EQ(ads()->rewarded_loaded, 1) << "a second tap would show it";
}

TEST_F(Continue, WithoutNetworkTheVideoTapIsIgnored) {
    start_with_ads();
    lose_jet(200);
    // The network goes after the video has loaded, so the missing connection is what blocks the
    // tap.
    dynamic_cast<FakeNetwork&>(g().network()).set_connected(false);
    press_on("viseo_obj");
    EXPECT_EQ(g().first_as<ContinueCountdown>("viseo_obj")->cli, 0);
    EXPECT_FALSE(g().ads().showing());
    EXPECT_DOUBLE_EQ(rev_coin, 0);
}

TEST_F(Continue, InAStoryOperationTheCountdownGivesWayAtOnce) {
    TypeRegistry::get().add<StoryStandIn>("manage_level").visible(false);
    set_mode_controller(ModeController::Story, Kind::find("manage_level"));
    start_in(kRoom);
    make("manage_level");
    // This draw opens the countdown in other missions, as the test with 399 coins shows, so its
    // absence here comes from the story controller.
    lose_jet(249);
    EXPECT_FALSE(exists("viseo_obj"));
    EXPECT_TRUE(exists("game_over_plan"));
    run(1);
    EXPECT_FALSE(exists("coin_reg_obj1")) << "the offer goes in its first step";
}

TEST_F(Continue, InTheWarRoomTheLossAlwaysEndsOnTheGameOverPanel) {
    start_in(std::string(kWarRoom));
    // The draw is well above 140, so it is the room that decides.
    lose_jet(249);
    EXPECT_FALSE(exists("viseo_obj"));
    EXPECT_TRUE(exists("game_over_plan"));
}

TEST_F(Continue, TheWonScreenTakesTheCountdownAway) {
    start_in(kRoom);
    lose_jet(200);
    make("win_obj1", 400, 240);
    run(2);
    EXPECT_FALSE(exists("viseo_obj"));
    EXPECT_FALSE(exists("coin_reg_obj1"));
}

}  // namespace
}  // namespace sortie::test
