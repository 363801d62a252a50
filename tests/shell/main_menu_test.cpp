// The main menu's buttons: where they lead, the tutorial advances they make
// and save, what the open settings panel stops, the about panel, and the
// rate-the-game reward paid once.
#include "menu_fixture.hpp"
#include "shell/links.hpp"
#include "shell/main_menu.hpp"

namespace sortie::test {
namespace {

// Gives the tests one way into the menu: start room4 and let two frames pass before the first tap.
class MainMenu : public MenuFixture {
protected:
    void enter_menu() {
        start("room4");
        run(2);
    }
    void release_on(double x, double y) { tap(x, y); }
};

// Play leaves only if the room for the selected aircraft exists. Aircraft 9 stays in room4 without
// room_network_hava and goes there once it is added, while 8 goes to room_network; the click
// sounds in both outcomes.
TEST_F(MainMenu, PlayLeadsToTheModesOfTheSelectedAircraftOrStaysHome) {
    struct Case {
        double air;
        std::vector<std::string> rooms;
        const char* lands_in;
    };
    const Case cases[] = {
        {0, {}, "room4"},
        {9, {}, "room4"},
        {8, {"room_network", "room_network_hava"}, "room_network"},
        {9, {"room_network", "room_network_hava"}, "room_network_hava"},
        {10, {"room_network", "room_network_hava"}, "room_network_hava"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lands_in + std::string(" with aircraft ") + std::to_string(int(c.air)));
        relaunch();
        for (const auto& r : c.rooms) add_room(r);
        enter_menu();
        air_select = c.air;
        tap(kPlayX, kPlayY);
        EXPECT_EQ(g().room_name(), c.lands_in);
        EXPECT_EQ(played("click_sound"), 1);
    }
}

TEST_F(MainMenu, NoButtonLeavesWhileTheSettingsAreOpen) {
    // Rooms to lead to are added, so staying in room4 is down to the open settings and not to a
    // missing room.
    for (const char* r : {"level1_room", "room11buyyy", "scor_oline1"}) add_room(r);
    enter_menu();
    open_settings();
    tap(kPlayX, kPlayY);
    EXPECT_DOUBLE_EQ(first("play_obj_min")->image_xscale, 1.2) << "the button grows either way";
    release_on(kShopX, kTileY);
    release_on(kLeaderX, kTileY);
    release_on(kAboutX, kTileY);
    release_on(kSettingsX, kTileY);
    run(2);
    EXPECT_EQ(g().room_name(), "room4");
    EXPECT_TRUE(g().exists("stting_panel"));
    EXPECT_FALSE(g().exists("abut_panl"));
    // Closed, Shop leads to the hangar.
    tap(588, 71);
    release_on(kShopX, kTileY);
    EXPECT_EQ(g().room_name(), "room11buyyy");
}

// Shop moves stage 1 to 2 and the leaderboard 2 to 3 even while the settings hold the player in
// room4; Play moves 3 to 4 only when they are closed. At the other stages tried, a button changes
// nothing.
TEST_F(MainMenu, TheTutorialStageAdvancesAndIsSaved) {
    struct Case {
        const char* button;
        double x, y;
        double stage;
        bool settings_open;
        double then;
    };
    const Case cases[] = {
        {"shop", kShopX, kTileY, 1, false, 2},
        {"shop with the settings open", kShopX, kTileY, 1, true, 2},
        {"leaderboard", kLeaderX, kTileY, 2, false, 3},
        {"leaderboard with the settings open", kLeaderX, kTileY, 2, true, 3},
        {"play", kPlayX, kPlayY, 3, false, 4},
        {"play with the settings open", kPlayX, kPlayY, 3, true, 3},
        {"shop at another stage", kShopX, kTileY, 2, false, 2},
        {"play at another stage", kPlayX, kPlayY, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A stage saved by the case before would otherwise still be in tut.dat. The folder goes
        // before relaunch(), so the new start makes its files afresh.
        std::filesystem::remove_all(dir_.path() / "save");  // a new install: "tutt" 4
        relaunch();
        add_room("room_network");
        enter_menu();
        start_tutorial(c.stage);
        if (c.settings_open) open_settings();
        tap(c.x, c.y);
        // A button that leaves reloads the menu, so tuto reads the file again.
        if (c.then != c.stage) {
            EXPECT_DOUBLE_EQ(key("tut.dat", "tutt"), c.then);
            EXPECT_DOUBLE_EQ(tuto.number(), c.then);
        } else {
            // No advance, no save: after Shop at stage 2 the file still holds 4, not 2.
            EXPECT_DOUBLE_EQ(key("tut.dat", "tutt"), 4) << "the new-install stage, untouched";
        }
        if (c.settings_open) { EXPECT_EQ(g().room_name(), "room4"); }
    }
}

TEST_F(MainMenu, WithoutTheTutorialCharacterTheStageStays) {
    add_room("room_network");
    enter_menu();
    // Set directly, without start_tutorial(), so no tutorial character stands here. Play still
    // leads on but stage 3 stays, where the test above went to 4.
    tuto = 3;
    tap(kPlayX, kPlayY);
    EXPECT_DOUBLE_EQ(tuto.number(), 3);
    EXPECT_EQ(g().room_name(), "room_network");
}

TEST_F(MainMenu, TheAboutPanelOpensOnceAndClosesOnAPressAfterFiveFrames) {
    enter_menu();
    release_on(kAboutX, kTileY);
    ASSERT_TRUE(g().exists("abut_panl"));
    EXPECT_DOUBLE_EQ(first("abut_panl")->x, 454);
    EXPECT_DOUBLE_EQ(first("abut_panl")->y, 194);
    release_on(kAboutX, kTileY);
    EXPECT_EQ(g().count("abut_panl"), 1);
    tap(454, 194);  // still within its first five frames
    EXPECT_TRUE(g().exists("abut_panl"));
    // Three more frames take the panel past its first five, and the same tap now closes it.
    run(3);
    tap(454, 194);
    EXPECT_FALSE(g().exists("abut_panl"));
}

TEST_F(MainMenu, TheRateRewardIsGivenOnce) {
    enter_menu();
    // Read before the tap, so the check is for a gain of 250 whatever the balance was.
    const double coins = coin1.number();
    ASSERT_DOUBLE_EQ(rrank.number(), 0);
    release_on(kStarX, kStarY);
    EXPECT_DOUBLE_EQ(rrank.number(), 1);
    EXPECT_DOUBLE_EQ(coin1.number(), coins + 250);
    EXPECT_DOUBLE_EQ(key("rank.dat", "pos"), 1);
    // The gain must be in the wallet file as well as in coin1, or the next start would lose it.
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), coins + 250);
    EXPECT_EQ(played("coin_many"), 1);
    ASSERT_EQ(system().opened().size(), 1u);
    EXPECT_EQ(system().opened()[0], link_settings(g()).rating_address());
    EXPECT_FALSE(g().exists("star_rej"));

