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
inline constexpr std::string_view kLoadingSplash     = "load_obj_splash";  // the loading splash of the first room
inline constexpr std::string_view kVersionCheck      = "version_google";  // asks whether a newer build is out
inline constexpr std::string_view kOfflineGuard      = "enternt_chik";  // sends the player home when the connection is gone
inline constexpr std::string_view kMissionStartReset = "load_obj";  // puts the flight's flags back and reads the loadout again as a room starts
inline constexpr std::string_view kScrollBar         = "obj_bar";  // the bar of a scrolled list
inline constexpr std::string_view kNumberPlate       = "obj_card";  // a number on a small plate
inline constexpr std::string_view kAvatarRow         = "object365";  // a row of the first avatar pictures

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

// The ways back and the menu's extras.
inline constexpr std::string_view kBackButton        = "back_obj_ui";  // the back button
inline constexpr std::string_view kGuiHomeButton     = "click_back";  // the home button drawn over the screen
inline constexpr std::string_view kCoinButton        = "coin_obj_ui1";  // the coin button
inline constexpr std::string_view kRateGameStar      = "star_rej";  // the star that asks for a rating
inline constexpr std::string_view kPhotoLink         = "object825";  // the link to the photo page
inline constexpr std::string_view kPhotoStudioLink   = "object82511055";  // the link to the photo studio page
inline constexpr std::string_view kMicroblogLink     = "object8251";  // the link to the microblog
inline constexpr std::string_view kWebLink           = "insta_abut1";  // the link to the web site

// The menu's scenery.
inline constexpr std::string_view kMenuSky           = "sky_m_ui";  // the menu's sky
inline constexpr std::string_view kShowcaseAircraft  = "air_m_ui";  // the aircraft shown on the menu
inline constexpr std::string_view kMenuCloud         = "clud_ob";  // a cloud of the menu
inline constexpr std::string_view kTwinklingStar     = "particl_stor";  // a twinkling star of the menu
inline constexpr std::string_view kDriftingFog       = "cloud_part_main";  // the fog drifting over the menu
inline constexpr std::string_view kRadialFlash       = "fx_rad_obj";  // a radial flash that plays once
inline constexpr std::string_view kSkyShowcase       = "object525";  // draws the sky layers and the showcase aircraft
inline constexpr std::string_view kMenuTunes         = "sound_playe";  // the menu's tunes
inline constexpr std::string_view kAmbientSound      = "sound_paly_obj";  // one ambient sound of the menu
inline constexpr std::string_view kTurningEarth      = "rotate_erth";  // the earth turning
inline constexpr std::string_view kLightning         = "fx_rad_obj2";  // the lightning with its thunder
inline constexpr std::string_view kScanLineLeft      = "line_move_ui";  // the scan line that sweeps the menu's left side
inline constexpr std::string_view kScanLineRight     = "line_move_ui2";  // the scan line that sweeps the menu's right side
inline constexpr std::string_view kTetheredMarker    = "Object982";  // a marker tied by a line to a fixed point
inline constexpr std::string_view kBlinker           = "object401";  // a light that blinks without pause
inline constexpr std::string_view kPulsingLight      = "light_up_obj";  // a light that comes and goes
inline constexpr std::string_view kMenuConsole       = "object647";  // the menu's radar console
inline constexpr std::string_view kMenuSight         = "object712";  // the menu's gun sight picture
inline constexpr std::string_view kMenuFadeIn        = "fead_in";  // the fade in front of the showcase aircraft
inline constexpr std::string_view kMenuFadeDown      = "fead_down";  // the lower fade
inline constexpr std::string_view kMenuPilot         = "character_pilot_min";  // the menu's pilot figure
inline constexpr std::string_view kSparkCurtain      = "partic_oo";  // a curtain of rising sparks

}  // namespace sortie::kinds
