// Paths and the keyframed part animation.
#include <gtest/gtest.h>

#include "engine/part_animation.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// Checks two kinds of motion: an instance led along a stored path, and a figure posed from
// keyframes. SetUp gives each test a started room, a walker type and one path of two 100 px legs.
// The path tests read the walker's position after a counted number of frames, while the animation
// test builds its figure from JSON and needs only the asset table.
class PathTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TypeRegistry::get().add_plain("t_walker").sprite("spr_box16");
        add_room("r");
        start("r");
        g().add_path(Path{"square", {{0, 0}, {100, 0}, {100, 100}}, false});
    }
};

TEST_F(PathTest, FollowsAtItsSpeedAndStopsAtTheEnd) {
    Instance* w = g().create(0, 0, "t_walker");
    // At 10 px a frame, 15 frames cover 150 px: the whole first leg and 50 px down the second.
    w->path_start(g().path("square"), 10, PathEnd::Stop, true);
    run(5);
    EXPECT_NEAR(w->x, 50, 1e-9);
    EXPECT_NEAR(w->y, 0, 1e-9);
    run(10);
    EXPECT_NEAR(w->x, 100, 1e-9);
    EXPECT_NEAR(w->y, 50, 1e-9);
    run(10);  // 200 px long: it halts on the last point
    EXPECT_NEAR(w->y, 100, 1e-9);
    run(2);
    EXPECT_NEAR(w->y, 100, 1e-9);
}

TEST_F(PathTest, RelativePathsStartWhereTheInstanceStands) {
    Instance* w = g().create(300, 300, "t_walker");
    w->path_start(g().path("square"), 20, PathEnd::Restart, false);
    run(5);
    EXPECT_NEAR(w->x, 400, 1e-9);
    EXPECT_NEAR(w->y, 300, 1e-9);
    run(5);  // the end of the path: back to its start
    EXPECT_NEAR(w->x, 300, 1e-9);
}

TEST_F(PathTest, PartsHangOnTheirParentsAndFollowKeys) {
    g().assets().add_sprite(SpriteInfo{"spr_arm", -1, {}, 1, 20, 4, 0, 2});
    auto anim = PartAnimation::parse(R"({"name":"wave","length":20,"parts":[
        {"name":"body","sprite":"spr_box16"},
        {"name":"arm","sprite":"spr_arm","parent":"body","pivot":[10,0],
         "keys":[{"frame":0,"angle":0},{"frame":10,"angle":90},{"frame":20,"angle":0}]}]})",
                                     g().assets());
    ASSERT_TRUE(anim);
    // Frame 5 lies halfway between the keys 0 and 90 degrees; frame 25 wraps by the length of 20
    // to the same place.
    EXPECT_NEAR(anim->pose(1, 5).angle, 45, 1e-9);
    EXPECT_NEAR(anim->pose(1, 25).angle, 45, 1e-9);  // loops
    DrawList out;
    // At frame 10 the arm's own 90 degrees add to the figure's 90.
    anim->draw(out, 10, 100, 100, 1, 1, 90);  // the whole figure turned a quarter
    ASSERT_EQ(out.size(), 2u);
    auto arm = std::get<SpriteCmd>(out[1]);
    EXPECT_NEAR(arm.angle, 180, 1e-9);
    EXPECT_NEAR(arm.x, 100, 1e-9);  // the pivot 10 px right of the body turns to 10 px up
    EXPECT_NEAR(arm.y, 90, 1e-9);
    std::string err;
    EXPECT_FALSE(PartAnimation::parse(R"({"parts":[{"name":"a","sprite":"nope"}]})", g().assets(), &err));
    EXPECT_FALSE(PartAnimation::parse(R"({"parts":[{"name":"a","sprite":"spr_arm","parent":"b"}]})", g().assets(), &err));
}

}  // namespace
}  // namespace sortie::test
