// The end of a war on a rival's base: the victory banner pays the war
// reward on its continue tap and reports the win with the chosen sticker,
// the defeat banner reports the loss and takes the stake 5 frames after it
// comes up, and a practice attack on the own base settles nothing.
#include <cmath>
#include <string>

#include "results/won_screen.hpp"
#include "shell/scroll_list.hpp"
#include "war_fixture.hpp"

namespace sortie::test {
namespace {

// Each war is played by setting a rival and a stake, arming the HUD clock in an attack room and
// putting the number of targets still standing into `no_anim`; the clock, ticking every 30 frames,
// then decides the outcome. A victory waits for a tap on the continue circle or for the game to
// close, while a defeat settles by itself. The tests follow the money through `coin1` and the
// saved wallet, and the report through the EndWar requests. War state lives in globals that
// outlast a Game, so the looping tests prepare it again for each case.
constexpr double kContinueX = 58, kContinueY = 482;

class WarEnd : public WarFixture {};

TEST_F(WarEnd, AllTargetsDownShowsThreeStarsAndTheTapPaysTheWholeStakeOnce) {
    set_rival(300);
    // The clock starts at 2 minutes 60 with 10 targets in all. Its first tick, on frame 30, finds
    // none standing and ends the war with time to spare.
    arm(kWar, 2, 60, 10);
    no_anim = 0;
    run(30);
    ASSERT_EQ(count("win_obj1"), 1);
    EXPECT_DOUBLE_EQ(padash_gameover, 300);
    EXPECT_EQ(war_won_pending, 1);
    EXPECT_EQ(count("st1") + count("st19"), 2);
    run(1);
    EXPECT_EQ(gui_text_at(414, 347), "300");
    EXPECT_EQ(gui_sprites("war_win_stars_sp"), 1);
    EXPECT_DOUBLE_EQ(coin1.number(), 1000) << "nothing is paid before the tap";
    EXPECT_TRUE(sent("EndWar").empty());

    tap(kContinueX, kContinueY);
    EXPECT_DOUBLE_EQ(coin1.number(), 1300);
    // `wallet` reads the save file, so this shows the payment was stored and not only held in
    // memory.
    EXPECT_DOUBLE_EQ(wallet(), 1300);
    ASSERT_EQ(sent("EndWar").size(), 1u);
    // The 78 characters end inside the name EmotionID, so the order and values of the four
    // parameters before it are checked together.
    EXPECT_EQ(sent("EndWar")[0].substr(0, 78),
              "War_ID=a1b2c3d4e5f60718&UserIdAttacker=5&UserIdDefender=77&stateWinLose=1&Emot");
    EXPECT_NE(sent("EndWar")[0].find("&EmotionID=0&Device_ID="), std::string::npos) << "no sticker chosen";
    EXPECT_TRUE(rival_cleared());
    EXPECT_EQ(war_won_pending, 0);
    EXPECT_EQ(g().room_name(), "room_network2");
    tap(kContinueX, kContinueY);
    EXPECT_DOUBLE_EQ(coin1.number(), 1300) << "paid once";
    EXPECT_EQ(sent("EndWar").size(), 1u);
}

TEST_F(WarEnd, OneStarAtTimeOutShowsAThirdOfTheStakeWithItsFraction) {
    set_rival(100);
    arm(kWar, 0, 3, 10);
    no_anim = 6;
    // Three ticks of 30 frames use up the 3 seconds, and one more frame draws the banner.
    run(91);
    ASSERT_EQ(count("win_obj1"), 1);
    // With 4 of the 10 targets down the attack earns one star, for which `win_star` reads 0.
    EXPECT_DOUBLE_EQ(win_star, 0);
    EXPECT_EQ(gui_text_at(414, 347), "33.33");
    tap(kContinueX, kContinueY);
    // The banner shows the third with two decimals, while the balance receives it unrounded.
    EXPECT_NEAR(coin1.number(), 1000 + 100.0 / 3, 1e-9) << "the fraction stays";
}

TEST_F(WarEnd, StickersAreChosenAwayFromTheContinueCircleWhichAloneEndsTheBanner) {
    set_rival(300);
    arm(kWar, 2, 60, 10);
    no_anim = 0;
    sticker_number_select = 4;  // a choice left from the war before
    run(30);
    ASSERT_EQ(count("win_obj1"), 1);
    EXPECT_EQ(sticker_number_select, 0) << "a victory starts with no sticker";
    // The circle reaches less than 61 from its centre, and a tap out here must neither pay nor
    // report.
    tap(kContinueX + 61, kContinueY);  // just outside the circle
    EXPECT_EQ(count("win_obj1"), 1);
    EXPECT_TRUE(sent("EndWar").empty());
    // These stickers stand 60 apart starting at x 36, so number 5 is at 36 + 4 * 60 = 276 and
    // number 9 at 516.
    tap(276, 410);  // sticker 5
    EXPECT_EQ(sticker_number_select, 5);
    tap(516, 410);  // sticker 9
    EXPECT_EQ(sticker_number_select, 9);
    run(1);
    auto scale = [&](const char* st) { return g().first(st)->image_xscale; };
    EXPECT_DOUBLE_EQ(scale("st9"), 1.2);
    EXPECT_DOUBLE_EQ(scale("st5"), 1) << "the one chosen before goes back";
    EXPECT_EQ(count("win_obj1"), 1) << "a sticker does not end the banner";
    tap(kContinueX, kContinueY);
    ASSERT_EQ(sent("EndWar").size(), 1u);
    EXPECT_NE(sent("EndWar")[0].find("&stateWinLose=1&EmotionID=9&"), std::string::npos);
}

TEST_F(WarEnd, TheSharedSpotGoesToTheStickerHandledLastAndTheFirstStickerToAReleaseOnIt) {
    set_rival(300);
    arm(kWar, 2, 60, 10);
    no_anim = 0;
    run(30);
    ASSERT_EQ(count("win_obj1"), 1);
    // Stickers 15 to 19 keep the banner's spot: (400 + 84, 410) here.
    for (int k = 15; k <= 19; ++k) EXPECT_DOUBLE_EQ(g().first("st" + std::to_string(k))->x, 484);
    // Five stickers lie under this one tap, and the one handled last keeps the choice.
    tap(484, 410);
    EXPECT_EQ(sticker_number_select, 19);
    run(1);
    EXPECT_DOUBLE_EQ(g().first("st15")->image_xscale, 1);
    // The first sticker stands in the room and answers a release on its
    // picture, but not while a scroll list is being dragged.
    tekan = 1;
    tap(36, 410);
    EXPECT_EQ(sticker_number_select, 19);
    tekan = 0;
    tap(36, 410);
    EXPECT_EQ(sticker_number_select, 1);
    EXPECT_EQ(count("win_obj1"), 1);
}

TEST_F(WarEnd, TheBannerSlidesDownAndItsWingsTurnIn) {
    set_rival(300);
    arm(kWar, 2, 60, 10);
    no_anim = 0;
    run(30);
    auto* w = g().first_as<MissionWonScreen>("win_obj1");
    ASSERT_NE(w, nullptr);
    // The id is kept across the frames because a raw pointer would dangle if the banner were
    // destroyed meanwhile.
    const auto id = w->id();
    run(40);
    w = dynamic_cast<MissionWonScreen*>(g().find_id(id));
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->y_up, 0);
    EXPECT_EQ(w->bar, 1);
    EXPECT_LE(w->rota, 2.6);
    EXPECT_GE(w->rota2, -0.75);
    EXPECT_GT(w->rota, -5);
}

struct DefeatCase {
    const char* what;
    double stake;
    double left;   // targets standing of 10 at the last tick
    bool time_out;
    double coins_before, coins_after;
};

TEST_F(WarEnd, TheDefeatReportsAtFrameFiveAndTakesWhatTheClockLastWorkedOut) {
    // The loss follows the stars earned: with 6 of 10 targets down it is half of 300, or 150, with
    // 4 down it is 100, and with none down it is the whole stake. It stops at a balance of 0, so
    // 120 coins lose only 120.
    const DefeatCase cases[] = {
        {"jet lost after two stars takes half", 300, 4, false, 1000, 850},
        {"jet lost after one star takes a third", 300, 6, false, 1000, 900},
        {"time out at no star takes the stake", 300, 10, true, 1000, 700},
        {"never below 0 coins", 300, 10, true, 120, 0},
        {"a balance below 0 is not charged further", 300, 10, true, -50, -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make_game();
        register_all();
        register_war_types();
        reset_globals();
        reset_war();
        add_room(kFirstRoom);
        set_rival(c.stake);
        // Set after `reset_globals`, which puts the balance back to its starting value.
        coin1 = c.coins_before;
        // One second runs out on the first tick, and the clock then opens the defeat banner
        // itself. Two seconds leave the war running after that tick, so the banner has to be made
        // by hand below.
        arm(kWar, 0, c.time_out ? 1 : 2, 10);
        no_anim = c.left;
        run(30);  // one tick
        if (!c.time_out) {
            ASSERT_FALSE(exists("game_over_plan"));
            make("game_over_plan");  // as the jet's loss opens it
        }
        ASSERT_EQ(count("game_over_plan"), 1);
        run(4);
        EXPECT_TRUE(sent("EndWar").empty()) << "not before frame 5";
        EXPECT_DOUBLE_EQ(coin1.number(), c.coins_before);
        run(1);
        ASSERT_EQ(sent("EndWar").size(), 1u);
        EXPECT_NE(sent("EndWar")[0].find("&stateWinLose=0&EmotionID=0&"), std::string::npos);
        EXPECT_DOUBLE_EQ(coin1.number(), c.coins_after);
        EXPECT_DOUBLE_EQ(wallet(), c.coins_after);
        EXPECT_TRUE(rival_cleared());
        run(60);
        EXPECT_EQ(g().room_name(), "room4");
        EXPECT_FALSE(exists("game_over_plan")) << "the banner goes with the room";
        EXPECT_EQ(sent("EndWar").size(), 1u);
        EXPECT_DOUBLE_EQ(coin1.number(), c.coins_after);
    }
}

TEST_F(WarEnd, APracticeAttackSendsNothingAndLeavesTheCoins) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        make_game();
        register_all();
        register_war_types();
        reset_globals();
        reset_war();
        add_room(kFirstRoom);
        set_rival(300);  // a rival found before, kept for the war to come
        arm(kPractice, 0, 1, 10);
        // With no targets left, the tick that also uses up the time still counts as a win.
        no_anim = won ? 0 : 10;
        run(31);
        ASSERT_EQ(count(won ? "win_obj1" : "game_over_plan"), 1);
        EXPECT_FALSE(exists("st1")) << "no stickers in practice";
        if (won) {
            EXPECT_EQ(gui_text_at(414, 347), "0");
            tap(kContinueX, kContinueY);
            EXPECT_EQ(g().room_name(), "room_network2");
        } else {
            run(60);
            EXPECT_EQ(g().room_name(), "room4");
        }
        EXPECT_TRUE(http().requests().empty());
        EXPECT_DOUBLE_EQ(coin1.number(), 1000);
        EXPECT_DOUBLE_EQ(global("user_id_attaker").number(), 77) << "the rival is untouched";
        EXPECT_EQ(war_won_pending, 0);
    }
}

