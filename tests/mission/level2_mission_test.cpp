// The second mission, level2_room, flown through the real controls: a column
// of a car, a truck and a machine-gun tank drives between its markers. The
// jet takes off, comes round the room's side within the tank gun's reach and
// sends its guided missiles into the column; the kill counters hold what
// went down. And the same column fought as a new player fights it, with
// the F-5's first loadout: rockets and the gun in dives from above the
// tank gun's reach, and a landing to repair and rearm after each.
#include "pilot.hpp"
#include "results/game_over_panel.hpp"
#include "results/won_screen.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

class Level2Mission : public Pilot {
protected:
    // Over the tank gun's longest reach (800 px from the column on the ground).
    static constexpr double kOverTheGun = 950;
    // Where a dive pulls out, clear of the column's hill.
    static constexpr double kPullOut = 1660;

    // The tank first while its gun still fires, then the weakest vehicle left.
    Instance* pick_target() {
        Instance* best = nullptr;
        for (Instance* v : g().all(Kind::find("abrams_obj1"))) {
            const bool gun = v->is(Kind::find("ter_bar_tank1_obj")) && exists("ter_bar_tank1_1_obj");
            if (gun) return v;
            if (!best || joon_of(*v) < joon_of(*best)) best = v;
        }
        return best;
    }

    // Take off, out west and round the room's side high over the column,
    // back east for a dive on the target, on round the side again and land.
    std::string attack_sortie() {
        if (!take_off()) return "no take-off";
        if (!wrap_left(kOverTheGun)) return "lost on the way out";
        if (!turn_east(kTurnX, kOverTheGun)) return "lost on the turn";
        Instance* t = pick_target();
        if (!t) return "nothing left to attack";
        if (auto r = dive_on(t->id(), kOverTheGun, kPullOut); !r.empty()) return r;
        if (!land_from_the_west(kOverTheGun)) return "no landing";
        return {};
    }
};

// Within the tank gun's reach (350 to 800 px), over the column's hill.
constexpr double kUnderTheGun = 1300;

TEST_F(Level2Mission, GuidedMissilesFromTheButtonStopTheMovingColumnUnderItsGuns) {
    // The loadout as the hangar leaves it with guided missiles bought.
    g().store().save(kMissionLoadout, {{"Damage0", 5}, {"Damage1", 8}, {"Damage2", 3}, {"Damage3", 4},
                                       {"Damage4", 50}, {"Damage5", 12}, {"Damage6", 2}, {"joon", 100}});
    air_select = 5;
    start("level2_room");
    ASSERT_NE(jet(), nullptr);
    run(6);
    ASSERT_DOUBLE_EQ(no_anim, 3) << "the column is in the count";
    int rounds_seen = 0;
    g().on_frame_end = [&](Game&) { rounds_seen += count("ter1"); };
    const double first_x = g().first(Kind::find("abrams_obj1"))->x;
    ASSERT_TRUE(take_off());
    EXPECT_NE(g().first(Kind::find("abrams_obj1"))->x, first_x) << "the column drives";
    ASSERT_TRUE(wrap_left(kHigh));
    // Up out of the guns' reach, then a missile every second until the column is gone.
    int since = 100;
    ASSERT_TRUE(hold_height(kUnderTheGun, false, [&] {
        if (++since >= 15 && jet()->x < 8900 && exists("abrams_obj1") && std::abs(jet()->y - kUnderTheGun) < 30) {
            tap_button("contrul_raket_hdaet");
            since = 0;
        }
        return approx_le(no_anim, 0);
    }, 4000)) << "the column still drives: " << no_anim << " missiles " << number_hdraket.number() << " jet " << (jet() ? jet()->x : -1) << " vehicles " << count("abrams_obj1");
    EXPECT_FALSE(exists("abrams_obj1"));
    EXPECT_GT(rounds_seen, 0) << "the tank's gun fired at the jet";
    // What the result panels will show: a car, a truck and a tank.
    EXPECT_DOUBLE_EQ(a_car_des, 1);
    EXPECT_DOUBLE_EQ(a_truck_des, 1);
    EXPECT_DOUBLE_EQ(a_tank_des, 1);
    EXPECT_DOUBLE_EQ(coin_give, 10 + 10 + 30);
}

TEST_F(Level2Mission, ANewPlayersRocketsAndGunWinAgainstTheMovingColumnOverSeveralSorties) {
    g().store().save(kMissionLoadout, {{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 2}, {"Damage3", 2},
                                       {"Damage4", 50}, {"Damage5", 0}, {"Damage6", 0}, {"joon", 40}});
    start("level2_room");
    ASSERT_NE(jet(), nullptr);
    run(6);
    ASSERT_DOUBLE_EQ(no_anim, 3);
    ASSERT_DOUBLE_EQ(number_hdraket.number(), 0) << "no guided missiles";
    int rounds_seen = 0;
    g().on_frame_end = [&](Game&) { rounds_seen += count("ter1"); };
    const double first_x = g().first(Kind::find("abrams_obj1"))->x;
    std::vector<std::string> log;
    for (int sortie = 0; sortie < 8 && !exists("win_obj1"); ++sortie) {
        const std::string r = attack_sortie();
        std::ostringstream line;
        line << "sortie " << sortie + 1 << ": " << (r.empty() ? "ok" : r) << ", left " << no_anim << " (";
        for (Instance* v : g().all(Kind::find("abrams_obj1"))) line << v->type().name << " " << joon_of(*v) << " ";
        line << ") jet " << (jet() ? jet()->joon : -1);
        log.push_back(line.str());
        ASSERT_TRUE(r.empty()) << ::testing::PrintToString(log);
        if (sortie == 0 && exists("abrams_obj1")) { EXPECT_NE(g().first(Kind::find("abrams_obj1"))->x, first_x) << "the column drives"; }
        if (!exists("win_obj1")) {
            // Each landing with targets left repairs and rearms.
            EXPECT_DOUBLE_EQ(jet()->joon, 40);
            EXPECT_DOUBLE_EQ(number_racket1.number(), 2);
            EXPECT_DOUBLE_EQ(number_terbar.number(), 50);
        }
    }
    ASSERT_TRUE(exists("win_obj1")) << ::testing::PrintToString(log);
    EXPECT_FALSE(exists("abrams_obj1"));
    EXPECT_GT(number_tikup, 1) << "more than one sortie";
    EXPECT_GT(rounds_seen, 0) << "the tank's gun fired at the jet";
    // The eight kill counters the game-over panel shows hold the car, the
    // truck and the tank; the won screen keeps them until a result button.
    EXPECT_DOUBLE_EQ(a_car_des, 1);
    EXPECT_DOUBLE_EQ(a_truck_des, 1);
    EXPECT_DOUBLE_EQ(a_tank_des, 1);
    for (double other : {a_air_des, a_shipe_des, a_us_missle_des, a_human_des, a_helecop_des}) EXPECT_DOUBLE_EQ(other, 0);
}

}  // namespace
}  // namespace sortie::test
