#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/synth.hpp"

using namespace sortie;

namespace {

SoundRecipe tone(const char* wave, double duration = 0.5) {
    SoundRecipe r;
    r.wave = wave;
    r.duration = duration;
    r.freq = 440;
    r.attack = 0.01;
    r.decay = 0.05;
    r.sustain = 0.6;
    r.release = 0.1;
    r.volume = 0.8;
    return r;
}

int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

// Zero crossings from negative to positive per second: the pitch of a tone.
double crossings_per_second(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, int rate) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n * static_cast<double>(rate) / (to - from);
}

}  // namespace

TEST(Synth, EveryWaveLastsItsDurationAndEndsInSilence) {
    for (const char* wave : {"noise", "sine", "square", "saw", "triangle"}) {
        SCOPED_TRACE(wave);
        const auto s = synthesise(tone(wave), 44100);
        ASSERT_EQ(s.size(), 22050u);
        EXPECT_GT(peak(s, 0, s.size()), 8000);  // it is heard at all
        // The release ends exactly at the duration: the last millisecond is
        // all but silent, and the sustain before the release is not.
        EXPECT_LT(peak(s, s.size() - 44, s.size()), 400);
        EXPECT_GT(peak(s, 15000, 17000), 8000);
    }
}

TEST(Synth, SameRecipeSameSamples) {
    SoundRecipe r = tone("noise", 0.3);
    r.layers.push_back(tone("noise", 0.2));
    EXPECT_EQ(synthesise(r), synthesise(r));
    // Layers draw their own noise, so two noise layers do not simply double.
    const auto s = synthesise(r);
    SoundRecipe single = tone("noise", 0.3);
    const auto one = synthesise(single);
    int same = 0;
    for (std::size_t i = 0; i < 4000; ++i) same += s[i] == std::clamp(2 * one[i], -32767, 32767);
    EXPECT_LT(same, 400);
}

TEST(Synth, LengthFollowsTheRateAndTheLatestLayer) {
    SoundRecipe r = tone("sine", 0.2);
    SoundRecipe late = tone("square", 0.3);
    late.delay = 0.4;
    r.layers.push_back(late);
    EXPECT_NEAR(recipe_length(r), 0.7, 1e-12);
    EXPECT_EQ(synthesise(r, 22050).size(), 15435u);
    const auto s = synthesise(r, 22050);
    // Silence between the first tone's end and the delayed layer's start.
    EXPECT_EQ(peak(s, 4410 + 10, 8820), 0);
    EXPECT_GT(peak(s, 8820, s.size()), 8000);
}

TEST(Synth, PitchSweepsFromFreqToFreqEnd) {
    SoundRecipe r = tone("sine", 1.0);
    r.freq = 200;
    r.freq_end = 800;
    r.release = 0;
    const auto s = synthesise(r, 44100);
    EXPECT_NEAR(crossings_per_second(s, 0, 4410, 44100), 200 * std::pow(4.0, 0.05), 25);
    EXPECT_NEAR(crossings_per_second(s, 39690, 44100, 44100), 800 * std::pow(4.0, -0.05), 40);
}

TEST(Synth, LowPassTakesTheEdgeOffASquare) {
    SoundRecipe sharp = tone("square", 0.2);
    sharp.freq = 2000;
    SoundRecipe soft = sharp;
    soft.lowpass = 300;
    // The cut-off well below the tone leaves little of it.
    EXPECT_LT(peak(synthesise(soft), 2000, 6000), peak(synthesise(sharp), 2000, 6000) / 3);
}

TEST(Synth, LoudLayersClipInsteadOfWrapping) {
    SoundRecipe r = tone("square", 0.1);
    r.volume = 1;
    r.sustain = 1;
    r.layers.push_back(r);
    const auto s = synthesise(r);
    EXPECT_EQ(peak(s, 0, s.size()), 32767);
    // A wrapped sum would flip sign inside the loud part; a clipped one keeps it.
    for (std::size_t i = 1000; i < 1010; ++i) EXPECT_EQ(std::abs(s[i]), 32767);
}

TEST(Synth, DegenerateRecipesGiveNothingRatherThanFail) {
    SoundRecipe empty = tone("sine", 0);
    EXPECT_TRUE(synthesise(empty).empty());
    EXPECT_TRUE(synthesise(tone("sine"), 0).empty());
    // An envelope longer than the sound still ends in silence.
    SoundRecipe squashed = tone("sine", 0.05);
    squashed.attack = 0.2;
    squashed.release = 0.3;
    const auto s = synthesise(squashed);
    EXPECT_EQ(s.size(), 2205u);
    EXPECT_LT(peak(s, s.size() - 20, s.size()), 200);
}
