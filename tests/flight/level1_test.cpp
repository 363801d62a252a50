// The first jet mission as it ships: take off, fly a circuit, land; and its
// relief low enough that flying over it keeps the targets on the screen.
#include "combat/damage.hpp"
#include "flight/flight_camera.hpp"
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

class Level1 : public FlightFixture {};

TEST_F(Level1, TakeOffFlyAroundAndLandOnTheRunway) {
    start_level1();
    run(40);
    ASSERT_NE(jet(), nullptr);
    tap(TakeoffButton::kX, TakeoffButton::kY);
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

// A jet flying level just clear of the highest rock or hill sees, through
// the camera at that height's zoom, every structure down to its foot.
TEST_F(Level1, AJetClearingTheReliefStillSeesTheTargets) {
    start_level1();
    run(3);
    double top = 1e9;
    for (const char* relief : {"t2_obj", "ko10_obj"})
        for (Instance* i : g().all(relief)) top = std::min(top, i->bbox().top);
    double lowest_foot = 0;
    int targets = 0;
    for (Instance* i : g().all(Kind::all()))
        if (dynamic_cast<Target*>(i)) lowest_foot = std::max(lowest_foot, i->bbox().bottom), ++targets;
    ASSERT_GT(targets, 3);
    ASSERT_NE(jet(), nullptr);
    const double below_centre = jet()->bbox().bottom - jet()->y;
    const double y = top - below_centre - 10;  // 10 px over the crest
    // Level flight: the camera settles 120 px below the aim point, which is at the jet's height.
    const double h = g().view(0).h * FlightCamera::jet_zoom(y, false);
    const double view_bottom = std::min(y + 120 + h / 2, g().room_height() - FlightCamera::kMargin);
    EXPECT_GE(view_bottom, lowest_foot) << "crest at y " << top << ", altitude " << 2000 - y;
}

}  // namespace
}  // namespace sortie::test
