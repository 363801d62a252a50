// The first jet mission as it ships: take off, fly a circuit, land.
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

class Level1 : public FlightFixture {};

TEST_F(Level1, TakeOffFlyAroundAndLandOnTheRunway) {
    start_level1();
    run(40);
    ASSERT_NE(jet(), nullptr);
    tap(ContrulFast1::kX, ContrulFast1::kY);
    int frames = 0;
    while (tekup != 1 && frames < 300) run(1), ++frames;
    ASSERT_EQ(tekup, 1);
    // Climb out to the left, level off, loop back over the top to head right,
    // come down to the landing zone's height and hold it level into the zone.
    auto fly_until = [&](double heading, auto done) {
        knob_at(heading);
        while (jet() && !done() && frames < 5000) run(1), ++frames;
        ASSERT_NE(jet(), nullptr) << "lost at frame " << frames;
    };
    fly_until(150, [&] { return jet()->y < 1600; });
    fly_until(180, [&] { return jet()->x < 1300; });
    fly_until(0, [&] { return jet()->direction() < 1 || jet()->direction() > 359; });
    fly_until(340, [&] { return jet()->y > 1490; });
    fly_until(0, [&] { return number_tikup >= 1; });
    EXPECT_EQ(number_tikup, 1);
    EXPECT_EQ(jet()->up_t, kParked);
    EXPECT_GT(jet()->x, 3000);
    EXPECT_LT(jet()->x, 4600);
}

}  // namespace
}  // namespace sortie::test
