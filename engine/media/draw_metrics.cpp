/*
 * Blends colours and estimates the size of drawn text without a window or a font file. text_width
 * and text_height both start from metrics_of, which reduces a font index to a few numbers, so
 * layout depends only on the registered font and sprite records.
 */
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/backend.hpp"

namespace sortie {

Color color_lerp(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The bytes are promoted to int, so y - x may be negative: from 200 to 100 at 0.25 gives 175.
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

namespace {

// Advance widths of DejaVu Sans as fractions of the size, grouped coarsely:
// enough for layout and tests to be close to what a window shows.
double advance(char32_t c) {
    if (c == ' ') return 0.32;
    if (std::u32string_view(U"il.,:;!|'`").find(c) != std::u32string_view::npos) return 0.28;
    if (std::u32string_view(U"fjtrI()[]{}-\"").find(c) != std::u32string_view::npos) return 0.39;
    if (std::u32string_view(U"mwMW").find(c) != std::u32string_view::npos) return 0.92;
    if (c >= '0' && c <= '9') return 0.64;
    if (c >= 'A' && c <= 'Z') return 0.70;
    return 0.60;
}

// Turns UTF-8 into code points so a letter of several bytes is measured once: C3 A9 becomes (3 <<
// 6) | 0x29 = 0xE9. Input is not validated; a sequence cut off by the end yields the bits read so
// far.
std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

struct Metrics {
    double size = 16;
    double glyph_w = 0, glyph_h = 0;  // a picture font's cell
    double spacing = 0;
    bool bold = false;
};

// A missing registry or unknown font gives the defaults, size 16. If the font's sprite is unknown,
// the cell stays 0 and the callers use the approximate letter widths.
Metrics metrics_of(const AssetRegistry* assets, int font) {
    Metrics m;
    const FontInfo* f = assets ? assets->font(font) : nullptr;
    if (!f) return m;
    m.size = f->size;
    m.bold = f->bold;
    m.spacing = f->spacing;
    if (!f->sprite.empty()) {
        if (const SpriteInfo* s = assets->sprite(assets->sprite_index(f->sprite))) {
            m.glyph_w = s->width;
            m.glyph_h = s->height;
        }
    }
    return m;
}

}  // namespace

// The width of the widest line. "Hi" at size 16 is (0.70 + 0.28) * 16 = 15.68; spacing counts only
// for picture fonts, after each glyph including the last.
double Renderer::text_width(int font, const std::string& text) const {
    const Metrics m = metrics_of(metric_assets_, font);
    double widest = 0, line = 0;
    for (char32_t c : decode(text)) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += m.glyph_w > 0 ? m.glyph_w + m.spacing : advance(c) * m.size * (m.bold ? 1.08 : 1.0);
    }
    return std::max(widest, line);
}

double Renderer::text_height(int font, const std::string& text) const {
    const Metrics m = metrics_of(metric_assets_, font);
    const double lines = 1 + static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    // DejaVu's line skip is about 1.17 of its size.
    return lines * (m.glyph_h > 0 ? m.glyph_h : std::ceil(m.size * 1.17));
}

}  // namespace sortie
