// The defences, the passive pieces, the cars and the train: their prices,
// slots, sizes, hit points and what ends them; when the launchers fire; the
// mountains' ledges; the train's reward; and that every counted piece can be
// brought down so that a base is beaten for three stars.
#include <gtest/gtest.h>

#include "base/base_layout.hpp"
#include "base/defences.hpp"
#include "base/kinds.hpp"
#include "base/moving_pieces.hpp"
#include "base/passive_pieces.hpp"
#include "combat/kinds.hpp"
#include "engine/particles.hpp"
#include "piece_fixture.hpp"

namespace sortie::test {
namespace {

// The attacking jet, with hit points the defences can take.
class JetStandIn : public Target {};

class DefencesTest : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        g().types().add<JetStandIn>("obj_airplane").parent(kinds::kPlayerJetFamily).sprite("spr_box32c");
        hard_level = 1;
        hack_danger = 0;
    }
    std::int64_t standing(const char* type, double x = 1000, int frames = 30) {
        const auto id = make(type, x, 150);
        run(frames);
        return id;
    }
    std::int64_t jet_at(double x, double y) {
        Instance* j = g().create(x, y, "obj_airplane");
        dynamic_cast<Target*>(j)->joon = 1000;
        return j->id();
    }
    // Hits the piece with a weapon on every frame until it is gone; the
    // frames it took, or -1 when it still stands.
    int frames_to_destroy(std::int64_t id, const char* weapon, int limit = 400) {
        for (int f = 1; f <= limit; ++f) {
            Instance* at = I(id);
            if (!at) return f - 1;
            g().create(at->x, at->y - 8, weapon);
            run(1);
            for (Instance* w : g().all(Kind::find(weapon))) w->destroy();
        }
        return I(id) ? -1 : limit;
    }
};

TEST_F(DefencesTest, EachPiecesPriceSlotSizeHitPointsAndWhatEndsIt) {
    struct Case {
        const char* type;
        int price;
        const char* slot;
        double editor_size;
        double hp;
        const char* ends_it;  // the weapon that brings it down in an attack
    };
    // clang-format off
    const Case cases[] = {
        {"B_3",  5200, "item9_def",  1.2, 100, "bomb"},
        {"B_4",   100, "item1_def",  1,   100, "ter_air"},
        {"B_5",    50, "item11_def", 1,   100, "ter_air"},
        {"B_6",  5000, "item10_def", 1.5, 100, "racket_obj"},
        {"B_7",  1500, "item7_def",  1,   100, "bomb"},
        {"B_8",  1500, "item4_def",  1,   100, "racket_obj"},
        {"B_9",  3000, "item3_def",  1,   100, "bomb"},
        {"B_10", 1500, "item2_def",  1,   100, "ex5_obj"},
        {"B_11", 5000, "item5_def",  1.3, 100, "racket_obj"},
        {"B_12", 2000, "item6_def",  1,   100, "racket_obj"},
        {"B_13", 1500, "item8_def",  1.2, 150, "racket_obj"},
        {"T_5",    70, "item_other5", 1,  100, "racket_obj"},
        {"T_6",    80, "item_other6", 1.3, 100, "racket_obj"},
    };
    // clang-format on
    open(true);
    for (const Case& c : cases) {
        const double reserved = save_item;
        const auto id = make(c.type);
        run(1);
        EXPECT_EQ(P(id)->kind().price, c.price) << c.type;
        EXPECT_EQ(P(id)->kind().slot_name, c.slot) << c.type;
        EXPECT_DOUBLE_EQ(save_item - reserved, c.price) << c.type;
        EXPECT_DOUBLE_EQ(I(id)->image_xscale, c.editor_size) << c.type;
        I(id)->destroy();
        run(1);
        EXPECT_DOUBLE_EQ(save_item, reserved) << c.type;
    }
    for (const Case& c : cases) {
        open(false);
        const auto id = standing(c.type);
        ASSERT_TRUE(alive(id)) << c.type;
        EXPECT_DOUBLE_EQ(P(id)->joon, c.hp) << c.type;
        EXPECT_GE(frames_to_destroy(id, c.ends_it), 0) << c.type << " survives " << c.ends_it;
    }
}

