/*
 * Checks how an audio backend driven by a hand-moved clock tracks the length, pitch, gain and
 * stopping of sounds. The fixture registers a 0.3 s shot and a 1 s hum, then attaches the registry
 * so that tests can play them by index. Time passes only through the frame helper, in steps of a
 * thirtieth of a second, so a frame count decides what a handle should report.
 */
#include <gtest/gtest.h>

#include "engine/backend.hpp"

using namespace sortie;

namespace {

class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundInfo shot;
        shot.name = "snd_shot";
        shot.recipe.duration = 0.3;
        gun = assets.add_sound(shot);
        SoundInfo hum;
        hum.name = "snd_hum";
        hum.recipe.duration = 1.0;
        engine = assets.add_sound(hum);
        audio.attach(assets);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) audio.advance(1.0 / 30);
    }
    AssetRegistry assets;
    SilentAudio audio;
    int gun = -1, engine = -1;
};

}  // namespace

TEST_F(SilentAudioTest, OneShotEndsAfterItsLength) {
    const SoundHandle h = audio.play(gun, false, 0, 1, 1);
    ASSERT_NE(h, 0);
    frames(8);  // 0.267 s
    EXPECT_TRUE(audio.is_playing(h));
    EXPECT_TRUE(audio.is_sound_playing(gun));
    frames(1);  // 0.3 s, however the thirtieths round
    EXPECT_FALSE(audio.is_playing(h));
    EXPECT_FALSE(audio.is_sound_playing(gun));
}

TEST_F(SilentAudioTest, PitchChangesHowLongAOneShotLasts) {
    const SoundHandle fast = audio.play(gun, false, 0, 1, 2);  // 0.15 s
    const SoundHandle slow = audio.play(gun, false, 0, 1, 1);
    // Five frames are 0.167 s: past the fast shot's 0.15 s, but only partway through the slow
    // one's 0.3 s.
    frames(5);
    EXPECT_FALSE(audio.is_playing(fast));
    EXPECT_TRUE(audio.is_playing(slow));
    audio.set_pitch(slow, 0.5);  // 0.133 s left at full speed become 0.267 s
    // Seven frames are 0.233 s, short of the 0.267 s left; the eighth reaches it.
    frames(7);
    EXPECT_TRUE(audio.is_playing(slow));
    frames(1);
    EXPECT_FALSE(audio.is_playing(slow));
}

TEST_F(SilentAudioTest, LoopPlaysUntilStopped) {
    const SoundHandle h = audio.play(engine, true, 0, 1, 1);
    // Ten seconds, ten times the hum's length.
    frames(300);
    EXPECT_TRUE(audio.is_playing(h));
    audio.stop(h);
    EXPECT_FALSE(audio.is_playing(h));
}

TEST_F(SilentAudioTest, GainBelowZeroIsZeroAndAboveOneIsKept) {
    struct Case {
        double asked, kept;
    };
    for (const Case c : {Case{-0.5, 0}, Case{0, 0}, Case{0.4, 0.4}, Case{1.5, 1.5}, Case{3, 3}}) {
        SCOPED_TRACE(c.asked);
        const SoundHandle at_start = audio.play(engine, true, 0, c.asked, 1);
        EXPECT_DOUBLE_EQ(audio.gain(at_start), c.kept);
        const SoundHandle later = audio.play(engine, true, 0, 1, 1);
        audio.set_gain(later, c.asked, 0);
        EXPECT_DOUBLE_EQ(audio.gain(later), c.kept);
    }
    // The first record belongs to the -0.5 case, so history holds the clamped gain, not the one
    // asked for.
    EXPECT_DOUBLE_EQ(audio.history().front().gain, 0);
}

TEST_F(SilentAudioTest, GainRampsOverItsTime) {
    const SoundHandle h = audio.play(engine, true, 0, 1, 1);
    audio.set_gain(h, 0, 1000);
    EXPECT_DOUBLE_EQ(audio.gain(h), 1);
    // The ramp time is in milliseconds: 1000 spans 30 frames, so 15 bring the gain halfway.
    frames(15);
    EXPECT_NEAR(audio.gain(h), 0.5, 1e-9);
    frames(15);
    EXPECT_NEAR(audio.gain(h), 0, 1e-9);
    frames(5);
    EXPECT_DOUBLE_EQ(audio.gain(h), 0);
    EXPECT_TRUE(audio.is_playing(h));  // silent, not stopped
    // A new level without a ramp cuts the ramp short.
    audio.set_gain(h, 1, 1000);
    frames(3);
    audio.set_gain(h, 0.25, 0);
    // A ramp still running would move the level off 0.25 during these frames.
    frames(3);
    EXPECT_DOUBLE_EQ(audio.gain(h), 0.25);
}

TEST_F(SilentAudioTest, StoppingBySoundAndAll) {
    const SoundHandle a = audio.play(engine, true, 0, 1, 1);
    const SoundHandle b = audio.play(engine, true, 0, 1, 1);
    const SoundHandle c = audio.play(gun, true, 0, 1, 1);
    EXPECT_NE(a, b);
    // One call ends both handles of the hum, while the looping shot plays on.
    audio.stop_sound(engine);
    EXPECT_FALSE(audio.is_playing(a));
    EXPECT_FALSE(audio.is_playing(b));
    EXPECT_TRUE(audio.is_playing(c));
    audio.stop_all();
    EXPECT_FALSE(audio.is_sound_playing(gun));
    EXPECT_EQ(audio.history().size(), 3u);  // what played stays on record
}

TEST_F(SilentAudioTest, UnknownSoundsGiveNoHandle) {
    // 0 means no handle. Both indices fall outside the two registered sounds, and neither attempt
    // enters the history.
    EXPECT_EQ(audio.play(-1, false, 0, 1, 1), 0);
    EXPECT_EQ(audio.play(99, false, 0, 1, 1), 0);
    EXPECT_FALSE(audio.is_playing(0));
    EXPECT_DOUBLE_EQ(audio.gain(12345), 0);
    EXPECT_TRUE(audio.history().empty());
}
