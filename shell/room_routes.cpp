/*
 * Settles the destination first, then orders the change, so a missing room is never requested.
 */
#include "shell/room_routes.hpp"

#include "engine/game.hpp"

namespace sortie {

// May hand back `wanted` itself, so the caller's text must outlive the result.
std::string_view routed_room(Game& g, std::string_view wanted) {
    if (g.room_exists(wanted)) return wanted;
    if (g.room_exists(kMainMenuRoom)) return kMainMenuRoom;
    const auto& order = g.rooms().order();
    return order.empty() ? std::string_view() : std::string_view(order.front());
}

bool go_to_room(Game& g, std::string_view wanted) {
    std::string_view room = routed_room(g, wanted);
    return !room.empty() && g.goto_room(room);
}

}  // namespace sortie
