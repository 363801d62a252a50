// From launch to the main menu, with the game's own rooms and pictures and a
// stand-in main menu.

#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "engine/object_type.hpp"
#include "net_fixture.hpp"
#include "shell/online_pieces.hpp"
#include "shell/shell_globals.hpp"
#include "shell/startup.hpp"

namespace sortie::test {
namespace {

// Stand-in for the online part's account check.
class AccountCheckStandIn : public Instance {};

class StartupTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        const auto root = find_data_root(nullptr);
        std::string err;
        ASSERT_TRUE(g().assets().load(root, &err)) << err;
        ASSERT_TRUE(g().rooms().load(root / "rooms", &err)) << err;
        if (!g().room_exists(kMainMenuRoom)) add_room(kMainMenuRoom);
        add_stand_ins([](Game& game) { game.types().add<AccountCheckStandIn>("rejster_cek"); });
        set_online_piece(OnlinePiece::AccountCheck, Kind::find("rejster_cek"));
    }

    // Runs until the room is `name`, at most `limit` frames; the frames it took.
    int run_until_room(const std::string& name, int limit) {
        for (int n = 1; n <= limit; ++n) {
            run(1);
            if (g().room_name() == name) return n;
        }
        return -1;
    }
    const std::string& first_room() { return g().rooms().by_number(0)->name; }
};

TEST_F(StartupTest, LaunchRunsTheLogoThenTheSplashThenReachesTheMainMenu) {
    EXPECT_EQ(first_room(), kLogoRoom);
    g().goto_room(first_room());
    const int to_logo = run_until_room(kLogoRoom, 2);
    ASSERT_GT(to_logo, 0);
    EXPECT_EQ(coin1, Value(5000));  // the saved state is read at launch
    const auto* logo = g().first(Kind("logo_sp1"));
    ASSERT_NE(logo, nullptr);
    const int frames = logo->image_number();
    EXPECT_GT(frames, 1);

    // The logo plays its frames, rests on the last one, then the intro room.
    const int to_intro = run_until_room(kIntroRoom, 200);
    const int logo_frames = static_cast<int>(frames / kLogoSpeed);
    EXPECT_GE(to_intro, logo_frames - 2 + kLogoHold);
    EXPECT_LE(to_intro, logo_frames + 2 + kLogoHold);
    ASSERT_TRUE(g().exists("load_obj_splash"));
    EXPECT_TRUE(g().exists("version_google"));
    EXPECT_EQ(sent_to("/datatime.php"), 1);
    EXPECT_EQ(sent_to("/version_gog.php"), 1);

    // One second of splash, its roundel turning all the while.
    run(10);
    const double angle = g().first(Kind("load_obj_splash"))->image_angle;
    run(1);
    EXPECT_NEAR(g().first(Kind("load_obj_splash"))->image_angle, angle - 10, 1e-9);
    const int to_menu = run_until_room(kMainMenuRoom, 60);
    EXPECT_EQ(to_menu + 11, kRoomSpeed);
}

TEST_F(StartupTest, SplashStartsTheAccountCheckForAPlayerTheServerDoesNotKnow) {
    struct Case {
        const char* what;
        Value name, id;
        bool online, expect;
    };
    const Case cases[] = {
        {"new install", "", 0, true, true},
        {"name but no id", "Ali", 0, true, true},
        {"id but no name", "", 42, true, true},
        {"registered", "Ali", 42, true, false},
        {"offline", "", 0, false, false},
    };
    for (const auto& c : cases) {
        g().goto_room(kIntroRoom);
        run(1);
        g().destroy_all("rejster_cek");
        // The intro room reads the saved state again as it starts.
        g().store().save("usse.dat", {{"pos", c.id}});
        g().store().save("457_pro_name.dat", {{"Damage_su_24", c.name}, {"Targets", "Buildings"}});
        net().set_online(c.online);
        g().room_restart();
        run(3);
        EXPECT_FALSE(g().exists("rejster_cek")) << c.what;
        run(1);
        EXPECT_EQ(g().exists("rejster_cek"), c.expect) << c.what;
    }
}

TEST_F(StartupTest, OfflineTheSplashStillMovesOnAndSaysNothing) {
    net().set_online(false);
    g().goto_room(kIntroRoom);
    run(1);
    http().reply(last_to("/datatime.php")->id, 0, "IOException");
    EXPECT_EQ(run_until_room(kMainMenuRoom, 60), kRoomSpeed);
    EXPECT_FALSE(g().dialogs().showing());
}

