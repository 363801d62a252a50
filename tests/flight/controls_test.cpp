// The stick, the throttle and the boost, driven by scripted touches.
#include "engine/geometry.hpp"
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

class Controls : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        auto p = terrain();
        p.push_back({"target_jet", "", 0, 0, {}});
        p.push_back({"obj_airplane", "", 2000, 1000, {}});
        p.push_back({"obj_analog_stick", "", 0, 0, {}});
        flight_room(p);
    }
    void fly(double dir) {
        start("flight_room");
        run(12);
        airborne(*jet(), jet()->x, jet()->y, dir);
    }
    Throttle* throttle() { return g().first_as<Throttle>("contrul_fast_up"); }
    BoostButton* boost() { return g().first_as<BoostButton>("contrul_fast"); }
    // A finger sliding along the jet's throttle track, 10 px a frame, still down at the end.
    void slide(int finger, double y0, double y1) {
        down(finger, 300, y0);
        run(1);
        const double step = y1 < y0 ? -10 : 10;
        for (double y = y0 + step; (step < 0 ? y > y1 : y < y1); y += step) {
            move(finger, 300, y);
            run(1);
        }
        move(finger, 300, y1);
        run(1);
    }
};

// The keyboard's steering finger is put down where the game shows the knob,
// so the stick tells the platform where that is, frame by frame.
struct KnobRecorder : InputSource {
    double gx = -1, gy = -1;
    void poll(std::int64_t, std::vector<RawInput>&) override {}
    void stick_knob(double x, double y) override { gx = x, gy = y; }
};

TEST_F(Controls, TheStickTellsTheInputWhereItsKnobStands) {
    auto recorder = std::make_unique<KnobRecorder>();
    KnobRecorder& seen = *recorder;
    g().services().input = std::move(recorder);
    fly(0);
    for (double heading : {0.0, 350.0, 200.0}) {
        knob_at(heading);
        run(1);
        EXPECT_NEAR(seen.gx, stick()->knob_x, 1e-9) << heading;
        EXPECT_NEAR(seen.gy, stick()->knob_y, 1e-9) << heading;
    }
}

TEST_F(Controls, TheStickTurnsTheJetSevenDegreesAFrame) {
    fly(0);
    knob_at(0);
    speed_p = 0;
    run(2);
    // A finger drags the knob up to 90 degrees; it stays there when lifted.
    down(0, 121, 361 - 40);
    std::vector<double> turns;
    double d = jet()->direction();
    for (int f = 0; f < 6; ++f) {
        run(1);
        turns.push_back(jet()->direction() - d);
        d = jet()->direction();
    }
    // Between flight ticks the whole turn is the stick's 7 degrees; on a tick the
    // jet first heads for the aim point, which still lies along last frame's nose.
    for (int f = 1; f < 6; f += 2) EXPECT_NEAR(std::max(turns[f], turns[f - 1]), 7, 1e-9) << f;
    up(0, 121, 361 - 40);
    run(40);
    EXPECT_NEAR(jet()->direction(), 90, 1e-9);
    EXPECT_NEAR(jet()->image_angle, 90, 1e-9);
    EXPECT_EQ(jet()->image_yscale, 1);
    EXPECT_NEAR(stick()->knob_y, 321, 1e-9);
}

TEST_F(Controls, ReleasedOnTheRimAtZeroTheJetSettlesLevel) {
    fly(60);
    down(0, 121 + 60, 361);
    run(1);
    move(0, 121 + 140, 361);
    run(1);
    up(0, 121 + 140, 361);
    run(30);
    EXPECT_NEAR(stick()->knob_x, 121 + stick()->knob_radius(), 1e-9);  // clamped to the circle
    EXPECT_NEAR(jet()->direction(), 0, 1e-9);
}

TEST_F(Controls, TheCaptureCircleIs150Px) {
    fly(0);
    knob_at(0);
    down(0, 121 - 149, 361);
    run(1);
    EXPECT_EQ(stick()->pressed, 1);
    up(0, 121 - 149, 361);
    run(1);
    knob_at(0);
    const double kx = stick()->knob_x;
    down(0, 121, 361 - 151);
    run(1);
    EXPECT_EQ(stick()->pressed, 0);
    EXPECT_EQ(stick()->knob_x, kx);
}

TEST_F(Controls, BeforeTheFirstTouchTheJetHeadsFor150Degrees) {
    start("flight_room");
    run(60);
    EXPECT_EQ(tekup, 1);
    EXPECT_NEAR(jet()->direction(), 150, 1e-9);
    EXPECT_EQ(jet()->image_yscale, -1);
}

