/*
 * Stateless helpers for wrapping numbers, turning angles, drawing outlined text, listing code
 * points and searching lists. angle_rotate relies on cycle to find the short way round, and
 * sc_utf8 on next_code_point to step through the bytes.
 */
#include "shell/shared_helpers.hpp"

#include <cmath>

#include "engine/game.hpp"

namespace sortie {

double cycle(double value, double low, double high) {
    const double range = high - low;
    // For cycle(-190, -180, 180) the remainder is -10, which becomes 350 and then 170.
    double r = std::fmod(value - low, range);  // takes the sign of the dividend
    if (r < 0) r += range;
    // A tiny negative remainder plus the range can round up to the range.
    if (r >= range) r = 0;
    return r + low;
}

double angle_rotate(double current, double target, double step) {
    // From 350 toward 10 the difference wraps from -340 to 20, so a step of 5 gives 355. An exact
    // half turn wraps to -180 and therefore turns downward.
    const double diff = cycle(target - current, -180, 180);
    if (diff < -step) return current - step;
    if (diff > step) return current + step;
    return target;
}

void sc_print(Game& g, double x, double y, std::string_view text, Color colour, double outline,
              Color outline_colour, double scale, double angle, double alpha) {
    const std::string t(text);
    g.alpha = alpha;
    // The outline goes first so that the main text covers its middle.
    if (approx_eq(outline, 1)) {
        g.colour = outline_colour;
        g.draw_text_ext(x - 1, y - 1, t, scale, scale, angle);
        g.draw_text_ext(x - 1, y + 1, t, scale, scale, angle);
        g.draw_text_ext(x + 1, y - 1, t, scale, scale, angle);
        g.draw_text_ext(x + 1, y + 1, t, scale, scale, angle);
    }
    g.colour = colour;
    g.draw_text_ext(x, y, t, scale, scale, angle);
    g.alpha = 1;
}

namespace {

// Decodes one UTF-8 sequence at s[i], moving i past it.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    constexpr char32_t kBad = 0xFFFD;
    const auto b0 = static_cast<unsigned char>(s[i++]);
    int extra;
    char32_t cp;
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
    else return kBad;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it starts the next character: C3 41 gives U+FFFD
        // and then 65.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // Rejects overlong forms, by the smallest value each length may carry, as well as surrogates
    // and values past U+10FFFF.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
    return cp;
}

}  // namespace

std::string sc_utf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        out += std::to_string(static_cast<unsigned long>(next_code_point(text, i)));
        out += '-';
    }
    return out;
}

int findIndex(const ValueList& array, const Value& value) {
    for (std::size_t i = 0; i < array.size(); ++i)
        if (array[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace sortie
