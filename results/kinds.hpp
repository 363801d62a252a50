// The results' type names: the panels that end a flight.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

inline constexpr std::string_view kWonPanel          = "win_obj1";  // the won panel
inline constexpr std::string_view kGameOverPanel     = "game_over_plan";  // the game-over panel
inline constexpr std::string_view kPausePanel        = "puse_kadr";  // the pause panel
inline constexpr std::string_view kContinueCountdown = "viseo_obj";  // the continue panel: the video revive and its countdown
inline constexpr std::string_view kCoinRevive        = "coin_reg_obj1";  // the continue panel's revive for coins
inline constexpr std::string_view kCountdownText     = "time_draw_obj";  // the seconds left to continue, drawn
inline constexpr std::string_view kRewardGift        = "kado_obj";  // the gift a won level gives

// The panels' buttons.
inline constexpr std::string_view kResumeButton      = "play_obj";  // the pause panel's resume button
inline constexpr std::string_view kPanelHomeButton   = "hoom_obj";  // the panels' home button
inline constexpr std::string_view kPanelShopButton   = "buy_obj1";  // the panels' shop button
inline constexpr std::string_view kPanelRetryButton  = "try_agn_obj";  // the panels' retry button
inline constexpr std::string_view kPanelNextButton   = "next_obj";  // the panels' next-level button
inline constexpr std::string_view kEndMissionButton  = "end_leve_obj";  // the flight screen's end-mission button

}  // namespace sortie::kinds
