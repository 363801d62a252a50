#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.hpp"

using namespace sortie;
using sortie::testing::DataRoot;

namespace {

// 40 x 20: the left half red, the right half blue, so a flip or a turn
// shows at a glance.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <rect x="20" y="0" width="20" height="20" fill="#0000ff"/>
</svg>)";

// A ground piece: solid to its edges, as terrain pieces are drawn.
const char* kGround = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40" viewBox="0 0 64 40">
  <rect x="0" y="0" width="64" height="40" fill="#00ff00"/>
</svg>)";

const char* kManifest = R"({"sprites": [
  {"name": "spr_halves",  "file": "halves.svg",  "size": [40, 20], "origin": [20, 10], "groups": ["good"]},
  {"name": "spr_corner",  "file": "halves.svg",  "size": [40, 20], "origin": [0, 0],   "groups": ["good"]},
  {"name": "spr_missing", "file": "nowhere.svg", "size": [10, 10], "groups": ["bad"]},
  {"name": "spr_ground",  "file": "ground.svg",  "size": [64, 40], "origin": [0, 0]}
]})";

const char* kFonts = R"({"fonts": [
  {"name": "fnt_ui", "file": "DejaVuSans.ttf", "size": 32}
]})";

class HeadlessRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("assets/sprites/halves.svg", kHalves);
        root.write("assets/sprites/ground.svg", kGround);
        root.write("assets/sprites/manifest.json", kManifest);
        root.write("assets/fonts/fonts.json", kFonts);
        std::string err;
        ASSERT_TRUE(assets.load(root.path(), &err)) << err;
        platform = sdl::make_headless_platform(assets, &err);
        ASSERT_NE(platform, nullptr) << err;
        r = platform->sdl_renderer;
        frame.background = Color{10, 20, 30};
    }
    SDL_Color at(int x, int y) {
        auto p = r->pixel(x, y);
        EXPECT_TRUE(p.has_value()) << x << "," << y;
        return p.value_or(SDL_Color{0, 0, 0, 0});
    }
    void expect_color(int x, int y, Color c, int slack = 2) {
        const SDL_Color p = at(x, y);
        EXPECT_NEAR(p.r, c.r, slack) << "at " << x << "," << y;
        EXPECT_NEAR(p.g, c.g, slack) << "at " << x << "," << y;
        EXPECT_NEAR(p.b, c.b, slack) << "at " << x << "," << y;
    }
    void expect_background(int x, int y) { expect_color(x, y, frame.background); }
    int sprite(const char* name) { return assets.sprite_index(name); }

    DataRoot root;
    AssetRegistry assets;
    std::unique_ptr<sdl::Platform> platform;
    sdl::SdlRenderer* r = nullptr;
    Frame frame;
};

RectCmd rect(double x1, double y1, double x2, double y2, Color c) {
    RectCmd cmd;
    cmd.x1 = x1, cmd.y1 = y1, cmd.x2 = x2, cmd.y2 = y2;
    for (auto& k : cmd.c) k = c;
    return cmd;
}

}  // namespace

TEST_F(HeadlessRenderer, SurfaceIsTheGuiLayer) {
    r->present(frame);
    EXPECT_TRUE(r->pixel(899, 504).has_value());
    EXPECT_FALSE(r->pixel(900, 0).has_value());
    EXPECT_FALSE(r->pixel(0, 505).has_value());
    expect_background(450, 250);
}

TEST_F(HeadlessRenderer, RectanglesFillAndBlendTheirCorners) {
    frame.gui.push_back(rect(100, 100, 200, 150, colors::red));
    RectCmd shaded = rect(300, 100, 400, 200, colors::black);
    shaded.c[1] = shaded.c[2] = colors::white;  // dark on the left, light on the right
    frame.gui.push_back(shaded);
    RectCmd frame_only = rect(500, 100, 600, 200, colors::green);
    frame_only.outline = true;
    frame.gui.push_back(frame_only);
    r->present(frame);
    expect_color(150, 125, colors::red);
    expect_background(99, 125);
    expect_background(150, 151);
    EXPECT_LT(at(305, 150).r, 30);
    EXPECT_GT(at(395, 150).r, 225);
    EXPECT_NEAR(at(350, 150).r, 128, 12);
    expect_color(550, 100, colors::green);  // the edge is drawn...
    expect_background(550, 150);            // ...and the inside is not
}

