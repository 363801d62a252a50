// Take-off from the runway, the landing through the landing zone, and what a
// completed landing gives back.
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

// The jet starts parked on the runway with a take-off button in the room, so unlike in a room
// without one it stays down until the button is tapped.
class TakeoffLanding : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        auto p = terrain();
        p.push_back({"frod_obj", "", 2250, 1447, {{"image_xscale", 0.714}, {"image_yscale", 0.538}}});
        p.push_back({"target_jet", "", 4300, kParkedY, {}});
        p.push_back({"obj_airplane", "", 4400, kParkedY, {}});
        p.push_back({"contrul_fast1", "", 0, 0, {}});
        p.push_back({"obj_analog_stick", "", 0, 0, {}});
        p.push_back({"fllowe_mouse", "", 4300, 1630, {}});
        flight_room(p);
    }
};

TEST_F(TakeoffLanding, TheTakeOffButtonRollsTheJetUpIntoFlight) {
    save_loadout(0, 8, 60);
    start("flight_room");
    run(40);  // the input guard opens at 10 frames, the button is shown from 30
    ASSERT_EQ(jet()->up_t, kParked);
    EXPECT_EQ(tekup, 0);
    const double y0 = jet()->y;
    tap(ContrulFast1::kX, ContrulFast1::kY);
    EXPECT_EQ(jet()->up_t, kTakeoffRoll);
    EXPECT_EQ(g().first_as<ContrulFast1>("contrul_fast1")->dea, 1);
    int frames = 0;
    while (jet()->up_t == kTakeoffRoll && frames < 400) run(1), ++frames;
    EXPECT_EQ(jet()->up_t, kAirborne);
    EXPECT_EQ(tekup, 1);
    // The nose came up to 160 degrees; the stick has taken over in the same frame.
    EXPECT_LE(jet()->image_angle, 160);
    EXPECT_GE(jet()->image_angle, 150);
    EXPECT_NEAR(jet()->sped, 8.1, 1e-6);
    // 66 ticks of 2 frames from the tap; the jet rolled left and lifted off.
    EXPECT_NEAR(frames, 130, 4);
    EXPECT_LT(jet()->x, 4400 - 600);
    EXPECT_LT(jet()->y, y0);
    EXPECT_TRUE(jet() != nullptr);
}

TEST_F(TakeoffLanding, ATapBeforeTheInputGuardOpensDoesNothing) {
    start("flight_room");
    run(3);
    tap(ContrulFast1::kX, ContrulFast1::kY);
    // Twenty more frames carry the count past the guard's opening at 10, so a tap that had been
    // stored would show itself as a roll.
    run(20);
    EXPECT_EQ(jet()->up_t, kParked);
    tap(ContrulFast1::kX + 80, ContrulFast1::kY);  // outside the 73 px circle
    EXPECT_EQ(jet()->up_t, kParked);
}

TEST_F(TakeoffLanding, ALandingThroughTheZoneRepairsRefuelsAndCountsIt) {
    save_loadout(3, 9, 80);
    select_aircraft(3);
    start("flight_room");
    run(12);
    // Heading right from 150 px short of the zone's position, the jet flies into it without
    // steering.
    airborne(*jet(), 2100, 1440, 0);
    knob_at(0);
    // Each of these starts below what the landing gives back, so the checks after the loop can
    // tell a refill from a value left alone: 12 hit points become the loadout's 80, and no bombs
    // become 3.
    jet()->joon = 12;
    sokht = 40;
    number_flar = 0;
    number_bomb1 = 0;
    int frames = 0;
    bool approached = false, touched = false, chute = false;
    while (frames < 800 && !(touched && jet()->up_t == kParked)) {
        run(1), ++frames;
        // The phases pass during the landing and only kParked is left at the end, so each is noted
        // as it is seen.
        approached |= jet()->up_t == kApproach;
        touched |= jet()->up_t == kLandingRoll;
        chute |= g().exists("chatr_obj");
    }
    EXPECT_TRUE(approached);
    EXPECT_TRUE(touched);
    EXPECT_TRUE(chute);
    ASSERT_EQ(jet()->up_t, kParked);
    EXPECT_EQ(number_tikup, 1);
    EXPECT_EQ(tekup, 0);
    EXPECT_DOUBLE_EQ(jet()->joon, 80);
    EXPECT_DOUBLE_EQ(sokht, 100);
    EXPECT_EQ(number_bomb1.number(), 3);  // rearmed from the loadout
    EXPECT_DOUBLE_EQ(number_missile_c, 3 + 5 + 2 + 1);
    EXPECT_DOUBLE_EQ(number_flar, 13);
    // A half turn leaves the picture upside down; the negative yscale rights it, so the parked jet
    // faces left.
    EXPECT_EQ(jet()->image_angle, 180);
    EXPECT_EQ(jet()->image_yscale, -1);
    EXPECT_EQ(jet()->speed(), 0);
    EXPECT_EQ(g().first_as<ContrulFast1>("contrul_fast1")->dea, 0);
    // It came down on the runway, between its ends.
    EXPECT_GT(jet()->x, 3000);
    EXPECT_LT(jet()->x, 4600);
}

