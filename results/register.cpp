#include "results/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "results/game_over_plan.hpp"
#include "results/kado_obj.hpp"
#include "results/puse_kadr.hpp"
#include "results/result_buttons.hpp"
#include "results/results_common.hpp"
#include "results/results_globals.hpp"
#include "results/win_obj1.hpp"

namespace sortie {

void register_results_types() {
    auto& r = TypeRegistry::get();
    r.add<WinObj1>("win_obj1").depth(kOverlayDepth);
    r.add<GameOverPlan>("game_over_plan").depth(kOverlayDepth);
    r.add<PuseKadr>("puse_kadr").depth(kOverlayDepth);
    r.add<KadoObj>("kado_obj").sprite("kado_gift_sp").depth(kButtonDepth);
    r.add<PlayObj>("play_obj").depth(kButtonDepth);
    for (const auto& row : kResultButtons) r.add<ResultButton>(row.type).row(&row).depth(kButtonDepth);
    r.add<EndLeveObj>("end_leve_obj");
    register_results_globals();
}

void register_results_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    globals().add("tamere", &tamere);
    globals().add("timeeeer", &timeeeer);
}

}  // namespace sortie
