// The level cards: which card opens, what an open card shows, the
// difficulty buttons and Play, and taps against drags on the kinetic list.
#include <cmath>

#include "campaign_fixture.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

class LevelCards : public CampaignFixture {};

TEST_F(LevelCards, EachCardOpensWhenItsPreviousMarkerAndItsThresholdSaySo) {
    struct Case {
        bool heli;
        int level;
        Value prev_marker;  // the previous level's completion marker
        double stars;
        bool open;
        Value jet_marker = Value();  // for a helicopter card: the same jet level's marker
    };
    const Case cases[] = {
        {false, 1, Value(), 0, true},
        {false, 2, Value(1231), 3, true},
        {false, 2, Value(1231), 2, false},           // one star short
        {false, 2, Value(0), 500, false},            // not won yet
        {false, 2, Value(), 500, false},             // no marker at all
        {false, 2, Value(1232), 500, false},         // another level's marker
        {false, 7, Value(1236), 23, true},
        {false, 8, Value(1237), 27, false},
        {false, 10, Value(1239), 39, true},
        {false, 11, Value(12310), 45, true},         // 123 then 10
        {false, 11, Value(1231), 45, false},
        {false, 77, Value(12376), 670, true},
        {false, 77, Value(12376), 669, false},
        {true, 1, Value(), 0, true},
        {true, 2, Value(1231), 20, true},
        {true, 2, Value(0), 20, false, Value(1231)},  // a won jet level 1 opens no helicopter card
        {true, 10, Value(1239), 100, true},
        {true, 10, Value(1239), 99, false},
    };
    bare_room();
    for (const auto& c : cases) {
        SCOPED_TRACE((c.heli ? "helicopter level " : "jet level ") + std::to_string(c.level) + " with " +
                     std::to_string(int(c.stars)) + " stars");
        g().destroy_all(Kind::all(), false);  // the previous case's card and its pieces
        run(1);
        sub_score = c.stars;
        if (c.level > 1) {
            (c.heli ? levelh[c.level - 1] : level[c.level - 1]).sub_score0 = c.prev_marker;
            if (c.heli) level[c.level - 1].sub_score0 = c.jet_marker;
        }
        const LevelCardRow* row = card_row(c.heli, c.level);
        ASSERT_NE(row, nullptr);
        auto* k = g().create_as<LevelCard>(64, 96, row->type);
        ASSERT_NE(k, nullptr);
        const std::int64_t id = k->id();
        EXPECT_EQ(k->tru_or_fa, c.open ? 1 : 0);
        EXPECT_EQ(c.heli ? lock_levelh[c.level] : lock_level[c.level], c.open ? 1 : 0);
        EXPECT_EQ(k->image_index, c.open ? 0 : 1);
        run(1);
        EXPECT_EQ(g().count("play_level_obj"), c.open ? 1 : 0) << "a locked card makes nothing";
        // Stars that come later change nothing while the room is shown.
        sub_score = 10000;
        run(1);
        auto* again = static_cast<LevelCard*>(g().find_id(id));
        ASSERT_NE(again, nullptr) << "the card is gone";
        EXPECT_EQ(again->tru_or_fa, c.open ? 1 : 0);
    }
}

