// The foot soldiers of the helicopter levels, headless: who fires at whom
// and with which round, what each round and rocket does to what it meets,
// the enemy rocket that homes on the helicopter for its first frames and
// frees its trail when it ends, the allied soldier who falls at his next
// look after a bomb, and the blast throw that kills a soldier once.
#include <gtest/gtest.h>

#include <set>

#include "battle_fixture.hpp"
#include "battlefield/infantry.hpp"
#include "combat/bombs.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "flight/player_helicopter.hpp"

namespace sortie {
namespace {

// Heights grow downward: ground tiles are placed at y 1500 and soldiers are put near kSurface, y
// 1600, so kSurface - 20 is 1580, a little above the surface.
constexpr double kGroundY = 1500;
constexpr double kSurface = kGroundY + 100;

// Tests keep ids between frames and look the instance up again after run(), because a soldier,
// round or rocket may have been destroyed in the meantime.
class HeliInfantryTest : public test::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Both values live outside the game object, so they are set before each test rather than
        // left to the making of a new game.
        joonn = 100;
        speed_p_h_speed = 0;
    }
    // A new game with the room: instances of an earlier test room would
    // otherwise look on.
    void fresh(std::uint64_t seed = 1) {
        // The order matters: room() adds its room to whatever game g() returns, so the new game
        // has to be in place, with its assets loaded, before the room starts.
        make_game(seed);
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        room();
    }
    void room(std::vector<PlacedInstance> placed = {}) {
        std::vector<PlacedInstance> all;
        // Eight tiles at steps of 512 reach from x 0 to 4096, the width given to the room below,
        // so a soldier has ground wherever a case puts him.
        for (int i = 0; i < 8; ++i) all.push_back({"t2_obj", "", i * 512.0, kGroundY, {{"sprite", "t2_flat_sp"}}});
        all.insert(all.end(), placed.begin(), placed.end());
        // The number keeps names apart when one test builds several rooms in the same game.
        const std::string name = "heli_inf_room" + std::to_string(rooms_++);
        add_room(name, all, 4096, 2200);
        start(name);
    }
    // Gives back an id, or -1 if nothing was created. An id can still be asked about after the
    // instance has gone, which a pointer can't.
    std::int64_t make(const std::string& kind, double x, double y) {
        Instance* i = g().create(x, y, Kind::find(kind));
        return i ? i->id() : -1;
    }
    Instance* find(std::int64_t id) { return g().find_id(id); }
    // The instance must still exist, since the result of find() is used without a check. Call it
    // before the frame that may end the instance, or after asserting that it is there.
    double joon(std::int64_t id) { return joon_of(*find(id)); }
    // Every instance of `kind` seen over `frames` frames, by id.
    std::size_t watch(const char* kind, int frames) {
        // A set counts a round once however many frames it flies. A round that both appears and
        // ends within one run(1) is not seen, because the look comes after the frame.
        std::set<std::int64_t> seen;
        for (int i = 0; i < frames; ++i) {
            run(1);
            for (Instance* r : g().all(Kind::find(kind))) seen.insert(r->id());
        }
        return seen.size();
    }
    // Counts the rooms made by this fixture object, for the names in room().
    int rooms_ = 0;
};

