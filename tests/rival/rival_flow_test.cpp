// The rival search, the war launch and the war's end on quit, with the game
// server's answers written by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/editor_frame.hpp"
#include "base/hub_buttons.hpp"
#include "engine/overlays.hpp"
#include "rival_fixture.hpp"
#include "shell/ads_controller.hpp"

namespace sortie::test {
namespace {

// Plays the rival search and the war frame by frame, with taps and timed steps on one side and
// hand-written HTTP answers on the other. A typical test enters the search room, loads a rival
// through an answer or directly, launches the war and then closes the game, checking the requests
// sent, the coin balance and the rival's globals. The request must have gone out before its answer
// is given, and a further step lets the game take that answer in. Tests that loop over cases build
// a new game for each one, so that request counts start again from nothing.
constexpr double kOwnId = 100001, kRivalId = 100002;
// Room positions of the find and attack buttons. The attack position also serves where a test
// creates the versus screen directly instead of tapping.
constexpr double kFindX = 230, kFindY = 170, kAttackX = 560, kAttackY = 292;

// Builds a one-row answer under the given envelope name. The reward goes in as raw JSON, so a
// caller can pass 120 as a number or "lots" with its own quotes. Name and city are put between
// quotes without escaping, so they must not contain quotes or backslashes.
std::string rival_answer(const std::string& envelope, double id, const std::string& name, const std::string& reward,
                         const std::string& city = kSmallBase) {
    return "{\"" + envelope + "\":[{\"UserId\":" + Value(id).text() + ",\"Name\":\"" + name + "\",\"CityInfo\":\"" +
           city + "\",\"AvatarID\":5,\"Reward\":" + reward + ",\"Minutes\":3,\"DefenseMedal\":40}]}";
}

class War : public WarFixture {
protected:
    // The cast to a reference throws std::bad_cast if the running game has another kind of client,
    // so a wrongly built game fails here rather than at a later check.
    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    // Requests to one operation of the game server, in the order sent.
    std::vector<const FakeHttpClient::Request*> sent(const std::string& op) {
        std::vector<const FakeHttpClient::Request*> out;
        // The slash before and the question mark after the name make the match exact: asking for
        // FindFriend does not pick up FindFriendName.
        for (const auto& r : http().requests())
            if (r.url.find("/" + op + "?") != std::string::npos) out.push_back(&r);
        // The pointers are borrowed from the client's request list and must not be kept beyond the
        // game that owns it. Tests that rebuild the game ask again.
        return out;
    }
    // The account is set before the room starts, because entering the room already sends the
    // player's data to the server.
    void enter_search(double coins) {
        own_account(kOwnId, "Maverick", coins);
        start("room_serch");
        g().step();
    }
    // Answers the newest request for the operation, so an earlier unanswered one stays open.
    // Status 0 is a delivered answer, and a test passes -1 for a failed connection. A failed
    // ASSERT here leaves only this helper, and the calling test runs on.
    void answer_last(const std::string& op, const std::string& body, int status = 0) {
        auto reqs = sent(op);
        ASSERT_FALSE(reqs.empty()) << op;
        http().reply(reqs.back()->id, status, body);
        g().step();
    }
    // From the search room with a rival loaded to the jet in the air.
    void launch(bool answer_start = true) {
        // Creates the versus screen without the attack button, so the button's own checks and its
        // half-lit state play no part in tests that only need a war under way.
        g().create(kAttackX, kAttackY, "draw_ui_playe_net");
        if (answer_start) answer_last("StartWar", "{\"resStartWar\":[{\"War_ID\":\"0123456789abcdef0123456789abcdef\"}]}");
        // The limit of 400 frames turns a war that never starts into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 400 && !g().exists("obj_airplane"); ++i) g().step();
        ASSERT_TRUE(g().exists("obj_airplane"));
        ASSERT_EQ(g().room_name(), "desghi_room_attack");
    }
};

// The rival is put in place before the room is entered, so the zeros checked afterwards prove a
// clearing and not just untouched defaults. The avatar goes to -1 here, while the other fields go
// to 0.
TEST_F(War, EnteringTheSearchRoomClearsTheRivalAndHidesTheCard) {
    rival(kRivalId, "Goose", 100);
    enter_search(500);
    EXPECT_EQ(avartar_id_attaker.number(), -1);
    EXPECT_EQ(user_id_attaker.number(), 0);
    EXPECT_EQ(cup_attaker.number(), 0);
    EXPECT_FALSE(rival_loaded());
    EXPECT_EQ(sent("UpdateData").size(), 1u) << "the player's stats go up on entering";
    g().step();
    // The button takes its half-lit look from the rival state in a later frame, hence the extra
    // step before this check.
    EXPECT_DOUBLE_EQ(g().first("button_serch")->image_alpha, 0.5);
}

// Follows one balance through three searches: 250 less 100 is 150, the same rival again leaves
// 150, and a different one brings it to 50. The charge falls when the answer loads a new rival,
// not when the request is sent.
TEST_F(War, ARivalCostsOneHundredCoinsOnceAndLightsTheAttackButton) {
    enter_search(250);
    tap(kFindX, kFindY);
    ASSERT_EQ(sent("FindRival").size(), 1u);
    EXPECT_EQ(query_value(sent("FindRival")[0]->url, "Coins"), "250");
    // The widened Object990 marks a search in progress. It returns to scale 1 once the answer is
    // in.
    EXPECT_DOUBLE_EQ(g().first("Object990")->image_xscale, 1.2);
    answer_last("FindRival", rival_answer("resFindRival", kRivalId, "Goose", "120"));
    EXPECT_DOUBLE_EQ(g().first("Object990")->image_xscale, 1);
    EXPECT_EQ(name_attaker.text(), "Goose");
    EXPECT_EQ(user_id_attaker.number(), kRivalId);
    EXPECT_EQ(rewer_attaker.number(), 120);
    EXPECT_EQ(cite_save_load.text(), kSmallBase);
    EXPECT_EQ(coin1.number(), 150);
    // The saved wallet must follow the balance in memory at once, or closing the game after a
    // search would bring the old coins back.
    EXPECT_EQ(key(kCoinWallet, "Damage_su_24"), 150);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_25"), 0);
    g().step();
    EXPECT_DOUBLE_EQ(g().first("button_serch")->image_alpha, 1);

    // The same rival again: nothing changes and nothing is paid.
    tap(kFindX, kFindY);
    answer_last("FindRival", rival_answer("resFindRival", kRivalId, "Goose", "120"));
    EXPECT_EQ(coin1.number(), 150);
    // Another rival is paid for.
    tap(kFindX, kFindY);
    answer_last("FindRival", rival_answer("resFindRival", kRivalId + 1, "Iceman", "90"));
    EXPECT_EQ(name_attaker.text(), "Iceman");
    EXPECT_EQ(coin1.number(), 50);
}

// The price is a closed lower limit: 99 coins are refused with a message and send nothing, while
// exactly 100 are enough and end at 0.
TEST_F(War, ASearchIsAskedForOnlyWhenTheBalancePaysIt) {
    struct Case {
        double coins;
        bool sends;
    };
    for (Case c : {Case{50, false}, Case{51, false}, Case{99, false}, Case{100, true}}) {
        SCOPED_TRACE(c.coins);
        // A new game gives each case an empty request list. Without it the count for a later case
        // would include earlier searches.
        make_game();
        load_game_data();
        enter_search(c.coins);
        tap(kFindX, kFindY);
        EXPECT_EQ(sent("FindRival").size(), c.sends ? 1u : 0u);
        EXPECT_EQ(g().dialogs().prompt(), c.sends ? "" : "There are not enough coins");
        if (!c.sends) continue;
        answer_last("FindRival", rival_answer("resFindRival", kRivalId, "Goose", "120"));
        EXPECT_EQ(coin1.number(), 0) << "the charge never takes the balance below zero";
    }
}

// Each body spoils one thing in an otherwise good answer. The row must be refused as a whole: if
// some fields were stored before the bad one was found, the player could pay for or attack half a
// rival.
TEST_F(War, ARivalRowWithAnyBadFieldLoadsNothing) {
    struct Case {
        const char* what;
        std::string body;
    };
    // One long name serves as the length case. At 65 characters it is refused even though every
    // other field of its row is valid.
    const std::string long_name(65, 'x');
    const Case cases[] = {
        {"no row", "{\"resFindRival\":[]}"},
        {"reward not finite", rival_answer("resFindRival", kRivalId, "Goose", "\"1e999\"")},
        {"reward negative", rival_answer("resFindRival", kRivalId, "Goose", "-5")},
        {"reward a word", rival_answer("resFindRival", kRivalId, "Goose", "\"lots\"")},
        {"name too long", rival_answer("resFindRival", kRivalId, long_name, "120")},
        {"empty base", rival_answer("resFindRival", kRivalId, "Goose", "120", "")},
        {"unreadable base", rival_answer("resFindRival", kRivalId, "Goose", "120", "Q_9:1:2:1:*")},
        {"own account", rival_answer("resFindRival", kOwnId, "Maverick", "120")},
        {"user id a fraction", rival_answer("resFindRival", 100002.5, "Goose", "120")},
        {"not an envelope", "<html>busy</html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_game();
        load_game_data();
        enter_search(500);
        tap(kFindX, kFindY);
        answer_last("FindRival", c.body);
        // The id stays at the 0 set on entering, and the 500 coins stay whole, since the charge
        // depends on a rival being loaded.
        EXPECT_EQ(user_id_attaker.number(), 0);
        EXPECT_EQ(coin1.number(), 500);
        EXPECT_FALSE(rival_loaded());
    }
}

// Covers both ways the friend button gets a rival. A typed name equal to the current rival's is
// turned away before any request, yet an answer that carries that same name is accepted.
TEST_F(War, TheFriendButtonSearchesTypedNamesForFree) {
    enter_search(500);
    // Must come after entering the room, which clears whatever rival was there before.
    rival(kRivalId, "Goose", 100);
    auto* button = g().first_as<FriendWarButton>("button_warfrnd");
    ASSERT_NE(button, nullptr);
    button->typed("Goose");
    EXPECT_EQ(g().dialogs().prompt(), "Use another Name");
    // Nothing, one space and two spaces are ignored, but three spaces count as a name and are
    // sent. The test holds that exact limit.
    for (const char* blank : {"", " ", "  "}) button->typed(blank);
    EXPECT_TRUE(sent("FindFriendName").empty());
    button->typed("   ");
    ASSERT_EQ(sent("FindFriendName").size(), 1u);
    EXPECT_EQ(query_value(sent("FindFriendName")[0]->url, "Name"), "%20%20%20");
    button->typed("Ice man");
    ASSERT_EQ(sent("FindFriendName").size(), 2u);
    EXPECT_EQ(query_value(sent("FindFriendName")[1]->url, "Name"), "Ice%20man");
    // The answer to the last look-up loads its rival, at no cost and with no
    // name test: the current rival comes back unchanged.
    answer_last("FindFriendName", rival_answer("resFindFriend", kRivalId, "Goose", "100"));
    EXPECT_EQ(name_attaker.text(), "Goose");
    EXPECT_EQ(coin1.number(), 500);
    // A revenge look-up hands its id to the button the same way.
    const int revenge = send_request(g(), "FindFriend", {{"RivalCode", "abc123"}});
    // Gives the button the id of a request it did not send itself, so that it can recognise the
    // reply. This has to happen before the step that delivers the answer.
    g().first_as<FriendWarButton>("button_warfrnd")->expect_answer(revenge);
    http().reply(revenge, 0, rival_answer("resFindFriend", kRivalId + 5, "Viper", "150"));
    g().step();
    EXPECT_EQ(name_attaker.text(), "Viper");
    EXPECT_EQ(rewer_attaker.number(), 150);
    EXPECT_EQ(coin1.number(), 500);
}

// Goes through three players in turn: one with no account id, one with an id but no base, and one
// with both. Only the last reaches the search room.
TEST_F(War, TheHubButtonAdmitsOnlyARegisteredPlayerWithABase) {
    add_room("room_serch_hub", {{"serch_cite_obj", "", 450, 405, {}}});
    add_room("scor_oline1");
    user_idd = 0;
    start("room_serch_hub");
    // No tap is made here. The unregistered player is still in the hub after the first two frames
    // and is moved out with a message within the next two.
    run(2);
    EXPECT_EQ(g().room_name(), "room_serch_hub");
    run(2);
    EXPECT_EQ(g().room_name(), "scor_oline1");
    EXPECT_EQ(g().dialogs().prompt(), "You must register first");

    make_game();
    load_game_data();
    add_room("room_serch_hub", {{"serch_cite_obj", "", 450, 405, {}}});
    user_idd = kOwnId;
    // With the account present and the base flag at 0, a tap brings up a message but leaves the
    // player in the hub.
    cite_creat_cite = 0;
    start("room_serch_hub");
    tap(450, 405);
    run(5);
    EXPECT_EQ(g().dialogs().prompt(), "You need to build a base to attack other users");
    EXPECT_EQ(g().room_name(), "room_serch_hub");

    make_game();
    load_game_data();
    add_room("room_serch_hub", {{"serch_cite_obj", "", 450, 405, {}}});
    cite_creat_cite = 1;
    own_account(kOwnId, "Maverick", 500);
    start("room_serch_hub");
    EXPECT_EQ(g().first("serch_cite_obj")->sprite_index, g().sprite_index("serch_sp_cite"));
    tap(450, 405);
    run(4);
    EXPECT_EQ(g().room_name(), "room_serch");
}

// On the first visit after a start nothing has told the game yet whether a
// base is stored: the hub's offers come up when the account load answers,
// and the next visit starts from what that load said.
TEST_F(War, TheHubsOffersFollowTheAccountLoadAnsweringAfterTheHubIsUp) {
    {
        // Reads the room file the game itself uses, so the positions and objects tested are the
        // real ones and not a copy made for the test.
        std::ifstream in(find_data_root(nullptr) / "rooms" / "room_network2.json");
        std::stringstream text;
        text << in.rdbuf();
        auto hub = RoomLibrary::parse(text.str());
        ASSERT_TRUE(hub);
        g().rooms().add(*hub);
    }
    own_account(kOwnId, "Maverick", 500);
    cite_creat_cite = 0;
    start("room_network2");
    run(2);
    // Both lookups find the object anew at each call, because the test leaves the hub and comes
    // back, and a pointer kept from the first visit would not belong to the second.
    auto search_look = [&] { return g().first("serch_cite_obj")->sprite_index; };
    auto edit_active = [&] { return dynamic_cast<HubBaseButton*>(g().first("edit_cite_obj"))->active; };
    ASSERT_TRUE(g().exists("serch_cite_obj"));
    ASSERT_TRUE(g().exists("edit_cite_obj"));
    EXPECT_EQ(search_look(), g().sprite_index("manov_sp"));
    EXPECT_EQ(edit_active(), 0);
    // A LevelCity above zero is what marks a stored base: 7 sets the flag to 1 and turns the
    // offers on, and the 0 sent later turns them off.
    answer_last("GetDataByUserId", R"({"resGetData":[{"Name":"Maverick","LevelCity":7,"HackerCoin":1}]})");
    run(1);
    EXPECT_EQ(cite_creat_cite, 1);
    EXPECT_EQ(search_look(), g().sprite_index("serch_sp_cite"));
    EXPECT_EQ(edit_active(), 1);

    // Leaves and returns without answering another load, so the look on the second visit can only
    // come from the flag the first answer set.
    g().goto_room("room4");
    run(2);
    g().goto_room("room_network2");
    run(2);
    EXPECT_EQ(search_look(), g().sprite_index("serch_sp_cite")) << "the last load's answer holds meanwhile";
    EXPECT_EQ(edit_active(), 1);
    tap(450, 405);
    run(4);
    EXPECT_EQ(g().room_name(), "room_serch");

    // A base that is gone turns the offers off again.
    g().goto_room("room_network2");
    run(2);
    answer_last("GetDataByUserId", R"({"resGetData":[{"Name":"Maverick","LevelCity":0,"HackerCoin":1}]})");
    run(1);
    EXPECT_EQ(search_look(), g().sprite_index("manov_sp"));
    EXPECT_EQ(edit_active(), 0);
}

// The hub holds the edit and practice buttons' video twins, each shown while
// its button is on offer and a video is ready, and the editor's back button,
// which leads to the main menu.
TEST_F(War, TheHubHoldsTheVideoTwinsAndItsBackButtonLeadsToTheMainMenu) {
    {
        std::ifstream in(find_data_root(nullptr) / "rooms" / "room_network2.json");
        std::stringstream text;
        text << in.rdbuf();
        auto hub = RoomLibrary::parse(text.str());
        ASSERT_TRUE(hub);
        g().rooms().add(*hub);
    }
    own_account(kOwnId, "Maverick", 500);
    cite_creat_cite = 0;
    start("room_network2");
    auto* ads = dynamic_cast<AdsController*>(g().create(0, 0, "o_control"));
    ASSERT_NE(ads, nullptr);
    // With a video marked as ready, the button being off is the one reason left for a twin to stay
    // hidden.
    ads->rewarded_loaded = 1;
    run(2);
    for (const char* twin : {"ads_cite_ob", "ads_manovr_v"}) {
        ASSERT_TRUE(g().exists(twin)) << twin;
        EXPECT_FALSE(g().first(twin)->visible) << twin << ": hidden while its button is off";
    }
    EXPECT_FALSE(g().exists("back_obj_ui"));
    ASSERT_TRUE(g().exists("ui_draq_obj_back"));
    answer_last("GetDataByUserId", R"({"resGetData":[{"Name":"Maverick","LevelCity":7,"HackerCoin":1}]})");
    run(2);
    // Each twin stands under its own button and overlaps no other button, so
    // a press is never taken by two of them.
    const std::vector<const char*> buttons = {"creat_cite_obj", "edit_cite_obj", "manovr_cite_obj",
                                              "ads_cite_ob",    "ads_manovr_v",  "serch_cite_obj"};
    // Starting b after a compares each pair once, which makes 15 pairs for the six buttons.
    for (std::size_t a = 0; a < buttons.size(); ++a)
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
            // Two boxes overlap only if they cross on both axes. The comparisons are strict, so
            // boxes that merely share an edge pass.
            const auto p = g().first(buttons[a])->bbox(), q = g().first(buttons[b])->bbox();
            EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)
                << buttons[a] << " " << buttons[b];
        }
    EXPECT_DOUBLE_EQ(g().first("ads_cite_ob")->x, g().first("edit_cite_obj")->x);
    EXPECT_DOUBLE_EQ(g().first("ads_manovr_v")->x, g().first("manovr_cite_obj")->x);
    for (const char* twin : {"ads_cite_ob", "ads_manovr_v"}) EXPECT_TRUE(g().first(twin)->visible) << twin;
    // The practice twin asks for the video with its code; no coins are taken.
    tap(g().first("ads_manovr_v")->x, g().first("ads_manovr_v")->y);
    EXPECT_EQ(rev_coin, -2);
    EXPECT_DOUBLE_EQ(coin1.number(), 500);
    // The outcome is set after the tap and before the video's frames run out, so it decides how
    // this showing ends.
    g().ads().set_next_outcome(Ads::Outcome::Closed);
    run(OverlayAds::kVideoFrames + 5);
    ASSERT_EQ(g().room_name(), "room_network2") << "a video closed early grants nothing";
    auto* back = g().first_as<EditorBackButton>("ui_draq_obj_back");
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->cx, 46) << "the profile header holds the top-left corner";
    EXPECT_EQ(g().dialogs().prompt(), "");
    tap(46, 459);
    run(2);
    EXPECT_EQ(g().room_name(), "room4");
}

