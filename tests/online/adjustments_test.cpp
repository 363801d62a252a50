// The adjustments the game server orders through the account's record.

#include <gtest/gtest.h>

#include "online/account_load.hpp"
#include "online_fixture.hpp"

namespace sortie::test {
namespace {

// order() passes a made-up account row straight to apply_account_adjustments, without any request.
// Memory starts at 1000 coins while the row says 40, so the wallet file tells the outcomes apart:
// 1250 is a credit of 250, 750 a debit, 40 a restore.
class Adjustments : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        start_with_loader("r");
        run(1);
        coin1 = 1000, coin2 = 7;
    }
    AdjustmentOutcome order(Value code, Value nun) {
        return apply_account_adjustments(g(), {{"Name", "Ali"}, {"HackerCoin", code}, {"nun", nun},
                                               {"Coins", 40}, {"Score", 50}, {"Stars", 60}});
    }
};

TEST_F(Adjustments, ACreditIsAppliedOnceAndLeavesItsMarker) {
    EXPECT_TRUE(order(42, 250).restart);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 1250);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_25"), -10);
    EXPECT_TRUE(g().store().exists("42.dat"));
    EXPECT_EQ(coin1.number(), 1250);  // memory follows, so no later write undoes it
    // The marker 42.dat, named after the code, makes the repeated order a no-op; without it the
    // second call would give 1500.
    EXPECT_FALSE(order(42, 250).restart);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 1250);
}

TEST_F(Adjustments, TheDebitCodeTakesTheAmount) {
    order(666, 250);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 750);
    EXPECT_TRUE(g().store().exists("666.dat"));
}

TEST_F(Adjustments, OrdersThatChangeNothing) {
    struct Case {
        Value code, nun;
    };
    // The first six rows after 1 and 999 cover a missing, textual, negative, fractional and
    // path-like code, the last of which must not become a marker's file name. 44 and 45 fail on
    // their amount instead: one is missing, the other far too large.
    const Case cases[] = {{1, 250}, {999, 250}, {Value(), 250}, {"abc", 250}, {-5, 250},
                          {42.5, 250}, {"../x", 250}, {44, Value()}, {45, 1e300}};
    for (const auto& c : cases) {
        EXPECT_FALSE(order(c.code, c.nun).restart) << c.code.text();
        // The file still holds 5000 although memory says 1000, so this catches even a write that
        // leaves the amount in memory unchanged.
        EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 5000) << c.code.text();
    }
}

TEST_F(Adjustments, ARestoreWithACreditCodeRestoresAndCreditsNothing) {
    // REST in nun takes precedence over the code: the wallet gets the row's 40 rather than 1000
    // plus something, and code 43 leaves no marker.
    EXPECT_TRUE(order(43, "REST").restored);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 40);
    EXPECT_FALSE(g().store().exists("43.dat"));
}

TEST_F(Adjustments, TheScoreResetWorksOnceAndOnlyAboveTwentyThousand) {
    rec1 = 20000;
    // At exactly 20000 the score stays as it was, yet the order counts as carried out: it asks for
    // a restart and writes its marker.
    EXPECT_TRUE(order(555, 0).restart);
    EXPECT_EQ(key("457_qs0.dat", "Damage_su_24"), 0);  // untouched
    EXPECT_TRUE(g().store().exists("restreco.dat"));
    // The marker from the first order has to go, or the order at 20001 would be taken as already
    // done.
    g().store().save("restreco.dat", {});
    std::remove((g().store().dir() / "restreco.dat").c_str());
    rec1 = 20001;
    order(555, 0);
    EXPECT_EQ(key("457_qs0.dat", "Damage_su_24"), 100);
    EXPECT_EQ(rec3.number(), -100);
    // The marker is back after the reset at 20001, so a score well over the limit is left alone
    // this time.
    rec1 = 30000;
    EXPECT_FALSE(order(555, 0).restart);
    EXPECT_EQ(rec1.number(), 30000);
}

