// The mode rooms' buttons, the total-stars counter and the rank insignia.
#include "campaign/loadout.hpp"
#include "campaign/mode_buttons.hpp"
#include "campaign/total_stars.hpp"
#include "campaign_fixture.hpp"
#include "shell/save_files.hpp"
#include "shell/shell_globals.hpp"

namespace sortie::test {
namespace {

// Every test in this class enters its room through the start() below, so the saved tutorial stage
// is in place before the room's own loading runs.
class Modes : public CampaignFixture {
protected:
    // The buttons as a player meets them once the tutorial is behind him.
    void start(const std::string& room) {
        // The save has to come before the room starts, because the stage is read from the file.
        // Stage 7 brings no pilot into the mode room, where stage 4 would.
        g().store().save("tut.dat", ValueMap{{"tutt", Value(7)}});
        CampaignFixture::start(room);
    }
    ModeButton* button(const char* type) { return g().first_as<ModeButton>(type); }
    // Plays one frame between finger down and finger up and none after the release, so callers run
    // the frames the button's delay needs. The assertion ends only this helper, not the calling
    // test.
    void press(const char* type) {
        ModeButton* b = button(type);
        ASSERT_NE(b, nullptr) << type;
        // The position is copied first, so the release lands where the press did and the button is
        // not read again after the frame.
        const double x = b->x, y = b->y;
        down(0, x, y);
        run(1);
        up(0, x, y);
    }
};

TEST_F(Modes, TheStoryButtonOpensAt240Stars) {
    struct Case {
        double stars;
        double frame;
    };
    const Case cases[] = {{239, 0}, {240, 1}, {400, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.stars)) + " stars");
        new_game();
        RoomDef story;
        story.name = "room_missile";
        g().rooms().add(story);
        // The total is saved before the room starts, since the button takes its picture from the
        // stored stars and not from later changes to sub_score.
        g().store().save("pos23.dat", ValueMap{{"pos23", c.stars}});
        start("room_network");
        run(3);
        EXPECT_EQ(button("next_vision_ui1")->image_index, c.frame);
        // With 239 stored, raising the total in memory to 1000 still leaves the button on frame 0,
        // and the press below leads nowhere.
        sub_score = 1000;  // stars won now count at the next visit
        run(3);
        EXPECT_EQ(button("next_vision_ui1")->image_index, c.frame);
        press("next_vision_ui1");
        run(3);
        EXPECT_EQ(g().room_name(), c.frame == 1 ? "room_missile" : "room_network");
        EXPECT_TRUE(messages().empty()) << "a locked button says nothing";
    }
}

// Counting frames: the first press is played in frame 1 and the second in frame 3. The room is
// unchanged after frame 5 and changes in frame 6. A delay still running from the first press would
// have ended in frame 4 and failed the check before the last run.
TEST_F(Modes, APressActsThreeFramesAfterTheLastPress) {
    start("room_network");
    run(3);
    press("next_step_ui1");
    EXPECT_DOUBLE_EQ(button("next_step_ui1")->size, ModeButton::kPressedSize);
    run(1);
    press("next_step_ui1");  // again, 2 frames after the first
    run(2);
    EXPECT_EQ(g().room_name(), "room_network");
    run(1);
    EXPECT_EQ(g().room_name(), "map_room") << "3 frames after the second press";
}

TEST_F(Modes, TheHelicopterRoomLeadsToItsCampaign) {
    start("room_network_hava");
    run(25);
    EXPECT_LT(button("next_hava_neroz_ui1")->image_alpha, 1) << "it has begun to fade";
    press("next_hava_neroz_ui1");
    run(4);
    EXPECT_EQ(g().room_name(), "map_room_hava");
    EXPECT_EQ(g().count("level1_hader_hava") + g().count("level10_hader_hava"), 2);
}

// No button is pressed here: entering the room is enough to write the loadout. The 4 extra bombs
// are set to zero and not added, so Damage2 is aircraft 9's own count.
TEST_F(Modes, TheEndlessButtonRewritesTheLoadoutWithoutTheExtras) {
    g().store().save(kSelectedAircraft, ValueMap{{"Damage_su_f5", 9}});
    number_bobm_temp = 4;
    start("room_network");  // its loader reads the saved files first
    ASSERT_DOUBLE_EQ(air_select.number(), 9);
    EXPECT_DOUBLE_EQ(number_bobm_temp, 0);
    EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage2"), aircraft[9].number_bomb1.number());
    EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage1"), aircraft[9].speed_p.number());
}

