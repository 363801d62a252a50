#pragma once

namespace sortie {

// The mission results' object types: win_obj1, kado_obj, game_over_plan,
// puse_kadr, play_obj, hoom_obj, buy_obj1, try_agn_obj, next_obj,
// end_leve_obj, viseo_obj and coin_reg_obj1; and the ads controller's
// revive and refill.
void register_results_types();

}  // namespace sortie