TEST_F(WarEnd, OnlyAWarWhoseStartWasAnsweredIsReportedAndOnlyOnce) {
    struct Case {
        const char* what;
        Value war_id;
        bool reported;
    } cases[] = {
        {"no answer since the rival was cleared", Value(0), false},
        {"an empty War_ID", Value(""), false},
        {"the War_ID of the war already reported", Value("a1b2c3d4e5f60718"), false},
        {"a new war's answer", Value("0f1e2d3c4b5a6978"), true},
    };
    // Set once outside the loop, which leaves out `reset_war` because that would clear it and let
    // the third case report its war again.
    war_reported_id = "a1b2c3d4e5f60718";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make_game();
        register_all();
        register_war_types();
        reset_globals();
        add_room(kFirstRoom);
        set_rival(300);
        // Comes after `set_rival`, which writes a default war id of its own.
        set_global("user_war_id", c.war_id);
        arm(kWar, 2, 60, 10);
        no_anim = 0;
        run(30);
        tap(kContinueX, kContinueY);
        EXPECT_EQ(sent("EndWar").size(), c.reported ? 1u : 0u);
        EXPECT_DOUBLE_EQ(coin1.number(), 1300) << "the coins are settled all the same";
        EXPECT_TRUE(rival_cleared());
    }
}