// The length of the attack depends on the number of targets, with the change between 19 and 20.
// The larger base gets 2 minutes and a seconds field of 60, which is not carried into the minutes.
TEST_F(War, TheAttackStartsSixSecondsAfterThePanelsCloseWithTheClockSetByTheTargets) {
    struct Case {
        int targets;
        int minutes, seconds;
    };
    for (Case c : {Case{19, 1, 40}, Case{20, 2, 60}, Case{6, 1, 40}}) {
        SCOPED_TRACE(c.targets);
        make_game();
        load_game_data();
        // Clears the previous case's war before the next one starts, so that its values cannot
        // satisfy this case's checks.
        reset_war();
        enter_search(500);
        rival(kRivalId, "Goose", 120, base_of(c.targets));
        g().step();
        tap(kAttackX, kAttackY);
        ASSERT_TRUE(versus());
        EXPECT_FALSE(g().exists("button_serch")) << "one war a visit";
        EXPECT_DOUBLE_EQ(inactive, 1);
        const auto start = sent("StartWar");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(query_value(start[0]->url, "UserIdDefender"), "100002");
        EXPECT_EQ(query_value(start[0]->url, "UserIdAttacker"), "100001");
        answer_last("StartWar", "{\"resStartWar\":[{\"War_ID\":\"0123456789abcdef0123456789abcdef\"}]}");
        EXPECT_EQ(user_war_id.text(), "0123456789abcdef0123456789abcdef");
        std::int64_t closed = 0;
        // Steps until the versus screen reports its panels closed and keeps that frame number as
        // the zero point for the countdown. The frame limit ends the wait if they never close.
        while (!closed && g().frame() < 200) {
            g().step();
            if (versus()->lok) closed = g().frame();
        }
        ASSERT_GT(closed, 0);
        while (!g().exists("obj_airplane") && g().frame() < closed + 300) {
            g().step();
            if (g().room_name() == "desghi_room_attack" && !g().exists("obj_airplane")) {
                EXPECT_DOUBLE_EQ(inactive, 1) << "held through the countdown";
            }
        }
        ASSERT_TRUE(g().exists("obj_airplane"));
        const auto countdown = g().frame() - closed;
        // At 30 frames a second the jet must come between 150 and 181 frames after the panels
        // close. The range leaves room for the room switch and the frame in which the jet is first
        // seen.
        EXPECT_GE(countdown, 5 * 30);
        EXPECT_LE(countdown, 6 * 30 + 1);
        EXPECT_EQ(versus()->sp, 0) << "reset as the panels open";
        EXPECT_EQ(g().count("M_1"), c.targets) << "every main item is an M_1";
        ASSERT_TRUE(clock());
        EXPECT_DOUBLE_EQ(clock()->animq, c.targets);
        EXPECT_EQ(clock()->m, c.minutes);
        EXPECT_EQ(clock()->s, c.seconds);
        EXPECT_TRUE(clock()->timer_running(FlightHud::kClock));
        const auto jet = g().first("obj_airplane");
        EXPECT_GE(jet->y, 100);
        EXPECT_LE(jet->y, 350);
        // The panels open and the screen goes.
        run(40);
        EXPECT_FALSE(g().exists("draw_ui_playe_net"));
        EXPECT_DOUBLE_EQ(inactive, 0);
    }
}

