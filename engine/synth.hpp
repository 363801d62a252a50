// Sound effects and music are made from short recipes rather than recorded
// files, so every sound is our own and the data stays a readable table.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets.hpp"

namespace sortie {

// How long a recipe sounds, in seconds: its own duration or the end of its
// latest layer, whichever comes later.
double recipe_length(const SoundRecipe& recipe);

// Renders a recipe as mono 16-bit samples. The result depends only on the
// recipe and the rate (noise comes from a generator seeded per layer), so a
// sound is the same on every run and every machine.
//
// Each layer (the recipe itself, then `layers` in order, recursively):
// - wave: noise (a new random level `freq` times a second, or every sample
//   when freq is 0 or beyond the rate), sine, square, saw or triangle;
// - pitch glides from freq to freq_end over the layer's duration
//   (geometrically when both are above 0, as the ear hears it);
// - vibrato swings the pitch by that fraction at vibrato_rate Hz;
// - envelope: attack to full, decay to sustain, held, then release to
//   silence exactly at the end of the duration;
// - an optional one-pole low-pass at `lowpass` Hz;
// - volume scales the layer; layers start after their `delay` and are summed,
//   then clipped to the 16-bit range.
std::vector<std::int16_t> synthesise(const SoundRecipe& recipe, int sample_rate = 44100);

}  // namespace sortie