TEST_F(DefencesTest, BombsDoNotTouchTheGunNestWhileOneEndsTheFlakGun) {
    open(false);
    const auto nest = standing("B_8", 800), gun = standing("B_7", 1400);
    EXPECT_EQ(frames_to_destroy(gun, "bomb", 1), 1);
    EXPECT_EQ(frames_to_destroy(nest, "bomb", 20), -1);
    EXPECT_DOUBLE_EQ(P(nest)->joon, 100);
    // Two frames of one jet round take 6 from the flak gun.
    const auto gun2 = standing("B_7", 2000);
    const auto round = g().create(I(gun2)->x, I(gun2)->y - 8, "ter_air")->id();
    run(2);
    EXPECT_TRUE(alive(round));
    EXPECT_DOUBLE_EQ(P(gun2)->joon, 94);
}

TEST_F(DefencesTest, TheLauncherFiresOnlyWithItsTargetInRange) {
    struct Case {
        const char* type;
        const char* missile;
        double jet_gap;  // between the jet's box and the piece's
        int frames;
        bool fires;
    };
    const Case cases[] = {
        {"B_10", "havak_miss", 400, 60, true},   {"B_10", "havak_miss", 760, 200, false},
        {"B_11", "pantrs_miss1", 400, 100, true}, {"B_11", "pantrs_miss1", 900, 300, false},
    };
    for (const Case& c : cases) {
        open(false);
        const auto id = standing(c.type, 1000, 5);
        Instance* p = I(id);
        // On the side it drives away from.
        jet_at(p->bbox().left - c.jet_gap - 16, p->y - 40);
        run(c.frames);
        EXPECT_EQ(count(c.missile) > 0, c.fires) << c.type << " at " << c.jet_gap;
    }
    // Without a jet nothing leaves, however long it waits.
    open(false);
    standing("B_10", 1000, 200);
    EXPECT_EQ(count("havak_miss"), 0);
}

TEST_F(DefencesTest, TheLauncherAimsAtTheGuidedMissileWhenTheJetIsOutOfRange) {
    open(false);
    const auto id = standing("B_10", 1000, 5);
    jet_at(5000, 100);
    g().create(I(id)->x + 300, I(id)->y - 200, "racket_hdaet_obj");
    run(40);
    EXPECT_EQ(count("havak_miss"), 1);
    // Five in the magazine, whatever they were fired at.
    run(30 * 8);
    EXPECT_EQ(dynamic_cast<Defence*>(I(id))->ter_no, 0);
}

TEST_F(DefencesTest, TheBallisticLauncherFiresItsFastMissileOnlyWhileAJetFlies) {
    open(false);
    standing("B_3", 1000, 400);
    EXPECT_EQ(count("zed_have_obj"), 0);
    open(false);
    standing("B_3", 1000, 5);
    jet_at(4000, 100);
    run(200 + 30 + 19 + 60 + 5);
    EXPECT_EQ(count("zed_have_obj"), 1);
}

TEST_F(DefencesTest, HiddenMissilesWakeEachByItsOwnDistance) {
    open(false);
    const auto id = standing("B_9", 1000, 40);
    const auto jet = jet_at(1600, 200);
    run(20);
    for (Instance* m : g().all(Kind::find("pantrs_miss_ground")))
        EXPECT_EQ(dynamic_cast<BaseMissile*>(m)->activ, 0);
    I(jet)->x = I(id)->x + 200;
    I(jet)->y = I(id)->y - 100;
    run(2);
    int awake = 0;
    for (Instance* m : g().all(Kind::find("pantrs_miss_ground"))) awake += dynamic_cast<BaseMissile*>(m)->activ;
    EXPECT_EQ(awake, 2);
}