// The war is dropped at two different points. A layout of B_4 and T_10 items can be read but has
// no target, so StartWar has already gone out; the second has an M_1 but is refused as a whole, so
// no request is made.
TEST_F(War, ABaseThatCountsNothingIsNoWarNoMedalAndNoStake) {
    const struct {
        const char* why;
        std::string city;
        bool started;  // registered with the server before the rebuild showed it
    } cases[] = {
        {"nothing counted", "B_4:300:1300:1:*T_10:500:1300:1:*", true},
        {"a layout the reader refuses", "M_1:300:1300:1:*X_9:300:1300:1:*", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        make_game();
        load_game_data();
        reset_war();
        enter_search(500);
        rival(kRivalId, "Goose", 120, kSmallBase);
        cite_save_load = c.city;  // what reached the device, whatever the search let through
        g().create(kAttackX, kAttackY, "draw_ui_playe_net");
        if (c.started) answer_last("StartWar", "{\"resStartWar\":[{\"War_ID\":\"0123456789abcdef0123456789abcdef\"}]}");
        else EXPECT_TRUE(sent("StartWar").empty());
        bool armed = false;
        // Runs all 400 frames without stopping early, so a clock that was armed only for a moment
        // is still caught.
        for (int i = 0; i < 400; ++i) {
            g().step();
            if (clock() && clock()->timer_running(FlightHud::kClock)) armed = true;
        }
        EXPECT_FALSE(armed) << "no clock on a base with no target";
        EXPECT_FALSE(g().exists("obj_airplane"));
        EXPECT_FALSE(g().exists("win_obj1"));
        EXPECT_FALSE(versus());
        EXPECT_EQ(g().dialogs().prompt(), kMsgNoWarBase);
        EXPECT_EQ(g().room_name(), "room_serch");
        EXPECT_DOUBLE_EQ(inactive, 0);
        EXPECT_EQ(user_id_attaker.number(), 0) << "the rival is cleared";
        // Closing the game reports a war under way, so this shows that clearing the rival also
        // called off the report and the stake.
        g().end_game();
        EXPECT_TRUE(sent("EndWar").empty()) << "no result, so no medal for anybody";
        EXPECT_EQ(coin1.number(), 500) << "no stake taken";
    }
}

TEST_F(War, AFailedStartIsShownAndTheWarGoesOn) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    user_war_id = "ffffffffffffffffffffffffffffffff";  // the last war's
    g().create(kAttackX, kAttackY, "draw_ui_playe_net");
    answer_last("StartWar", "", -1);
    EXPECT_EQ(g().dialogs().prompt(), "The internet is down");
    EXPECT_EQ(user_war_id.number(), 0) << "this war has no identifier";
    // The countdown does not wait for the server: the jet still takes off after the failed
    // request.
    for (int i = 0; i < 400 && !g().exists("obj_airplane"); ++i) g().step();
    EXPECT_TRUE(g().exists("obj_airplane"));
}