TEST_F(HeadlessRenderer, SpritesSitOnTheirOriginFlipAndTurn) {
    SpriteCmd plain;
    plain.sprite = sprite("spr_halves");
    plain.x = 100, plain.y = 100;
    SpriteCmd flipped = plain;
    flipped.x = 300;
    flipped.xscale = -1;
    SpriteCmd turned = plain;
    turned.x = 500;
    turned.angle = 90;  // counter-clockwise: the right half now points up
    SpriteCmd big = plain;
    big.x = 700;
    big.xscale = big.yscale = 2;
    frame.gui = {plain, flipped, turned, big};
    r->present(frame);
    expect_color(90, 100, colors::red);
    expect_color(110, 100, colors::blue);
    expect_background(100, 115);  // 10 below the origin is the picture's bottom
    expect_color(290, 100, colors::blue);
    expect_color(310, 100, colors::red);
    expect_color(500, 90, colors::blue);
    expect_color(500, 110, colors::red);
    expect_color(665, 100, colors::red);
    expect_color(735, 100, colors::blue);
    expect_background(745, 100);
}

TEST_F(HeadlessRenderer, SpriteAlphaAndTint) {
    SpriteCmd faded;
    faded.sprite = sprite("spr_corner");
    faded.x = 100, faded.y = 100;
    faded.alpha = 0.5;
    SpriteCmd tinted = faded;
    tinted.x = 200;
    tinted.alpha = 1;
    tinted.color = Color{128, 255, 255};  // halves the red, leaves the blue
    frame.background = colors::black;
    frame.gui = {faded, tinted};
    r->present(frame);
    expect_color(105, 110, Color{128, 0, 0}, 4);
    expect_color(205, 110, Color{128, 0, 0}, 4);
    expect_color(235, 110, colors::blue, 4);
}

TEST_F(HeadlessRenderer, PartsCutFromAPicture) {
    SpritePartCmd part;
    part.sprite = sprite("spr_corner");
    part.left = 20, part.top = 0, part.width = 20, part.height = 20;  // the blue half only
    part.x = 100, part.y = 100;
    frame.gui.push_back(part);
    r->present(frame);
    expect_color(105, 110, colors::blue);
    expect_color(118, 110, colors::blue);
    expect_background(125, 110);
}

TEST_F(HeadlessRenderer, TiledPicturesCoverTheRow) {
    TiledCmd tiles;
    tiles.sprite = sprite("spr_corner");
    tiles.x = 10, tiles.y = 200;
    frame.gui.push_back(tiles);
    r->present(frame);
    // Tiles run both ways from x = 10 in steps of 40.
    for (int x : {15, 55, 455, 895}) expect_color(x, 210, colors::red);
    for (int x : {5, 45, 445, 885}) expect_color(x, 210, colors::blue);
    expect_background(450, 225);  // one row only
}

TEST_F(HeadlessRenderer, MissingPicturesDrawNothingAndPreloadSaysSo) {
    EXPECT_TRUE(r->preload("good"));
    EXPECT_FALSE(r->preload("bad"));
    EXPECT_FALSE(r->preload(""));
    SpriteCmd gone;
    gone.sprite = sprite("spr_missing");
    gone.x = 100, gone.y = 100;
    SpriteCmd unknown;
    unknown.sprite = 42;
    frame.gui = {gone, unknown};
    r->present(frame);
    expect_background(103, 103);
}

