#include "server/base_layout.hpp"

#include "net/base_layout_text.hpp"
#include "server/base_catalogue.hpp"

namespace sortie::server {

LayoutVerdict check_base_layout(std::string_view text) {
    LayoutVerdict v;
    // The same reader the game rebuilds bases with: what it would refuse is
    // never stored.
    const net::LayoutRead read = net::read_layout(text);
    if (!read.ok) {
        v.reason = read.message;
        return v;
    }
    int main_items = 0, counted = 0;
    for (const net::LayoutPiece& p : read.pieces) {
        if (p.kind->family == PieceFamily::main_item) ++main_items;
        if (p.kind->counted_in_editor) ++counted;
        v.level_city += p.kind->level_points;
        v.price += p.kind->price;
        ++v.pieces;
    }
    // The editor itself refuses such bases; one that arrives anyway would give
    // its attacker a war with nothing to destroy.
    if (main_items < 1) {
        v.reason = "no main item";
        return v;
    }
    if (counted <= 4) {
        v.reason = "four or fewer counted pieces";
        return v;
    }
    v.ok = true;
    return v;
}

}  // namespace sortie::server
