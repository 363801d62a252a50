// The helicopter missions after the first, flown headless through the
// throttle track and the stick: in each the Cobra lifts off its pad, climbs
// clear and sets down on the pad again; the hand-over room's helicopter
// waits for the jet and then does the same; and the second helicopter
// mission is won by rocketing its two refinery tanks and landing.
#include "flight/heli_pad.hpp"
#include "flight/hilecopter_obj.hpp"
#include "mission_fixture.hpp"
#include "results/win_obj1.hpp"
#include "engine/geometry.hpp"

namespace sortie::test {
namespace {

class HeliRooms : public MissionFixture {
protected:
    static constexpr int kThrottleFinger = 2;
    static constexpr double kTrackX = 852, kTrackRest = 245;
    static constexpr double kCruise = 115, kIdle = 155;  // throttle levels 12 and 8
    static constexpr double kHigh = 600;

    double last_x_ = 0, last_y_ = 0, last_joon_ = 0;
    HilecopterObj* heli() { return g().first_as<HilecopterObj>("hilecopter_obj"); }

    void choose_the_cobra() {
        g().store().save(kSelectedAircraft, {{"Damage_su_f5", 9}, {"Targets", "Buildings"}});
        g().store().save(kMissionLoadout, {{"Damage0", 9}, {"Damage1", 8}, {"Damage2", 0}, {"Damage3", 8},
                                           {"Damage4", 200}, {"Damage5", 4}, {"Damage6", 0}, {"joon", 90},
                                           {"Targets", "Buildings"}});
    }
    void throttle(double gy) {
        auto* t = g().first("contrul_fast_up");
        double y = t ? field_of(*t, "knob_y").value_or(kTrackRest) : kTrackRest;
        finger(RawInput::Type::Down, kThrottleFinger, kTrackX, y);
        run(1);
        const double step = gy < y ? -10 : 10;
        for (y += step; step < 0 ? y > gy : y < gy; y += step) {
            finger(RawInput::Type::Move, kThrottleFinger, kTrackX, y);
            run(1);
        }
        finger(RawInput::Type::Move, kThrottleFinger, kTrackX, gy);
        run(1);
        finger(RawInput::Type::Up, kThrottleFinger, kTrackX, gy);
        run(1);
    }
    bool fly_heli(const std::function<double()>& heading, const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (!heli()) {
                std::string near;
                for (Instance* i : g().all(Kind::all()))
                    if (std::fabs(i->x - last_x_) < 150 && std::fabs(i->y - last_y_) < 150)
                        near += std::string(i->type().name) + " ";
                ADD_FAILURE() << "the helicopter is lost at frame " << g().frame() << " at " << last_x_ << ", "
                              << last_y_ << " with " << last_joon_ << " near " << near;
                return false;
            }
            last_x_ = heli()->x, last_y_ = heli()->y, last_joon_ = heli()->joon;
            if (done()) return true;
            steer(std::fmod(heading() + 360, 360));
            run(1);
        }
        ADD_FAILURE() << "not there in time: at " << heli()->x << ", " << heli()->y << " with " << heli()->joon;
        return false;
    }
    std::function<double()> at_height(double altitude, bool right) {
        return [this, altitude, right] {
            const double climb = std::clamp((heli()->y - altitude) * 0.3, -30.0, 30.0);
            return right ? climb : 180 - climb;
        };
    }
    bool lift_off() {
        throttle(kCruise);
        for (int i = 0; i < 300 && !approx_eq(up_hil, 1); ++i) run(1);
        return approx_eq(up_hil, 1);
    }
    bool attack(std::int64_t target_id, bool right) {
        Instance* t = g().find_id(target_id);
        if (!t) return true;
        const double tx = t->x + (right ? 15 : -15), ty = t->y + 40;
        const double start_x = std::clamp(right ? tx - 800 : tx + 800, 700.0, g().room_width() - 800);
        if (!fly_heli(at_height(kHigh, !right), [&] { return right ? heli()->x <= start_x : heli()->x >= start_x; }))
            return false;
        // Round over the top to face the target: turning the other way
        // dives some 400 px and comes out too close and too low to aim.
        if (!turn_over_the_top(!right)) return false;
        auto bearing = [&] { return geom::point_direction(heli()->x, heli()->y, tx, ty); };
        auto below = [&] { return right ? 360 - bearing() : bearing() - 180; };
        if (!fly_heli(at_height(kHigh, right), [&] { return below() >= 40; })) return false;
        int since_tap = 100;
        const bool dived = fly_heli(bearing, [&] {
            const double d = geom::point_distance(heli()->x, heli()->y, tx, ty);
            double off = std::fabs(std::fmod(heli()->direction() - bearing() + 540, 360) - 180);
            if (d < 420 && off < 4 && since_tap > 7 && number_racket1.number() > 0) {
                tap(867, 469);
                since_tap = 0;
            }
            since_tap += 1;
            return d < 300 || heli()->y > 900;
        });
        if (!dived) return false;
        return fly_heli([&] { return right ? 50.0 : 130.0; }, [&] { return heli()->y < kHigh; });
    }
    // Round over the top to head the other way (a turn the other way dives
    // by some 400 px, too much over the mesas), then level at height.
    bool turn_over_the_top(bool now_right) {
        const double over = now_right ? 120 : 60;
        if (!fly_heli([&] { return over; },
                      [&] { return std::fabs(std::fmod(heli()->direction() - over + 540, 360) - 180) < 10; }))
            return false;
        return fly_heli(at_height(kHigh, !now_right), [&] {
            const double d = std::fmod(heli()->direction() + 360, 360);
            return now_right ? std::fabs(d - 180) < 10 : (d < 10 || d > 350);
        });
    }
    // Home to the pad at low height, the throttle cut over it, down level;
    // a run that comes in too high or too fast goes round and tries again.
    bool land_on_pad() {
        Instance* pad = g().first("frod_hil");
        const double px = pad->x + 120;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const bool right = heli()->x < px;
            auto passed = [&] { return right ? heli()->x > px + 100 : heli()->x < px - 100; };
            if (!fly_heli(at_height(880, right), [&] { return std::fabs(heli()->x - px) < 400 || passed(); }))
                return false;
            bool over = false;
            if (!fly_heli(at_height(900, right), [&] {
                    // Level either way: 359.5 is as level as 0.5.
                    const double off = std::fmod(heli()->direction() - (right ? 0 : 180) + 540, 360) - 180;
                    over = std::fabs(heli()->y - 900) < 6 && std::fabs(heli()->x - px) < 60 && std::fabs(off) < 1;
                    return over || passed();
                }))
                return false;
            if (!over) {
                // Round, away far enough to come down level, round again.
                if (!turn_over_the_top(right)) return false;
                const double x0 = heli()->x;
                if (!fly_heli(at_height(kHigh, !right), [&] { return std::fabs(heli()->x - x0) > 1500; })) return false;
                if (!turn_over_the_top(!right)) return false;
                continue;
            }
            steer(right ? 0 : 180);
            throttle(kIdle);
            for (int i = 0; i < 400 && heli() && !approx_eq(up_hil, 0); ++i) run(1);
            return heli() && approx_eq(up_hil, 0);
        }
        return false;
    }
    // Up from the pad, out along the valley and back, down on the pad again.
    void circuit(bool away_right) {
        ASSERT_TRUE(lift_off()) << "no lift-off";
        const double x0 = heli()->x;
        ASSERT_TRUE(fly_heli(at_height(kHigh, away_right),
                             [&] { return std::fabs(heli()->x - x0) > 2000; }))
            << "lost on the way out";
        ASSERT_TRUE(turn_over_the_top(away_right));
        ASSERT_TRUE(land_on_pad()) << "no landing on the pad";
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
    jet()->complete_landing();
    run(5);
    EXPECT_TRUE(approx_eq(hilecopter_truee, 1));
    EXPECT_DOUBLE_EQ(number_racket1.number(), 19);
    circuit(false);
}

TEST_F(HeliRooms, TheSecondHelicopterMissionFlownToAWin) {
    new_game(5);
    choose_the_cobra();
    start("level2_room_h");
    run(15);
    ASSERT_NE(heli(), nullptr);
    std::vector<std::int64_t> tanks;
    for (Instance* i : g().all(Kind::find("palaeshgah_tanker_1"))) tanks.push_back(i->id());
    ASSERT_EQ(tanks.size(), 2u);
    ASSERT_EQ(no_anim, 2);
    ASSERT_TRUE(lift_off());
    bool right = true;
    for (int sortie = 0; sortie < 6 && no_anim > 0; ++sortie) {
        for (int pass = 0; pass < 8 && no_anim > 0 && number_racket1.number() > 0; ++pass) {
            const std::int64_t target = g().find_id(tanks[0]) ? tanks[0] : tanks[1];
            ASSERT_TRUE(attack(target, right)) << "lost in a dive, sortie " << sortie << " pass " << pass;
            right = !right;
        }
        if (no_anim <= 0) break;
        ASSERT_TRUE(land_on_pad()) << "no landing on the pad";
        for (int i = 0; i < 400 && number_racket1.number() <= 0; ++i) run(1);
        ASSERT_GT(number_racket1.number(), 0) << "the carrier brought nothing";
        ASSERT_TRUE(lift_off());
    }
    ASSERT_LE(no_anim, 0) << "a tank still stands";
    ASSERT_TRUE(land_on_pad()) << "no last landing";
    run(5);
    EXPECT_TRUE(exists("win_obj1"));
    EXPECT_EQ(count("win_obj1"), 1);
}

}  // namespace
}  // namespace sortie::test
