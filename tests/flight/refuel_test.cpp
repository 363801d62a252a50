// Air refuelling: a tanker at its refuelling height flying slowly west with
// its hose trailing east, and the jet coming up behind it heading west at
// the drogue's height.
#include "flight/air_refuel.hpp"
#include "flight/flight_camera.hpp"
#include "flight/flight_support.hpp"
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

class Refuel : public FlightFixture {
protected:
    static constexpr double kTankerX = 3000, kTankerY = 345;
    void SetUp() override {
        FlightFixture::SetUp();
        auto p = terrain();
        p.push_back({"air_747", "", kTankerX, kTankerY, {{"speed", 1}, {"direction", 180}}});
        p.push_back({"lol_ful", "", kTankerX, kTankerY, {}});
        p.push_back({"target_jet", "", 0, 0, {}});
        p.push_back({"obj_airplane", "", 3800, 1000, {}});
        p.push_back({"obj_analog_stick", "", 0, 0, {}});
        p.push_back({"fllowe_mouse", "", 3800, 1000, {}});
        flight_room(p);
        start("flight_room");
        run(12);
    }
    RefuelHose* hose() { return g().first_as<RefuelHose>("lol_ful"); }
    Instance* drogue() { return hose()->s.get(); }
    Instance* probe() { return hose()->o.get(); }
    // The jet behind the drogue at its height, heading for it.
    void approach(double fuel, double behind = 120) {
        Instance* t = g().first("air_747");
        const double dy = 100 * std::sin(20 * M_PI / 180);
        airborne(*jet(), t->x + 94 + 40 + behind, t->y + dy + 10, 180);
        knob_at(180);
        sokht = fuel;
    }
    int frames_to_phase(double phase, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (approx_eq(tekup, phase)) return i;
            run(1);
        }
        return -1;
    }
};

TEST_F(Refuel, TheMarkersShowWithinReachWithATankNotFull) {
    airborne(*jet(), 5000, 800, 180);
    sokht = 80;
    run(2);
    EXPECT_FALSE(drogue()->visible);  // 1000 px or more away
    approach(80, 300);
    run(2);
    EXPECT_TRUE(drogue()->visible);
    EXPECT_TRUE(probe()->visible);
    EXPECT_EQ(hose()->sss, 1);
    EXPECT_EQ(drogue()->image_index, 1);
    // The drogue hangs 100 px from the tail, 20 degrees below level, behind the tanker.
    Instance* t = g().first("air_747");
    EXPECT_NEAR(drogue()->x, t->x + 100 * std::cos(20 * M_PI / 180), 1.5);
    EXPECT_NEAR(drogue()->y, t->y + 100 * std::sin(20 * M_PI / 180), 1.5);
}

TEST_F(Refuel, ConnectedTheJetGainsHalfAUnitAFrameUntil99) {
    approach(50);
    ASSERT_GE(frames_to_phase(6), 0) << "the probe never met the drogue";
    EXPECT_EQ(hose()->fa, 0);
    const double at_contact = sokht;  // the approach burnt a little
    double last = sokht;
    int frames = 0;
    while (approx_eq(tekup, 6) && frames < 300) {
        run(1);
        ++frames;
        if (approx_eq(tekup, 6)) {
            EXPECT_NEAR(sokht - last, 0.5, 1e-9);
            // Held level behind the tanker, nose to it, at its pace.
            EXPECT_EQ(jet()->image_angle, 180);
            EXPECT_NEAR(jet()->hspeed(), -1, 1e-9);
            EXPECT_NEAR(jet()->vspeed(), 0, 1e-9);
            EXPECT_EQ(field_of(*g().first("fllowe_mouse"), "zoomLevel").value_or(0), 1);
        }
        last = sokht;
    }
    EXPECT_TRUE(approx_eq(tekup, 1));
    EXPECT_GE(sokht, 99 - 1e-9);
    EXPECT_LE(sokht, 100.5 + 1e-9);
    EXPECT_EQ(frames, static_cast<int>(std::ceil((99 - at_contact) / 0.5)));
    EXPECT_EQ(hose()->fa, 1);
    EXPECT_FALSE(drogue()->visible);
    EXPECT_EQ(drogue()->x, 0);
    EXPECT_EQ(probe()->x, 100);
    // The hose re-arms 100 frames after the end.
    run(99);
    EXPECT_EQ(hose()->fa, 0);
}

TEST_F(Refuel, AContactWithAFullEnoughTankEndsAtOnce) {
    approach(99.5);
    ASSERT_GE(frames_to_phase(6), 0);
    const double at_contact = sokht;
    ASSERT_GE(at_contact, 98.5);
    run(1);
    EXPECT_TRUE(approx_eq(tekup, 1));
    EXPECT_EQ(hose()->fa, 1);
    EXPECT_NEAR(sokht, at_contact + 0.5, 1e-9);  // a single 0.5
}

TEST_F(Refuel, ItGoesOnWhileThePauseFlagIsUp) {
    approach(60);
    ASSERT_GE(frames_to_phase(6), 0);
    inactive = 1;
    const double f0 = sokht, x0 = jet()->x;
    run(10);
    EXPECT_NEAR(sokht, f0 + 5, 1e-9);
    EXPECT_NEAR(jet()->x, x0 - 10, 1e-6);  // it moves with the tanker
}

TEST_F(Refuel, TheTankerComesDownToItsHeightAndHoldsIt) {
    Instance* t = g().first("air_747");
    t->y = 100;
    run(100);
    EXPECT_NEAR(t->y, 346, 2.5);
    const double y = t->y;
    run(10);
    EXPECT_EQ(t->y, y);
    EXPECT_NEAR(t->hspeed(), -1, 1e-9);
}

}  // namespace
}  // namespace sortie::test
