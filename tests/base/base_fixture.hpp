// A headless game with the shell, flight, results and base editor types, and
// small stand-in base pieces for the catalogue names, in the test's own game:
// they keep the editor's books as a piece does (price, level points, a count
// 3 frames after creation) so the editor, the save and the loaders can be
// tested on their own.
#pragma once
#include "base/base_globals.hpp"
#include "base/base_rooms.hpp"
#include "base/catalogue_slots.hpp"
#include "base/catalogue_tabs.hpp"
#include "base/editor_frame.hpp"
#include "base/register.hpp"
#include "engine/game.hpp"
#include "engine/room.hpp"
#include "net/base_catalogue.hpp"
#include "results/results_fixture.hpp"

namespace sortie::test {

class StandInPiece : public Instance {
public:
    int place = 1;
    bool editor = false;
    const net::PieceKind& kind() const { return *net::find_piece_kind(type_name()); }
    void on_create() override {
        editor = editor_mode(game());
        if (editor) {
            save_item += kind().price;
            levelup += kind().level_points;
        }
        if (kind().counted_in_editor) timer_set(0, 3);
    }
    void on_timer(int) override { no_anim += 1; }
    void on_destroy() override {
        if (editor) {
            save_item -= kind().price;
            levelup -= kind().level_points;
        }
        if (kind().counted_in_editor && !timer_running(0)) no_anim -= 1;
    }
    void fields(FieldVisitor& v) override { v("place", place); }
};

// In this game alone, over the real pieces where a test binary has them too.
inline void register_stand_in_pieces(Game& game) {
    auto& r = game.types();
    for (const net::PieceKind& k : net::kCatalogue) {
        auto def = r.add<StandInPiece>(k.type).sprite("spr_box32c");
        if (k.type != "M_1" && k.family == net::PieceFamily::main_item) def.parent("M_1");
    }
    r.finalize();
}

class BaseFixture : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        register_base_editor_types();
        add_stand_ins(register_stand_in_pieces);
        // The tabs and slots stand in the editor rooms; the slots make the
        // stand-in pieces by name.
        register_tab_types();
        register_slot_types();
        load_game_data();
        save_item = save_item_temp = levelup = nmad_ok = 0;
        mpObjects.reset();
        coin1 = 5000;
        coin2 = -10;
        user_idd = 7;
    }
    // The pictures, the rooms of the game and a bare hub room.
    void load_game_data() {
        g().assets().load(find_data_root(nullptr));
        std::string error;
        ASSERT_TRUE(g().rooms().load(find_data_root(nullptr) / "rooms", &error)) << error;
        add_room(kFirstRoom);
        add_room(std::string(kHubRoom), {{"ui_draq_obj_back", "", 0, 0, {}}});
    }
    // A piece placed as a slot places it: created in this room, registered.
    std::int64_t place(const char* type, double x, double y = 1300) {
        Instance* p = g().create(x, y, type);
        if (!mpObjects) mpObjects.emplace();
        (*mpObjects)[p->id()] = p->id();
        return p->id();
    }
    std::string message() { return g().dialogs().prompt(); }
    double wallet() { return key("172_uhh69.krj", "Damage_su_24"); }
};

}  // namespace sortie::test
