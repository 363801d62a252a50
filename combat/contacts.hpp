// Contact tables: what a type does on touching each of its partners is a row
// keyed by the partner's kind, looked up with the kind the engine passes to
// the collision handler.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/game.hpp"
#include "engine/object_type.hpp"

namespace sortie {

// A row of a contact table: what a handler does (`meets`, the handler's own
// enum) on touching `kind` or one of its members.
template <class Meets>
struct ContactRow {
    std::string_view kind;
    Meets meets;
};

// The first row of `table` (rows with a `kind` name) for the partner kind the
// engine passed: the row of that kind or of one of its ancestors, so a row
// for a family meets every member of it. nullptr when no row has it. Rows
// are tried in order, so where two rows could meet a kind the first wins. A
// row naming no registered type throws, as any lookup of a name fixed in
// code does.
template <class Row>
const Row* contact_row(std::span<const Row> table, int kind) {
    const TypeRegistry& types = game().types();
    for (const Row& r : table)
        if (types.is_a(kind, Kind(r.kind).index)) return &r;
    return nullptr;
}
template <class Row, std::size_t N>
const Row* contact_row(const Row (&table)[N], int kind) {
    return contact_row(std::span<const Row>(table), kind);
}

// The first row of `table` for the partner itself: for a handler whose rows
// tell members of a partner family apart (a row for one member ahead of the
// row for its whole family), which the family's kind alone cannot.
template <class Row, std::size_t N>
const Row* contact_row_of(const Row (&table)[N], const Instance& partner) {
    for (const Row& r : table)
        if (partner.is(Kind(r.kind))) return &r;
    return nullptr;
}

}  // namespace sortie
