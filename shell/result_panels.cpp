/*
 * Holds the kind of each panel and opens one at most once at a time.
 */
#include "shell/result_panels.hpp"

#include <array>

#include "engine/game.hpp"

namespace sortie {

namespace {

std::array<Kind, 4> panels;

}  // namespace

void set_result_panel(ResultPanel panel, Kind kind) { panels[static_cast<int>(panel)] = kind; }

Kind result_panel(ResultPanel panel) { return panels[static_cast<int>(panel)]; }

bool result_panel_up(Game& g, ResultPanel panel) {
    const Kind k = result_panel(panel);
    return k.valid() && g.exists(k);
}

Instance* open_end_panel(Game& g, ResultPanel panel) {
    Kind k = result_panel(panel);
    // The fallback comes before the test for a standing panel, so a request that falls back is
    // also refused while game over stands.
    if (!k.valid()) k = result_panel(ResultPanel::GameOver);
    if (!k.valid() || g.exists(k)) return nullptr;
    return g.create(g.view(0).x + 400, g.view(0).y + 240, k);
}

}  // namespace sortie
