// The player's helicopter, its pad and the carrier, in a small valley: ground
// whose surface lies at y 1100, the pad with the helicopter standing on it,
// the store to its right, the turn-back marker to its left and the parked
// jet beyond, which carries the controls.
#include "combat/bombs.hpp"
#include "combat/damage.hpp"
#include "flight/flight_support.hpp"
#include "flight/heli_pad.hpp"
#include "flight/player_helicopter.hpp"
#include "flight/weapon_buttons.hpp"
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

class Helicopter : public FlightFixture {
protected:
    static constexpr double kSurface = 1100, kPadX = 760, kStoreX = 1060;
    // Throttle levels on the helicopter's track (x 852): 9 is its lift point.
    static constexpr double kLevel8Y = 155, kLevel9Y = 145, kLevel12Y = 115;

    void SetUp() override {
        FlightFixture::SetUp();
        speed_p_h_speed = 0;
        select_aircraft(9);
        save_loadout(9, 8, 100);
    }
    void make_room(bool with_pad = true, double heli_x = kPadX + 120, const char* name = "flight_room") {
        std::vector<PlacedInstance> p;
        for (double x = 0; x < 4096; x += 512) p.push_back({"t2_obj", "", x, kSurface - 100, {{"sprite", "t2_flat_sp"}}});
        p.push_back({"hilecopter_obj", "", heli_x, kSurface + 12, {}});  // it rests 20 px higher
        p.push_back({"obj_airplane", "", kPadX - 330, kSurface - 20, {}});
        if (with_pad) {
            p.push_back({"hommm", "", kPadX - 50, kSurface + 2, {}});
            p.push_back({"frod_hil", "", kPadX, kSurface - 2, {}});
            p.push_back({"ammunitions", "", kStoreX, kSurface - 25, {}});
        }
        p.push_back({"target_jet", "", kPadX, kSurface - 60, {}});
        p.push_back({"obj_analog_stick", "", 0, 0, {}});
        RoomDef& r = flight_room(p, 4096, 1400);
        r.name = name;
        g().rooms().add(r);
    }
    void begin(bool with_pad = true, double heli_x = kPadX + 120) {
        make_room(with_pad, heli_x);
        start("flight_room");
        run(12);  // down on its skids, in flight phase 1, the controls open
    }
    PlayerHelicopter* heli() { return g().first_as<PlayerHelicopter>("hilecopter_obj"); }
    HeliPad* pad() { return g().first_as<HeliPad>("frod_hil"); }
    // A finger sliding along the helicopter's throttle track from its rest
    // to `gy`, 10 px a frame, lifted at the end.
    void throttle_to(double gy) {
        const double from = 245;
        down(3, 852, from);
        run(1);
        for (double y = from - 10; y > gy; y -= 10) {
            move(3, 852, y);
            run(1);
        }
        move(3, 852, gy);
        run(1);
        up(3, 852, gy);
        run(1);
    }
    // Up and away from the ground at level 9, then at `gy`'s level.
    void lift_off() {
        throttle_to(kLevel9Y);
        for (int i = 0; i < 200 && !approx_eq(up_hil, 1); ++i) run(1);
        ASSERT_TRUE(approx_eq(up_hil, 1));
    }
    // The helicopter held level in the air at a height, as the stick leaves it.
    void hold_in_air(double x, double y, double heading = 180) {
        PlayerHelicopter& h = *heli();
        h.x = x, h.y = y;
        h.gravity = 0;
        h.motion_set(heading, 0);
        h.image_angle = heading;
        h.image_yscale = heading > 90 && heading < 260 ? -1 : 1;
        up_hil = 1;
        knob_at(heading);
    }
    int count(const char* kind) { return g().count(Kind::find(kind)); }
};

TEST_F(Helicopter, TheTargetSpeedByThrottleLevel) {
    const struct {
        double level, speed;
    } cases[] = {{0, 0}, {8, 0}, {9, 8}, {10, 9}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {16, 12}};
    for (auto c : cases) EXPECT_EQ(heli_target_speed(c.level), c.speed) << c.level;
}

