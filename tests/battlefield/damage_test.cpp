// The rules every target follows: the targets counter entered and left once,
// the kill reward under the reward guard, the wallet write on a kill, the
// revive teardown, the capped blast and the turn markers.
#include <gtest/gtest.h>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/register.hpp"
#include "combat/damage.hpp"
#include "combat/register.hpp"
#include "flight/register.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

int g_effects = 0;

// A small rewarded type built by the rules: 10 coins (8 of them earnings),
// 5 points, the truck counter, and effects the test can count.
KillSettlement settlement(Settlement form, WalletWrite wallet = WalletWrite::None) {
    KillSettlement s;
    s.form = form;
    s.reward = {.coins = 10, .earnings = 8, .points = 5, .counter = &a_truck_des, .wallet = wallet};
    s.effects = [](Game&, double, double) { ++g_effects; };
    return s;
}
const TargetRow kAtCreation{.hp_min = 50, .hp_max = 50, .count_delay = 0, .settle = settlement(Settlement::Guarded)};
const TargetRow kAfterTwo{.hp_min = 50, .hp_max = 50, .count_delay = 2, .settle = settlement(Settlement::Guarded)};
const TargetRow kUncounted{.hp_min = 50, .hp_max = 50, .count_delay = -1, .settle = settlement(Settlement::Unguarded)};
const TargetRow kGuarded{.count_delay = 0, .settle = settlement(Settlement::Guarded)};
const TargetRow kOutside{.count_delay = 0, .settle = settlement(Settlement::CounterOutside)};
const TargetRow kUnguarded{.count_delay = 0, .settle = settlement(Settlement::Unguarded)};
const TargetRow kCountOnly{.count_delay = 0, .settle = settlement(Settlement::CountOnly)};
const TargetRow kSetTwo{.count_delay = -1, .settle = settlement(Settlement::Unguarded, WalletWrite::Set2)};
const TargetRow kMinusFive{.count_delay = -1, .settle = settlement(Settlement::Unguarded, WalletWrite::Minus5)};

// An object of another subsystem that keeps its hit points as a field.
class FieldJoon : public Instance {
public:
    double joon = 30;
    void fields(FieldVisitor& v) override { v("joon", joon); }
};

class DamageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_battlefield_types();
        register_target_types();
        register_ordnance_types();
        register_fx_types();
        register_flight_types();
        // The stand-ins live in this game alone, over the real types of the
        // same names.
        auto& r = g().types();
        // The player's aircraft, which the obstacle and the enemy's fire meet.
        for (auto k : {"obj_airplane", "hilecopter_obj"}) r.add_plain(k).sprite("spr_box32c");
        for (auto [name, row] : {std::pair{"t_at_creation", &kAtCreation}, {"t_after_two", &kAfterTwo},
                                 {"t_uncounted", &kUncounted}, {"t_guarded", &kGuarded}, {"t_outside", &kOutside},
                                 {"t_unguarded", &kUnguarded}, {"t_count_only", &kCountOnly},
                                 {"t_set_two", &kSetTwo}, {"t_minus_five", &kMinusFive}})
            r.add<RewardedTarget>(name).sprite("spr_box16").row(row);
        r.add<FieldJoon>("t_field_joon");
        // Blast kinds as plain boxes, which stand still where they are made.
        for (auto k : {"ex2", "ex2_obj", "ex3_obj", "ex4_obj", "ex5_obj"}) r.add_plain(k).sprite("spr_box16");
        no_anim = 0, coin_give = 0, score_anime = 0, a_truck_des = 0, hack_danger = 0;
        coin1 = 1000;
        coin2 = -10;
        g_effects = 0;
        add_room("r", {}, 2000, 1000);
        start("r");
    }
};

