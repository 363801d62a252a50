// Which pieces of a pass an opaque cover hides (cover.hpp): the last piece
// that paints the whole target opaquely, in normal blending, and drawn in
// this pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/cover.hpp"

using namespace sortie;
using sortie::sdl::CoverPiece;
using sortie::sdl::last_cover;

namespace {

constexpr int kW = 900, kH = 505;

// By default a piece is opaque and drawn in this pass, so a case spells out only what keeps it
// from covering.
CoverPiece piece(double x0, double y0, double x1, double y1, bool opaque = true, bool drawn = true) {
    CoverPiece p;
    p.drawn = drawn, p.opaque = opaque;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    return p;
}
// Reaches past the target on all four sides; a cover may be larger than the target, never smaller.
const CoverPiece kWhole = piece(-10, -5, kW + 10, kH + 5);
const CoverPiece kSmall = piece(100, 100, 200, 200);
// Paints nothing itself: it switches the blending for the pieces after it, until the next switch.
CoverPiece blend(Blend mode) {
    CoverPiece p;
    p.blend_change = true, p.mode = mode;
    return p;
}

struct Case {
    std::string name;
    std::vector<CoverPiece> pieces;
    // The index of the covering piece, counting blend switches too, or nullopt when nothing may be
    // left out.
    std::optional<std::size_t> cover;
};

TEST(Cover, TheLastOpaquePieceOverTheWholeTargetHidesAllBeforeIt) {
    const Case cases[] = {
        {"nothing covers", {kSmall, piece(0, 0, kW, kH, false), kSmall}, std::nullopt},
        {"a cover in the middle", {kSmall, kSmall, kWhole, kSmall}, 2},
        {"the last of two covers", {kWhole, kSmall, kWhole, kSmall}, 2},
        {"exactly the target's size", {kSmall, piece(0, 0, kW, kH)}, 1},
        {"a pixel short of the right edge", {kSmall, piece(0, 0, kW - 1, kH)}, std::nullopt},
        {"a pixel short of the top", {kSmall, piece(0, 1, kW, kH)}, std::nullopt},
        {"see-through or faded", {kSmall, piece(0, 0, kW, kH, false)}, std::nullopt},
        {"drawn in another pass", {kSmall, piece(0, 0, kW, kH, true, false)}, std::nullopt},
        {"added to what lies under it", {kSmall, blend(Blend::Additive), kWhole, kSmall}, std::nullopt},
        {"normal blending again", {blend(Blend::Additive), kWhole, blend(Blend::Normal), kSmall, kWhole}, 4},
    };
    // In the last case the whole piece at 1 is additive and does not count; the switch at 2
    // restores normal blending, so the one at 4 covers.
    for (const Case& c : cases) EXPECT_EQ(last_cover(c.pieces, kW, kH), c.cover) << c.name;
}

}  // namespace
