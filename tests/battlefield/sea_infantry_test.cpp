// The warships and the foot soldiers of the jet levels, headless: a ship's
// damage stages, its sinking and the one payment that follows, the larger
// ship's nine missiles; a soldier's single burst of ten rounds, the blast that
// throws him and kills him a little later with one count, and the scenery
// soldier that a blast ends without a count; a row of explosive targets set
// off from one end, the bridge that breaks and turns a column back, and the
// sections that fall when their target section is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle_fixture.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "battlefield/blast_targets.hpp"
#include "battlefield/infantry.hpp"
#include "battlefield/register.hpp"
#include "battlefield/vehicles.hpp"
#include "battlefield/warships.hpp"
#include "combat/register.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/register.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr double kGroundY = 1500;
constexpr double kSurface = kGroundY + 100;

class SeaInfantryTest : public test::BattleFixture {
protected:
    void room(std::vector<PlacedInstance> placed) {
        std::vector<PlacedInstance> all;
        for (int i = 0; i < 8; ++i) all.push_back({"t2_obj", "", i * 512.0, kGroundY, {{"sprite", "t2_flat_sp"}}});
        all.insert(all.end(), placed.begin(), placed.end());
        // A fresh room each time: a room of the same name would keep what it held.
        const std::string name = "sea_room" + std::to_string(rooms_++);
        add_room(name, all, 4096, 2200);
        start(name);
    }
    Instance* make(const char* kind, double x, double y) { return g().create(x, y, Kind::find(kind)); }
    template <class T>
    T* as(std::int64_t id) { return dynamic_cast<T*>(g().find_id(id)); }
    int count(const char* kind) { return g().count(Kind::find(kind)); }
    int rooms_ = 0;
};

// ---- warships -----------------------------------------------------------------------------

TEST_F(SeaInfantryTest, AWarshipSinksWithItsGunsAndPaysOnce) {
    for (const char* kind : {"kshte_1_obj", "kshte_2_obj"}) {
        SCOPED_TRACE(kind);
        room({});
        no_anim = 0, coin_give = 0, a_shipe_des = 0, coin1 = 1000;
        const auto id = make(kind, 1000, 800)->id();
        const int guns = count("kshte_1_top") + count("kshte_2_terbar_obj") + count("top_kshte_2_sp");
        EXPECT_EQ(guns, std::string(kind) == "kshte_1_obj" ? 1 : 2);
        run(3);
        EXPECT_DOUBLE_EQ(no_anim, 1) << "counted once its timer has run";
        as<Warship>(id)->joon = 1;
        run(1);
        int sink_frame = 0;
        ASSERT_NE(as<Warship>(id), nullptr);
        EXPECT_EQ(as<Warship>(id)->f, 1);
        EXPECT_EQ(as<Warship>(id)->image_index, 3);
        EXPECT_EQ(count("kshte_1_top") + count("kshte_2_terbar_obj") + count("top_kshte_2_sp"), 0)
            << "the guns go when it starts to sink";
        const double y0 = as<Warship>(id)->yy;
        while (as<Warship>(id) && sink_frame < 40) run(1), ++sink_frame;
        EXPECT_TRUE(sink_frame == 21 || sink_frame == 22) << sink_frame;
        EXPECT_GT(g().find_id(id) ? 0 : kSurface, y0) << "it went down";
        EXPECT_DOUBLE_EQ(no_anim, 0);
        EXPECT_DOUBLE_EQ(coin_give, 20);
        EXPECT_DOUBLE_EQ(coin1.number(), 1020);
        EXPECT_DOUBLE_EQ(a_shipe_des, 1);
        run(30);
        EXPECT_DOUBLE_EQ(a_shipe_des, 1);
        EXPECT_DOUBLE_EQ(coin1.number(), 1020) << "and pays once";
    }
}

TEST_F(SeaInfantryTest, DamageStagesKeepTheLastFrameOnTheEdges) {
    struct Case {
        double joon;
        int frame;
    };
    // From a ship showing frame 0, each step in turn. The large ship's
    // picture is still, so the edges keep the last stage's frame.
    const Case steps[] = {{100, 0}, {80, 0}, {75, 1}, {70, 1}, {50, 2}, {40, 2}, {2, 2}, {90, 0}};
    room({});
    const auto id = make("kshte_2_obj", 1000, 800)->id();
    for (const auto& c : steps) {
        SCOPED_TRACE(c.joon);
        as<Warship>(id)->joon = c.joon;
        run(1);
        EXPECT_EQ(as<Warship>(id)->image_index, c.frame);
        EXPECT_EQ(as<Warship>(id)->f, 0);
    }
}