TEST_F(War, WithoutThePicturesTheWarIsNotFlownAndTheAttackButtonComesBack) {
    struct NoPictures : NullRenderer {
        bool preload(const std::string&) override { return false; }
    };
    // The old game is destroyed before its replacement is built, so two games never run side by
    // side over the same globals.
    game_.reset();
    Services sv = Services::for_tests(dir_.path() / "nopics");
    // The renderer has to be swapped before the services are moved into the game, which owns them
    // from then on.
    sv.renderer = std::make_unique<NoPictures>();
    use_game(std::make_unique<Game>(std::move(sv)));
    load_game_data();
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    g().step();
    tap(kAttackX, kAttackY);
    ASSERT_TRUE(versus());
    for (int i = 0; i < 120 && versus(); ++i) g().step();
    EXPECT_FALSE(versus());
    EXPECT_EQ(g().room_name(), "room_serch");
    EXPECT_DOUBLE_EQ(inactive, 0) << "the search room is not left paused";
    ASSERT_TRUE(g().exists("button_serch"));
    EXPECT_EQ(user_id_attaker.number(), kRivalId) << "the rival is still loaded";
    // The button comes back with the rival still loaded, and one more frame lets it take its fully
    // lit look.
    g().step();
    EXPECT_DOUBLE_EQ(g().first("button_serch")->image_alpha, 1);
}

