// The practice attack on the own base when the stored base cannot be
// attacked: the player is told, the fee comes back and the hub is there
// again; the attack clock is never armed on a base that counts nothing.
// A visit to the editor that finds no base ends the same way.
#include "base/base_save.hpp"
#include "base/hub_buttons.hpp"
#include "base_fixture.hpp"
#include "flight/flight_hud.hpp"

namespace sortie::test {
namespace {

// Sends the player from the hub to the practice attack or the editor and makes the load fail in
// different ways. SetUp builds a hub with both buttons and 4000 coins, pay_and_go presses one of
// them and pays the fee, and the test then answers the loader's request badly or not at all. The
// shared final check wants the hub, a message, no pause, no loader and the full 4000 coins in
// memory and in the wallet. Tests with several cases call make_game and SetUp again for each one.
class PracticeVisit : public BaseFixture {
protected:
    void SetUp() override {
        BaseFixture::SetUp();
        // The account load publishes whether a base is stored; here it has.
        static double stored = 1;
        // SetUp runs many times in one process, but a static initialiser runs once, so the name is
        // registered a single time. The value is static too, because the registry keeps its
        // address.
        static const bool added = (globals().add("cite_creat_cite", &stored), true);
        (void)added;
        coin1 = 4000;
        g().store().save(kCoinWallet, {{"Damage_su_24", 4000}, {"Damage_su_25", -10}});
        // The x positions 710 and 210 are the ones that kPractice and kEdit press, so the two must
        // be changed together.
        add_room(std::string(kHubRoom), {{"ui_draq_obj_back", "", 0, 0, {}},
                                          {"manovr_cite_obj", "", 710, 300, {}},
                                          {"edit_cite_obj", "", 210, 300, {}}});
        start(std::string(kHubRoom));
        run(1);
    }
    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    // A visit paid with coins at one of the hub's buttons.
    struct Visit {
        const char* what;
        double x;
        std::string_view room;
        const char* loader;
    };
    static constexpr Visit kPractice = {"practice", 710, kPracticeRoom, "draw_ui_manovr"};
    static constexpr Visit kEdit = {"editor", 210, kEditBaseRoom, "draw_ui_edet"};
    // Touches the visit's button, then checks that the fee is gone and the room has changed. A
    // failed ASSERT returns from this helper only.
    void pay_and_go(const Visit& v = kPractice) {
        down(0, v.x, 300);
        run(1);
        up(0, v.x, 300);
        run(3);
        ASSERT_DOUBLE_EQ(coin1.number(), 4000 - kBaseVisitFee);
        ASSERT_EQ(g().room_name(), v.room);
    }
    // Null while the room has no such object, which callers have to test for.
    FlightHud* clock() { return g().first_as<FlightHud>("contrul_puy"); }
    void expect_back_in_the_hub_with_the_fee() {
        EXPECT_FALSE(message().empty());
        EXPECT_EQ(g().room_name(), kHubRoom);
        EXPECT_DOUBLE_EQ(inactive, 0) << "nothing is left paused";
        EXPECT_FALSE(g().exists("draw_ui_manovr"));
        EXPECT_FALSE(g().exists("draw_ui_edet"));
        EXPECT_FALSE(g().exists("obj_airplane"));
        EXPECT_DOUBLE_EQ(coin1.number(), 4000) << "the fee is given back";
        EXPECT_DOUBLE_EQ(wallet(), 4000);
    }
};

TEST_F(PracticeVisit, AReplyWithoutABaseLeadsBackToTheHubWithTheFee) {
    const struct {
        const char* why;
        int status;
        std::string body;
    } cases[] = {
        {"an error page", 0, "<html>403 Forbidden</html>"},
        {"a body that is not JSON", 0, "{\"resGetData\":["},
        {"no row", 0, R"({"resGetData":[]})"},
        {"a row without a base", 0, R"({"resGetData":[{"Name":"Ace","LevelCity":9}]})"},
        {"no connection", -1, ""},
    };
    // Both loaders face every reply, a new game each time, since they must end a failed visit
    // alike.
    for (const Visit& v : {kPractice, kEdit}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(v.what) + ", " + c.why);
            make_game();
            SetUp();
            pay_and_go(v);
            http().reply(http().last()->id, c.status, c.body);
            run(2);
            expect_back_in_the_hub_with_the_fee();
        }
    }
}