// The small ship's picture runs a frame a step; inside a stage band the band
// holds it on the stage's own frame, between the bands it runs on.
TEST_F(SeaInfantryTest, TheSmallShipAnimatesBetweenItsStageBands) {
    struct Case {
        double joon;
        int band;  // -1: none, the frames run
    };
    for (const Case c : {Case{100, 0}, Case{75, 1}, Case{50, 2}, Case{80, -1}, Case{30, -1}}) {
        SCOPED_TRACE(c.joon);
        room({});
        const auto id = make("kshte_1_obj", 1000, 800)->id();
        as<Warship>(id)->joon = c.joon;
        std::set<int> frames;
        for (int i = 0; i < 8; ++i) {
            run(1);
            frames.insert(static_cast<int>(as<Warship>(id)->image_index));
        }
        if (c.band >= 0) EXPECT_EQ(frames, std::set<int>{c.band});
        else EXPECT_EQ(frames.size(), 4u) << "it runs through its four frames";
    }
    // Sinking, it holds the sinking picture.
    room({});
    const auto id = make("kshte_1_obj", 1000, 800)->id();
    as<Warship>(id)->joon = 1;
    for (int i = 0; i < 10; ++i) {
        run(1);
        EXPECT_EQ(static_cast<int>(as<Warship>(id)->image_index), 3);
    }
}

// Each gun stands behind its ship, so the deck hides its foot.
TEST_F(SeaInfantryTest, TheGunsAreDrawnBehindTheirShip) {
    for (const char* kind : {"kshte_1_obj", "kshte_2_obj"}) {
        SCOPED_TRACE(kind);
        room({});
        Instance* ship = make(kind, 1000, 800);
        int guns = 0;
        for (auto gun : {"kshte_1_top", "kshte_2_terbar_obj", "top_kshte_2_sp"})
            for (Instance* t : g().all(Kind::find(gun))) {
                EXPECT_DOUBLE_EQ(t->depth, ship->depth + 1) << gun;
                ++guns;
            }
        EXPECT_GT(guns, 0);
    }
}

TEST_F(SeaInfantryTest, AShipBobsAboutItsBasePoint) {
    room({});
    const auto id = make("kshte_1_obj", 1000, 800)->id();
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 200; ++i) {
        run(1);
        lo = std::min(lo, as<Warship>(id)->y), hi = std::max(hi, as<Warship>(id)->y);
        EXPECT_NEAR(as<Warship>(id)->x, 1000, 1e-6);
    }
    const double amp = as<Warship>(id)->amplitude;
    EXPECT_NEAR(hi - 800, amp, 0.1);
    EXPECT_NEAR(800 - lo, amp, 0.1);
}

TEST_F(SeaInfantryTest, ADirectBombCostsTheSmallShipThirtyAndTheLargeOneNothingOfItsOwn) {
    for (auto [kind, loss] : {std::pair{"kshte_1_obj", 30.0}, std::pair{"kshte_2_obj", 0.0}}) {
        SCOPED_TRACE(kind);
        room({});
        const auto id = make(kind, 1000, 800)->id();
        Instance* bomb = make("bomb", 1000, 800);
        const auto bomb_id = bomb->id();
        bomb->motion_set(0, 0);
        bomb->gravity = 0;
        // The ship takes the bomb itself in the frame they meet; the blasts
        // that follow hurt it from the next frame on.
        run(1);
        EXPECT_EQ(g().find_id(bomb_id), nullptr) << "the bomb ends on the ship";
        EXPECT_NEAR(as<Warship>(id)->joon, 100 - loss, 1e-6);
    }
}

TEST_F(SeaInfantryTest, TheLargeShipLaunchesNineMissilesAtAJetInRangeAndNoneFarOff) {
    for (auto [jet_x, left] : {std::pair{1100.0, 0}, std::pair{3500.0, 9}}) {
        SCOPED_TRACE(jet_x);
        room({{"obj_airplane", "", jet_x, 700, {}}});
        inactive = 1;  // the jet hangs where it is placed
        const auto id = make("kshte_2_obj", 1000, 800)->id();
        run(400);
        ASSERT_NE(as<Warship>(id), nullptr);
        EXPECT_EQ(as<Warship>(id)->ter_no, left);
        inactive = 0;
    }
}

// ---- soldiers -------------------------------------------------------------------------------

