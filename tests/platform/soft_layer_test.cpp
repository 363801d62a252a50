// The rule for soft layers: which wide pieces may go into one, and when the
// layer must be drawn again rather than kept.
#include <gtest/gtest.h>

#include "platform/sdl/soft_layer.hpp"

using namespace sortie;
using sortie::sdl::ScreenBox;

namespace {

ParticleCmd haze(double alpha = 0.07) {
    ParticleCmd p;
    p.shape = ParticleShape::Cloud;
    p.x = 100, p.y = 0, p.xscale = 15, p.yscale = 8;
    p.color = Color{236, 240, 244};
    p.alpha = alpha;
    return p;
}

TEST(SoftLayer, OnlyParticlesThatFadeOutInNormalBlendingAreSoft) {
    EXPECT_TRUE(sdl::soft_wide_piece(haze()));
    ParticleCmd glow = haze();
    glow.additive = true;
    EXPECT_FALSE(sdl::soft_wide_piece(glow));
    ParticleCmd square = haze();
    square.shape = ParticleShape::Square;  // filled to its border: hard edges at any size
    EXPECT_FALSE(sdl::soft_wide_piece(square));
    SpriteCmd sky;
    sky.sprite = 3;
    EXPECT_FALSE(sdl::soft_wide_piece(sky));
    EXPECT_FALSE(sdl::soft_wide_piece(RectCmd{}));
}

// Two clouds of haze drawn into a layer at 2 GUI units a pixel, then
// changed in one way each.
TEST(SoftLayer, KeptUntilAPieceMovesByAPixelOfIt) {
    constexpr double kUnit = 2;
    const DrawList was{haze(), haze(0.09)};
    const std::vector<ScreenBox> boxes{{-380, -256, 580, 256}, {-380, -256, 580, 256}};
    auto moved_by = [](ScreenBox b, double dx, double dy) { return ScreenBox{b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy}; };
    struct Case {
        const char* what;
        DrawList now;
        std::vector<ScreenBox> now_boxes;
        bool redraw;
    };
    ParticleCmd faded = haze(0.07 + 0.5 / 255), fainter = haze(0.07 - 1.0 / 255);
    ParticleCmd turned = haze(), turned_more = haze();
    turned.angle = 0.1;       // the corners move by 0.1 degree times 545 units: about 1 unit
    turned_more.angle = 0.3;  // about 3 units
    ParticleCmd tinted = haze();
    tinted.color = Color{200, 200, 200};
    ParticleCmd smoke = haze();
    smoke.shape = ParticleShape::Smoke;
    const std::vector<Case> cases = {
        {"the same", was, boxes, false},
        {"drifted by less than a pixel", was, {moved_by(boxes[0], 0.75, 0), moved_by(boxes[1], 1.5, -1.5)}, false},
        {"drifted by a pixel", was, {moved_by(boxes[0], 0, kUnit), boxes[1]}, true},
        {"grown at one edge", was, {{-380, -256, 582.5, 256}, boxes[1]}, true},
        {"faded by half a step", {faded, was[1]}, boxes, false},
        {"faded by a step", {fainter, was[1]}, boxes, true},
        {"turned a little", {turned, was[1]}, boxes, false},
        {"turned by more than a pixel", {turned_more, was[1]}, boxes, true},
        {"tinted", {tinted, was[1]}, boxes, true},
        {"another shape", {smoke, was[1]}, boxes, true},
        {"one piece fewer", {was[0]}, {boxes[0]}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::soft_layer_moved(was, boxes, c.now, c.now_boxes, kUnit), c.redraw) << c.what;
}

// Drifts too small to redraw for add up against what the layer was drawn
// from: four frames of half a pixel each are two pixels.
TEST(SoftLayer, SlowDriftsAddUp) {
    const DrawList pieces{haze(), haze()};
    const std::vector<ScreenBox> drawn{{0, 0, 900, 505}, {0, 0, 900, 505}};
    int redraws = 0;
    std::vector<ScreenBox> kept = drawn;
    for (int frame = 1; frame <= 8; ++frame) {
        const double dx = 0.5 * frame;  // half a layer pixel a frame
        const std::vector<ScreenBox> now{{dx, 0, 900 + dx, 505}, {0, 0, 900, 505}};
        if (sdl::soft_layer_moved(pieces, kept, pieces, now, 1)) ++redraws, kept = now;
    }
    EXPECT_EQ(redraws, 4);
}

}  // namespace

TEST(SoftLayer, OnlyAFaintLayerIsGrownPixelForPixel) {
    EXPECT_TRUE(sdl::soft_layer_faint(DrawList{haze(0.02), haze(0.04), haze(0.125)}));
    EXPECT_FALSE(sdl::soft_layer_faint(DrawList{haze(0.02), haze(0.3)})) << "one dense cloud shows its steps";
    EXPECT_FALSE(sdl::soft_layer_faint(DrawList{}));
}
