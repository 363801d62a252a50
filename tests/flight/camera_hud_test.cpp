// The flight camera, the HUD's figures, the attack clock and the ejection.
#include "flight/ejection.hpp"
#include "flight/flight_camera.hpp"
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

// Lays out a flight room with the jet's surroundings and the camera, but does not start it: each
// test that needs a running room calls start itself, and the tests of plain functions do without.
// The HUD is checked through what it draws, by searching the GUI commands of the last frame, so a
// change to the state shows only after another run.
class CameraHud : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        auto p = terrain();
        p.push_back({"target_jet", "", 0, 0, {}});
        p.push_back({"obj_airplane", "", 2000, 1000, {}});
        p.push_back({"obj_analog_stick", "", 0, 0, {}});
        p.push_back({"fllowe_mouse", "", 2000, 1000, {}});
        flight_room(p);
    }
    FlightCamera* camera() { return g().first_as<FlightCamera>("fllowe_mouse"); }
    FlightHud* hud() { return g().first_as<FlightHud>("contrul_puy"); }
    std::vector<std::string> gui_texts() {
        std::vector<std::string> out;
        for (auto& c : g().last_frame().gui)
            if (auto* t = std::get_if<TextCmd>(&c)) out.push_back(t->text);
        return out;
    }
    // Gives the first GUI command that draws this sprite, or null when the last frame did not draw
    // it. The pointer leads into that frame's list, so look it up again after each run.
    const SpriteCmd* gui_sprite(const char* name) {
        const int s = g().sprite_index(name);
        for (auto& c : g().last_frame().gui)
            if (auto* sp = std::get_if<SpriteCmd>(&c); sp && sp->sprite == s) return sp;
        return nullptr;
    }
    bool has_text(const std::string& t) {
        auto v = gui_texts();
        return std::find(v.begin(), v.end(), t) != v.end();
    }
};

TEST_F(CameraHud, ZoomLevelsByHeight) {
    // The cases stand in pairs on both sides of a limit, and the limit itself belongs to the next
    // band: 259 gives 2 and 260 gives 1.8. A smaller y is higher up and gives a larger zoom.
    struct Case {
        double y;
        bool story;
        double zoom;
    } cases[] = {{259, false, 2},    {260, false, 1.8}, {621, false, 1.8}, {622, false, 1.5}, {1200, false, 1},
                 {323, true, 2.7},   {324, true, 2.6},  {899, true, 2},    {1599, true, 1.6}, {1600, true, 1.1}};
    for (const Case& c : cases) EXPECT_EQ(FlightCamera::jet_zoom(c.y, c.story), c.zoom) << c.y;
    EXPECT_EQ(FlightCamera::heli_zoom(259), 2.5);
    EXPECT_EQ(FlightCamera::heli_zoom(906), 2.1);
    EXPECT_EQ(FlightCamera::heli_zoom(907), 1);
}

TEST_F(CameraHud, TheViewEasesAFiftiethOfTheGapEachFrame) {
    start("flight_room");
    run(12);
    // At y 700 the jet is in the band that starts at 622, so the level is 1.5. Stopping the jet
    // and its throttle keeps it in that band for all the frames measured below.
    airborne(*jet(), 2000, 700, 0);
    knob_at(0);
    jet()->motion_set(0, 0);
    speed_p = 0;
    camera()->view_w = 900;
    camera()->view_h = 505;
    run(1);
    EXPECT_EQ(camera()->zoomLevel, 1.5);
    // The goal is 900 * 1.5 = 1350, a gap of 450. One frame closes a twenty-fifth of it, 18, so
    // the width becomes 918.
    EXPECT_NEAR(g().view(0).w, 900 + 450.0 / 25, 1e-9);
    run(24);
    // After 1 + 24 = 25 frames the gap left is 450 * (24/25)^25, about 162, so the width is near
    // 1188.
    EXPECT_NEAR(g().view(0).w, 900 + 450 * (1 - std::pow(24.0 / 25, 25)), 1e-6);
    // The camera leads to the right of the aim point, below it.
    EXPECT_GT(camera()->x, jet()->x);
    // With tekup at 0 the level would go back to 1, as the next test shows, so a level still at
    // 1.5 must be due to the switch.
    zoom_on_off = 0;
    tekup = 0;
    run(1);
    EXPECT_EQ(camera()->zoomLevel, 1.5);  // the switch off leaves the level alone
}

