// Record the won level: the best stars per difficulty, the level score, the
// completion marker and the reward gift on a new best.
#include "results/level_records.hpp"
#include "results/won_screen.hpp"
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

// Each test wins a level by making win_obj1 in its room, then reads back the level file, the level
// globals or the coins. The stars follow from the landings: 0 give three stars, 3 give two, 5 give
// one and 6 give none. Three frames are enough for the record, but the gift's full amount needs
// the stars counted first.
class LevelRecords : public ResultsFixture {
protected:
    // Wins the level of `room` on `difficulty` with `landings`, and lets the
    // screen run until every star has shown.
    void win(const std::string& room, double difficulty, double landings, int frames = 40) {
        enter(room);
        hard_level = difficulty;
        number_tikup = landings;
        make("win_obj1");
        run(frames);
    }
};

TEST_F(LevelRecords, RoomsAreMatchedWhole) {
    struct Case {
        const char* room;
        bool level;
        bool heli;
        int n;
    };
    // The numbers run from 1 to 77 for jets and from 1 to 10 for helicopters, so 78 and an 11 with
    // _h are no levels. Zero, a leading zero and text after _h are refused too.
    const Case cases[] = {
        {"level1_room", true, false, 1},     {"level77_room", true, false, 77},
        {"level10_room_h", true, true, 10},  {"level1_room_h", true, true, 1},
        {"level78_room", false, false, 0},   {"level11_room_h", false, false, 0},
        {"level0_room", false, false, 0},    {"level07_room", false, false, 0},
        {"level2_room_h_mersad", false, false, 0}, {"isis_room1", false, false, 0},
    };
    for (const auto& c : cases) {
        auto l = level_of_room(c.room);
        EXPECT_EQ(l.has_value(), c.level) << c.room;
        // EXPECT_EQ does not stop the test, so an empty result must not be read here.
        if (l && c.level) {
            EXPECT_EQ(l->heli, c.heli) << c.room;
            EXPECT_EQ(l->n, c.n) << c.room;
        }
    }
}

TEST_F(LevelRecords, BaseRewardsFollowTheirTable) {
    // Levels 1 to 35 pay 10 + 5 for every two levels; 36 stays at 95.
    for (int n = 1; n <= 35; ++n) EXPECT_DOUBLE_EQ(base_reward({false, n}), 10 + 5 * (n / 2)) << n;
    // Integer division pairs the levels: 2 and 3 both pay 15, and 35 pays 10 + 5 * 17 = 95. The
    // same formula would give 100 for level 36.
    EXPECT_DOUBLE_EQ(base_reward({false, 36}), 95);
    EXPECT_DOUBLE_EQ(base_reward({false, 77}), 1500);
    EXPECT_DOUBLE_EQ(base_reward({true, 1}), 200);
    EXPECT_DOUBLE_EQ(base_reward({true, 10}), 600);
}

TEST_F(LevelRecords, AFirstWinKeepsTheStarsTheScoreAndTheMarker) {
    start_in("level5_room");
    make("win_obj1");
    run(2);
    EXPECT_DOUBLE_EQ(kado, 20) << "the base reward at once";
    EXPECT_EQ(count("kado_obj"), 1);
    run(30);
    EXPECT_DOUBLE_EQ(kado, 50);
    const std::string f = jet_level_file(5);
    EXPECT_DOUBLE_EQ(key(f, "star1"), 3);
    EXPECT_DOUBLE_EQ(key(f, "star2"), 0);
    EXPECT_DOUBLE_EQ(key(f, "star3"), 0);
    EXPECT_DOUBLE_EQ(key(f, "sub_scor"), 3);
    // The marker is 123 with the level number behind it: 1235 here, 12312 for level 12.
    EXPECT_DOUBLE_EQ(key(f, "sub_scor0"), 1235);
    EXPECT_DOUBLE_EQ(level[5].esy.number(), 3);
    EXPECT_DOUBLE_EQ(level[5].sub_score.number(), 3);
}

struct RecordCase {
    const char* what;
    double easy, hard, very_hard;  // the records before the win
    double difficulty;
    double landings;
    double star1, star2, star3, score;  // the file after it
    bool gift;
};

