// The terrain: ground pieces meet movers along their relief, the obstacle
// ends the player's jet.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "battlefield/register.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/register.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// A mover that turns where the markers tell it, as the driving vehicles do.
class Mover : public Instance {
public:
    int rr = -1;
    void on_collision(Instance& other, int) override { turn_at_marker(*this, other, rr); }
};

class Terrain : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_battlefield_types();
        register_ordnance_types();
        register_fx_types();
        // Only what the obstacle and the enemy's fire need of the player's
        // aircraft: types by those names, in their families, in this game alone.
        g().types().add_plain("obj_airplane").parent(kinds::kPlayerJetFamily).sprite("spr_box32c");
        g().types().add_plain("hilecopter_obj").parent(kinds::kPlayerHelicopterFamily).sprite("spr_box32c");
        std::ifstream in(std::filesystem::path(SORTIE_SOURCE_DIR) / "assets" / "sprites" / "battlefield.json");
        const auto doc = nlohmann::json::parse(in);
        for (auto& row : doc["sprites"]) {
            SpriteInfo s;
            s.name = row["name"];
            s.width = row["size"][0], s.height = row["size"][1];
            s.xorigin = row["origin"][0], s.yorigin = row["origin"][1];
            s.bbox_right = s.width, s.bbox_bottom = s.height;
            if (row.contains("outline")) {
                for (auto& p : row["outline"]) s.outline.push_back({p[0], p[1]});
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
    EXPECT_EQ(g().first("obj_airplane")->x, 900);
}

TEST_F(Terrain, TheWaterLiesInFrontOfTheGround) {
    add_room("r", {{"t2_obj", "", 0, 0, {}}, {"water_obj", "", 0, 0, {}}});
    start("r");
    EXPECT_LT(g().first("water_obj")->depth, g().first("t2_obj")->depth);
}

TEST_F(Terrain, TheMarkersTheFieldAndTheInertValueStandInARoom) {
    g().types().add<Mover>("t_mover").sprite("spr_box16").collides({"com_obj", "back_obj"});
    add_room("r",
             {{"t3_green_obj", "", 0, 1000, {}}, {"com_obj", "", 300, 1100, {}}, {"back_obj", "", 900, 1100, {}},
              {"contrul_value", "", 0, 0, {}}},
             2000, 2000);
    start("r");
    for (const char* kind : {"t3_green_obj", "com_obj", "back_obj", "contrul_value"})
        EXPECT_EQ(g().count(kind), 1) << kind;
    // The field is ground that is seen and stood on; the markers are hidden
    // but have a mask to meet; the inert value has neither.
    const Instance* field = g().first("t3_green_obj");
    EXPECT_TRUE(field->visible);
    EXPECT_TRUE(field->solid);
    EXPECT_EQ(field->sprite_index, g().sprite_index("t3_green_sp"));
    EXPECT_NE(g().collision_point(256, 1110, "t3_green_obj"), nullptr);
    EXPECT_EQ(g().collision_point(256, 1090, "t3_green_obj"), nullptr);
    for (const char* marker : {"com_obj", "back_obj"}) {
        EXPECT_FALSE(g().first(marker)->visible) << marker;
        EXPECT_GE(g().first(marker)->sprite_index, 0) << marker;
    }
    EXPECT_FALSE(g().first("contrul_value")->visible);
    EXPECT_LT(g().first("contrul_value")->sprite_index, 0);

    const auto right = g().create(300, 1060, "t_mover")->id();
    const auto left = g().create(900, 1060, "t_mover")->id();
    run(1);
    EXPECT_EQ(dynamic_cast<Mover*>(g().find_id(right))->rr, 1);
    EXPECT_DOUBLE_EQ(g().find_id(right)->x, 310);
    EXPECT_EQ(dynamic_cast<Mover*>(g().find_id(left))->rr, 0);
    EXPECT_DOUBLE_EQ(g().find_id(left)->x, 890);
    EXPECT_DOUBLE_EQ(g().find_id(left)->image_xscale, -1);
}

}  // namespace
}  // namespace sortie::test
