// A window on a driver that rasterises on the CPU draws the room's wide
// layers at the GUI layer's resolution and the pieces over them at the
// window's own: SDL's dummy video driver gives such a window (SDL's software
// renderer) with no display at all.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.hpp"

using namespace sortie;
using sortie::testing::DataRoot;

namespace {

const char* kManifest = R"({"sprites": []})";
const char* kFonts = R"({"fonts": [{"name": "fnt_ui", "file": "DejaVuSans.ttf", "size": 32}]})";

constexpr Color kSkyBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};

RectCmd rect(double x1, double y1, double x2, double y2, Color c, double alpha = 1) {
    RectCmd r;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    for (auto& k : r.c) k = c;
    r.alpha = alpha;
    return r;
}

class SoftwareWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        root.write("assets/sprites/manifest.json", kManifest);
        root.write("assets/fonts/fonts.json", kFonts);
        std::string err;
        ASSERT_TRUE(assets.load(root.path(), &err)) << err;
        sdl::WindowOptions o;
        o.width = 1600, o.height = 898;  // the GUI layer's shape, 16/9 of its size
        o.vsync = false;
        o.sound = false;
        platform = sdl::make_window_platform(assets, o, &err);
        if (!platform) GTEST_SKIP() << "no dummy video: " << err;
        r = platform->sdl_renderer;
        frame.background = Color{10, 20, 30};
    }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
    // Window pixels, the GUI unit being 16/9 of a pixel.
    SDL_Color at(int x, int y) {
        auto p = r->pixel(x, y);
        EXPECT_TRUE(p.has_value()) << x << "," << y;
        return p.value_or(SDL_Color{0, 0, 0, 0});
    }
    DataRoot root;
    AssetRegistry assets;
    std::unique_ptr<sdl::Platform> platform;
    sdl::SdlRenderer* r = nullptr;
    Frame frame;
};

// A small piece over a wide layer is drawn at the window's resolution: its
// edge falls between two neighbouring pixels, not smeared over a GUI unit.
TEST_F(SoftwareWindow, APieceOverAWideLayerKeepsASharpEdge) {
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(90, 90, 180, 180, kRed)};
    r->present(frame);
    // The red square's left edge, GUI x 90, is window x 160.
    const SDL_Color out = at(159, 240), in = at(160, 240);
    EXPECT_EQ(out.r, 0);
    EXPECT_EQ(out.b, 255);
    EXPECT_EQ(in.r, 255);
    EXPECT_EQ(in.b, 0);
}

// Pieces keep their order of drawing wherever they overlap: a wash drawn
// over a small piece tints it, and a piece drawn under a particle stays
// under it.
TEST_F(SoftwareWindow, OverlappingPiecesKeepTheirOrder) {
    ParticleCmd smoke;
    smoke.shape = ParticleShape::Square;
    smoke.x = 400, smoke.y = 300, smoke.xscale = smoke.yscale = 2;  // 128 GUI units across
    smoke.color = kGreen;
    smoke.alpha = 1;
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(90, 90, 180, 180, kRed),
                   rect(0, 0, 450, 505, kGreen, 0.5), rect(380, 280, 420, 320, kRed), smoke};
    r->present(frame);
    const SDL_Color washed = at(240, 240);  // GUI (135, 135): red under the half wash
    EXPECT_NEAR(washed.r, 128, 3);
    EXPECT_NEAR(washed.g, 128, 3);
    const SDL_Color under = at(711, 533);  // GUI (400, 300): the particle's middle over the red square
    EXPECT_LT(under.r, 40);
    EXPECT_GT(under.g, 200);
}

// Neighbouring pieces of which one is held back to the smaller picture show
// no seam: the other is held back with it.
TEST_F(SoftwareWindow, NeighboursShowNoSeam) {
    ParticleCmd smoke;
    smoke.shape = ParticleShape::Square;
    smoke.x = 175, smoke.y = 300, smoke.xscale = smoke.yscale = 0.5;
    smoke.color = kSkyBlue;
    smoke.alpha = 0.2;
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(126, 250, 225, 350, kRed),
                   rect(225, 250, 324, 350, kRed), smoke};
    r->present(frame);
    // Where the two red pieces meet (GUI x 225, window x 400), red.
    for (int x = 394; x <= 406; ++x) {
        const SDL_Color p = at(x, 480);
        EXPECT_GT(p.r, 250) << "x " << x;
        EXPECT_LT(p.b, 5) << "x " << x;
    }
}

