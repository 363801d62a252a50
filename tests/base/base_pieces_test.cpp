// The main items and the symbols: what each weapon takes from them, their
// damage stages, the targets counter, and how they end in an attack and in
// the editor.
#include <gtest/gtest.h>

#include "base/emblems.hpp"
#include "base/main_buildings.hpp"
#include "engine/particles.hpp"
#include "piece_fixture.hpp"

namespace sortie::test {
namespace {

class BasePiecesTest : public PieceFixture {
protected:
    // Lets a piece fall onto the ground and stand.
    std::int64_t standing(const char* type, double x = 1000) {
        const auto id = make(type, x, 200);
        run(15);
        return id;
    }
    // A partner that overlaps the piece for one frame, then goes.
    std::int64_t touch(std::int64_t piece, const char* partner) {
        Instance* at = I(piece);
        const auto p = g().create(at->x, at->y - 10, partner)->id();
        run(1);
        if (Instance* i = I(p)) {
            i->destroy();
            return p;
        }
        return 0;  // the piece removed it
    }
};

TEST_F(BasePiecesTest, WhatEachContactTakes) {
    open(false);
    struct Case {
        const char* piece;
        const char* partner;
        double lo, hi;  // hit points taken in one frame of contact
        bool partner_removed;
    };
    // A derived type stands beside its base type: they share every contact.
    const Case cases[] = {
        {"M_1", "bomb", 0.1, 0.1, false},          {"M_7", "bomb", 0.1, 0.1, false},
        {"M_1", "ex5_obj", 0.5, 5, false},         {"M_1", "obj_airplane", 50, 50, true},
        {"M_9", "ter_air", 0.5, 0.5, true},        {"M_1", "racket_obj", 20, 20, true},
        {"M_1", "racket_hdaet_obj", 50, 50, true}, {"M_4", "mig23_obj", 100, 100, true},
        {"N_1", "ex5_obj", 1, 1, false},           {"N_6", "ex5_obj", 1, 1, false},
        {"N_1", "obj_airplane", 100, 100, true},   {"N_3", "mig23_obj", 100, 100, true},
        {"N_1", "ter_air", 0.5, 0.5, true},        {"N_1", "racket_obj", 0.1, 0.1, false},
    };
    for (const Case& c : cases) {
        const auto id = standing(c.piece);
        const double before = P(id)->joon;
        const bool kept = touch(id, c.partner) != 0;
        const double taken = before - P(id)->joon;
        EXPECT_GE(taken, c.lo - 1e-9) << c.piece << " / " << c.partner;
        EXPECT_LE(taken, c.hi + 1e-9) << c.piece << " / " << c.partner;
        if (c.partner_removed) { EXPECT_FALSE(kept) << c.piece << " / " << c.partner; }
        I(id)->destroy();
        run(1);
    }
}

TEST_F(BasePiecesTest, MainItemsAreOneClassForWeaponsAndSymbolsAnother) {
    open(false);
    const auto station = make("M_11"), symbol = make("N_10");
    EXPECT_TRUE(I(station)->is(Kind::find("M_1")));
    EXPECT_FALSE(I(symbol)->is(Kind::find("M_1")));
    EXPECT_TRUE(I(symbol)->is(Kind::find("N_1")));
    EXPECT_EQ(g().nearest(0, 0, Kind::find("M_1"))->id(), station);
}

TEST_F(BasePiecesTest, FallsOntoTheGroundAndStaysThere) {
    open(false);
    const auto id = make("M_5", 1000, 100);
    run(1);
    EXPECT_NEAR(I(id)->y, 120, 1e-9);  // 20 px a frame
    run(40);
    const double rest = I(id)->y;
    EXPECT_NEAR(rest, kGroundY, 6);  // the flat ground's surface
    run(30);
    EXPECT_DOUBLE_EQ(I(id)->y, rest);
}

TEST_F(BasePiecesTest, CountedThreeFramesInOnceAndOutOnce) {
    open(false);
    const auto id = make("M_3");
    run(2);
    EXPECT_DOUBLE_EQ(no_anim, 0);
    run(1);
    EXPECT_DOUBLE_EQ(no_anim, 1);
    I(id)->destroy();
    run(1);
    EXPECT_DOUBLE_EQ(no_anim, 0);
    // Gone before its count: it takes nothing it never added.
    const auto early = make("M_2");
    run(1);
    I(early)->destroy();
    run(5);
    EXPECT_DOUBLE_EQ(no_anim, 0);
    // Symbols are never counted.
    make("N_2");
    run(5);
    EXPECT_DOUBLE_EQ(no_anim, 0);
}

TEST_F(BasePiecesTest, BroughtToOneItGoesAtTheNextTenFrameTickNotAtOnce) {
    open(false);
    for (const char* type : {"M_1", "N_1"}) {
        const auto id = make(type);
        P(id)->joon = 1;
        run(9);
        EXPECT_TRUE(alive(id)) << type;
        run(1);
        EXPECT_FALSE(alive(id)) << type;
    }
    const auto sturdy = make("M_1");
    P(sturdy)->joon = 1.5;
    run(30);
    EXPECT_TRUE(alive(sturdy));
}

TEST_F(BasePiecesTest, SmokeBelowSixtyAndInFrontToo_BelowForty) {
    open(false);
    struct Case {
        double joon;
        int behind, front;
    };
    for (Case c : {Case{50, 1, 0}, {30, 1, 1}, {40, 0, 0}, {60, 0, 0}, {80, 0, 0}}) {
        g().particles().clear_effects();
        const auto id = make("M_8");
        P(id)->joon = c.joon;
        run(10);  // the first tick
        const int front = g().particles().particle_count(ParticleWorld::kEffectsAbove);
        const int behind = g().particles().particle_count(ParticleWorld::kEffectsBelow);
        EXPECT_EQ(behind > 0, c.behind > 0) << c.joon;
        EXPECT_EQ(front > 0, c.front > 0) << c.joon;
        I(id)->destroy(false);
        run(1);
    }
}

TEST_F(BasePiecesTest, AMainItemExplodesAndASymbolOnlyBreaks) {
    open(false);
    const auto item = standing("M_3");
    run(3);
    const double counted = no_anim;
    const std::size_t before = sounds();
    const int objects = g().instance_count();
    I(item)->destroy();
    run(1);
    EXPECT_GT(sounds(), before);  // its explosion, and whatever its bursts sound
    EXPECT_DOUBLE_EQ(no_anim, counted - 1);
    EXPECT_EQ(count("part_ex"), 3);  // the powerhouse blows out both sides
    // Debris, and the two burst objects (a fire may stand for one of them).
    EXPECT_GE(g().instance_count() - (objects - 1), 4);

    g().destroy_all(Kind::find("part_ex"), false);
    run(60);
    const auto symbol = standing("N_5", 2000);
    const std::size_t quiet = sounds();
    const double count_before = no_anim;
    const int left = g().instance_count();
    I(symbol)->destroy();
    run(1);
    EXPECT_EQ(sounds(), quiet);
    EXPECT_DOUBLE_EQ(no_anim, count_before);
    EXPECT_EQ(count("part_ex"), 4);
    EXPECT_EQ(g().instance_count(), left - 1 + 4);  // only its debris
}

TEST_F(BasePiecesTest, MainItemsPushEachOtherApartByTheirOwnSteps) {
    open(false);
    const auto a = standing("M_1", 1000), c = standing("M_5", 3000);
    I(a)->x = 1990, I(c)->x = 2000;
    const double ax = I(a)->x, cx = I(c)->x;
    run(1);
    EXPECT_DOUBLE_EQ(I(a)->x, ax - 6);
    EXPECT_DOUBLE_EQ(I(c)->x, cx + 2);
}

TEST_F(BasePiecesTest, PastTheRoomEdgeAMainItemIsDestroyedButTheStationIsNot) {
    open(false);
    const auto gas = make("M_1", -20), station = make("M_11", -20);
    run(1);
    EXPECT_FALSE(alive(gas));
    EXPECT_TRUE(alive(station));
}

}  // namespace
}  // namespace sortie::test
