// The ground vehicles and guns against the player's weapons, headless: a
// table of vehicle types with their hit points, what the jet's rocket and gun
// round take, the count entered and left once, the reward and kill counter;
// a vehicle driving between two markers over a hill and turning back at a
// broken bridge; a gun that aims within its step and fires on its tick at the
// jet in range and not out of it; and what the pause flag holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "battle_fixture.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "battlefield/register.hpp"
#include "battlefield/turrets.hpp"
#include "battlefield/vehicles.hpp"
#include "combat/damage.hpp"
#include "combat/register.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "flight/player_jet.hpp"
#include "flight/register.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr double kGroundY = 1500;  // the pictures' top; the flat surface lies 100 px lower
constexpr double kSurface = kGroundY + 100;

class BattleTest : public test::BattleFixture {
protected:
    // A room of flat ground, with whatever else the test places.
    void room(std::vector<PlacedInstance> placed, const char* sprite_at_2 = "t2_flat_sp") {
        std::vector<PlacedInstance> all;
        for (int i = 0; i < 8; ++i)
            all.push_back({"t2_obj", "", i * 512.0, kGroundY, {{"sprite", i == 2 ? sprite_at_2 : "t2_flat_sp"}}});
        all.insert(all.end(), placed.begin(), placed.end());
        add_room("battle_room", all, 4096, 2200);
        start("battle_room");
    }
    Instance* make(const char* kind, double x, double y) { return g().create(x, y, Kind::find(kind)); }
    Target* target(std::int64_t id) { return dynamic_cast<Target*>(g().find_id(id)); }
};

// ---- the jet's rocket on a vehicle with a rocket handler of its own -------------------

// The rocket and the vehicle both handle their meeting; the engine runs the
// older one's handler first. Either way the hit is charged once, at the
// vehicle's own price, and the rocket ends.
TEST_F(BattleTest, ARocketHitIsChargedOnceWhicheverHandlerRunsFirst) {
    struct Case {
        const char* type;
        bool rocket_first;
        double loss;
    };
    const Case cases[] = {
        {"kamun_obj", false, 50},   {"kamun_obj", true, 50},     // a destroy-only member of abrams_obj
        {"abrams_obj", false, 50},  {"abrams_obj", true, 50},
        {"abrams_obj1", false, 50}, {"abrams_obj1", true, 50},
        {"abrams_tank1", false, 10}, {"abrams_tank1", true, 10},  // charged by the rocket alone
    };
    room({{"obj_airplane", "", 400, 600, {}}});
    inactive = 1;  // they stand still for the hit
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.rocket_first ? ", rocket first" : ", vehicle first"));
        const double x = 2000, y = kSurface - 20;
        std::int64_t rocket = 0, id = 0;
        if (c.rocket_first) rocket = make("racket_obj", x, y)->id();
        id = make(c.type, x, y)->id();
        if (!c.rocket_first) rocket = make("racket_obj", x, y)->id();
        g().find_id(rocket)->motion_set(0, 0);
        const double hp = target(id)->joon;
        run(1);
        EXPECT_EQ(g().find_id(rocket), nullptr) << "the rocket ends on it";
        ASSERT_NE(target(id), nullptr);
        EXPECT_NEAR(target(id)->joon, hp - c.loss, 1e-6);
        run(1);
        EXPECT_NEAR(target(id)->joon, hp - c.loss, 1e-6) << "and hurts no more";
        g().destroy(*target(id), false);
    }
}

// ---- the table of types -------------------------------------------------------------------

struct TypeCase {
    const char* type;
    double hp_lo, hp_hi;
    int counted_after;  // frames after creation
    double rocket;      // the jet's rocket: taken in the vehicle's own handler
    double coins, points;
    double* counter;
};