TEST_F(Helicopter, ItRisesPastTheLiftPointAndSinksBelowIt) {
    begin();
    ASSERT_NE(heli(), nullptr);
    EXPECT_TRUE(approx_eq(hilecopter_truee, 1));
    EXPECT_EQ(up_hil, 0);
    const double rest = heli()->y;
    EXPECT_GT(rest, kHeliAirborneY);
    // Level 8 on the throttle: it stays on its skids.
    throttle_to(kLevel8Y);
    EXPECT_EQ(speed_p_h, 8);
    run(30);
    EXPECT_NEAR(heli()->y, rest, 1);
    EXPECT_EQ(up_hil, 0);
    // Level 9: straight up, at least 2 px a frame, airborne at y 954.
    throttle_to(kLevel9Y);
    EXPECT_EQ(speed_p_h, 9);
    double last = heli()->y;
    int frames = 0;
    while (!approx_eq(up_hil, 1) && frames < 200) {
        run(1);
        ++frames;
        if (!approx_eq(up_hil, 1)) { EXPECT_LE(heli()->y, last - 2 + 1e-6) << frames; }
        EXPECT_NEAR(heli()->x, kPadX + 120, 1e-6);  // no drift while it climbs off the ground
        last = heli()->y;
    }
    ASSERT_TRUE(approx_eq(up_hil, 1));
    EXPECT_LE(heli()->y, kHeliAirborneY + 1e-6);
    // Back below the lift point, level: it sinks 2 px a frame and does not drift.
    hold_in_air(1500, 600);
    throttle_to(kLevel8Y);
    const double y0 = heli()->y, x0 = heli()->x;
    run(10);
    EXPECT_NEAR(heli()->y, y0 + 20, 1e-6);
    EXPECT_NEAR(heli()->x, x0, 1e-6);
}

TEST_F(Helicopter, TheStickTurnsItOnlyInTheAir) {
    begin();
    knob_at(90);
    run(5);
    EXPECT_EQ(heli()->image_angle, 180);  // on the ground it is not turned
    hold_in_air(1500, 600, 180);
    speed_p_h = 12;
    knob_at(90);
    run(4);
    EXPECT_NEAR(heli()->direction(), 170, 1e-6);  // 2.5 degrees a frame
    EXPECT_NEAR(heli()->image_angle, 170, 1e-6);
}

TEST_F(Helicopter, LevelAtTwelveItsSpeedSettlesAtNine) {
    begin(false);
    hold_in_air(2000, 500, 180);
    speed_p_h = 12;
    run(200);
    EXPECT_NEAR(heli()->speed(), 9, 1e-6);
    EXPECT_NEAR(speed_p_h_speed, 11, 1e-6);
}

TEST_F(Helicopter, TouchdownAnglesGentleAndHard) {
    const struct {
        double angle, target;
        bool hard;
    } cases[] = {{0, 0, false}, {12, 0, false}, {13, 0, true}, {162, 0, false}, {161, 0, true},
                 {180, 0, false}, {192, 0, false}, {193, 0, true}, {345, 0, false}, {344, 0, true},
                 {180, 8, true}};
    for (auto c : cases) EXPECT_EQ(heli_hard_contact(c.angle, c.target), c.hard) << c.angle << " " << c.target;
}

TEST_F(Helicopter, SettingDownUnderPowerCrashesIt) {
    begin(false, 2000);
    hold_in_air(2000, 1040, 180);
    speed_p_h = 9;  // level, but the rotor still lifts
    const std::int64_t id = heli()->id();
    for (int i = 0; i < 60 && g().find_id(id); ++i) {
        heli()->y += 2;
        run(1);
    }
    EXPECT_EQ(g().find_id(id), nullptr);
    EXPECT_EQ(up_hil, 0);
}

TEST_F(Helicopter, AGentleTouchdownOnThePadRepairsRearmsAndCounts) {
    begin();
    EXPECT_EQ(pad()->ready, 0);  // it started on the pad: that contact is spent
    EXPECT_EQ(number_tikup, 0);
    EXPECT_EQ(count("homan_mohamat_hil"), 0);
    lift_off();
    EXPECT_EQ(pad()->ready, 1);
    // Rockets fired to the last, hit on the way back; then down on the pad idling.
    number_racket1 = 0;
    heli()->joon = 35;
    hold_in_air(kPadX + 120, 1040, 180);
    speed_p_h = 0;
    for (int i = 0; i < 60 && !approx_eq(up_hil, 0); ++i) run(1);
    ASSERT_NE(heli(), nullptr);
    EXPECT_EQ(heli()->joon, 100);
    EXPECT_EQ(number_tikup, 1);
    EXPECT_EQ(frod, 1);
    EXPECT_EQ(count("homan_mohamat_hil"), 1);
    // The carrier walks out and reloads the whole loadout.
    for (int i = 0; i < 300 && approx_eq(frod, 1); ++i) run(1);
    EXPECT_EQ(frod, 0);
    EXPECT_EQ(number_racket1.number(), 5);
    EXPECT_EQ(number_missile_c, 3 + 5 + 2 + 1);
    auto* man = g().first_as<AmmoCarrier>("homan_mohamat_hil");
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->turned_back, 1);
    EXPECT_GT(man->hspeed(), 0);
    // Back at the store it goes in; staying on the pad counts nothing more.
    for (int i = 0; i < 300 && count("homan_mohamat_hil"); ++i) run(1);
    EXPECT_EQ(count("homan_mohamat_hil"), 0);
    run(30);
    EXPECT_EQ(number_tikup, 1);
}

