#include "platform/sdl/soft_layer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortie::sdl {

bool soft_wide_piece(const DrawCmd& cmd) {
    const auto* p = std::get_if<ParticleCmd>(&cmd);
    // A square or a pixel fills its picture to the border, so its edges stay
    // hard however far it is grown.
    return p && !p->additive && p->shape != ParticleShape::Square && p->shape != ParticleShape::Pixel;
}

namespace {

// The same kind of piece, with the same picture, shape and colour.
bool same_kind(const DrawCmd& a, const DrawCmd& b) {
    if (a.index() != b.index()) return false;
    if (const auto* p = std::get_if<ParticleCmd>(&a)) {
        const auto& q = std::get<ParticleCmd>(b);
        return p->shape == q.shape && p->color == q.color && p->additive == q.additive;
    }
    if (const auto* p = std::get_if<SpriteCmd>(&a)) {
        const auto& q = std::get<SpriteCmd>(b);
        return p->sprite == q.sprite && p->frame == q.frame && p->color == q.color;
    }
    return false;  // nothing else goes into a soft layer
}

double alpha_of(const DrawCmd& c) {
    return std::visit(
        [](const auto& x) {
            if constexpr (requires { x.alpha; }) return x.alpha;
            else return 1.0;
        },
        c);
}

double angle_of(const DrawCmd& c) {
    return std::visit(
        [](const auto& x) {
            if constexpr (requires { x.angle; }) return x.angle;
            else return 0.0;
        },
        c);
}

}  // namespace

bool soft_layer_moved(const DrawList& was, const std::vector<ScreenBox>& was_boxes, const DrawList& now,
                      const std::vector<ScreenBox>& now_boxes, double unit) {
    if (was.size() != now.size() || was_boxes.size() != was.size() || now_boxes.size() != now.size()) return true;
    constexpr double kStep = 1.0 / 255;  // one step of an 8-bit channel
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (!same_kind(was[k], now[k])) return true;
        if (std::abs(alpha_of(was[k]) - alpha_of(now[k])) >= kStep) return true;
        const ScreenBox &a = was_boxes[k], &b = now_boxes[k];
        if (std::abs(a.x0 - b.x0) >= unit || std::abs(a.y0 - b.y0) >= unit || std::abs(a.x1 - b.x1) >= unit ||
            std::abs(a.y1 - b.y1) >= unit)
            return true;
        // A turn moves the corners by the angle times their distance from the middle.
        const double reach = std::hypot(b.x1 - b.x0, b.y1 - b.y0) / 2;
        if (std::abs(angle_of(was[k]) - angle_of(now[k])) * std::numbers::pi / 180 * reach >= unit) return true;
    }
    return false;
}

bool soft_layer_faint(const DrawList& pieces) {
    constexpr double kFaint = 1.0 / 8;
    return !pieces.empty() &&
           std::all_of(pieces.begin(), pieces.end(), [](const DrawCmd& c) { return alpha_of(c) <= kFaint; });
}

}  // namespace sortie::sdl