    // A new visit: the star stands again and does nothing.
    relaunch();
    // rank.dat, saved by the first tap, brings rrank back as 1; that stops a second payment
    // although the star itself is made again.
    enter_menu();
    EXPECT_DOUBLE_EQ(rrank.number(), 1) << "the Play button read rank.dat";
    ASSERT_TRUE(g().exists("star_rej"));
    release_on(kStarX, kStarY);
    EXPECT_DOUBLE_EQ(coin1.number(), coins + 250);
    EXPECT_TRUE(g().exists("star_rej"));
    EXPECT_TRUE(system().opened().empty());
}

TEST_F(MainMenu, EntryClearsTheSettingsFlagAndKeepsTheScreenAwake) {
    stting_open = 1;
    enter_menu();
    EXPECT_DOUBLE_EQ(stting_open, 0);
    EXPECT_TRUE(system().screen_kept_on());
    // The cast to a reference throws std::bad_cast on another type, so the test fails instead of
    // reading a wrong object.
    EXPECT_DOUBLE_EQ(dynamic_cast<PlayButton&>(*first("play_obj_min")).update.upt, -4);
    EXPECT_DOUBLE_EQ(dynamic_cast<ShopButton&>(*first("shell_obj_min")).get.gt2_n, -4);
}

}  // namespace
}  // namespace sortie::test