TEST_F(BattleTest, EachVehicleTypeTakesTheJetsWeaponsCountsOnceAndPaysItsReward) {
    const TypeCase cases[] = {
        {"abrams_obj1", 100, 150, 3, 50, 10, 5, &a_car_des},
        {"abrams_obj", 100, 150, 3, 50, 10, 5, &a_car_des},
        {"nafarbar_obj2", 100, 150, 3, 50, 21, 5, &a_car_des},
        {"tank2_obj", 100, 150, 3, 50, 7, 5, &a_car_des},
        {"kamun_obj", 100, 150, 3, 50, 10, 6, &a_truck_des},
        {"nafarbar_obj", 100, 150, 3, 50, 10, 7, &a_car_des},
        {"car_tank_obj1", 100, 150, 3, 50, 15, 5, &a_tank_des},
        {"abrams_tank2", 200, 200, 5, 50, 12, 5, &a_tank_des},
        {"abrams_tank3", 200, 200, 5, 50, 15, 7, &a_tank_des},
        {"tank_oder2", 200, 200, 5, 50, 25, 8, nullptr},
        {"tank_top1_obj", 100, 100, 1, 50, 30, 10, &a_tank_des},
        {"tank_top1_obj1", 100, 100, 0, 50, 5, 0, &a_tank_des},
        {"car_isis_obj12", 200, 200, 0, 50, 5, 0, &a_tank_des},
        {"car_isis_obj121", 100, 100, 2, 50, 5, 0, &a_tank_des},
        {"ter_bar_tank1_obj", 150, 150, 2, 50, 30, 9, &a_tank_des},
        {"tank_top_ter_obj2", 100, 100, 2, 50, 40, 10, &a_tank_des},
        {"car1_mr_obj", 90, 90, 0, 50, 15, 0, &a_car_des},
        {"car1_mr_obj1", 70, 70, 0, 50, 15, 0, &a_car_des},
        {"tank_t_mr_obj1", 120, 120, 0, 50, 15, 0, &a_car_des},
    };
    room({{"obj_airplane", "", 400, 600, {}}});
    inactive = 1;  // the vehicles stand still for the hits; collisions still run
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        no_anim = 0, coin_give = 0, score_anime = 0;
        const double coins0 = coin1.number(), counter0 = c.counter ? *c.counter : 0;
        const auto id = make(c.type, 2000, kSurface - 20)->id();
        const double hp = target(id)->joon;
        EXPECT_GE(hp, c.hp_lo);
        EXPECT_LE(hp, c.hp_hi);
        EXPECT_EQ(no_anim, c.counted_after == 0 ? 1 : 0);
        run(c.counted_after);
        EXPECT_EQ(no_anim, 1);
        run(3);
        EXPECT_EQ(no_anim, 1) << "entered once";
        // The jet's rocket, then its gun round, each over the vehicle for one frame.
        Instance* v = target(id);
        make("racket_obj", v->x, v->y)->motion_set(0, 0);
        run(1);
        EXPECT_NEAR(target(id)->joon, hp - c.rocket, 1e-6);
        v = target(id);
        make("ter_air", v->x, v->y)->motion_set(0, 0);
        run(1);
        EXPECT_NEAR(target(id)->joon, hp - c.rocket - 1, 1e-6);
        EXPECT_FALSE(g().exists(Kind::find("ter_air"))) << "the round ends on it";
        // The guided missile destroys it at once and it pays once.
        v = target(id);
        make("racket_hdaet_obj", v->x, v->y)->motion_set(0, 0);
        run(1);
        EXPECT_EQ(target(id), nullptr);
        run(8);  // a death timer, where there is one, has nothing left to do
        EXPECT_EQ(no_anim, 0) << "left once";
        EXPECT_DOUBLE_EQ(coin1.number() - coins0, c.coins);
        EXPECT_DOUBLE_EQ(coin_give, c.coins);
        EXPECT_DOUBLE_EQ(score_anime, c.points);
        if (c.counter) { EXPECT_EQ(*c.counter - counter0, 1); }
        g().destroy_all(Kind::find("racket_hdaet_obj"), false);
    }
}

