// The shell's type names.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

inline constexpr std::string_view kAdsController = "o_control";  // the ads controller

// The screens' machinery.
inline constexpr std::string_view kLoadingOverlay    = "load_plase";  // the loading overlay over a room being left
inline constexpr std::string_view kStateLoader       = "room_look";  // reads the saved state when a room opens
inline constexpr std::string_view kKineticScroller   = "list_scrool_p";  // the scroller of a list
inline constexpr std::string_view kScrollSlider      = "obj_slider";  // the slider of a scrolled list
inline constexpr std::string_view kProfileRow        = "obj_profile";  // a row of a scrolled list
inline constexpr std::string_view kAnimatedLogo      = "logo_sp1";  // the game's animated logo

// The main menu and its panels.
inline constexpr std::string_view kPlayButton        = "play_obj_min";  // the main menu's play button
inline constexpr std::string_view kShopButton        = "shell_obj_min";  // the main menu's shop button
inline constexpr std::string_view kLeaderboardButton = "best_score_obj";  // the main menu's leaderboard button
inline constexpr std::string_view kSettingsButton    = "stting_obj";  // the main menu's settings button
inline constexpr std::string_view kAboutButton       = "abuit_obj_min";  // the main menu's about button
inline constexpr std::string_view kFreeCoinsButton   = "arownd_object";  // the free-coins button
inline constexpr std::string_view kAboutPanel        = "abut_panl";  // the about panel
inline constexpr std::string_view kSettingsPanel     = "stting_panel";  // the settings panel
inline constexpr std::string_view kSettingsClose     = "exit_obj";  // the settings panel's close button
inline constexpr std::string_view kSoundBar          = "on_off_sound";  // the sound volume's bar
inline constexpr std::string_view kMusicBar          = "on_off_music";  // the music volume's bar
inline constexpr std::string_view kSoundKnob         = "sound_center1";  // the sound volume's knob
inline constexpr std::string_view kMusicKnob         = "music_center11";  // the music volume's knob
inline constexpr std::string_view kSoundSwitch       = "sound_off_obj1";  // the sound's on-off switch
inline constexpr std::string_view kMusicSwitch       = "music_on_off_obj";  // the music's on-off switch
inline constexpr std::string_view kTargetSwitch      = "on_off_target";  // the switch that shows the targets
inline constexpr std::string_view kZoomSwitch        = "zoom_target_vis";  // the switch that zooms on the targets

// The menu's scenery.
inline constexpr std::string_view kMenuSky           = "sky_m_ui";  // the menu's sky
inline constexpr std::string_view kShowcaseAircraft  = "air_m_ui";  // the aircraft shown on the menu
inline constexpr std::string_view kMenuCloud         = "clud_ob";  // a cloud of the menu
inline constexpr std::string_view kTwinklingStar     = "particl_stor";  // a twinkling star of the menu
inline constexpr std::string_view kDriftingFog       = "cloud_part_main";  // the fog drifting over the menu
inline constexpr std::string_view kRadialFlash       = "fx_rad_obj";  // a radial flash that plays once

}  // namespace sortie::kinds
