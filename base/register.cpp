#include "base/register.hpp"

#include "base/base_camera.hpp"
#include "base/base_globals.hpp"
#include "base/base_save.hpp"
#include "base/catalogue_slots.hpp"
#include "base/catalogue_tabs.hpp"
#include "base/defences.hpp"
#include "base/editor_frame.hpp"
#include "base/hub_buttons.hpp"
#include "base/piece_common.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/ads_controller.hpp"

namespace sortie {

namespace {
// clang-format off
constexpr HubBaseRow kEditRow{"edet_city_sp", "manov_sp", "draw_ui_edet"};
constexpr HubBaseRow kPracticeRow{"manov_sp2", "manov_sp", "draw_ui_manovr"};
constexpr HubVideoRow kEditVideo{"edit_cite_obj", -1};
constexpr HubVideoRow kPracticeVideo{"manovr_cite_obj", -2};
// clang-format on
}  // namespace

void register_base_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
#define G(g) reg.add(#g, &g)
    G(save_item); G(save_item_temp); G(levelup); G(nmad_ok); G(selected_obj);
    G(main_select); G(def_select); G(asset_select); G(nmad_ass); G(other_ass); G(parchm_ass);
#undef G
}

void register_base_editor_types() {
    auto& r = TypeRegistry::get();
    // The editor's frame: the panel behind the catalogue, the rest in front.
    r.add<EditorPanel>("ui_draq_obj_plan").depth(1000);
    r.add<EditorTopBar>("ui_draq_obj_plan_up").depth(-100);
    r.add<TrashZone>("delet_obj_n").depth(-200);
    r.add<EditorBackButton>("ui_draq_obj_back").depth(-300);
    r.add<BaseSaveButton>("ui_draq_obj_save").depth(-300);
    r.add<BaseSaveLate>("base_save_late").visible(false).persistent(true);
    // The loaders outlive the room they are made in.
    r.add<BaseEditLoader>("draw_ui_edet").visible(false).persistent(true);
    r.add<BasePracticeLoader>("draw_ui_manovr").visible(false).persistent(true);
    // A watched video opens them through the ads controller.
    set_grant_object(GrantObject::EditLoader, Kind::find("draw_ui_edet"));
    set_grant_object(GrantObject::PracticeLoader, Kind::find("draw_ui_manovr"));
    // The hub's base buttons.
    r.add<CreateBaseButton>("creat_cite_obj").sprite("creat_city_sp").depth(-50);
    r.add<HubBaseButton>("edit_cite_obj").sprite("manov_sp").depth(-50).row(&kEditRow);
    r.add<HubBaseButton>("manovr_cite_obj").sprite("manov_sp").depth(-50).row(&kPracticeRow);
    r.add<HubVideoButton>("ads_cite_ob").sprite("ads_base_sp").depth(-60).row(&kEditVideo);
    r.add<HubVideoButton>("ads_manovr_v").sprite("ads_base_sp").depth(-60).row(&kPracticeVideo);
    // The base view.
    r.add<BaseViewTarget>("move_camera").visible(false);
    r.add<BasePageStrips>("displaye_left_right_obj").depth(-400);
    r.add<BaseCamera>("fllowe__network").visible(false);
    r.add<BaseRadar>("o_radar_network").depth(-400);
    register_base_globals();
}

void register_base_types() {
    register_base_editor_types();
    register_piece_types();
    register_defences_and_scenery();
    register_tab_types();
    register_slot_types();
}

}  // namespace sortie