TEST_F(DefencesTest, ABalloonBurstsNearTheJetAndCostsItTwenty) {
    open(false);
    make("B_5", 1000, 200);
    make("B_5", 1100, 200);
    const auto jet = jet_at(1050, 450);
    run(1);
    EXPECT_EQ(count("B_5"), 0);
    EXPECT_GE(count("ter_top"), 1);
    EXPECT_NEAR(dynamic_cast<Target*>(I(jet))->joon, 1000 - 40, 6 * 20);  // fragments may graze it too
    EXPECT_LE(dynamic_cast<Target*>(I(jet))->joon, 960);
}

TEST_F(DefencesTest, TheJammerShowsStaticNearTheJetAndItsOwnNoiseStopsWithIt) {
    open(false);
    const auto a = standing("B_6", 1000), b = standing("B_6", 1300);
    const auto jet = jet_at(1150, 100);
    run(2);
    EXPECT_EQ(count("nois_def_obj"), 2);
    I(jet)->x = 3000;
    run(2);
    EXPECT_EQ(count("nois_def_obj"), 0);
    EXPECT_TRUE(alive(a) && alive(b));
    // A player can silence it.
    I(jet)->x = 1150;
    run(2);
    EXPECT_GE(frames_to_destroy(a, "racket_obj"), 0);
    EXPECT_EQ(count("nois_def_obj"), 1);
}

TEST_F(DefencesTest, EveryCountedPieceCountsOnceAndCanBeBroughtDown) {
    // A base of each kind: the counter rises by its counted pieces and is back
    // at 0, three stars, once weapons have brought them all down.
    const std::vector<std::vector<const char*>> bases = {
        {"B_3", "B_10", "B_11"}, {"T_5", "T_6"}, {"M_11"}, {"B_7", "B_8", "B_12", "B_13", "B_4", "B_6", "B_9"},
    };
    const std::vector<int> counted = {3, 2, 2, 0};
    for (std::size_t b = 0; b < bases.size(); ++b) {
        open(false);
        no_anim = 0;
        std::vector<std::int64_t> ids;
        double x = 600;
        for (const char* t : bases[b]) ids.push_back(make(t, x += 700, 150));
        run(10);
        EXPECT_DOUBLE_EQ(no_anim, counted[b]) << b;
        for (auto id : ids)
            if (alive(id)) frames_to_destroy(id, "ex5_obj");
        for (Instance* t : g().all(Kind::find("obj_tran1"))) frames_to_destroy(t->id(), "ex5_obj");
        run(15);
        EXPECT_DOUBLE_EQ(no_anim, 0) << b;
    }
}

TEST_F(DefencesTest, TheLocomotivePaysTwentyOneWhileTheGuardIsOpenAndTheWagonsNothing) {
    for (double guard : {0.0, 1.0}) {
        open(false);
        hack_danger = guard;
        coin1 = 1000;
        coin_give = 0;
        make("obj_tran1", 1000, 200);
        run(5);
        EXPECT_EQ(count("obj_tran6"), 1);
        EXPECT_DOUBLE_EQ(no_anim, 1);
        for (Instance* w : g().all(Kind::find("obj_tran3"))) w->destroy();
        run(1);
        EXPECT_DOUBLE_EQ(coin1.number(), 1000);
        g().first(Kind::find("obj_tran1"))->destroy();
        run(1);
        EXPECT_DOUBLE_EQ(no_anim, 0);
        EXPECT_DOUBLE_EQ(coin1.number(), guard == 0 ? 1021 : 1000);
        EXPECT_DOUBLE_EQ(coin_give, guard == 0 ? 21 : 0);
    }
}

