/*
 * Runs the menu's moving scenery frame by frame and checks what a player would see and hear:
 * sprites, positions, counts of instances, and which sounds play at what gain. The fixture loads
 * the real pictures and sounds, hands them to the audio and sets full volumes and a jet; the tests
 * then create objects by type name and let them run. The globals air_select, music_vulom and
 * sound_vulom steer the objects, so a test sets them before the frames that should react. Many
 * runs last thousands of frames because the rules must hold through whole cycles, and instances
 * are often looked up again by id.
 */
#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "shell/menu_scenery.hpp"
#include "shell_fixture.hpp"

namespace sortie::test {
namespace {

class MenuScenery : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        // The audio needs the loaded assets, so this follows the load.
        g().audio().attach(g().assets());
        ASSERT_GE(g().sprite_index("air_m_sp10"), 0) << "the menu pictures did not load";
        sound_vulom = 1;
        // Full volume puts the top of the music envelope at 1 / 4 = 0.25, the figure the tests
        // below expect.
        music_vulom = 1;
        air_select = 0;
    }

    bool playing(const char* name) { return g().audio().is_sound_playing(g().sound_index(name)); }
    // The gain of the one playing copy of a sound, -1 when none plays.
    double gain_of(const char* name) {
        // Two copies of the same sound also give -1, so a sound started twice fails a gain check
        // too.
        auto h = g().audio().handles_of(g().sound_index(name));
        return h.size() == 1 ? g().audio().gain(h[0]) : -1;
    }
    // Adds up three yes-or-no answers, so it counts different tunes and not copies of one.
    int tunes_playing() {
        return playing("paly_min_minu_music") + playing("paly_min_minu_music11") + playing("semorgh_so");
    }
};

TEST_F(MenuScenery, AHelicopterChangesTheSkyTheSoundAndTheTune) {
    air_select = 9;
    g().create(SkyLayer::kX, SkyLayer::kY, "sky_m_ui");
    g().create(640, 255, "air_m_ui");
    g().create(0, 0, "sound_playe");
    run(400);
    const int heli_sky = g().sprite_index("ui_sky_sp2");
    for (Instance* s : g().all("sky_m_ui")) EXPECT_EQ(s->sprite_index, heli_sky);
    EXPECT_NEAR(gain_of("hilicopter_sound"), 0.25, 1e-9);  // a quarter of the music volume
    EXPECT_TRUE(playing("semorgh_so"));
    EXPECT_FALSE(playing("paly_min_minu_music") || playing("paly_min_minu_music11"));
    EXPECT_EQ(g().first("air_m_ui")->sprite_index, g().sprite_index("air_m_sp9"));

    // Back to a jet (chosen in the hangar while the tune plays on): the rotor
    // stops at once and the helicopter tune at the next tune step.
    air_select = 3;
    // The limit of 2000 frames ends the wait if the tune never stops; the checks after the loop
    // then report it.
    int frames = 0;
    while (playing("semorgh_so") && frames++ < 2000) run(1);
    EXPECT_FALSE(playing("hilicopter_sound"));
    EXPECT_FALSE(playing("semorgh_so"));
    EXPECT_EQ(tunes_playing(), 1);
}

TEST_F(MenuScenery, TwoTunesNeverPlayTogetherAndTheEnvelopeSwellsAndFades) {
    auto* player = dynamic_cast<MenuTunes*>(g().create(0, 0, "sound_playe"));
    ASSERT_NE(player, nullptr);
    const auto id = player->id();
    double low = 1, high = 0;
    for (int i = 0; i < 4000; ++i) {
        run(1);
        ASSERT_LE(tunes_playing(), 1) << "frame " << i;
        auto* p = dynamic_cast<MenuTunes*>(g().find_id(id));
        ASSERT_NE(p, nullptr);
        // The first 300 frames are left out because the gain climbs from 0 by 0.001 a frame and
        // needs 250 of them to reach 0.25. Counted in, they would pull the low below the floor.
        if (i > 300) low = std::min(low, p->son), high = std::max(high, p->son);
        for (const char* t : {"paly_min_minu_music", "paly_min_minu_music11"})
            if (playing(t)) {
                EXPECT_NEAR(gain_of(t), p->son, 1e-9);
            }
    }
    EXPECT_NEAR(low, MenuTunes::kFloor, 0.002);
    EXPECT_NEAR(high, 0.25, 0.002);  // the music volume over four
}

TEST_F(MenuScenery, ALowMusicVolumeKeepsTheTunesSilentUntilItIsRaised) {
    music_vulom = 0.1;
    const auto id = g().create(0, 0, "sound_playe")->id();
    run(300);
    auto son = [&] { return dynamic_cast<MenuTunes*>(g().find_id(id))->son; };
    EXPECT_EQ(son(), 0);
    EXPECT_EQ(tunes_playing(), 1);  // it plays on, silent
    EXPECT_EQ(gain_of(playing("paly_min_minu_music") ? "paly_min_minu_music" : "paly_min_minu_music11"), 0);
    music_vulom = 0.8;
    run(20);
    // 20 frames at 0.001 give 0.02, still well under the new top of 0.8 / 4 = 0.2.
    EXPECT_NEAR(son(), 0.02, 1e-9);  // climbing again from 0, 0.001 a frame
}

