#pragma once
// The base layout text: one record per piece, "type:x:y:xscale:*", records
// back to back. The game writes it from the editor and rebuilds bases from
// it; the server checks it before storing it and handing it to other
// players. Both use this one reader, with the catalogue's limits.

#include <string>
#include <string_view>
#include <vector>

#include "net/base_catalogue.hpp"

namespace sortie::net {

struct LayoutPiece {
    const PieceKind* kind = nullptr;
    double x = 0, y = 0, xscale = 1;
};

struct LayoutRead {
    bool ok = false;
    std::string message;  // why the whole text was refused, for the player
    std::vector<LayoutPiece> pieces;
};

// A number as the layout stores it: an integer bare, anything else with
// exactly two decimals, rounded.
std::string layout_number(double v);

// Appends one record.
void append_layout_record(std::string& text, std::string_view type, double x, double y, double xscale);

std::string write_layout(const std::vector<LayoutPiece>& pieces);

// A text from another player's device is refused whole, with a message,
// when any record is malformed, names a type outside the catalogue, holds a
// number that is not a plain finite decimal or lies outside the base room
// (a main item within the room itself, the others within a margin),
// or when the base holds more of a kind than its slot sells, more than one
// symbol or more pieces than the catalogue can fill. The empty text is an
// empty base.
LayoutRead read_layout(std::string_view text);

}  // namespace sortie::net