TEST_F(PracticeVisit, ABaseThatIsRefusedOrCountsNothingNeverArmsTheClock) {
    const struct {
        const char* why;
        const char* city;
    } cases[] = {
        {"a piece outside the catalogue", "M_1:300:1300:1:*M_1:400:1300:1:*X_9:300:1300:1:*"},
        {"a number", "M_1:300:1300:nan:*"},
        {"main items in the margin past the side", "M_1:-300:1300:1:*M_1:-300:1300:1:*M_2:-300:1300:1:*"},
        {"nothing counted", "B_4:300:1300:1:*T_10:500:1300:1:*"},
    };
    // These replies are well-formed JSON, so the failure has to be found in the base text or, for
    // the last row, in a base without a counted piece.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        make_game();
        SetUp();
        pay_and_go();
        http().reply(http().last()->id, 0, std::string(R"({"resGetData":[{"CityInfo":")") + c.city + "\"}]}");
        bool armed = false;
        // The clock is looked at after each frame, because one armed briefly and removed again
        // would not show at the end.
        for (int i = 0; i < 10; ++i) {
            run(1);
            if (clock() && clock()->timer_running(FlightHud::kClock)) armed = true;
        }
        EXPECT_FALSE(armed);
        expect_back_in_the_hub_with_the_fee();
    }
}

TEST_F(PracticeVisit, AQuestionNeverAnsweredEndsWithTheLoadersLifetime) {
    for (const Visit& v : {kPractice, kEdit}) {
        SCOPED_TRACE(v.what);
        make_game();
        SetUp();
        pay_and_go(v);
        // No reply is given, so the loader's own lifetime has to end the visit and return the fee.
        run(BaseLoader::kLifeFrames);
        expect_back_in_the_hub_with_the_fee();
        // A late answer finds nobody waiting for it.
        http().reply(http().last()->id, 0, R"({"resGetData":[{"CityInfo":"M_1:300:1300:1:*M_1:400:1300:1:*"}]})");
        run(10);
        EXPECT_EQ(g().room_name(), kHubRoom);
        // A balance still at 4000 shows that the late answer neither gives the fee back a second
        // time nor takes it again.
        EXPECT_DOUBLE_EQ(coin1.number(), 4000);
    }
}

TEST_F(PracticeVisit, AfterAFailedVisitTheBackKeyLeavesTheHub) {
    pay_and_go();
    http().reply(http().last()->id, 0, R"({"resGetData":[]})");
    run(2);
    ASSERT_EQ(g().room_name(), kHubRoom);
    RawInput key;
    key.type = RawInput::Type::KeyDown;
    key.key = Key::Back;
    g().inject(key);
    // Frames run between the two presses, so that the first is used up on the message and cannot
    // also leave the hub.
    run(2);
    EXPECT_TRUE(message().empty()) << "the first press closes the message";
    EXPECT_EQ(g().room_name(), kHubRoom);
    g().inject(key);
    run(2);
    EXPECT_EQ(g().room_name(), kMainMenuRoom);
}

TEST_F(PracticeVisit, AVisitPaidWithAVideoGivesNoCoinsBack) {
    g().create(0, 0, "draw_ui_manovr");  // as the watched video's grant creates it
    run(3);
    ASSERT_EQ(g().room_name(), kPracticeRoom);
    http().reply(http().last()->id, 0, R"({"resGetData":[]})");
    run(2);
    EXPECT_EQ(g().room_name(), kHubRoom);
    // The loader was created directly, so no fee was taken; a refund here would show as 4000 +
    // kBaseVisitFee.
    EXPECT_DOUBLE_EQ(coin1.number(), 4000);
}

}  // namespace
}  // namespace sortie::test