TEST_F(BattleTest, GuardedVehiclesPayNothingInAReviveTeardownWhileUnguardedOnesPay) {
    room({});
    const auto guarded = make("kamun_obj", 1200, kSurface - 20)->id();
    const auto unguarded = make("tank_top1_obj1", 1600, kSurface - 20)->id();
    run(5);
    ASSERT_EQ(no_anim, 2);
    const double coins0 = coin1.number();
    revive_teardown(g());
    EXPECT_EQ(g().find_id(guarded), nullptr);
    EXPECT_EQ(g().find_id(unguarded), nullptr);
    EXPECT_EQ(no_anim, 0);
    EXPECT_EQ(a_truck_des, 0);
    EXPECT_EQ(coin1.number() - coins0, 5) << "only the flak tank's reward";
}

// ---- driving ---------------------------------------------------------------------------------

TEST_F(BattleTest, AVehicleDrivesBetweenTwoMarkersOverAHillAndTurnsBack) {
    // The hill stands between x 1024 and 1536; the markers either side of it.
    room({{"com_obj", "", 700, kSurface, {}}, {"back_obj", "", 1900, kSurface, {}}}, "t2_hill_sp");
    const auto id = make("abrams_obj1", 800, kSurface - 30)->id();
    double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_tilt = 0;
    int turns = 0, last_rr = 1;
    for (int f = 0; f < 1500; ++f) {
        run(1);
        auto* v = dynamic_cast<DrivingVehicle*>(g().find_id(id));
        ASSERT_NE(v, nullptr);
        min_x = std::min(min_x, v->x), max_x = std::max(max_x, v->x), min_y = std::min(min_y, v->y);
        max_tilt = std::max(max_tilt, std::fabs(std::remainder(v->image_angle, 360)));
        if (v->d.rr != last_rr) ++turns, last_rr = v->d.rr;
        EXPECT_EQ(v->image_xscale, v->d.rr == 1 ? 1 : -1);
    }
    EXPECT_GE(turns, 2) << "back from the far marker and again from the near one";
    EXPECT_GT(max_x, 1800) << "up to the far marker";
    EXPECT_LT(min_x, 800) << "back to the near one";
    EXPECT_LT(min_y, kSurface - 50) << "it went over the hill";
    EXPECT_LE(max_tilt, 31) << "the body follows the slope within 30 degrees";
}

// How far the middle of a vehicle's underside rides over the ground under
// it (below 0: into it), its box turned with its body.
double ride_height(Game& g, const Instance& v) {
    const SpriteInfo* spr = g.assets().sprite(v.sprite_index);
    const double below = (spr->bbox_bottom - spr->yorigin) * v.image_yscale;
    const double a = v.image_angle * std::numbers::pi / 180;
    const double bx = v.x + below * std::sin(a), by = v.y + below * std::cos(a);
    double top = by - 80;
    while (top < by + 80 && !g.collision_point(bx, top, Kind::find("t2_obj"))) top += 0.5;
    return top - by;
}

// Up and down the steep flanks of a hill (23 degrees) a vehicle keeps its
// underside as close to the ground as it does over flat ground: the body
// lies along the slope instead of resting on the corner that meets it
// first. (Over either, the ground's push makes it hop a little.)
TEST_F(BattleTest, AVehicleKeepsToTheGroundOnASteepSlope) {
    auto median_ride = [&](const char* kind, const char* ground) {
        room({{"com_obj", "", 700, kSurface, {}}, {"back_obj", "", 1900, kSurface, {}}}, ground);
        const auto id = make(kind, 800, kSurface - 20)->id();
        run(30);
        std::vector<double> rides;
        for (int f = 0; f < 1500; ++f) {
            run(1);
            const Instance* v = g().find_id(id);
            if (!v) break;
            // Over the flanks, where the hill is steepest.
            const double on = v->x - 1024;
            if ((on > 90 && on < 200) || (on > 312 && on < 422)) rides.push_back(ride_height(g(), *v));
        }
        EXPECT_GT(rides.size(), 20u) << kind << " drove over the " << ground;
        if (rides.empty()) return 1e9;
        std::sort(rides.begin(), rides.end());
        return rides[rides.size() / 2];
    };
    // Held on their box's corner the two rode 16 px higher over the hill.
    for (const char* kind : {"abrams_obj1", "kamun_obj"}) {
        SCOPED_TRACE(kind);
        const double flat = median_ride(kind, "t2_flat_sp"), hill = median_ride(kind, "t2_hill_sp");
        EXPECT_LE(hill, flat + 11) << "over flat ground it rides " << flat << " px high";
        EXPECT_LE(hill, 18);
        EXPECT_GE(hill, -4) << "nor sunk into the hill";
    }
}