// On the ground, 90 frames of walking move nobody out of or into range, so
// each case shows only whom a soldier sees.
TEST_F(HeliInfantryTest, EachSideFiresItsOwnRoundOnlyAtWhatIsInRange) {
    struct Case {
        const char* shooter;
        const char* other;  // nullptr: alone
        double gap;         // the other's x from the shooter
        const char* round;
        bool fires;
    };
    // The cases bracket the ranges: a soldier is fired at from 700 but not from 1400, the
    // helicopter from 150 but not from 1500. The fifth row repeats the third with the round meant
    // for the helicopter, to show that a soldier in range does not draw that one.
    const Case cases[] = {
        {"irag_soljer1", "hilecopter_obj", 150, "ter12_hile_human", true},
        {"irag_soljer1", "hilecopter_obj", 1500, "ter12_hile_human", false},
        {"irag_soljer1", "iranian_soljer", 700, "ter12_hile_human_iran", true},
        {"irag_soljer1", "iranian_soljer", 1400, "ter12_hile_human_iran", false},
        {"irag_soljer1", "iranian_soljer", 700, "ter12_hile_human", false},
        {"iranian_soljer", "irag_soljer1", -700, "iran_ter", true},
        {"iranian_soljer", "tank2_obj", -700, "iran_ter", true},
        {"iranian_soljer", "irag_soljer1", -1400, "iran_ter", false},
        {"iranian_soljer", nullptr, 0, "iran_ter", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + " / " + (c.other ? c.other : "alone") + " at " +
                     std::to_string(c.gap) + ": " + c.round);
        // A new game for each case, so a soldier from the previous case cannot serve as a target
        // in this one.
        fresh();
        make(c.shooter, 2000, kSurface - 20);
        // The gap is signed: -700 puts the other at x 1300, to the left of the shooter, and 1500
        // puts him at 3500, still inside the 4096 wide room.
        if (c.other) make(c.other, 2000 + c.gap, kSurface - 20);
        const std::size_t n = watch(c.round, 90);
        if (c.fires) EXPECT_GT(n, 0u);
        else EXPECT_EQ(n, 0u);
    }
}

// Round and victim are made on the same spot, high above the ground, so the one frame that follows
// tests their meeting and not the aim or the ground.
TEST_F(HeliInfantryTest, RoundsKillTheOtherSideAtOnceAndEndOnTheirVictim) {
    struct Case {
        const char* round;
        const char* victim;
        bool kills;
    };
    const Case cases[] = {
        {"iran_ter", "irag_soljer1", true},
        {"ter12_hile_human_iran", "iranian_soljer", true},
        {"ter_tr_hile_human1", "iranian_soljer", true},
        {"ter12_hile_human", "iranian_soljer", false},
        {"iran_ter", "iranian_soljer", false},
        {"ter12_hile_human_iran", "irag_soljer1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.round) + " on " + c.victim);
        fresh();
        inactive = 1;
        a_human_des = 0;
        const auto victim = make(c.victim, 2000, 1000);
        const auto round = make(c.round, 2000, 1000);
        // Stops the round where it was made. With its own speed it could leave the victim before
        // contact is tested.
        find(round)->motion_set(0, 0);
        run(1);
        // Checks both directions: where kills is false the victim has to be there still. What
        // becomes of the round is checked just for the killing pairs.
        EXPECT_EQ(find(victim) == nullptr, c.kills);
        if (c.kills) { EXPECT_EQ(find(round), nullptr) << "the round ends on him"; }
        // One soldier's round killing another is no kill of the player's.
        EXPECT_DOUBLE_EQ(a_human_des, 0);
        // The pause is a global, so it is lifted before the next case or test begins.
        inactive = 0;
    }
}

TEST_F(HeliInfantryTest, RocketsCostWhatTheyMeet) {
    struct Case {
        const char* rocket;
        const char* partner;
        // For a partner who survives, the loss must lie between lo and hi. The value 101 in both
        // is a marker, chosen above the largest loss listed, that selects the other branch below.
        double lo, hi;  // the partner's loss; above 100: the partner is gone
        bool rocket_ends;
    };
    const Case cases[] = {
        {"character_ract_obj1", "hilecopter_obj", 30, 100, true},
        {"iran_ract_obj", "hilecopter_obj", 30, 100, true},
        {"iran_ract_obj", "irag_soljer1", 101, 101, true},
        {"iran_ract_obj", "tank2_obj", 40, 100, true},
        {"character_ract_obj1", "irag_soljer1", 0, 0, false},
        {"character_ract_obj1", "iranian_soljer", 0, 0, false},
    };
    // The bounds have to hold under several random sequences, so the whole table is run once per
    // seed.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.rocket) + " on " + c.partner + ", seed " + std::to_string(seed));
            fresh(seed);
            inactive = 1;  // the guided rocket holds where it is while paused
            a_human_des = 0;
            const auto partner = make(c.partner, 2000, 1000);
            run(1);
            // Read after one frame of life, so the loss is the rocket's work alone: a partner at
            // 100 before and 70 after has lost 30.
            const double before = joon(partner);
            // The partner may have shifted in that frame, so the rocket is put at his present
            // position instead of at 2000, 1000.
            const auto rocket = make(c.rocket, find(partner)->x, find(partner)->y);
            find(rocket)->motion_set(0, 0);
            run(1);
            EXPECT_EQ(find(rocket) == nullptr, c.rocket_ends);
            if (c.lo > 100) {
                inactive = 0;
                run(1);  // he falls in his own end of frame, unpaused
                EXPECT_EQ(find(partner), nullptr);
                EXPECT_DOUBLE_EQ(a_human_des, 0) << "a soldier's rocket makes no kill of the player's";
            } else {
                ASSERT_NE(find(partner), nullptr);
                const double loss = before - joon(partner);
                EXPECT_GE(loss, c.lo - 1e-9);
                EXPECT_LE(loss, c.hi + 1e-9);
                if (std::string(c.partner) == "hilecopter_obj") {
                    // The range alone would accept a loss of 45. The helicopter loses one of three
                    // fixed amounts, so these are checked as well.
                    EXPECT_TRUE(approx_eq(loss, 30) || approx_eq(loss, 60) || approx_eq(loss, 100)) << loss;
                }
            }
            inactive = 0;
        }
    }
}

