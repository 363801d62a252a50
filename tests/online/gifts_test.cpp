// The free coins: the daily-gift button, the wheel of fortune and the
// gift-code button, with the fake server and with the real one.

#include <gtest/gtest.h>

#include <ctime>

#include "online/gifts.hpp"
#include "rank_gift_fixture.hpp"

namespace sortie::test {
namespace {

// Coins alone cannot tell the sectors apart, because both 0 and 240 pay nothing. The again flag
// separates them: 240 grants another spin, 0 ends the visit. A full turn of 360 is brought back to
// direction 0.
TEST(GiftRules, EveryDirectionHasItsPrize) {
    EXPECT_EQ(wheel_sector(30).coins, 9000);
    EXPECT_EQ(wheel_sector(120).coins, 6000);
    EXPECT_EQ(wheel_sector(330).coins, 50);
    EXPECT_EQ(wheel_sector(360).direction, 0);
    EXPECT_TRUE(wheel_sector(240).again);
    EXPECT_EQ(wheel_sector(240).coins, 0);
    EXPECT_FALSE(wheel_sector(0).again);
}

TEST(GiftRules, AGiftAnswersReturn) {
    struct Case {
        Value ret;
        GiftAnswer kind;
        double coins;
    };
    // Return carries both amounts and status codes. 1 pays one coin, but 2 is a status and pays
    // nothing; 0 means a wrong code, as number or as text. Negative values other than the status
    // -4, fractions, huge numbers and non-numeric text are unusable, and none of them yields
    // coins.
    for (const Case& c : {Case{500, GiftAnswer::Coins, 500}, {1, GiftAnswer::Coins, 1}, {"250", GiftAnswer::Coins, 250},
                          {0, GiftAnswer::Wrong, 0}, {"0", GiftAnswer::Wrong, 0}, {2, GiftAnswer::Nothing, 0},
                          {-4, GiftAnswer::Nothing, 0}, {-50, GiftAnswer::Unusable, 0},
                          {2.5, GiftAnswer::Unusable, 0}, {1e12, GiftAnswer::Unusable, 0},
                          {"", GiftAnswer::Unusable, 0}, {"IOException", GiftAnswer::Unusable, 0},
                          {Value(), GiftAnswer::Unusable, 0}}) {
        const GiftOutcome o = read_gift_return(c.ret);
        EXPECT_EQ(o.kind, c.kind) << c.ret.text();
        EXPECT_EQ(o.coins, c.coins) << c.ret.text();
    }
}

// ---- the wheel ----------------------------------------------------------------

class Wheel : public RankGiftFixture {
protected:
    // The save files must be written before the room starts, since the start-up loader reads them
    // then. The round 1000 lets each prize be read off the total.
    void SetUp() override {
        RankGiftFixture::SetUp();
        player("Ali", 100001, 1000);
        start(std::string(kWheelRoom));
    }
    WheelSpinButton& button() { return *one<WheelSpinButton>("but_charkh"); }
    int disc() { return button().disc_direction(); }
    void spin() { tap(WheelSpinButton::kFlashX, WheelSpinButton::kFlashY); }
    // Runs to the end of the free spin and sets where the wheel stops.
    void stop_at(int a) {
        // d turns to 1 when the free spin is over. Only then is the drawn stop in a replaced, so
        // that the slow-down heads for the direction the test wants. A failed ASSERT leaves just
        // this helper, not the calling test.
        ASSERT_TRUE(run_until([&] { return button().d == 1; }, 200));
        button().a = a;
    }
};

TEST_F(Wheel, ASpinPaysTheSectorItStopsOnAndEndsTheVisit) {
    spin();
    EXPECT_TRUE(g().exists("fx_rad_obj"));
    stop_at(120);
    // pres marks the payment: 120 is worth 6000, so 1000 becomes 7000 in memory and in the file
    // together. The end of the visit, eend, comes separately, some frames later.
    ASSERT_TRUE(run_until([&] { return button().pres == 1; }, 200));
    EXPECT_EQ(disc(), 120);
    EXPECT_EQ(button().co, 6000);
    EXPECT_EQ(coin1, Value(7000));
    EXPECT_EQ(wallet(), 7000);
    EXPECT_EQ(button().eend, 0);
    run(20);
    EXPECT_EQ(button().eend, 1);
    spin();  // releases after the payment start nothing, a held touch leaves
    EXPECT_EQ(g().room_name(), "room4");
}

TEST_F(Wheel, AStopOnZeroStillWritesTheWalletAndEnds) {
    spin();
    stop_at(0);
    // Waits for eend rather than for a change in coins, because sector 0 is worth 0 and the total
    // stays at 1000.
    ASSERT_TRUE(run_until([&] { return button().eend == 1; }, 300));
    EXPECT_EQ(coin1, Value(1000));
    EXPECT_EQ(wallet(), 1000);
    EXPECT_EQ(button().co, 0);
}

TEST_F(Wheel, SpinAgainPaysNothingAndTheSlowDownKeepsItsPace) {
    spin();
    stop_at(240);
    // d falling back to 0 without pres being set is what makes the button ready for another spin.
    ASSERT_TRUE(run_until([&] { return button().d == 0; }, 300));
    EXPECT_EQ(disc(), 240);
    EXPECT_EQ(button().pres, 0);
    EXPECT_EQ(coin1, Value(1000));
    run(10);
    EXPECT_EQ(button().pres, 0) << "nothing is paid for the spin-again sector";

    // The second spin: every slow-down tick 4 frames after the one before.
    spin();
    ASSERT_TRUE(run_until([&] { return button().d == 1; }, 200));
    // A stop 150 degrees ahead of the disc leaves enough way to observe the four changes of
    // direction counted below.
    button().a = (disc() + 150) % 360;
    EXPECT_EQ(button().rt, 4);
    int last = disc(), frames = 0, changes = 0;
    // Ends after four changes, on a payment, or after 100 frames without a change; the count
    // checked after the loop tells a full measurement from the other two.
    while (button().co == 0 && frames < 100 && changes < 4) {
        run(1);
        ++frames;
        if (disc() != last) {
            // The first change is not timed, because counting began somewhere between two ticks.
            // From the second on, the gap must equal rt, 4 frames.
            if (changes > 0) { EXPECT_EQ(frames, 4); }
            last = disc(), frames = 0, ++changes;
        }
    }
    EXPECT_EQ(changes, 4);
}

TEST_F(Wheel, NoMoveWhenTheDrawnStopIsWhereTheDiscIsAndReleasesDuringTheStopDoNothing) {
    spin();
    ASSERT_TRUE(run_until([&] { return button().d == 1; }, 200));
    // The disc may still move on this tick, so its direction is read only afterwards; an earlier
    // reading could differ from where it comes to rest.
    run(1);  // the free turning's last tick
    const int here = disc();
    button().a = here == 240 ? 270 : here;
    // Sector 240 pays nothing and leaves pres at 0, so the wait below could not succeed there.
    if (here == 240) GTEST_SKIP() << "stopped on the spin-again sector";
    // Two releases while the wheel is stopping must not start the free spin timer again, nor move
    // the disc from its place.
    spin();
    spin();
    EXPECT_FALSE(button().timer_running(WheelSpinButton::kFreeSpin));
    ASSERT_TRUE(run_until([&] { return button().pres == 1; }, 100));
    EXPECT_EQ(disc(), here);
}

TEST_F(Wheel, AReleaseDuringTheFreeSpinStartsItsTimeAgain) {
    spin();
    run(30);
    const int left = button().timer(WheelSpinButton::kFreeSpin);
    spin();
    // The second release gives the timer a fresh full duration rather than adding to what was
    // left: it is above the remainder and at least the minimum, with two frames of slack. The
    // turning tick starts over as well.
    EXPECT_GT(button().timer(WheelSpinButton::kFreeSpin), left);
    EXPECT_GE(button().timer(WheelSpinButton::kFreeSpin), WheelSpinButton::kFreeSpinMin - 2);
    EXPECT_EQ(button().timer(WheelSpinButton::kTurn), WheelSpinButton::kTurnPause);
}

// ---- the daily gift and gift codes with the fake server -----------------------

class Gifts : public RankGiftFixture {
protected:
    void enter(const std::string& name = "Ali", double id = 100001) {
        player(name, id, 1000);
        start("gift_test_room");
    }
    DailyGiftButton& daily() { return *one<DailyGiftButton>("shans_obj"); }
    GiftCodeButton& code() { return *one<GiftCodeButton>("gift_obj"); }
    // Answers the newest request. Tests that change rooms while a request is open use its own id
    // instead, since a later request would take its place here.
    void reply(const std::string& body, int status = 0) {
        http().reply(http().last()->id, status, body);
        run(2);
    }
    // Goes the player's way: press, a frame, release, then text typed into the prompt. The two
    // frames at the end let the request go out, so callers can look at it straight away.
    void redeem(const std::string& typed) {
        down(0, code().x, code().y);
        run(1);
        up(0, code().x, code().y);
        ASSERT_EQ(g().dialogs().prompt(), kGiftCodePrompt);
        ASSERT_TRUE(g().dialogs().answer(g(), typed));
        run(2);
    }
};

TEST_F(Gifts, TheDailyGiftShowsOnlyWhenTheServerSaysItIsThere) {
    enter();
    EXPECT_FALSE(daily().visible) << "hidden until the server answers";
    run(5);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_NE(http().last()->url.find("/DailyGift?UserId=100001&Device_ID="), std::string::npos);
    EXPECT_NE(http().last()->url.find("&Token="), std::string::npos);
    reply(R"({"resDailyGift":[{"Return":1}]})");
    EXPECT_TRUE(daily().visible);

    // A new game brings a new fake client, so the request and answer of the first half cannot leak
    // into the second.
    make(nullptr);
    enter();
    run(5);
    reply(R"({"resDailyGift":[{"Return":0}]})");
    EXPECT_FALSE(daily().visible);
}

TEST_F(Gifts, NoDailyGiftCheckWithoutANameOrOffline) {
    enter("", 100001);
    run(10);
    EXPECT_TRUE(http().requests().empty());
    make(nullptr);
    // The network belongs to the game, so it is switched off after make() and before the room
    // starts, ahead of the button's check.
    network().set_online(false);
    enter();
    run(10);
    EXPECT_TRUE(http().requests().empty());
}

TEST_F(Gifts, TheWheelOpensOnlyOnceTheClaimIsConfirmed) {
    enter();
    run(5);
    reply(R"({"resDailyGift":[{"Return":1}]})");
    tap(daily().x, daily().y);
    run(2);
    // The tap hides the button and puts up the waiting cover, but the room stays until the server
    // confirms. A lost answer undoes both and shows a message, so the player can try again.
    EXPECT_FALSE(daily().visible);
    EXPECT_NE(http().last()->url.find("/getDailyGift?UserId=100001"), std::string::npos);
    EXPECT_TRUE(g().exists("load_plase"));
    EXPECT_EQ(g().room_name(), "gift_test_room");

    reply("", http_error::timeout);  // lost: the gift stays to be taken
    EXPECT_EQ(g().dialogs().prompt(), "Problem connecting to server");
    EXPECT_TRUE(daily().visible);
    EXPECT_FALSE(g().exists("load_plase"));

    // The message has to be closed before the gift can be tapped again.
    dismiss();
    tap(daily().x, daily().y);
    run(2);
    reply(R"({"resgetDailyGift":[{"Return":1}]})");
    EXPECT_EQ(g().room_name(), std::string(kWheelRoom));
    EXPECT_FALSE(g().exists("shans_obj"));
}

TEST_F(Gifts, AClaimInFlightFollowsThePlayerOutOfTheRoom) {
    enter();
    run(5);
    reply(R"({"resDailyGift":[{"Return":1}]})");
    tap(daily().x, daily().y);
    run(2);
    g().goto_room("scor_oline1");
    run(2);
    ASSERT_EQ(g().room_name(), "scor_oline1");
    // Request 0 was the check whether a gift is there, request 1 is the claim. The index keeps the
    // reply on the claim whatever the new room may have sent since.
    http().reply(http().requests()[1].id, 0, R"({"resgetDailyGift":[{"Return":1}]})");
    run(3);
    EXPECT_EQ(g().room_name(), std::string(kWheelRoom));
    EXPECT_FALSE(g().exists("shans_obj"));
}

TEST_F(Gifts, ACodesAnswer) {
    struct Case {
        const char* body;
        double coins;
        const char* message;
    };
    // Each row starts from 1000 coins, so 500 gives 1500. A null message means no dialog at all:
    // besides the paid codes this holds for 2 and -4, which fail silently, while 0 and unreadable
    // answers each have their text.
    for (const Case& c : {Case{R"({"resGift":[{"Return":500}]})", 1500, nullptr},
                          {R"({"resGift":[{"Return":1}]})", 1001, nullptr},
                          {R"({"resGift":[{"Return":0}]})", 1000, kGiftCodeWrong},
                          {R"({"resGift":[{"Return":2}]})", 1000, nullptr},
                          {R"({"resGift":[{"Return":-4}]})", 1000, nullptr},
                          {R"({"resGift":[{"Return":"lots"}]})", 1000, "Problem connecting to server"},
                          {"IOException", 1000, "Problem connecting to server"}}) {
        make(nullptr);
        enter();
        redeem("SPRING");
        ASSERT_NE(http().last(), nullptr);
        EXPECT_NE(http().last()->url.find("/gift?UserId=100001&GiftCode=SPRING&Device_ID="), std::string::npos);
        EXPECT_TRUE(g().exists("load_plase"));
        reply(c.body);
        EXPECT_EQ(coin1, Value(c.coins)) << c.body;
        EXPECT_EQ(wallet(), c.coins) << c.body;
        if (c.message) EXPECT_EQ(g().dialogs().prompt(), c.message) << c.body;
        else EXPECT_FALSE(g().dialogs().showing()) << c.body;
        EXPECT_FALSE(g().exists("load_plase"));
    }
}

TEST_F(Gifts, TypedCodesAreEncodedAndAnEmptyOneIsStillSent) {
    enter();
    redeem("a b&c");
    // The typed & must become %26, or it would end the parameter early and turn the rest into
    // another one. The & closing the searched text shows that the code stops there.
    EXPECT_NE(http().last()->url.find("GiftCode=a%20b%26c&"), std::string::npos);
    reply(R"({"resGift":[{"Return":0}]})");
    dismiss();
    redeem("");
    EXPECT_NE(http().last()->url.find("GiftCode=&"), std::string::npos);
}

TEST_F(Gifts, AnAnswerThatArrivesOfflineOrAfterLeavingIsStillPaid) {
    enter();
    redeem("SPRING");
    // The id is kept now, because the next room could send a request of its own.
    const int id = http().last()->id;
    network().set_online(false);
    g().goto_room("scor_oline1");
    run(2);
    ASSERT_EQ(g().room_name(), "scor_oline1");
    // The cover outlasting the room change shows that the request is still being followed. The
    // answer then pays 1000 + 300 although the button is gone and the network is down.
    EXPECT_TRUE(g().exists("load_plase"));
    http().reply(id, 0, R"({"resGift":[{"Return":300}]})");
    run(2);
    EXPECT_EQ(coin1, Value(1300));
    EXPECT_EQ(wallet(), 1300);
    EXPECT_FALSE(g().exists("gift_obj"));
}

TEST_F(Gifts, NoUserIdHidesTheCodeButtonAndOfflineSaysSo) {
    enter("Ali", 0);
    EXPECT_FALSE(code().visible);
    make(nullptr);
    // The daily check asks for a name as well as an id; redeeming a code needs just the id.
    enter("", 100001);  // a user id without a name may redeem
    EXPECT_TRUE(code().visible);
    network().set_online(false);
    // The message appears on the press itself, without a release, and no prompt for a code opens
    // first.
    down(0, code().x, code().y);
    run(1);
    EXPECT_EQ(g().dialogs().prompt(), "The internet is down");
}

// ---- the real server ----------------------------------------------------------

class GiftsServer : public Gifts {
protected:
    // Replaces the fake client with the real one, so http() and reply() do not apply in these
    // tests; they wait for actual round trips with run_until.
    void SetUp() override { with_server(); }
};

TEST_F(GiftsServer, TheDailyGiftIsClaimedOnce) {
    // The account is registered for the device id the game itself sends, so that the game and the
    // stored account agree.
    const auto me = account(kTestDevice, "Ali");
    enter("Ali", static_cast<double>(me));
    ASSERT_TRUE(run_until([&] { return daily().visible; }));
    tap(daily().x, daily().y);
    ASSERT_TRUE(run_until([&] { return g().room_name() == kWheelRoom; }));
    // The store counts days as whole multiples of 86400 seconds, so the current time is divided
    // the same way.
    EXPECT_TRUE(server_->store().daily_gift_claimed(me, std::time(nullptr) / 86400));

    g().goto_room("gift_test_room");
    run(1);
    // No open request is also the state before the check was sent, so the timer must have run out
    // too. The 50 further frames give a button shown late the chance to appear.
    ASSERT_TRUE(run_until([&] { return daily().data == kNoRequest && daily().timer(DailyGiftButton::kCheckTimer) < 0; }));
    run_until([] { return false; }, 50);
    EXPECT_FALSE(daily().visible) << "taken today";
}

TEST_F(GiftsServer, ACodeIsRedeemedOnce) {
    const auto me = account(kTestDevice, "Ali");
    ASSERT_TRUE(server_->store().add_gift_code("SPRING-25", 750, 10, std::time(nullptr)));
    enter("Ali", static_cast<double>(me));
    redeem("SPRING-25");
    // A paid code shows no dialog, so the change in coins is the signal: 1000 + 750 = 1750. The
    // second attempt changes no coins and is recognised by its dialog instead.
    ASSERT_TRUE(run_until([&] { return coin1 != Value(1000); }));
    EXPECT_EQ(coin1, Value(1750));
    EXPECT_EQ(wallet(), 1750);

    redeem("SPRING-25");
    ASSERT_TRUE(run_until([&] { return g().dialogs().showing(); }));
    EXPECT_EQ(g().dialogs().prompt(), kGiftCodeWrong);
    EXPECT_EQ(coin1, Value(1750));
}

}  // namespace
}  // namespace sortie::test
