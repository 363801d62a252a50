/*
 * Gives the base's pieces their shared behaviour: dragging and trashing by touch, the editor's
 * books, resting on the ground, smoke by damage and the hits of the jet's weapons. In the editor
 * editor_frame turns touches into place, selected_obj and position, and settle then lifts a
 * released piece out of the ground. In an attack on_collision only lowers joon, and stage_tick
 * later turns that into smoke or destruction. selected_obj, levelup and save_item are shared by
 * all pieces.
 */
#include "base/piece_common.hpp"

#include "base/catalogue_slots.hpp"
#include "base/kinds.hpp"
#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/effects.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "flight/kinds.hpp"

namespace sortie {

namespace {

// What every main item and symbol does on touching the jet, an enemy fighter
// and the jet's weapons.
enum class PieceMeets { Rammed, Rocket, Round };
using PieceContact = ContactRow<PieceMeets>;
// clang-format off
constexpr PieceContact kPieceContacts[] = {
    {kinds::kPlayerJet, PieceMeets::Rammed},
    {kinds::kFighters,  PieceMeets::Rammed},
    {kinds::kJetRocket, PieceMeets::Rocket},
    {kinds::kJetRound,  PieceMeets::Round},
};
// clang-format on

// Sets a number field of an object whose class this file doesn't see.
class NumberField : public FieldVisitor {
public:
    NumberField(std::string_view name, double v) : name_(name), v_(v) {}
    void field(std::string_view n, double& v) override {
        if (n == name_) v = v_;
    }
    void field(std::string_view n, int& v) override {
        if (n == name_) v = static_cast<int>(v_);
    }
    // Flags and strings are left alone even when the name matches.
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view n, Value& v) override {
        if (n == name_) v = v_;
    }

private:
    // Only a view, so the name must outlive the visitor; a literal does.
    std::string_view name_;
    double v_;
};

void show_trash(Game& g) {
    if (Instance* t = g.first(kinds::kTrashIcon)) {
        NumberField f("visib", 1);
        t->fields(f);
    }
}

}  // namespace

// Takes the touch's gx and gy, not the room position a dragged piece follows. The edges count as
// inside.
bool in_trash_zone(double gx, double gy) {
    return gx >= kTrashLeft && gx <= kTrashRight && gy >= kTrashTop && gy <= kTrashBottom;
}

// ---- the piece -----------------------------------------------------------------------

void BasePiece::fields(FieldVisitor& v) {
    Target::fields(v);
    v("place", place)("time", time)("idd", idd);
}

const net::PieceKind& BasePiece::kind() const {
    // Every registered piece type has its catalogue line: registration checks it.
    return *net::find_piece_kind(type_name());
}

// Null when there is no such slot or it is of another class, so callers have to test it.
CatalogueSlot* BasePiece::slot() const {
    return dynamic_cast<CatalogueSlot*>(game().first(Kind(kind().slot_name)));
}

void BasePiece::enter_books() {
    const net::PieceKind& k = kind();
    if (CatalogueSlot* s = slot()) s->num -= 1;
    levelup += k.level_points;
    save_item += k.price;
}

// Must undo enter_books exactly, or the level and the saved price drift with each piece placed and
// trashed. It also deselects the slot.
void BasePiece::leave_books() {
    const net::PieceKind& k = kind();
    if (CatalogueSlot* s = slot()) {
        s->num += 1;
        s->select = 0;
    }
    levelup -= k.level_points;
    save_item -= k.price;
}

bool BasePiece::ground_at(double px, double py) const {
    return game().collision_point(px, py, kinds::kGround, this) != nullptr;
}

