// The eleven main items: the counted buildings a base is judged by. They
// stand, take hits, smoke and explode; they have no weapons. All are one
// class for other code (a test for M_1 finds any of them) and differ only in
// their row: size, looks, the push they give each other, and for the
// powerhouse its bigger blast and for the train station its train.
#pragma once

#include <string_view>

#include "base/kinds.hpp"
#include "base/piece_common.hpp"
#include "engine/object_type.hpp"

namespace sortie {

class Game;

struct MainItemRow {
    std::string_view type;
    std::string_view sprite;
    double size;      // x and y scale
    int looks;        // frames drawn from at random (1: always frame 0)
    double push;      // px a frame it moves away from another main item
    double debris_dx, debris_dy;  // where its debris burst goes
    bool side_bursts;  // the powerhouse blows out both sides too
    bool brings_train;
    bool edge_test;    // destroyed past the room's left or right edge
};

// clang-format off
inline constexpr MainItemRow kMainItems[] = {
//   type                     sprite        size looks push  debris  sides  train  edge
    {kinds::kGasTank,         "base_m1_sp",  1.5, 3, 6,  5, -10, false, false, true},
    {kinds::kReservoir,       "base_m2_sp",  1.6, 3, 2,  0,   0, false, false, true},
    {kinds::kPowerhouse,      "base_m3_sp",  1.6, 1, 2,  0,   0, true,  false, true},
    {kinds::kHeadquarters,    "base_m4_sp",  1.5, 3, 2,  0,   0, false, false, true},
    {kinds::kBarracks,        "base_m5_sp",  1.0, 1, 2,  0,   0, false, false, true},
    {kinds::kWideBarracks,    "base_m6_sp",  1.0, 1, 2,  0,   0, false, false, true},
    {kinds::kAcademy,         "base_m7_sp",  1.5, 1, 2,  0,   0, false, false, true},
    {kinds::kTallBarracks,    "base_m8_sp",  1.5, 1, 2,  0,   0, false, false, true},
    {kinds::kAmmunitionDepot, "base_m9_sp",  1.5, 1, 2,  0,   0, false, false, true},
    {kinds::kSilo,            "base_m10_sp", 1.5, 1, 2,  0,   0, false, false, true},
    {kinds::kTrainStation,    "base_m11_sp", 1.5, 1, 2,  0,   0, false, true,  false},
};
// clang-format on

class MainBuilding : public BasePiece {
public:
    static constexpr int kCountTimer = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;

    const MainItemRow& row() const { return type().data<MainItemRow>(); }

private:
    // Main items test the ground a little left of their foot in the editor.
    static constexpr double kEditorFootDx = -5;
    bool editor_ = false;  // the mode of the frame now running
};

// The two bursts a destroyed main item leaves; the larger defences leave them too.
void main_item_bursts(Game& g, double x, double y);

void register_main_item_types();

}  // namespace sortie
