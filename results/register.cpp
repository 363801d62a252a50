/*
 * Ties the results' classes to the names they are created by and hooks them into the shell.
 * register_results_types fills the type registry, names the panels the shell opens, hands the ads
 * controller its two grant actions and last adds the results' globals.
 */
#include "results/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "results/continue_countdown.hpp"
#include "results/countdown_text.hpp"
#include "results/game_over_panel.hpp"
#include "results/kinds.hpp"
#include "results/level_reward_gift.hpp"
#include "results/pause_panel.hpp"
#include "results/result_buttons.hpp"
#include "results/results_common.hpp"
#include "results/results_globals.hpp"
#include "results/revive.hpp"
#include "results/war_result.hpp"
#include "results/won_screen.hpp"
#include "shell/ads_controller.hpp"
#include "shell/result_panels.hpp"

namespace sortie {

void register_results_types() {
    auto& r = TypeRegistry::get();
    r.add<MissionWonScreen>(kinds::kWonPanel).depth(kOverlayDepth);
    r.add<GameOverPanel>(kinds::kGameOverPanel).depth(kOverlayDepth);
    r.add<PausePanel>(kinds::kPausePanel).depth(kOverlayDepth);
    r.add<LevelRewardGift>(kinds::kRewardGift).sprite("kado_gift_sp").depth(kButtonDepth);
    r.add<ResumeButton>(kinds::kResumeButton).depth(kButtonDepth);
    // The rows are taken by reference, so &row is the table's own element, which
    // ResultButton::row() reads later; a loop copy's address would dangle.
    for (const auto& row : kResultButtons) r.add<ResultButton>(row.type).row(&row).depth(kButtonDepth);
    r.add<EndMissionButton>(kinds::kEndMissionButton);
    r.add<CountdownText>(kinds::kCountdownText);
    r.add<ContinueCountdown>(kinds::kContinueCountdown).sprite("continue_video_sp").depth(kContinueDepth);
    r.add<CoinRevive>(kinds::kCoinRevive).sprite("continue_coins_sp").depth(kContinueDepth);
    // The fight and the flying open these panels through the shell.
    set_result_panel(ResultPanel::Won, kinds::kWonPanel);
    set_result_panel(ResultPanel::GameOver, kinds::kGameOverPanel);
    set_result_panel(ResultPanel::Continue, kinds::kContinueCountdown);
    set_result_panel(ResultPanel::Pause, kinds::kPausePanel);
    // The ads controller grants the video revive and the video repair.
    set_grant_action(VideoGrant::Revive, [](Game& g) { revive_aircraft(g, ReviveBy::Video); });
    // Its signature already fits, while revive_aircraft needed the lambda to fix its second
    // argument, ReviveBy::Video.
    set_grant_action(VideoGrant::Refill, &refill_aircraft);
    register_results_globals();
}

void register_results_globals() {
    // The flag makes a second call return early, so the three names are added once however often
    // registration runs.
    static bool done = false;
    if (done) return;
    done = true;
    globals().add("tamere", &tamere);
    globals().add("timeeeer", &timeeeer);
    globals().add("war_won_pending", &war_won_pending);
}

}  // namespace sortie
