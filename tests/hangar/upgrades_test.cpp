// The six upgrade buttons, walked by a player from each aircraft's starting
// stats to the end of its schedule, and the purchase rules around them.
#include <sstream>

#include "hangar/coin_notice.hpp"
#include "hangar/panels.hpp"
#include "hangar_fixture.hpp"

namespace sortie::test {
namespace {

class Upgrades : public HangarFixture {
protected:
    void fresh() {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_.path() / "save", ec);
        SetUp();
    }

    // What the player meets from the starting count on: each raise as the
    // price charged and the progress shown before it, then "max" (frame 2,
    // full star), "stop(p)" (a count the schedule sells nothing from, which no
    // row has: a dash is sold at the next price), or
    // "none" (no button for this aircraft).
    std::string walk(Upgrade k, int aircraft) {
        fresh();
        own(aircraft);
        wallet(1e6);
        select(aircraft);
        enter();
        std::ostringstream out;
        for (int step = 0; step < 40; ++step) {
            UpgradeButton* b = button(k);
            if (!b) {
                out << "none";
                break;
            }
            const double progress = *upgrade_row(k).progress;
            if (frame_of(k) == UpgradeButton::kMaxed) {
                if (approx_eq(progress, 1)) out << "max";
                else out << "stop(" << progress << ")";
                break;
            }
            const double price = b->co, before = coin1.number();
            press_button(k);
            run(9);
            EXPECT_EQ(coin1.number(), before - price) << "raise " << step;
            out << price << "(" << progress << ") ";
        }
        return out.str();
    }

