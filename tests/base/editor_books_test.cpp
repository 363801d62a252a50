// The editor's save rule, the coin books of every way out of the editor, and
// the practice attack that the practice loader starts.
#include "base/base_layout.hpp"
#include "base/base_save.hpp"
#include "base_fixture.hpp"
#include "flight/flight_hud.hpp"

namespace sortie::test {
namespace {

// Drives the base editor through its on-screen buttons and a fake HTTP client, then checks coins,
// messages, requests and rooms. The first fixture presses the buttons and answers requests by id;
// EditVisit builds on it with a visit that starts in the hub and loads a stored base of known
// value. In these books coin1 is the balance in memory, save_item the price of the pieces placed
// now and save_item_temp the credit for the stored base, so coin1 minus save_item is the balance
// the player sees. Replies are handed in first, and frames run before their effect is checked.
class EditorBooks : public BaseFixture {
protected:
    // The cast is to a reference, so a game built with another client throws std::bad_cast here
    // instead of handing a null on to the tests.
    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    BaseSaveButton* save_button() { return g().first_as<BaseSaveButton>("ui_draq_obj_save"); }
    void press_save() {
        // A frame runs between touching and lifting, so the game sees the press and the release as
        // two separate events.
        down(0, 894, 17);
        run(1);
        up(0, 894, 17);
        run(1);
    }
    void press_back() {
        down(0, 5, 16);
        run(2);
        up(0, 5, 16);
        run(1);
    }
    // Five counted main items worth 2500 coins.
    void five_gas_tanks_and_two() {
        // Three M_1 at 500 and two M_2 at 200 bring save_item to 3 * 500 + 2 * 200 = 1900.
        place("M_1", 300), place("M_1", 400), place("M_1", 500), place("M_2", 600), place("M_2", 700);
        run(4);
    }
    // Closes the message box with its OK button.
    void ok() {
        down(0, 540, 367);
        run(1);
        up(0, 540, 367);
        run(1);
    }
    void answer_save(int id) { http().reply(id, 0, R"({"resUpdateCityInfo":[{"Return":1}]})"); }
};

TEST_F(EditorBooks, TheSaveRuleRefusesWithItsMessageAndSendsNothing) {
    // The rows sit on both sides of each limit: a price of 1900 passes with 1900 coins and fails
    // with 1899, and five counted pieces pass where four fail. T_1 does not count towards the
    // five, while B_11 does.
    struct Case {
        std::vector<const char*> pieces;
        double coins;
        std::string_view message;  // "" = sent
    } cases[] = {
        {{"M_1", "M_1", "M_1", "M_2", "M_2"}, 1900, kMsgSaved.substr(0, 0)},    // 1900 reserved of 1900
        {{"M_1", "M_1", "M_1", "M_2", "M_2"}, 1899, kMsgTooDear},
        {{"B_10", "B_10", "B_3", "B_11", "F_1"}, 50000, kMsgNoMain},
        {{"M_1", "B_10", "B_10", "B_3", "T_1"}, 50000, kMsgTooFew},             // four counted
        {{"M_1", "B_10", "B_10", "B_3", "B_11"}, 50000, kMsgSaved.substr(0, 0)},  // five counted
    };
    // Each row gets a new game and a new SetUp, so no coins, pieces or open message carry over
    // from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        make_game();
        SetUp();
        start(std::string(kNewBaseRoom));
        coin1 = c.coins;
        double x = 300;
        for (const char* p : c.pieces) place(p, x += 100);
        run(4);
        // Requests are counted from here, so that only what the save press itself sends is
        // compared.
        const std::size_t before = http().requests().size();
        press_save();
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(http().requests().size() - before, c.message.empty() ? 1u : 0u);
    }
}

TEST_F(EditorBooks, ASavedNewBaseChargesItsPriceOnceAndASecondPressSendsNothing) {
    start(std::string(kNewBaseRoom));
    five_gas_tanks_and_two();
    EXPECT_DOUBLE_EQ(save_item, 1900);
    press_save();
    // The first save is still unanswered at this point, so this press must not add a request; the
    // next check finds exactly one.
    press_save();
    ASSERT_EQ(http().requests().size(), 1u);
    const auto& req = http().requests().back();
    EXPECT_NE(req.body.find(R"("CityInfo":"M_1:300:1300:1:*)"), std::string::npos) << req.body;
    // The level sums the pieces' own values: three M_1 at 5 and two M_2 at 2 give 19.
    EXPECT_NE(req.body.find(R"("LevelCity":"19")"), std::string::npos) << req.body;
    // The request carries the balance before the price is taken; the 1900 coins are gone only in
    // the check after the answer, 5000 - 1900 = 3100.
    EXPECT_NE(req.body.find(R"("Coins":"5000")"), std::string::npos) << req.body;
    answer_save(req.id);
    run(2);
    EXPECT_EQ(message(), kMsgSaved);
    EXPECT_EQ(g().room_name(), kMainMenuRoom);
    EXPECT_DOUBLE_EQ(wallet(), 3100);
    EXPECT_DOUBLE_EQ(coin1.number(), 3100) << "memory and wallet agree";
}

// An edit visit: S after the hub's fee, a stored base of value V = 1900.
class EditVisit : public EditorBooks {
protected:
    // Each record is type, x, y and horizontal scale, closed by a star. These are the same five
    // pieces as in five_gas_tanks_and_two, hence the credit of 1900.
    static constexpr const char* kStored = "M_1:300:1300:1:*M_1:400:1300:1:*M_1:500:1300:1:*M_2:600:1300:1:*"
                                           "M_2:700:1300:1:*";
    // Pays in s coins, opens the editor through its hub loader and answers the loader's question
    // with kStored. The ASSERT lines end only this helper, not the test that calls it.
    void enter(double s) {
        coin1 = s;
        start(std::string(kHubRoom));
        g().create(0, 0, "draw_ui_edet");
        run(3);
        ASSERT_EQ(g().room_name(), kEditBaseRoom);
        http().reply(http().last()->id, 0, std::string(R"({"resGetData":[{"CityInfo":")") + kStored + "\"}]}");
        run(5);
        ASSERT_DOUBLE_EQ(save_item_temp, 1900);
        // With s = 4000 the credit lifts coin1 to 5900 while the loaded pieces reserve 1900, so
        // the visible balance is still 4000.
        ASSERT_DOUBLE_EQ(coin1.number() - save_item, s) << "the editor shows the balance of the hub";
    }
};

TEST_F(EditVisit, EveryWayOutLeavesTheWalletEqualToWhatWasSpent) {
    // Saving pays back the stored base's value and charges the new one: 4000 + 1900 - 1700 = 4200
    // for the cheaper base and 4000 + 1900 - 3100 = 2800 for the new one. Leaving without a save
    // gives up the credit and ends at 4000.
    struct Case {
        const char* way;
        double expected;  // S = 4000, V = 1900
    } cases[] = {{"back", 4000}, {"save unchanged", 4000}, {"save a cheaper base", 4000 + 1900 - 1700},
                 {"lost save, then back", 4000}, {"lost save, new base saved", 4000 + 1900 - 3100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        make_game();
        SetUp();
        // The stored wallet has to start at 4000 as well, because the checks at the end compare
        // the file's balance and coin1 with the same number.
        g().store().save("172_uhh69.krj", {{"Damage_su_24", 4000}, {"Damage_su_25", -10}});
        enter(4000);
        const std::string way = c.way;
        if (way == "save a cheaper base") {
            // Taking out an M_1 at 500 and adding an M_5 at 300 turns 1900 into 1700.
            g().destroy(*g().find_id(mpObjects->begin()->first));  // one gas tank less
            place("M_5", 800);
            run(4);
        }
        int lost = -1;
        if (way.rfind("lost save", 0) == 0) {
            press_save();
            // The id is kept because this request is answered much later, when the test needs to
            // name it rather than ask for the latest one.
            lost = http().last()->id;
            // One frame past the reply limit, so the wait has certainly run out.
            run(BaseSaveButton::kReplyFrames + 1);
            EXPECT_EQ(message(), kMsgNoAnswer);
            EXPECT_EQ(g().room_name(), kEditBaseRoom);
            EXPECT_EQ(g().count("M_1"), 0) << "an empty editor after the restart";
            EXPECT_DOUBLE_EQ(coin1.number() - save_item, 4000 + 1900) << "the stored base is still worth its credit";
            ok();
            if (way == "lost save, new base saved") {
                double x = 300;
                for (const char* p : {"M_4", "M_5", "M_5", "M_6", "M_2"}) place(p, x += 100);
                run(4);
                // The first save may still be stored: a second waits for its end.
                const std::size_t before = http().requests().size();
                // This press must be refused although the five new pieces are valid and
                // affordable; the unanswered first save alone holds it back.
                press_save();
                EXPECT_EQ(http().requests().size(), before) << "no second save beside an unanswered one";
                EXPECT_EQ(message(), kMsgNoAnswer);
                ok();
                http().reply(lost, -1, "");  // the connection gives up
                run(2);
            }
        }
        // The second test is needed because "lost save, then back" also contains the word save,
        // yet has to leave by the back button.
        if (way.find("save") != std::string::npos && way.rfind("lost save, then", 0) != 0) {
            const std::size_t before = http().requests().size();
            press_save();
            ASSERT_EQ(http().requests().size(), before + 1);
            answer_save(http().last()->id);
            run(2);
            EXPECT_EQ(g().room_name(), kMainMenuRoom);
            ok();
        } else {
            press_back();
            EXPECT_EQ(g().room_name(), kMainMenuRoom);
        }
        EXPECT_DOUBLE_EQ(wallet(), c.expected);
        EXPECT_DOUBLE_EQ(coin1.number(), c.expected) << "memory and wallet agree";
        // Credit left over here would be added to the coins without a stored base behind it on the
        // next visit.
        EXPECT_DOUBLE_EQ(save_item_temp, 0);
    }
}

// The server may store a base whose answer came after the time-out: the
// books are settled when that answer comes, wherever the player is then.
TEST_F(EditVisit, ASaveAnsweredAfterTheTimeOutIsPaidForOrChangesNothing) {
    struct Case {
        const char* way;
        const char* answer;
        double expected;  // S = 4000, V = 1900, the sent base W = 1700
    } cases[] = {
        {"stored, answered in the restarted editor", R"({"resUpdateCityInfo":[{"Return":1}]})", 4000 + 1900 - 1700},
        {"stored, answered after leaving", R"({"resUpdateCityInfo":[{"Return":1}]})", 4000 + 1900 - 1700},
        {"refused, answered in the restarted editor", R"({"resUpdateCityInfo":[{"Return":0}]})", 4000},
        {"refused, answered after leaving", "<html>500</html>", 4000},
    };
    for (const Case& c : cases) {
        // Both refusals, a Return of 0 and a body that is not JSON, must come out the same: no
        // charge and no message.
        SCOPED_TRACE(c.way);
        make_game();
        SetUp();
        g().store().save("172_uhh69.krj", {{"Damage_su_24", 4000}, {"Damage_su_25", -10}});
        enter(4000);
        g().destroy(*g().find_id(mpObjects->begin()->first));  // a building for a gas tank: W = 1700
        place("M_5", 800);
        run(4);
        press_save();
        const int id = http().last()->id;
        run(BaseSaveButton::kReplyFrames + 1);
        ASSERT_EQ(message(), kMsgNoAnswer) << "the wait for the message is the same";
        ok();
        const bool left = std::string(c.way).find("after leaving") != std::string::npos;
        if (left) {
            press_back();
            ASSERT_EQ(g().room_name(), kMainMenuRoom);
            // Leaving has already taken the credit back, so a late success must still settle the
            // difference of 1900 - 1700 = 200 from the main menu.
            ASSERT_DOUBLE_EQ(coin1.number(), 4000);
        } else {
            // The late answer must charge the 1700 of the base that was sent, not the pieces
            // standing in the editor now; charging this M_5 too would end at 3900 instead of 4200.
            place("M_5", 900);  // placed meanwhile, never paid for
            run(4);
        }
        http().reply(id, 0, c.answer);
        run(3);
        const bool stored = std::string(c.way).rfind("stored", 0) == 0;
        EXPECT_EQ(message(), stored ? std::string(kMsgSaved) : std::string());
        // The condition reads as (stored || left): a stored base leads to the main menu even from
        // the editor, while a refusal leaves the player in the editor if still there.
        EXPECT_EQ(g().room_name(), stored || left ? kMainMenuRoom : kEditBaseRoom);
        if (!left && !stored) {
            ok();
            press_back();
        }
        EXPECT_EQ(g().room_name(), kMainMenuRoom);
        EXPECT_DOUBLE_EQ(wallet(), c.expected);
        EXPECT_DOUBLE_EQ(coin1.number(), c.expected) << "memory and wallet agree";
        EXPECT_DOUBLE_EQ(save_item_temp, 0);
        EXPECT_FALSE(g().exists("base_save_late"));
    }
}

TEST_F(EditVisit, AForgedStoredBaseBuildsNothingAndSaysWhy) {
    // The steps of enter are written out here because enter replies with the valid base and
    // asserts its credit of 1900.
    coin1 = 4000;
    start(std::string(kHubRoom));
    g().create(0, 0, "draw_ui_edet");
    run(3);
    http().reply(http().last()->id, 0, R"({"resGetData":[{"CityInfo":"M_1:1:1300:1:*M_1:1:1300:nan:*"}]})");
    run(5);
    // The first record is valid by itself and only the second has nan for its scale, so a count of
    // zero shows that nothing is built from a partly bad text.
    EXPECT_EQ(g().count("M_1"), 0);
    EXPECT_FALSE(message().empty());
    EXPECT_DOUBLE_EQ(save_item_temp, 0);
    EXPECT_DOUBLE_EQ(coin1.number(), 4000);
}

TEST_F(EditorBooks, AFingerPutDownOnTheLeftStripScrollsAndNeverLeavesTheEditor) {
    // The place where the finger first lands decides. The second and third drags end close to the
    // circle's press point at (5, 16) and still must not leave.
    const struct {
        const char* why;
        double x0, y0, x1, y1;
    } drags[] = {
        {"held on the strip's top, under the back circle", 20, 70, 20, 70},
        {"put down on the strip and dragged up into the circle", 20, 120, 10, 20},
        {"a touch from the base view carried past the corner", 300, 200, 8, 18},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.why);
        make_game();
        SetUp();
        start(std::string(kNewBaseRoom));
        run(1);
        const auto piece = place("M_1", 300);
        run(4);
        down(0, d.x0, d.y0);
        run(2);
        move(0, d.x1, d.y1);
        // Thirty frames give a held finger ample time to set off the back button if it reacted to
        // position alone.
        run(30);
        EXPECT_EQ(g().room_name(), kNewBaseRoom);
        EXPECT_NE(g().find_id(piece), nullptr) << "the unsaved piece is still there";
        up(0, d.x1, d.y1);
        run(2);
        EXPECT_EQ(g().room_name(), kNewBaseRoom);
    }
    // A finger put down on the circle itself leaves at once, as before.
    down(0, 5, 16);
    // The finger is not lifted before the check, so the press alone has to leave the editor.
    run(2);
    EXPECT_EQ(g().room_name(), kMainMenuRoom);
}

TEST_F(EditorBooks, APracticeAttackArmsTheClockAndCreatesTheJet) {
    start(std::string(kHubRoom));
    g().create(0, 0, "draw_ui_manovr");
    // The loader pauses the game as it is created, before any frame has run; the pause must be
    // gone once the jet flies.
    EXPECT_DOUBLE_EQ(inactive, 1);
    run(3);
    ASSERT_EQ(g().room_name(), kPracticeRoom);
    http().reply(http().last()->id, 0,
                 R"({"resGetData":[{"CityInfo":"M_1:300:1300:1:*M_1:400:1300:1:*M_2:500:1300:1:*M_5:600:1300:1:*M_5:700:1300:1:*M_6:800:1300:1:*"}]})");
    run(1);
    // The text holds only two M_1, so this count takes in the other main kinds as well: 2 M_1, 1
    // M_2, 2 M_5 and 1 M_6 make 6.
    EXPECT_EQ(g().count("M_1"), 6);
    EXPECT_FALSE(g().exists("obj_airplane"));
    run(5);
    auto* clock = g().first_as<FlightHud>("contrul_puy");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->timer_running(FlightHud::kClock));
    EXPECT_DOUBLE_EQ(clock->animq, 6);
    EXPECT_EQ(clock->m, 1);
    EXPECT_EQ(clock->s, 50);
    EXPECT_EQ(g().count("obj_airplane"), 1);
    EXPECT_DOUBLE_EQ(inactive, 0);
    EXPECT_FALSE(g().exists("draw_ui_manovr"));
}

// The practice attack is flown as the war is: the stick steers the jet and
// the camera keeps it in view.
TEST_F(EditorBooks, ThePracticeJetAnswersTheStickAndTheCameraFollowsIt) {
    start(std::string(kHubRoom));
    g().create(0, 0, "draw_ui_manovr");
    run(3);
    ASSERT_EQ(g().room_name(), kPracticeRoom);
    http().reply(http().last()->id, 0, R"({"resGetData":[{"CityInfo":"M_1:300:1300:1:*M_1:400:1300:1:*"}]})");
    run(6);
    for (const char* kind : {"target_jet", "obj_analog_stick", "fllowe_mouse"}) EXPECT_TRUE(g().exists(kind)) << kind;
    Instance* jet = g().first("obj_airplane");
    ASSERT_NE(jet, nullptr);
    // The id is kept and looked up again after running frames, because the jet may be destroyed
    // meanwhile and the old pointer would dangle.
    const std::int64_t jet_id = jet->id();
    const double heading = jet->direction();
    // A finger held at the top of the stick's rim climbs the jet.
    down(0, 121, 321);
    // The stick's centre is at (121, 361), so this touch lies 40 px straight above it; the later
    // one lies 40 px to its right.
    run(20);
    up(0, 121, 321);
    jet = g().find_id(jet_id);
    ASSERT_NE(jet, nullptr);
    EXPECT_GT(std::abs(jet->direction() - heading), 20);
    // Level again, then the camera has caught up with it.
    down(0, 121 + 40, 361);
    run(2);
    up(0, 121 + 40, 361);
    run(60);
    jet = g().find_id(jet_id);
    ASSERT_NE(jet, nullptr);
    const auto& v = g().view(0);
    EXPECT_GE(jet->x, v.x);
    EXPECT_LE(jet->x, v.x + v.w);
    EXPECT_GE(jet->y, v.y);
    EXPECT_LE(jet->y, v.y + v.h);
}

}  // namespace
}  // namespace sortie::test