TEST_F(DamageTest, CountedTargetsEnterAndLeaveTheCounterOnce) {
    struct Case {
        const char* type;
        int frames_before_destroy;
        double counted_before, after;
        bool taken_off_first = false;  // off the count by its own rule, then destroyed
    };
    const Case cases[] = {
        {"t_at_creation", 0, 1, 0},
        {"t_after_two", 3, 1, 0},
        // Destroyed before its counting timer ran: it never counted, so it takes nothing off.
        {"t_after_two", 1, 0, 0},
        {"t_uncounted", 3, 0, 0},
        // A target taken off the count before it goes falls once, not twice.
        {"t_at_creation", 0, 1, 0, true},
        {"t_after_two", 3, 1, 0, true},
    };
    for (const auto& c : cases) {
        no_anim = 0;
        Instance* t = g().create(100, 100, c.type);
        run(c.frames_before_destroy);
        EXPECT_DOUBLE_EQ(no_anim, c.counted_before) << c.type << " after " << c.frames_before_destroy;
        if (c.taken_off_first) {
            static_cast<Target*>(t)->leave_count();
            static_cast<Target*>(t)->leave_count();
            EXPECT_DOUBLE_EQ(no_anim, 0) << c.type;
        }
        t->destroy();
        t->destroy();  // a second destroy runs nothing
        run(5);
        EXPECT_DOUBLE_EQ(no_anim, c.after) << c.type;
    }
}

