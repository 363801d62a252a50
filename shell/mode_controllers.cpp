/*
 * Keeps one kind per mode in a table shared by all rooms; a mode counts as on only while an
 * instance of its kind exists in the game.
 */
#include "shell/mode_controllers.hpp"

#include <array>

#include "engine/game.hpp"

namespace sortie {

namespace {

std::array<Kind, 3> controllers;

}  // namespace

void set_mode_controller(ModeController mode, Kind kind) { controllers[static_cast<int>(mode)] = kind; }

Kind mode_controller(ModeController mode) { return controllers[static_cast<int>(mode)]; }

Instance* mode_controller_in(Game& g, ModeController mode) {
    const Kind k = mode_controller(mode);
    // An unset kind is never passed to the game.
    return k.valid() ? g.first(k) : nullptr;
}

bool in_mode(Game& g, ModeController mode) {
    const Kind k = mode_controller(mode);
    return k.valid() && g.exists(k);
}

}  // namespace sortie
