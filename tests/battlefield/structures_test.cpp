// The structures: what each takes from bombs, rounds, missiles, ramming and
// blasts, their damage stages, the counted ones, and that none pays a reward.
#include <gtest/gtest.h>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/register.hpp"
#include "battlefield/structures.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/register.hpp"
#include "engine/assets.hpp"
#include "flight/register.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// Stand-ins for the weapons and the jet, which have their own tests:
// plain boxes that the structures meet. The falling bomb takes the jet's
// launch speed from its creator.
class FallingBomb : public Instance {};

class StructuresTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        register_battlefield_types();
        register_target_types();
        // The ordnance, blasts and aircraft the battlefield meets, real; the
        // stand-ins for the few that the structures are tried with live in
        // this game alone, over the real types of the same names.
        register_ordnance_types();
        register_fx_types();
        register_flight_types();
        auto& r = g().types();
        for (auto k : {"ter_air", "zed_have_obj", "racket_obj", "mig23_obj"}) r.add_plain(k).sprite("spr_box32c");
        r.add_plain("obj_airplane").parent(kinds::kPlayerJetFamily).sprite("spr_box32c");
        r.add_plain("hilecopter_obj").parent(kinds::kPlayerHelicopterFamily).sprite("spr_box32c");
        r.add<FallingBomb>("bomb").sprite("spr_box16");
        // Blasts as boxes, so that each overlaps the whole structure.
        for (auto k : kStructureBlasts) r.add_plain(k).sprite("spr_box32c");
        no_anim = 0, coin_give = 0, score_anime = 0, hack_danger = 0, inactive = 0;
        coin1 = 1000;
        for (double* k : {&a_tank_des, &a_car_des, &a_shipe_des, &a_air_des, &a_us_missle_des, &a_truck_des,
                          &a_human_des, &a_helecop_des})
            *k = 0;
        add_room("r", {}, 3000, 1500);
        start("r");
    }

    // Instances are freed at the end of the frame they are destroyed in, so
    // the tests hold ids and look them up again.
    std::int64_t make(const char* type, double x = 500, double y = 500) { return g().create(x, y, type)->id(); }
    Target* T(std::int64_t id) { return dynamic_cast<Target*>(g().find_id(id)); }
    bool alive(std::int64_t id) { return g().find_id(id) != nullptr; }
    // A partner that overlaps the structure for `frames` frames, then goes.
    void touch(std::int64_t s, const char* partner, int frames = 1) {
        Instance* at = g().find_id(s);
        ASSERT_NE(at, nullptr);
        const auto p = g().create(at->x, at->y, partner)->id();
        run(frames);
        if (Instance* i = g().find_id(p)) i->destroy();
    }
};

TEST_F(StructuresTest, TowerShowsItsStageRightAfterEachMissile) {
    const auto tower = make("dakall_obj");
    struct Step {
        double joon;
        int frame;
    };
    // 60 and 40 lie exactly on band edges: the tower keeps the look it had.
    for (Step s : {Step{80, 1}, {60, 1}, {40, 1}, {20, 2}}) {
        touch(tower, "zed_have_obj");
        ASSERT_TRUE(alive(tower));
        EXPECT_DOUBLE_EQ(T(tower)->joon, s.joon);
        EXPECT_EQ(static_cast<int>(T(tower)->image_index), s.frame) << s.joon;
    }
    touch(tower, "zed_have_obj");
    EXPECT_FALSE(alive(tower));
}

TEST_F(StructuresTest, ABombThatFliesOnHurtsOnEveryFrameOfItsOverlap) {
    const auto tower = make("dakall_obj");
    const auto bomb = g().create(500, 500, "bomb")->id();
    run(1);
    EXPECT_DOUBLE_EQ(T(tower)->joon, 50);
    run(1);
    EXPECT_FALSE(alive(tower));
    EXPECT_TRUE(alive(bomb));  // it flies on
}

TEST_F(StructuresTest, ABombFallingOntoAStructureHitsIt) {
    const auto tank = make("palaeshgah_tanker_2", 500, 600);
    Instance* bomb = g().create(500, 400, "bomb");
    bomb->gravity = 0.4;
    int frames = 0;
    while (alive(tank) && T(tank)->joon >= 100 && frames < 60) run(1), ++frames;
    EXPECT_GT(frames, 5);  // it fell some way first
    EXPECT_FALSE(alive(tank));  // 100 on its first frame of contact: below 40, gone
}

TEST_F(StructuresTest, CountedStructureLeavesTheCounterOnceHoweverManyBlastsOverlapIt) {
    const auto target = make("magar1_obj");
    run(2);  // counted from its timer, two frames in
    ASSERT_DOUBLE_EQ(no_anim, 1);
    for (int i = 0; i < 30; ++i) g().create(500, 500, "ex5_obj");
    run(10);
    EXPECT_FALSE(alive(target));
    EXPECT_DOUBLE_EQ(no_anim, 0);
}

