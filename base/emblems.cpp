#include "base/emblems.hpp"

#include <stdexcept>
#include <string>

#include "base/kinds.hpp"
#include "base/main_buildings.hpp"
#include "base/register.hpp"
#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "flight/kinds.hpp"

namespace sortie {

namespace {

// What a symbol does on touching the kinds it adds to every piece's: a bomb
// barely scratches it, a blast wears it down.
enum class EmblemMeets { Bomb, Blast };
using EmblemContact = ContactRow<EmblemMeets>;
// clang-format off
constexpr EmblemContact kEmblemContacts[] = {
    {kinds::kBomb,        EmblemMeets::Bomb},
    {kinds::kGroundBlast, EmblemMeets::Blast},
};
// clang-format on

constexpr double kDefenceGravity = 20;

}  // namespace

void Emblem::on_create() {
    Game& g = game();
    joon = 100;
    image_speed = 0;
    image_index = g.random().integer(0, kLooks - 1);
    place = 1;
    time = 0;
    // Its instance number is larger than any x in a base room, so a symbol
    // dragged straight out of its slot faces left.
    idd = static_cast<double>(id());
    selected_obj = 0;
    timer_set(kStageTimer, 10);
    editor_ = editor_mode(g);
    if (editor_) {
        nmad_ok = 1;
        enter_books();
    } else {
        gravity = kDefenceGravity;
    }
}

void Emblem::on_timer(int n) {
    if (n == kStageTimer) stage_tick();
}

void Emblem::on_step() {
    editor_ = editor_mode(game());
    if (editor_) editor_frame(1, true, kEditorFootDx);
    else defence_frame(0);
}

void Emblem::on_end_step() { settle(editor_ ? kEditorFootDx : 0); }

void Emblem::on_collision(Instance& other, int kind) {
    const EmblemContact* c = contact_row(kEmblemContacts, kind);
    if (!c) {
        BasePiece::on_collision(other, kind);
        return;
    }
    switch (c->meets) {
        case EmblemMeets::Bomb:
            joon -= 0.1;
            if (game().random().real(0, 100) < 20) other.destroy();
            break;
        case EmblemMeets::Blast: joon -= 1; break;
    }
}

void Emblem::on_destroy() {
    Game& g = game();
    // Only debris: no sound, no burst objects, nothing on the targets counter.
    for (auto [dx, dy] : {std::pair{0, 0}, {15, 5}, {-15, -5}, {5, -10}}) spawn(g, x + dx, y + dy, kinds::kDebrisBurst);
    g.particles().clear_effects();
    if (editor_mode(g)) {
        leave_books();
        nmad_ok = 0;
    }
}

void register_symbol_types() {
    auto& reg = TypeRegistry::get();
    for (const SymbolRow& r : kSymbols) {
        if (!net::find_piece_kind(r.type)) throw std::logic_error(std::string(r.type) + " is not in the catalogue");
        TypeDef d = reg.add<Emblem>(r.type).sprite(r.sprite).row(&r);
        if (r.type == kinds::kEmblem1) d.parent(kinds::kPieceParent).collides({kinds::kBomb, kinds::kGroundBlast});
        else d.parent(kinds::kEmblem1);
    }
}

void register_piece_types() {
    // The parent stands for every main item and symbol; nothing creates it.
    TypeRegistry::get()
        .add<BasePiece>(kinds::kPieceParent)
        .collides({kinds::kPlayerJet, kinds::kJetRound, kinds::kJetRocket, kinds::kFighters});
    register_main_item_types();
    register_symbol_types();
    register_base_globals();
}

}  // namespace sortie
