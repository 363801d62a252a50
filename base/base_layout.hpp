// The base layout text in the game: written from the editor's piece
// registry, and rebuilt into the current room, in the mode of that room.
#pragma once

#include <string>
#include <string_view>

namespace sortie {

class Game;

inline constexpr double kRebuiltDepth = 200;

// From the registry, in its order; pieces gone since they were registered
// are skipped.
std::string write_base_layout(Game& g);

struct RebuildResult {
    bool ok = false;  // false: refused whole, nothing built, a message shown
    int built = 0;
};
// Reads the whole text first: a text that the reader refuses builds nothing
// and shows why. Otherwise every piece is created at its stored place
// (its creation runs at once, in this room's mode), then takes its stored
// x scale and rests (place 0); with `register_pieces` it joins the registry.
RebuildResult rebuild_base(Game& g, std::string_view text, bool register_pieces);

}  // namespace sortie
