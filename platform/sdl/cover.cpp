/*
 * Walks a pass in draw order under the blend mode in force and keeps the latest full cover.
 */
#include "platform/sdl/cover.hpp"

namespace sortie::sdl {

std::optional<std::size_t> last_cover(const std::vector<CoverPiece>& pieces, int w, int h) {
    std::optional<std::size_t> last;
    Blend blend = Blend::Normal;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const CoverPiece& p = pieces[k];
        if (p.blend_change) {
            blend = p.mode;
            continue;
        }
        // Overshoot counts: -2 to 902 covers 900 wide, 1 to 900 does not.
        if (p.drawn && p.opaque && blend == Blend::Normal && p.x0 <= 0 && p.y0 <= 0 && p.x1 >= w && p.y1 >= h)
            last = k;
    }
    return last;
}

}  // namespace sortie::sdl
