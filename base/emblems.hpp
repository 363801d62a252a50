// The ten symbols: a base's emblem, at most one a base. A symbol is no
// counted target and has no weapon; in an attack it stands, smokes when hit
// and breaks into debris, quietly. In the editor it faces the way it was
// last dragged.
#pragma once

#include <string_view>

#include "base/kinds.hpp"
#include "base/piece_common.hpp"

namespace sortie {

struct SymbolRow {
    std::string_view type;
    std::string_view sprite;
};

// clang-format off
inline constexpr SymbolRow kSymbols[] = {
    {kinds::kEmblem1,  "base_n1_sp"},
    {kinds::kEmblem2,  "base_n2_sp"},
    {kinds::kEmblem3,  "base_n3_sp"},
    {kinds::kEmblem4,  "base_n4_sp"},
    {kinds::kEmblem5,  "base_n5_sp"},
    {kinds::kEmblem6,  "base_n6_sp"},
    {kinds::kEmblem7,  "base_n7_sp"},
    {kinds::kEmblem8,  "base_n8_sp"},
    {kinds::kEmblem9,  "base_n9_sp"},
    {kinds::kEmblem10, "base_n10_sp"},
};
// clang-format on

class Emblem : public BasePiece {
public:
    static constexpr int kLooks = 3;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;

private:
    static constexpr double kEditorFootDx = -5;
    bool editor_ = false;
};

void register_symbol_types();

}  // namespace sortie
