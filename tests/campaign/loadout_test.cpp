// The mission loadout that a level card's Play writes: the selected
// aircraft's own stats, the extras thrown away, and the Cobra's rule.
#include "campaign/loadout.hpp"
#include "campaign_fixture.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

class Loadout : public CampaignFixture {};

TEST_F(Loadout, PlayWritesTheSelectedAircraftsStatsAndDropsTheExtras) {
    struct Case {
        int air;
        bool bombs_kept;
    };
    const Case cases[] = {{0, true}, {4, true}, {8, true}, {9, false}, {10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("aircraft " + std::to_string(c.air));
        new_game();
        start("map_room");
        run(12);
        air_select = c.air;
        AircraftGlobals& a = aircraft[c.air];
        a.speed_p = 9 + c.air, a.number_bomb1 = 4 + c.air, a.number_racket1 = 6, a.number_terbar = 300;
        a.number_hdraket = 2, a.bomb_khosh = 3, a.joonn = 120;
        number_bobm_temp = 5, number_rackt_temp = 4, number_hdraket_temp = 3, number_bobm_kh_temp = 2;
        const double carried = air_select1.number();

        auto play = [&] { return card("level1_hader1")->f.get(); };
        const double px = play()->x, py = play()->y;
        down(0, px, py);
        run(1);
        const ValueMap want{
            {"Damage0", carried},
            {"Damage1", 9 + c.air},
            {"Damage2", c.bombs_kept ? 4 + c.air : 0},
            {"Damage3", 6},
            {"Damage4", 300},
            {"Damage5", 2},
            {"Damage6", c.bombs_kept ? 3 : 0},
            {"joon", 120},
            {"Targets", "Buildings"},
        };
        EXPECT_EQ(file(kMissionLoadout).value_or(ValueMap{}), want);
        EXPECT_DOUBLE_EQ(number_bobm_temp + number_rackt_temp + number_hdraket_temp + number_bobm_kh_temp, 0);
        EXPECT_DOUBLE_EQ(speed_p.number(), 9 + c.air) << "the globals hold the copy too";
        EXPECT_TRUE(g().exists("load_plase"));
        EXPECT_DOUBLE_EQ(play()->image_xscale, LevelPlayButton::kPressedScale);
        // Dragged off, then pressed a second time: the same file, nothing adds up.
        for (int d = 10; d <= 200; d += 10) {
            move(0, px - d, py);
            run(1);
        }
        up(0, px - 200, py);
        run(8);
        EXPECT_EQ(g().room_name(), "map_room");
        down(0, play()->x, play()->y);
        run(1);
        EXPECT_EQ(file(kMissionLoadout).value_or(ValueMap{}), want);
    }
}

TEST_F(Loadout, EveryWriterFollowsItsRowOfTheTable) {
    bare_room();
    air_select = 9;
    aircraft[9].number_bomb1 = 7, aircraft[9].bomb_khosh = 5, aircraft[9].speed_p = 6;
    number_bomb1 = 1, bomb_khosh = 1, speed_p = 1;
    number_bobm_temp = 2;
    struct Case {
        const char* writer;
        double bombs_in_file, cluster_in_file, speed_in_file;
    };
    const Case cases[] = {
        {"control_bomb1_obj1", 1, 1, 1},  // no copy, extras zeroed
        {"play_obj_ui1", 1 + 2, 1, 1},    // no copy, the extras bought added
        {"level_click_1", 1, 1, 1},       // jets only: a helicopter keeps the globals
        {"next_noend_ui", 7, 5, 6},       // the Cobra copies its own bombs here
        {"play_level_obj", 0, 0, 6},      // but not through a card's Play
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        number_bomb1 = 1, bomb_khosh = 1, speed_p = 1;
        number_bobm_temp = 2;
        ASSERT_TRUE(write_loadout(g(), c.writer));
        EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage2"), c.bombs_in_file);
        EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage6"), c.cluster_in_file);
        EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage1"), c.speed_in_file);
    }
    EXPECT_FALSE(write_loadout(g(), "no_such_writer"));
}

}  // namespace
}  // namespace sortie::test
