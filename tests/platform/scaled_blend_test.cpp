#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/scaled_blend.hpp"

using namespace sortie::sdl;

namespace {

std::uint32_t argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}
int channel(std::uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 255); }

// What a GPU draws into pixel `d` for a place (u, v) in the picture, in
// texels from its corner, in real numbers: the four texels around it
// weighted by distance, the edge repeated, times the colour, blended over
// by its opacity.
void blend_at(const std::vector<std::uint32_t>& src, int sw, int sh, double u, double v, const std::uint8_t (&mod)[4],
              std::uint32_t& d, PixelBlend how = PixelBlend::Over) {
    u -= 0.5, v -= 0.5;
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const double fu = u - u0, fv = v - v0;
    auto texel = [&](int a, int b, int k) {
        a = std::clamp(a, 0, sw - 1), b = std::clamp(b, 0, sh - 1);
        return static_cast<double>(channel(src[static_cast<std::size_t>(b * sw + a)], k));
    };
    double c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = (texel(u0, v0, k) * (1 - fu) + texel(u0 + 1, v0, k) * fu) * (1 - fv) +
               (texel(u0, v0 + 1, k) * (1 - fu) + texel(u0 + 1, v0 + 1, k) * fu) * fv;
    const double sa = c[3] / 255 * mod[3] / 255;
    const double m[3] = {mod[2] / 255.0, mod[1] / 255.0, mod[0] / 255.0};  // blue, green, red
    int out[4];
    if (how == PixelBlend::Premultiplied) {  // colour already times opacity
        for (int k = 0; k < 4; ++k) out[k] = std::min(255, static_cast<int>(std::lround(c[k] + channel(d, k) * (1 - c[3] / 255))));
    } else if (how == PixelBlend::Add) {  // light: added, opacity as it was
        for (int k = 0; k < 3; ++k) out[k] = std::min(255, static_cast<int>(std::lround(c[k] * m[k] * sa + channel(d, k))));
        out[3] = channel(d, 3);
    } else {
        for (int k = 0; k < 3; ++k) out[k] = static_cast<int>(std::lround(c[k] * m[k] * sa + channel(d, k) * (1 - sa)));
        out[3] = static_cast<int>(std::lround(sa * 255 + channel(d, 3) * (1 - sa)));
    }
    d = argb(out[3], out[2], out[1], out[0]);
}

// The textured quad of `cut` over `part`, inside `clip`.
void reference(const std::vector<std::uint32_t>& src, int sw, int sh, PixelRect cut, PixelRect part, PixelRect clip,
               const std::uint8_t (&mod)[4], std::vector<std::uint32_t>& dst, int dw, int dh, PixelBlend how) {
    for (int y = std::max(part.y, clip.y); y < std::min(part.y + part.h, clip.y + clip.h); ++y)
        for (int x = std::max(part.x, clip.x); x < std::min(part.x + part.w, clip.x + clip.w); ++x) {
            if (x < 0 || y < 0 || x >= dw || y >= dh) continue;
            blend_at(src, sw, sh, cut.x + (x + 0.5 - part.x) * cut.w / part.w,
                     cut.y + (y + 0.5 - part.y) * cut.h / part.h, mod, dst[static_cast<std::size_t>(y * dw + x)], how);
        }
}

int worst_channel(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(channel(a[i], k) - channel(b[i], k)));
    return worst;
}

}  // namespace

