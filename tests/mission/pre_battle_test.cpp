// The endless pre-battle room and the gift battle: the battlefield and the
// fixed-reward room drawn by the best score, Play with the extras bought in
// the room, the tutorial's hold on Play, and a gift battle flown from the
// button to its one payment.
#include <set>

#include "campaign/loadout.hpp"
#include "campaign/pre_battle.hpp"
#include "engine/http.hpp"
#include "engine/network.hpp"
#include "mission_fixture.hpp"
#include "shell/menu_common.hpp"

namespace sortie::test {
namespace {

// The casts to the fakes are by reference, so a game built with another client or network throws
// std::bad_cast at the first use. The two button lookups search the room afresh on each call and
// give null when no such instance stands there, which lets a test change rooms between calls.
class PreBattle : public MissionFixture {
protected:
    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    FakeNetwork& net() { return dynamic_cast<FakeNetwork&>(g().network()); }
    Instance* play() { return g().first(Kind::find("play_obj_ui1")); }
    Instance* gift() { return g().first(Kind::find("object602")); }
    // A failed ASSERT here leaves only this helper, not the test that called it, so the caller
    // goes on to its own room checks with nothing pressed.
    void press_play() {
        const Instance* p = play();
        ASSERT_NE(p, nullptr);
        press(p->x, p->y);
        run(4);
    }
    void tap_gift() {
        const Instance* b = gift();
        ASSERT_NE(b, nullptr);
        press(b->x, b->y);
        run(3);
    }
};

// Only the first b.size entries of the band's list are read. Putting them in a set drops the
// repeats, so this tells which rooms can come up but not how often; the weights are counted on the
// raw list instead.
template <size_t N>
std::set<int> rooms_of(const BandTable<N>& t, double score) {
    const RoomBand& b = band_for(t, score);
    return {b.rooms.begin(), b.rooms.begin() + b.size};
}

TEST(PreBattleTables, TheBestScoreChoosesTheBandAndEachBandItsRooms) {
    struct Case {
        double score;
        std::set<int> rooms;
    };
    // The scores sit on both sides of the band edges: 200 still gives room 22 alone while 201 adds
    // room 21, and 19999 keeps room 24 while 20000 trades it for 27.
    const Case endless[] = {{0, {22}},          {200, {22}},         {201, {21, 22}},
                            {3999, {21, 22}},   {4000, {21, 22, 23}}, {8000, {24, 25, 26}},
                            {19999, {24, 25, 26}}, {20000, {25, 26, 27}}, {1e6, {25, 26, 27}}};
    for (const Case& c : endless) EXPECT_EQ(rooms_of(kEndlessByScore, c.score), c.rooms) << c.score;
    // A negative score must fall in the same single-room band as zero, and one point is enough to
    // leave it.
    const Case gift[] = {{-5, {123}},
                         {0, {123}},
                         {1, {122, 123, 124}},
                         {2600, {122, 123, 124, 125, 126}},
                         {4600, {122, 123, 124, 125, 126, 127}},
                         {8600, {122, 123, 124, 125, 126, 127, 128, 130}},
                         {10600, {122, 123, 124, 125, 126, 127, 128, 129, 131, 132}}};
    for (const Case& c : gift) EXPECT_EQ(rooms_of(kGiftByScore, c.score), c.rooms) << c.score;
    // The weights: 4 in 7 for room 24, 3 in 7 for room 27, 2 in 6 for room 125.
    const RoomBand& b = band_for(kEndlessByScore, 9000);
    // A room's weight is the number of times it is repeated in the band's list, so the raw entries
    // are counted.
    EXPECT_EQ(std::count(b.rooms.begin(), b.rooms.begin() + b.size, 24), 4);
    const RoomBand& top = band_for(kEndlessByScore, 30000);
    EXPECT_EQ(std::count(top.rooms.begin(), top.rooms.begin() + top.size, 27), 3);
    const RoomBand& g = band_for(kGiftByScore, 3000);
    EXPECT_EQ(std::count(g.rooms.begin(), g.rooms.begin() + g.size, 125), 2);
}

TEST_F(PreBattle, TheModeRoomsEndlessButtonLeadsHere) {
    start("room_network");
    run(3);
    const Instance* b = g().first(Kind::find("next_noend_ui"));
    ASSERT_NE(b, nullptr);
    press(b->x, b->y);
    run(4);
    EXPECT_EQ(g().room_name(), "room_network1");
    EXPECT_NE(play(), nullptr);
    EXPECT_TRUE(exists("buy_bomb_obj111")) << "the extra-ammunition shop stands in it";
}

TEST_F(PreBattle, PlayGoesToTheBattlefieldOfTheBestScoreWithTheExtrasInTheFile) {
    struct Case {
        double best;
        std::set<std::string> rooms;
    };
    // These are the rooms of the endless table under their names, the number less 21: room 22 is
    // benhaet_room_1 and room 27 is benhaet_room_6.
    const Case cases[] = {
        {200, {"benhaet_room_1"}},
        {4000, {"benhaet_room_0", "benhaet_room_1", "benhaet_room_2"}},
        {25000, {"benhaet_room_4", "benhaet_room_5", "benhaet_room_6"}},
    };
    for (const Case& c : cases) {
        new_game(7);
        // The score has to be in the store before the room starts, as the check on rec1 two frames
        // later expects it already loaded.
        g().store().save(kBestScore, {{"Damage_su_24", c.best}});
        start("room_network1");
        run(2);
        ASSERT_DOUBLE_EQ(rec1.number(), c.best);
        // Carried arms first, then the extras bought in the room. The sums checked below all
        // differ (4 + 3 = 7, 6 + 10 = 16, 1 + 2 = 3), so amounts written under each other's keys
        // would show.
        number_bomb1 = 4, number_racket1 = 6, number_hdraket = 2, bomb_khosh = 1;
        number_bobm_temp = 3, number_rackt_temp = 10, number_hdraket_temp = 1, number_bobm_kh_temp = 2;
        press_play();
        run(1);
        // Where a band holds several rooms the choice is a draw, so any room of the set passes.
        EXPECT_TRUE(c.rooms.count(g().room_name())) << c.best << " went to " << g().room_name();
        EXPECT_DOUBLE_EQ(key("hardd.dat", "hard"), 1);
        EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage2"), 4 + 3) << "bombs and the bought ones";
        EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage3"), 6 + 10);
        EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage6"), 1 + 2);
        EXPECT_DOUBLE_EQ(number_bobm_temp, 3) << "the counters stay";
        EXPECT_TRUE(g().exists(Kind::find("creat_anime")));
    }
    // Play leaves the bought counters standing, as the check on the bombs shows, so the test
    // clears them itself and leaves no extras behind.
    number_bobm_temp = number_rackt_temp = number_hdraket_temp = number_bobm_kh_temp = 0;
}

TEST_F(PreBattle, WhileTheTutorialStandsPlayLeadsNowhereAndSavesNoDifficulty) {
    // The type is registered only when the registry lacks it, so that the create below has a valid
    // kind either way.
    if (!Kind::find("character_tutorials").valid()) g().types().add_plain("character_tutorials");
    // A difficulty of 2 is saved because a Play that goes through writes 1, as the test above
    // shows; finding 2 afterwards means nothing was written.
    g().store().save("hardd.dat", {{"hard", 2}});
    start("room_network1");
    run(2);
    g().create(0, 0, Kind::find("character_tutorials"));
    ASSERT_TRUE(tutorial_running(g()));
    press_play();
    run(5);
    EXPECT_EQ(g().room_name(), "room_network1");
    EXPECT_DOUBLE_EQ(key("hardd.dat", "hard"), 2);
    EXPECT_EQ(g().first_as<PreBattlePlay>("play_obj_ui1")->room_t, 0);
}

// The button is taken through three states: absent with 9 in the file, present but hidden with 2,
// and shown while offline. Neither a tap on the hidden button nor one made offline may change the
// room.
TEST_F(PreBattle, TheGiftBattleIsHiddenUntilTheCheckAndGoneWithAHelicopter) {
    g().store().save("457_q2rt.dat", {{"Damage_su_f5", 9}});
    start("room_network1");
    run(3);
    EXPECT_EQ(gift(), nullptr);
    g().store().save("457_q2rt.dat", {{"Damage_su_f5", 2}});
    // Going out to another room and back builds the pre-battle room again, so the button is
    // decided anew from the value just saved.
    g().goto_room("room4");
    run(1);
    g().goto_room("room_network1");
    run(3);
    ASSERT_NE(gift(), nullptr);
    EXPECT_FALSE(gift()->visible);
    tap_gift();
    EXPECT_EQ(g().room_name(), "room_network1") << "not shown: not taken";
    net().set_connected(false);
    show_gift_battle(g(), true);
    tap_gift();
    EXPECT_EQ(g().room_name(), "room_network1") << "offline";
    // Still being visible shows that the missing connection stopped the tap, not a hidden button.
    EXPECT_TRUE(gift()->visible);
}

// The daily gift of online play shows the gift battle with itself when the
// server says today's gift is there, and hides it when not.
TEST_F(PreBattle, TheDailyGiftsAnswerShowsOrHidesTheGiftBattle) {
    start("room_network1");
    run(3);
    ASSERT_NE(gift(), nullptr);
    profile_name = "Ali";
    user_idd = 77;
    for (const bool there : {true, false}) {
        SCOPED_TRACE(there ? "today's gift is there" : "no gift today");
        // The object of the pass before is removed, so the lookup by kind further down finds the
        // one created in this pass.
        g().destroy_all(Kind::find("shans_obj"));
        // The button starts in the opposite state to the one expected, so a pass proves that the
        // answer changed it: hidden before a gift of 1, shown before a gift of 0.
        gift()->visible = !there;
        Instance* daily = g().create(0, 0, Kind::find("shans_obj"));
        ASSERT_NE(daily, nullptr);
        run(6);
        ASSERT_NE(http().last(), nullptr);
        // The reply below goes to the latest request, so that request must first be known to be
        // the daily gift's.
        ASSERT_NE(http().last()->url.find("/DailyGift?"), std::string::npos) << http().last()->url;
        http().reply(http().last()->id, 0, there ? R"({"resDailyGift":[{"Return":1}]})" : R"({"resDailyGift":[{"Return":0}]})");
        run(2);
        EXPECT_EQ(g().first(Kind::find("shans_obj"))->visible, there);
        EXPECT_EQ(gift()->visible, there);
    }
}

// From the button to the won battle: the gift goes to the fixed-reward room
// of a first-time player, claims the daily gift signed, and the win there
// pays that room's reward once.
TEST_F(PreBattle, AGiftBattleClaimsTheGiftAndPaysItsFixedRewardOnce) {
    // This number comes back as UserId=77 in the claim's address further down.
    g().store().save("usse.dat", {{"pos", 77}});
    start("room_network1");
    run(3);
    show_gift_battle(g(), true);
    // Requests made while the room started are dropped, so the last one seen after the tap belongs
    // to the tap.
    http().clear_requests();
    tap_gift();
    run(1);
    // No best score is saved in this test, and the lowest gift band holds a single room, so the
    // name can be checked exactly.
    ASSERT_EQ(g().room_name(), "isis_room11");
    ASSERT_NE(http().last(), nullptr);
    const std::string url = http().last()->url;
    EXPECT_NE(url.find("getDailyGift"), std::string::npos) << url;
    EXPECT_NE(url.find("UserId=77"), std::string::npos) << url;
    EXPECT_NE(url.find("Token="), std::string::npos) << "the server takes the claim signed only";
    EXPECT_NE(url.find("Device_ID="), std::string::npos);
    // The coins are read after the battle room has started and before the win, so the difference
    // of 150 is the reward alone.
    const double coins = coin1.number();
    ASSERT_TRUE(g().exists(Kind::find("obj_airplane")));
    // The win is brought about by creating its object directly; no target has to be destroyed for
    // it.
    g().create(0, 0, Kind::find("win_obj1"));
    run(2);
    ASSERT_TRUE(exists("kado_obj"));
    press(417, 379);
    run(2);
    EXPECT_DOUBLE_EQ(coin1.number(), coins + 150);
    // Leaving the battle gives a second payment its chance to happen; the total must stay at the
    // same 150 above the start.
    g().goto_room("room4");
    run(2);
    EXPECT_DOUBLE_EQ(coin1.number(), coins + 150) << "paid once";
}

}  // namespace
}  // namespace sortie::test