TEST_F(StructuresTest, TheThreeCountedStructures) {
    struct Case {
        const char* type;
        int frames_to_count;
    };
    for (auto c : {Case{"magar1_obj", 2}, Case{"magar1_obj1", 2}, Case{"palaeshgah_tanker_1", 0}}) {
        no_anim = 0;
        const auto t = make(c.type);
        if (c.frames_to_count) {
            run(c.frames_to_count - 1);
            EXPECT_DOUBLE_EQ(no_anim, 0) << c.type << " counts only from its timer";
            run(1);
        }
        EXPECT_DOUBLE_EQ(no_anim, 1) << c.type;
        T(t)->destroy();
        EXPECT_DOUBLE_EQ(no_anim, 0) << c.type;
        run(1);
    }
    for (auto other : {"dakall_obj", "build9_obj", "build1_obj", "kantenr2", "palaeshgah_tanker_2", "oil_dakal_obj"}) {
        make(other);
        run(3);
        EXPECT_DOUBLE_EQ(no_anim, 0) << other;
    }
}

TEST_F(StructuresTest, NoStructurePaysARewardOrRaisesAKillCounter) {
    const char* all[] = {"dakall_obj", "dakal3", "magar1_obj", "magar1_obj1", "build9_obj", "build_green_obj1",
                         "build1_obj", "shelter_obj", "build10_obj", "jarsaghel_obj", "build2_obj", "build7_obj",
                         "tanker_water", "kantenr2", "kantenr3", "build3_obj", "palaeshgah_tanker_1",
                         "palaeshgah_tanker_2", "palaeshgah_tanker_5", "oil_dakal_obj", "dakal_oil"};
    for (auto type : all) {
        const auto t = make(type);
        run(3);
        T(t)->destroy();
        run(1);
    }
    EXPECT_DOUBLE_EQ(coin1.number(), 1000);
    EXPECT_DOUBLE_EQ(coin_give, 0);
    EXPECT_DOUBLE_EQ(score_anime, 0);
    for (double k : {a_tank_des, a_car_des, a_shipe_des, a_air_des, a_us_missle_des, a_truck_des, a_human_des,
                     a_helecop_des})
        EXPECT_DOUBLE_EQ(k, 0);
    EXPECT_DOUBLE_EQ(no_anim, 0);
}

TEST_F(StructuresTest, IntakeByPartner) {
    struct Case {
        const char* structure;
        const char* partner;
        double joon_after;  // one frame of contact
        bool partner_survives;
    };
    const Case cases[] = {
        {"build9_obj", "ter_air", 99, false},      {"shelter_obj", "zed_have_obj", 80, true},
        {"kantenr2", "zed_have_obj", 80, false},   {"build_green_obj1", "bomb", 70, false},
        {"shelter_obj", "bomb", 50, true},         {"build3_obj", "obj_airplane", 50, false},
        {"tanker_water", "ter_air", 100, false},   {"jarsaghel_obj", "bomb", 100, true},
        {"build1_obj", "ter_air", 100, true},      {"oil_dakal_obj", "ter_air", 99, false},
    };
    for (const auto& c : cases) {
        const auto s = make(c.structure);
        const auto p = g().create(500, 500, c.partner)->id();
        run(1);
        ASSERT_TRUE(alive(s)) << c.structure;
        EXPECT_NEAR(T(s)->joon, c.joon_after, 1e-9) << c.structure << " / " << c.partner;
        EXPECT_EQ(alive(p), c.partner_survives) << c.structure << " / " << c.partner;
        if (alive(p)) g().find_id(p)->destroy();
        T(s)->destroy();
        run(1);
    }
}

TEST_F(StructuresTest, BlastColumnsOfTheTable) {
    // One frame of every blast kind at once: each column adds its own amount.
    struct Case {
        const char* structure;
        double lost;
    };
    for (auto c : {Case{"shelter_obj", 8}, Case{"build10_obj", 1}, Case{"build3_obj", 4},
                   Case{"build_green_obj1", 0.8}, Case{"oil_dakal_obj", 0.5}, Case{"kantenr2", 0}}) {
        const auto s = make(c.structure);
        std::vector<std::int64_t> blasts;
        for (auto k : kStructureBlasts) blasts.push_back(g().create(500, 500, k)->id());
        run(1);
        EXPECT_NEAR(100 - T(s)->joon, c.lost, 1e-9) << c.structure;
        for (auto b : blasts) g().find_id(b)->destroy();
        T(s)->destroy();
        run(1);
    }
}

