// The terrain: ground pieces meet movers along their relief, the obstacle
// ends the player's jet.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "battlefield/register.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// Checks terrain against real picture data, without loading image files. The fixture reads sizes,
// origins and outlines from battlefield.json into the game's assets after the types are
// registered; each test then places pieces in a room, starts it and queries collisions, instances
// or depths.
class Terrain : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Only what the obstacle needs of the jet: a type by that name.
        TypeRegistry::get().add_plain("obj_airplane").sprite("spr_box32c");
        register_battlefield_types();
        std::ifstream in(std::filesystem::path(SORTIE_SOURCE_DIR) / "assets" / "sprites" / "battlefield.json");
        // With the file missing, parse throws on the empty stream, so the test fails here and not
        // later on absent pictures.
        const auto doc = nlohmann::json::parse(in);
        for (auto& row : doc["sprites"]) {
            SpriteInfo s;
            s.name = row["name"];
            s.width = row["size"][0], s.height = row["size"][1];
            s.xorigin = row["origin"][0], s.yorigin = row["origin"][1];
            // A row with no outline keeps the whole picture as its box.
            s.bbox_right = s.width, s.bbox_bottom = s.height;
            if (row.contains("outline")) {
                for (auto& p : row["outline"]) s.outline.push_back({p[0], p[1]});
                // Seeding from the first point lets the box shrink: for a width of 100 and outline
                // x from 20 to 80, max against the old right edge would stay at 100.
                s.bbox_left = s.bbox_right = s.outline[0].x;
                s.bbox_top = s.bbox_bottom = s.outline[0].y;
                for (auto& p : s.outline) {
                    s.bbox_left = std::min(s.bbox_left, p.x), s.bbox_right = std::max(s.bbox_right, p.x);
                    s.bbox_top = std::min(s.bbox_top, p.y), s.bbox_bottom = std::max(s.bbox_bottom, p.y);
                }
            }
            g().assets().add_sprite(s);
        }
    }
};

TEST_F(Terrain, AHillIsSolidWhereItIsDrawn) {
    add_room("r", {{"t2_obj", "", 0, 1000, {{"sprite", "t2_hill_sp"}}}}, 2000, 2000);
    start("r");
    // The crest stands 70 px above the piece's rim in the middle, not at its ends.
    EXPECT_NE(g().collision_point(256, 1040, "t2_obj"), nullptr);
    // A box holding both hit points would hold this one too, so the miss shows that the outline
    // decides.
    EXPECT_EQ(g().collision_point(20, 1040, "t2_obj"), nullptr);
    EXPECT_NE(g().collision_point(20, 1110, "t2_obj"), nullptr);
    EXPECT_TRUE(g().first("t2_obj")->solid);
}

TEST_F(Terrain, TheObstacleEndsTheJet) {
    add_room("r", {{"ko10_obj", "", 500, 1000, {}}, {"obj_airplane", "", 500, 800, {}},
                   {"obj_airplane", "", 900, 800, {}}},
             2000, 2000);
    start("r");
    run(1);
    EXPECT_EQ(g().count("obj_airplane"), 1);
    // The survivor's x tells which jet was lost: the one above the obstacle, at 500.
    EXPECT_EQ(g().first("obj_airplane")->x, 900);
}

TEST_F(Terrain, TheWaterLiesInFrontOfTheGround) {
    add_room("r", {{"t2_obj", "", 0, 0, {}}, {"water_obj", "", 0, 0, {}}});
    start("r");
    // The smaller depth is drawn in front.
    EXPECT_LT(g().first("water_obj")->depth, g().first("t2_obj")->depth);
}

}  // namespace
}  // namespace sortie::test
