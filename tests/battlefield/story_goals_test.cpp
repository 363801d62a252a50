// The story targets, headless: the goal that the jet wins by touching once
// it is the last target, and the reactor, a hardened building that counts,
// which the blasts of its fuel depot bring down.
#include <gtest/gtest.h>

#include "battle_fixture.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "battlefield/structures.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr double kGroundY = 1500;
// y grows downward, so the tests put things above this surface by subtracting from it: the goal at
// kSurface - 190 stands at y 1410.
constexpr double kSurface = kGroundY + 100;

class StoryGoalsTest : public test::BattleFixture {
protected:
    // Eight ground pieces set 512 apart start at x 0 to 3584 and lie along the room's width of
    // 4096. What the test places is created after them in the list.
    void room(std::vector<PlacedInstance> placed) {
        std::vector<PlacedInstance> all;
        for (int i = 0; i < 8; ++i) all.push_back({"t2_obj", "", i * 512.0, kGroundY, {{"sprite", "t2_flat_sp"}}});
        all.insert(all.end(), placed.begin(), placed.end());
        const std::string name = "goal_room" + std::to_string(rooms_++);
        add_room(name, all, 4096, 2200);
        start(name);
    }
    // Hands back the id and not the pointer, because running frames may destroy the instance; a
    // later lookup by id then gives null instead of a dangling pointer.
    std::int64_t make(const char* kind, double x, double y) { return g().create(x, y, Kind::find(kind))->id(); }
    // Null when the instance is gone or is no Target, so a test that is not sure it still stands
    // has to check find_id first.
    Target* target(std::int64_t id) { return dynamic_cast<Target*>(g().find_id(id)); }
    int count(const char* kind) { return g().count(Kind::find(kind)); }
    // GoogleTest builds a new fixture for each test, so this starts at 0 every time and keeps
    // names apart only between rooms of one test.
    int rooms_ = 0;
};

TEST_F(StoryGoalsTest, TouchingTheGoalWinsOnlyOnceItIsTheLastTarget) {
    room({{"obj_airplane", "", 3000, 800, {}}});
    inactive = 1;  // the jet hangs where it is put
    const auto goal = make("alrashid_obj", 1500, kSurface - 190);
    const auto depot = make("object185", 700, kSurface - 28);
    ASSERT_DOUBLE_EQ(no_anim, 2);
    EXPECT_DOUBLE_EQ(target(goal)->joon, 500);
    EXPECT_TRUE(g().find_id(goal)->is(Kind::find("build1_obj"))) << "a hardened building, as a member";

    Instance* jet = g().first(Kind::find("obj_airplane"));
    const auto jet_id = jet->id();
    // Moved over the goal only after both targets are counted, so the ten frames of contact run
    // with the count at 2.
    jet->x = 1500, jet->y = kSurface - 300;
    run(10);
    ASSERT_NE(g().find_id(jet_id), nullptr) << "the goal does not hurt the jet";
    EXPECT_DOUBLE_EQ(no_anim, 2) << "another target is left: nothing happens";
    EXPECT_EQ(dynamic_cast<StoryGoal*>(g().find_id(goal))->p, 0);
    EXPECT_DOUBLE_EQ(target(goal)->joon, 500);

    g().find_id(depot)->destroy();
    ASSERT_DOUBLE_EQ(no_anim, 1);
    // Taken after the depot is gone, so anything its end threw out is in the baseline and the four
    // new pieces must come from the touch.
    const int debris = count("part_ex");
    run(1);
    EXPECT_DOUBLE_EQ(no_anim, 0) << "the touch takes the goal off the count";
    EXPECT_EQ(dynamic_cast<StoryGoal*>(g().find_id(goal))->p, 1);
    EXPECT_GE(count("part_ex"), debris + 4);
    run(30);
    EXPECT_DOUBLE_EQ(no_anim, 0) << "however long the contact lasts";
    EXPECT_NE(g().find_id(goal), nullptr) << "the goal stays under the won screen";
    EXPECT_NE(g().find_id(jet_id), nullptr);
    EXPECT_DOUBLE_EQ(coin_give, 0);
    EXPECT_GE(g().sound_index("goal_reached_sound"), 0) << "the touch has its sound";
}

