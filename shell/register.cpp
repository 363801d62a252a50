#include "shell/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/back_nav.hpp"
#include "shell/kinds.hpp"
#include "shell/load_obj.hpp"
#include "shell/main_menu.hpp"
#include "shell/menu_scenery.hpp"
#include "shell/o_control.hpp"
#include "shell/room_look.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/scroll_list.hpp"
#include "shell/scroll_widgets.hpp"
#include "shell/settings_panel.hpp"
#include "shell/shell_globals.hpp"
#include "shell/startup.hpp"

namespace sortie {

void register_shell_types() {
    auto& r = TypeRegistry::get();
    r.add<RoomLook>("room_look").visible(false);
    r.add<LoadObj>("load_obj").visible(false);
    register_menu_scenery_types();
    register_scroll_widget_types();
    // Made in the first room, it lives for the whole run.
    r.add<OControl>(kinds::kAdsController).visible(false).persistent(true);
    r.add<ArowndObject>("arownd_object").sprite("free_coins_sp").depth(ArowndObject::kDepth);
    r.add<LogoSp1>("logo_sp1").sprite("logo_sp1");
    r.add<LoadObjSplash>("load_obj_splash").sprite("splash_sp");
    r.add<VersionGoogle>("version_google").visible(false).persistent(true);
    r.add<EnterntChik>("enternt_chik").visible(false);
    // In front of every other GUI drawing: it covers the wait.
    r.add<LoadPlase>("load_plase").depth(-100000);

    // The main menu.
    r.add<PlayObjMin>("play_obj_min").sprite("menu_play_sp").depth(kMenuDepth);
    r.add<ShellObjMin>("shell_obj_min").sprite("menu_shop_sp").depth(kMenuDepth);
    r.add<BestScoreObj>("best_score_obj").sprite("menu_leader_sp").depth(kMenuDepth);
    r.add<SttingObj>("stting_obj").sprite("menu_settings_sp").depth(kMenuDepth);
    r.add<AbuitObjMin>("abuit_obj_min").sprite("menu_about_sp").depth(kMenuDepth);
    r.add<AbutPanl>("abut_panl").sprite("about_panel_sp").depth(AbutPanl::kDepth);
    // Ways home and the menu's extras.
    r.add<BackObjUi>("back_obj_ui").sprite("back_button_sp").depth(kMenuDepth);
    r.add<ClickBack>("click_back");
    r.add<CoinObjUi1>("coin_obj_ui1").sprite("coin_button_sp").depth(kMenuDepth);
    r.add<StarRej>("star_rej").sprite("rate_star_sp").depth(StarRej::kDepth);
    for (const auto& row : kLinkButtons) r.add<LinkButton>(row.type).sprite(row.sprite).row(&row).depth(kMenuDepth);
    // The settings panel and its controls.
    r.add<SttingPanel>("stting_panel").sprite("settings_panel_sp").depth(kPanelDepth);
    r.add<VolumeSwitch>("sound_off_obj1").sprite("sound_switch_sp").row(&kVolumes[0]).depth(kControlDepth);
    r.add<VolumeSwitch>("music_on_off_obj").sprite("music_switch_sp").row(&kVolumes[1]).depth(kControlDepth);
    r.add<VolumeBar>("on_off_sound").sprite("volume_bar_sp").depth(kControlDepth);
    r.add<VolumeBar>("on_off_music").sprite("volume_bar_sp").depth(kControlDepth);
    r.add<VolumeKnob>("sound_center1").sprite("volume_knob_sp").depth(kKnobDepth);
    r.add<VolumeKnob>("music_center11").sprite("volume_knob_sp").depth(kKnobDepth);
    r.add<FlagSwitch>("on_off_target").sprite("target_switch_sp").row(&kFlagSwitches[0]).depth(kControlDepth);
    r.add<FlagSwitch>("zoom_target_vis").sprite("zoom_switch_sp").row(&kFlagSwitches[1]).depth(kControlDepth);
    r.add<ExitObj>("exit_obj").sprite("close_button_sp").depth(kControlDepth);
    // Kinetic scroll lists.
    r.add<ListScroolP>("list_scrool_p");
}

void register_shell_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
    for (const auto& g : save_fed_globals()) reg.add(g.name, g.global);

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
