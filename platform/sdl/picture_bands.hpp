// Picture bands (picture_bands.hpp): the rows of a picture cut into a few
// bands, each narrowed to the columns that show something, so a wide
// picture that is see-through at its sides and corners (a round sky, a
// ridge line, a planet) is drawn as those bands and its empty texels cost
// no fill. SDL-free, so the rule is tested without a screen.
#pragma once

#include <array>
#include <utility>
#include <vector>

namespace sortie::sdl {

struct PictureBand {
    int v0 = 0, v1 = 0;  // texel rows, v1 not included
    int u0 = 0, u1 = 0;  // texel columns, u1 not included
};

// `rows[y]`: the first column of row y with a texel that is not fully
// see-through and one past the last (first >= second: none). The bands hold
// every such texel and its neighbours (smoothing reads a texel beyond), and
// no texel twice. Empty when banding would save too little to be worth it:
// then the picture is drawn whole.
std::vector<PictureBand> picture_bands(const std::vector<std::pair<int, int>>& rows, int width);

// The rows of a picture that is one colour a row (a sky's gradient), as the
// fewest of them that shading straight from one to the next reproduces
// within `tolerance` of every channel (0 to 255) of every row between:
// their indices, the first row and the last among them. A four-stop
// gradient keeps a handful, each a wide quad: thin strips cost a driver on
// the CPU more than the texture they replace.
std::vector<int> shade_knots(const std::vector<std::array<int, 4>>& rows, double tolerance);

}  // namespace sortie::sdl