TEST_F(Helicopter, ACarrierReloadsNothingWhileNoWeaponIsOut) {
    begin();
    lift_off();
    number_racket1 = 3;  // of 5: spent, not out
    hold_in_air(kPadX + 120, 1040, 180);
    speed_p_h = 0;
    for (int i = 0; i < 60 && !approx_eq(up_hil, 0); ++i) run(1);
    EXPECT_EQ(number_tikup, 1);
    EXPECT_EQ(frod, 1);
    // It passes the helicopter, turns at the marker and comes back empty.
    for (int i = 0; i < 600 && count("homan_mohamat_hil"); ++i) run(1);
    EXPECT_EQ(count("homan_mohamat_hil"), 0);
    EXPECT_EQ(number_racket1.number(), 3);
    EXPECT_EQ(frod, 1);
}

TEST_F(Helicopter, WithEveryWeaponFullThePadDoesNothing) {
    begin();
    lift_off();
    hold_in_air(kPadX + 120, 1040, 180);
    speed_p_h = 0;
    for (int i = 0; i < 60 && !approx_eq(up_hil, 0); ++i) run(1);
    EXPECT_EQ(up_hil, 0);
    EXPECT_EQ(heli()->joon, 100);
    EXPECT_EQ(number_tikup, 0);
    EXPECT_EQ(frod, 0);
    EXPECT_EQ(count("homan_mohamat_hil"), 0);
    EXPECT_EQ(pad()->ready, 0);
}

// Hit on the way but every weapon full: the pad repairs it (it is the only
// place a helicopter mends) with no carrier sent, and it lifts off again,
// from below the smoking mark too.
class DamagedOnThePad : public Helicopter, public ::testing::WithParamInterface<double> {};
TEST_P(DamagedOnThePad, WithEveryWeaponFullThePadRepairsIt) {
    begin();
    lift_off();
    hold_in_air(kPadX + 120, 1040, 180);
    heli()->joon = GetParam();
    speed_p_h = 0;
    for (int i = 0; i < 60 && !approx_eq(up_hil, 0); ++i) run(1);
    ASSERT_NE(heli(), nullptr);
    EXPECT_EQ(up_hil, 0);
    EXPECT_EQ(heli()->joon, 100);
    EXPECT_EQ(number_tikup, 1);
    EXPECT_EQ(frod, 0);
    EXPECT_EQ(number_racket1.number(), 5);
    run(20);
    EXPECT_EQ(count("homan_mohamat_hil"), 0);
    const std::int64_t id = heli()->id();
    lift_off();
    EXPECT_NE(g().find_id(id), nullptr);
}
INSTANTIATE_TEST_SUITE_P(HitPoints, DamagedOnThePad, ::testing::Values(50.0, 35.0, 15.0));

// Set down off any pad below 40 hit points: it smokes, and it still climbs
// off the ground under power instead of crashing into it.
class DamagedOffThePad : public Helicopter, public ::testing::WithParamInterface<double> {};
TEST_P(DamagedOffThePad, BelowFortyItStillLiftsOff) {
    begin(false);
    heli()->joon = GetParam();
    const std::int64_t id = heli()->id();
    throttle_to(kLevel9Y);
    for (int i = 0; i < 200 && g().find_id(id) && !approx_eq(up_hil, 1); ++i) run(1);
    ASSERT_NE(g().find_id(id), nullptr) << "crashed on its own skids";
    EXPECT_TRUE(approx_eq(up_hil, 1));
    EXPECT_LE(heli()->y, kHeliAirborneY + 3);
    EXPECT_EQ(heli()->rotor_pitch, 0.6);  // still labouring
    run(10);
    EXPECT_NE(g().find_id(id), nullptr);
    EXPECT_EQ(heli()->joon, GetParam());
}
INSTANTIATE_TEST_SUITE_P(HitPoints, DamagedOffThePad, ::testing::Values(39.0, 20.0));

TEST_F(Helicopter, DamageByDifficulty) {
    const struct {
        double level, rifle, lo, hi;
    } cases[] = {{1, 0.5, 2, 4}, {2, 0.8, 4, 6}, {3, 1, 6, 8}, {0, 0.5, 2, 4}};
    for (auto c : cases) {
        const HeliDamage& d = heli_damage(c.level);
        EXPECT_EQ(d.rifle, c.rifle);
        EXPECT_EQ(d.gun_min, c.lo);
        EXPECT_EQ(d.gun_max, c.hi);
    }
    // On hard, a machine-gun round costs one value drawn for this helicopter's life.
    hard_level = 2;
    begin(false);
    const double drawn = heli()->gun_damage;
    EXPECT_EQ(heli()->rifle_damage, 0.8);
    EXPECT_GE(drawn, 4);
    EXPECT_LT(drawn, 6);
    run(100);
    EXPECT_EQ(heli()->gun_damage, drawn);
}