TEST_F(HeliInfantryTest, TheEnemyRocketHomesForTenFramesThenFliesStraightAndFreesItsTrail) {
    room();
    // The helicopter stands on the ground down and to the left.
    make("hilecopter_obj", 1000, kSurface - 10);
    run(20);
    const auto rocket = make("character_ract_obj1", 2000, 900);
    auto* r = dynamic_cast<InfantryRocket*>(find(rocket));
    ASSERT_NE(r, nullptr);
    // The trail's number is kept apart from the rocket, because the last check asks about the
    // trail when the rocket no longer exists.
    const int trail = r->trail_system();
    ASSERT_GE(trail, 0);
    run(10);
    r = dynamic_cast<InfantryRocket*>(find(rocket));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->on, 1);
    EXPECT_NEAR(r->speed(), 20, 1e-6);
    // Directions run counterclockwise, with 180 to the left and 270 straight down. From 2000, 900
    // to the helicopter's starting place at 1000, 1590 the way is 1000 left and 690 down, about
    // 215 degrees.
    EXPECT_GT(r->direction(), 180) << "it has turned toward the helicopter";
    EXPECT_LT(r->direction(), 270);
    EXPECT_GT(g().particles().particle_count(trail), 0);
    const double dir = r->direction();
    run(20);
    r = dynamic_cast<InfantryRocket*>(find(rocket));
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->direction(), dir, 1e-6) << "no steering after frame 10";
    // The limit of 900 frames makes a rocket that never ends fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 900 && find(rocket); ++i) run(1);
    EXPECT_EQ(find(rocket), nullptr);
    EXPECT_FALSE(g().particles().system_exists(trail));
}

TEST_F(HeliInfantryTest, TheAlliedRocketFliesLeftWhateverTheHelicopterDoes) {
    room();
    // The helicopter is put to the right of the rocket on purpose: a homing rocket would turn
    // right and down toward it, out of the range checked below.
    make("hilecopter_obj", 3000, kSurface - 10);
    run(20);
    const auto rocket = make("iran_ract_obj", 2000, 900);
    run(5);
    auto* r = dynamic_cast<InfantryRocket*>(find(rocket));
    ASSERT_NE(r, nullptr);
    EXPECT_GE(r->direction(), 135 - 1e-6);
    // From 135 to 180 is anywhere between diagonally up to the left and level to the left.
    EXPECT_LE(r->direction(), 180 + 1e-6);
    EXPECT_NEAR(r->speed(), 25, 1e-6);
    EXPECT_LT(r->trail_system(), 0) << "no trail";
}