    void check(Upgrade k, const char* const (&expected)[kAircraftCount]) {
        for (int a = 0; a < kAircraftCount; ++a) EXPECT_EQ(walk(k, a), expected[a]) << kCatalogue[a].title;
    }
};

TEST_F(Upgrades, BombSchedules) {
    const char* const expected[kAircraftCount] = {
        "400(0) 700(0.4) 900(0.7) 1100(1) max",
        "700(0) 900(0.3) 1000(0.4) 1100(0.5) 1200(0.7) 1500(0.8) max",
        "700(0) 900(0.3) 1000(0.5) 1200(0.8) max",
        "700(0) 900(0.2) 1000(0.4) 1100(0.6) 1200(0.8) max",
        "900(0.1) 1000(0.3) 1100(0.5) 1200(0.5) 1500(0.6) 2500(0.7) 3000(0.7) 3500(0.8) max",
        "900(0.1) 1000(0.3) 1100(0.5) 1200(0.6) 1500(0.7) max",
        "900(0.3) 1000(0.4) 1200(0.5) max",
        "500(0.1) 900(0.2) 1000(0.4) 2200(0.6) 3500(0.8) max",
        "900(0.2) 1000(0.3) 2200(0.5) 3500(0.6) 5000(0.7) 5500(0.8) 6000(0.9) max",
        "none",
        // A dash at 0: the first bomb is sold at the next count's price.
        "1000(0) 1000(0.4) 2000(0.7) max",
    };
    check(Upgrade::Bombs, expected);
}

TEST_F(Upgrades, RocketSchedules) {
    const char* const expected[kAircraftCount] = {
        "100(0) 150(0.1) 350(0.4) 450(0.6) 550(0.8) max",
        "150(0) 350(0.4) 550(0.6) 650(0.8) max",
        "150(0) 350(0.2) 450(0.4) 550(0.6) 750(0.6) 750(0.8) max",
        "350(0.2) 550(0.4) 650(0.5) max",
        "350(0.3) 550(0.6) 650(0.8) max",
        "550(0.4) 650(0.5) 850(0.5) 850(0.6) 950(0.7) max",
        "550(0.3) 750(0.3) 750(0.4) 950(0.5) 1000(0.6) 1200(0.7) 1400(0.8) 1600(0.9) max",
        "450(0.4) 550(0.5) 750(0.5) 750(0.6) 950(0.7) max",
        "550(0.3) 750(0.3) 750(0.4) 950(0.5) 1000(0.6) 1500(0.7) 2000(0.8) 2500(0.9) max",
        "450(0.2) 550(0.3) 750(0.4) 950(0.4) 1000(0.5) 1200(0.5) 1500(0.6) 2000(0.7) 2100(0.7) 2300(0.8) "
        "2600(0.9) max",
        "450(0.2) 550(0.3) 750(0.3) 950(0.4) 1200(0.4) 1500(0.4) 2000(0.5) 2100(0.5) 2200(0.5) 2500(0.6) "
        "3000(0.6) 3100(0.6) 3200(0.7) 3000(0.7) 3000(0.8) 3000(0.8) 3000(0.9) 3000(0.9) max",
    };
    check(Upgrade::Rockets, expected);
}

TEST_F(Upgrades, GunRoundSchedules) {
    const char* const expected[kAircraftCount] = {
        "100(0) max",
        "100(0) 300(0.5) 400(0.8) max",
        "300(0.5) 400(0.7) max",
        "300(0.5) 400(0.7) max",
        "100(0) 300(0.5) 400(0.7) max",
        "100(0) 300(0.5) 400(0.8) max",
        "100(0) 300(0.2) 400(0.3) 500(0.4) 600(0.5) 700(0.6) 800(0.7) max",
        "100(0) 300(0.3) 400(0.4) 400(0.5) 600(0.7) max",
        "300(0.2) 400(0.3) 500(0.4) 600(0.5) 700(0.6) 800(0.7) max",
        "100(0.1) 300(0.2) 600(0.2) 600(0.2) 600(0.3) 1000(0.4) 1500(0.6) 2000(0.8) max",
        "100(0.1) 300(0.2) 400(0.2) 400(0.2) 400(0.3) 500(0.4) 1000(0.5) 1200(0.6) 1600(0.7) 2000(0.8) 2500(0.9) 3000(0.9) max",
    };
    check(Upgrade::Gun, expected);
}

TEST_F(Upgrades, ClusterBombSchedules) {
    const char* const expected[kAircraftCount] = {
        "400(0) 800(1) max",
        "600(0) 1000(0.3) 2000(0.6) 3000(0.8) max",
        "800(0) 1000(0.5) 2000(0.8) max",
        "1000(0.5) 2000(0.8) max",
        "1000(0.3) 2000(0.5) 3000(0.7) max",
        "2000(0.7) max",
        "1000(0.5) 2000(0.8) max",
        "2000(0.4) 3000(0.5) 4000(0.6) 5000(0.8) max",
        "4000(0.4) 5000(0.5) 6000(0.6) 7000(0.7) max",
        "none",
        "1500(0) 3000(0) max",
    };
    check(Upgrade::Cluster, expected);
}

TEST_F(Upgrades, GuidedMissileSchedules) {
    const char* const expected[kAircraftCount] = {
        "1000(0) max",
        "1000(0) 2000(0.5) max",
        "1000(0) 2000(0.5) max",
        "1000(0) 2000(0.4) 3000(0.7) max",
        "2000(0.4) 3000(0.3) 4000(0.7) max",
        "2000(0.3) 3000(0.4) 4000(0.5) 5000(0.6) 6000(0.7) max",
        "2000(0.2) 3000(0.5) 4000(0.7) max",
        "2000(0.2) 3000(0.4) 4000(0.6) 7000(0.7) 9000(0.8) max",
        "4000(0.4) 7000(0.5) 9000(0.6) 10000(0.7) 11000(0.8) 12000(0.9) max",
        "900(0.2) 1000(0.4) 2000(0.6) 3000(0.7) max",
        "1000(0.4) 2000(0.6) 3000(0.7) 4000(0.8) 5000(0.8) max",
    };
    check(Upgrade::Guided, expected);
}

TEST_F(Upgrades, HealthSchedules) {
    const char* const expected[kAircraftCount] = {
        "500(0) 1000(0.3) 2000(0.5) max",
        "500(0) 1000(0.3) 2000(0.5) 3000(0.6) max",
        "1000(0.2) 2000(0.4) 4000(0.7) max",
        "1000(0.1) 2000(0.2) 4000(0.5) 5000(0.7) max",
        "1000(0.1) 2000(0.2) 4000(0.5) 5000(0.7) max",
        "2000(0.2) 4000(0.4) 5000(0.5) 6000(0.6) max",
        "1000(0.2) 2000(0.4) 3000(0.5) 4000(0.6) 5000(0.7) max",
        "2000(0.2) 4000(0.4) 5000(0.5) 6000(0.6) max",
        "3000(0.3) 5000(0.5) 6000(0.7) max",
        "3000(0.6) 5000(0.7) max",
        "3000(0.6) 5000(0.7) 6000(0.8) max",
    };
    check(Upgrade::Health, expected);
}

// One coin short: the notice, and nothing else changes; exactly the price:
// the raise, and 0 coins left.
TEST_F(Upgrades, TooFewCoinsShowTheNoticeAndChangeNothing) {
    own(kF5);
    wallet(399);
    select(kF5);
    enter();
    EXPECT_EQ(frame_of(Upgrade::Bombs), UpgradeButton::kCannotAfford);
    const auto record_before = file(aircraft_file(kF5));
    const auto wallet_before = file(kCoinWallet);
    press_button(Upgrade::Bombs);
    run(4);
    ASSERT_TRUE(exists("masage_coin"));
    EXPECT_EQ(coin1.number(), 399);
    EXPECT_EQ(file(aircraft_file(kF5)), record_before);
    EXPECT_EQ(file(kCoinWallet), wallet_before);
    // A second refusal while it is up makes no second notice.
    press_button(Upgrade::Bombs);
    run(4);
    EXPECT_EQ(g().count(Kind::find("masage_coin")), 1);
    EXPECT_EQ(record(kF5).bombs, 2);

    coin1 = 400;
    run(1);
    EXPECT_EQ(frame_of(Upgrade::Bombs), UpgradeButton::kAfford);
    press_button(Upgrade::Bombs);
    run(9);
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(coins_saved(), 0);
    EXPECT_EQ(record(kF5).bombs, 3);
    EXPECT_EQ(aircraft[kF5].number_bomb1.number(), 3) << "the reload brought the raise in";
}

// Presses less than three frames apart, even two fingers in one frame, make
// one purchase three frames after the last of them.
TEST_F(Upgrades, APressBurstMakesOnePurchase) {
    own(kF5);
    wallet(5000);
    select(kF5);
    enter();
    const UpgradeRow& r = upgrade_row(Upgrade::Bombs);
    down(0, r.x, r.y);
    down(1, r.x, r.y);
    run(1);
    up(0, r.x, r.y);
    up(1, r.x, r.y);
    run(1);
    press_button(Upgrade::Bombs);  // two frames after the first
    auto* icon = dynamic_cast<CountIcon*>(g().first(Kind::find("bomb_obj_buy1")));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->lifted, 1);
    run(2);
    EXPECT_EQ(coin1.number(), 5000) << "not yet: three frames after the last press";
    run(1);
    EXPECT_EQ(coin1.number(), 4600);
    EXPECT_EQ(icon->lifted, 0);
    run(10);
    EXPECT_EQ(coin1.number(), 4600);
    EXPECT_EQ(record(kF5).bombs, 3);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_25"), -13);
}

