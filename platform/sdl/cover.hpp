// Opaque covers (cover.hpp): a piece that paints every pixel of its target
// with opaque colour at full opacity, in normal blending (a stretched sky,
// a full-screen panel or fade at its end), hides the background and every
// piece drawn into that target before it, so those are not drawn at all:
// on a driver that rasterises on the CPU each of them costs its fill
// whether it shows or not. SDL-free, so the rule is tested without a screen.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/draw.hpp"

namespace sortie::sdl {

// One entry of a pass's draw list, as the cover rule sees it.
struct CoverPiece {
    bool blend_change = false;  // a change of blending, to `mode`
    Blend mode = Blend::Normal;
    bool drawn = false;         // drawn in this pass (not skipped, not drawn elsewhere)
    bool opaque = false;        // every pixel it paints opaque, at full opacity, unturned
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // where it lands, in target pixels
};

// The last piece of the pass that hides a w x h target (nothing drawn
// before it shows, nor the background); nullopt if none does. Each pass
// starts in normal blending; an additive piece adds to what lies under it
// and hides nothing.
std::optional<std::size_t> last_cover(const std::vector<CoverPiece>& pieces, int w, int h);

}  // namespace sortie::sdl