TEST_F(HeliInfantryTest, TheHelicopterLevelSoldierWalksOnWhileHeFires) {
    room();
    make("hilecopter_obj", 1400, kSurface - 10);
    const auto id = make("irag_soljer1", 1000, kSurface - 20);
    const std::size_t rounds = watch("ter12_hile_human", 90);
    auto* s = dynamic_cast<Soldier*>(find(id));
    ASSERT_NE(s, nullptr);
    EXPECT_GT(rounds, 0u);
    EXPECT_EQ(s->rr, 1);
    EXPECT_GT(s->hspeed(), 0.55);
    EXPECT_LT(s->hspeed(), 1.05) << "about 0.8 a frame";
    // At 0.8 a frame, 90 frames carry him about 72 pixels, from 1000 to about 1072. A soldier who
    // stopped for a good part of the time to fire would not pass 1040.
    EXPECT_GT(s->x, 1040);
}

TEST_F(HeliInfantryTest, AnAlliedSoldierHitByABombFallsAtHisNextLook) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        fresh(seed);
        inactive = 1;
        a_human_des = 0;
        const auto id = make("iranian_soljer", 2000, 1000);
        run(12);
        const auto bomb = make("bomb", 2000, 1000);
        find(bomb)->motion_set(0, 0);
        // With motion and gravity both at zero the bomb stays on the soldier for the frame in
        // which they meet.
        find(bomb)->gravity = 0;
        run(1);
        ASSERT_NE(find(id), nullptr) << "not at once";
        // His hit points are already used up although he still stands: the damage comes with the
        // bomb, his end with a later check of his own.
        EXPECT_LE(joon(id), 0);
        // Starts at 1 for the frame already run with the bomb. The loop gives up at 40, past the
        // permitted 31, so a soldier who never falls is reported.
        int frames = 1;
        while (find(id) && frames < 40) run(1), ++frames;
        EXPECT_LE(frames, 31);
        EXPECT_EQ(find(id), nullptr);
        run(10);
        EXPECT_DOUBLE_EQ(a_human_des, 0) << "an ally's death is no kill of the player's";
        inactive = 0;
    }
}

TEST_F(HeliInfantryTest, ABlastThrowsAnEnemySoldierWhoDiesLaterCountedOnce) {
    struct Case {
        const char* kind;
        double points;
    };
    // Both kinds add one to the kill counter, but just the first brings points, so counter and
    // score are checked apart.
    for (const Case c : {Case{"soljer_normal1", 3}, Case{"irag_soljer1", 0}}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.kind) + " seed " + std::to_string(seed));
            fresh(seed);
            a_human_des = 0, score_anime = 0;
            const auto id = make(c.kind, 1000, kSurface - 20);
            run(5);
            make("ex5_obj", 1000, kSurface - 20);
            run(1);
            ASSERT_NE(find(id), nullptr);
            // The blast marks him at once through this field while he is still alive. His end
            // follows 15 to 25 frames after the blast was made.
            EXPECT_EQ(dynamic_cast<Soldier*>(find(id))->enabel, 1);
            int frames = 1;
            while (find(id) && frames < 60) run(1), ++frames;
            EXPECT_GE(frames, 15);
            EXPECT_LE(frames, 25);
            // Further frames after his end give a second count time to show; the counter must
            // still read 1.
            run(20);
            EXPECT_DOUBLE_EQ(a_human_des, 1);
            EXPECT_DOUBLE_EQ(score_anime, c.points);
        }
    }
}

}  // namespace
}  // namespace sortie