TEST_F(Adjustments, TheFullResetRepeatsAndRestartsNothing) {
    EXPECT_FALSE(order(777, 0).restart);
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_25"), 10);
    EXPECT_EQ(key("457_qf14.dat", "joon"), 80);
    EXPECT_EQ(key("457_qf14.dat", "Damage_su_2f14"), 0);
    EXPECT_EQ(key("457_q2rt.dat", "Damage_su_f5"), 0);
    order(777, 0);
    // A full reset keeps no marker and acts each time it is ordered. The figure starts from coin2
    // at 7 and rises by 3 per reset: 10 after the first, 13 after the second.
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_25"), 13);
}

TEST_F(Adjustments, ARestoreWritesTheRowsFigures) {
    // Code 1 orders nothing by itself, as OrdersThatChangeNothing shows, so it is REST alone that
    // brings the restore.
    EXPECT_TRUE(order(1, "REST").restored);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 40);
    EXPECT_EQ(key("457_qs0.dat", "Damage_su_24"), 50);
    EXPECT_EQ(key("457_qs0.dat", "Damage_su_26"), 10);
    EXPECT_EQ(key("pos23.dat", "pos23"), 60);
}

TEST_F(Adjustments, TheLoadSetsTheFlagsAndAsksAgainUntilAnAnswer) {
    user_idd = 100001;
    g().store().save("usse.dat", {{"pos", 100001}});
    g().create(0, 0, "draw_profile");
    const auto id = g().create(0, 0, "load_data_user")->id();
    ASSERT_EQ(http().requests().size(), 1u);
    // An answer without a row does not count as a load: the flag stays 0 and the object has to ask
    // again.
    http().reply(http().last()->id, 0, R"({"resGetData":[]})");
    run(1);
    EXPECT_EQ(cite_creat_ok, 0);
    run(30 + 200);  // the early tick, then the send
    ASSERT_EQ(http().requests().size(), 2u);
    http().reply(http().last()->id, 0,
                 R"({"resGetData":[{"Name":"Ali","LevelCity":4,"DefenseMedal":26,"CourageMedal":"x","HackerCoin":1}]})");
    run(1);
    EXPECT_EQ(cite_creat_ok, 1);
    EXPECT_EQ(cite_creat_cite, 1);
    EXPECT_EQ(medal_defah, 26);
    EXPECT_EQ(medal_attack, 0);  // not a number: left as it was
    // Waits about three times as long as the 230 frames that brought the second request, to show
    // that a usable answer ends the asking.
    run(700);
    EXPECT_EQ(http().requests().size(), 2u);
    // The load object lives no longer than the profile header; once that is gone, it is gone a
    // frame later.
    g().destroy_all("draw_profile");
    run(1);
    EXPECT_EQ(g().find_id(id), nullptr);
}

// What the account load tells the server it has carried out: each code it
// applied now or before (its marker is there), a restore as "REST", and
// nothing for an order that changed nothing.
TEST_F(Adjustments, EachAppliedOrderIsAcknowledgedAgainWheneverItComesBack) {
    struct Case {
        Value code, nun;
        const char* acknowledged;
    };
    // The rows run in this order against one save folder. The repeated 1001 and 555 meet the
    // marker of the row before and must still be acknowledged, so the server hears of it even if
    // an earlier report was lost.
    const Case cases[] = {{1001, 250, "1001"}, {1001, 250, "1001"}, {666, 5, "666"}, {555, 0, "555"},
                          {555, 0, "555"},     {777, 0, "777"},     {1, "REST", "REST"}, {1, 250, ""},
                          {999, 250, ""},      {44, Value(), ""}};
    for (const auto& c : cases) EXPECT_EQ(order(c.code, c.nun).acknowledged, c.acknowledged) << c.code.text();
    // A full reset's report carries the figures it left, which memory does
    // not hold until the state is read again.
    const AdjustmentOutcome reset = order(777, 0);
    EXPECT_EQ(reset.score, 0);
    EXPECT_EQ(reset.jet, 0);
}

}  // namespace
}  // namespace sortie::test