// The test makes one layer and the sky adds the others itself. The count is checked after each
// frame, so neither a fourth layer nor an empty sky can slip by between cycles.
TEST_F(MenuScenery, TheSkyNeverHoldsMoreThanThreeLayers) {
    g().create(SkyLayer::kX, SkyLayer::kY, "sky_m_ui");
    int most = 0;
    for (int i = 0; i < 3000; ++i) {
        run(1);
        most = std::max(most, g().count("sky_m_ui"));
        ASSERT_GE(g().count("sky_m_ui"), 1);
    }
    EXPECT_EQ(most, SkyLayer::kMaxLayers);
    EXPECT_EQ(g().count("sky_m_ui"), SkyLayer::kMaxLayers);  // after the first cycles, always three
}

// The number of stars may change as they run, but it must not touch zero in any of the 3000
// frames.
TEST_F(MenuScenery, TheStarsNeverDieOut) {
    for (int i = 0; i < 3; ++i) g().create(100 + i * 50, 100, "particl_stor");
    for (int i = 0; i < 3000; ++i) {
        run(1);
        ASSERT_GE(g().count("particl_stor"), 1) << "frame " << i;
    }
}

TEST_F(MenuScenery, ThunderIsLoudWithTheSoundOnAndSilentWithItOff) {
    struct Case {
        double volume, gain;
    };
    // With the sound on, the gain is the volume plus 1, so 0.4 gives 1.4. Volume 0 is the
    // exception and gives 0, not 1.
    for (Case c : {Case{1, 2}, Case{0.4, 1.4}, Case{0, 0}}) {
        sound_vulom = c.volume;
        g().destroy_all("fx_rad_obj2");
        // Thunder left over from the previous case would make two copies, and gain_of() would
        // return -1.
        g().audio().stop_all();
        g().create(0, 0, "fx_rad_obj2");
        run(2);  // the first strike
        EXPECT_NEAR(gain_of("jergh_sound"), c.gain, 1e-9) << "volume " << c.volume;
    }
}

TEST_F(MenuScenery, AStrikeStandsAtItsSpotAndHidesAtTheEndOfItsRun) {
    const auto id = g().create(0, 0, "fx_rad_obj2")->id();
    bool hid = false, was_hidden = false;
    for (int i = 0; i < 200; ++i) {
        run(1);
        auto* l = dynamic_cast<Lightning*>(g().find_id(id));
        // The spot may change between strikes, so it is read anew each frame and the position
        // compared with that spot's row.
        const auto& s = Lightning::kSpots[l->spot];
        ASSERT_DOUBLE_EQ(l->x, s.x);
        ASSERT_DOUBLE_EQ(l->image_yscale, s.yscale);
        // A frame that starts and ends hidden keeps the thunder muted.
        if (was_hidden && !l->visible) {
            hid = true;
            // At most 0 accepts both a muted copy and none playing, for which gain_of() gives -1.
            EXPECT_LE(gain_of("jergh_sound"), 0) << "frame " << i;
        }
        was_hidden = !l->visible;
    }
    // Without this, a strike that never hid would pass, since the gain check above would not have
    // run.
    EXPECT_TRUE(hid);
}

TEST_F(MenuScenery, TheFogStopsWhenTheMenuIsLeftAndTheSystemsGoAtRoomEnd) {
    g().create(0, 0, "cloud_part_main");
    g().create(400, 215, "rotate_erth");
    g().create(450, 520, "partic_oo");
    // Taken with the three objects in place, so the drop of three at the end is one system for
    // each of them, and systems from elsewhere don't matter.
    const int systems_before = static_cast<int>(g().particles().systems_by_depth().size());
    run(5);
    auto* fog = dynamic_cast<DriftingFog*>(g().first("cloud_part_main"));
    ASSERT_TRUE(fog->emitting());
    // Stops the emission but leaves the instance, so it can still be asked; the particle systems
    // go with the room.
    remove_menu_fog(g());
    EXPECT_FALSE(fog->emitting());
    add_room("elsewhere");
    g().goto_room("elsewhere");
    run(2);
    EXPECT_EQ(static_cast<int>(g().particles().systems_by_depth().size()), systems_before - 3);
}

TEST_F(MenuScenery, TheShowcaseBreathesBetweenItsBoundsAndBobsAboutItsPoint) {
    const auto id = g().create(640, 255, "air_m_ui")->id();
    double lo = 1, hi = 0;
    for (int i = 0; i < 400; ++i) {
        run(1);
        auto* a = dynamic_cast<ShowcaseAircraft*>(g().find_id(id));
        lo = std::min(lo, a->size), hi = std::max(hi, a->size);
        // The aircraft may wander in any direction, but no further from its creation point than
        // its current amplitude; the tiny margin absorbs rounding.
        ASSERT_LE(std::hypot(a->x - 640, a->y - 255), a->amplitude + 1e-9);
    }
    EXPECT_NEAR(lo, 0.59, 0.002);
    EXPECT_NEAR(hi, 0.63, 0.002);
}

}  // namespace
}  // namespace sortie::test