TEST_F(LevelCards, AnOpenCardShowsTheBestStarsPerDifficultyAndLevelOneOnlyEasy) {
    bare_room();
    level[3].sub_score0 = completion_marker(3);
    level[4].esy = 3, level[4].hard = 2, level[4].vary_hard = 0, level[4].sub_score = 5;
    sub_score = 7;
    Instance* made = g().create(64, 96, "level1_hader4");
    ASSERT_NE(made, nullptr);
    const std::int64_t four_id = made->id();
    g().create(300, 96, "level1_hader1");
    run(12);
    auto* four = static_cast<LevelCard*>(g().find_id(four_id));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->esee, 3);
    EXPECT_EQ(four->harr, 2);
    EXPECT_EQ(four->sub_star, 5);
    ASSERT_NE(four->star1.get(), nullptr);
    ASSERT_NE(four->star2.get(), nullptr);
    ASSERT_NE(four->star3.get(), nullptr);
    ASSERT_NE(four->b.get(), nullptr) << "no easy button";
    ASSERT_NE(four->f.get(), nullptr) << "no Play button";
    EXPECT_EQ(four->star1.get()->image_index, 3);
    EXPECT_EQ(four->star2.get()->image_index, 2);
    EXPECT_EQ(four->star3.get()->image_index, 0);
    EXPECT_EQ(four->b.get()->image_index, 1) << "easy is chosen at first";
    EXPECT_DOUBLE_EQ(four->b.get()->image_xscale, 1) << "the easy button has opened sideways";
    EXPECT_DOUBLE_EQ(four->f.get()->x, four->x + kPlayButton.x);
    EXPECT_EQ(g().count("esy_obj"), 2);
    EXPECT_EQ(g().count("hard1_obj1"), 1) << "level 1 has no hard button";
    EXPECT_EQ(g().count("vary_hard_obj11"), 1);
    EXPECT_EQ(g().count("star_map_ui"), 4);
}

class LevelSelect : public CampaignFixture {
protected:
    // Level 2 won (3 on easy, 2 on hard) before the level select opens.
    void won_level_two() {
        g().store().save(jet_level_file(2), ValueMap{{"star1", 3}, {"star2", 2}, {"star3", 0}, {"sub_scor", 5},
                                                     {"sub_scor0", completion_marker(2)}});
        g().store().save(jet_level_file(1), ValueMap{{"star1", 3}, {"star2", 0}, {"star3", 0}, {"sub_scor", 3},
                                                     {"sub_scor0", completion_marker(1)}});
    }
    void enter() {
        start("map_room");
        run(12);  // the cards' pieces are made and opened
    }
    LevelCard* card_at(int level) {
        const LevelCardRow* row = card_row(false, level);
        return row ? card(row->type.data()) : nullptr;
    }
    // A card with its hard and Play buttons made, or a failure.
    void expect_buttons(int level) {
        LevelCard* k = card_at(level);
        ASSERT_NE(k, nullptr) << "no card for level " << level;
        ASSERT_NE(k->b.get(), nullptr) << "level " << level << " has no easy button";
        ASSERT_NE(k->c.get(), nullptr) << "level " << level << " has no hard button";
        ASSERT_NE(k->f.get(), nullptr) << "level " << level << " has no Play button";
    }
    // A drag of `dx` from a point, in 5 px steps, then the release.
    void drag(double x, double y, double dx, double step = 5) {
        down(0, x, y);
        run(1);
        for (double d = step; d <= std::abs(dx); d += step) {
            move(0, x + (dx < 0 ? -d : d), y);
            run(1);
        }
        up(0, x + dx, y);
        run(1);
    }
};

TEST_F(LevelSelect, HardChosenThenPlayStoresTheDifficultyAndTheLevelAndGoesToTheLevelsRoom) {
    won_level_two();
    enter();
    EXPECT_DOUBLE_EQ(sub_score.number(), 8) << "the counter summed the records as the room started";
    ASSERT_NO_FATAL_FAILURE(expect_buttons(3));
    ASSERT_EQ(card_at(3)->tru_or_fa, 1);
    ASSERT_NE(card_at(2), nullptr);
    EXPECT_EQ(card_at(2)->esee, 3) << "the easy stars stay beside the hard ones";
    EXPECT_EQ(card_at(2)->harr, 2);
    EXPECT_EQ(card_at(2)->sub_star, 5);

    tap(card_at(3)->c.get()->x + 20, card_at(3)->c.get()->y);
    EXPECT_EQ(card_at(3)->select1, 2);
    EXPECT_EQ(card_at(3)->c.get()->image_index, 1);
    EXPECT_EQ(card_at(3)->b.get()->image_index, 0);
    EXPECT_DOUBLE_EQ(hard_level.number(), 1) << "choosing stores nothing yet";

    // The battlefield itself is the flight's business: an empty room stands in.
    RoomDef battle;
    battle.name = "level3_room";
    g().rooms().add(battle);
    tap(card_at(3)->f.get()->x, card_at(3)->f.get()->y);
    EXPECT_DOUBLE_EQ(key("hardd.dat", "hard"), 2);
    EXPECT_DOUBLE_EQ(key("pos.dat", "pos"), 3);
    EXPECT_DOUBLE_EQ(hard_level.number(), 2);
    EXPECT_DOUBLE_EQ(pos_m.number(), 3);
    run(1);
    EXPECT_EQ(g().room_name(), "level3_room");
    EXPECT_EQ(g().room_number(), 42);
}