TEST_F(Helicopter, DamagedItSinksAndWarnsDownedItFalls) {
    begin(false);
    hold_in_air(2000, 400, 180);
    speed_p_h = 12;
    run(100);
    heli()->joon = 39;
    const double y0 = heli()->y;
    run(1);
    EXPECT_GT(heli()->y - y0, 2.5);  // 3 px a frame on top of its flight
    EXPECT_EQ(heli()->rotor_pitch, 0.6);
    heli()->joon = 29;
    run(3);
    EXPECT_EQ(count("bould_effict"), 1);
    heli()->joon = 0;
    const double y1 = heli()->y;
    run(1);
    EXPECT_GE(heli()->y - y1, 10);
    EXPECT_EQ(heli()->sprite_index, g().sprite_index("hile_ro"));
}

TEST_F(Helicopter, BoundsAndPause) {
    begin(false);
    hold_in_air(2000, -10, 180);
    speed_p_h = 12;
    run(1);
    EXPECT_NEAR(heli()->y, 50, 1e-6);
    run(30);
    inactive = 1;
    run(1);
    const double x = heli()->x, y = heli()->y;
    run(10);
    EXPECT_EQ(heli()->x, x);
    EXPECT_EQ(heli()->y, y);
    EXPECT_EQ(heli()->speed(), 0);
}

// ---- the weapons through the buttons ----------------------------------------------------

TEST_F(Helicopter, ItsWeaponsFireThroughTheButtons) {
    begin(false, 2000);
    hold_in_air(2000, 500, 180);
    speed_p_h = 12;
    run(5);
    auto* rocket = g().first_as<WeaponButton>("control_raket_obj1");
    auto* guided = g().first_as<WeaponButton>("contrul_raket_hdaet");
    auto* gun = g().first_as<WeaponButton>("contrul_terbar1");
    ASSERT_TRUE(rocket && guided && gun);
    EXPECT_EQ(g().first("control_bomb1_obj"), nullptr);  // the Cobra carries no bombs
    EXPECT_EQ(rocket->gx, 867);
    EXPECT_EQ(rocket->gy, 469);
    tap(rocket->circle_x(), rocket->circle_y());
    run(6);
    EXPECT_EQ(count("racket_hil_obj1"), 1);
    EXPECT_EQ(number_racket1.number(), 4);
    tap(guided->circle_x(), guided->circle_y());
    run(6);
    EXPECT_EQ(count("racket_hdaet_obj1"), 1);
    EXPECT_EQ(guided->locked, 1);
    run(50);
    EXPECT_EQ(guided->locked, 0);  // 50 frames after a helicopter launch
    const double rounds = number_terbar.number();
    down(0, gun->gx, gun->gy);
    run(3);
    up(0, gun->gx, gun->gy);
    run(1);
    EXPECT_GE(count("ter_hil_obj"), 1);
    EXPECT_EQ(number_terbar.number(), rounds - 3);
    EXPECT_EQ(count("racket_obj") + count("ter_air") + count("racket_hdaet_obj"), 0);
}

TEST_F(Helicopter, OnTheGroundItFiresNothing) {
    begin(false, 2000);
    auto* rocket = g().first_as<WeaponButton>("control_raket_obj1");
    run(3);
    tap(rocket->circle_x(), rocket->circle_y());
    run(6);
    EXPECT_EQ(count("racket_hil_obj1"), 0);
    EXPECT_EQ(count("racket_obj"), 0);
}

TEST_F(Helicopter, TheMilDropsItsOwnBombsAndClusters) {
    select_aircraft(10);
    save_loadout(10, 9, 100);
    begin(false, 2000);
    hold_in_air(2000, 500, 180);
    speed_p_h = 12;
    run(5);
    auto* bomb = g().first_as<WeaponButton>("control_bomb1_obj");
    auto* cluster = g().first_as<WeaponButton>("contrul_khosh_bomb");
    ASSERT_TRUE(bomb && cluster);
    EXPECT_EQ(bomb->gy, 510);
    tap(bomb->circle_x(), 500);
    run(6);
    EXPECT_EQ(count("bomb_hl"), 1);
    EXPECT_EQ(count("bomb"), 0);
    tap(cluster->circle_x(), cluster->circle_y());
    run(6);
    ASSERT_EQ(count("bomb_khoshe"), 1);
    Instance* c = g().first("bomb_khoshe");
    EXPECT_NEAR(c->x, heli()->x, 40);  // from the helicopter, not the parked jet
}

TEST_F(Helicopter, InTheEndlessModeItsButtonsRefillNothing) {
    for (int air : {9, 10}) {
        const RefillRow& r = refill_row(air);
        EXPECT_EQ(r.first + r.big + r.gun + r.guided + r.cluster, 0) << air;
    }
}

}  // namespace
}  // namespace sortie::test
