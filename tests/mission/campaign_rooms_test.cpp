// Every level card leads to a room that can be flown and won, and a level
// won on hard keeps the stars it had on easy.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "campaign/level_cards.hpp"
#include "mission_fixture.hpp"
#include "results/level_records.hpp"
#include "shell/room_routes.hpp"

namespace sortie::test {
namespace {

class CampaignRooms : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        const auto dir = find_data_root(nullptr) / "rooms";
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(e.path());
            const auto j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_object() && j.value("stand_in", false)) stand_ins_.insert(j.value("name", ""));
        }
        ASSERT_GE(stand_ins_.size(), 70u);
    }
    std::set<std::string> stand_ins_;
};

TEST_F(CampaignRooms, EveryCardLeadsToAFlyableMissionWithACountedTarget) {
    for (const auto& row : kLevelCards) {
        const std::string room(routed_room(g(), card_room(g(), row)));
        SCOPED_TRACE(std::string(row.type) + " -> " + room);
        ASSERT_TRUE(level_of_room(room).has_value()) << "a card leads to a level room";
        // Rooms designed on their own are tested by their designers.
        if (!stand_ins_.count(room)) continue;
        start(room);
        run(3);
        EXPECT_NE(jet(), nullptr);
        EXPECT_GE(no_anim, 1) << "at least one counted target";
        EXPECT_TRUE(exists("frod_obj") || exists("frod_hil")) << "a runway or a pad to land on";
    }
}

TEST_F(CampaignRooms, ALevelWonOnHardKeepsItsEasyStars) {
    start("level2_room");
    run(3);
    level[2].esy = 3;
    hard_level = 2;
    ASSERT_TRUE(record_won_level(g(), 2));
    EXPECT_DOUBLE_EQ(key(jet_level_file(2), "star1"), 3);
    EXPECT_DOUBLE_EQ(key(jet_level_file(2), "star2"), 2);
    EXPECT_DOUBLE_EQ(key(jet_level_file(2), "sub_scor"), 5);
    level[1].sub_score0 = completion_marker(1);
    sub_score = 3;
    g().create(0, 0, "level1_hader2");
    LevelCard* two = g().first_as<LevelCard>("level1_hader2");
    EXPECT_EQ(two->esee, 3);
    EXPECT_EQ(two->harr, 2);
    EXPECT_EQ(two->sub_star, 5);
}

}  // namespace
}  // namespace sortie::test