// Both take the hardened building's intake: its timer brings them down at
// 1 hit point or less, and they leave the count once, paying nothing.
TEST_F(StoryGoalsTest, TheReactorAndTheGoalFallAtOneHitPointAndLeaveTheCountOnce) {
    struct Case {
        const char* kind;
        double hp;
        const char* leaves;  // what only this one leaves behind
    };
    for (Case c : {Case{"oserak_raktor", 100, "big_ex_obj"}, Case{"alrashid_obj", 500, "part_ex"}}) {
        SCOPED_TRACE(c.kind);
        room({});
        // Both cases share these globals, so each one starts them from zero itself.
        no_anim = 0, coin_give = 0;
        const auto id = make(c.kind, 1500, kSurface - 70);
        EXPECT_DOUBLE_EQ(no_anim, 1) << "counted at creation";
        EXPECT_DOUBLE_EQ(target(id)->joon, c.hp);
        const int frame = static_cast<int>(g().find_id(id)->image_index);
        EXPECT_TRUE(frame >= 0 && frame <= 2);
        // A ground blast takes 1 a frame, as from the hardened building.
        const auto blast = make("ex5_obj", 1500, kSurface - 40);
        // At that rate about 97 of 100 or 497 of 500 would be left; the check asks only for a
        // drop.
        run(3);
        EXPECT_LT(target(id)->joon, c.hp);
        // The blast may have ended by itself already. Taking it away leaves the timer alone to
        // bring the building down.
        if (Instance* b = g().find_id(blast)) b->destroy();
        // Exactly 1 tests the edge itself, which must already count as down.
        target(id)->joon = 1;
        // The timer may be anywhere in its cycle, so it gets up to 11 frames. Stopping on the
        // frame the building goes lets the next checks see what it left before that can fade.
        for (int f = 0; f < 11 && g().find_id(id); ++f) run(1);
        EXPECT_EQ(g().find_id(id), nullptr) << "down at its next timer run";
        EXPECT_GE(count(c.leaves), 1);
        EXPECT_DOUBLE_EQ(no_anim, 0);
        EXPECT_DOUBLE_EQ(coin_give, 0);
        EXPECT_DOUBLE_EQ(a_tank_des + a_car_des + a_air_des + a_truck_des, 0);
    }
}

TEST_F(StoryGoalsTest, AnEnemyJetFlyingIntoTheReactorIsDestroyedAndBringsItDown) {
    room({});
    const auto id = make("oserak_raktor", 1500, kSurface - 70);
    // Made on the same spot as the reactor, so they already overlap in the first frame.
    const auto fighter = make("mig23_obj", 1500, kSurface - 70);
    run(1);
    EXPECT_EQ(g().find_id(fighter), nullptr) << "as the hardened building it is a member of";
    for (int f = 0; f < 11 && g().find_id(id); ++f) run(1);
    EXPECT_EQ(g().find_id(id), nullptr);
    EXPECT_DOUBLE_EQ(no_anim, 0);
}

TEST_F(StoryGoalsTest, TheReactorLeavesItsSmokeColumnAndBigExplosion) {
    room({});
    const auto id = make("oserak_raktor", 1500, kSurface - 70);
    // No frame is run after this, so the count, the smoke and the explosions must all come from
    // the destruction itself.
    g().find_id(id)->destroy();
    EXPECT_DOUBLE_EQ(no_anim, 0);
    EXPECT_EQ(count("smok_khoramshar"), 1);
    EXPECT_EQ(count("big_ex_obj"), 1);
    EXPECT_GE(count("part_ex"), 4);
    EXPECT_GE(g().sound_index("reactor_collapse_sound"), 0);
}

TEST_F(StoryGoalsTest, BombsAndRocketsBarelyScratchTheReactor) {
    room({});
    const auto id = make("oserak_raktor", 1500, kSurface - 70);
    for (int i = 0; i < 10; ++i) {
        // Starts 130 above the reactor's own point and has 20 frames to fall and burst before the
        // next one.
        make("bomb", 1500, kSurface - 200);
        run(20);
    }
    ASSERT_NE(g().find_id(id), nullptr);
    // From 100 hit points, staying above 95 allows fewer than 50 frames of overlap at that rate
    // for all ten bombs together.
    EXPECT_GT(target(id)->joon, 95) << "0.1 a frame of overlap";
}

}  // namespace
}  // namespace sortie
