#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/window_fit.hpp"

using namespace sortie::sdl;

TEST(WindowFit, LargestGameShapeInsideTheFreeAreaWithItsDecorations) {
    struct Case {
        int x, y, w, h;
        Borders b;
        int want_w, want_h, want_x, want_y;
    };
    const Case cases[] = {
        // A 1280 x 720 screen with a 30-point title bar: the height decides.
        {0, 0, 1280, 720, {30, 0, 0, 0}, 1229, 689, 25, 30},
        // The same with a 32-point panel at the top and a thin frame.
        {0, 32, 1280, 688, {28, 2, 2, 2}, 1172, 657, 54, 60},
        // A wide screen: the height decides and the window is centred.
        {0, 0, 2560, 1400, {0, 0, 0, 0}, 2495, 1399, 32, 0},
        // A tall one: the width decides.
        {0, 0, 900, 1600, {0, 0, 0, 0}, 900, 505, 0, 547},
        // A second display to the right.
        {1920, 0, 1920, 1050, {24, 0, 0, 0}, 1828, 1025, 1966, 24},
        // No usable area known: the GUI layer's own size.
        {0, 0, 0, 0, {0, 0, 0, 0}, 900, 505, 0, 0},
    };
    for (const Case& c : cases) {
        const WindowFit f = fit_window(c.x, c.y, c.w, c.h, c.b);
        EXPECT_EQ(f.w, c.want_w) << c.w << "x" << c.h;
        EXPECT_EQ(f.h, c.want_h) << c.w << "x" << c.h;
        EXPECT_EQ(f.x, c.want_x) << c.w << "x" << c.h;
        EXPECT_EQ(f.y, c.want_y) << c.w << "x" << c.h;
        if (c.w > 0) {
            EXPECT_LE(f.x - c.b.left, c.x + c.w);
            EXPECT_LE(f.y + f.h + c.b.bottom, c.y + c.h) << "the bottom edge is on the screen";
            EXPECT_LE(f.x + f.w + c.b.right, c.x + c.w);
            EXPECT_NEAR(static_cast<double>(f.w) / f.h, 900.0 / 505, 0.003);
        }
    }
}

TEST(LetterboxBars, OnlyWhatThePictureLeavesBareAndEachPixelOnce) {
    struct Case {
        int out_w, out_h;
        Bar in;
        int want;  // bars
    };
    const Case cases[] = {
        {1600, 900, {0, 0, 1600, 900}, 0},     // the picture fills the output
        {1600, 900, {0, 2, 1600, 897}, 2},     // a pixel row above and below
        {1920, 1080, {0, 2, 1920, 1077}, 2},
        {2000, 900, {198, 0, 1604, 900}, 2},   // a wide output: left and right
        {1000, 1000, {50, 220, 900, 505}, 4},  // bars on every side
        {800, 400, {-50, -20, 900, 505}, 0},   // larger than the output
        {800, 400, {900, 0, 900, 505}, 1},     // off the output: all of it
    };
    for (const Case& c : cases) {
        Bar bars[4];
        const int n = letterbox_bars(c.out_w, c.out_h, c.in, bars);
        EXPECT_EQ(n, c.want) << c.out_w << "x" << c.out_h;
        // Every pixel of the output lies in the picture or in exactly one bar.
        std::vector<int> hits(static_cast<std::size_t>(c.out_w) * c.out_h, 0);
        auto mark = [&](Bar b) {
            for (int y = std::max(0, b.y); y < std::min(c.out_h, b.y + b.h); ++y)
                for (int x = std::max(0, b.x); x < std::min(c.out_w, b.x + b.w); ++x)
                    ++hits[static_cast<std::size_t>(y) * c.out_w + x];
        };
        mark(c.in);
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(bars[i].w, 0);
            EXPECT_GT(bars[i].h, 0);
            mark(bars[i]);
        }
        EXPECT_TRUE(std::all_of(hits.begin(), hits.end(), [](int h) { return h == 1; })) << c.out_w << "x" << c.out_h;
    }
}
