// The result buttons: where each leads, what it clears, the retry with its
// state reload, and the coins on disk once the mission room has ended.
#include "results/result_buttons.hpp"
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

class ResultButtons : public ResultsFixture {
protected:
    void mission_counters(double v) {
        no_anim = tamere = timeeeer = coin_give = v;
        a_tank_des = a_car_des = a_shipe_des = a_air_des = v;
        a_us_missle_des = a_truck_des = a_human_des = a_helecop_des = v;
    }
    double counters_sum() const {
        return timeeeer + coin_give + a_tank_des + a_car_des + a_shipe_des + a_air_des + a_us_missle_des +
               a_truck_des + a_human_des + a_helecop_des;
    }
};

struct WayOut {
    const char* button;
    double x;
    double air;
    std::vector<std::string> rooms;  // rooms in the game besides the mission's
    const char* lands_in;
    bool targets_cleared;
};

TEST_F(ResultButtons, EachLeadsToItsRoomOrToTheMainMenuWhileThatIsMissing) {
    const WayOut cases[] = {
        {"next_obj", 767, 0, {"map_room", "map_room_hava"}, "map_room", true},
        {"next_obj", 767, 9, {"map_room", "map_room_hava"}, "map_room_hava", true},
        {"next_obj", 767, 10, {"room4"}, "room4", true},
        {"buy_obj1", 332, 0, {"room11buyyy"}, "room11buyyy", true},
        {"buy_obj1", 332, 0, {"room4"}, "room4", true},
        {"hoom_obj", 125, 0, {"room4"}, "room4", false},
        // With no main menu either, the first room of the room order.
        {"hoom_obj", 125, 0, {}, kFirstRoom, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " to " + c.lands_in);
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        for (const auto& r : c.rooms) add_room(r);
        start_in("level9_room");
        air_select = c.air;
        make("game_over_plan");
        run(5);  // the panel's buttons come 4 frames after it
        ASSERT_TRUE(exists(c.button));
        EXPECT_DOUBLE_EQ(g().first(c.button)->y, 221);
        mission_counters(4);
        hold(0, c.x, 221);
        run(c.button == std::string("hoom_obj") ? 16 : 1);
        EXPECT_EQ(g().room_name(), c.lands_in);
        EXPECT_DOUBLE_EQ(counters_sum(), 0);
        EXPECT_DOUBLE_EQ(no_anim, c.targets_cleared ? 0 : 4);
        EXPECT_DOUBLE_EQ(tamere, c.targets_cleared ? 0 : 4);
    }
}

TEST_F(ResultButtons, HomeWaitsFifteenFramesAndHearsTheFirstFingerOnly) {
    add_room("room4");
    start_in("level9_room");
    make("win_obj1");
    hold(1, 125, 242);
    run(20);
    EXPECT_EQ(g().room_name(), "level9_room");
    hold(0, 125, 242);
    run(1);
    EXPECT_EQ(g().room_name(), "room4");
}

TEST_F(ResultButtons, NoButtonTakesATouchWhileTheSettingsAreOpen) {
    start_in("level9_room");
    make("win_obj1");
    stting_open = 1;
    hold(0, 566, 242);
    run(3);
    EXPECT_EQ(g().room_name(), "level9_room");
}

TEST_F(ResultButtons, RetryClearsTheCountersAndStartsTheRoomOverWithTheSavedState) {
    start_in("level9_room", {{"room_look", "", 0, 0, {}}});
    const std::int64_t loader = g().first("room_look")->id();
    make("game_over_plan");
    run(5);
    mission_counters(3);
    coin1 = 1234;  // earned in this mission, not yet on disk
    hold(0, 566, 221);
    run(1);
    EXPECT_EQ(g().room_name(), "level9_room");
    EXPECT_FALSE(exists("game_over_plan"));
    ASSERT_TRUE(exists("room_look"));
    EXPECT_NE(g().first("room_look")->id(), loader) << "the room's own loader ran again";
    EXPECT_DOUBLE_EQ(counters_sum(), 0);
    EXPECT_DOUBLE_EQ(no_anim, 0);
    EXPECT_DOUBLE_EQ(tamere, 0);
}

TEST_F(ResultButtons, TheWalletOnDiskHoldsTheMissionsEarningsOnceTheRoomEnds) {
    // The flight HUD keeps the kill rewards in memory and saves them as the
    // mission room ends; the retry's state reload then reads them back.
    start_in("level9_room", {{"room_look", "", 0, 0, {}}, {"contrul_puy", "", 0, 0, {}}});
    coin1 = coin1.number() + 350;
    coin_give = 350;
    const double earned = coin1.number();
    make("game_over_plan");
    run(5);
    hold(0, 566, 221);
    run(1);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), earned);
    EXPECT_DOUBLE_EQ(coin1.number(), earned);
    EXPECT_DOUBLE_EQ(coin_give, 0);
}

TEST_F(ResultButtons, AFixedRewardBattleOffersNoRetry) {
    start_in("isis_room11");
    make("game_over_plan");
    run(6);
    EXPECT_FALSE(exists("try_agn_obj"));
    EXPECT_TRUE(exists("next_obj"));
}

}  // namespace
}  // namespace sortie::test
