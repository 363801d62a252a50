// Small helpers that objects of every subsystem call. None keeps state or
// touches a global.
#pragma once

#include <string>
#include <string_view>

#include "engine/draw.hpp"
#include "engine/value.hpp"

namespace sortie {

class Game;

// The value wrapped into [low, high) (low < high): high itself gives low.
double cycle(double value, double low, double high);

// Turns `current` toward `target` by at most `step` degrees (step >= 0) the
// short way round, and lands exactly on the target once within a step. The
// result is not reduced into [0, 360): a caller that stores it as a
// direction of motion gets it reduced there.
double angle_rotate(double current, double target, double step);

// Draws text with a one-pixel outline on the four diagonal neighbours (only
// when `outline` is 1), at the caller's font and alignment. Leaves the
// drawing colour at `colour` and the alpha at 1.
void sc_print(Game& game, double x, double y, std::string_view text, Color colour, double outline,
              Color outline_colour, double scale, double angle, double alpha);

// Each character's code point in decimal, each followed by "-":
// "Ali" gives "65-108-105-". Bytes that are not UTF-8 count as U+FFFD.
std::string sc_utf8(std::string_view text);

// Index of the first element equal to `value` (texts exactly), or -1.
int findIndex(const ValueList& array, const Value& value);

}  // namespace sortie
