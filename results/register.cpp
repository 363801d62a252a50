#include "results/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/o_control.hpp"
#include "results/countdown_text.hpp"
#include "results/game_over_plan.hpp"
#include "results/kado_obj.hpp"
#include "results/kinds.hpp"
#include "results/puse_kadr.hpp"
#include "results/result_buttons.hpp"
#include "results/results_common.hpp"
#include "results/results_globals.hpp"
#include "results/revive.hpp"
#include "results/viseo_obj.hpp"
#include "results/war_result.hpp"
#include "results/win_obj1.hpp"

namespace sortie {

void register_results_types() {
    auto& r = TypeRegistry::get();
    r.add<WinObj1>(kinds::kWonPanel).depth(kOverlayDepth);
    r.add<GameOverPlan>(kinds::kGameOverPanel).depth(kOverlayDepth);
    r.add<PuseKadr>("puse_kadr").depth(kOverlayDepth);
    r.add<KadoObj>("kado_obj").sprite("kado_gift_sp").depth(kButtonDepth);
    r.add<PlayObj>("play_obj").depth(kButtonDepth);
    for (const auto& row : kResultButtons) r.add<ResultButton>(row.type).row(&row).depth(kButtonDepth);
    r.add<EndLeveObj>("end_leve_obj");
    r.add<CountdownText>("time_draw_obj");
    r.add<ViseoObj>("viseo_obj").sprite("continue_video_sp").depth(kContinueDepth);
    r.add<CoinRegObj1>("coin_reg_obj1").sprite("continue_coins_sp").depth(kContinueDepth);
    // The ads controller grants the video revive and the video repair.
    set_grant_action(VideoGrant::Revive, [](Game& g) { revive_aircraft(g, ReviveBy::Video); });
    set_grant_action(VideoGrant::Refill, &refill_aircraft);
    register_results_globals();
}

void register_results_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    globals().add("tamere", &tamere);
    globals().add("timeeeer", &timeeeer);
    globals().add("war_won_pending", &war_won_pending);
}

}  // namespace sortie
