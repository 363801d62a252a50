// The jet in flight: its creation, fuel burn, damage stages, the pause, and
// the ways it ends.
#include "flight_fixture.hpp"

namespace sortie::test {
namespace {

// A room without a take-off button: the jet flies from where it stands.
class Jet : public FlightFixture {
protected:
    // The tests that loop over cases call this again by hand to begin each case afresh. An
    // aircraft has to be selected after it and before start(), because the jet reads the selection
    // when it is created.
    void SetUp() override {
        FlightFixture::SetUp();
        auto p = terrain();
        p.push_back({"water_obj", "", 6000, 1500, {}});  // clear of the ground, so only the water meets the jet
        p.push_back({"ko10_obj", "", 8000, 1853, {}});
        p.push_back({"target_jet", "", 0, 0, {}});
        p.push_back({"obj_airplane", "", 2000, 1000, {}});
        p.push_back({"obj_analog_stick", "", 0, 0, {}});
        flight_room(p);
    }
    // Twelve frames carry the jet past its own take-off at 3 frames and the opening of the input
    // guard at 10. It is then set flying where it stands, with the knob held the same way as its
    // heading so that the stick does not turn it.
    void fly_level(double dir = 0) {
        start("flight_room");
        run(12);
        airborne(*jet(), jet()->x, jet()->y, dir);
        knob_at(dir);
    }
};

TEST_F(Jet, CreationReadsTheSelectedAircraftAndTheLoadout) {
    select_aircraft(5);
    save_loadout(5, 11, 140);
    start("flight_room");
    EXPECT_EQ(air_select.number(), 5);
    EXPECT_EQ(joonn.number(), 140);
    EXPECT_EQ(jet()->joon, 140);
    EXPECT_EQ(g().assets().sprite(jet()->sprite_index)->name, "jet_f14_sp");
    EXPECT_EQ(bomb_fader, 2);  // from the table at room start
    EXPECT_EQ(number_missile_c, 3 + 5 + 2 + 1);
    EXPECT_EQ(x_air, 2000);
    EXPECT_TRUE(g().exists("contrul_puy"));
    EXPECT_TRUE(g().exists("contrul_fast_up"));
    EXPECT_TRUE(g().exists("contrul_fast"));
    EXPECT_EQ(tekup, 0);
    run(3);
    EXPECT_EQ(tekup, 1);  // no take-off button: it flies off after 3 frames
    EXPECT_EQ(invent_view, 0);
    run(7);
    EXPECT_EQ(invent_view, 1);
}

TEST_F(Jet, TheHelicoptersBorrowAJetPictureAndGetNoBoost) {
    struct Case {
        int air;
        const char* sprite;
        bool boost;
    } cases[] = {{0, "jet_f5_sp", false}, {1, "jet_f4_sp", true}, {8, "jet_f35_sp", true},
                 {9, "jet_f35_sp", false}, {10, "jet_f5_sp", false}};
    // The picture does not tell who gets the boost button: jet_f35_sp comes with it for aircraft 8
    // and without it for helicopter 9.
    for (const Case& c : cases) {
        Jet::SetUp();
        select_aircraft(c.air);
        start("flight_room");
        EXPECT_EQ(g().assets().sprite(jet()->sprite_index)->name, c.sprite) << c.air;
        EXPECT_EQ(g().exists("contrul_fast"), c.boost) << c.air;
    }
}

TEST_F(Jet, FuelBurnsPerFlightTickByTheAircraftsRate) {
    const double burn[] = {0.09, 0.08, 0.07, 0.06, 0.06, 0.05, 0.05, 0.04, 0.04, 0, 0};
    for (int air = 0; air <= 10; ++air) {
        Jet::SetUp();
        select_aircraft(air);
        fly_level();
        // The tank is set only now so that fuel burnt while getting airborne stays out of the sum.
        // Aircraft 0 then goes from 100 to 99.1, and the helicopters, 9 and 10, stay at 100.
        sokht = 100;
        run(20);  // 10 flight ticks
        EXPECT_NEAR(sokht, 100 - 10 * burn[air], 1e-9) << "aircraft " << air;
    }
}

TEST_F(Jet, FlyingTowardTheAimPointAtTheCruiseSpeed) {
    fly_level(0);
    speed_p = 9;
    run(2);
    EXPECT_NEAR(jet()->speed(), 9, 1e-9);
    EXPECT_NEAR(jet()->direction(), 0, 1e-6);
    auto* aim = g().first("target_jet");
    EXPECT_NEAR(aim->x - jet()->x, 100, 10);
}

TEST_F(Jet, ThePauseHoldsAFlyingJetStill) {
    fly_level(0);
    inactive = 1;
    jet()->joon = 0.5;
    sokht = 60;
    // The jet can still move until a flight tick sees the flag, and ticks come every second frame,
    // so its resting place is read after two.
    run(2);
    const double x = jet()->x;
    run(20);
    EXPECT_EQ(jet()->x, x);
    EXPECT_EQ(sokht, 60);
    ASSERT_NE(jet(), nullptr);  // below 1 hit point, but no crash while paused
    inactive = 0;
    run(2);
    EXPECT_EQ(jet(), nullptr);
}

TEST_F(Jet, DamageStagesSinkTheJetByHitPoints) {
    struct Case {
        double joon;
        double upjo_after_one_tick;
        bool crash;
    } cases[] = {{31, 0, false}, {30, 0.001, false}, {20.5, 0.001, false}, {20, 0.005, false},
                 {10, 0.018, false}, {1, 0.018, false}, {0.99, 0, true}};
    // Each stage includes its upper edge: 30 already gives 0.001, 20 gives 0.005 and 10 gives
    // 0.018. Exactly 1 hit point still flies and 0.99 does not.
    for (const Case& c : cases) {
        Jet::SetUp();
        fly_level(0);
        jet()->joon = c.joon;
        jet()->upjo = 0;
        run(2);
        if (c.crash) {
            EXPECT_EQ(jet(), nullptr) << c.joon;
            continue;
        }
        ASSERT_NE(jet(), nullptr) << c.joon;
        EXPECT_NEAR(jet()->upjo, c.upjo_after_one_tick, 1e-9) << c.joon;
    }
}

TEST_F(Jet, TheGroundEndsAFlyingJetAndRecordsWhereItWasLost) {
    fly_level(270);
    jet()->x = 1500;
    jet()->y = 1800;
    int frames = 0;
    while (jet() && frames < 60) run(1), ++frames;
    EXPECT_EQ(jet(), nullptr);
    EXPECT_NEAR(x_air, 1500, 1);
}

TEST_F(Jet, WaterAndTheObstacleEndTheJetToo) {
    for (double x : {6100.0, 8000.0}) {
        Jet::SetUp();
        fly_level(0);
        jet()->x = x;
        jet()->y = x < 7000 ? 1505 : 1600;
        run(2);
        EXPECT_EQ(jet(), nullptr) << x;
        EXPECT_NEAR(x_air, x, 20);
    }
}

TEST_F(Jet, ASecondJetEndsAtItsNextFlightTick) {
    fly_level(0);
    g().create(3000, 900, "obj_airplane");
    // tekup is 0 right after a jet's creation, as the first test shows, so it is set back to 1 to
    // have the flight ticks run at once.
    tekup = 1;
    run(4);
    EXPECT_EQ(g().count("obj_airplane"), 1);
}

TEST_F(Jet, TheEndPanelFollowsTheLossDrawButNeverInTheWar) {
    struct Case {
        double draw;
        const char* room;
        ResultPanel panel;
    } cases[] = {{140, "level1_room", ResultPanel::GameOver}, {140.01, "level1_room", ResultPanel::Continue},
                 {249, "desghi_room_attack", ResultPanel::GameOver}, {249, "desghi_room_attack2", ResultPanel::Continue},
                 {0, "level1_room", ResultPanel::GameOver}};
    // No room is run here. A draw of exactly 140 still ends the game, and the war room's name must
    // match in full, so desghi_room_attack2 offers the Continue panel at 249 where
    // desghi_room_attack does not.
    for (const Case& c : cases) EXPECT_EQ(end_panel_for(c.draw, c.room), c.panel) << c.draw << " " << c.room;
}

TEST_F(Jet, AnEndStopsTheEngineAndPlaysTheExplosion) {
    fly_level(0);
    auto& audio = static_cast<SilentAudio&>(g().audio());
    const SoundHandle engine = jet()->engine_voice();
    ASSERT_TRUE(audio.is_playing(engine));
    jet()->destroy();
    EXPECT_FALSE(audio.is_playing(engine));
    bool explosion = false;
    // rfind with position 0 matches only a name that begins with explosion_sound, so whichever
    // variant was played counts, provided it played at full gain.
    for (auto& v : audio.history())
        explosion |= g().assets().sound(v.sound)->name.rfind("explosion_sound", 0) == 0 && v.gain == 1;
    EXPECT_TRUE(explosion);
}

}  // namespace
}  // namespace sortie::test
