// The second mission, level2_room, flown through the real controls: a column
// of vehicles drives between its markers under a machine-gun nest and a flak
// gun. The jet takes off, comes round the room's side high above the guns'
// reach and sends its guided missiles into the column; the kill counters
// hold what went down.
#include "mission_fixture.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

class Level2Mission : public MissionFixture {};

// Above the guns' reach: their ranges end at 800 px.
constexpr double kAboveTheGuns = 700;

TEST_F(Level2Mission, GuidedMissilesFromTheButtonStopTheMovingColumnUnderItsGuns) {
    // The loadout as the hangar leaves it with guided missiles bought.
    g().store().save(kMissionLoadout, {{"Damage0", 5}, {"Damage1", 8}, {"Damage2", 3}, {"Damage3", 4},
                                       {"Damage4", 50}, {"Damage5", 12}, {"Damage6", 2}, {"joon", 100}});
    air_select = 5;
    start("level2_room");
    ASSERT_NE(jet(), nullptr);
    run(6);
    ASSERT_DOUBLE_EQ(no_anim, 4) << "the column is in the count";
    const double first_x = g().first(Kind::find("abrams_obj1"))->x;
    ASSERT_TRUE(take_off());
    EXPECT_NE(g().first(Kind::find("abrams_obj1"))->x, first_x) << "the column drives";
    ASSERT_TRUE(wrap_left(kHigh));
    // Up out of the guns' reach, then a missile every second until the column is gone.
    int since = 100;
    ASSERT_TRUE(hold_height(kAboveTheGuns, false, [&] {
        if (++since >= 15 && jet()->x < 8900 && exists("abrams_obj1") && std::abs(jet()->y - kAboveTheGuns) < 30) {
            tap_button("contrul_raket_hdaet");
            since = 0;
        }
        return approx_le(no_anim, 0);
    }, 4000)) << "the column still drives: " << no_anim << " missiles " << number_hdraket.number() << " jet " << (jet() ? jet()->x : -1) << " vehicles " << count("abrams_obj1");
    EXPECT_FALSE(exists("abrams_obj1"));
    EXPECT_TRUE(exists("pae_zed_terbar")) << "the guns are no targets";
    // What the result panels will show: two cars, a truck and a tank.
    EXPECT_DOUBLE_EQ(a_car_des, 2);
    EXPECT_DOUBLE_EQ(a_truck_des, 1);
    EXPECT_DOUBLE_EQ(a_tank_des, 1);
    EXPECT_DOUBLE_EQ(coin_give, 10 + 10 + 10 + 30);
}

}  // namespace
}  // namespace sortie::test
