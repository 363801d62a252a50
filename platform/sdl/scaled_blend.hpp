// Scaled blend (scaled_blend.hpp): a picture's texels, smoothed, scaled and
// blended over pixels held on the CPU, as a GPU's textured quad would draw
// them. A driver that rasterises on the CPU pays 10 to 12 ns a pixel for a
// wide picture drawn so; this costs a few. SDL-free, so it is tested
// without a screen.
#pragma once

#include <cstdint>

namespace sortie::sdl {

// 0xAARRGGBB pixels, colour not multiplied by opacity; `pitch` in pixels.
struct PixelView {
    std::uint32_t* px = nullptr;
    int w = 0, h = 0, pitch = 0;
};
struct ConstPixelView {
    const std::uint32_t* px = nullptr;
    int w = 0, h = 0, pitch = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// How a texel's colour meets what it covers: over it by its opacity, added
// to it (light, opacity as it was), or over it with the colour already
// multiplied by its opacity (a layer drawn into a clear picture).
enum class PixelBlend { Over, Add, Premultiplied };

// The texels `cut` of `src` onto the pixels `part` of `dst`, only where they
// fall inside `clip`: each pixel reads the texels around its centre's place
// in the picture, weighted by distance (texels past the picture's edge
// repeat its edge), multiplied by `mod` (red, green, blue and opacity, 0 to
// 255), and blends over what it covers by its opacity (or adds to it).
void blend_scaled(ConstPixelView src, PixelRect cut, PixelRect part, PixelRect clip, const std::uint8_t (&mod)[4],
                  PixelView dst, PixelBlend how = PixelBlend::Over);

// The whole of `src` stretched over the rectangle at (x, y), w x h pixels,
// turned by `degrees` clockwise about the point (cx, cy) from its corner,
// as a GPU draws a turned textured quad: each pixel whose centre falls
// inside reads the texels around its place, as above.
struct Turned {
    double x = 0, y = 0, w = 0, h = 0;
    double cx = 0, cy = 0;
    double degrees = 0;
};
void blend_turned(ConstPixelView src, const Turned& quad, PixelRect clip, const std::uint8_t (&mod)[4],
                  PixelView dst, PixelBlend how = PixelBlend::Over);

}  // namespace sortie::sdl
