// Drawing is recorded, not performed: the core fills draw lists during the
// draw events and a backend (a window, or a software surface when headless)
// plays them. That keeps game logic in draw events independent of SDL.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sortie {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};
inline constexpr Color red{255, 0, 0};
inline constexpr Color green{0, 255, 0};
inline constexpr Color blue{0, 0, 255};
inline constexpr Color yellow{255, 255, 0};
inline constexpr Color orange{255, 160, 64};
inline constexpr Color gray{128, 128, 128};
inline constexpr Color silver{192, 192, 192};
inline constexpr Color dkgray{64, 64, 64};
// The game's palette.
inline constexpr Color sand{222, 196, 140};
inline constexpr Color olive{107, 112, 56};
inline constexpr Color steel{112, 128, 144};
inline constexpr Color sky{135, 196, 235};
}  // namespace colors

Color color_lerp(Color a, Color b, double t);

enum class Blend : std::uint8_t { Normal, Additive };
enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

// A picture (or one frame of it) placed at its origin, scaled, turned
// counter-clockwise by `angle` degrees, tinted and faded.
struct SpriteCmd {
    int sprite = -1;
    int frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;
    Color color = colors::white;
    double alpha = 1;
};

// A rectangle cut from a frame (left, top, width, height in picture pixels),
// drawn with its top-left corner at (x, y): gauges and bars use it.
struct SpritePartCmd {
    int sprite = -1;
    int frame = 0;
    double left = 0, top = 0, width = 0, height = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    Color color = colors::white;
    double alpha = 1;
};

// A picture repeated across the view (room backgrounds and layers).
struct TiledCmd {
    int sprite = -1;
    int frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    bool htile = true, vtile = false;
    Color color = colors::white;
    double alpha = 1;
};

struct TextCmd {
    int font = 0;
    std::string text;
    double x = 0, y = 0;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    Color color = colors::white;
    double alpha = 1;
    double xscale = 1, yscale = 1;
    double angle = 0;
    double wrap_width = -1;  // < 0: no wrapping
    double line_sep = -1;    // < 0: the font's own line height
};

struct LineCmd {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 1;
    Color c1 = colors::white, c2 = colors::white;  // colour at each end
    double alpha = 1;
};

// Corner colours run top-left, top-right, bottom-right, bottom-left.
struct RectCmd {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color c[4] = {colors::white, colors::white, colors::white, colors::white};
    double alpha = 1;
    bool outline = false;
};

struct CircleCmd {
    double x = 0, y = 0, r = 1;
    Color inner = colors::white, outer = colors::white;
    double alpha = 1;
    bool outline = false;
};

struct TriangleCmd {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    Color color = colors::white;
    double alpha = 1;
    bool outline = false;
};

// A whole-layer colour wash (hit flash, jamming).
struct FlashCmd {
    Color color = colors::white;
    double alpha = 1;
};

// A soft additive glow: bright at the centre, fading to nothing at radius.
struct LightCmd {
    double x = 0, y = 0, radius = 64;
    Color color = colors::white;
    double alpha = 1;
};

enum class ParticleShape : std::uint8_t {
    Pixel, Disk, Square, Line, Star, Circle, Ring, Sphere, Flare, Spark, Explosion, Cloud, Smoke, Snow
};

// One particle: a built-in shape 64 px across at scale 1.
struct ParticleCmd {
    ParticleShape shape = ParticleShape::Disk;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;
    Color color = colors::white;
    double alpha = 1;
    bool additive = false;
};

struct BlendCmd {
    Blend mode = Blend::Normal;
};

using DrawCmd = std::variant<SpriteCmd, SpritePartCmd, TiledCmd, TextCmd, LineCmd, RectCmd, CircleCmd,
                             TriangleCmd, FlashCmd, LightCmd, ParticleCmd, BlendCmd>;
using DrawList = std::vector<DrawCmd>;

// What a backend needs to show one frame.
struct ViewFrame {
    int index = 0;
    double x = 0, y = 0, w = 900, h = 505;                    // area of the room seen
    double port_x = 0, port_y = 0, port_w = 900, port_h = 505;  // where, in GUI units
    double angle = 0;
};

struct Frame {
    Color background = colors::black;
    bool draw_background = true;
    DrawList world;               // room coordinates, drawn once per visible view
    std::vector<ViewFrame> views;  // in index order; empty: one view of the room's top-left
    DrawList gui;                 // GUI coordinates, 900 x 505, drawn last over everything
    std::string room;             // the room shown: a backend lets go of what rooms left behind used
};

inline constexpr double kGuiWidth = 900;
inline constexpr double kGuiHeight = 505;

}  // namespace sortie