// How far the lowest point of a vehicle's box clears the ground under it
// (below 0: into it): a rigid body rests on the crests of a gentle wave.
double foot_gap(Game& g, const Instance& v) {
    const auto b = v.bbox();
    double gap = 1e9;
    for (int k = 0; k <= 8; ++k) {
        const double x = b.left + 2 + (b.right - b.left - 4) * k / 8;
        double top = b.bottom - 40;
        while (top < b.bottom + 80 && !g.collision_point(x, top, Kind::find("t2_obj"))) top += 1;
        gap = std::min(gap, top - b.bottom);
    }
    return gap;
}

// Driving to and fro over flat ground, every kind of driver keeps its
// underside on it: meeting the ground lands a vehicle, it never throws it up
// (pushed up on every frame it touched, they bounced 13-50 px high).
TEST_F(BattleTest, EveryDriverKeepsToFlatGround) {
    static constexpr const char* kDrivers[] = {
        "abrams_obj1", "kamun_obj",         "tank_top1_obj",   "tank_top_ter_obj2", "tank_oder2",
        "abrams_tank2", "ter_bar_tank1_obj", "car_isis_obj1",   "car1_mr_obj",       "tank_t_mr_obj1",
        "truk_iran_obj1", "mothor_abj"};
    for (const char* kind : kDrivers) {
        SCOPED_TRACE(kind);
        room({{"com_obj", "", 700, kSurface, {}}, {"back_obj", "", 2400, kSurface, {}}});
        const auto id = make(kind, 900, kSurface - 20)->id();
        run(30);
        double high = -1e9, low = 1e9, west = 1e9, east = -1e9;
        for (int f = 0; f < 900; ++f) {
            run(1);
            const Instance* v = g().find_id(id);
            ASSERT_NE(v, nullptr);
            west = std::min(west, v->x), east = std::max(east, v->x);
            if (f % 3 != 0) continue;
            const double ride = foot_gap(g(), *v);
            high = std::max(high, ride), low = std::min(low, ride);
        }
        EXPECT_LE(high, 6) << "it rose off the ground";
        EXPECT_GE(low, -6) << "it sank into the ground";
        EXPECT_GT(east - west, 600) << "it drove";
    }
}

// At the hardest setting's push, the fastest a driver goes, each kind of
// driver still climbs the hill's steep flanks (23 degrees) and keeps to
// them: the ground lifts a driver out of it a few px a frame, and a slope
// driven up at that speed rises faster than that only where the unstick
// moves take it on.
TEST_F(BattleTest, AtTheHardestPushEveryDriverClimbsTheSteepHill) {
    hard_level = 3;
    for (const char* kind : {"abrams_obj1", "kamun_obj", "tank_top1_obj", "car1_mr_obj", "ter_bar_tank1_obj",
                             "truk_iran_obj1", "mothor_abj"}) {
        SCOPED_TRACE(kind);
        room({{"com_obj", "", 700, kSurface, {}}, {"back_obj", "", 1900, kSurface, {}}}, "t2_hill_sp");
        const auto id = make(kind, 800, kSurface - 20)->id();
        run(30);
        double min_y = 1e9, max_x = -1e9, deepest = 1e9, highest = -1e9, fastest = 0;
        for (int f = 0; f < 1500; ++f) {
            run(1);
            const Instance* v = g().find_id(id);
            ASSERT_NE(v, nullptr);
            min_y = std::min(min_y, v->y), max_x = std::max(max_x, v->x);
            fastest = std::max(fastest, std::fabs(v->x - v->xprevious));
            const double on = v->x - 1024;
            if ((on > 90 && on < 200) || (on > 312 && on < 422)) {
                const double ride = ride_height(g(), *v);
                deepest = std::min(deepest, ride), highest = std::max(highest, ride);
            }
        }
        EXPECT_LT(min_y, kSurface - 50) << "it went over the hill";
        EXPECT_GT(max_x, 1800) << "on to the far marker, at up to " << fastest << " px a frame";
        EXPECT_GE(deepest, -8) << "nor sank into the flanks";
        EXPECT_LE(highest, 25) << "nor rode high over them";
    }
}

