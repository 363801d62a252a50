// The map-style level select: where the camera starts by the last chosen
// level, the tap that moves it, and the level-1 and level-10 points with
// their cards.
#include "campaign/level_cards.hpp"
#include "campaign/map_select.hpp"
#include "mission_fixture.hpp"

namespace sortie::test {
namespace {

class MapSelect : public MissionFixture {
protected:
    Instance* point(int n) { return g().first(Kind::find("level_click_" + std::to_string(n))); }
    MapCamera* camera() { return g().first_as<MapCamera>("mouse_follove"); }
    void enter_with(double last_level) {
        g().store().save("pos.dat", ValueMap{{"pos", Value(last_level)}});
        start(std::string(kMapRoom));
        run(7);
    }
};

TEST_F(MapSelect, TheCameraStartsAtTheLastChosenLevelsNextPoint) {
    struct Case {
        double pos;
        int level;  // 0: beside level 1
    };
    const Case cases[] = {{0, 0}, {5, 6}, {18, 19}, {19, 19}, {25, 25}, {77, 77}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        new_game(4);
        enter_with(c.pos);
        ASSERT_NE(camera(), nullptr);
        Instance* to = point(c.level == 0 ? 1 : c.level);
        const double dx = c.level == 0 ? -85 : 0, dy = c.level == 0 ? -132 : 0;
        EXPECT_DOUBLE_EQ(camera()->x, to->x + dx);
        EXPECT_DOUBLE_EQ(camera()->y, to->y + dy);
    }
    EXPECT_DOUBLE_EQ(lock_level[1], 1);
    EXPECT_DOUBLE_EQ(lock_level[2], 0);
}

TEST_F(MapSelect, TheCameraNearTheLevelTenPointOpensItsCardAndFarAwayClosesIt) {
    enter_with(0);
    Instance* ten = point(10);
    camera()->xx = ten->x, camera()->yy = ten->y;
    run(2);
    ASSERT_TRUE(g().exists(Kind::find("level10_hader")));
    camera()->xx = ten->x + 1500;
    run(2);
    EXPECT_FALSE(g().exists(Kind::find("level10_hader"))) << "asked to close";
}

TEST_F(MapSelect, APressAnywhereMovesTheCameraTarget) {
    enter_with(0);
    const View& v = g().view(0);
    const double vx = v.x, vy = v.y;
    tap(300, 200);
    EXPECT_DOUBLE_EQ(camera()->xx, vx + 300);
    EXPECT_DOUBLE_EQ(camera()->yy, vy + 200);
}

TEST_F(MapSelect, AWonLevelOneShowsItsWonFrame) {
    level[1].sub_score0 = completion_marker(1);
    g().store().save(jet_level_file(1), ValueMap{{"star1", Value(3)}, {"sub_scor0", Value(completion_marker(1))}});
    enter_with(0);
    EXPECT_EQ(point(1)->image_index, 1);
    EXPECT_EQ(point(10)->image_index, 0);
}

}  // namespace
}  // namespace sortie::test
