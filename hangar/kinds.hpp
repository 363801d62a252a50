// The hangar's type names: its panels, buttons, counters and the ammunition shop.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

// The hangar screen.
inline constexpr std::string_view kHangarStarter        = "frosh_ui_obj";  // the hangar screen's starter
inline constexpr std::string_view kPanelRebuilder       = "creat_buy";  // remakes the shown aircraft's panel
inline constexpr std::string_view kAircraftShadow       = "shadow_air_obj";  // the shadow under the shown aircraft
inline constexpr std::string_view kNextArrow            = "back_f_obj";  // the arrow to the next aircraft
inline constexpr std::string_view kPreviousArrow        = "fro_f_obj1";  // the arrow to the previous aircraft
inline constexpr std::string_view kHangarLight          = "light_object_buy";  // a twinkling light of the hangar
inline constexpr std::string_view kAircraftBuyButton    = "buy_obj11";  // the button that buys the shown aircraft
inline constexpr std::string_view kAircraftSelectButton = "select_obj1";  // the button that flies an owned aircraft
inline constexpr std::string_view kBuyBackdrop          = "buy_bakground";  // the backdrop of the buy button
inline constexpr std::string_view kSelectBackdrop       = "selsect1_bakground";  // the backdrop of the select button
inline constexpr std::string_view kSpeedUpButton        = "upgrade_speed_obj11";  // the button that raises the flight speed
inline constexpr std::string_view kSpeedDownButton      = "upgrade_speed_down_obj111";  // the button that lowers the flight speed
inline constexpr std::string_view kCoinNotice           = "masage_coin";  // the notice that coins are short
inline constexpr std::string_view kNoticeUnderline      = "line_mass_obj";  // the bar beneath the coin notice

// The aircraft panels, one per aircraft.
inline constexpr std::string_view kF5Panel              = "buy_obj_kadr_f5";  // the Northrop F-5's panel
inline constexpr std::string_view kF4Panel              = "buy_obj_kadr_f4";  // the F-4 Phantom's panel
inline constexpr std::string_view kMirage2000Panel      = "buy_obj_kadr_migf1";  // the Mirage 2000's panel
inline constexpr std::string_view kMig29Panel           = "buy_obj_kadr_mig_29";  // the Mig-29's panel
inline constexpr std::string_view kTyphoonPanel         = "buy_obj_kadr_su_22";  // the Typhoon's panel
inline constexpr std::string_view kF14Panel             = "buy_obj_kadr_f14";  // the F-14 Tomcat's panel
inline constexpr std::string_view kJ20Panel             = "buy_obj_kadr_a10";  // the Chengdu J-20's panel
inline constexpr std::string_view kSu30Panel            = "buy_obj_kadr_f16";  // the Sukhoi Su-30's panel
inline constexpr std::string_view kF35Panel             = "buy_obj_kadr_gh";  // the F-35 Lightning's panel
inline constexpr std::string_view kCobraPanel           = "buy_obj_kadr_kobra";  // the AH-1 Cobra's panel
inline constexpr std::string_view kMi24Panel            = "buy_obj_kadr_mil24";  // the Mil Mi-24's panel

// The upgrade buttons below the panel.
inline constexpr std::string_view kBombUpgrade          = "upgrade_bomb_obj";  // the bombs' upgrade button
inline constexpr std::string_view kRocketUpgrade        = "upgrade_raket_obj";  // the rockets' upgrade button
inline constexpr std::string_view kGunUpgrade           = "upgrade_terbar_obj";  // the gun rounds' upgrade button
inline constexpr std::string_view kClusterUpgrade       = "upgrade_khosh_obj";  // the cluster bombs' upgrade button
inline constexpr std::string_view kGuidedUpgrade        = "upgrade_hdaet_obj";  // the guided missiles' upgrade button
inline constexpr std::string_view kHealthUpgrade        = "upgrade_separ_obj1";  // the health's upgrade button

// The count icons: how many of a weapon the shown aircraft carries.
inline constexpr std::string_view kBombCountIcon        = "bomb_obj_buy1";  // the bombs' count icon
inline constexpr std::string_view kRocketCountIcon      = "racet_obj_buy";  // the rockets' count icon
inline constexpr std::string_view kGunCountIcon         = "terbar_obj_buy1";  // the gun rounds' count icon
inline constexpr std::string_view kGuidedCountIcon      = "racket_hdaet_obj_buy1";  // the guided missiles' count icon
inline constexpr std::string_view kClusterCountIcon     = "bomb_khosh_obj_buy11";  // the cluster bombs' count icon

// The star indicators: the upgrade progress of one kind, or the mean of all.
inline constexpr std::string_view kBombStars            = "star1_bomb_obj";  // the bombs' upgrade progress
inline constexpr std::string_view kRocketStars          = "star1_rackt_obj";  // the rockets' upgrade progress
inline constexpr std::string_view kGunStars             = "star1_ter_obj";  // the gun rounds' upgrade progress
inline constexpr std::string_view kClusterStars         = "star1_khosh_obj";  // the cluster bombs' upgrade progress
inline constexpr std::string_view kGuidedStars          = "star1_hdaet_obj";  // the guided missiles' upgrade progress
inline constexpr std::string_view kHealthStars          = "star1_shild_obj";  // the health's upgrade progress
inline constexpr std::string_view kMeanStars            = "star1_full_obj";  // the mean of the six upgrade progresses

// The ammunition shop of the rooms where a run is prepared.
inline constexpr std::string_view kGuidedAmmoBuy        = "buy_hdaet_mo_obj1";  // buys a guided missile for the next run
inline constexpr std::string_view kClusterAmmoBuy       = "buy_bomb_khmo_obj11";  // buys a cluster bomb for the next run
inline constexpr std::string_view kBombAmmoBuy          = "buy_bomb_obj111";  // buys a bomb for the next run
inline constexpr std::string_view kRocketAmmoBuy        = "buy_raket_obj1111";  // buys a rocket for the next run
inline constexpr std::string_view kGuidedAmmoFrame      = "kadr_hdaet_mo_obj";  // the guided missiles' labelled frame
inline constexpr std::string_view kClusterAmmoFrame     = "kadr_bomb_kh_mo_obj1";  // the cluster bombs' labelled frame
inline constexpr std::string_view kBombAmmoFrame        = "kadr_bomb_mo_obj11";  // the bombs' labelled frame
inline constexpr std::string_view kRocketAmmoFrame      = "kadr_raket_obj111";  // the frame with every price and count in a row

}  // namespace sortie::kinds
