// The settings panel: what a new install shows, every change written to the
// whole settings record at once, the knob's drag, the switches' 5-frame
// wait, and the close button.
#include "menu_fixture.hpp"
#include "shell/settings_panel.hpp"

namespace sortie::test {
namespace {

class SettingsPanel : public MenuFixture {
protected:
    ValueMap settings_now() const {
        return {{"sound_v", sound_vulom},     {"music_v", music_vulom}, {"sound_v_x", sound_vulom_x},
                {"music_v_x", music_vulom_x}, {"target", target_visible}, {"zoom", zoom_on_off}};
    }
    // Presses a control and waits out its 5 frames.
    void press(double x, double y) {
        down(0, x, y);
        run(1);
        up(0, x, y);
        run(5);
    }
    // Drags with the knob from x0 to x1 in 8 px steps, so it stays under the finger.
    void drag_knob(double y, double x0, double x1) {
        down(0, x0, y);
        run(1);
        double step = x1 > x0 ? 8 : -8;
        for (double x = x0 + step; (step > 0 ? x < x1 : x > x1); x += step) {
            move(0, x, y);
            run(1);
        }
        move(0, x1, y);
        run(1);
        up(0, x1, y);
        run(1);
    }
};

TEST_F(SettingsPanel, ANewInstallOpensWithTheDefaults) {
    start("room4");
    run(2);
    open_settings();
    EXPECT_DOUBLE_EQ(stting_open, 1);
    EXPECT_DOUBLE_EQ(first("sound_off_obj1")->image_index, 1);
    EXPECT_DOUBLE_EQ(first("music_on_off_obj")->image_index, 1);
    EXPECT_DOUBLE_EQ(first("sound_center1")->x, 540);
    EXPECT_DOUBLE_EQ(first("music_center11")->x, 540);
    EXPECT_DOUBLE_EQ(first("on_off_target")->image_index, 0);
    EXPECT_DOUBLE_EQ(first("zoom_target_vis")->image_index, 1);
    EXPECT_DOUBLE_EQ(first("on_off_sound")->image_xscale, 1);
    EXPECT_DOUBLE_EQ(first("exit_obj")->x, 588);
    EXPECT_DOUBLE_EQ(first("exit_obj")->y, 71);
}

TEST_F(SettingsPanel, EveryChangeRewritesTheWholeSettingsRecord) {
    // A record with a stray key and a key missing: the first change replaces it whole.
    g().store().save(kSettings, ValueMap{{"sound_v", 1}, {"music_v", 1}, {"sound_v_x", 540},
                                         {"music_v_x", 540}, {"target", 0}, {"old", "left over"}});
    start("room4");
    run(2);
    open_settings();
    ASSERT_TRUE(file(kSettings)->count("old"));

    struct Change {
        const char* what;
        std::function<void()> act;
        double sound, music, sound_x, target, zoom;
    };
    const Change changes[] = {
        {"target switch", [&] { press(554, 190); }, 1, 1, 540, 1, 0},
        {"zoom switch", [&] { press(554, 250); }, 1, 1, 540, 1, 1},
        {"sound knob to px + 23", [&] { drag_knob(320, 540, 423); }, 0.5, 1, 423, 1, 1},
        {"sound switch off", [&] { press(247, 320); }, 0, 1, 311, 1, 1},
        {"sound switch on", [&] { press(247, 320); }, 1, 1, 559, 1, 1},
        {"music switch off", [&] { press(247, 370); }, 1, 0, 559, 1, 1},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_NEAR(sound_vulom.number(), c.sound, 1e-9);
        EXPECT_NEAR(music_vulom.number(), c.music, 1e-9);
        EXPECT_NEAR(sound_vulom_x.number(), c.sound_x, 1e-9);
        EXPECT_DOUBLE_EQ(target_visible.number(), c.target);
        EXPECT_DOUBLE_EQ(zoom_on_off.number(), c.zoom);
        auto on_disk = file(kSettings);
        ASSERT_TRUE(on_disk.has_value());
        EXPECT_EQ(*on_disk, settings_now());
    }
    // The knob stands where the switch put it, past the end of the track.
    EXPECT_DOUBLE_EQ(first("sound_center1")->x, 559);
    EXPECT_DOUBLE_EQ(first("on_off_sound")->image_xscale, 1);
}

TEST_F(SettingsPanel, TheKnobFollowsOnlyAFingerOnItAndInsideTheTrack) {
    start("room4");
    run(2);
    open_settings();
    // A touch on the track away from the knob changes nothing.
    tap(350, 320);
    EXPECT_DOUBLE_EQ(sound_vulom.number(), 1);
    EXPECT_DOUBLE_EQ(first("sound_center1")->x, 540);
    // Dragged to the track's very start the knob stops short of it.
    drag_knob(320, 540, 298);
    EXPECT_GT(first("sound_center1")->x, 298);
    EXPECT_GT(sound_vulom.number(), 0);
    EXPECT_LT(sound_vulom.number(), 0.05);
    // At 0.1 or below the switch shows off, and a press then sets full volume.
    EXPECT_DOUBLE_EQ(first("sound_off_obj1")->image_index, 0);
    press(247, 320);
    EXPECT_DOUBLE_EQ(sound_vulom.number(), 1);
}

TEST_F(SettingsPanel, TwoPressesWithinTheWaitToggleOnce) {
    start("room4");
    run(2);
    open_settings();
    down(0, 554, 190);
    run(1);
    up(0, 554, 190);
    run(2);
    down(0, 554, 190);
    run(1);
    up(0, 554, 190);
    run(3);
    EXPECT_DOUBLE_EQ(target_visible.number(), 0) << "the second press restarted the wait";
    run(2);
    EXPECT_DOUBLE_EQ(target_visible.number(), 1);
    run(10);
    EXPECT_DOUBLE_EQ(target_visible.number(), 1);
}

TEST_F(SettingsPanel, TheCloseButtonTakesThePanelAndItsControls) {
    start("room4");
    run(2);
    open_settings();
    run(40);  // well into the close button's pulse
    tap(588, 71);
    EXPECT_DOUBLE_EQ(stting_open, 0);
    for (const char* t : {"stting_panel", "exit_obj", "sound_off_obj1", "music_on_off_obj", "on_off_sound",
                          "on_off_music", "sound_center1", "music_center11", "on_off_target", "zoom_target_vis"})
        EXPECT_FALSE(g().exists(t)) << t;
    // The Settings button opens it again.
    open_settings();
}

}  // namespace
}  // namespace sortie::test