TEST_F(CameraHud, OnTheGroundAndPausedTheViewReturnsToItsSize) {
    start("flight_room");
    run(5);
    // Set away from 1 first, so that the 1 found afterwards must come from the camera's own step.
    camera()->zoomLevel = 2;
    tekup = 0;
    run(1);
    EXPECT_EQ(camera()->zoomLevel, 1);
    camera()->zoomLevel = 2;
    inactive = 1;
    run(1);
    EXPECT_EQ(camera()->zoomLevel, 1);
}

TEST_F(CameraHud, TheCleanUpTakesWhatStraysFarOutside) {
    // The limits are exclusive: exactly 600 past the room's width, or exactly y -2200, is not yet
    // stray.
    EXPECT_TRUE(FlightCamera::stray(9216 + 601, 0, 9216));
    EXPECT_FALSE(FlightCamera::stray(9216 + 600, 0, 9216));
    EXPECT_TRUE(FlightCamera::stray(-701, 0, 9216));
    EXPECT_TRUE(FlightCamera::stray(0, 2301, 9216));
    EXPECT_TRUE(FlightCamera::stray(0, -2201, 9216));
    EXPECT_FALSE(FlightCamera::stray(0, -2200, 9216));
    start("flight_room");
    run(12);
    // y 2400 is beyond the lower limit of 2300 from the start, yet the jet lasts until the
    // clean-up is due: 12 + 37 = 49 frames leave it alone and the 50th takes it.
    airborne(*jet(), 2000, 2400, 0);
    jet()->motion_set(0, 0);
    tekup = 0;  // out of flight, so nothing else moves or ends it
    run(37);
    EXPECT_NE(jet(), nullptr);
    run(1);  // the first clean-up, 50 frames after the camera's creation
    EXPECT_EQ(jet(), nullptr);
    EXPECT_EQ(x_air, 2000);
}

TEST_F(CameraHud, TheHudShowsTheFlightsFigures) {
    start("flight_room");
    EXPECT_EQ(sokht, 100);  // the HUD fills the tank at its creation
    run(12);
    airborne(*jet(), 2000, 1234.5, 0);
    knob_at(0);
    speed_p = 0;
    jet()->joon = 45;
    joonn = 60;
    sokht = 62.5;
    no_anim = 7;
    run(1);
    // The height is counted up from y 2000 and rounded down: at y 1234.5 it is 765.5, shown as
    // 765. It is worked out from the jet's y after the frame, in case the jet moved.
    EXPECT_TRUE(has_text(number_text(std::floor(2000 - jet()->y))));
    EXPECT_TRUE(has_text("7"));
    const SpriteCmd* fuel = gui_sprite("hud_fuel_sp");
    ASSERT_NE(fuel, nullptr);
    // The bars are scaled by the part that is left: fuel 62.5 of 100 gives 0.625, and health 45 of
    // joonn's 60 gives 0.75.
    EXPECT_NEAR(fuel->xscale, 0.625, 1e-9);
    EXPECT_EQ(fuel->frame, 0);
    const SpriteCmd* health = gui_sprite("hud_health_sp");
    ASSERT_NE(health, nullptr);
    EXPECT_NEAR(health->xscale, 0.75, 1e-9);
    EXPECT_EQ(gui_sprite("hud_return_sp"), nullptr);
    // Just under the limit of 50; the check at exactly 50 further down gets the normal frame
    // again.
    sokht = 49.9;
    no_anim = 0;
    run(1);
    EXPECT_EQ(gui_sprite("hud_fuel_sp")->frame, 1);  // low fuel: the red frame, flashing
    ASSERT_NE(gui_sprite("hud_return_sp"), nullptr);
    EXPECT_EQ(gui_sprite("hud_return_sp")->frame, 0);  // every target down: back to base
    sokht = 50;
    run(1);
    EXPECT_EQ(gui_sprite("hud_fuel_sp")->frame, 0);
    tekup = 0;
    run(1);
    EXPECT_EQ(gui_sprite("hud_fuel_sp"), nullptr);  // nothing but phase 1 shows the HUD
}

