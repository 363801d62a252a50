// Reading the fields of a server row with care: the server is outside the
// game, so a field is used only when it is what it should be.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/value.hpp"

namespace sortie {

// Longest text a row field may carry into the game (names are 15).
inline constexpr std::size_t kMaxRowText = 64;

// A finite number (a JSON number or a text that reads fully as one) within
// [lo, hi], else nullopt.
std::optional<double> row_number(const Value& v, double lo, double hi);
// A whole number within [lo, hi], else nullopt.
std::optional<long long> row_whole(const Value& v, long long lo, long long hi);
// A text of at most `max` bytes (numbers as their text), else nullopt; the
// no-value gives nullopt.
std::optional<std::string> row_text(const Value& v, std::size_t max = kMaxRowText);

}  // namespace sortie
