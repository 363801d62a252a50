#include "results/war_result.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "flight/flight_globals.hpp"

namespace sortie {
namespace {

constexpr int kStickers = 19;

// The chosen sticker, 1 to 19; 0 for none or for anything else.
double chosen_sticker() {
    const auto v = globals().get("sticker_number_select");
    if (!v || !v->is_numeric()) return 0;
    const double d = v->number();
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > kStickers) return 0;
    return d;
}

}  // namespace

void settle_war_victory(Game& g) {
    end_current_war(g, WarEnd::Won, padash_gameover, chosen_sticker());
    war_won_pending = 0;
}

}  // namespace sortie