// Where no fuel bar fills it, the HUD frame shows no fuel track: an empty
// track reads as an empty tank.
TEST_F(CameraHud, TheFrameShowsAFuelTrackOnlyUnderTheFuelBar) {
    start("flight_room");
    run(12);
    airborne(*jet(), 2000, 1234.5, 0);
    run(1);
    ASSERT_NE(gui_sprite("hud_frame_sp"), nullptr);
    EXPECT_EQ(gui_sprite("hud_frame_sp")->frame, FlightHud::kFrameWithFuel);
    ASSERT_NE(gui_sprite("hud_fuel_sp"), nullptr);
    hud()->anim_benahaet = 1;  // endless waves
    run(1);
    EXPECT_EQ(gui_sprite("hud_fuel_sp"), nullptr);
    EXPECT_EQ(gui_sprite("hud_frame_sp")->frame, FlightHud::kFrameNoFuel);
    // Put back before the helicopter case, so that only the helicopter can be what hides the fuel
    // bar there.
    hud()->anim_benahaet = 0;
    hilecopter_truee = 1;  // a helicopter flight
    run(1);
    EXPECT_EQ(gui_sprite("hud_fuel_sp"), nullptr);
    EXPECT_EQ(gui_sprite("hud_frame_sp")->frame, FlightHud::kFrameNoFuel);
    hilecopter_truee = 0;
}

TEST_F(CameraHud, OrdnanceSpentShowsTheOtherHint) {
    start("flight_room");
    run(12);
    airborne(*jet(), 2000, 1000, 0);
    // Targets are still standing, so the hint for a finished mission can't be the one shown; the
    // empty missile count brings up frame 1 instead of frame 0.
    no_anim = 3;
    number_missile_c = 0;
    run(16);
    EXPECT_EQ(hud()->noo, 1);
    ASSERT_NE(gui_sprite("hud_return_sp"), nullptr);
    EXPECT_EQ(gui_sprite("hud_return_sp")->frame, 1);
}

TEST_F(CameraHud, TheRoomsEndSavesTheCoinWallet) {
    start("flight_room");
    run(2);
    coin1 = 5321;
    coin2 = 4;
    // The restart ends the room, and the frame run after it lets the save happen before the file
    // is read.
    g().room_restart();
    run(1);
    auto r = g().store().load(kCoinWallet);
    ASSERT_EQ(r.status, FileStore::LoadStatus::Ok);
    // The key names don't describe what they hold: coin1 is stored under Damage_su_24 and coin2
    // under Damage_su_25.
    EXPECT_EQ(r.map["Damage_su_24"].number(), 5321);
    EXPECT_EQ(r.map["Damage_su_25"].number(), 4);
    EXPECT_EQ(r.map["Damage1_star"].number(), 3);
    EXPECT_EQ(r.map["Targets"].text(), "Buildings");
}

TEST_F(CameraHud, AttackGradingBands) {
    struct Case {
        double n;
        bool graded;
        int stars;
        // With 20 targets and a stake of 90, a loss costs the whole stake, one star pays a third
        // (30), two stars half (45) and three stars all of it. 17, 10 and 1 to 4 lie in gaps
        // between the bands and give no grade.
        double reward;
    } cases[] = {{18, true, 0, -90}, {17, false, 0, 0}, {16, true, 1, 30}, {11, true, 1, 30}, {10, false, 0, 0},
                 {9, true, 2, 45},   {5, true, 2, 45},  {4, false, 0, 0},  {1, false, 0, 0},  {0, true, 3, 90}};
    for (const Case& c : cases) {
        auto g = grade_attack(c.n, 20, 90);
        ASSERT_EQ(g.has_value(), c.graded) << c.n;
        // In a gap there is no value to read, so the star and reward checks must be skipped.
        if (!g) continue;
        EXPECT_EQ(g->stars, c.stars) << c.n;
        EXPECT_NEAR(g->reward, c.reward, 1e-9) << c.n;
    }
    // With 3 targets the bands overlap: 1 is above 3 - 3 = 0, and it also lies between a quarter
    // (0.75) and a half (1.5) of 3.
    EXPECT_EQ(grade_attack(1, 3, 90)->stars, 2);  // the 0-star band holds first, the 2-star band wins
}

TEST_F(CameraHud, TheClockRunsFrom1And40For101Ticks) {
    start("flight_room");
    auto* h = hud();
    // As many targets stand as at the start, so the ticks grade the attack as lost. They are
    // called directly, with no frames run between them, so nothing but the clock acts on the
    // values checked below.
    h->m = 1, h->s = 40, h->animq = 10;
    no_anim = 10;
    // The cap of 400 ends the loop if the clock never runs out, and the count check then fails
    // instead of the test hanging.
    int ticks = 0;
    while (!(h->s <= 0 && h->m == 0) && ticks < 400) h->clock_tick(), ++ticks;
    EXPECT_EQ(ticks, 101);
    EXPECT_EQ(h->starq, 0);
    EXPECT_EQ(win_star, -1);
    EXPECT_EQ(sokht, 100);
}

