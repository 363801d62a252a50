/*
 * Narrows a loosely typed server value to a number, a whole number or a text, giving nullopt when
 * a check fails; row_whole builds on row_number.
 */
#include "online/reply_fields.hpp"

#include <cmath>

namespace sortie {

std::optional<double> row_number(const Value& v, double lo, double hi) {
    if (!v.is_real() && !(v.is_text() && v.text().size() <= 32 && v.is_numeric())) return std::nullopt;
    const double d = v.number();
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return d;
}

std::optional<long long> row_whole(const Value& v, long long lo, long long hi) {
    auto d = row_number(v, static_cast<double>(lo), static_cast<double>(hi));
    // A value such as 3.0 passes and 3.5 is refused, so the cast below drops no fraction.
    if (!d || *d != std::floor(*d)) return std::nullopt;
    return static_cast<long long>(*d);
}

std::optional<std::string> row_text(const Value& v, std::size_t max) {
    if (v.is_none()) return std::nullopt;
    if (v.is_real() && !std::isfinite(v.real())) return std::nullopt;
    std::string t = v.text();
    if (t.size() > max) return std::nullopt;
    return t;
}

}  // namespace sortie
