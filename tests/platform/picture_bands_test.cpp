// The bands a see-through picture is drawn as: every texel that shows, and
// its neighbours, lies in exactly one band; pictures that fill their frame
// are drawn whole.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/picture_bands.hpp"

using namespace sortie::sdl;

namespace {

// A disc (the shape of a round sky or a planet) in a w x h picture.
std::vector<std::pair<int, int>> disc_rows(int w, int h) {
    std::vector<std::pair<int, int>> rows(h);
    for (int y = 0; y < h; ++y) {
        const double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
        const double half = dy * dy < 1 ? std::sqrt(1 - dy * dy) * w / 2.0 : 0;
        rows[y] = {static_cast<int>(std::floor(w / 2.0 - half)), static_cast<int>(std::ceil(w / 2.0 + half))};
        if (half == 0) rows[y] = {0, 0};
    }
    return rows;
}

int covering(const std::vector<PictureBand>& bands, int u, int v) {
    int n = 0;
    for (const auto& b : bands) n += u >= b.u0 && u < b.u1 && v >= b.v0 && v < b.v1;
    return n;
}

}  // namespace

TEST(PictureBands, ADiscIsDrawnAsBandsThatHoldEveryTexelItShowsAndItsNeighbours) {
    const int w = 300, h = 170;
    const auto rows = disc_rows(w, h);
    const auto bands = picture_bands(rows, w);
    ASSERT_FALSE(bands.empty());
    long long area = 0;
    for (const auto& b : bands) {
        EXPECT_LT(b.v0, b.v1);
        EXPECT_LT(b.u0, b.u1);
        area += static_cast<long long>(b.u1 - b.u0) * (b.v1 - b.v0);
    }
    EXPECT_LT(area, 0.85 * w * h) << "the corners are left out";
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            EXPECT_LE(covering(bands, u, v), 1) << u << "," << v << ": drawn twice";
            bool near_shown = false;
            for (int y = std::max(0, v - 1); y <= std::min(h - 1, v + 1); ++y)
                near_shown = near_shown || (u + 1 >= rows[y].first && u < rows[y].second + 1 && rows[y].first < rows[y].second);
            if (near_shown) {
                ASSERT_EQ(covering(bands, u, v), 1) << u << "," << v << " shows and is left out";
            }
        }
    }
}

TEST(PictureBands, APictureThatFillsItsFrameIsDrawnWhole) {
    EXPECT_TRUE(picture_bands(std::vector<std::pair<int, int>>(64, {0, 64}), 64).empty());
    // A square frame's hole does not narrow its rows.
    std::vector<std::pair<int, int>> ring(64, {2, 62});
    EXPECT_TRUE(picture_bands(ring, 64).empty());
    // Nothing shows at all: nothing saved is worth a band.
    EXPECT_TRUE(picture_bands(std::vector<std::pair<int, int>>(64, {0, 0}), 64).empty());
}

TEST(ShadeKnots, AGradientKeepsOnlyTheRowsWhereItsSlopeChanges) {
    // Sky blue to pale over 300 rows, then pale to sand over 100, as 8-bit rows.
    std::vector<std::array<int, 4>> rows;
    for (int y = 0; y < 400; ++y) {
        const double f = y < 300 ? y / 300.0 : (y - 300) / 100.0;
        const std::array<int, 4> a = y < 300 ? std::array<int, 4>{61, 127, 184, 255} : std::array<int, 4>{207, 227, 238, 255};
        const std::array<int, 4> b = y < 300 ? std::array<int, 4>{207, 227, 238, 255} : std::array<int, 4>{233, 220, 184, 255};
        std::array<int, 4> c{};
        for (int ch = 0; ch < 4; ++ch) c[ch] = static_cast<int>(std::lround(a[ch] + (b[ch] - a[ch]) * f));
        rows.push_back(c);
    }
    const auto knots = shade_knots(rows, 1.0);
    ASSERT_GE(knots.size(), 3u);
    EXPECT_LE(knots.size(), 6u) << "a few wide quads, not a strip a row";
    EXPECT_EQ(knots.front(), 0);
    EXPECT_EQ(knots.back(), 399);
    // Every row lies within the tolerance of the shading between its knots.
    for (std::size_t i = 0; i + 1 < knots.size(); ++i)
        for (int y = knots[i]; y <= knots[i + 1]; ++y)
            for (int ch = 0; ch < 4; ++ch) {
                const double f = static_cast<double>(y - knots[i]) / (knots[i + 1] - knots[i]);
                EXPECT_NEAR(rows[y][ch], rows[knots[i]][ch] + (rows[knots[i + 1]][ch] - rows[knots[i]][ch]) * f, 1.0);
            }
    EXPECT_EQ(shade_knots({{1, 2, 3, 4}}, 1.0), std::vector<int>{0});
}
