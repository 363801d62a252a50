#include <gtest/gtest.h>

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