TEST_F(HeadlessRenderer, TextIsDrawnWhereItsAlignmentSays) {
    const int font = assets.font_index("fnt_ui");
    const double w = r->text_width(font, "HHHH"), h = r->text_height(font, "HHHH");
    ASSERT_GT(w, 60);  // real DejaVu metrics at 32 px
    EXPECT_NEAR(h, 38, 4);
    EXPECT_DOUBLE_EQ(r->text_height(font, "A\nB"), 2 * h);

    TextCmd left;
    left.font = font;
    left.text = "HHHH";
    left.x = 100, left.y = 100;
    TextCmd right = left;
    right.x = 800;
    right.halign = HAlign::Right;
    right.valign = VAlign::Bottom;
    right.color = colors::yellow;
    frame.background = colors::black;
    frame.gui = {left, right};
    r->present(frame);
    // The bars of each H span the glyph's height; measure where ink lies.
    auto ink_x = [&](int y, int from, int to, bool want_first) {
        int found = -1;
        for (int x = from; x < to; ++x) {
            if (at(x, y).r > 128) {
                found = x;
                if (want_first) break;
            }
        }
        return found;
    };
    const int mid = static_cast<int>(100 + h / 2);
    const int first = ink_x(mid, 80, 300, true), last = ink_x(mid, 80, 300, false);
    EXPECT_GE(first, 100);
    EXPECT_LT(first, 106);
    EXPECT_LE(last, 100 + w);
    EXPECT_GT(last, 100 + w - 8);
    const int rmid = static_cast<int>(100 - h / 2);
    const int rlast = ink_x(rmid, 600, 900, false);
    EXPECT_LE(rlast, 800);
    EXPECT_GT(rlast, 792);
    EXPECT_GT(at(rlast - 1, rmid).g, 128);  // yellow ink
    EXPECT_LT(at(rlast - 1, rmid).b, 64);
}

TEST_F(HeadlessRenderer, WrappedTextBreaksIntoLines) {
    const int font = assets.font_index("fnt_ui");
    TextCmd t;
    t.font = font;
    t.text = "HH HH HH";
    t.x = 100, t.y = 100;
    t.wrap_width = r->text_width(font, "HH HH") + 1;
    frame.background = colors::black;
    frame.gui = {t};
    r->present(frame);
    const double lh = r->text_height(font, "H");
    auto row_has_ink = [&](int y) {
        for (int x = 100; x < 400; ++x)
            if (at(x, y).r > 128) return true;
        return false;
    };
    EXPECT_TRUE(row_has_ink(static_cast<int>(100 + lh / 2)));
    EXPECT_TRUE(row_has_ink(static_cast<int>(100 + lh * 1.5)));
    EXPECT_FALSE(row_has_ink(static_cast<int>(100 + lh * 2.5)));
}

TEST_F(HeadlessRenderer, LightsAddToWhatIsBelow) {
    frame.background = Color{60, 60, 60};
    LightCmd light;
    light.x = 400, light.y = 300, light.radius = 50;
    light.color = colors::red;
    frame.gui.push_back(light);
    r->present(frame);
    const SDL_Color centre = at(400, 300);
    EXPECT_GT(centre.r, 230);
    EXPECT_NEAR(centre.g, 60, 2);  // adding red takes nothing away
    EXPECT_GT(at(420, 300).r, 60 + 20);
    EXPECT_LT(at(420, 300).r, centre.r);  // fading out from the centre
    expect_background(460, 300);
}

TEST_F(HeadlessRenderer, AdditiveBlendingLastsUntilSwitchedBack) {
    frame.background = Color{100, 0, 0};
    frame.gui.push_back(BlendCmd{Blend::Additive});
    frame.gui.push_back(rect(100, 100, 150, 150, Color{100, 0, 0}));
    frame.gui.push_back(BlendCmd{Blend::Normal});
    frame.gui.push_back(rect(200, 100, 250, 150, Color{100, 0, 0}));
    r->present(frame);
    expect_color(125, 125, Color{200, 0, 0});
    expect_color(225, 125, Color{100, 0, 0});
}

