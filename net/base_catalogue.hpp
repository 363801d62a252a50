#pragma once
// The catalogue of the 64 base pieces: one table that the editor's slots,
// the pieces' books, the layout reader and the game server's base check all
// read, so what the editor sells and what the server accepts cannot drift
// apart. One row per slot, tab by tab in the editor's order.

#include <cstddef>
#include <optional>
#include <string_view>

namespace sortie::net {

enum class PieceFamily { main_item, symbol, defence, flag, environment, other };

// The editor's six tabs, left to right on the screen.
enum class CatalogueTab { flags, environment, defence, main_items, symbols, other };

// "balance less reserved": price <= coins - reserved; "balance": price <= coins.
enum class PriceTest { balance_less_reserved, balance };

struct PieceKind {
    std::string_view type;       // the piece's type name, as the layout text stores it
    PieceFamily family;
    CatalogueTab tab;
    int slot;                    // 1 = the right-most place of its tab
    std::string_view slot_name;  // the slot object
    std::string_view caption;
    int price;                   // coins, the slot's `co`
    int per_base;                // the slot's starting `num`
    PriceTest test;
    std::string_view icon;       // the picture drawn in the slot
    int level_points;
    bool counted_in_editor;      // raises the targets counter in the editor
};

using F = PieceFamily;
using Tb = CatalogueTab;
inline constexpr PriceTest kLess = PriceTest::balance_less_reserved;
inline constexpr PriceTest kBal = PriceTest::balance;

// clang-format off
inline constexpr PieceKind kCatalogue[] = {
 // type   family         tab              slot slot object      caption                price count test   icon                     pts counted
 {"M_1",  F::main_item,   Tb::main_items,   1, "item1_min",   "Gas tank",             500,  3, kLess, "mk_sp_n_2",             5, true},
 {"M_4",  F::main_item,   Tb::main_items,   2, "item2_min",   "main building",       2000,  1, kLess, "build3_sp_n",           5, true},
 {"M_5",  F::main_item,   Tb::main_items,   3, "item3_min",   "building",             300,  5, kLess, "build1_sp_n",           2, true},
 {"M_6",  F::main_item,   Tb::main_items,   4, "item4_min",   "building",             300,  5, kLess, "build2_sp_n",           2, true},
 {"M_7",  F::main_item,   Tb::main_items,   5, "item5_min",   "Academy",             1500,  3, kLess, "build4_sp_n",           4, true},
 {"M_8",  F::main_item,   Tb::main_items,   6, "item6_min",   "building",             300,  5, kLess, "build5_sp_n",           3, true},
 {"M_9",  F::main_item,   Tb::main_items,   7, "item7_min",   "Ammunition",          1000,  2, kLess, "build6_sp_n",           5, true},
 {"M_10", F::main_item,   Tb::main_items,   8, "item8_min",   "Silo",                 800,  3, kLess, "mk_sp_n_3",             3, true},
 {"M_11", F::main_item,   Tb::main_items,   9, "item9_min",   "Train station",       2000,  1, kLess, "mk_sp_n_1",             5, true},
 {"M_2",  F::main_item,   Tb::main_items,  10, "item10_min",  "Reservoir",            200,  3, kLess, "mk_sp_n_4",             2, true},
 {"M_3",  F::main_item,   Tb::main_items,  11, "item11_min",  "Powerhouse",          2000,  2, kLess, "mk_sp_n_4_1",           5, true},
 {"B_4",  F::defence,     Tb::defence,      1, "item1_def",   "Soldier",              100, 10, kLess, "normal_soljer1",        0, false},
 {"B_10", F::defence,     Tb::defence,      2, "item2_def",   "missile",             1500,  2, kLess, "havak2_sp",             3, true},
 {"B_9",  F::defence,     Tb::defence,      3, "item3_def",   "Hidden missiles",     3000,  2, kBal,  "missile_ract_ground_sp",0, false},
 {"B_8",  F::defence,     Tb::defence,      4, "item4_def",   "Antiaircraft",        1500,  4, kBal,  "z1_sp",                 0, false},
 {"B_11", F::defence,     Tb::defence,      5, "item5_def",   "Antiaircraft",        5000,  1, kBal,  "anime_pantrs_sp",       5, true},
 {"B_12", F::defence,     Tb::defence,      6, "item6_def",   "Antiaircraft",        2000,  3, kBal,  "anime_zd_sp",           0, false},
 {"B_7",  F::defence,     Tb::defence,      7, "item7_def",   "Antiaircraft",        1500,  3, kBal,  "top_paeh_sp",           0, false},
 {"B_13", F::defence,     Tb::defence,      8, "item8_def",   "Antiaircraft",        1500,  3, kBal,  "anime_gpard_sp",        0, false},
 {"B_3",  F::defence,     Tb::defence,      9, "item9_def",   "Ballistic missile",   5200,  1, kBal,  "s300_sp",               4, true},
 {"B_6",  F::defence,     Tb::defence,     10, "item10_def",  "Electronic warfare",  5000,  2, kBal,  "janghal_sp",            4, false},
 {"B_5",  F::defence,     Tb::defence,     11, "item11_def",  "Balloons",              50,  6, kBal,  "ballon_sp",             0, false},
 {"K_1",  F::environment, Tb::environment,  1, "item1_env",   "Mountain",            3000,  2, kLess, "koh_sp_net1",           0, false},
 {"K_2",  F::environment, Tb::environment,  2, "item2_env",   "Mountain",            3000,  2, kLess, "koh_sp_net2",           0, false},
 {"K_3",  F::environment, Tb::environment,  3, "item3_env",   "Mountain",            5000,  1, kLess, "koh_sp_net3",           0, false},
 {"K_7",  F::environment, Tb::environment,  4, "item4_env",   "Tree",                 200, 10, kLess, "tree_palm_sp",          0, false},
 {"K_8",  F::environment, Tb::environment,  5, "item5_env",   "Tree",                 200, 10, kLess, "tree2_sp11",            0, false},
 {"K_9",  F::environment, Tb::environment,  6, "item6_env",   "Tree",                 200, 10, kLess, "tree2_sp",              0, false},
 {"K_10", F::environment, Tb::environment,  7, "item7_env",   "Tree",                 200, 10, kLess, "tree2_sp1",             0, false},
 {"K_4",  F::environment, Tb::environment,  8, "item8_env",   "Mountain",            1500,  2, kLess, "koh_gre_sp2",           0, false},
 {"K_5",  F::environment, Tb::environment,  9, "item9_env",   "Mountain",            1500,  2, kLess, "koh_green1_sp",         0, false},
 {"K_6",  F::environment, Tb::environment, 10, "item10_env",  "Tree",                 200, 10, kLess, "tree2_sp1211",          0, false},
 {"N_1",  F::symbol,      Tb::symbols,      1, "item1_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_1",             5, false},
 {"N_2",  F::symbol,      Tb::symbols,      2, "item2_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_2",             5, false},
 {"N_3",  F::symbol,      Tb::symbols,      3, "item3_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_3",             5, false},
 {"N_4",  F::symbol,      Tb::symbols,      4, "item4_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_4",             5, false},
 {"N_5",  F::symbol,      Tb::symbols,      5, "item5_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_5",             5, false},
 {"N_6",  F::symbol,      Tb::symbols,      6, "item6_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_6",             5, false},
 {"N_7",  F::symbol,      Tb::symbols,      7, "item7_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_7",             5, false},
 {"N_8",  F::symbol,      Tb::symbols,      8, "item8_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_8",             5, false},
 {"N_9",  F::symbol,      Tb::symbols,      9, "item9_moj",   "symbol",              1000,  1, kLess, "mo_sp_n_9",             5, false},
 {"N_10", F::symbol,      Tb::symbols,     10, "item10_moj",  "symbol",              1000,  1, kLess, "mo_sp_n_10",            5, false},
 {"F_1",  F::flag,        Tb::flags,        1, "item_oth1",   "Britain",              500,  4, kLess, "flag1_sp",              0, false},
 {"F_2",  F::flag,        Tb::flags,        2, "item_oth2",   "German",               500,  4, kLess, "flag2_sp",              0, false},
 {"F_3",  F::flag,        Tb::flags,        3, "item_oth3",   "United States",        500,  4, kLess, "flag3_sp",              0, false},
 {"F_4",  F::flag,        Tb::flags,        4, "item_oth4",   "Russia",               500,  4, kLess, "flag4_sp",              0, false},
 {"F_5",  F::flag,        Tb::flags,        5, "item_oth5",   "South Korea",          500,  4, kLess, "flag5_sp",              0, false},
 {"F_6",  F::flag,        Tb::flags,        6, "item_oth6",   "Iran",                 500,  2, kLess, "flag6_sp",              0, false},
 {"F_7",  F::flag,        Tb::flags,        7, "item_oth7",   "France",               500,  2, kLess, "flag7_sp",              0, false},
 {"F_8",  F::flag,        Tb::flags,        8, "item_oth8",   "China",                500,  2, kLess, "flag8_sp",              0, false},
 {"F_9",  F::flag,        Tb::flags,        9, "item_oth9",   "Egypt",                500,  2, kLess, "flag9_sp",              0, false},
 {"F_10", F::flag,        Tb::flags,       10, "item_oth10",  "Japan",                500,  2, kLess, "flag10_sp",             0, false},
 {"F_11", F::flag,        Tb::flags,       11, "item_oth11",  "India",                500,  2, kLess, "flag11_sp",             0, false},
 {"T_1",  F::other,       Tb::other,        1, "item_other1", "Building",              60,  5, kLess, "ttem_d_4_sp",           1, false},
 {"T_2",  F::other,       Tb::other,        2, "item_other2", "Building",              60,  5, kLess, "ttem_d_5_sp",           1, false},
 {"T_3",  F::other,       Tb::other,        3, "item_other3", "Building",              60,  5, kLess, "ttem_d_7_sp",           0, false},
 {"T_4",  F::other,       Tb::other,        4, "item_other4", "Building",              60,  5, kLess, "ttem_d_6_sp",           1, false},
 {"T_5",  F::other,       Tb::other,        5, "item_other5", "Car",                   70,  2, kLess, "ttem_d_1_sp",           0, false},
 {"T_6",  F::other,       Tb::other,        6, "item_other6", "Car",                   80,  2, kLess, "ttem_d_2_sp",           0, false},
 {"T_7",  F::other,       Tb::other,        7, "item_other7", "Car",                   90,  2, kLess, "ttem_d_3_sp",           1, false},
 {"T_8",  F::other,       Tb::other,        8, "item_other8", "Stronghold",            50, 10, kLess, "sangar1_sp",            0, false},
 {"T_9",  F::other,       Tb::other,        9, "item_other9", "Stronghold",            50, 10, kLess, "sangar2_sp",            0, false},
 {"T_10", F::other,       Tb::other,       10, "item_other10","fence",                 30, 10, kLess, "fance_sp",              0, false},
 {"T_11", F::other,       Tb::other,       11, "item_other11","container",             50,  5, kLess, "kantener2_sp",          1, false},
};
// clang-format on

inline constexpr std::size_t kCatalogueSize = sizeof(kCatalogue) / sizeof(kCatalogue[0]);
static_assert(kCatalogueSize == 64, "the base catalogue has 64 piece kinds");

// The base rooms (the two editor rooms and the two attack rooms) share one
// size, so a position saved in the editor means the same place when the base
// is attacked. rooms/desghi_room*.json hold the same numbers; a test keeps
// them equal.
inline constexpr double kBaseRoomWidth = 20000;
inline constexpr double kBaseRoomHeight = 2400;
// A piece may rest a little past an edge (a flag dragged off the side stays
// there), so readers allow a margin rather than refuse a real save.
inline constexpr double kBaseRoomMargin = 400;
// Pieces are drawn at sizes up to 2.1; anything far larger would cover the room.
inline constexpr double kMaxPieceScale = 4;
// The fullest legal base: the sum of every slot's count.
inline constexpr int kMaxPieces = [] {
    int n = 0;
    for (const PieceKind& k : kCatalogue) n += k.per_base;
    return n;
}();
// Each record is at most a type name and three numbers of about ten
// characters; twice the fullest base leaves room for long decimals.
inline constexpr std::size_t kMaxLayoutLength = 16384;

constexpr const PieceKind* find_piece_kind(std::string_view type) {
    for (const PieceKind& k : kCatalogue)
        if (k.type == type) return &k;
    return nullptr;
}

constexpr std::size_t piece_index(const PieceKind& k) { return static_cast<std::size_t>(&k - kCatalogue); }

}  // namespace sortie::net
