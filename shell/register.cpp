/*
 * Fills two registries: object types with their default sprite, depth and flags, and globals by
 * name and address. Each add is followed by chained calls that set properties of the type just
 * added. Where one class serves several kinds, a table row or the kind itself tells them apart.
 * Scenery and scroll widgets are added by functions of their own, called from here.
 */
#include "shell/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/ads_controller.hpp"
#include "shell/back_nav.hpp"
#include "shell/kinds.hpp"
#include "shell/main_menu.hpp"
#include "shell/menu_scenery.hpp"
#include "shell/mission_loadout.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/scroll_list.hpp"
#include "shell/scroll_widgets.hpp"
#include "shell/settings_panel.hpp"
#include "shell/shell_globals.hpp"
#include "shell/startup.hpp"
#include "shell/state_loader.hpp"

namespace sortie {

void register_shell_types() {
    auto& r = TypeRegistry::get();
    r.add<StateLoader>(kinds::kStateLoader).visible(false);
    // Draws nothing: all its work happens once, in on_create.
    r.add<MissionStartReset>(kinds::kMissionStartReset).visible(false);
    register_menu_scenery_types();
    register_scroll_widget_types();
    // Made in the first room, it lives for the whole run.
    r.add<AdsController>(kinds::kAdsController).visible(false).persistent(true);
    r.add<FreeCoinsButton>(kinds::kFreeCoinsButton).sprite("free_coins_sp").depth(FreeCoinsButton::kDepth);
    r.add<AnimatedLogo>(kinds::kAnimatedLogo).sprite("logo_sp1");
    r.add<LoadingSplash>(kinds::kLoadingSplash).sprite("splash_sp");
    // Persistent, so it outlasts the room that made it; the offline guard below is not and has to
    // be placed again wherever it is wanted.
    r.add<VersionCheck>(kinds::kVersionCheck).visible(false).persistent(true);
    r.add<OfflineGuard>(kinds::kOfflineGuard).visible(false);
    // In front of every other GUI drawing: it covers the wait.
    r.add<LoadingOverlay>(kinds::kLoadingOverlay).depth(-100000);

    // The main menu.
    r.add<PlayButton>(kinds::kPlayButton).sprite("menu_play_sp").depth(kMenuDepth);
    r.add<ShopButton>(kinds::kShopButton).sprite("menu_shop_sp").depth(kMenuDepth);
    r.add<LeaderboardButton>(kinds::kLeaderboardButton).sprite("menu_leader_sp").depth(kMenuDepth);
    r.add<SettingsButton>(kinds::kSettingsButton).sprite("menu_settings_sp").depth(kMenuDepth);
    r.add<AboutButton>(kinds::kAboutButton).sprite("menu_about_sp").depth(kMenuDepth);
    r.add<AboutPanel>(kinds::kAboutPanel).sprite("about_panel_sp").depth(AboutPanel::kDepth);
    // Ways home and the menu's extras.
    r.add<BackButton>(kinds::kBackButton).sprite("back_button_sp").depth(kMenuDepth);
    // Takes no sprite or depth here, so both keep the registry's defaults.
    r.add<HomeButton>(kinds::kGuiHomeButton);
    r.add<CoinButton>(kinds::kCoinButton).sprite("coin_button_sp").depth(kMenuDepth);
    r.add<RateGameStar>(kinds::kRateGameStar).sprite("rate_star_sp").depth(RateGameStar::kDepth);
    // The loop variable must stay a reference: the type is handed the row's address, and a copy
    // would be gone after each pass, leaving that pointer dangling.
    for (const auto& row : kLinkButtons) r.add<LinkButton>(row.type).sprite(row.sprite).row(&row).depth(kMenuDepth);
    // The settings panel and its controls.
    r.add<MainSettingsPanel>(kinds::kSettingsPanel).sprite("settings_panel_sp").depth(kPanelDepth);
    // One class serves both switches, and the row says which volume is meant: row 0 for sound, row
    // 1 for music. Reordering kVolumes would swap them.
    r.add<VolumeSwitch>(kinds::kSoundSwitch).sprite("sound_switch_sp").row(&kVolumes[0]).depth(kControlDepth);
    r.add<VolumeSwitch>(kinds::kMusicSwitch).sprite("music_switch_sp").row(&kVolumes[1]).depth(kControlDepth);
    // Bars and knobs get no row; the two of each differ only by kind.
    r.add<VolumeBar>(kinds::kSoundBar).sprite("volume_bar_sp").depth(kControlDepth);
    r.add<VolumeBar>(kinds::kMusicBar).sprite("volume_bar_sp").depth(kControlDepth);
    r.add<VolumeKnob>(kinds::kSoundKnob).sprite("volume_knob_sp").depth(kKnobDepth);
    r.add<VolumeKnob>(kinds::kMusicKnob).sprite("volume_knob_sp").depth(kKnobDepth);
    r.add<FlagSwitch>(kinds::kTargetSwitch).sprite("target_switch_sp").row(&kFlagSwitches[0]).depth(kControlDepth);
    r.add<FlagSwitch>(kinds::kZoomSwitch).sprite("zoom_switch_sp").row(&kFlagSwitches[1]).depth(kControlDepth);
    r.add<SettingsCloseButton>(kinds::kSettingsClose).sprite("close_button_sp").depth(kControlDepth);
    // Kinetic scroll lists.
    r.add<KineticScroller>(kinds::kKineticScroller);
}

void register_shell_globals() {
    // Set on the first call, so later calls return before adding any name twice.
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
    // A global added to the save-fed list reaches the dump without a change here.
    for (const auto& g : save_fed_globals()) reg.add(g.name, g.global);

// Makes the name from the variable itself, so G(kado) becomes {"kado", &kado} and renaming a
// variable also renames its entry in the dump.
#define G(g) {#g, &g}
    const std::pair<const char*, double*> resets[] = {
        G(a_tank_des), G(a_car_des), G(a_shipe_des), G(a_air_des),
        G(a_us_missle_des), G(a_truck_des), G(a_human_des), G(a_helecop_des),
        G(coin_give), G(no_anim), G(kado), G(bomb_fader), G(hilecopter_truee), G(stting_open), G(tekan),
        G(tekup), G(number_tikup), G(inactive), G(invent_view), G(hack_danger),
    };
#undef G
    for (auto [name, v] : resets) reg.add(name, v);
    reg.add("rev_coin", &rev_coin);
    reg.add("version_no", &version_no);
    reg.add("darajeh_on", &darajeh_on);
}

}  // namespace sortie