TEST_F(LevelSelect, ADragOverACardChoosesNothingAndStartsNothingButAShortWiggleIsATap) {
    won_level_two();
    enter();
    ASSERT_NO_FATAL_FAILURE(expect_buttons(3));
    auto three = [&] { return card_at(3); };
    const double x0 = three()->x;
    drag(three()->c.get()->x + 20, three()->c.get()->y, -60);
    EXPECT_NEAR(three()->x, x0 - 60, 1) << "the row followed the finger";
    EXPECT_EQ(three()->select1, 1) << "the release that ended the drag was no tap";
    EXPECT_DOUBLE_EQ(tekan, 1);
    run(5);
    EXPECT_DOUBLE_EQ(tekan, 0) << "taps count again 5 frames after the release";

    // Down on Play, then dragged away: the loadout is saved and the overlay
    // stays up, but no level starts.
    g().store().save(kMissionLoadout, ValueMap{{"Targets", "Buildings"}});
    drag(three()->f.get()->x, three()->f.get()->y, 80);
    run(6);
    EXPECT_EQ(g().room_name(), "map_room");
    EXPECT_TRUE(g().exists("load_plase"));
    EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage4"), number_terbar.number()) << "the press saved the loadout";
    EXPECT_EQ(three()->played, 0);

    // A finger that moves 8 px and lifts is a tap on the button under it.
    const double hx = three()->c.get()->x + 20, hy = three()->c.get()->y;
    down(0, hx, hy);
    run(1);
    move(0, hx + 8, hy);
    run(1);
    up(0, hx + 8, hy);
    run(1);
    EXPECT_EQ(three()->select1, 2);
}

TEST_F(LevelSelect, TheJetRowStopsAtItsBoundsAfterAFling) {
    enter();
    ASSERT_NE(card_at(1), nullptr);
    ASSERT_NE(card_at(77), nullptr);
    const std::int64_t first_id = card_at(1)->id(), last_id = card_at(77)->id();
    // A card lost on the way fails the comparisons that follow, not the run.
    auto x_of = [&](std::int64_t id) {
        const Instance* k = g().find_id(id);
        if (!k) ADD_FAILURE() << "card " << id << " is gone";
        return k ? k->x : std::nan("");
    };
    // The card picture is 180 wide from its left edge.
    const double lowest = g().room_width() - 14800, highest = 14800 - 180 - 76 * 192;
    EXPECT_NEAR(x_of(first_id), highest, 0.5) << "the row starts pulled in to its right bound";
    for (int i = 0; i < 16; ++i) {
        drag(850, 300, -800, 80);  // a fling: the row glides on after the finger lifts
        run(30);
        EXPECT_GE(x_of(first_id), lowest - 0.5);
    }
    run(200);
    EXPECT_NEAR(x_of(first_id), lowest, 0.5) << "flung to the far end, and no further";
    EXPECT_NEAR(x_of(last_id) - x_of(first_id), 76 * 192, 0.5);
    for (int i = 0; i < 16; ++i) {
        drag(50, 300, 800, 80);
        run(30);
    }
    run(200);
    EXPECT_NEAR(x_of(last_id) + 180, 14800, 0.5) << "the right edge stops at W";
}

}  // namespace
}  // namespace sortie::test