TEST_F(HeadlessRenderer, ShapesLinesAndParticles) {
    frame.background = colors::black;
    LineCmd line;
    line.x1 = 100, line.y1 = 400, line.x2 = 300, line.y2 = 400;
    line.width = 6;
    line.c1 = colors::red, line.c2 = colors::blue;
    CircleCmd disc;
    disc.x = 500, disc.y = 400, disc.r = 30;
    CircleCmd ring = disc;
    ring.x = 600;
    ring.outline = true;
    TriangleCmd tri;
    tri.x1 = 700, tri.y1 = 450, tri.x2 = 800, tri.y2 = 450, tri.x3 = 750, tri.y3 = 350;
    tri.color = colors::green;
    ParticleCmd dot;
    dot.shape = ParticleShape::Disk;
    dot.x = 100, dot.y = 100;
    dot.color = colors::yellow;
    frame.gui = {line, disc, ring, tri, dot};
    r->present(frame);
    EXPECT_GT(at(110, 400).r, 200);
    EXPECT_LT(at(110, 400).b, 60);
    EXPECT_GT(at(290, 400).b, 200);
    EXPECT_LT(at(200, 405).r + at(200, 405).b, 10);  // 6 wide: 5 below is clear
    expect_color(500, 400, colors::white);
    expect_color(500, 435, colors::black);
    expect_color(600, 400, colors::black);  // an outline is hollow
    EXPECT_GT(at(629, 400).r, 100);
    expect_color(750, 430, colors::green);
    expect_color(700, 360, colors::black);
    expect_color(100, 100, colors::yellow);
    expect_color(100, 125, colors::yellow, 4);
    expect_color(100, 133, colors::black);  // the disk is 64 across at scale 1
}

TEST_F(HeadlessRenderer, ViewsMapTheRoomIntoTheirPorts) {
    // Room: a green square at 1000..1010, a wide red band lower down.
    frame.world = {rect(1000, 1000, 1010, 1010, colors::green), rect(0, 1050, 5000, 1060, colors::red)};
    ViewFrame zoom;  // 100 x 100 of the room shown twice as large at the GUI's top-left
    zoom.x = 1000, zoom.y = 1000, zoom.w = 100, zoom.h = 100;
    zoom.port_x = 0, zoom.port_y = 0, zoom.port_w = 200, zoom.port_h = 200;
    ViewFrame side = zoom;  // the same place, at natural size, further right
    side.index = 1;
    side.port_x = 500, side.port_w = 100, side.port_h = 100;
    frame.views = {zoom, side};
    frame.gui = {rect(190, 0, 200, 10, colors::blue)};  // drawn over the views
    r->present(frame);
    expect_color(10, 10, colors::green);
    expect_color(18, 18, colors::green);
    expect_background(30, 30);
    expect_color(100, 110, colors::red);  // 1055 in the room is 110 in the port
    expect_background(300, 110);           // the band stops at the port's edge
    expect_color(505, 5, colors::green);
    expect_color(550, 55, colors::red);
    expect_background(650, 55);
    expect_color(195, 5, colors::blue);
}

TEST_F(HeadlessRenderer, PicturesReachingPastThePortAreCutNotMoved) {
    // A picture 40 x 20 scaled twenty-fold hangs over the port's left edge:
    // what shows inside must be the same texels as if it were drawn whole,
    // mirrored or not.
    ViewFrame v;
    v.x = 0, v.y = 0, v.w = 900, v.h = 505;
    v.port_x = 100, v.port_y = 100, v.port_w = 900, v.port_h = 505;
    frame.views = {v};
    SpriteCmd big;
    big.sprite = sprite("spr_corner");
    big.x = -300, big.y = 0;  // spans -300..500 of the room: red to 100, blue after
    big.xscale = big.yscale = 20;
    frame.world = {big};
    r->present(frame);
    expect_background(50, 150);                 // left of the port
    expect_color(150, 150, colors::red);        // room x 50
    expect_color(180, 150, colors::red);        // room x 80 (the scaled edge blends over 20 px)
    expect_color(220, 150, colors::blue);       // room x 120
    expect_color(590, 150, colors::blue);       // room x 490
    expect_background(610, 150);                // past the picture's end
    big.xscale = -20;                            // mirrored about its origin: -1100..-300, all outside
    big.x = 500;                                 // now spans -300..500 again, blue first
    frame.world = {big};
    r->present(frame);
    expect_color(150, 150, colors::blue);
    expect_color(220, 150, colors::red);
    expect_background(610, 150);
}