TEST_F(CameraHud, AFirstTickBetweenTheBandsNeverPaysALostWar) {
    add_room("desghi_room_attack", {{"contrul_puy", "", 0, 0, {}}});
    start("desghi_room_attack");
    auto* h = hud();
    h->animq = 20;
    h->padash = 90;  // the stake shown before the first tick
    // A first tick in a gap has no earlier grade to keep, so the outcome must already stand at a
    // loss.
    no_anim = 17;    // exactly a - 3: no band holds
    h->clock_tick();
    EXPECT_EQ(h->starq, 0);
    EXPECT_EQ(win_star, -1);
    // 1 star, then a jump into the gap below a quarter keeps it.
    no_anim = 12;
    h->clock_tick();
    EXPECT_EQ(h->starq, 1);
    // 2 is under a quarter of 20 and not 0, so this tick gives no grade and the star from 12
    // stays.
    no_anim = 2;
    h->clock_tick();
    EXPECT_EQ(h->starq, 1);
}

TEST_F(CameraHud, TheAttackRoomsIgnoreThePauseButton) {
    EXPECT_TRUE(is_base_attack_room("desghi_room_attack"));
    EXPECT_TRUE(is_base_attack_room("desghi_room_attack2"));
    EXPECT_FALSE(is_base_attack_room("level1_room"));
    EXPECT_TRUE(is_endless_room("benhaet_room_0"));
    EXPECT_TRUE(is_endless_room("benhaet_room_6"));
    // Sharing the prefix is not enough: only the numbers 0 to 6 count, so 7 and a named room are
    // refused.
    EXPECT_FALSE(is_endless_room("benhaet_room_7"));
    EXPECT_FALSE(is_endless_room("benhaet_room_alvand"));
}

TEST_F(CameraHud, TheEjectedPilotEndsTheJetAndComesDown) {
    start("flight_room");
    run(12);
    airborne(*jet(), 2000, 1000, 0);
    auto* pilot = g().create_as<PilotEjection>(2000, 1000, "eject_anim1_obj");
    // The id is kept because the pilot is looked up again after the frames below, rather than
    // through the old pointer.
    const auto id = pilot->id();
    // These values vary from pilot to pilot, so the test checks their ranges and the three allowed
    // directions, not exact numbers.
    EXPECT_GE(pilot->a, 0);
    EXPECT_LT(pilot->a, 100);
    const double dir = pilot->direction();
    EXPECT_TRUE(dir == 45 || dir == 90 || dir == 135);
    EXPECT_GE(pilot->speed(), 0.5);
    EXPECT_LT(pilot->speed(), 2);
    run(9);
    EXPECT_NE(jet(), nullptr);
    run(1);
    EXPECT_EQ(jet(), nullptr);  // 10 frames on
    run(10);
    EXPECT_EQ(g().find_id(id)->image_speed, 0);
    EXPECT_DOUBLE_EQ(g().find_id(id)->gravity, 0.01);
    // 10 + 10 + 59 = 79 frames since the ejection, the last one with gravity still on; the next is
    // the 80th.
    run(59);
    EXPECT_DOUBLE_EQ(g().find_id(id)->gravity, 0.01);
    run(1);
    EXPECT_EQ(g().find_id(id)->speed(), 0);  // down at 80 frames, still and waiting for its panel
    EXPECT_EQ(g().find_id(id)->gravity, 0);
}

TEST_F(CameraHud, ThePilotsPanelIsMostlyTheGameOver) {
    // The limit is exclusive: 25 itself still gives Continue. Over a range of 0 to 100, three
    // quarters lies above it.
    EXPECT_EQ(ejection_panel_for(25.01, "level1_room"), ResultPanel::GameOver);
    EXPECT_EQ(ejection_panel_for(25, "level1_room"), ResultPanel::Continue);
    // In this room even a low number ends the game. The second attack room is not treated the same
    // way, although is_base_attack_room accepts both.
    EXPECT_EQ(ejection_panel_for(3, "desghi_room_attack"), ResultPanel::GameOver);
    EXPECT_EQ(ejection_panel_for(3, "desghi_room_attack2"), ResultPanel::Continue);
}

}  // namespace
}  // namespace sortie::test
