// The first helicopter mission, level1_room_h, flown as a player flies it:
// the throttle track, the stick and the rocket button, nothing placed by
// hand. The Cobra lifts off its pad, dives on the two refinery tanks of the
// depot across the hills, comes back to the pad to be rearmed when its
// rockets are out, and sets down on the pad once both tanks burn: the won
// screen.
#include "flight/heli_pad.hpp"
#include "flight/hilecopter_obj.hpp"
#include "pilot.hpp"
#include "results/revive.hpp"
#include "results/win_obj1.hpp"
#include "engine/geometry.hpp"

namespace sortie::test {
namespace {

class HeliMission : public Pilot {
protected:
    static constexpr const char* kHeliRoom = "level1_room_h";
    static constexpr double kHigh = 600;

    // One dive on a tank from the side it is approached on; rockets tapped
    // while the nose is on the tank, then up and away.
    bool attack(std::int64_t target_id, bool right) {
        Instance* t = g().find_id(target_id);
        if (!t) return true;
        // The rockets fall a little on the way: aim at the ground just beyond the tank.
        const double tx = t->x + (right ? 15 : -15), ty = t->y + 40;
        // Away to the side at height, far enough to turn round and dive.
        // (short of the rock spires that close the valley).
        const double start_x = std::clamp(right ? tx - 800 : tx + 800, 700.0, g().room_width() - 800);
        if (!fly_heli(at_height(kHigh, !right), [&] { return right ? heli()->x <= start_x : heli()->x >= start_x; }))
            return false;
        if (!fly_heli(at_height(kHigh, right), [&] {
                const double d = std::fmod(heli()->direction() + 360, 360);
                return right ? (d < 10 || d > 350) : std::fabs(d - 180) < 10;
            }))
            return false;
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
        // Pull up and climb away over the tank.
        return fly_heli([&] { return right ? 50.0 : 130.0; }, [&] { return heli()->y < kHigh; });
    }

    bool land_on_pad() {
        survey();
        return Pilot::land_on_pad(g().first(Kind::find("frod_hil"))->id());
    }
};

TEST_F(HeliMission, TheFirstHelicopterMissionFlownToAWin) {
    new_game(5);
    choose_the_cobra();
    start(kHeliRoom);
    ASSERT_EQ(g().room_name(), kHeliRoom);
    run(15);
    ASSERT_NE(heli(), nullptr);
    note_rest();
    ASSERT_TRUE(approx_eq(hilecopter_truee, 1));
    ASSERT_EQ(no_anim, 2);
    std::vector<std::int64_t> tanks;
    for (Instance* i : g().all(Kind::find("palaeshgah_tanker_1"))) tanks.push_back(i->id());
    ASSERT_EQ(tanks.size(), 2u);

    ASSERT_TRUE(lift_off()) << "no lift-off";
    bool right = true;
    for (int sortie = 0; sortie < 6 && no_anim > 0; ++sortie) {
        for (int pass = 0; pass < 8 && no_anim > 0 && number_racket1.number() > 0; ++pass) {
            const std::int64_t target = g().find_id(tanks[0]) ? tanks[0] : tanks[1];
            ASSERT_TRUE(attack(target, right)) << "lost in a dive, sortie " << sortie << " pass " << pass;
            right = !right;
        }
        if (no_anim <= 0) break;
        // Out of rockets: home to be rearmed.
        ASSERT_TRUE(land_on_pad()) << "no landing on the pad";
        for (int i = 0; i < 400 && number_racket1.number() <= 0; ++i) run(1);
        ASSERT_GT(number_racket1.number(), 0) << "the carrier brought nothing";
        ASSERT_TRUE(lift_off());
    }
    ASSERT_LE(no_anim, 0) << "a tank still stands";
    ASSERT_FALSE(exists("win_obj1"));
    ASSERT_TRUE(land_on_pad()) << "no last landing";
    run(5);
    EXPECT_TRUE(exists("win_obj1"));
    EXPECT_EQ(count("win_obj1"), 1);
    EXPECT_GE(number_tikup, 1);
}

// The hand-over room: its helicopter waits for the jet's first landing. One
// brought back by a continue after the hand-over flies at once.
TEST_F(HeliMission, AContinueInTheHandOverRoomFliesOn) {
    new_game(2);
    choose_the_cobra();
    std::vector<PlacedInstance> p;
    for (double x = 0; x < 4096; x += 512) p.push_back({"t2_obj", "", x, 1000, {{"sprite", "t2_flat_sp"}}});
    p.push_back({"hilecopter_obj", "", 1500, 1112, {}});
    p.push_back({"obj_airplane", "", 900, 1080, {}});
    p.push_back({"target_jet", "", 0, 0, {}});
    p.push_back({"obj_analog_stick", "", 0, 0, {}});
    RoomDef& r = add_room(kHandOverRoom, p, 4096, 1400);
    r.views_enabled = true;
    r.views.push_back(RoomView{0, true, 0, 600, 900, 505, 0, 0, 900, 505, 0});
    start(kHandOverRoom);
    run(15);
    EXPECT_TRUE(approx_eq(hilecopter_truee, 0));  // waiting
    // As the jet's first landing leaves it: the helicopter flown.
    hilecopter_truee = 1;
    tekup = 1;
    run(5);
    heli()->destroy();
    run(1);
    ASSERT_EQ(heli(), nullptr);
    revive_aircraft(g(), ReviveBy::Video);
    run(3);
    ASSERT_NE(heli(), nullptr);
    EXPECT_EQ(count("hilecopter_obj"), 1);
    EXPECT_TRUE(approx_eq(hilecopter_truee, 1));
    EXPECT_TRUE(approx_eq(up_hil, 1));
    // It answers the stick and the throttle: its loops run.
    const double y0 = heli()->y;
    run(20);
    EXPECT_NE(heli()->y, y0);
    EXPECT_NEAR(x_air, heli()->x, 20);  // kept every frame before it moves
    // A second continue while it flies makes no second helicopter.
    revive_aircraft(g(), ReviveBy::Video);
    run(1);
    EXPECT_EQ(count("hilecopter_obj"), 1);
}

}  // namespace
}  // namespace sortie::test
