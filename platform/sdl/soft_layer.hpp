// Soft layers (soft_layer.hpp): the rule that lets a run of wide, soft
// pieces (haze, cloud banks, mist) be drawn into a picture of their own at
// half the room picture's resolution and kept there until they have moved
// by a pixel of it. SDL-free, so the rule is tested without a screen.
#pragma once

#include <vector>

#include "engine/draw.hpp"

namespace sortie::sdl {

// Where a piece lands on screen, in GUI units, before its view cuts it.
struct ScreenBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Whether a piece that covers a wide part of its view may go into a soft
// layer: a particle whose shape fades out inside its 64-pixel picture (grown
// that wide, its edges are already blurred over several GUI units), drawn
// in normal blending.
bool soft_wide_piece(const DrawCmd& cmd);

// Whether a soft layer drawn from `was` (pieces and their screen boxes) at
// `unit` GUI units a pixel would look different drawn from `now`: another
// piece, picture, colour or shape, an opacity changed by a step of the
// 8-bit colour, or an edge or a turn that moved by a pixel of the layer.
// Slow drifts add up: `was` is what the layer was drawn from, not the frame
// before.
bool soft_layer_moved(const DrawList& was, const std::vector<ScreenBox>& was_boxes, const DrawList& now,
                      const std::vector<ScreenBox>& now_boxes, double unit);

// Whether a layer drawn from `pieces` may be grown into the room picture
// pixel for pixel instead of smoothed: each of its pieces covers a third of
// the view or more and fades out over much of that, so at an eighth of full
// opacity or less neighbouring pixels of the layer differ by well under a
// step of 8-bit colour and no smoothing can show. Smoothing costs a driver
// that draws on the CPU twice as much a pixel.
bool soft_layer_faint(const DrawList& pieces);

}  // namespace sortie::sdl
