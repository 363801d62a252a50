// Every level card leads to a level room, and a level won on hard keeps the
// stars it had on easy.
#include "campaign/level_cards.hpp"
#include "mission_fixture.hpp"
#include "results/level_records.hpp"
#include "shell/room_routes.hpp"

namespace sortie::test {
namespace {

class CampaignRooms : public MissionFixture {};

// What every level room holds is checked room by room in room_check_test.
TEST_F(CampaignRooms, EveryCardLeadsToALevelRoom) {
    for (const auto& row : kLevelCards) {
        const std::string room(routed_room(g(), card_room(g(), row)));
        SCOPED_TRACE(std::string(row.type) + " -> " + room);
        EXPECT_TRUE(level_of_room(room).has_value()) << "a card leads to a level room";
        EXPECT_NE(g().rooms().find(room), nullptr);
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