TEST_F(DefencesTest, TheTrainLeavesOnTheRightAndComesBackOnTheLeft) {
    open(false);
    Instance* loco = g().create(TrainCar::kWrapX + 5, 200, "obj_tran1");
    const auto id = loco->id();
    run(1);
    EXPECT_LT(I(id)->x, 0);
    run(1);
    EXPECT_NEAR(g().first(Kind::find("obj_tran2"))->x, I(id)->x - 185, 5.01);
}

TEST_F(DefencesTest, ALargeMountainsLedgeCarriesTheGunNest) {
    open(false);
    const auto hill = standing("K_1", 1000, 60);
    const Instance* ledge = g().first(Kind::find(kinds::kLedge));
    ASSERT_NE(ledge, nullptr);
    EXPECT_NEAR(ledge->x, I(hill)->x + 159, 1e-9);
    const double ledge_top = ledge->y;
    const auto nest = make("B_8", ledge->x, ledge_top - 120);
    run(120);
    EXPECT_NEAR(I(nest)->y, ledge_top, 4);
    EXPECT_LT(I(nest)->y, kGroundY - 60);
    // Trashing the mountain in the editor takes its ledges with it.
    I(hill)->destroy();
    run(1);
    EXPECT_EQ(count(std::string(kinds::kLedge).c_str()), 0);
}

TEST_F(DefencesTest, PassivePiecesStandUnharmedAndUncounted) {
    open(false);
    for (const char* t : {"F_1", "K_2", "K_7", "T_1", "T_7", "T_10", "T_11"}) {
        const auto id = standing(t, 1000, 60);
        EXPECT_LT(std::fabs(I(id)->vspeed()) + I(id)->gravity, 5) << t;
        for (const char* w : {"bomb", "racket_obj", "ex5_obj", "ter_air"}) EXPECT_EQ(frames_to_destroy(id, w, 10), -1) << t;
        EXPECT_DOUBLE_EQ(no_anim, 0) << t;
        I(id)->destroy();
        run(1);
    }
}

// Fences set down on one another ease apart, two pixels a frame each, away
// from the other; a fence meets nothing but its own kind.
TEST_F(DefencesTest, FencesSetOnOneAnotherEaseApartTwoPixelsAFrame) {
    open(false);
    const auto left = standing("T_10", 1000, 1);
    const auto right = make("T_10", 1004, I(left)->y);
    const double lx = I(left)->x, rx = I(right)->x;
    run(1);
    EXPECT_DOUBLE_EQ(I(left)->x, lx - 2);
    EXPECT_DOUBLE_EQ(I(right)->x, rx + 2);
    // A lone fence stays where it stands.
    I(right)->destroy();
    run(1);
    const double alone = I(left)->x;
    run(5);
    EXPECT_DOUBLE_EQ(I(left)->x, alone);
}

TEST_F(DefencesTest, AFlagDrawnFromItsSlotFacesLeftAndIsCountedNowhere) {
    open(true);
    const auto id = make("F_3", 1000, 200);
    for (int i = 0; i < 3; ++i) {
        move(0, 300 + i, 200);
        if (i == 0) down(0, 300, 200);
        run(1);
    }
    up(0, 303, 200);
    run(40);
    EXPECT_DOUBLE_EQ(I(id)->image_xscale, -1);
    EXPECT_DOUBLE_EQ(no_anim, 0);
}

// While its launcher is up the ballistic launcher shows the inset view 4 in
// its corner, in place of the guided missile's view 7, and hides it again
// when the launcher comes down.
TEST_F(DefencesTest, TheBallisticLauncherShowsItsInsetWhileRaised) {
    open(false);
    const auto id = standing("B_3", 1000, 5);
    jet_at(4000, 100);
    g().view(7).visible = true;
    EXPECT_FALSE(g().view(4).visible);
    run(200 + 30 + 5);  // start, then raised
    EXPECT_TRUE(g().view(4).visible);
    EXPECT_DOUBLE_EQ(g().view(4).port_x, 40);
    EXPECT_DOUBLE_EQ(g().view(4).port_y, 170);
    EXPECT_FALSE(g().view(7).visible);
    run(19 + 60 + 20);  // held, fired, lowered
    EXPECT_FALSE(g().view(4).visible);
    // The next raise, 300 to 500 frames on; the launcher destroyed while it is up.
    for (int f = 0; f < 600 && !g().view(4).visible; ++f) run(1);
    ASSERT_TRUE(g().view(4).visible);
    I(id)->destroy();
    EXPECT_FALSE(g().view(4).visible);
}

