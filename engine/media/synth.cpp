/*
 * Turns a SoundRecipe into 16-bit mono samples. synthesise sizes a buffer from recipe_length,
 * render_layer adds the recipe and its nested layers into it as doubles, and the sum is clipped
 * and converted at the end. Seeds are fixed, so a recipe gives the same noise each time.
 */
#include "engine/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortie {
namespace {

// xorshift32: tiny, fast, and the same everywhere, unlike std's engines
// whose distributions differ between standard libraries.
struct Noise {
    std::uint32_t s;
    // Zero is replaced because xorshift would stay at zero for good.
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967295.0) * 2.0 - 1.0;
    }
};

double envelope(const SoundRecipe& r, double t) {
    const double dur = std::max(0.0, r.duration);
    if (t < 0 || t >= dur) return 0.0;
    const double a = std::max(0.0, r.attack), d = std::max(0.0, r.decay);
    const double sustain = std::clamp(r.sustain, 0.0, 1.0);
    auto ads = [&](double u) {
        if (u < a) return u / a;
        if (u < a + d) return 1.0 - (1.0 - sustain) * (u - a) / d;
        return sustain;
    };
    // The release fades whatever the envelope has reached, so a release as
    // long as the sound shapes the whole of it instead of silencing it.
    const double rel = std::min(std::max(0.0, r.release), dur);
    if (dur - t >= rel) return ads(t);
    return ads(t) * (dur - t) / rel;
}

// Adds one recipe into mix, then its layers, each delayed from this recipe's own start. Writing
// stops at the end of mix, because rounding the start and the count separately can overshoot it by
// a sample.
void render_layer(const SoundRecipe& r, int rate, double start, std::uint32_t seed, std::vector<double>& mix) {
    const double begin = start + std::max(0.0, r.delay);
    const double dur = std::max(0.0, r.duration);
    const auto first = static_cast<std::size_t>(std::llround(begin * rate));
    const auto count = static_cast<std::size_t>(std::ceil(dur * rate));
    const double f0 = r.freq, f1 = r.freq_end < 0 ? r.freq : r.freq_end;
    // A glide between positive pitches moves by equal ratios: 100 to 400 passes 200 halfway. With
    // a zero at either end the ratio is no use, so it moves in a straight line.
    const bool geometric = f0 > 0 && f1 > 0;
    // The weight of a one-pole filter; 1 lets the signal through unchanged.
    const double cut = r.lowpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * r.lowpass / rate) : 1.0;
    Noise noise(seed);
    double phase = 0, held = noise.next(), low = 0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = dur > 0 ? t / dur : 0;
        double f = geometric ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        if (r.vibrato != 0 && r.vibrato_rate > 0)
            f *= 1.0 + r.vibrato * std::sin(2.0 * std::numbers::pi * r.vibrato_rate * t);
        f = std::max(0.0, f);
        const double prev = phase;
        phase += f / rate;
        phase -= std::floor(phase);
        double x;
        if (r.wave == "sine") {
            x = std::sin(2.0 * std::numbers::pi * phase);
        } else if (r.wave == "square") {
            x = phase < 0.5 ? 1.0 : -1.0;
        } else if (r.wave == "saw") {
            x = 2.0 * phase - 1.0;
        } else if (r.wave == "triangle") {
            x = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        } else {  // noise
            // Draws a new value each time the phase wraps, so freq sets how coarse the noise is.
            // At zero, or at the sample rate and above, each sample is new.
            if (f <= 0 || f >= rate || phase < prev) held = noise.next();
            x = held;
        }
        low += cut * (x - low);
        mix[first + i] += low * envelope(r, t) * r.volume;
    }
    std::uint32_t child = seed;
    for (const auto& layer : r.layers) {
        // Each layer gets its own seed, or noise layers would add up as copies of one another.
        child = child * 1664525u + 1013904223u;
        render_layer(layer, rate, begin, child, mix);
    }
}

}  // namespace

// With delay 0.1, duration 0.5 and a layer of delay 0.3 and duration 0.4, the length is 0.1 +
// max(0.5, 0.7) = 0.8.
double recipe_length(const SoundRecipe& r) {
    double len = std::max(0.0, r.duration);
    for (const auto& layer : r.layers) len = std::max(len, recipe_length(layer));
    return std::max(0.0, r.delay) + len;
}

std::vector<std::int16_t> synthesise(const SoundRecipe& recipe, int sample_rate) {
    if (sample_rate <= 0) return {};
    // The top recipe's own delay is silence at the start like any layer's.
    const auto total = static_cast<std::size_t>(std::ceil(recipe_length(recipe) * sample_rate));
    std::vector<double> mix(total, 0.0);
    render_layer(recipe, sample_rate, 0.0, 0x5eed1234u, mix);
    std::vector<std::int16_t> out(total);
    // Clipping comes after all layers are summed, so a loud mix flattens at the limits instead of
    // overflowing 16 bits.
    for (std::size_t i = 0; i < total; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    return out;
}

}  // namespace sortie
