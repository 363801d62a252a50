#include "base/base_layout.hpp"

#include "base/base_globals.hpp"
#include "base/base_rooms.hpp"
#include "engine/game.hpp"
#include "flight/flight_support.hpp"
#include "net/base_layout_text.hpp"

namespace sortie {

std::string write_base_layout(Game& g) {
    std::string text;
    if (!mpObjects) return text;
    for (const auto& [key, id] : *mpObjects) {
        Instance* piece = g.find_id(id);
        if (!piece || !piece->exists()) continue;
        // Only what the reader takes back is ever written.
        const net::PieceKind* kind = net::find_piece_kind(piece->type_name());
        if (!kind) continue;
        net::append_layout_record(text, kind->type, piece->x, piece->y, piece->image_xscale);
    }
    return text;
}

RebuildResult rebuild_base(Game& g, std::string_view text, bool register_pieces) {
    RebuildResult result;
    // Layouts come from other players through the server: one bad record and
    // the whole text is refused, rather than rebuilding what is left of it.
    const net::LayoutRead read = net::read_layout(text);
    if (!read.ok) {
        base_message(g, read.message);
        return result;
    }
    for (const net::LayoutPiece& p : read.pieces) {
        const Kind kind(p.kind->type);
        // The base's drawing order first; a piece's creation may set its own.
        Instance* piece = g.create_at_depth(p.x, p.y, kRebuiltDepth, kind);
        if (!piece || !piece->exists()) continue;
        piece->image_xscale = p.xscale;
        set_field_of(*piece, "place", 0);
        if (register_pieces) {
            if (!mpObjects) mpObjects.emplace();
            (*mpObjects)[piece->id()] = piece->id();
        }
        ++result.built;
    }
    result.ok = true;
    return result;
}

}  // namespace sortie