// ---- the end on quit -----------------------------------------------------------

TEST_F(War, ClosingTheGameDuringTheAttackReportsALossAndTakesTheStake) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    launch();
    run(31);  // the clock's first second: no target hit, the whole stake
    // The result is kept as a signed coin amount. With no target hit it is the full reward of 120
    // as a loss, and closing the game takes 500 to 380.
    EXPECT_DOUBLE_EQ(padash_gameover, -120);
    g().end_game();
    const auto end = sent("EndWar");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(query_value(end[0]->url, "War_ID"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(query_value(end[0]->url, "UserIdDefender"), "100002");
    EXPECT_EQ(query_value(end[0]->url, "stateWinLose"), "0");
    EXPECT_EQ(query_value(end[0]->url, "EmotionID"), "0");
    EXPECT_EQ(coin1.number(), 380);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_24"), 380);
    EXPECT_EQ(user_id_attaker.number(), 0);
    EXPECT_EQ(cite_save_load.number(), 0);
    EXPECT_EQ(avartar_id_attaker.number(), 0);
    EXPECT_EQ(user_war_id.text(), "0123456789abcdef0123456789abcdef") << "kept after the war";
}

TEST_F(War, AStakeAboveTheBalanceTakesItToZeroNotBelow) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    launch();
    // Lowered only once the war is running. The loss of 120 would take 70 to -50, so the balance
    // must stop at 0, in memory and in the saved wallet alike.
    coin1 = 70;
    run(31);
    g().end_game();
    EXPECT_EQ(sent("EndWar").size(), 1u);
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_24"), 0);
}

