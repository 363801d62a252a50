// The helicopter missions after the first, flown headless through the
// throttle track and the stick: in each the Cobra lifts off its pad, climbs
// clear and sets down on the pad again; the hand-over room's helicopter
// waits for the jet and then does the same; and the second helicopter
// mission is won by rocketing its three refinery tanks and landing.
#include "heli_pilot.hpp"
#include "results/revive.hpp"
#include "results/won_screen.hpp"

namespace sortie::test {
namespace {

class HeliRooms : public HeliPilot {
protected:
    static constexpr double kOut = 600;

    std::int64_t pad() { return g().first(Kind::find("frod_hil"))->id(); }
    // Up from the pad, out along the valley and back, down on the pad again.
    void circuit(bool away_right) {
        survey();
        note_rest();
        ASSERT_TRUE(lift_off()) << "no lift-off";
        const double x0 = heli()->x;
        ASSERT_TRUE(fly_heli(at_height(kOut, away_right), [&] { return std::fabs(heli()->x - x0) > 2000; }))
            << "lost on the way out " << heli_lost_;
        ASSERT_TRUE(land_on_pad(pad())) << "no landing on the pad " << heli_lost_;
        Instance* pad = g().first("frod_hil");
        EXPECT_NEAR(heli()->x, pad->x + 120, 130) << "it stands on the pad";
    }
};

TEST_F(HeliRooms, EveryHelicopterMissionLiftsOffAndSetsDownOnItsPad) {
    for (int n = 2; n <= 10; ++n) {
        const std::string room = "level" + std::to_string(n) + "_room_h";
        SCOPED_TRACE(room);
        new_game(3);
        choose_the_cobra();
        start(room);
        ASSERT_EQ(g().room_name(), room);
        run(15);
        ASSERT_NE(heli(), nullptr);
        ASSERT_TRUE(approx_eq(hilecopter_truee, 1));
        for (const char* kind : {"load_obj", "frod_hil", "ammunitions", "obj_airplane", "obj_analog_stick",
                                 "contrul_fast_up"})
            EXPECT_TRUE(exists(kind)) << kind;
        EXPECT_GE(no_anim, 1) << "at least one counted target";
        // Out along the valley away from the enemy: east from a base in
        // the west, and east behind the allied line where the allies hold
        // the east (they face and fire west).
        const bool right = heli()->x < g().room_width() / 2 || exists("iranian_soljer");
        circuit(right);
        if (HasFatalFailure()) return;
    }
}

// The hand-over room: the helicopter by the runway waits while the jet
// flies; once the jet's first landing hands over, it lifts off and lands.
// (The jet's approach and touchdown are the landing tests' own.)
TEST_F(HeliRooms, TheHandOverRoomsHelicopterWaitsThenFliesFromItsPad) {
    new_game(4);
    choose_the_cobra();
    start(kHandOverRoom);
    run(60);
    ASSERT_NE(heli(), nullptr);
    ASSERT_NE(jet(), nullptr);
    EXPECT_TRUE(exists("manage_mersad"));
    EXPECT_TRUE(exists("frod_obj"));
    EXPECT_TRUE(approx_eq(hilecopter_truee, 0)) << "waiting for the jet";
    EXPECT_TRUE(approx_eq(up_hil, 0));
    EXPECT_DOUBLE_EQ(number_bomb1.number(), 8) << "the mission's eight bombs";
    // The jet's first landing comes to its end: the hand-over.
    // The Cobra's kit has 90 hit points; the hand-over's 100 go to the
    // helicopter that flies on, not only to the jet left on the runway.
    ASSERT_DOUBLE_EQ(heli()->joon, 90);
    jet()->complete_landing();
    EXPECT_DOUBLE_EQ(heli()->joon, 100);
    run(5);
    EXPECT_TRUE(approx_eq(hilecopter_truee, 1));
    EXPECT_DOUBLE_EQ(number_racket1.number(), 19);
    EXPECT_DOUBLE_EQ(number_terbar.number(), 400);
    EXPECT_DOUBLE_EQ(number_hdraket.number(), 6);
    EXPECT_DOUBLE_EQ(heli()->joon, 100);
    circuit(false);
}

// The hand-over room's loadout file holds the jet's kit (the F-5's 100
// rounds and no guided missile): after the hand-over the pad, its carrier
// and a continue restock the helicopter with the hand-over's kit, and the
// file is left the player's jet kit.
TEST_F(HeliRooms, AfterTheHandOverThePadAndAContinueRestockTheHandOversKit) {
    new_game(4);
    const ValueMap f5{{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 4}, {"Damage3", 4}, {"Damage4", 100},
                      {"Damage5", 0},  {"Damage6", 0}, {"joon", 80},   {"Targets", "Buildings"}};
    g().store().save(kSelectedAircraft, {{"Damage_su_f5", 0}, {"Targets", "Buildings"}});
    g().store().save(kMissionLoadout, f5);
    start(kHandOverRoom);
    run(15);
    ASSERT_NE(heli(), nullptr);
    jet()->complete_landing();
    run(5);
    ASSERT_TRUE(approx_eq(hilecopter_truee, 1));
    auto* pad = g().first_as<HeliPad>("frod_hil");
    ASSERT_NE(pad, nullptr);
    EXPECT_DOUBLE_EQ(pad->full_gun, 400);
    EXPECT_DOUBLE_EQ(pad->full_rockets, 19);
    EXPECT_DOUBLE_EQ(pad->full_guided, 6);
    // Back on the pad hit, the guided missiles spent, the rounds half gone.
    heli()->joon = 30;
    number_hdraket = 0, number_terbar = 200, number_racket1 = 11;
    pad->ready = 1;
    run(1);
    EXPECT_DOUBLE_EQ(heli()->joon, 100) << "mended to the hand-over's hit points";
    ASSERT_EQ(count("homan_mohamat_hil"), 1);
    for (int i = 0; i < 400 && approx_eq(frod, 1); ++i) run(1);
    EXPECT_TRUE(approx_eq(frod, 0)) << "the carrier reached the helicopter";
    EXPECT_DOUBLE_EQ(number_racket1.number(), 19);
    EXPECT_DOUBLE_EQ(number_terbar.number(), 400);
    EXPECT_DOUBLE_EQ(number_hdraket.number(), 6);
    EXPECT_DOUBLE_EQ(joonn.number(), 100);
    // Lost and brought back by a continue: the same kit again.
    number_hdraket = 2, number_terbar = 40;
    heli()->destroy();
    run(1);
    revive_aircraft(g(), ReviveBy::Video);
    run(2);
    ASSERT_NE(heli(), nullptr);
    EXPECT_DOUBLE_EQ(heli()->joon, 100);
    EXPECT_DOUBLE_EQ(number_terbar.number(), 400);
    EXPECT_DOUBLE_EQ(number_hdraket.number(), 6);
    EXPECT_EQ(file(kMissionLoadout), f5) << "the jet's kit stays the file's";
}

TEST_F(HeliRooms, TheSecondHelicopterMissionFlownToAWin) {
    new_game(5);
    choose_the_cobra();
    start("level2_room_h");
    run(15);
    ASSERT_NE(heli(), nullptr);
    std::vector<std::int64_t> tanks;
    for (Instance* i : g().all(Kind::find("palaeshgah_tanker_1"))) tanks.push_back(i->id());
    ASSERT_EQ(tanks.size(), 3u);
    ASSERT_EQ(no_anim, 3);
    ASSERT_EQ(win_by_heli(), "") << heli_lost_;
    for (std::int64_t t : tanks) EXPECT_EQ(g().find_id(t), nullptr);
    EXPECT_TRUE(exists("win_obj1"));
    EXPECT_EQ(count("win_obj1"), 1);
}


// ---- the valleys at rest ------------------------------------------------------------

std::string room_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
std::vector<std::string> helicopter_levels() {
    std::vector<std::string> out;
    for (int n = 1; n <= 10; ++n) out.push_back("level" + std::to_string(n) + "_room_h");
    return out;
}

class HeliValley : public HeliPilot, public ::testing::WithParamInterface<std::string> {
protected:
    static constexpr double kRestWithin = 6, kVehicleRide = 16;
    bool inside(const Instance& i) { return i.x >= 0 && i.x <= g().room_width() && i.y <= g().room_height(); }
};

// With the helicopter left on its pad, a valley holds still: no counted
// target leaves it, falls out of the world or drives into a lake, nothing is paid or counted to
// the player, the allies live and stay (they stand out of the enemy's
// reach), and every counted target is one the helicopter can destroy.
TEST_P(HeliValley, HoldsStillWhileTheHelicopterStandsOnItsPad) {
    new_game(5);
    choose_the_cobra();
    start(GetParam());
    run(15);
    ASSERT_NE(heli(), nullptr);
    const double targets = no_anim, coins = coin1.number(), humans = a_human_des;
    const int allies = count("iranian_soljer"), trucks = count("truk_iran_obj1");
    std::vector<std::int64_t> counted = counted_targets();
    // What a helicopter's rockets (their blasts) or its gun and guided
    // missiles destroy.
    for (std::int64_t id : counted) {
        const Instance* t = g().find_id(id);
        EXPECT_TRUE(t->is(Kind::find("abrams_obj1")) || t->is(Kind::find("palaeshgah_tanker_1")))
            << t->type().name << " at " << t->x << " is counted and no helicopter weapon destroys it";
    }
    for (int f = 0; f < 3000; f += 50) {
        run(50);
        for (Instance* i : g().all(Kind::all()))
            if (auto* t = dynamic_cast<Target*>(i); t && t->in_count()) {
                ASSERT_TRUE(inside(*i)) << i->type().name << " out of the valley at frame " << g().frame() << ": "
                                        << i->x << ", " << i->y;
                ASSERT_FALSE(i->place_meeting(i->x, i->y, Kind::find("water_obj")))
                    << i->type().name << " drove into the water at frame " << g().frame() << ": " << i->x;
            }
        for (Instance* i : g().all(Kind::find("truk_iran_obj1"))) ASSERT_TRUE(inside(*i)) << "the allied truck left";
    }
    EXPECT_EQ(no_anim, targets);
    EXPECT_EQ(coin1.number(), coins);
    EXPECT_EQ(a_human_des, humans);
    std::vector<std::int64_t> after = counted_targets();
    std::sort(after.begin(), after.end());
    std::sort(counted.begin(), counted.end());
    EXPECT_EQ(after, counted);
    EXPECT_EQ(count("iranian_soljer"), allies) << "allied soldiers died";
    EXPECT_EQ(count("truk_iran_obj1"), trucks);
    EXPECT_EQ(count("uav_isis_obj"), 0) << "a drone with no carrier drifts off";
}

// At frame 30 whatever stands in a valley stands on its ground: each target,
// mount and soldier touches the ground within a few px below it and is not
// sunk into it (a few px under its top is clear of it).
TEST_P(HeliValley, WhatStandsOnTheGroundRestsOnIt) {
    new_game(5);
    choose_the_cobra();
    start(GetParam());
    run(30);
    const Kind ground = Kind::find("t2_obj");
    int checked = 0;
    for (Instance* i : g().all(Kind::all())) {
        const bool stands = dynamic_cast<Target*>(i) || i->is(Kind::find("pae_zed_hilicopter"));
        // (The stacked container stands on the one below it.)
        if (!stands || i->is(Kind::find("hilecopter_obj")) || i->is(Kind::find("kantenr3"))) continue;
        ++checked;
        // A driving vehicle's box rides a little over the relief it crosses.
        const double within = i->is(Kind::find("abrams_obj1")) ? kVehicleRide : kRestWithin;
        EXPECT_TRUE(i->place_meeting(i->x, i->y + within, ground))
            << i->type().name << " at " << i->x << ", " << i->y << " floats";
        const auto b = i->bbox();
        EXPECT_FALSE(i->place_meeting(i->x, i->y - (b.bottom - b.top) + kRestWithin, ground))
            << i->type().name << " at " << i->x << ", " << i->y << " is buried";
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeliValley, ::testing::ValuesIn(helicopter_levels()), room_name);

}  // namespace
}  // namespace sortie::test