// A record rises only when it is beaten on the difficulty played, and the gift comes with that
// rise. sub_scor is the sum of the three records, so hard going from 0 to 1 beside an easy 3 gives
// 4.
TEST_F(LevelRecords, KeepsTheBestStarsOfEachDifficulty) {
    const RecordCase cases[] = {
        {"same result again", 3, 0, 0, 1, 0, 3, 0, 0, 3, false},
        {"a worse result", 3, 0, 0, 1, 5, 3, 0, 0, 3, false},
        {"hard over easy 3", 3, 0, 0, 2, 5, 3, 1, 0, 4, true},
        {"very hard rises", 3, 2, 1, 3, 3, 3, 2, 2, 7, true},
        {"equal is no new best", 1, 2, 2, 2, 3, 1, 2, 2, 5, false},
        {"zero stars", 0, 0, 0, 1, 6, 0, 0, 0, 0, false},
        {"no such difficulty", 2, 1, 0, 4, 0, 2, 1, 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        level[12] = LevelGlobals{c.easy, c.hard, c.very_hard, c.easy + c.hard + c.very_hard, 0};
        win("level12_room", c.difficulty, c.landings, 3);
        const std::string f = jet_level_file(12);
        EXPECT_DOUBLE_EQ(key(f, "star1"), c.star1);
        EXPECT_DOUBLE_EQ(key(f, "star2"), c.star2);
        EXPECT_DOUBLE_EQ(key(f, "star3"), c.star3);
        EXPECT_DOUBLE_EQ(key(f, "sub_scor"), c.score);
        EXPECT_DOUBLE_EQ(key(f, "sub_scor0"), 12312) << "every win completes the level";
        EXPECT_DOUBLE_EQ(level[12].sub_score.number(), c.score);
        EXPECT_EQ(exists("kado_obj"), c.gift);
    }
}

TEST_F(LevelRecords, AGiftTakenAfterTheLastStarPaysTheBaseRewardAndTenAStar) {
    // Level 12 (base 40) on hard with 2 stars over a hard record of 1 pays 60.
    level[12] = LevelGlobals{0, 1, 0, 1, 0};
    // All the stars of this win are paid, not just the one above the old record: 40 + 2 * 10 = 60.
    // The 25 frames let both be counted before the gift is touched.
    win("level12_room", 2, 3, 25);
    const double before = coin1.number();
    hold(0, 417, 379);
    run(1);
    EXPECT_DOUBLE_EQ(coin1.number() - before, 60);
}

TEST_F(LevelRecords, HelicopterLevelOneKeepsItsEasyRecordAlone) {
    win("level1_room_h", 1, 0);
    auto m = file(heli_level_file(1));
    ASSERT_TRUE(m.has_value());
    // The size shows that no star2 or star3 is written for this level, unlike the jet levels.
    EXPECT_EQ(m->size(), 3u);
    EXPECT_DOUBLE_EQ(m->at("star1").number(), 3);
    EXPECT_DOUBLE_EQ(m->at("sub_scor").number(), 3);
    EXPECT_DOUBLE_EQ(m->at("sub_scor0").number(), 1231);
}

TEST_F(LevelRecords, JetAndHelicopterLevelTenKeepTheSameMarkerInTheirOwnFiles) {
    win("level10_room", 1, 0, 3);
    win("level10_room_h", 1, 0, 3);
    EXPECT_DOUBLE_EQ(key(jet_level_file(10), "sub_scor0"), 12310);
    EXPECT_DOUBLE_EQ(key(heli_level_file(10), "sub_scor0"), 12310);
}

TEST_F(LevelRecords, AWinOpensTheNextLevelAtOnce) {
    // The next level's card compares this level's marker global.
    ASSERT_DOUBLE_EQ(level[7].sub_score0.number(), 0);
    // Six landings earn no star, yet the marker is set: opening the next level takes a win, not a
    // star.
    win("level7_room", 1, 6, 3);
    EXPECT_DOUBLE_EQ(level[7].sub_score0.number(), completion_marker(7));
}

TEST_F(LevelRecords, LevelSixtySevenPaysItsBonusOnEachRiseOfTheVeryHardRecord) {
    const double landings[] = {5, 3, 0, 0};  // 1, 2, 3 stars, then 3 again
    double paid = 0;
    for (double l : landings) {
        enter(kFirstRoom);  // the last win's gift pays as its room ends
        // The balance is read after the old gift is paid, and the new gift is still unpaid at the
        // second reading, so paid holds the bonuses alone. Three rises bring 9000 and the repeated
        // 3 brings nothing.
        const double before = coin1.number();
        win("level67_room", 3, l, 3);
        paid += coin1.number() - before;
    }
    EXPECT_DOUBLE_EQ(paid, 9000);
    EXPECT_DOUBLE_EQ(level[67].vary_hard.number(), 3);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), coin1.number());
}

TEST_F(LevelRecords, NoRecordOutsideTheLevelRooms) {
    for (const char* room : {"benhaet_room_baqdad", "level2_room_h_mersad", "isis_room1"}) {
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        win(room, 1, 0, 3);
        // Level 2's files are the ones to check, since level2_room_h_mersad would write one if its
        // name were matched by its start.
        EXPECT_FALSE(file(heli_level_file(2)).has_value()) << room;
        EXPECT_FALSE(file(jet_level_file(2)).has_value()) << room;
    }
}

}  // namespace
}  // namespace sortie::test