TEST_F(Controls, TheCeilingForcesASteepeningDive) {
    fly(90);
    knob_at(90);
    speed_p = 0;
    run(2);
    struct Step {
        double y, lift;
    } steps[] = {{-3, 20}, {-3, 40}, {-3, 60}, {5, 60}, {10, 0}};
    for (const Step& s : steps) {
        jet()->y = s.y;
        run(1);
        EXPECT_NEAR(stick()->lift, s.lift, 1e-9) << s.y;
        EXPECT_NEAR(stick()->y, SteeringStick::kCentreY - s.lift, 1e-9) << s.y;
        EXPECT_NEAR(geom::point_direction(SteeringStick::kCentreX, SteeringStick::kCentreY, stick()->knob_x,
                                          stick()->knob_y), 350, 1e-9);
    }
    // The heading from the lifted reference point points ever further down.
    EXPECT_LT(jet()->direction(), 90);
    jet()->y = 25;
    run(30);
    EXPECT_GT(jet()->direction(), 270);  // still toward the knob's 350 degrees until a touch moves it
}

// A jet that ends at the ceiling, or leaves flight there, leaves the stick
// where it stood: it neither flies off nor falls to the camera's clean-up,
// so the next jet is steered as the first.
TEST_F(Controls, TheStickStaysPutWhenTheJetGoesAtTheCeiling) {
    for (const bool ends : {true, false}) {
        SCOPED_TRACE(ends ? "the jet ends" : "the jet leaves flight");
        if (!ends) SetUp();  // a fresh game for the second case
        fly(90);
        g().create(2000, 1000, "fllowe_mouse");  // its clean-up runs 50 frames on, then every 100
        speed_p = 0;
        for (int i = 0; i < 3; ++i) {
            jet()->y = -3;
            run(1);
        }
        ASSERT_NEAR(stick()->lift, 60, 1e-9);
        const auto id = stick()->id();
        if (ends) jet()->destroy();
        else tekup = 6;
        run(1);
        const double y = stick()->y;
        run(160);
        ASSERT_NE(g().find_id(id), nullptr) << "the clean-up took the stick";
        EXPECT_NEAR(stick()->y, y, 1e-9);
        EXPECT_EQ(stick()->vspeed(), 0);

        // The next jet in flight (a revive, or the same jet back in the air) turns to the knob.
        if (ends) g().create(2000, 167, "obj_airplane");
        run(12);
        airborne(*jet(), 2000, 600, 90);
        knob_at(0);
        run(30);
        EXPECT_NEAR(jet()->direction(), 0, 1e-9);
    }
}

TEST_F(Controls, TheRoomWrapsAndAnEmptyTankSinks) {
    fly(0);
    knob_at(0);
    speed_p = 0;
    run(2);
    jet()->x = 9;
    run(1);
    EXPECT_NEAR(jet()->x, 9216 - 40, 1);
    jet()->x = 9217;
    run(1);
    EXPECT_NEAR(jet()->x, 40, 1);
    sokht = 0.02;
    run(1);
    EXPECT_EQ(jet()->gravity, 0);
    sokht = 0.01;
    const double y = jet()->y;
    run(1);
    EXPECT_NEAR(jet()->gravity, 0.001, 1e-12);
    EXPECT_GE(jet()->y, y + 2);
}

TEST_F(Controls, TheJetIsDrawnNoseLeftBetween90And260) {
    const double dirs[] = {259, 260, 90, 91};
    const double want[] = {-1, 1, 1, -1};
    fly(0);
    speed_p = 0;
    for (int i = 0; i < 4; ++i) {
        knob_at(dirs[i]);
        jet()->set_direction(dirs[i]);
        jet()->image_angle = dirs[i];
        run(3);
        EXPECT_EQ(jet()->image_yscale, want[i]) << dirs[i];
    }
}

TEST_F(Controls, PausedTheStickNeitherDrawsNorSteers) {
    fly(0);
    knob_at(90);
    inactive = 1;
    const double d = jet()->direction();
    run(5);
    EXPECT_EQ(jet()->direction(), d);
    EXPECT_FALSE(stick()->visible);
}

