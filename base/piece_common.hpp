// What every base piece shares: the editor's books that placing and deleting
// keep, the two modes (an editable item while the editor panel stands, a
// defending target otherwise), picking up, dragging, dropping into the trash
// and settling onto the ground, and the parent type's contacts.
//
// The families (main items, symbols, ...) are classes below BasePiece; each
// reads its catalogue row by its type name, so prices, counts and level
// points come from the one table the server checks bases against.
#pragma once

#include <string_view>

#include "base/base_globals.hpp"
#include "base/base_rooms.hpp"  // the editor panel, and the mode it sets
#include "combat/damage.hpp"
#include "net/base_catalogue.hpp"

namespace sortie {

class CatalogueSlot;

// The editor's books (save_item, levelup, nmad_ok, selected_obj, mpObjects)
// are base_globals.hpp's.

// The trash zone in GUI coordinates, bounds included.
inline constexpr double kTrashLeft = 362, kTrashRight = 439, kTrashTop = 95, kTrashBottom = 165;

bool in_trash_zone(double gx, double gy);

// ---- the parent of the main items and the symbols --------------------------------

class BasePiece : public Target {
public:
    int place = 1;      // 1 while held by the finger
    double time = 0;    // contact timer (main items)
    double idd = 0;     // rest x of the pieces that face the way they are dragged

    void fields(FieldVisitor& v) override;
    // The parent's contacts, as the battlefield's hardened building takes
    // them: an aircraft that rams the piece is lost and costs it 100, a rocket
    // barely scratches it and is stopped one time in five, and a gun round
    // stops on it with a spark.
    void on_collision(Instance& other, int kind) override;

    const net::PieceKind& kind() const;
    // The catalogue slot that sells this type, while the editor room has it.
    CatalogueSlot* slot() const;

protected:
    // Creation in editor mode: one fewer left in the slot, its points and its
    // price on the books. Destruction in editor mode gives them back.
    void enter_books();
    void leave_books();

    // The editor handling of one frame: pick up, drag, drop or trash,
    // then rest. `face` is the size a facing piece turns by (0: it doesn't
    // face). False when this piece itself went into the trash.
    bool editor_frame(double face, bool trash_on_press, double foot_dx, double depth_rest = 100,
                      double depth_held = -970);
    // The defence handling: falls at its creation's gravity, stands on the ground.
    void defence_frame(double foot_dx);
    // Lifts a resting piece out of the ground to its surface, so that a fall
    // of many pixels a frame never ends below it.
    void settle(double foot_dx);
    bool ground_at(double px, double py) const;

    // The 10-frame damage stages of the main items and the symbols: smoke
    // below 60, in front too below 40, destroyed at 1 or below.
    static constexpr int kStageTimer = 0;
    void stage_tick();
};

// Registers the parent type, the main items and the symbols.
void register_piece_types();

}  // namespace sortie
