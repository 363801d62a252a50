/*
 * A table from piece to kind: the setter overwrites a slot, the getter returns it by value.
 */
#include "shell/online_pieces.hpp"

#include <array>

namespace sortie {

namespace {

std::array<Kind, 5> pieces;

}  // namespace

void set_online_piece(OnlinePiece piece, Kind kind) { pieces[static_cast<int>(piece)] = kind; }

Kind online_piece(OnlinePiece piece) { return pieces[static_cast<int>(piece)]; }

}  // namespace sortie