TEST_F(HeadlessRenderer, WithoutViewsTheRoomShowsFromItsCorner) {
    frame.world = {rect(10, 10, 20, 20, colors::green)};
    r->present(frame);
    expect_color(15, 15, colors::green);
}

TEST_F(HeadlessRenderer, FlashWashesTheLayer) {
    frame.background = colors::black;
    frame.gui = {FlashCmd{colors::white, 0.5}};
    r->present(frame);
    expect_color(0, 0, Color{128, 128, 128}, 3);
    expect_color(899, 504, Color{128, 128, 128}, 3);
}

TEST_F(HeadlessRenderer, ScreenshotIsAReadablePng) {
    const auto path = root.path() / "shot.png";
    EXPECT_FALSE(r->screenshot(path));  // nothing presented yet
    frame.gui = {rect(100, 100, 200, 150, colors::red)};
    r->present(frame);
    ASSERT_TRUE(r->screenshot(path));
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 900);
    EXPECT_EQ(png->h, 505);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    auto px = [&](int x, int y) { return static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    EXPECT_EQ(px(150, 125)[0], 255);
    EXPECT_EQ(px(150, 125)[1], 0);
    EXPECT_EQ(px(10, 10)[2], frame.background.b);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    EXPECT_FALSE(r->screenshot(root.path() / "no_such_dir" / "shot.png"));
}

TEST_F(HeadlessRenderer, OnlyFramesThatAreReadBackAreRasterised) {
    // A headless run keeps every frame's drawing but pays for pixels only
    // where a screenshot or a test looks at them.
    for (Color c : {colors::red, colors::green, colors::blue}) {
        frame.gui = {rect(100, 100, 200, 150, c)};
        r->present(frame);
    }
    EXPECT_EQ(r->rasterised(), 0);
    expect_color(150, 125, colors::blue);  // the last frame presented
    expect_color(160, 125, colors::blue);
    EXPECT_EQ(r->rasterised(), 1) << "reading twice draws once";
    frame.gui = {rect(100, 100, 200, 150, colors::green)};
    r->present(frame);
    ASSERT_TRUE(r->screenshot(root.path() / "shot.png"));
    EXPECT_EQ(r->rasterised(), 2);
    expect_color(150, 125, colors::green);
}

TEST_F(HeadlessRenderer, GroundPiecesMeetEdgeToEdge) {
    // A row of pieces side by side in the room, seen by a camera that
    // stands at fractions of a pixel as a following camera does: no column
    // between two pieces may show what lies behind them.
    struct Case {
        double view_x, view_w;  // the camera; a 900-wide port
        double xscale;
    };
    const Case cases[] = {{0, 900, 1},      {0.3, 900, 1},   {0.5, 900, 1},      {0.7, 900, 1},  {-0.4, 900, 1},
                          {3798.2978, 900, 1}, {12.25, 600, 1}, {7.6, 1350, 1}, {5.1, 900, 1.37}, {0.9, 777, 1}};
    frame.background = colors::black;
    for (const Case& c : cases) {
        ViewFrame v;
        v.x = c.view_x, v.y = 0, v.w = c.view_w, v.h = c.view_w * kGuiHeight / kGuiWidth;
        v.port_w = kGuiWidth, v.port_h = kGuiHeight;
        frame.views = {v};
        frame.world.clear();
        const double step = 64 * c.xscale;
        for (double x = std::floor(c.view_x / step) * step - step; x < c.view_x + c.view_w + step; x += step) {
            SpriteCmd piece;
            piece.sprite = sprite("spr_ground");
            piece.x = x, piece.y = 0;
            piece.xscale = c.xscale;
            frame.world.push_back(piece);
        }
        r->present(frame);
        const int row = 10;
        for (int x = 0; x < 900; ++x) {
            const SDL_Color p = at(x, row);
            if (p.g > 250) continue;
            ADD_FAILURE() << "a seam at column " << x << " with the camera at " << c.view_x << " (" << c.view_w
                                << " wide, pieces scaled " << c.xscale << ")";
            break;
        }
    }
}