// A column keeps its spacing as it drives, and the whole of it turns back
// at a broken bridge: the one in front turns and passes the others the
// other way, and each of them drives on to the gap and turns in its turn.
// One that is disabled in front of the column is driven past.
TEST_F(BattleTest, AColumnKeepsItsSpacingAndAllOfItTurnsBackAtABrokenBridge) {
    room({{"dakal31", "", 1900, kSurface, {}}});
    poll_abor = 1;
    std::vector<std::int64_t> column;
    // Bumper to bumper, a few px apart.
    for (double x : {1000.0, 1110.0, 1220.0}) column.push_back(make("abrams_obj1", x, kSurface - 20)->id());
    double closest = 1e9;
    for (int f = 0; f < 600; ++f) {
        run(1);
        if (f < 60) continue;
        for (std::size_t k = 0; k + 1 < column.size(); ++k) {
            auto* a = dynamic_cast<DrivingVehicle*>(g().find_id(column[k]));
            auto* b = dynamic_cast<DrivingVehicle*>(g().find_id(column[k + 1]));
            ASSERT_TRUE(a && b);
            if (a->d.rr == 1 && b->d.rr == 1) closest = std::min(closest, b->bbox().left - a->bbox().right);
        }
    }
    EXPECT_GT(closest, 15) << "spaced out along the road, not stacked";
    for (std::int64_t id : column) {
        auto* v = dynamic_cast<DrivingVehicle*>(g().find_id(id));
        EXPECT_EQ(v->d.rr, 0) << "turned back at the gap";
        EXPECT_LT(v->x, 1700) << "and driving away from it";
    }

    room({});
    const auto front = make("abrams_obj1", 1200, kSurface - 20)->id();
    const auto behind = make("abrams_obj1", 1150, kSurface - 20)->id();
    run(20);
    target(front)->joon = 30;
    run(200);
    EXPECT_EQ(dynamic_cast<DrivingVehicle*>(g().find_id(front))->d.fals, 1);
    EXPECT_GT(g().find_id(behind)->x, g().find_id(front)->x + 100) << "past the disabled one";
}

// Over a gorge the road runs on as a slab with open air under it, down to
// the abutments the bridge's legs stand on: a vehicle crossing on the whole
// bridge keeps its body level, not tilted toward the abutments it sees
// lower down, and does not sink into the gorge.
TEST_F(BattleTest, AVehicleCrossesAGorgeLevelWithTheRoad) {
    room({{"com_obj", "", 500, kSurface, {}}, {"back_obj", "", 2100, kSurface, {}},
          {"dakal31", "", 2 * 512 + 256, kSurface, {}}},
         "t2_gorge_sp");
    poll_abor = 0;
    const auto id = make("abrams_obj1", 700, kSurface - 20)->id();
    run(30);
    double flat_low = -1e9, gorge_low = -1e9, tilt = 0;
    int over = 0;
    for (int f = 0; f < 900; ++f) {
        run(1);
        const Instance* v = g().find_id(id);
        ASSERT_NE(v, nullptr);
        const double on = v->x - 1024;
        if (on > 96 && on < 416) {
            ++over;
            gorge_low = std::max(gorge_low, v->y);
            tilt = std::max(tilt, std::fabs(std::remainder(v->image_angle, 360)));
        } else if (on < -100 || on > 612) {
            flat_low = std::max(flat_low, v->y);
        }
    }
    ASSERT_GT(over, 20) << "it drove over the gorge";
    EXPECT_LE(gorge_low, flat_low + 2) << "it did not sink into the gorge";
    EXPECT_LE(tilt, 5) << "it stayed level";
}

