/*
 * Fills the type registry with the base builder's types and gives the hub's buttons their rows.
 * register_base_types is the entry point: it runs the editor group first, then the pieces,
 * defences, tabs and slots. The edit and practice buttons share one class and their video buttons
 * another, and the row each registration passes tells a button from its sibling. The editor group
 * also adds the base globals to their registry and names the loaders that a watched video grants.
 */
#include "base/register.hpp"

#include "base/base_camera.hpp"
#include "base/base_globals.hpp"
#include "base/base_save.hpp"
#include "base/catalogue_slots.hpp"
#include "base/catalogue_tabs.hpp"
#include "base/defences.hpp"
#include "base/editor_frame.hpp"
#include "base/hub_buttons.hpp"
#include "base/kinds.hpp"
#include "base/piece_common.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/ads_controller.hpp"

namespace sortie {

namespace {
// clang-format off
constexpr HubBaseRow kEditRow{"edet_city_sp", "manov_sp", kinds::kBaseEditLoader};
constexpr HubBaseRow kPracticeRow{"manov_sp2", "manov_sp", kinds::kBasePracticeLoader};
constexpr HubVideoRow kEditVideo{kinds::kEditBaseButton, -1};
constexpr HubVideoRow kPracticeVideo{kinds::kPracticeBaseButton, -2};
// clang-format on
}  // namespace

// The done flag makes a second call return at once, so no global is added twice. G passes each
// variable's own spelling as its key, so renaming a variable also renames its entry.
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
    r.add<EditorPanel>(kinds::kEditorPanel).depth(1000);
    r.add<EditorTopBar>(kinds::kEditorTopBar).depth(-100);
    r.add<TrashZone>(kinds::kTrashIcon).depth(-200);
    r.add<EditorBackButton>(kinds::kEditorBackButton).depth(-300);
    r.add<BaseSaveButton>(kinds::kBaseSaveButton).depth(-300);
    r.add<BaseSaveLate>(kinds::kBaseSaveLate).visible(false).persistent(true);
    // The loaders outlive the room they are made in.
    r.add<BaseEditLoader>(kinds::kBaseEditLoader).visible(false).persistent(true);
    r.add<BasePracticeLoader>(kinds::kBasePracticeLoader).visible(false).persistent(true);
    // A watched video opens them through the ads controller.
    set_grant_object(GrantObject::EditLoader, kinds::kBaseEditLoader);
    set_grant_object(GrantObject::PracticeLoader, kinds::kBasePracticeLoader);
    // The hub's base buttons.
    r.add<CreateBaseButton>(kinds::kCreateBaseButton).sprite("creat_city_sp").depth(-50);
    // row() takes an address, so the rows stay constants at namespace scope and not locals of this
    // function.
    r.add<HubBaseButton>(kinds::kEditBaseButton).sprite("manov_sp").depth(-50).row(&kEditRow);
    r.add<HubBaseButton>(kinds::kPracticeBaseButton).sprite("manov_sp").depth(-50).row(&kPracticeRow);
    // At depth -60 the video buttons draw over the base buttons at -50, since a smaller depth is
    // nearer the front.
    r.add<HubVideoButton>(kinds::kEditVideoButton).sprite("ads_base_sp").depth(-60).row(&kEditVideo);
    r.add<HubVideoButton>(kinds::kPracticeVideoButton).sprite("ads_base_sp").depth(-60).row(&kPracticeVideo);
    // The base view.
    r.add<BaseViewTarget>(kinds::kBaseViewTarget).visible(false);
    r.add<BasePageStrips>(kinds::kBasePageStrips).depth(-400);
    r.add<BaseCamera>(kinds::kBaseCamera).visible(false);
    r.add<BaseRadar>(kinds::kBaseRadar).depth(-400);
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
