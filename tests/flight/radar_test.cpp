// The radar: its reach by aircraft, where a blip lands, the blink and the
// sweep, and that it keeps drawing through a pause.
#include "radar_fixture.hpp"

namespace sortie::test {
namespace {

// A battlefield object as far as the radar goes: an enemy jet.
class Blip : public Instance {};

class Radar : public RadarFixture {
protected:
    void SetUp() override {
        RadarFixture::SetUp();

        TypeRegistry::get().add<Blip>("t_enemy_jet").parent("mig23_obj").sprite("spr_box16");
        TypeRegistry::get().finalize();
    }
};

TEST_F(Radar, ReachesTheViewWidthPlusTheAircraftsBonusAndHelicoptersHaveNone) {
    const double bonus[] = {100, 300, 400, 900, 1800, 2000, 25000, 3500, 3500};
    for (int air = 0; air <= 10; ++air) {
        SCOPED_TRACE(air);
        SetUp();  // a fresh game for each aircraft
        air_select = air;
        start_in("level3_room");
        Instance* radar = g().create(0, 0, "o_radar");
        if (air >= 9) {
            EXPECT_FALSE(radar->exists());
            jet_at(500, 300);
            run(12);
            EXPECT_TRUE(gui_sprites("radar_sp").empty());
        } else {
            ASSERT_TRUE(radar->exists());
            EXPECT_DOUBLE_EQ(static_cast<JetRadar*>(radar)->range, g().view(0).w + bonus[air]);
        }
    }
}

TEST_F(Radar, ABlipLandsAtItsPlaceScaledIntoTheField) {
    start_in("level3_room");
    auto* radar = static_cast<JetRadar*>(g().create(0, 0, "o_radar"));
    PlayerJet* jet = jet_at(5000, 500);
    inactive = 1;  // the jet stands still; the radar draws on regardless
    const double r = radar->range;
    g().create(5000 + r / 2, 500, "t_enemy_jet");        // half the range to the right
    g().create(5000, 500 - r / 4, "t_enemy_jet");        // a quarter above
    g().create(5000 + r + 4, 500, "t_enemy_jet");        // its box in range, its centre beyond
    g().create(5000 - 2 * r, 500, "t_enemy_jet");        // out of range
    run(11);  // the blips first show 10 frames after the radar came
    ASSERT_EQ(radar->shown, 1);
    auto blips = gui_sprites("radar_icons_sp");
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_NEAR(blips[0].x, JetRadar::kCx + 37.5, 1e-6);
    EXPECT_NEAR(blips[0].y, JetRadar::kCy, 1e-6);
    EXPECT_NEAR(blips[1].x, JetRadar::kCx, 1e-6);
    EXPECT_NEAR(blips[1].y, JetRadar::kCy - 18.75, 1e-6);
    EXPECT_EQ(blips[0].frame, 3) << "an enemy jet's icon";
    EXPECT_DOUBLE_EQ(jet->x, 5000);
}

TEST_F(Radar, BlinksTwentyFramesOnAndOffWhileTheSweepTurns) {
    start_in("level3_room");
    auto* radar = static_cast<JetRadar*>(g().create(0, 0, "o_radar"));
    jet_at(5000, 500);
    struct Step {
        int frames;
        int shown;
        double sweep;
    };
    // Hidden the first 10 frames (1 degree a frame), shown 20 (6 a frame), hidden 20.
    const Step steps[] = {{9, 0, 9}, {1, 1, 15}, {19, 1, 129}, {1, 0, 130}, {19, 0, 149}, {1, 1, 155}};
    for (const auto& s : steps) {
        run(s.frames);
        EXPECT_EQ(radar->shown, s.shown) << g().frame();
        EXPECT_DOUBLE_EQ(radar->sweep, s.sweep) << g().frame();
    }
}

TEST_F(Radar, TheBlinkStopsAsItStandsOnceTheHelicopterFlies) {
    start_in("level3_room");
    auto* radar = static_cast<JetRadar*>(g().create(0, 0, "o_radar"));
    jet_at(5000, 500);
    run(12);
    ASSERT_EQ(radar->shown, 1);
    hilecopter_truee = 1;
    run(60);
    EXPECT_EQ(radar->shown, 1);
}

TEST_F(Radar, DrawsNothingWithoutTheJet) {
    start_in("level3_room");
    g().create(0, 0, "o_radar");
    run(12);
    EXPECT_TRUE(gui_sprites("radar_sp").empty());
    jet_at(5000, 500);
    run(1);
    EXPECT_EQ(gui_sprites("radar_sp").size(), 3u) << "background, sweep and heading";
}

}  // namespace
}  // namespace sortie::test
