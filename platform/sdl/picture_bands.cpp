#include "platform/sdl/picture_bands.hpp"

#include <algorithm>
#include <cmath>

namespace sortie::sdl {

std::vector<PictureBand> picture_bands(const std::vector<std::pair<int, int>>& rows, int width) {
    // Sixteen bands, none thinner than four rows: a quad each is nothing
    // beside the fill it saves.
    constexpr int kBands = 16, kMinRows = 4;
    // Banding must save at least this share of the picture.
    constexpr double kWorth = 0.15;
    const int height = static_cast<int>(rows.size());
    std::vector<PictureBand> bands;
    if (width <= 0 || height <= 0) return bands;
    const int step = std::max(kMinRows, (height + kBands - 1) / kBands);
    long long area = 0;
    for (int v0 = 0; v0 < height; v0 += step) {
        const int v1 = std::min(height, v0 + step);
        int u0 = width, u1 = 0;
        // The rows next to the band too: a pixel at its edge smooths across.
        for (int y = std::max(0, v0 - 1); y < std::min(height, v1 + 1); ++y)
            if (rows[y].first < rows[y].second) u0 = std::min(u0, rows[y].first), u1 = std::max(u1, rows[y].second);
        if (u0 >= u1) continue;
        u0 = std::max(0, u0 - 1), u1 = std::min(width, u1 + 1);
        if (!bands.empty() && bands.back().v1 == v0 && bands.back().u0 == u0 && bands.back().u1 == u1)
            bands.back().v1 = v1;  // the same columns as the band above: one quad
        else
            bands.push_back({v0, v1, u0, u1});
        area += static_cast<long long>(u1 - u0) * (v1 - v0);
    }
    if (static_cast<double>(area) > (1 - kWorth) * width * static_cast<double>(height)) bands.clear();
    return bands;
}

std::vector<int> shade_knots(const std::vector<std::array<int, 4>>& rows, double tolerance) {
    const int n = static_cast<int>(rows.size());
    std::vector<int> knots;
    if (n == 0) return knots;
    // Whether shading from row a to row b holds every row between.
    auto holds = [&](int a, int b) {
        for (int k = a + 1; k < b; ++k) {
            const double f = static_cast<double>(k - a) / (b - a);
            for (int ch = 0; ch < 4; ++ch) {
                const double want = rows[a][ch] + (rows[b][ch] - rows[a][ch]) * f;
                if (std::abs(want - rows[k][ch]) > tolerance) return false;
            }
        }
        return true;
    };
    int at = 0;
    knots.push_back(0);
    while (at < n - 1) {
        // The farthest row the shading from here still holds.
        int next = at + 1;
        while (next + 1 < n && holds(at, next + 1)) ++next;
        knots.push_back(next);
        at = next;
    }
    return knots;
}

}  // namespace sortie::sdl