TEST_F(StructuresTest, Build9FallsToAnyBombAtOnceAndOtherwiseStaysARuin) {
    const auto ruin = make("build9_obj", 500, 500);
    const auto blast = g().create(500, 500, "ex2")->id();
    run(150);  // 150 hit points of blast: frame 3, but still standing
    ASSERT_TRUE(alive(ruin));
    EXPECT_EQ(static_cast<int>(T(ruin)->image_index), 3);
    g().find_id(blast)->destroy();
    const auto house = make("build9_obj", 1500, 500);
    touch(house, "bomb");
    EXPECT_FALSE(alive(house));
}

TEST_F(StructuresTest, OilDerrickTakesItsBombsAsDelayedBlasts) {
    const auto derrick = make("oil_dakal_obj");
    auto bomb_and_wait = [&] {
        touch(derrick, "bomb");
        run(6);  // the blast comes within 1 to 4 frames
    };
    bomb_and_wait();
    EXPECT_DOUBLE_EQ(T(derrick)->joon, 70);
    bomb_and_wait();
    EXPECT_DOUBLE_EQ(T(derrick)->joon, 40);
    EXPECT_EQ(static_cast<int>(T(derrick)->image_index), 1);  // 40 is an edge: it keeps frame 1
    // Two bombs within one delay count once.
    g().create(500, 500, "bomb");
    g().create(500, 500, "bomb");
    run(8);
    EXPECT_DOUBLE_EQ(T(derrick)->joon, 10);
    EXPECT_EQ(static_cast<int>(T(derrick)->image_index), 2);
}

TEST_F(StructuresTest, CraneIgnoresBombsAndFallsAfterSixtyOfOtherDamage) {
    const auto crane = make("jarsaghel_obj");
    touch(crane, "bomb", 5);
    EXPECT_DOUBLE_EQ(T(crane)->joon, 100);
    int rounds = 0;
    while (alive(crane) && rounds < 100) touch(crane, "ter_air"), ++rounds;
    EXPECT_EQ(rounds, 61);  // destroyed below 40: after the 61st round
}

TEST_F(StructuresTest, ARocketDestroysAContainerAtOnce) {
    const auto box = make("kantenr3");
    const auto rocket = g().create(500, 500, "racket_obj")->id();
    run(1);
    EXPECT_FALSE(alive(box));
    EXPECT_FALSE(alive(rocket));
}

TEST_F(StructuresTest, ContainersFallUntilTheyRestAndStack) {
    // The ground's top edge lies about 100 px down its picture (near y 1100 here).
    g().create(0, 1000, "t2_obj");
    const auto lower = make("kantenr2", 300, 900);
    const auto upper = make("kantenr3", 300, 700);
    run(200);
    EXPECT_NEAR(T(lower)->y, 1100, 12);
    EXPECT_DOUBLE_EQ(T(lower)->vspeed(), 0);
    // The upper one rests on the lower one's roof, not on the ground.
    EXPECT_LT(T(upper)->y, T(lower)->y - 20);
    EXPECT_DOUBLE_EQ(T(upper)->vspeed(), 0);
}

TEST_F(StructuresTest, HardenedBuildingFallsAtItsNextTimerRunAfterARam) {
    const auto bunker = make("build1_obj");
    const int frame = static_cast<int>(T(bunker)->image_index);
    EXPECT_GE(frame, 0);
    EXPECT_LE(frame, 2);
    const auto jet = g().create(500, 500, "obj_airplane")->id();
    run(1);
    EXPECT_FALSE(alive(jet));
    ASSERT_TRUE(alive(bunker));
    EXPECT_DOUBLE_EQ(T(bunker)->joon, 0);
    run(10);
    EXPECT_FALSE(alive(bunker));
}

TEST_F(StructuresTest, TheWaterTankLetsARammingJetFlyOn) {
    const auto tank = make("tanker_water");
    const auto jet = g().create(500, 500, "obj_airplane")->id();
    run(1);
    EXPECT_TRUE(alive(jet));
    EXPECT_FALSE(alive(tank));  // 100 at once, below 19
}

TEST_F(StructuresTest, ThrownPiecesFlyOffOnceARocketBlastSetsThemOff) {
    const auto pylon = g().create(500, 400, "dakall_barg1")->id();
    run(5);
    EXPECT_DOUBLE_EQ(g().find_id(pylon)->y, 400);
    const auto blast = g().create(500, 400, "racket_ex2")->id();
    run(2);
    g().find_id(blast)->destroy();
    run(3);
    EXPECT_LT(g().find_id(pylon)->y, 400);  // up-left, up or up-right
}

}  // namespace
}  // namespace sortie::test