// Returns false only when this piece has destroyed itself in the trash; the caller must then stop
// at once.
bool BasePiece::editor_frame(double face, bool trash_on_press, double foot_dx, double depth_rest,
                             double depth_held) {
    Game& g = game();
    const TouchPoint& t = g.touch(0);
    const Point p = g.touch_room(0);
    if (t.pressed) {
        // Every piece under the finger is lifted, so overlapping ones go together.
        if (g.point_on(*this, p.x, p.y)) {
            set_vspeed(0);
            gravity = 0;
            place = 1;
            selected_obj = static_cast<double>(id());
            time = 0;
            if (trash_on_press) show_trash(g);
        }
    } else if (t.held && place == 1) {
        // idd holds the x where the piece last rested, and doesn't change during the drag. Resting
        // at 500, it faces -face with the finger at 480 and face at 520.
        if (face > 0) image_xscale = idd > p.x ? -face : face;
        x = p.x;
        y = p.y;
        gravity = 0;
        set_vspeed(0);
        show_trash(g);
        selected_obj = static_cast<double>(id());
        time = 0;
    }
    if (t.released) {
        if (in_trash_zone(t.gx, t.gy)) {
            const auto sel = static_cast<std::int64_t>(selected_obj);
            Instance* s = sel ? g.find_id(sel) : nullptr;
            if (s && mpObjects && mpObjects->count(sel)) {
                // Every piece runs this on the same release. Erasing the id first keeps the next
                // one from destroying the selected piece again.
                mpObjects->erase(sel);
                s->destroy();
                if (!exists()) return false;
            }
        }
        // Every release lets every piece rest and settle.
        place = 0;
        gravity = 4;
    }
    if (place == 0) {
        depth = depth_rest;
        if (face > 0) idd = x;
        // Off the ground the speed is cleared each frame, so a released piece sinks evenly instead
        // of speeding up.
        if (ground_at(x + foot_dx, y)) gravity = 0;
        else set_vspeed(0);
    } else {
        depth = depth_held;
    }
    return true;
}

void BasePiece::defence_frame(double foot_dx) {
    if (ground_at(x + foot_dx, y)) {
        gravity = 0;
        set_vspeed(0);
    } else {
        set_vspeed(0);
    }
}

void BasePiece::settle(double foot_dx) {
    if (place != 0 && editor_mode(game())) return;  // the finger has it
    // The foot rests one pixel into the ground, where the ground test finds it.
    for (int i = 0; i < 64 && ground_at(x + foot_dx, y - 1); ++i) y -= 1;
}

void BasePiece::stage_tick() {
    // Set again before anything else, so the check repeats every 10 ticks for as long as the piece
    // stands.
    timer_set(kStageTimer, 10);
    Game& g = game();
    if (joon <= 1 + kEpsilon) {
        destroy();
        return;
    }
    auto pm = [&](double r) { return g.random().real(0, r) * (g.random().real(0, 2) < 1 ? -1 : 1); };
    const double px = x + pm(40), py = y + pm(5);
    const double size = g.random().choice(0.0, 0.5, 0.8);
    constexpr Color kSoot{12, 12, 12};
    using E = ParticleWorld::Effect;
    // Exactly 40 or 60 shows no smoke.
    if (joon > 40 + kEpsilon && joon < 60 - kEpsilon) {
        // At 50 a piece gives one puff a tick, at 30 two; from 60 up it gives none.
        g.particles().effect(E::SmokeUp, px, py, size, kSoot, false);
    } else if (joon < 40 - kEpsilon) {
        g.particles().effect(E::SmokeUp, px, py, size, kSoot, false);
        g.particles().effect(E::SmokeUp, px, py, size, kSoot, true);
    }
}

void BasePiece::on_collision(Instance& other, int kind) {
    Game& g = game();
    const PieceContact* c = contact_row(kPieceContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case PieceMeets::Rammed:
            joon -= 100;
            other.destroy();
            break;
        case PieceMeets::Rocket:
            // The rocket survives about four contacts in five and costs 0.1 at each, so it takes
            // some 0.5 in all, as much as a round.
            joon -= 0.1;
            if (g.random().real(0, 100) < 20) other.destroy();
            break;
        case PieceMeets::Round:
            joon -= 0.5;
            hit_spark(g, other.x, other.y);
            other.destroy();
            break;
    }
}

}  // namespace sortie