TEST_F(SeaInfantryTest, ASoldierFiresOneBurstOfTenRoundsAndNoMore) {
    room({{"obj_airplane", "", 1400, 1300, {}}});
    // A paused soldier holds his fire, so the jet is held where it stands
    // by its own hold and by hand, with the hit points to take the burst.
    hilecopter_truee = 1;
    joonn = 100;
    Instance* jet = g().first(Kind::find("obj_airplane"));
    ASSERT_NE(jet, nullptr);
    const auto jet_id = jet->id();
    const auto id = make("soljer_normal1", 1000, kSurface - 20)->id();
    std::set<std::int64_t> rounds;
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (Instance* j = g().find_id(jet_id)) j->x = 1400, j->y = 1300, j->set_speed(0), j->gravity = 0;
            run(1);
            for (Instance* r : g().all(Kind::find("ter1"))) rounds.insert(r->id());
        }
    };
    as<Soldier>(id)->timer_set(Soldier::kBurstTimer, 1);
    watch(40);
    EXPECT_EQ(as<Soldier>(id)->ter, 0);
    EXPECT_EQ(rounds.size(), 10u);
    as<Soldier>(id)->timer_set(Soldier::kBurstTimer, 1);
    watch(10);
    EXPECT_EQ(rounds.size(), 10u) << "no round after the tenth";
}

TEST_F(SeaInfantryTest, ABlastThrowsASoldierWhoDiesFifteenToTwentyFiveFramesLaterCountedOnce) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        make_game(seed);
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        a_human_des = 0, score_anime = 0;
        room({});
        const auto id = make("soljer_normal1", 1000, kSurface - 20)->id();
        run(5);
        make("ex5_obj", 1000, kSurface - 20);
        run(1);
        ASSERT_NE(as<Soldier>(id), nullptr);
        EXPECT_EQ(as<Soldier>(id)->enabel, 1);
        int frames = 1;
        while (as<Soldier>(id) && frames < 60) run(1), ++frames;
        EXPECT_GE(frames, 15);
        EXPECT_LE(frames, 25);
        EXPECT_DOUBLE_EQ(a_human_des, 1);
        EXPECT_DOUBLE_EQ(score_anime, 3);
        run(20);
        EXPECT_DOUBLE_EQ(a_human_des, 1);
        EXPECT_DOUBLE_EQ(score_anime, 3);
    }
}

TEST_F(SeaInfantryTest, TheJetsGunRoundKillsASoldierAtOnceAndFliesOn) {
    room({});
    inactive = 1;  // he stands in the air, clear of the ground that ends rounds
    const auto id = make("soljer_normal1", 1000, 1000)->id();
    run(2);
    Instance* round = make("ter_air", 1000, 1000);
    round->motion_set(0, 0);
    const auto rid = round->id();
    run(1);
    EXPECT_EQ(g().find_id(id), nullptr);
    EXPECT_NE(g().find_id(rid), nullptr);
    EXPECT_DOUBLE_EQ(a_human_des, 1);
}

TEST_F(SeaInfantryTest, SoldiersTurnAtTheMarkersAndWalkAboutOnePointSixAFrame) {
    room({{"back_obj", "", 1300, kSurface - 20, {}}});
    const auto id = make("soljer_normal1", 1000, kSurface - 20)->id();
    run(60);
    ASSERT_NE(as<Soldier>(id), nullptr);
    EXPECT_GT(as<Soldier>(id)->hspeed(), 1.1);
    EXPECT_LT(as<Soldier>(id)->hspeed(), 2.1);
    run(250);
    EXPECT_EQ(as<Soldier>(id)->rr, 0);
    EXPECT_LT(as<Soldier>(id)->hspeed(), 0);
}

// A soldier who did not move in a frame though he has a speed is stuck: he
// takes the whole unstick step. Held high over the ground, each move goes its
// full length: up by his rising speed, up the slope and along by his walking
// speed, back down, and down by his falling speed.
TEST_F(SeaInfantryTest, AStuckSoldierTakesEveryMoveOfTheUnstickStep) {
    room({});
    const auto id = make("soljer_normal1", 1000, 400)->id();
    run(5);
    Soldier* s = as<Soldier>(id);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->fals, 0);
    const double x0 = s->x, y0 = s->y;
    // Put him back by what the next frame's motion will move him, so that
    // after it he stands where he stood.
    s->x = x0 - s->hspeed();
    s->y = y0 - (s->vspeed() + s->gravity);
    run(1);
    s = as<Soldier>(id);
    ASSERT_NE(s, nullptr);
    const double h = std::fabs(s->hspeed()), v = s->vspeed();
    const double side = s->hspeed() > 0 ? 1 : -1;
    ASSERT_GT(h, 0.1);
    ASSERT_GT(std::fabs(v), 0.1);
    EXPECT_NEAR(s->x, x0 + h * 0.5 + side * h, 1e-6) << "up the slope, then along";
    EXPECT_NEAR(s->y, y0 + v, 1e-6) << "back down, and up or down by his own vertical speed";
}

