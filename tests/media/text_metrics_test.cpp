/*
 * Pins down the text sizes a renderer reports without real glyphs, and the blending of two
 * colours. The text tests fill a registry, attach it to the renderer and then measure strings by
 * font index.
 */
#include <gtest/gtest.h>

#include "engine/backend.hpp"

using namespace sortie;

// Without a font backend the metrics are estimates, but layout code relies
// on their shape: they grow with the size and the text, and lines stack.
TEST(ApproximateTextMetrics, ScaleWithTheFontAndTheText) {
    AssetRegistry assets;
    FontInfo small;
    small.name = "fnt_small";
    small.size = 12;
    FontInfo big = small;
    big.name = "fnt_big";
    big.size = 24;
    const int s = assets.add_font(small), b = assets.add_font(big);
    NullRenderer r;
    r.attach(assets);
    EXPECT_GT(r.text_width(s, "Mission"), 0);
    EXPECT_NEAR(r.text_width(b, "Mission"), 2 * r.text_width(s, "Mission"), 1e-9);
    EXPECT_GT(r.text_width(s, "WWW"), r.text_width(s, "iii"));
    EXPECT_DOUBLE_EQ(r.text_width(s, ""), 0);
    // The widest line sets the width, so the shorter second line adds nothing.
    EXPECT_DOUBLE_EQ(r.text_width(s, "long line\nab"), r.text_width(s, "long line"));
    EXPECT_DOUBLE_EQ(r.text_height(s, "a\nb\nc"), 3 * r.text_height(s, "a"));
    EXPECT_GT(r.text_height(b, "a"), r.text_height(s, "a"));
}

TEST(ApproximateTextMetrics, PictureFontsUseTheirCells) {
    AssetRegistry assets;
    SpriteInfo digits;
    digits.name = "spr_digits";
    digits.width = 10;
    digits.height = 14;
    digits.frames = 10;
    assets.add_sprite(digits);
    FontInfo f;
    f.name = "fnt_digits";
    f.sprite = "spr_digits";
    f.spacing = 2;
    const int font = assets.add_font(f);
    NullRenderer r;
    r.attach(assets);
    // Each character takes its 10 px cell plus 2 px spacing, the last one included: 3 * 12 = 36.
    EXPECT_DOUBLE_EQ(r.text_width(font, "123"), 36);
    // Two lines of 14 px cells; the spacing does not add to the height.
    EXPECT_DOUBLE_EQ(r.text_height(font, "1\n2"), 28);
}

TEST(ColorLerp, EndsAndMiddle) {
    const Color a{0, 100, 200}, b{200, 100, 0};
    EXPECT_EQ(color_lerp(a, b, 0), a);
    EXPECT_EQ(color_lerp(a, b, 1), b);
    EXPECT_EQ(color_lerp(a, b, 0.5), (Color{100, 100, 100}));
    EXPECT_EQ(color_lerp(a, b, -1), a);  // outside 0..1 stays at the ends
    EXPECT_EQ(color_lerp(a, b, 2), b);
}