TEST_F(BattleTest, ABrokenBridgeTurnsVehiclesBackAndAWholeOneLetsThemCross) {
    room({{"dakal31", "", 1500, kSurface, {}}});
    poll_abor = 0;
    const auto crossing = make("abrams_obj1", 1300, kSurface - 20)->id();
    run(200);
    EXPECT_GT(g().find_id(crossing)->x, 1600) << "across the whole bridge";
    g().find_id(crossing)->destroy();
    poll_abor = 1;
    const auto id = make("abrams_obj1", 1300, kSurface - 20)->id();
    double max_x = 0;
    for (int f = 0; f < 200; ++f) {
        run(1);
        max_x = std::max(max_x, g().find_id(id)->x);
    }
    auto* v = dynamic_cast<DrivingVehicle*>(g().find_id(id));
    EXPECT_EQ(v->d.rr, 0);
    EXPECT_EQ(v->image_xscale, -1);
    EXPECT_LT(max_x, 1520);
    EXPECT_LT(v->x, 1300) << "driving back the way it came";
}

TEST_F(BattleTest, AVehicleOnTheBridgeAsItBreaksTurnsOnceAndDrivesAwayFromTheGap) {
    struct Case {
        double x;
        int rr;        // heading at the break
        int turns;     // how often it turns after it
        bool east;     // the bank it leaves by
    };
    const Case cases[] = {
        {1475, 1, 1, false},  // short of the middle, heading for it: back west
        {1525, 0, 1, true},   // the same from the east
        {1525, 1, 0, true},   // past the middle: it keeps going
        {1475, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " rr " << c.rr);
        room({{"dakal31", "", 1500, kSurface, {}}});
        poll_abor = 0;
        const auto bridge = g().first(Kind::find("dakal31"))->id();
        const auto id = make("abrams_obj1", c.x, kSurface - 20)->id();
        auto* v = dynamic_cast<DrivingVehicle*>(g().find_id(id));
        v->d.rr = c.rr;
        v->image_xscale = c.rr == 1 ? 1 : -1;
        ASSERT_TRUE(g().overlaps(*g().find_id(id), *g().find_id(bridge))) << "on the bridge as it breaks";
        target(bridge)->joon = 50;
        int turns = 0, rr = c.rr;
        for (int f = 0; f < 200; ++f) {
            run(1);
            const int now = dynamic_cast<DrivingVehicle*>(g().find_id(id))->d.rr;
            turns += now != rr;
            rr = now;
        }
        EXPECT_EQ(poll_abor, 1);
        EXPECT_EQ(turns, c.turns);
        const double x = g().find_id(id)->x;
        if (c.east) EXPECT_GT(x, 1650);
        else EXPECT_LT(x, 1350);
        g().find_id(id)->destroy();
    }
}

TEST_F(BattleTest, BelowFortyAVehicleIsDisabledAndAtOneItGoes) {
    room({});
    const auto id = make("abrams_obj1", 1200, kSurface - 20)->id();
    run(20);
    target(id)->joon = 40;
    run(3);
    EXPECT_EQ(dynamic_cast<DrivingVehicle*>(g().find_id(id))->d.fals, 0) << "at 40 it smokes and drives";
    target(id)->joon = 39.9;
    run(1);
    auto* v = dynamic_cast<DrivingVehicle*>(g().find_id(id));
    EXPECT_EQ(v->d.fals, 1);
    const double x = v->x;
    run(20);
    EXPECT_NEAR(g().find_id(id)->x, x, 1e-9) << "a disabled vehicle stands";
    EXPECT_EQ(no_anim, 1) << "still a target";
    target(id)->joon = 1;
    run(1);
    EXPECT_EQ(g().find_id(id), nullptr);
    EXPECT_EQ(no_anim, 0);
    EXPECT_TRUE(g().exists(Kind::find("destro_car"))) << "its wreck";
}