TEST_F(WarEnd, ClosingTheGameOnAShownVictoryReportsTheWinNotALoss) {
    set_rival(300);
    arm(kWar, 2, 60, 10);
    no_anim = 0;
    run(30);
    tap(396, 410);  // sticker 7
    ASSERT_EQ(war_won_pending, 1);
    // No continue tap was made, so closing the game has to settle the pending win itself: pay it,
    // save it and report it with the chosen sticker.
    g().end_game();
    ASSERT_EQ(sent("EndWar").size(), 1u);
    EXPECT_NE(sent("EndWar")[0].find("&stateWinLose=1&EmotionID=7&"), std::string::npos);
    EXPECT_DOUBLE_EQ(coin1.number(), 1300);
    EXPECT_DOUBLE_EQ(wallet(), 1300);
    EXPECT_TRUE(rival_cleared());
    EXPECT_EQ(war_won_pending, 0);
}

TEST(WarCoins, ADefeatNeverTakesTheBalanceBelowZero) {
    struct Case {
        double coins, reward, after;
    } cases[] = {
        {1000, -300, 700}, {1000, 150, 850}, {100, -300, 0}, {0, -300, 0}, {-20, -300, -20}, {500, NAN, 500},
    };
    // The reward's size counts and not its sign, so -300 takes 300 and 150 takes 150. A balance
    // already below 0 stays as it is, and NaN changes nothing.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(coins_after_defeat(c.coins, c.reward), c.after) << c.coins;
    // A negative or infinite reward pays 0, while a finite one keeps its fraction.
    EXPECT_DOUBLE_EQ(victory_pay(-300), 0);
    EXPECT_DOUBLE_EQ(victory_pay(INFINITY), 0);
    EXPECT_DOUBLE_EQ(victory_pay(100.0 / 3), 100.0 / 3);
}

}  // namespace
}  // namespace sortie::test
