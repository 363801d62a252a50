#pragma once

namespace sortie {

// The mission results' object types: win_obj1, kado_obj, game_over_plan,
// puse_kadr, play_obj, hoom_obj, buy_obj1, try_agn_obj, next_obj and
// end_leve_obj.
void register_results_types();

}  // namespace sortie