// The war room is open but the jet is not yet in the air. The server still gets a loss for the
// registered war, while the clock has not run and the 500 coins stay.
TEST_F(War, ClosingDuringTheCountdownReportsALossAndTakesNothing) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    g().create(kAttackX, kAttackY, "draw_ui_playe_net");
    answer_last("StartWar", "{\"resStartWar\":[{\"War_ID\":\"0123456789abcdef0123456789abcdef\"}]}");
    for (int i = 0; i < 300 && g().room_name() != "desghi_room_attack"; ++i) g().step();
    ASSERT_EQ(g().room_name(), "desghi_room_attack");
    run(3);
    ASSERT_FALSE(g().exists("obj_airplane"));
    g().end_game();
    ASSERT_EQ(sent("EndWar").size(), 1u);
    EXPECT_EQ(query_value(sent("EndWar")[0]->url, "stateWinLose"), "0");
    EXPECT_EQ(coin1.number(), 500);
}

// The server has registered the war and answered, but the player is still in the search room. That
// room, not the identifier, decides that nothing is reported.
TEST_F(War, ClosingBeforeTheRoomSwitchSendsNothing) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    g().create(kAttackX, kAttackY, "draw_ui_playe_net");
    answer_last("StartWar", "{\"resStartWar\":[{\"War_ID\":\"0123456789abcdef0123456789abcdef\"}]}");
    run(20);
    ASSERT_EQ(g().room_name(), "room_serch");
    g().end_game();
    EXPECT_TRUE(sent("EndWar").empty());
    EXPECT_EQ(coin1.number(), 500);
}