// A frame that looks like the one the window shows is not drawn again; one
// that differs is.
TEST_F(SoftwareWindow, AFrameLikeTheLastIsNotDrawnAgain) {
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(90, 90, 180, 180, kRed)};
    r->present(frame);
    const auto drawn = r->rasterised();
    r->present(frame);
    r->present(frame);
    EXPECT_EQ(r->rasterised(), drawn);
    frame.gui = {rect(0, 0, 10, 10, kGreen)};
    r->present(frame);
    EXPECT_EQ(r->rasterised(), drawn + 1);
    EXPECT_EQ(at(8, 8).g, 255);
}

// The room's wide layers are drawn into their smaller picture only when
// they change: a piece moving over them leaves that picture as it is (and
// shows where it moved to, nothing where it was), a layer that changes
// colour draws it again.
TEST_F(SoftwareWindow, WideLayersAreDrawnAgainOnlyWhenTheyChange) {
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(90, 90, 180, 180, kRed)};
    r->present(frame);
    const auto layers = r->world_redraws();
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(300, 90, 390, 180, kRed)};
    r->present(frame);
    EXPECT_EQ(r->world_redraws(), layers);
    EXPECT_EQ(at(240, 240).b, 255);  // GUI (135, 135): the sky again
    EXPECT_EQ(at(240, 240).r, 0);
    EXPECT_EQ(at(600, 240).r, 255);  // GUI (337, 135): the red square now
    frame.world = {rect(0, 0, 900, 505, kGreen), rect(300, 90, 390, 180, kRed)};
    r->present(frame);
    EXPECT_EQ(r->world_redraws(), layers + 1);
    EXPECT_EQ(at(240, 240).g, 255);
    EXPECT_EQ(at(240, 240).b, 0);
}

// The bottom of the smaller picture that stays as it was (a sky under a
// wash that fades in) is kept and copied in; what it shows is what drawing
// it again would: the wash over the sky as it is now, and the new sky once
// the sky changes.
TEST_F(SoftwareWindow, AKeptBottomShowsTheSkyAsItIsNow) {
    struct Step {
        Color sky;
        double wash;
    };
    const Step steps[] = {{kSkyBlue, 0.2}, {kSkyBlue, 0.6}, {kSkyBlue, 0.4}, {kGreen, 0.4}, {kGreen, 0.8}, {kGreen, 0.5}};
    for (const Step& s : steps) {
        frame.world = {rect(0, 0, 900, 505, s.sky), rect(0, 0, 900, 505, kRed, s.wash)};
        r->present(frame);
        const SDL_Color c = at(800, 450);
        EXPECT_NEAR(c.r, 255 * s.wash, 3) << "wash " << s.wash;
        EXPECT_NEAR(c.g, s.sky.g * (1 - s.wash), 3) << "wash " << s.wash;
        EXPECT_NEAR(c.b, s.sky.b * (1 - s.wash), 3) << "wash " << s.wash;
    }
}

// A piece at no opacity draws nothing and holds nothing back: the piece
// under it stays sharp, and a fade that reaches nothing changes no pixel.
TEST_F(SoftwareWindow, APieceAtNoOpacityDrawsNothing) {
    ParticleCmd faded;
    faded.shape = ParticleShape::Square;
    faded.x = 135, faded.y = 135, faded.xscale = faded.yscale = 4;
    faded.color = kGreen;
    faded.alpha = 0;
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(90, 90, 180, 180, kRed), faded};
    r->present(frame);
    const SDL_Color out = at(159, 240), in = at(160, 240);
    EXPECT_EQ(out.b, 255);
    EXPECT_EQ(in.r, 255);
    EXPECT_EQ(in.g, 0);
}

// A piece that paints the whole view opaquely (a panel, a fade at its end)
// hides what was drawn before it: that is not drawn at all, and the window
// shows what drawing it would have shown.
TEST_F(SoftwareWindow, WhatAnOpaqueCoverHidesIsNotDrawn) {
    frame.world = {rect(0, 0, 900, 505, kGreen), rect(450, 90, 540, 180, kRed)};
    r->present(frame);
    const auto shown = r->last_stats().drawn;
    ParticleCmd haze;
    haze.shape = ParticleShape::Square;
    haze.x = 450, haze.y = 250, haze.xscale = haze.yscale = 12;  // wider than the view
    haze.color = kRed;
    frame.world = {rect(0, 0, 900, 505, kSkyBlue), rect(90, 90, 180, 180, kRed), haze,
                   rect(0, 0, 900, 505, kGreen), rect(450, 90, 540, 180, kRed)};
    r->present(frame);
    EXPECT_EQ(r->last_stats().drawn, shown);
    const SDL_Color hidden = at(240, 240), after = at(880, 240);  // GUI (135, 135) and (495, 135)
    EXPECT_EQ(hidden.g, 255);
    EXPECT_EQ(hidden.r, 0);
    EXPECT_EQ(hidden.b, 0);
    EXPECT_EQ(after.r, 255);
    EXPECT_EQ(after.g, 0);
}

}  // namespace
