// The story room's operation cards and the briefings: who may open which
// card, the briefing's fixed sequence, the paper's flick and the photos'
// drag, and Play's wait.
#include "campaign/loadout.hpp"
#include "campaign/story_cards.hpp"
#include "mission_fixture.hpp"
#include "shell/scroll_list.hpp"

namespace sortie::test {
namespace {

// Drives the story and briefing rooms as a player would: progress goes into the save files first,
// then a room starts, frames run and taps or drags follow. The helpers look instances up by name
// on each call, so a test that starts several rooms does not keep a pointer from an earlier one.
class StoryBriefing : public MissionFixture {
protected:
    // Changes one key in each file and saves the rest of its map back untouched. Call it before
    // start, so the room opens with these values in its files.
    void with(double aircraft, double stars) {
        auto set = [&](const char* file, const char* k, double v) {
            ValueMap m = g().store().load(file).map;
            m[k] = Value(v);
            g().store().save(file, m);
        };
        set("457_q2rt.dat", "Damage_su_f5", aircraft);
        set("pos23.dat", "pos23", stars);
    }
    OperationCard* card(const char* type) { return g().first_as<OperationCard>(type); }
    // A failed assertion here leaves only this helper, so the calling test still runs its next
    // lines.
    void release_on_marker(const char* type) {
        Instance* m = card(type)->f.get();
        ASSERT_NE(m, nullptr);
        tap(m->x, m->y);
    }
    // The paper is bord1_obj1; bord1_obj, one character shorter, is another object with its own
    // scale and depth checks.
    BriefingPaper* paper() { return g().first_as<BriefingPaper>("bord1_obj1"); }
    Instance* first(const char* kind) { return g().first(Kind::find(kind)); }
};

TEST_F(StoryBriefing, CardsOpenForAircraftOneWithTheirStars) {
    struct Case {
        double aircraft, stars;
        int arvand, baghdad, oserak;
    };
    // The rows stand on both sides of each limit. Aircraft 0 and 2 fail even with 900 stars, so
    // the value must equal 1; 325 stars open two cards, and 409 leave the third shut until one
    // more is added.
    const Case cases[] = {
        {0, 900, 0, 0, 0}, {2, 900, 0, 0, 0}, {1, 324, 0, 0, 0}, {1, 325, 1, 1, 0}, {1, 409, 1, 1, 0}, {1, 410, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.aircraft)) + " with " + std::to_string(int(c.stars)));
        new_game(2);
        with(c.aircraft, c.stars);
        start("room_missile");
        // After four frames even a card that will open still shows its locked image; the answer is
        // read at frame six.
        run(4);
        EXPECT_EQ(card("ui_amaleat_arvand_1")->image_index, 1) << "locked until its decision";
        run(2);
        EXPECT_EQ(card("ui_amaleat_arvand_1")->open, c.arvand);
        EXPECT_EQ(card("ui_amaleat_baqdad_2")->open, c.baghdad);
        EXPECT_EQ(card("ui_amaleat_oserak_3")->open, c.oserak);
        EXPECT_EQ(card("ui_amaleat_oserak_3")->f.get()->visible, c.oserak == 1);
    }
}

TEST_F(StoryBriefing, AWonOperationShowsNoRewardAndStaysOpen) {
    g().store().save("bagdad.dat", ValueMap{{"star1", Value(1)}, {"star2", Value(1)}, {"star3", Value(1)}});
    with(1, 500);
    start("room_missile");
    run(6);
    EXPECT_EQ(card("ui_amaleat_baqdad_2")->gold, 0);
    EXPECT_EQ(card("ui_amaleat_baqdad_2")->open, 1);
    // The unwon operation is the control: its reward stays, so the zero comes from Baghdad's own
    // record.
    EXPECT_EQ(card("ui_amaleat_arvand_1")->gold, 3000);
}

TEST_F(StoryBriefing, AReleaseThatEndsAListDragOpensOnlyTheBaghdadCard) {
    for (const char* type : {"ui_amaleat_arvand_1", "ui_amaleat_oserak_3", "ui_amaleat_baqdad_2"}) {
        SCOPED_TRACE(type);
        new_game(2);
        // 500 stars pass the highest limit, 410, so all three cards are open and only the drag can
        // hold one back.
        with(1, 500);
        start("room_missile");
        run(6);
        tekan = 1;
        release_on_marker(type);
        run(1);
        const bool baghdad = std::string(type) == "ui_amaleat_baqdad_2";
        EXPECT_EQ(g().room_name(), baghdad ? "story_room_baqdad" : "room_missile");
        // The flag is a global and would carry over into the next card or test.
        tekan = 0;
    }
}

