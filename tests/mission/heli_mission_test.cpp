// The first helicopter mission, level1_room_h, flown as a player flies it:
// the throttle track, the stick and the rocket button, nothing placed by
// hand. The Cobra lifts off its pad, dives on the two refinery tanks of the
// depot across the hills, comes back to the pad to be rearmed when its
// rockets are out, and sets down on the pad once both tanks burn: the won
// screen.
#include "engine/geometry.hpp"
#include "flight/heli_pad.hpp"
#include "flight/player_helicopter.hpp"
#include "heli_pilot.hpp"
#include "results/revive.hpp"
#include "results/won_screen.hpp"

namespace sortie::test {
namespace {

class HeliMission : public HeliPilot {
protected:
    static constexpr const char* kHeliRoom = "level1_room_h";

    bool land_on_pad() {
        survey();
        return HeliPilot::land_on_pad(g().first(Kind::find("frod_hil"))->id());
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

    // Rocket dives on the tanks from alternate sides, home to the pad to be
    // rearmed whenever the rockets are out, and down on it once both burn.
    ASSERT_EQ(win_by_heli(), "");
    for (std::int64_t t : tanks) EXPECT_EQ(g().find_id(t), nullptr);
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