TEST_F(War, AWarWhoseStartGotNoAnswerReportsNothing) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    user_war_id = "ffffffffffffffffffffffffffffffff";  // the last war's
    // StartWar goes out but stays unanswered, so this war never gets an identifier. The old one
    // set above must not be used in its place, though 120 coins are still lost locally.
    launch(false);
    run(31);
    g().end_game();
    EXPECT_TRUE(sent("EndWar").empty()) << "no result against the last war";
    EXPECT_EQ(coin1.number(), 380) << "the quit is a loss on the device all the same";
    EXPECT_EQ(user_id_attaker.number(), 0);
}

TEST_F(War, ClosingWithTheVictoryUpReportsAWinAndPaysIt) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    launch();
    run(31);
    // A win is a positive amount: 120 / 3 = 40 is added on closing, so 500 becomes 540.
    padash_gameover = 40;  // one star: a third of the stake
    g().create(0, 0, "win_obj1");
    g().step();
    ASSERT_TRUE(g().exists("win_obj1"));
    globals().set("sticker_number_select", 7);  // chosen on the banner, the continue tap not made
    g().end_game();
    const auto end = sent("EndWar");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(query_value(end[0]->url, "stateWinLose"), "1");
    EXPECT_EQ(query_value(end[0]->url, "EmotionID"), "7");
    EXPECT_EQ(coin1.number(), 540);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_24"), 540);
    EXPECT_EQ(user_id_attaker.number(), 0);
    // The sticker choice is a global value, so it is put back to keep the 7 out of later tests.
    globals().set("sticker_number_select", 0);
}