// The second press in the frame of the first purchase: its purchase falls in
// the frame of the reload and is charged the price of the raise it buys.
TEST_F(Upgrades, TwoQuickPurchasesAreChargedTheirOwnPrices) {
    own(8, [](Stats& s) { s.bombs = 7; });
    wallet(10000);
    select(8);
    enter();
    ASSERT_EQ(button(Upgrade::Bombs)->co, 2200);
    press_button(Upgrade::Bombs);
    run(2);  // the purchase falls in the next frame
    const UpgradeRow& r = upgrade_row(Upgrade::Bombs);
    down(0, r.x, r.y);
    run(1);
    ASSERT_EQ(coin1.number(), 10000 - 2200);
    up(0, r.x, r.y);
    run(12);
    EXPECT_EQ(coin1.number(), 10000 - 2200 - 3500);
    EXPECT_EQ(record(8).bombs, 9);
    EXPECT_EQ(aircraft[8].number_bomb1.number(), 9);
}

// Two buttons, one frame apart, each rewriting the whole record: both raises
// stay, and the speed change after them too.
TEST_F(Upgrades, NoPurchaseWritesOverAnEarlierRaise) {
    own(2);
    wallet(20000);
    select(2);
    enter();
    press_button(Upgrade::Bombs);
    press_button(Upgrade::Rockets);
    press_button(Upgrade::Health);
    press_at(679, 272);  // the speed raise
    run(12);
    const Stats s = record(2);
    EXPECT_EQ(s.bombs, 4);
    EXPECT_EQ(s.rockets, 4);
    EXPECT_EQ(s.health, 80);
    EXPECT_EQ(s.speed, 8);
    EXPECT_EQ(coin1.number(), 20000 - 700 - 150 - 1000);
}