class TotalStars : public CampaignFixture {};

TEST_F(TotalStars, TheRankAtEachThresholdsEdges) {
    // The pairs sit on both sides of the steps, such as 24 and 25 for rank 2. 239, 240 and 249
    // share rank 7, a negative total gives rank 1, and 5000 stays at 19.
    const std::pair<double, int> cases[] = {
        {-3, 1}, {0, 1},   {24, 1},   {25, 2},   {59, 2},   {60, 3},   {99, 4},   {100, 5},  {219, 6},
        {220, 7}, {239, 7}, {240, 7}, {249, 7},  {250, 8},  {399, 10}, {400, 11}, {599, 14}, {600, 15},
        {619, 15}, {620, 16}, {709, 17}, {710, 18}, {739, 18}, {740, 19}, {5000, 19},
    };
    bare_room();
    for (auto [total, rank] : cases) {
        SCOPED_TRACE(total);
        EXPECT_EQ(rank_of(total), rank);
        g().store().save("pos23.dat", ValueMap{{"pos23", total}});
        // Creating the instance already reads the file and sets darajeh_on; its picture follows
        // only within the next frames, hence the run before image_index is checked.
        const std::int64_t id = g().create(0, 0, "darajeh_obj")->id();
        EXPECT_EQ(darajeh_on, rank) << "shown as soon as the file is read";
        run(3);
        EXPECT_EQ(g().find_id(id)->image_index, rank);
        EXPECT_DOUBLE_EQ(sub_score.number(), total);
        g().find_id(id)->destroy();
    }
}

TEST_F(TotalStars, AMissingTotalShowsRankOneAndABrokenOneSaysError) {
    bare_room();
    sub_score = 300;
    // The backup is removed along with the file, so that no copy is left to read, and the
    // assertion confirms that the store sees none.
    std::filesystem::remove(dir_.path() / "save" / "pos23.dat");
    std::filesystem::remove(dir_.path() / "save" / "pos23.dat.bak");
    ASSERT_FALSE(g().store().exists("pos23.dat"));
    std::int64_t id = g().create(0, 0, "darajeh_obj")->id();
    EXPECT_EQ(g().find_id(id)->image_index, 0) << "no rank chosen before its timer";
    run(3);
    EXPECT_EQ(g().find_id(id)->image_index, 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_DOUBLE_EQ(sub_score.number(), 300) << "the total in memory is kept";

    // Here the file exists but has no pos23 key. That still gives rank 1, but unlike a missing
    // file it produces a message.
    g().store().save("pos23.dat", ValueMap{{"Targets", "Buildings"}});
    id = g().create(0, 0, "darajeh_obj")->id();
    run(3);
    EXPECT_EQ(g().find_id(id)->image_index, 1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().back(), kTotalError);
}

TEST_F(TotalStars, TheCounterSumsEveryLevelOfBothCampaignsAndReportsMissingScoresInOrder) {
    bare_room();
    level[1].sub_score = 3;
    level[77].sub_score = 9;
    levelh[1].sub_score = 2;
    levelh[10].sub_score = 6;
    // Level 40 is emptied before level 5, yet 5 is reported first: the messages follow level
    // numbers.
    level[40].sub_score = Value();
    level[5].sub_score = Value();
    levelh[4].sub_score = Value();  // counts 0, unreported
    lock_level.fill(1);
    // Creating the counter does all the work, with no frame run: 3 + 9 + 2 + 6 = 20 goes to memory
    // and to the file, empty scores become 0, and the locks are rewritten.
    g().create(440, 444, "control_bomb1_obj1");
    EXPECT_DOUBLE_EQ(sub_score.number(), 20);
    EXPECT_DOUBLE_EQ(key("pos23.dat", "pos23"), 20);
    const std::vector<std::string> want = {std::string(kStageProblem) + "5", std::string(kStageProblem) + "40"};
    EXPECT_EQ(messages(), want);
    EXPECT_DOUBLE_EQ(level[5].sub_score.number(), 0);
    // All locks were filled with 1, so the zeros at 2 and 77 show that they were written over,
    // while entry 1 ends at 1.
    EXPECT_EQ(lock_level[1], 1);
    EXPECT_EQ(lock_level[2], 0);
    EXPECT_EQ(lock_level[77], 0);
}

}  // namespace
}  // namespace sortie::test