TEST_F(TakeoffLanding, TheZoneStartsAnApproachOnlyNearlyLevelToTheRight) {
    struct Case {
        double dir;
        int up_t;
        bool approach;
    } cases[] = {{353, kAirborne, false}, {353.1, kAirborne, true}, {3, kAirborne, false},
                 {2.9, kAirborne, true},  {2.9, kParked, false},   {353.1, kParked, true},
                 {180, kAirborne, false}};
    start("flight_room");
    run(12);
    auto* zone = g().first("frod_obj");
    // Both limits are open: 353 and 3 fail, 353.1 and 2.9 pass. Just below level, as at 353.1, the
    // zone takes even a jet in kParked, while 2.9 needs kAirborne.
    for (const Case& c : cases) {
        jet()->up_t = c.up_t;
        tekup = 1;
        jet()->motion_set(c.dir, 0);
        jet()->on_collision(*zone, zone->type_index());
        EXPECT_EQ(jet()->up_t == kApproach, c.approach) << c.dir << " up_t " << c.up_t;
    }
}

TEST_F(TakeoffLanding, TheRunwayLiftsAFlyingJetAndNothingElse) {
    start("flight_room");
    run(12);
    auto* runway = g().first("solite_air");
    tekup = 1;
    jet()->up_t = kAirborne;
    const double y = jet()->y;
    // The handler is called directly, so no frame moves the jet and the 2 px are the runway's
    // alone.
    runway->on_collision(*jet(), 0);
    EXPECT_DOUBLE_EQ(jet()->y, y - 2);
    EXPECT_EQ(jet()->up_t, kAirborne);
    tekup = 3;
    jet()->up_t = kApproach;
    runway->on_collision(*jet(), 0);
    EXPECT_EQ(jet()->up_t, kLandingRoll);
}

TEST_F(TakeoffLanding, TheRollsGoOnUnderThePauseFlag) {
    start("flight_room");
    run(40);
    tap(ContrulFast1::kX, ContrulFast1::kY);
    // The flag goes up only after the tap has started the roll, so the test sees a roll under way
    // go on through it.
    inactive = 1;
    run(40);
    EXPECT_GT(jet()->sped, 0);
    EXPECT_LT(jet()->x, 4400);
}

TEST_F(TakeoffLanding, GroundUnderTheRollingJetDoesNothing) {
    start("flight_room");
    run(12);
    jet()->y = 1860;  // deep in the ground, parked
    // Ground contact ends a flying jet; this one is parked and has to survive the same contact for
    // four frames.
    run(4);
    EXPECT_NE(jet(), nullptr);
}

TEST_F(TakeoffLanding, TheGearIsWornOnlyNearTheRunway) {
    start("flight_room");
    run(4);
    EXPECT_TRUE(g().exists("charkh_air"));
    // The jet is moved far from the runway, and four frames let the gear, an object of its own, go
    // away.
    airborne(*jet(), 1000, 1000, 180);
    run(4);
    EXPECT_FALSE(g().exists("charkh_air"));
}

}  // namespace
}  // namespace sortie::test
