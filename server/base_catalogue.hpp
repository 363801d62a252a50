#pragma once
// The catalogue of the 64 base pieces as the server needs it to judge an
// uploaded base: how many of each a base may hold (the slot's count), its
// price, its level points, and whether it counts toward the editor's
// "more than 4" rule. One row per piece, in the editor's tab order.

#include <optional>
#include <string_view>

namespace sortie::server {

enum class PieceFamily { main_item, symbol, defence, flag, environment, other };

struct PieceKind {
    std::string_view type;
    PieceFamily family;
    int per_base;
    int price;
    int level_points;
    bool counted_in_editor;  // raises the editor's targets counter
};

// clang-format off
inline constexpr PieceKind kCatalogue[] = {
    // type   family                   count price points counted
    {"M_1",  PieceFamily::main_item,     3,   500, 5, true},
    {"M_4",  PieceFamily::main_item,     1,  2000, 5, true},
    {"M_5",  PieceFamily::main_item,     5,   300, 2, true},
    {"M_6",  PieceFamily::main_item,     5,   300, 2, true},
    {"M_7",  PieceFamily::main_item,     3,  1500, 4, true},
    {"M_8",  PieceFamily::main_item,     5,   300, 3, true},
    {"M_9",  PieceFamily::main_item,     2,  1000, 5, true},
    {"M_10", PieceFamily::main_item,     3,   800, 3, true},
    {"M_11", PieceFamily::main_item,     1,  2000, 5, true},
    {"M_2",  PieceFamily::main_item,     3,   200, 2, true},
    {"M_3",  PieceFamily::main_item,     2,  2000, 5, true},
    {"B_4",  PieceFamily::defence,      10,   100, 0, false},
    {"B_10", PieceFamily::defence,       2,  1500, 3, true},
    {"B_9",  PieceFamily::defence,       2,  3000, 0, false},
    {"B_8",  PieceFamily::defence,       4,  1500, 0, false},
    {"B_11", PieceFamily::defence,       1,  5000, 5, true},
    {"B_12", PieceFamily::defence,       3,  2000, 0, false},
    {"B_7",  PieceFamily::defence,       3,  1500, 0, false},
    {"B_13", PieceFamily::defence,       3,  1500, 0, false},
    {"B_3",  PieceFamily::defence,       1,  5200, 4, true},
    {"B_6",  PieceFamily::defence,       2,  5000, 4, false},
    {"B_5",  PieceFamily::defence,       6,    50, 0, false},
    {"K_1",  PieceFamily::environment,   2,  3000, 0, false},
    {"K_2",  PieceFamily::environment,   2,  3000, 0, false},
    {"K_3",  PieceFamily::environment,   1,  5000, 0, false},
    {"K_7",  PieceFamily::environment,  10,   200, 0, false},
    {"K_8",  PieceFamily::environment,  10,   200, 0, false},
    {"K_9",  PieceFamily::environment,  10,   200, 0, false},
    {"K_10", PieceFamily::environment,  10,   200, 0, false},
    {"K_4",  PieceFamily::environment,   2,  1500, 0, false},
    {"K_5",  PieceFamily::environment,   2,  1500, 0, false},
    {"K_6",  PieceFamily::environment,  10,   200, 0, false},
    {"N_1",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_2",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_3",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_4",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_5",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_6",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_7",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_8",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_9",  PieceFamily::symbol,        1,  1000, 5, false},
    {"N_10", PieceFamily::symbol,        1,  1000, 5, false},
    {"F_1",  PieceFamily::flag,          4,   500, 0, false},
    {"F_2",  PieceFamily::flag,          4,   500, 0, false},
    {"F_3",  PieceFamily::flag,          4,   500, 0, false},
    {"F_4",  PieceFamily::flag,          4,   500, 0, false},
    {"F_5",  PieceFamily::flag,          4,   500, 0, false},
    {"F_6",  PieceFamily::flag,          2,   500, 0, false},
    {"F_7",  PieceFamily::flag,          2,   500, 0, false},
    {"F_8",  PieceFamily::flag,          2,   500, 0, false},
    {"F_9",  PieceFamily::flag,          2,   500, 0, false},
    {"F_10", PieceFamily::flag,          2,   500, 0, false},
    {"F_11", PieceFamily::flag,          2,   500, 0, false},
    {"T_1",  PieceFamily::other,         5,    60, 1, false},
    {"T_2",  PieceFamily::other,         5,    60, 1, false},
    {"T_3",  PieceFamily::other,         5,    60, 0, false},
    {"T_4",  PieceFamily::other,         5,    60, 1, false},
    {"T_5",  PieceFamily::other,         2,    70, 0, false},
    {"T_6",  PieceFamily::other,         2,    80, 0, false},
    {"T_7",  PieceFamily::other,         2,    90, 1, false},
    {"T_8",  PieceFamily::other,        10,    50, 0, false},
    {"T_9",  PieceFamily::other,        10,    50, 0, false},
    {"T_10", PieceFamily::other,        10,    30, 0, false},
    {"T_11", PieceFamily::other,         5,    50, 1, false},
};
// clang-format on

inline constexpr std::size_t kCatalogueSize = sizeof(kCatalogue) / sizeof(kCatalogue[0]);
static_assert(kCatalogueSize == 64, "the base catalogue has 64 piece kinds");

// The base room that pieces stand in. Its size belongs to the base rooms'
// data; a piece may rest a little past an edge (a flag dragged off the side
// stays there), so the check allows a margin rather than rejecting a real save.
inline constexpr double kBaseRoomWidth = 20000;
inline constexpr double kBaseRoomHeight = 2400;
inline constexpr double kBaseRoomMargin = 400;
// Pieces are drawn at sizes up to 2.1; anything far larger would cover the room.
inline constexpr double kMaxPieceScale = 4;
// The fullest legal base is about 260 records of some 25 characters.
inline constexpr std::size_t kMaxLayoutLength = 16384;

inline const PieceKind* find_piece_kind(std::string_view type) {
    for (const PieceKind& k : kCatalogue)
        if (k.type == type) return &k;
    return nullptr;
}

}  // namespace sortie::server
