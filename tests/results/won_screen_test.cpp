// The mission-won screen: stars by landings, the stars shown one by one into
// the level reward, the halt it puts on the battle, the fixed-reward battles
// and the story operations.
#include "results/level_records.hpp"
#include "results/won_screen.hpp"
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

class WonScreen : public ResultsFixture {};

struct StarCase {
    double landings;
    int stars;
    int f1, f2, f3;  // the stars on the panel once all have shown
};

TEST_F(WonScreen, RatesTheMissionByItsLandingsAndShowsTheStarsOneByOne) {
    const StarCase cases[] = {
        {0, 3, 1, 1, 1}, {2, 3, 1, 1, 1}, {3, 2, 1, 0, 1}, {4, 2, 1, 0, 1},
        {5, 1, 1, 0, 0}, {6, 0, 0, 0, 0}, {9, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.landings);
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        start_in("level5_room");
        number_tikup = c.landings;
        auto* win = dynamic_cast<MissionWonScreen*>(make("win_obj1"));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->star, c.stars);
        EXPECT_EQ(mission_stars(c.landings), c.stars);
        run(9);  // nothing shown before frame 10
        EXPECT_EQ(win->f1 + win->f2 + win->f3, 0);
        run(22);
        EXPECT_EQ(win->f1, c.f1);
        EXPECT_EQ(win->f2, c.f2);
        EXPECT_EQ(win->f3, c.f3);
        // Level 5's base reward and 10 for each star shown.
        EXPECT_DOUBLE_EQ(kado, 20 + 10 * c.stars);
        EXPECT_EQ(gui_sprites("win_star_sp"), c.stars);
    }
}

TEST_F(WonScreen, TwoStarsShowTheLeftAndTheRightStarAtFramesTenAndTwenty) {
    start_in("level5_room");
    number_tikup = 3;
    auto* win = dynamic_cast<MissionWonScreen*>(make("win_obj1"));
    run(10);
    EXPECT_EQ(win->f1, 1);
    EXPECT_EQ(win->f3, 0);
    run(10);
    EXPECT_EQ(win->f3, 1);
    EXPECT_EQ(win->f2, 0);
}

TEST_F(WonScreen, HaltsTheBattleWithinTheCreatingCallAndIsSingle) {
    start_in("level5_room");
    Instance* first = make("win_obj1");
    EXPECT_DOUBLE_EQ(inactive, 1);
    EXPECT_TRUE(first->exists());
    Instance* second = make("win_obj1");
    EXPECT_FALSE(second->exists());
    EXPECT_EQ(count("win_obj1"), 1);
    // Its four buttons, in the won screen's row.
    for (const char* b : {"buy_obj1", "next_obj", "try_agn_obj", "hoom_obj"}) {
        ASSERT_EQ(count(b), 1) << b;
        EXPECT_DOUBLE_EQ(g().first(b)->y, 242) << b;
    }
    run(1);
    EXPECT_DOUBLE_EQ(inactive, 1);
}

TEST_F(WonScreen, RemovesAnEndMissionButtonAndTheGameOverPanel) {
    start_in("level5_room");
    make("end_leve_obj");
    make("game_over_plan");
    make("win_obj1");
    run(1);
    EXPECT_FALSE(exists("end_leve_obj"));
    EXPECT_FALSE(exists("game_over_plan"));
    EXPECT_TRUE(exists("win_obj1"));
}

TEST_F(WonScreen, InAFixedRewardBattleTheGiftIsThereAtOnceAndThereIsNoRetry) {
    start_in("isis_room111");
    number_tikup = 0;
    make("win_obj1");
    EXPECT_TRUE(exists("kado_obj"));
    EXPECT_DOUBLE_EQ(kado, 200);
    run(1);
    EXPECT_FALSE(exists("try_agn_obj"));
    run(25);  // two stars shown: the fixed amount + 20
    EXPECT_DOUBLE_EQ(kado, 220);
    run(10);  // the gift sets the fixed amount again 35 frames after it came
    EXPECT_DOUBLE_EQ(kado, 200);
    EXPECT_FALSE(file(jet_level_file(1)).has_value()) << "no level record outside a level room";
}

TEST_F(WonScreen, TheFirstStoryWinWithTwoOrThreeStarsPaysTheBonusOnce) {
    start_in("benhaet_room_h3");
    number_tikup = 0;
    make("win_obj1");
    run(40);
    EXPECT_DOUBLE_EQ(oserak_num.number(), 1);
    EXPECT_DOUBLE_EQ(oserak_win.number(), 1);
    EXPECT_DOUBLE_EQ(key("oserak.dat", "star2"), 1);
    EXPECT_DOUBLE_EQ(coin1.number(), 4000);
    EXPECT_DOUBLE_EQ(coin2.number(), -11);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), 4000);

    // The second such win counts and rewrites the wallet, but pays nothing.
    g().room_restart();
    run(1);
    number_tikup = 3;
    make("win_obj1");
    run(40);
    EXPECT_DOUBLE_EQ(key("oserak.dat", "star2"), 2);
    EXPECT_DOUBLE_EQ(coin1.number(), 4000);
    EXPECT_DOUBLE_EQ(coin2.number(), -12);
}

TEST_F(WonScreen, AStoryWinWithOneStarKeepsNoStoryRecord) {
    start_in("benhaet_room_alvand");
    number_tikup = 5;
    make("win_obj1");
    run(40);
    EXPECT_FALSE(file("arvand.dat").has_value());
    EXPECT_DOUBLE_EQ(coin1.number(), 1000);
}

}  // namespace
}  // namespace sortie::test