// The fixed guns have no damage stages: worn down they neither smoke nor
// stand disabled. The ballistic launcher beside them does both.
TEST_F(DefencesTest, FixedGunsShowNoDamageStages) {
    struct Case {
        const char* type;
        bool stages;
    };
    for (const Case c : {Case{"B_7", false}, Case{"B_8", false}, Case{"B_3", true}}) {
        for (const double joon : {50.0, 30.0}) {
            SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(joon));
            open(false);
            const auto id = standing(c.type, 1000, 5);
            g().particles().clear_effects();
            dynamic_cast<Defence*>(I(id))->joon = joon;
            int smoke = 0;
            for (int f = 0; f < 60; ++f) {
                run(1);
                smoke = std::max(smoke, g().particles().particle_count(ParticleWorld::kEffectsBelow));
            }
            ASSERT_NE(I(id), nullptr);
            EXPECT_EQ(smoke > 0, c.stages);
            EXPECT_EQ(dynamic_cast<Defence*>(I(id))->fals, c.stages && joon < 40 ? 1 : 0);
        }
    }
}

// The soldier: the jet's shock ring takes 20 a frame and stops him; a jet
// that touches him knocks him down and flies on, with no blast at the jet.
TEST_F(DefencesTest, TheSoldierFeelsTheShockRingAndAJetTouchingHimMakesNoBlast) {
    open(false);
    auto id = standing("B_4", 1000, 30);
    ASSERT_NE(I(id), nullptr);
    g().create(I(id)->x, I(id)->y, "moj_obj");
    run(1);
    ASSERT_NE(I(id), nullptr);
    EXPECT_DOUBLE_EQ(dynamic_cast<Defence*>(I(id))->joon, 80);
    EXPECT_DOUBLE_EQ(I(id)->speed(), 0);

    open(false);
    id = standing("B_4", 1000, 30);
    const auto jet = jet_at(I(id)->x, I(id)->y);
    run(1);
    for (auto blast : {"ex2", "ex2_obj", "ex3_obj", "ex4_obj", "ex5_obj"}) EXPECT_EQ(count(blast), 0) << blast;
    ASSERT_NE(I(jet), nullptr) << "the jet flies on";
    EXPECT_DOUBLE_EQ(dynamic_cast<Target*>(I(jet))->joon, 1000);
    run(2);
    EXPECT_FALSE(alive(id)) << "he goes at his next step";
}

// A rebuilt piece is made in the base's drawing order, and what its own
// creation sets stays: the fighting pieces in front of the scenery, the
// trees behind (160), the main items in the base's order.
TEST_F(DefencesTest, ARebuiltPieceKeepsTheDepthItsCreationGives) {
    open(false);
    const RebuildResult built = rebuild_base(g(), "M_1:500:500:1:*B_7:900:500:1:*K_7:1300:500:1:*", false);
    ASSERT_TRUE(built.ok);
    ASSERT_EQ(built.built, 3);
    struct Case {
        const char* type;
        double depth;
    };
    for (const Case c : {Case{"M_1", kRebuiltDepth}, Case{"B_7", 90}, Case{"K_7", 160}}) {
        SCOPED_TRACE(c.type);
        Instance* piece = g().first(Kind::find(c.type));
        ASSERT_NE(piece, nullptr);
        EXPECT_DOUBLE_EQ(piece->depth, c.depth);
    }
}

}  // namespace
}  // namespace sortie::test