TEST_F(StartupTest, TimeProbeSaysSoOnlyForIOExceptionWithAConnection) {
    for (const char* body : {"2024-06-13 12:00:00", "", "ioexception"}) {
        g().goto_room(kIntroRoom);
        run(1);
        answer(last_to("/datatime.php")->id, 0, body);
        EXPECT_FALSE(g().dialogs().showing()) << body;
    }
    g().goto_room(kIntroRoom);
    run(1);
    answer(last_to("/datatime.php")->id, 0, "IOException");
    EXPECT_EQ(g().dialogs().prompt(), "Disconnect your internet data or make sure it is connected properly");
}

TEST_F(StartupTest, VersionCheckClosesOnlineForANewerBuild) {
    struct Case {
        const char* body;
        int status;
        bool connected;
        double expect;
    };
    const Case cases[] = {
        {"112", 0, true, 0}, {"113", 0, true, 1}, {"abc", 0, true, 0},        {"", 0, true, 0},
        {"IOException", 0, true, 0}, {"200", -1, true, 0}, {"200", 0, false, 0}, {"112.5", 0, true, 1},
    };
    for (const auto& c : cases) {
        version_no = 1;
        net().set_connected(c.connected);
        const auto id = g().create(0, 0, "version_google")->id();
        EXPECT_EQ(version_no, 0) << c.body;
        answer(last_to("/version_gog.php")->id, c.status, c.body);  // the first of its ten frames
        run(8);
        if (c.expect) { EXPECT_EQ(version_no, 0) << "not before its step: " << c.body; }
        run(1);
        EXPECT_EQ(version_no, c.expect) << c.body << " status " << c.status << " connected " << c.connected;
        // Answered, the check has left.
        EXPECT_EQ(g().find_id(id), nullptr) << c.body;
        if (Instance* left = g().find_id(id)) g().destroy(*left);
    }
}

// The answer counts whichever frame it comes in: in any frame of the
// splash, in the menu after it, or in a room the player went on to.
TEST_F(StartupTest, TheVersionAnswerCountsWhicheverFrameItComesIn) {
    const std::string later_room = "a_room_after_the_menu";
    add_room(later_room);
    for (int frame = 1; frame <= kRoomSpeed + 40; ++frame) {
        g().goto_room(kMainMenuRoom);
        run(2);
        g().destroy_all("version_google");
        version_no = 0;
        g().goto_room(kIntroRoom);
        run(1);  // the splash's first frame: the check asks
        ASSERT_EQ(g().room_name(), kIntroRoom) << "frame " << frame;
        const int id = last_to("/version_gog.php")->id;
        run(frame - 1);
        if (frame > kRoomSpeed + 20) g().goto_room(later_room);
        http().reply(id, 0, "113\n");
        run(12);
        EXPECT_EQ(version_no, 1) << "answered in frame " << frame << " of the splash, in " << g().room_name();
        EXPECT_FALSE(g().exists("version_google")) << "frame " << frame;
    }
    // The check asks once per launch: the menu does not ask again.
    EXPECT_EQ(sent_to("/version_gog.php"), kRoomSpeed + 40);
}

TEST_F(StartupTest, OfflineGuardSendsThePlayerToTheMenuWithOneMessage) {
    g().goto_room(kIntroRoom);
    run(1);
    g().create(0, 0, "enternt_chik");
    run(5);
    EXPECT_EQ(g().room_name(), kIntroRoom);
    EXPECT_FALSE(g().dialogs().showing());
    net().set_online(false);
    run(1);
    EXPECT_EQ(g().room_name(), kMainMenuRoom);
    EXPECT_EQ(g().dialogs().prompt(), "The internet is down");
}

TEST_F(StartupTest, LoadingOverlayIsMadeOnceAndDrawsTheLoadingPicture) {
    show_loading_overlay(g(), 10, 20);
    show_loading_overlay(g(), 30, 40);
    EXPECT_EQ(g().count("load_plase"), 1);
    run(1);
    EXPECT_EQ(g().font, g().font_index("font_sample"));
    bool drawn = false;
    for (const auto& cmd : g().last_frame().gui)
        if (auto* s = std::get_if<SpriteCmd>(&cmd))
            drawn = drawn || (s->sprite == g().sprite_index("loding_sp") && s->frame == 0 && s->x == 450 && s->y == 250);
    EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace sortie::test
