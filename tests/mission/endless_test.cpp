// The endless mode in its own battlefields: the spawn phases by progress, the
// wait at a full field, the overrun countdown, the air spawner's cap, the
// best score that never goes down on file, and a whole run that ends in an
// overrun.
#include "campaign/endless.hpp"
#include "engine/network.hpp"
#include "mission_fixture.hpp"

namespace sortie::test {
namespace {

class Endless : public MissionFixture {
protected:
    EndlessSpawner* spawner() { return g().first_as<EndlessSpawner>("creat_anime"); }
    void start_endless(const char* room = "benhaet_room_0") {
        start(room);
        ASSERT_NE(spawner(), nullptr);
        ASSERT_NE(jet(), nullptr);
    }
    // Units of the battlefield that the spawner may have made.
    int ground_units() { return count("abrams_obj1"); }
};

TEST(EndlessTable, ThePhaseFollowsTheProgressAndBoundariesBelongToTheHigherPhase) {
    struct Case {
        int progress, phase;
    };
    const Case cases[] = {{1, 1},      {999, 1},    {1000, 2},   {2799, 2},   {2800, 3},   {3400, 4},
                          {4199, 4},   {4200, 5},   {6500, 6},   {8900, 7},   {9999, 7},   {10000, 8},
                          {12000, 9},  {13999, 9},  {14000, 10}, {17000, 11}, {20000, 12}, {24999, 12},
                          {25000, 13}, {90000, 13}};
    for (const Case& c : cases) EXPECT_EQ(spawn_phase(c.progress), c.phase) << c.progress;
    const int difficulty[] = {0, 1, 2, 1, 1, 2, 2, 3, 3, 2, 2, 2, 2};
    for (int p = 1; p <= 13; ++p) {
        EXPECT_EQ(phase_row(p).difficulty, difficulty[p - 1]) << p;
        EXPECT_EQ(kOverrunReset[size_t(phase_row(p).level - 1)], phase_row(p).threshold)
            << "the countdown stops below the count it starts at, phase " << p;
        for (int n = 0; n < phase_row(p).size; ++n)
            EXPECT_FALSE(roster_type(phase_row(p).list[size_t(n)]).empty()) << "phase " << p;
    }
}

TEST_F(Endless, EachSpawnTakesItsPhasesDifficultyAndAUnitOfItsList) {
    for (const RosterRow& r : kEndlessRoster) EXPECT_TRUE(Kind::find(r.type).valid()) << r.number;
    start_endless();
    struct Case {
        int progress, difficulty;
    };
    for (const Case c : {Case{500, 1}, Case{2800, 2}, Case{3400, 1}, Case{10000, 3}, Case{14000, 2}}) {
        g().destroy_all(Kind::find("abrams_obj1"), false);
        no_anim = 0;
        run(1);
        spawner()->timer = c.progress;
        const int before = ground_units();
        spawner()->timer_set(EndlessSpawner::kSpawnTimer, 1);
        run(1);
        EXPECT_DOUBLE_EQ(hard_level.number(), c.difficulty) << c.progress;
        ASSERT_EQ(ground_units(), before + 1) << c.progress;
        // The newest unit is of a type the phase's list names.
        const auto units = g().all(Kind::find("abrams_obj1"));
        const std::string made(units.back()->type().name);
        const SpawnPhase& p = phase_row(spawn_phase(c.progress));
        bool listed = false;
        for (int n = 0; n < p.size; ++n) listed = listed || roster_type(p.list[size_t(n)]) == made;
        EXPECT_TRUE(listed) << made << " at " << c.progress;
        EXPECT_TRUE(std::abs(units.back()->x - 10) < 20 || std::abs(units.back()->x - spawner()->locx2) < 20)
            << units.back()->x;
    }
    EXPECT_TRUE(exists("creat_anime_air") || spawn_phase(spawner()->timer) != kAirPhase);
}

TEST_F(Endless, NoProgressWithoutALiveTargetWhilePausedOrWithoutTheJet) {
    start_endless();
    // The first spawn tick has made one unit; it goes before it counts itself.
    run(1);
    g().destroy_all(Kind::find("abrams_obj1"), false);
    no_anim = 0;
    const int at = spawner()->timer;
    run(60);
    EXPECT_EQ(spawner()->timer, at) << "nothing alive";
    no_anim = 1;
    inactive = 1;
    run(60);
    EXPECT_EQ(spawner()->timer, at) << "paused";
    inactive = 0;
    run(30);
    EXPECT_GT(spawner()->timer, at) << "the jet on the runway is low: ten every five frames";
    const int low = spawner()->timer;
    g().destroy(*jet(), false);
    run(30);
    EXPECT_EQ(spawner()->timer, low) << "no jet";
}

TEST_F(Endless, AFullFieldMakesTheSpawnWaitAndArmsNothing) {
    start_endless();
    run(1);
    no_anim = 24;  // more than 23 alive
    const int before = ground_units();
    spawner()->timer_set(EndlessSpawner::kSpawnTimer, 1);
    run(1);
    EXPECT_EQ(ground_units(), before);
    EXPECT_EQ(spawner()->anim_draw, 0);
    EXPECT_EQ(spawner()->level_a, 0);
}

TEST_F(Endless, TheOverrunCountsDownAfterItsArmingAndStopsOnlyBelowTheLevelArmedLast) {
    start_endless();
    // The first spawn with ten already alive makes eleven: the countdown arms.
    run(1);
    no_anim = 10;
    spawner()->timer = 500;
    spawner()->timer_set(EndlessSpawner::kSpawnTimer, 1);
    run(1);
    if (no_anim < 11) no_anim = 11;  // a unit that counts itself from a timer
    spawner()->anim_draw = 1, spawner()->level_a = 1;
    ASSERT_EQ(spawner()->time_over, 20);
    spawner()->timer_set(EndlessSpawner::kOverrunTimer, 1);
    run(1);
    EXPECT_EQ(spawner()->time_over, 19);
    run(1);
    EXPECT_DOUBLE_EQ(anim_draw2, 1);
    EXPECT_DOUBLE_EQ(anim_timer_over, 19);
    // Twelve alive keep a level-1 countdown going; re-armed at level 7 (a
    // phase-8 spawn) the same twelve stop it, once counted down.
    no_anim = 12;
    spawner()->timer_set(EndlessSpawner::kOverrunTimer, 1);
    run(1);
    EXPECT_EQ(spawner()->anim_draw, 1);
    EXPECT_EQ(spawner()->time_over, 18);
    spawner()->level_a = 7;
    spawner()->timer_set(EndlessSpawner::kOverrunTimer, 1);
    run(1);
    EXPECT_EQ(spawner()->anim_draw, 0);
    EXPECT_EQ(spawner()->time_over, 20);
    ASSERT_NE(jet(), nullptr);
    // A last tick whose count has just fallen below the mark still ends the jet.
    spawner()->anim_draw = 1;
    spawner()->time_over = 1;
    no_anim = 14;
    spawner()->timer_set(EndlessSpawner::kOverrunTimer, 1);
    run(1);
    EXPECT_EQ(jet(), nullptr) << "the last tick ends the jet before the reset";
    EXPECT_EQ(spawner()->anim_draw, 0);
    EXPECT_EQ(spawner()->time_over, 20);
}

TEST_F(Endless, TheAirSpawnerKeepsAtMostTwoFightersOfTheClass) {
    start_endless();
    g().create(0, 0, Kind::find("creat_anime_air"));
    g().create(3000, 200, Kind::find("mig23_obj"));
    g().create(3500, 200, Kind::find("mig23_obj1"));
    run(12);
    EXPECT_EQ(count("mig23_obj"), 2);
    g().destroy_all(Kind::find("mig23_obj"), false);
    run(1);
    for (int i = 0; i < 1100 && count("mig23_obj") == 0; ++i) run(1);
    EXPECT_EQ(count("mig23_obj"), 1) << "one fighter per tick, at an edge";
}

TEST_F(Endless, TheBestScoreOnFileNeverGoesDown) {
    start_endless();
    score_anime = 900;
    run(10);
    EXPECT_DOUBLE_EQ(rec1.number(), 900) << "rec1 follows the run's score";
    g().goto_room("room4");
    run(1);
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage_su_24"), 900);
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage_su_25"), 0);

    // A worse run leaves the file alone; until the next reload rec1 holds
    // that run's score.
    start_endless("benhaet_room_1");
    EXPECT_DOUBLE_EQ(spawner()->aa, 900);
    score_anime = 300;
    run(11);
    EXPECT_DOUBLE_EQ(rec1.number(), 300);
    g().goto_room("room4");
    run(1);
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage_su_24"), 900);

    // A run that began from a worse score in memory and beat it, but not
    // the one on file.
    start_endless("benhaet_room_2");
    spawner()->aa = 300;
    score_anime = 600;
    run(1);
    g().end_game();
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage_su_24"), 900);
}

TEST_F(Endless, ABetterRunIsSavedWithItsCompanionsAtZero) {
    g().store().save(kBestScore, {{"Damage_su_24", 400}, {"Damage_su_25", 100}, {"Damage_su_26", 100}});
    rec1 = 400;
    start_endless();
    score_anime = 401;
    run(10);
    g().end_game();
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage_su_24"), 401);
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage_su_25"), 0);
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage_su_26"), 0);
    EXPECT_DOUBLE_EQ(key(kBestScore, "Damage1_star"), 3);
}

// A run as a player who never takes off would fly it: the units pile up on
// the field, the countdown arms and runs out, and the jet is lost to the
// overrun, which hands over to the continue countdown or the game-over panel.
TEST_F(Endless, ARunLeftToItselfEndsInTheOverrun) {
    start_endless();
    int armed_at = -1;
    // Level below the 650 line, where the run moves fastest, and out of the
    // ground fire's reach of killing: nothing but the overrun may end it.
    EXPECT_FALSE(hold_height(760, true, [&] {
        if (armed_at < 0 && spawner()->anim_draw == 1) armed_at = int(g().frame());
        jet()->joon = 1e9;
        return false;
    }, 12000));
    ASSERT_EQ(jet(), nullptr) << "progress " << spawner()->timer << " alive " << no_anim;
    ASSERT_GE(armed_at, 0) << "frame " << g().frame() << " progress " << spawner()->timer << " alive " << no_anim;
    EXPECT_LE(spawner()->time_over, 0);
    EXPECT_GE(no_anim, 11);
    EXPECT_GT(spawner()->timer, 1000) << "the low jet moved the run on";
    EXPECT_LE(no_anim, EndlessSpawner::kMostAlive + 1);
    bool handed_over = false;
    for (int f = 0; f < 300 && !handed_over; ++f) {
        run(1);
        handed_over = exists("game_over_plan") || exists("viseo_obj");
    }
    EXPECT_TRUE(handed_over) << "the continue countdown or the game-over panel";
}

}  // namespace
}  // namespace sortie::test