TEST_F(DamageTest, KillRewardFollowsItsSettlementAndTheGuard) {
    struct Case {
        const char* type;
        double guard;
        double coins, earnings, points, counter;
        int effects;
    };
    const Case cases[] = {
        {"t_guarded", 0, 10, 8, 5, 1, 1},   {"t_guarded", 1, 0, 0, 0, 0, 0},
        {"t_outside", 0, 10, 8, 5, 1, 1},   {"t_outside", 1, 0, 0, 0, 1, 0},
        {"t_unguarded", 0, 10, 8, 5, 1, 1}, {"t_unguarded", 1, 10, 8, 5, 1, 1},
        {"t_count_only", 0, 0, 0, 0, 0, 1}, {"t_count_only", 1, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        no_anim = coin_give = score_anime = a_truck_des = 0;
        coin1 = 1000;
        g_effects = 0;
        hack_danger = c.guard;
        g().create(100, 100, c.type)->destroy();
        SCOPED_TRACE(std::string(c.type) + " guard " + std::to_string(c.guard));
        EXPECT_DOUBLE_EQ(coin1.number(), 1000 + c.coins);
        EXPECT_DOUBLE_EQ(coin_give, c.earnings);
        EXPECT_DOUBLE_EQ(score_anime, c.points);
        EXPECT_DOUBLE_EQ(a_truck_des, c.counter);
        EXPECT_EQ(g_effects, c.effects);
        EXPECT_DOUBLE_EQ(no_anim, 0);  // the counter falls whatever the guard
    }
}

TEST_F(DamageTest, AKillWithAWalletWriteSavesTheWholeWallet) {
    struct Case {
        const char* type;
        double coin2_after;
    };
    for (auto c : {Case{"t_set_two", 2}, Case{"t_minus_five", -15}}) {
        coin1 = 1000;
        coin2 = -10;
        g().create(0, 0, c.type)->destroy();
        auto file = g().store().inspect(kCoinWallet);
        ASSERT_EQ(file.status, FileStore::LoadStatus::Ok) << c.type;
        EXPECT_DOUBLE_EQ(file.map["Damage_su_24"].number(), 1010);
        EXPECT_DOUBLE_EQ(file.map["Damage_su_25"].number(), c.coin2_after);
        EXPECT_DOUBLE_EQ(file.map["Damage1_star"].number(), 3);
        EXPECT_EQ(file.map["Targets"].text(), "Buildings");
        EXPECT_EQ(file.map.size(), 4u);
    }
}

TEST_F(DamageTest, ReviveTeardownTakesTheVehiclesOffTheCountWithoutReward) {
    for (int i = 0; i < 3; ++i) g().create(100 + i * 50, 100, "abrams_obj1");
    g().create(400, 100, "abrams_obj");  // a member of the class goes too
    run(4);                              // the class counts from its timer 2, three frames in
    ASSERT_DOUBLE_EQ(no_anim, 4);
    revive_teardown(g());
    EXPECT_DOUBLE_EQ(hack_danger, 1);
    EXPECT_FALSE(g().exists("abrams_obj1"));
    EXPECT_DOUBLE_EQ(no_anim, 0);
    EXPECT_DOUBLE_EQ(coin1.number(), 1000);
    EXPECT_DOUBLE_EQ(a_car_des, 0);
    EXPECT_DOUBLE_EQ(score_anime, 0);
}

TEST_F(DamageTest, BandSetsNameTheirKinds) {
    struct Case {
        BlastBands bands;
        double r;
        std::string_view kind;
    };
    const Case cases[] = {
        {BlastBands::Mixed40, 0, "ex2"},       {BlastBands::Mixed40, 4.9, "ex2"},
        {BlastBands::Mixed40, 5, "ex2_obj"},   {BlastBands::Mixed40, 19.9, "ex3_obj"},
        {BlastBands::Mixed40, 29.9, "ex4_obj"}, {BlastBands::Mixed40, 39.9, "ex5_obj"},
        {BlastBands::Four40, 9.9, "ex2"},      {BlastBands::Four40, 10, "ex2_obj"},
        {BlastBands::Four40, 39.9, "ex4_obj"}, {BlastBands::Crash50, 25, "ex3_obj"},
        {BlastBands::Crash50, 49.9, "ex5_obj"},
    };
    for (const auto& c : cases) EXPECT_EQ(blast_band_kind(c.bands, c.r), c.kind) << c.r;
}

TEST_F(DamageTest, NoSixthBlastOfAKindWhileFiveExist) {
    for (int i = 0; i < 4; ++i) ASSERT_NE(create_capped(g(), 10, 10, "ex3_obj"), nullptr);
    EXPECT_NE(create_capped(g(), 10, 10, "ex3_obj"), nullptr);  // the fifth
    EXPECT_EQ(create_capped(g(), 10, 10, "ex3_obj"), nullptr);
    EXPECT_EQ(g().count("ex3_obj"), 5);
    // Another kind is not held back by them.
    EXPECT_NE(create_capped(g(), 10, 10, "ex2"), nullptr);
    // Picks never raise any kind above five.
    for (int i = 0; i < 200; ++i) blast_pick(g(), 10, 10, BlastBands::Crash50);
    for (auto k : {"ex2", "ex2_obj", "ex3_obj", "ex4_obj", "ex5_obj"}) EXPECT_EQ(g().count(k), 5) << k;
}

TEST_F(DamageTest, TurnMarkersTurnTheMover) {
    Instance* mover = g().create(100, 100, "t_guarded");
    Instance* right = g().create(0, 0, "com_obj");
    Instance* left = g().create(0, 0, "back_obj");
    int rr = 0;
    mover->image_yscale = -1;
    ASSERT_TRUE(turn_at_marker(*mover, *right, rr));
    EXPECT_EQ(rr, 1);
    EXPECT_DOUBLE_EQ(mover->x, 110);
    EXPECT_DOUBLE_EQ(mover->image_xscale, 1);
    EXPECT_DOUBLE_EQ(mover->image_yscale, 1);
    ASSERT_TRUE(turn_at_marker(*mover, *left, rr));
    EXPECT_EQ(rr, 0);
    EXPECT_DOUBLE_EQ(mover->x, 100);
    EXPECT_DOUBLE_EQ(mover->image_xscale, -1);
    EXPECT_FALSE(turn_at_marker(*mover, *mover, rr));
}

TEST_F(DamageTest, HitPointsReachObjectsOfOtherIssuesThroughTheirField) {
    Instance* other = g().create(0, 0, "t_field_joon");
    EXPECT_TRUE(lose_joon(*other, 0.15));
    EXPECT_NEAR(joon_of(*other), 29.85, 1e-9);
    Instance* none = g().create(0, 0, "com_obj");
    EXPECT_FALSE(lose_joon(*none, 1));
}

}  // namespace
}  // namespace sortie::test
