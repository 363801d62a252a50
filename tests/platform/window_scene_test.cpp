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

// A sky: a gradient, faded out towards its corners. A vane: two colours
// and a see-through notch, so a turn the wrong way shows.
const char* kSky = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="170" viewBox="0 0 300 170">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#e0a040"/><stop offset="0.7" stop-color="#3060c0"/>
  <stop offset="1" stop-color="#3060c0" stop-opacity="0"/></radialGradient></defs>
  <rect x="0" y="0" width="300" height="170" fill="url(#g)"/>
</svg>)svg";
const char* kVane = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="20" viewBox="0 0 60 20">
  <rect x="0" y="0" width="30" height="20" fill="#ff2020"/>
  <rect x="30" y="0" width="30" height="12" fill="#20ff20"/>
</svg>)";
const char* kManifest = R"({"sprites": [
  {"name": "spr_sky", "file": "sky.svg", "size": [300, 170], "origin": [150, 85]},
  {"name": "spr_vane", "file": "vane.svg", "size": [60, 20], "origin": [10, 10]}
]})";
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
        root.write("assets/sprites/sky.svg", kSky);
        root.write("assets/sprites/vane.svg", kVane);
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

// The bottom of the smaller picture (skies cross-fading, a turned piece)
// blended on the CPU shows what the driver's own drawing shows.
TEST_F(SoftwareWindow, TheBottomBlendedOnTheCpuLooksAsTheDriverDrawsIt) {
    SpriteCmd sky, vane;
    sky.sprite = assets.sprite_index("spr_sky");
    sky.x = 430, sky.y = 260, sky.xscale = 3.3, sky.yscale = 3.3, sky.alpha = 0.8;
    SpriteCmd second = sky;
    second.xscale = second.yscale = 4.1, second.alpha = 0.45, second.color = Color{255, 200, 160};
    vane.sprite = assets.sprite_index("spr_vane");
    vane.x = 300, vane.y = 200, vane.xscale = vane.yscale = 3, vane.angle = 35;
    ParticleCmd haze;  // wide and soft, over them: they go into the smaller picture
    haze.shape = ParticleShape::Square;
    haze.x = 450, haze.y = 250, haze.xscale = haze.yscale = 12;
    haze.color = kGreen;
    haze.alpha = 0.05;
    const Frame cpu = [&] {
        Frame f = frame;
        f.world = {rect(0, 0, 900, 505, kSkyBlue), sky, second, vane, haze};
        return f;
    }();
    // A frame before it with the same background, the skies zooming over
    // it: the background is kept, the skies are blended over it.
    Frame other = cpu;
    std::get<SpriteCmd>(other.world[1]).xscale = 3.2;
    ASSERT_TRUE(r->cpu_bottom());
    r->present(other);
    r->present(cpu);
    EXPECT_GT(r->cpu_bottoms(), 0);
    std::vector<SDL_Color> blended;
    for (int y = 4; y < 898; y += 6)
        for (int x = 4; x < 1600; x += 6) blended.push_back(at(x, y));
    r->set_cpu_bottom(false);
    const auto before = r->cpu_bottoms();
    r->present(other);
    r->present(cpu);
    EXPECT_EQ(r->cpu_bottoms(), before);
    // Within a few steps of colour everywhere but along the turned piece's
    // outline, which each rasteriser cuts a little differently.
    int worst = 0, off = 0;
    std::size_t i = 0;
    for (int y = 4; y < 898; y += 6)
        for (int x = 4; x < 1600; x += 6, ++i) {
            const SDL_Color a = blended[i], b = at(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            if (d > 8) ++off;
        }
    EXPECT_LE(off, static_cast<int>(blended.size() / 400)) << "worst " << worst;
}

// Where the CPU's part ends in added blending, the driver goes on adding.
TEST_F(SoftwareWindow, TheDriverBlendsOnAsTheCpusPartLeftIt) {
    SpriteCmd sky;
    sky.sprite = assets.sprite_index("spr_sky");
    sky.x = 430, sky.y = 260, sky.xscale = sky.yscale = 3.3, sky.alpha = 0.5;
    ParticleCmd glow, haze;  // a glow the CPU adds; haze over all, so all goes into the smaller picture
    glow.shape = ParticleShape::Disk;
    glow.x = 100, glow.y = 100;
    glow.color = kGreen;
    haze.shape = ParticleShape::Square;
    haze.x = 450, haze.y = 250, haze.xscale = haze.yscale = 12, haze.alpha = 0.02;
    Frame f = frame;
    f.world = {rect(0, 0, 900, 505, kSkyBlue), sky, BlendCmd{Blend::Additive}, glow,
               rect(400, 200, 500, 300, Color{100, 0, 0}), haze};
    Frame before = f;
    std::get<SpriteCmd>(before.world[1]).xscale = 3.2;  // the sky zooms: the background is kept under it
    r->present(before);
    const auto drawn = r->cpu_bottoms();
    r->present(f);
    ASSERT_GT(r->cpu_bottoms(), drawn);
    const SDL_Color p = at(800, 444);  // GUI (450, 250): the red square added to the sky
    EXPECT_GT(p.r, 90);
    EXPECT_GT(p.b, 100);
}

}  // namespace