TEST_F(StoryBriefing, TheBriefingRunsItsSequenceAndPlayWaits) {
    with(1, 500);
    start("story_room_oserak");
    run(9);
    EXPECT_FALSE(exists("bord1_obj"));
    run(1);
    ASSERT_TRUE(exists("bord1_obj"));
    EXPECT_DOUBLE_EQ(first("bord1_obj")->image_xscale, 1.6);
    EXPECT_TRUE(exists("baner_story_obj"));
    run(15);
    ASSERT_NE(paper(), nullptr);
    const double start_x = paper()->x;
    run(3);
    EXPECT_DOUBLE_EQ(paper()->x, start_x + 60) << "it slides in by 20 a frame";
    run(37);
    ASSERT_TRUE(exists("tetx_obj11"));
    ASSERT_TRUE(exists("mohr_obj"));
    EXPECT_DOUBLE_EQ(first("bord1_obj")->depth, 100);
    EXPECT_DOUBLE_EQ(first("tetx_obj11")->y, paper()->y + 61);
    EXPECT_DOUBLE_EQ(first("mohr_obj")->y, paper()->y + 78);
    const char* photos[] = {"map_oserak_obj", "map_oserak_zed_obj11", "map_oserak_zed_obj", "map_oserak_zed_obj111",
                            "map_oserak_zed_obj1", "map_oserak_zed_obj1111"};
    // Photos come 60 frames apart. Each must be missing one frame before its time and present on
    // it, so a shift of a single frame either way fails.
    const int at[] = {80, 140, 200, 260, 320, 380};
    for (int k = 0; k < 6; ++k) {
        while (g().frame() < at[k] - 1) run(1);
        EXPECT_FALSE(exists(photos[k])) << photos[k];
        run(1);
        EXPECT_TRUE(exists(photos[k])) << photos[k];
        // At the third photo, frame 200, Play still waits; by the last, frame 380, it is ready.
        if (k == 2) {
            EXPECT_EQ(first("playe_missile_obj")->image_index, 0);
        }
    }
    EXPECT_EQ(first("playe_missile_obj")->image_index, 1);
    EXPECT_EQ(first("tetx_obj11")->image_index, 2) << "the oserak briefing's own sheet";
}

TEST_F(StoryBriefing, APaperFlickSlowsByThreeAndAPaperOutsideDriftsBack) {
    with(1, 500);
    start("story_room_alvand");
    run(90);
    BriefingPaper* p = paper();
    ASSERT_NE(p, nullptr);
    const double y0 = p->y;
    p->flickVelY = 20;
    // Each step is a quarter of the speed, which loses 3 a frame: 20 gives 5, 17 gives 4.25, down
    // to 5 giving 1.25. The 2 left over is less than 3, so it becomes 0 and the paper stops
    // without turning back.
    const double steps[] = {5, 4.25, 3.5, 2.75, 2, 1.25, 0, 0};
    double y = y0;
    for (double s : steps) {
        run(1);
        y += s;
        EXPECT_NEAR(p->y, y, 1e-9);
    }
    EXPECT_DOUBLE_EQ(p->flickVelY, 0);
    p->y = 330;
    run(1);
    EXPECT_DOUBLE_EQ(p->y, 325);
}

TEST_F(StoryBriefing, PhotosGrabbedLaterLieInFront) {
    with(1, 500);
    start("story_room_baqdad");
    run(400);
    Instance* a = first("map_oserak_obj");
    Instance* b = first("map_oserak_zed_obj1111");
    ASSERT_TRUE(a && b);
    const Ref<Instance> ra(a), rb(b);
    // Frames run between press, move and release so that each is handled as a separate event.
    auto drag = [&](Instance& photo, double dx) {
        const double x = photo.x, y = photo.y;
        down(0, x, y);
        run(1);
        run(1);
        EXPECT_EQ(photo.image_blend, (Color{0x80, 0x80, 0x80})) << "held photos are tinted";
        move(0, x + dx, y);
        run(1);
        up(0, x + dx, y);
        run(1);
    };
    const double ax = a->x;
    drag(*a, 40);
    EXPECT_NEAR(ra->x, ax + 40, 1e-9);
    EXPECT_EQ(ra->image_blend, colors::white);
    drag(*rb, -30);
    // Smaller depth draws in front, and each new grab goes one below the last: -1, then -2.
    EXPECT_LT(rb->depth, ra->depth);
    EXPECT_DOUBLE_EQ(ra->depth, -1);
    EXPECT_DOUBLE_EQ(rb->depth, -2);
}

TEST_F(StoryBriefing, PlaySavesTheLoadoutWithTheExtrasAndGoesToTheMission) {
    with(1, 500);
    start("story_room_baqdad");
    run(230);
    // Extras and stock are set apart so the saved 5 can only be their sum, 2 + 3.
    number_bobm_temp = 2;
    number_bomb1 = 3;
    Instance* play = first("playe_missile_obj");
    tap(play->x, play->y);
    run(1);
    EXPECT_EQ(g().room_name(), "benhaet_room_baqdad");
    EXPECT_DOUBLE_EQ(key("457_q1.dat", "Damage2"), 5);
    number_bobm_temp = 0;  // bought extras outlive a game object
}

}  // namespace
}  // namespace sortie::test