// ---- guns --------------------------------------------------------------------------------------

TEST_F(BattleTest, AGunAimsAtTheJetAndFiresOnItsTickInRangeAndNotOutOfIt) {
    room({{"pae_zed_terbar", "", 2000, kSurface - 20, {}}, {"obj_airplane", "", 2200, kSurface - 300, {}}});
    auto* mount = g().first_as<GunMount>("pae_zed_terbar");
    ASSERT_NE(mount, nullptr);
    auto* gun = dynamic_cast<Turret*>(mount->turret());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->x, mount->x);
    EXPECT_EQ(gun->y, mount->y);
    const auto gun_id = gun->id();
    auto* jet = g().first_as<PlayerJet>("obj_airplane");
    jet->gravity = 0;
    jet->joon = 1e6;  // it is the gun under test, not the jet
    auto hold_jet = [&](double dx, double dy) {
        auto* j = g().first(Kind::find("obj_airplane"));
        j->x = 2000 + dx, j->y = mount->y + dy;
        j->motion_set(0, 0);
    };
    // Aim: the barrel on the jet, facing it; straight above leaves it as it was.
    hold_jet(200, -300);
    run(1);
    auto* t = dynamic_cast<Turret*>(g().find_id(gun_id));
    const double d = geom::point_direction(t->x, t->y, 2200, mount->y - 300);
    EXPECT_EQ(t->image_xscale, 1);
    EXPECT_NEAR(t->image_angle, d, 1e-6);
    hold_jet(-300, -200);
    run(1);
    EXPECT_EQ(t->image_xscale, -1);
    EXPECT_NEAR(t->image_angle, geom::point_direction(t->x, t->y, 1700, mount->y - 200) - 180, 1e-6);
    hold_jet(0, -300);
    const double angle = t->image_angle, xs = t->image_xscale;
    run(1);
    EXPECT_EQ(t->image_angle, angle);
    EXPECT_EQ(t->image_xscale, xs);
    // Fire: within 349 px every tick fires one round, at 800 px or more none.
    // Every round it fires, seen by its id while it flies.
    std::set<std::int64_t> seen;
    auto rounds_made_in = [&](int frames) {
        const auto before = seen.size();
        for (int f = 0; f < frames; ++f) {
            run(1);
            for (Instance* r : g().all(Kind::find("ter1"))) seen.insert(r->id());
        }
        return static_cast<int>(seen.size() - before);
    };
    hold_jet(150, -250);
    g().destroy_all(Kind::find("ter1"), false);
    EXPECT_GE(rounds_made_in(90), 15) << "a tick every 2 to 6 frames, each one a shot";
    hold_jet(1200, -300);
    run(10);
    g().destroy_all(Kind::find("ter1"), false);
    const int before = g().count(Kind::find("ter1"));
    run(60);
    EXPECT_EQ(g().count(Kind::find("ter1")), before) << "out of range it holds its fire";
}

