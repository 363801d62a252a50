/*
 * Plays a generated half-second sound through the mixer and checks what its handles report:
 * playing or not, gain, and which voice gives way. The fixture opens the mixer, then registers one
 * playable and one unloadable sound and attaches the registry, which the tests rely on before
 * their first play(). Gain ramps are moved along by calling advance() with a frame's length.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_audio.hpp"

using namespace sortie;

namespace {

// SDL's dummy driver plays to nowhere, so the mixer runs on a machine with
// no sound card. Only handles and levels are checked here: nothing waits for
// sound to finish in real time.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the session is acquired, since SDL picks its audio driver when audio
        // starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string err;
        session = sdl::Session::acquire(false, &err);
        ASSERT_NE(session, nullptr) << err;
        audio = sdl::SdlAudio::open(session, &err);
        // A skip here also keeps the test body from running with a null mixer.
        if (!audio) GTEST_SKIP() << "no dummy audio: " << err;
        SoundInfo hum;
        hum.name = "snd_hum";
        hum.recipe.wave = "saw";
        hum.recipe.duration = 0.5;
        engine = assets.add_sound(hum);
        SoundInfo broken;
        broken.name = "snd_broken";
        broken.file = "no_such.wav";
        missing = assets.add_sound(broken);
        audio->attach(assets);
    }
    std::shared_ptr<sdl::Session> session;
    std::unique_ptr<sdl::SdlAudio> audio;
    AssetRegistry assets;
    int engine = -1, missing = -1;
};

}  // namespace

TEST_F(MixerAudio, LoopsPlayUntilStopped) {
    const SoundHandle a = audio->play(engine, true, 0, 1, 1);
    // The same sound may play twice at once; each play gets its own handle and can be stopped
    // alone.
    const SoundHandle b = audio->play(engine, true, 0, 1, 1.5);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->is_playing(a));
    EXPECT_TRUE(audio->is_sound_playing(engine));
    audio->stop(a);
    EXPECT_FALSE(audio->is_playing(a));
    EXPECT_TRUE(audio->is_playing(b));
    audio->stop_sound(engine);
    EXPECT_FALSE(audio->is_sound_playing(engine));
}

TEST_F(MixerAudio, GainClampsBelowZeroAndKeepsAboveOne) {
    const SoundHandle h = audio->play(engine, true, 0, -2, 1);
    EXPECT_DOUBLE_EQ(audio->gain(h), 0);
    audio->set_gain(h, 1.5, 0);
    EXPECT_DOUBLE_EQ(audio->gain(h), 1.5);
    audio->set_gain(h, 0.5, 500);  // ramps over 15 frames
    for (int i = 0; i < 6; ++i) audio->advance(1.0 / 30);
    // From 1.5 to 0.5 over 15 frames is 1/15 a frame; six frames take off 0.4 and leave 1.1.
    EXPECT_NEAR(audio->gain(h), 1.1, 1e-6);
    // Twenty more frames run well past the ramp's end, so this also shows that the gain stops at
    // its target.
    for (int i = 0; i < 20; ++i) audio->advance(1.0 / 30);
    EXPECT_NEAR(audio->gain(h), 0.5, 1e-6);
}

TEST_F(MixerAudio, PitchChangesKeepALoopGoing) {
    const SoundHandle h = audio->play(engine, true, 0, 1.2, 1);
    audio->set_pitch(h, 1.5);
    EXPECT_TRUE(audio->is_playing(h));
    EXPECT_NEAR(audio->gain(h), 1.2, 1e-6);  // the level survives the restart
    audio->set_pitch(h, 0.7);
    EXPECT_TRUE(audio->is_playing(h));
}

TEST_F(MixerAudio, WhenVoicesRunOutTheLowestPriorityGivesWay) {
    std::vector<SoundHandle> low;
    // Fills every channel at priority 5, so the next two plays have to compete for a voice.
    for (int i = 0; i < sdl::SdlAudio::kChannels; ++i) low.push_back(audio->play(engine, true, 5, 1, 1));
    EXPECT_EQ(audio->play(engine, true, 1, 1, 1), 0);  // less important than all: not played
    const SoundHandle urgent = audio->play(engine, true, 9, 1, 1);
    ASSERT_NE(urgent, 0);
    int still = 0;
    for (SoundHandle h : low) still += audio->is_playing(h);
    // Exactly one of the old loops was given up for the urgent one.
    EXPECT_EQ(still, sdl::SdlAudio::kChannels - 1);
    audio->stop_all();
    EXPECT_FALSE(audio->is_playing(urgent));
}

TEST_F(MixerAudio, UnknownAndUnloadableSoundsGiveNoHandle) {
    EXPECT_EQ(audio->play(-1, false, 0, 1, 1), 0);
    EXPECT_EQ(audio->play(missing, false, 0, 1, 1), 0);
    // 0 is what play() returns on failure, so it must never count as playing.
    EXPECT_FALSE(audio->is_playing(0));
    EXPECT_DOUBLE_EQ(audio->gain(777), 0);
}