TEST_F(Upgrades, TheCobraCarriesNoClusterBombsAndTheMi24KeepsItsOwn) {
    own(kCobra);
    own(kMi24, [](Stats& s) { s.cluster = 2; });
    wallet(50000);
    select(kCobra);
    enter();
    EXPECT_EQ(button(Upgrade::Bombs), nullptr);
    EXPECT_EQ(button(Upgrade::Cluster), nullptr);
    EXPECT_EQ(image_alp_khosh, 0);
    EXPECT_EQ(button(Upgrade::Guided)->co, 900);
    press_button(Upgrade::Rockets);
    run(9);
    EXPECT_EQ(key(aircraft_file(kCobra), "Damage6"), 0);
    // On to the Mi-24 with the arrow: its guided missiles, its cluster bombs kept.
    press_at(850, 372);
    run(30);
    ASSERT_EQ(shown(), kMi24);
    press_button(Upgrade::Guided);
    run(9);
    EXPECT_EQ(record(kMi24).guided, 6);
    EXPECT_EQ(record(kMi24).cluster, 2);
    EXPECT_EQ(frame_of(Upgrade::Cluster), UpgradeButton::kMaxed);
}

// A maxed F-5 gets no button of the kinds that leave, and their star stays dark.
TEST_F(Upgrades, AMaxedF5HasNoGuidedMissileButton) {
    own(kF5, [](Stats& s) { s.guided = 1; });
    select(kF5);
    enter();
    EXPECT_EQ(button(Upgrade::Guided), nullptr);
    EXPECT_EQ(image_alp_hdaet, 0);
    EXPECT_NE(button(Upgrade::Gun), nullptr);
}

TEST_F(Upgrades, ANotOwnedAircraftHasNoUpgradeButtons) {
    own(kF5);
    select(kF5);
    enter();
    press_at(850, 372);
    run(30);
    ASSERT_EQ(shown(), kF4);
    for (const auto& u : kUpgrades) EXPECT_FALSE(exists(u.type)) << u.type;
    EXPECT_EQ(mean_progress(), 0);
}

// The notice stays through the release of the press that asked for it and
// goes with the first release anywhere once armed.
TEST_F(Upgrades, TheNoticeClosesOnAReleaseOnceArmed) {
    own(kF5);
    wallet(0);
    select(kF5);
    enter();
    const UpgradeRow& r = upgrade_row(Upgrade::Bombs);
    down(0, r.x, r.y);
    run(4);
    ASSERT_TRUE(exists("masage_coin"));
    auto* n = g().first(Kind::find("masage_coin"));
    EXPECT_EQ(n->x, 450);
    EXPECT_EQ(n->y, 252.5);
    up(0, r.x, r.y);
    run(1);
    EXPECT_TRUE(exists("masage_coin"));
    run(15);
    press_at(40, 40);
    run(1);
    EXPECT_FALSE(exists("masage_coin"));
}

}  // namespace
}  // namespace sortie::test