// What lies outside the view costs no drawing, and the fill counts only the
// pixels a piece covers inside the layer, however far it is stretched.
TEST_F(HeadlessRenderer, PiecesOutsideTheViewAreLeftOut) {
    ViewFrame v;
    v.x = 1000, v.y = 0;
    frame.views = {v};
    SpriteCmd far;
    far.sprite = sprite("spr_corner");
    far.x = 100, far.y = 100;  // left of the view
    SpriteCmd seen = far;
    seen.x = 1100;
    SpriteCmd turned = far;
    turned.angle = 30;
    SpriteCmd stretched = far;
    stretched.x = 1000, stretched.y = 300;
    stretched.xscale = 1000;  // 40 000 pixels wide, 900 of them in the view
    frame.world = {far, seen, turned, rect(0, 0, 50, 50, colors::red), stretched};
    r->present(frame);
    at(0, 0);  // rasterises the frame
    const auto& s = r->last_stats();
    EXPECT_EQ(s.culled, 3);
    EXPECT_EQ(s.drawn, 2 + 1);  // the two pictures and the background
    EXPECT_NEAR(s.pixels, 900.0 * 505 + 40 * 20 + 900 * 20, 900.0);
    expect_color(110, 110, colors::red);
    expect_color(500, 310, colors::red);
}

// Over the budget, the pictures of frames gone by are released; the ones the
// current frame draws stay, and come back when drawn again.
TEST_F(HeadlessRenderer, PicturesOverTheBudgetLeaveWithTheirFrames) {
    const std::int64_t halves = 4 * 40 * 20, ground = 4 * 64 * 40;
    r->set_picture_budget(ground + halves / 2);
    SpriteCmd a;
    a.sprite = sprite("spr_halves");
    a.x = 100, a.y = 100;
    frame.gui = {a};
    r->present(frame);
    at(0, 0);
    EXPECT_EQ(r->picture_bytes(), halves);
    SpriteCmd b;
    b.sprite = sprite("spr_ground");
    frame.gui = {b};
    for (int i = 0; i < 3; ++i) {  // a few frames without the first picture
        r->present(frame);
        at(0, 0);
    }
    EXPECT_EQ(r->picture_bytes(), ground);
    expect_color(10, 10, colors::green);
    frame.gui = {a};
    r->present(frame);
    expect_color(90, 100, colors::red);
}

// A room's pictures go once the next room has shown its first second, even
// under the budget; a picture both rooms draw stays loaded, and one let go
// comes back when drawn again.
TEST_F(HeadlessRenderer, ARoomsPicturesLeaveWithIt) {
    SpriteCmd a;
    a.sprite = sprite("spr_halves");
    a.x = 100, a.y = 100;
    SpriteCmd b;
    b.sprite = sprite("spr_ground");
    frame.room = "first";
    frame.gui = {a, b};
    r->present(frame);
    at(0, 0);
    EXPECT_EQ(r->picture_count(), 2u);
    frame.room = "second";
    frame.gui = {b};
    for (int i = 0; i < PictureCache<int>::kSettleFrames + 2; ++i) {
        r->present(frame);
        at(0, 0);
    }
    EXPECT_EQ(r->picture_count(), 1u);
    EXPECT_EQ(r->picture_bytes(), 4 * 64 * 40);
    expect_color(10, 10, colors::green);
    frame.gui = {a};
    r->present(frame);
    expect_color(90, 100, colors::red);
}