TEST_F(SeaInfantryTest, ABlastEndsTheScenerySoldierWithoutACount) {
    room({});
    const auto id = make("soljer_irag_1", 1000, kSurface - 20)->id();
    run(300);
    ASSERT_NE(g().find_id(id), nullptr);
    make("ex5_obj", 1000, kSurface - 20);
    run(1);
    EXPECT_EQ(g().find_id(id), nullptr);
    EXPECT_DOUBLE_EQ(a_human_des, 0);
}

// ---- blast targets and the bridge ------------------------------------------------------------

TEST_F(SeaInfantryTest, ARowOfExplosiveTargetsGoesUpFromOneHit) {
    room({});
    std::vector<std::int64_t> row;
    for (int i = 0; i < 4; ++i) row.push_back(make("object185", 1000 + 40.0 * i, 1000)->id());
    EXPECT_DOUBLE_EQ(no_anim, 4);
    Instance* rocket = make("racket_obj", 1000, 1000);
    rocket->motion_set(180, 0);
    run(60);
    for (auto id : row) EXPECT_EQ(g().find_id(id), nullptr);
    EXPECT_DOUBLE_EQ(no_anim, 0) << "each left the count once";
    EXPECT_DOUBLE_EQ(coin_give, 0) << "and paid nothing";
}

TEST_F(SeaInfantryTest, ThreeRocketsBreakTheBridgeAndTwoLeaveItWhole) {
    room({{"dakal31", "", 1500, kSurface, {}}});
    run(6);
    EXPECT_DOUBLE_EQ(no_anim, 1);
    const auto id = g().all(Kind::find("dakal31")).front()->id();
    auto rocket = [&] {
        make("racket_obj", 1500, kSurface + 5)->motion_set(0, 0);
        run(3);
    };
    rocket(), rocket();
    EXPECT_EQ(as<Bridge>(id)->image_index, 0) << "at 60 it stands whole";
    EXPECT_DOUBLE_EQ(poll_abor, 0);
    EXPECT_DOUBLE_EQ(no_anim, 1);
    rocket();
    ASSERT_NE(as<Bridge>(id), nullptr) << "a bridge is never destroyed";
    EXPECT_NEAR(as<Bridge>(id)->joon, 40, 1e-6);
    EXPECT_EQ(as<Bridge>(id)->image_index, 1);
    EXPECT_DOUBLE_EQ(poll_abor, 1);
    EXPECT_DOUBLE_EQ(no_anim, 0);
    rocket();
    EXPECT_DOUBLE_EQ(no_anim, 0) << "it left the count once";
}

TEST_F(SeaInfantryTest, ABrokenBridgeTurnsAColumnBack) {
    room({{"dakal31", "", 1500, kSurface, {}}});
    run(6);
    const auto bridge = g().all(Kind::find("dakal31")).front()->id();
    as<Bridge>(bridge)->joon = 10;
    run(1);
    ASSERT_DOUBLE_EQ(poll_abor, 1);
    std::vector<std::int64_t> column;
    for (int i = 0; i < 3; ++i) column.push_back(make("abrams_obj1", 1100 - 140.0 * i, kSurface - 20)->id());
    double max_x = 0;
    for (int f = 0; f < 400; ++f) {
        run(1);
        for (auto id : column) max_x = std::max(max_x, g().find_id(id)->x);
    }
    EXPECT_LT(max_x, 1500) << "none crosses the broken bridge";
    for (auto id : column) EXPECT_EQ(dynamic_cast<DrivingVehicle*>(g().find_id(id))->d.rr, 0);
}

TEST_F(SeaInfantryTest, SectionsFallSoonAfterTheLastTargetSectionGoes) {
    room({});
    const auto pier = make("pol_hadaf_1", 1000, 1000)->id();
    const auto span1 = make("pol_hadaf_2", 1200, 1000)->id();
    const auto span2 = make("pol_hadaf_2", 1400, 1000)->id();
    EXPECT_DOUBLE_EQ(no_anim, 1);
    run(40);
    EXPECT_NE(g().find_id(span1), nullptr);
    g().find_id(pier)->destroy();
    EXPECT_DOUBLE_EQ(no_anim, 0);
    run(21);
    EXPECT_EQ(g().find_id(span1), nullptr);
    EXPECT_EQ(g().find_id(span2), nullptr);
}

}  // namespace
}  // namespace sortie
