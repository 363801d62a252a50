// The 64 buy buttons of the base editor: a strip across the bottom of the
// GUI layer, of which only the active tab's are shown and answer touches. A
// press creates the slot's piece under the finger, already held, so that one
// movement buys it and drags it into the base; the piece keeps the books.
//
// One class for the 64 slot objects; each slot's row is its line of the
// shared catalogue.
#pragma once

#include <cstdint>
#include <string>

#include "engine/object_type.hpp"
#include "net/base_catalogue.hpp"

namespace sortie {

inline constexpr double kSlotY = 450;
inline constexpr double kSlotRadius = 30;
inline constexpr std::string_view kOneSymbolMessage = "You are only allowed to select one symbol";

// Slot n of every tab, slot 1 at the right end.
constexpr double slot_centre_x(int n) { return 811 - 73 * (n - 1); }

class CatalogueSlot : public Instance {
public:
    double co = 0;          // price in coins
    double num = 0;         // how many more may be placed
    int select = 0;         // 1 while its press holds the piece it created
    InstanceRef item;       // the piece it created last; its id is the field by that name

    void on_create() override;
    void on_room_start() override;
    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

    const net::PieceKind& row() const { return type().data<net::PieceKind>(); }
    bool usable() const;

private:
    void press();
};

void register_slot_types();

}  // namespace sortie