TEST_F(BattleTest, ThePauseHoldsVehiclesAndGunfireButGunsStillAim) {
    room({{"pae_zed_terbar", "", 2000, kSurface - 20, {}}, {"obj_airplane", "", 2200, kSurface - 300, {}}});
    auto* jet = g().first_as<PlayerJet>("obj_airplane");
    jet->gravity = 0;
    jet->joon = 1e6;
    const auto vid = make("abrams_obj1", 1000, kSurface - 20)->id();
    run(30);
    inactive = 1;
    run(1);  // the frame's motion came before its end step stopped the vehicle
    g().destroy_all(Kind::find("ter1"), false);
    const double vx = g().find_id(vid)->x;
    const auto gun_id = g().first_as<GunMount>("pae_zed_terbar")->turret()->id();
    const int ticks_before = g().find_id(gun_id)->timer(Turret::kFireTimer);
    EXPECT_GE(ticks_before, 0);
    for (int f = 0; f < 60; ++f) {
        auto* j = g().first(Kind::find("obj_airplane"));
        j->x = 2000 + (f < 30 ? 200 : -200), j->y = kSurface - 300;
        j->motion_set(0, 0);
        run(1);
    }
    EXPECT_NEAR(g().find_id(vid)->x, vx, 1e-9) << "the vehicle holds";
    EXPECT_EQ(g().count(Kind::find("ter1")), 0) << "no shot while paused";
    EXPECT_EQ(g().find_id(gun_id)->image_xscale, -1) << "the aim step runs on";
    EXPECT_TRUE(g().find_id(gun_id)->timer_running(Turret::kFireTimer)) << "its tick keeps re-arming";
    inactive = 0;
    run(30);
    EXPECT_GT(g().find_id(vid)->x, vx) << "and drives on once the pause ends";
}

TEST_F(BattleTest, DestroyingAMountTakesItsGunTheSameFrame) {
    room({{"pae_top_terbar", "", 2000, kSurface - 20, {}}});
    auto* mount = g().first_as<GunMount>("pae_top_terbar");
    const auto gun_id = mount->turret()->id();
    make("ter_air", mount->x, mount->y)->motion_set(0, 0);
    run(1);
    EXPECT_NEAR(dynamic_cast<Target*>(g().first(Kind::find("pae_top_terbar")))->joon, 97, 1e-9)
        << "3 a frame, the round flies on";
    g().destroy_all(Kind::find("ter_air"), false);
    g().first(Kind::find("pae_top_terbar"))->destroy();
    EXPECT_EQ(g().find_id(gun_id), nullptr);
    EXPECT_EQ(no_anim, 0) << "mounts are never counted";
}

TEST_F(BattleTest, AFlakShellCostsTheJetFortyAndBurstsWhereverItEnds) {
    room({{"obj_airplane", "", 2000, 900, {}}});
    auto* jet = g().first_as<PlayerJet>("obj_airplane");
    jet->gravity = 0;
    const double hp = jet->joon = 100;
    Instance* shell = make("tank_top_ter", jet->x, jet->y);
    shell->motion_set(0, 0);
    run(1);
    EXPECT_NEAR(g().first_as<PlayerJet>("obj_airplane")->joon, hp - 40, 1e-9);
    EXPECT_FALSE(g().exists(Kind::find("tank_top_ter")));
    EXPECT_EQ(g().count(Kind::find("flak_burst1_obj")) + g().count(Kind::find("flak_burst2_obj")), 1);
}

TEST_F(BattleTest, EnemyRoundsCostTheJetTwoToFiveAndArmouredTanksShrugThemOff) {
    room({{"obj_airplane", "", 2000, 900, {}}});
    auto* jet = g().first_as<PlayerJet>("obj_airplane");
    jet->gravity = 0;
    jet->joon = 100;
    make("ter1", jet->x, jet->y);
    run(1);
    const double left = g().first_as<PlayerJet>("obj_airplane")->joon;
    EXPECT_GE(left, 95);
    EXPECT_LE(left, 98);
    EXPECT_FALSE(g().exists(Kind::find("ter1")));
    inactive = 1;
    const auto tank = make("abrams_tank2", 1000, kSurface - 20)->id();
    run(1);
    make("ter1", g().find_id(tank)->x, g().find_id(tank)->y);
    run(1);
    EXPECT_FALSE(g().exists(Kind::find("ter1")));
    EXPECT_EQ(target(tank)->joon, 200);
}

}  // namespace
}  // namespace sortie