// Against the real-number quad, within a step of 8-bit colour (the weights
// are 256ths), for a table of scales, cuts, clips and colours.
TEST(ScaledBlend, DrawsWhatTheTexturedQuadDrawsWithinAStep) {
    // A picture with every kind of texel: opaque, see-through and between,
    // colour changing along both axes.
    const int sw = 37, sh = 23;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sw * sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            pixels[static_cast<std::size_t>(y * sw + x)] =
                argb((x * 29 + y * 13) % 256 * ((x + y) % 5 != 0), x * 7 % 256, y * 11 % 256, (x * y) % 256);
    struct Case {
        const char* what;
        PixelRect cut, part, clip;
        std::uint8_t mod[4];
        PixelBlend how = PixelBlend::Over;
    };
    const Case cases[] = {
        {"texel for texel", {0, 0, sw, sh}, {3, 2, sw, sh}, {0, 0, 64, 48}, {255, 255, 255, 255}},
        {"grown twice", {0, 0, sw, sh}, {-5, -4, 2 * sw, 2 * sh}, {0, 0, 64, 48}, {255, 255, 255, 255}},
        {"grown by an odd factor, part of it", {4, 3, 20, 15}, {1, 2, 47, 31}, {0, 0, 64, 48}, {255, 255, 255, 255}},
        {"shrunk", {0, 0, sw, sh}, {10, 10, 20, 13}, {0, 0, 64, 48}, {255, 255, 255, 255}},
        {"faded and tinted", {0, 0, sw, sh}, {0, 0, 61, 40}, {0, 0, 64, 48}, {200, 120, 30, 90}},
        {"clipped", {0, 0, sw, sh}, {-20, -7, 90, 60}, {8, 5, 30, 20}, {255, 255, 255, 200}},
        {"past the target's edges", {0, 0, sw, sh}, {40, 30, 50, 40}, {0, 0, 100, 100}, {255, 255, 255, 255}},
        {"added as light", {0, 0, sw, sh}, {2, 1, 59, 43}, {0, 0, 64, 48}, {255, 255, 255, 255}, PixelBlend::Add},
        {"added, tinted and faded", {3, 2, 30, 20}, {-3, 0, 70, 45}, {0, 0, 64, 48}, {90, 255, 160, 120},
         PixelBlend::Add},
        {"a layer of colour times opacity", {0, 0, sw, sh}, {0, 0, 2 * sw, 2 * sh}, {0, 0, 64, 48},
         {255, 255, 255, 255}, PixelBlend::Premultiplied},
    };
    // The same picture with its colour multiplied by its opacity, as a layer holds it.
    std::vector<std::uint32_t> ready(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int a = channel(pixels[i], 3);
        ready[i] = argb(a, channel(pixels[i], 2) * a / 255, channel(pixels[i], 1) * a / 255,
                        channel(pixels[i], 0) * a / 255);
    }
    for (const Case& c : cases) {
        const auto& src = c.how == PixelBlend::Premultiplied ? ready : pixels;
        const int dw = 64, dh = 48;
        std::vector<std::uint32_t> got(static_cast<std::size_t>(dw * dh)), want;
        for (int i = 0; i < dw * dh; ++i) got[static_cast<std::size_t>(i)] = argb(255, i % 251, i * 3 % 256, 90);
        want = got;
        blend_scaled({src.data(), sw, sh, sw}, c.cut, c.part, c.clip, c.mod, {got.data(), dw, dh, dw}, c.how);
        reference(src, sw, sh, c.cut, c.part, c.clip, c.mod, want, dw, dh, c.how);
        EXPECT_LE(worst_channel(got, want), 2) << c.what;
    }
}

// Nothing lands outside the part, the clip or the target, and nothing of a
// picture at no opacity lands at all.
TEST(ScaledBlend, TouchesOnlyThePixelsItCovers) {
    std::vector<std::uint32_t> src(16, argb(255, 255, 0, 0));
    const std::uint32_t bg = argb(255, 1, 2, 3);
    std::vector<std::uint32_t> dst(20 * 10, bg);
    const std::uint8_t full[4] = {255, 255, 255, 255}, none[4] = {255, 255, 255, 0};
    blend_scaled({src.data(), 4, 4, 4}, {0, 0, 4, 4}, {2, 1, 12, 12}, {0, 0, 10, 10}, full, {dst.data(), 20, 10, 20});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(dst[static_cast<std::size_t>(y * 20 + x)] == bg, x < 2 || x >= 10 || y < 1) << x << "," << y;
    std::vector<std::uint32_t> untouched(20 * 10, bg);
    blend_scaled({src.data(), 4, 4, 4}, {0, 0, 4, 4}, {0, 0, 20, 10}, {0, 0, 20, 10}, none,
                 {untouched.data(), 20, 10, 20});
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(20 * 10, bg));
}

// A turned quad against the same in real numbers: every pixel whose centre
// falls inside the turned rectangle reads the texels around its place in
// the picture, and no other pixel changes.
TEST(ScaledBlend, ATurnedQuadDrawsWhatTheTurnedTexturedQuadDraws) {
    const int sw = 19, sh = 13;
    std::vector<std::uint32_t> src(static_cast<std::size_t>(sw * sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            src[static_cast<std::size_t>(y * sw + x)] = argb(x == 0 ? 0 : 200 + y * 4, x * 13, y * 19, 128);
    const std::uint8_t mod[4] = {255, 200, 255, 230};
    for (double degrees : {0.0, 30.0, 90.0, 180.0, 217.5, -45.0}) {
        const PixelBlend how = degrees < 0 ? PixelBlend::Add : PixelBlend::Over;
        const Turned quad{12.25, 9.5, 28.5, 19.5, 6.0, 4.5, degrees};
        const int dw = 60, dh = 50;
        std::vector<std::uint32_t> got(static_cast<std::size_t>(dw * dh), argb(255, 10, 20, 30)), want = got;
        blend_turned({src.data(), sw, sh, sw}, quad, {0, 0, dw, dh}, mod, {got.data(), dw, dh, dw}, how);
        const double a = degrees * 3.14159265358979323846 / 180, cs = std::cos(a), sn = std::sin(a);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                const double dx = x + 0.5 - (quad.x + quad.cx), dy = y + 0.5 - (quad.y + quad.cy);
                const double qx = cs * dx + sn * dy + quad.cx, qy = -sn * dx + cs * dy + quad.cy;
                if (qx < 0 || qy < 0 || qx >= quad.w || qy >= quad.h) continue;
                blend_at(src, sw, sh, qx * sw / quad.w, qy * sh / quad.h, mod, want[static_cast<std::size_t>(y * dw + x)],
                         how);
            }
        EXPECT_LE(worst_channel(got, want), 2) << degrees << " degrees";
    }
}
