// The second mission, level2_room, flown through the real controls: a column
// of a car, a truck and a machine-gun tank drives between its markers. The
// jet takes off, comes round the room's side within the tank gun's reach and
// sends its guided missiles into the column; the kill counters hold what
// went down.
#include "mission_fixture.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

class Level2Mission : public MissionFixture {};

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

}  // namespace
}  // namespace sortie::test