TEST_F(Controls, TheThrottleLevelsAndTheirSpeeds) {
    struct Case {
        double y;
        int level;
    } levels[] = {{490, 2}, {489.5, 3}, {389.5, 13}, {375, 14}, {365, 15}, {345, 17}, {505, 1}};
    for (const Case& c : levels) EXPECT_EQ(jet_track_level(c.y), c.level) << c.y;
    struct HeliCase {
        double y;
        int level;
    } heli[] = {{245, 1}, {235, 0}, {145, 9}, {125, 11}, {100, 13}, {96, 14}};
    for (const HeliCase& c : heli) EXPECT_EQ(heli_track_level(c.y), c.level) << c.y;
    const int slots[][2] = {{0, 1}, {1, 1}, {6, 4}, {7, 5}, {8, 6}, {11, 8}, {16, 10}, {17, 0}};
    for (auto& s : slots) EXPECT_EQ(level_slot(s[0]), s[1]) << s[0];
}

TEST_F(Controls, TheThrottleSetsTheCruiseSpeedFromTheTable) {
    select_aircraft(7);
    save_loadout(7, 5, 100);
    fly(0);
    run(10);
    EXPECT_EQ(speed_p.number(), 9);  // stored level 6 is slot 4 from the first refresh on
    EXPECT_FALSE(g().store().exists("hil_tot2.dat"));
    // A drag up the track: level 15 is slot 10, 16 for the Su-30.
    slide(1, 490, 365);
    EXPECT_EQ(speed_p.number(), 16);
    EXPECT_EQ(speed_p_h, 15);
    EXPECT_EQ(throttle()->stored_level, 15);
    EXPECT_TRUE(g().store().exists("hil_tot2.dat"));
    EXPECT_EQ(throttle()->jet_hint, 0);
    EXPECT_DOUBLE_EQ(throttle()->track_alpha, 1);
    up(1, 300, 365);
    run(12);
    EXPECT_EQ(speed_p.number(), 16);  // the refresh keeps the level's speed
    // A drag elsewhere only dims the track.
    down(2, 700, 200);
    run(1);
    move(2, 700, 150);
    run(2);
    EXPECT_DOUBLE_EQ(throttle()->track_alpha, 0.1);
    EXPECT_EQ(speed_p.number(), 16);
}

TEST_F(Controls, ALevelPastTheTableLeavesTheSpeed) {
    fly(0);
    slide(1, 490, 345);
    EXPECT_EQ(speed_p_h, 17);
    EXPECT_EQ(speed_p.number(), 10);  // what level 16 on the way up gave the F-5
    run(12);
    EXPECT_EQ(speed_p.number(), 10);
}

TEST_F(Controls, TheF35BoostGrowsTo60ThenRests) {
    select_aircraft(8);
    fly(0);
    run(2);
    ASSERT_NE(boost(), nullptr);
    tap(BoostButton::kX, BoostButton::kY);
    EXPECT_EQ(boost()->ready, 0);
    int frames = 2;  // the tap's frames
    double top = 0;
    int ticks = 0;
    double last = 0;
    while (frames < 500) {
        run(1), ++frames;
        if (boost()->amount > last) ++ticks;
        last = boost()->amount;
        top = std::max(top, boost()->amount);
    }
    EXPECT_EQ(ticks, 67);
    EXPECT_NEAR(top, 60.3, 1e-6);
    run(2);
    EXPECT_EQ(boost()->amount, 0);
    EXPECT_EQ(boost()->ready, 0);
    run(299);
    EXPECT_EQ(boost()->ready, 0);
    run(1);
    EXPECT_EQ(boost()->ready, 1);  // 800 frames after the tap
}

TEST_F(Controls, ABoostTapWhileResting) {
    select_aircraft(1);
    fly(0);
    run(2);
    tap(BoostButton::kX, BoostButton::kY);
    run(10);
    const double amount = boost()->amount;
    tap(BoostButton::kX, BoostButton::kY);
    EXPECT_GT(boost()->amount, amount);  // still the first boost's ticks
    EXPECT_EQ(boost()->ready, 0);
}

TEST_F(Controls, TheBoostRingGrowsFadesAndGoesIn21Frames) {
    start("flight_room");
    const auto id = g().create(100, 100, "speed_jet")->id();
    for (int f = 1; f <= 20; ++f) {
        run(1);
        ASSERT_NE(g().find_id(id), nullptr) << f;
    }
    EXPECT_NEAR(g().find_id(id)->image_xscale, 2.4, 1e-9);
    EXPECT_NEAR(g().find_id(id)->image_alpha, 0.8, 1e-9);
    run(1);
    EXPECT_EQ(g().find_id(id), nullptr);
}

}  // namespace
}  // namespace sortie::test
