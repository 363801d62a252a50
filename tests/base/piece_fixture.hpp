// A headless base room for the pieces and the catalogue: the ground, the pieces, the catalogue's tabs and
// slots, and stand-ins for the weapons and for the editor frame (the panel
// whose presence puts the pieces in editor mode, the trash icon).
#pragma once

#include "base/catalogue_slots.hpp"
#include "base/catalogue_tabs.hpp"
#include "base/defences.hpp"
#include "base/kinds.hpp"
#include "base/piece_common.hpp"
#include "base/register.hpp"
#include "battlefield/register.hpp"
#include "combat/damage.hpp"
#include "combat/register.hpp"
#include "engine/assets.hpp"
#include "engine/overlays.hpp"
#include "flight/register.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class TrashStandIn : public Instance {
public:
    double visib = 0;
    void fields(FieldVisitor& v) override { v("visib", visib); }
};

class PieceFixture : public GameFixture {
protected:
    static constexpr double kGroundY = 400;  // the ground's surface lies about 100 px below its top

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        // The real types in the registered list, the stand-ins in this game
        // alone, over the real types of the same names.
        register_battlefield_types();
        register_fx_types();
        register_ordnance_types();
        register_flight_types();
        register_base_editor_types();
        auto& r = g().types();
        // Weapons as boxes that stand still where they are made.
        for (auto k : {"bomb", "ter_air", "racket_obj", "racket_hdaet_obj", "obj_airplane", "hilecopter_obj",
                       "mig23_obj", "ex5_obj"})
            r.add_plain(k).sprite("spr_box32c");
        r.add_plain(kinds::kEditorPanel).visible(false);
        r.add<TrashStandIn>(kinds::kTrashIcon).visible(false);
        register_piece_types();
        register_defences_and_scenery();
        register_tab_types();
        register_slot_types();
        no_anim = 0, save_item = 0, levelup = 0, nmad_ok = 0, selected_obj = 0, inactive = 0;
        mpObjects.reset();
        select_tab(net::CatalogueTab::main_items);
        coin1 = 100000;
        sound_vulom = 1;
    }

    // A room of the base rooms' width with a flat ground, and the editor
    // frame with every tab and slot when `editor` is set.
    void open(bool editor) {
        std::vector<PlacedInstance> placed;
        for (int i = 0; i < 8; ++i) placed.push_back({"t2_obj", "", i * 512.0, kGroundY - 100});
        if (editor) {
            placed.push_back({std::string(kinds::kEditorPanel), "", 0, 0});
            placed.push_back({std::string(kinds::kTrashIcon), "", 0, 0});
            for (const TabRow& t : kTabs) placed.push_back({std::string(t.object), "", 0, 0});
            for (const auto& k : net::kCatalogue) placed.push_back({std::string(k.slot_name), "", 0, 0});
        }
        // A fresh room each time, so a test can stand in the editor and then in an attack.
        const std::string name = "base" + std::string(rooms_opened_++ ? std::to_string(rooms_opened_) : "");
        add_room(name, placed, 4000, 900);
        if (rooms_opened_ == 1) {
            start(name);
        } else {
            ASSERT_TRUE(g().goto_room(name));
            run(1);
        }
    }

    int rooms_opened_ = 0;

    std::int64_t make(const char* type, double x = 1000, double y = 200) { return g().create(x, y, type)->id(); }
    Instance* I(std::int64_t id) { return g().find_id(id); }
    BasePiece* P(std::int64_t id) { return dynamic_cast<BasePiece*>(g().find_id(id)); }
    bool alive(std::int64_t id) { return g().find_id(id) != nullptr; }
    CatalogueSlot* slot(const char* name) { return g().first_as<CatalogueSlot>(Kind::find(name)); }
    int count(const char* kind) { return g().count(Kind::find(kind)); }
    std::size_t sounds() { return dynamic_cast<SilentAudio&>(g().audio()).history().size(); }

    // A press at a GUI point, held for `frames` frames, released at another.
    void press_drag_release(double x0, double y0, double x1, double y1, int hold = 3) {
        down(0, x0, y0);
        run(1);
        for (int i = 0; i < hold; ++i) {
            move(0, x0 + (x1 - x0) * (i + 1) / hold, y0 + (y1 - y0) * (i + 1) / hold);
            run(1);
        }
        up(0, x1, y1);
        run(1);
    }
};

}  // namespace sortie::test