TEST_F(War, ClosingAfterTheResultClearedTheRivalSendsNothing) {
    enter_search(500);
    rival(kRivalId, "Goose", 120);
    launch();
    run(31);
    // Sends the report, takes the 120 and clears the rival. Closing the game afterwards finds no
    // rival, so neither the report nor the charge happens twice.
    end_current_war(g(), WarEnd::Lost, padash_gameover);  // as the defeat panel does
    EXPECT_EQ(coin1.number(), 380);
    g().end_game();
    EXPECT_EQ(sent("EndWar").size(), 1u) << "the panel's report alone";
    EXPECT_EQ(coin1.number(), 380);
}

TEST_F(War, SaveVariablNetClearsTheRivalAndTheWar) {
    rival(kRivalId, "Goose", 120);
    user_war_id = "0123456789abcdef0123456789abcdef";
    add_room("clear_room", {{"save_variabl_net", "", 0, 0, {}}});
    start("clear_room");
    EXPECT_EQ(user_id_attaker.number(), 0);
    EXPECT_EQ(user_war_id.number(), 0);
    // The identifier is text while a war has one and a plain number otherwise. Checking the kind
    // as well as the value shows that the text is really gone.
    EXPECT_FALSE(user_war_id.is_text());
    EXPECT_EQ(cup_attaker.number(), 30) << "the medal count stays";
}

TEST_F(War, TheGroundStripScattersOneToTenPiecesOfScenery) {
    add_room("ground_room", {{"online_groud1_obj", "", 100, 400, {}}});
    // Both start outside the expected range, so the first count replaces them.
    int most = 0, least = 99;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        make_game(seed);
        load_game_data();
        // The room belongs to the game just built, so it has to be added again for each seed.
        add_room("ground_room", {{"online_groud1_obj", "", 100, 400, {}}});
        start("ground_room");
        int n = 0;
        for (auto kind : kGroundDecorations)
            for (Instance* d : g().all(Kind::find(kind))) {
                ++n;
                // Pieces are placed by their origin in a half-open area: the left and top edges
                // are allowed, the right and bottom edges are not.
                EXPECT_GE(d->x, 100);
                EXPECT_LT(d->x, 100 + SceneryGroundStrip::kWidth);
                EXPECT_GE(d->y, 400);
                EXPECT_LT(d->y, 400 + SceneryGroundStrip::kHeight);
                EXPECT_DOUBLE_EQ(d->depth, g().first("online_groud1_obj")->depth - 1);
            }
        most = std::max(most, n), least = std::min(least, n);
    }
    EXPECT_GE(least, 1);
    EXPECT_LE(most, 10);
    // If each of the 40 seeds gave the same number, the limits above could still pass. This shows
    // that the count really varies.
    EXPECT_GT(most, least);
}

}  // namespace
}  // namespace sortie::test
