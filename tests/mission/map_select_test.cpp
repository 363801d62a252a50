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

// A card that pops up is wholly on screen, its Play button too: on a new
// install the level-1 card opens beside the start, and the level-10 card
// where the camera is taken to it.
TEST_F(MapSelect, AnOpenCardAndItsPlayButtonAreOnScreen) {
    auto on_screen = [&](const char* card_type, bool playable) {
        auto* card = g().first_as<LevelCard>(card_type);
        ASSERT_NE(card, nullptr) << card_type;
        if (playable) { ASSERT_NE(card->f.get(), nullptr) << "no Play button"; }
        const View& v = g().view(0);
        for (Instance* part : {static_cast<Instance*>(card), card->f.get(), card->b.get()}) {
            if (!part) continue;
            const auto b = part->bbox();
            EXPECT_GE(b.left, v.x) << part->type_name();
            EXPECT_GE(b.top, v.y) << part->type_name();
            EXPECT_LE(b.right, v.x + v.w) << part->type_name();
            EXPECT_LE(b.bottom, v.y + v.h) << part->type_name() << " runs off the bottom";
        }
    };
    enter_with(0);
    run(33);
    on_screen("level1_hader", true);
    Instance* ten = point(10);
    camera()->xx = ten->x, camera()->yy = ten->y;
    run(10);
    on_screen("level10_hader", false);  // locked on a new install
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
