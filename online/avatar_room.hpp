// The avatar room `select_profile_room`: 72 avatar tiles (seven free, the
// rest unlocked together for 700 coins), the tick on the chosen one, the
// settings panel's avatar button (350 coins a visit) and the lock overlay.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
#include "online/kinds.hpp"
#include "online/name_keyboard.hpp"

namespace sortie {

inline constexpr int kAvatarFrames = 74;  // frames 0..73 are avatars
// The lock picture directly follows the avatars in the tiles' frames, so adding an avatar frame
// moves this number along with `kAvatarFrames`.
inline constexpr int kLockFrame = 74;
// Both the count of free avatars and the first locked one: tiles test `n < 7`, so 6 is free and 7
// is locked.
inline constexpr int kFreeAvatars = 7;    // 0..6
// The counter is what `coin2` loses while `coin1` pays the price. The two amounts differ, so a
// price change does not carry over to the counter by itself.
inline constexpr double kAvatarEntryPrice = 350, kAvatarEntryCounter = 25;
inline constexpr double kUnlockPrice = 700, kUnlockCounter = 3;
// Added to a tile's position to give the tick point. The tick mark takes 5 off again, so it ends
// up 17 right of and below the tile's own position.
inline constexpr double kTickOffset = 22;

// Ties a tile type to its avatar. `AvatarTile::avatar()` reads this row from the type's data, so a
// tile type needs its row attached before an instance is created. The table's size is fixed at 72,
// the 74 frames less the two without a tile; a row removed without lowering the size would leave
// an empty entry for avatar 0.
struct AvatarTileRow {
    int avatar;
    std::string_view type;
};
// 48 and 63 have no tile.
// clang-format off
inline constexpr std::array<AvatarTileRow, 72> kAvatarTiles = {{
    {0,  kinds::kAvatarTile0},     {1,  kinds::kAvatarTile1},
    {2,  kinds::kAvatarTile2},     {3,  kinds::kAvatarTile3},
    {4,  kinds::kAvatarTile4},     {5,  kinds::kAvatarTile5},
    {6,  kinds::kAvatarTile6},     {7,  kinds::kAvatarTile7},
    {8,  kinds::kAvatarTile8},     {9,  kinds::kAvatarTile9},
    {10, kinds::kAvatarTile10},    {11, kinds::kAvatarTile11},
    {12, kinds::kAvatarTile12},    {13, kinds::kAvatarTile13},
    {14, kinds::kAvatarTile14},    {15, kinds::kAvatarTile15},
    {16, kinds::kAvatarTile16},    {17, kinds::kAvatarTile17},
    {18, kinds::kAvatarTile18},    {19, kinds::kAvatarTile19},
    {20, kinds::kAvatarTile20},    {21, kinds::kAvatarTile21},
    {22, kinds::kAvatarTile22},    {23, kinds::kAvatarTile23},
    {24, kinds::kAvatarTile24},    {25, kinds::kAvatarTile25},
    {26, kinds::kAvatarTile26},    {27, kinds::kAvatarTile27},
    {28, kinds::kAvatarTile28},    {29, kinds::kAvatarTile29},
    {30, kinds::kAvatarTile30},    {31, kinds::kAvatarTile31},
    {32, kinds::kAvatarTile32},    {33, kinds::kAvatarTile33},
    {34, kinds::kAvatarTile34},    {35, kinds::kAvatarTile35},
    {36, kinds::kAvatarTile36},    {37, kinds::kAvatarTile37},
    {38, kinds::kAvatarTile38},    {39, kinds::kAvatarTile39},
    {40, kinds::kAvatarTile40},    {41, kinds::kAvatarTile41},
    {42, kinds::kAvatarTile42},    {43, kinds::kAvatarTile43},
    {44, kinds::kAvatarTile44},    {45, kinds::kAvatarTile45},
    {46, kinds::kAvatarTile46},    {47, kinds::kAvatarTile47},
    {49, kinds::kAvatarTile49},    {50, kinds::kAvatarTile50},
    {51, kinds::kAvatarTile51},    {52, kinds::kAvatarTile52},
    {53, kinds::kAvatarTile53},    {54, kinds::kAvatarTile54},
    {55, kinds::kAvatarTile55},    {56, kinds::kAvatarTile56},
    {57, kinds::kAvatarTile57},    {58, kinds::kAvatarTile58},
    {59, kinds::kAvatarTile59},    {60, kinds::kAvatarTile60},
    {61, kinds::kAvatarTile61},    {62, kinds::kAvatarTile62},
    {64, kinds::kAvatarTile64},    {65, kinds::kAvatarTile65},
    {66, kinds::kAvatarTile66},    {67, kinds::kAvatarTile67},
    {68, kinds::kAvatarTile68},    {69, kinds::kAvatarTile69},
    {70, kinds::kAvatarTile70},    {71, kinds::kAvatarTile71},
    {72, kinds::kAvatarTile72},    {73, kinds::kAvatarTile73},
}};
// clang-format on

bool avatars_unlocked();

// Keeps no selection of its own: the choice lives in the profile globals and the saved file, so it
// outlasts the room.
class AvatarTile : public Instance {
public:
    void on_create() override;
    void on_touch(const TouchEvent& e) override;
    int avatar() const;
};

class AvatarTick : public Instance {
public:
    double last_x = 10, last_y = 10;
    // Holds the mark at its starting place of 5, 5 for one step before it begins to follow the
    // tick point.
    bool first = true;
    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void fields(FieldVisitor& v) override;
};

class AvatarUnlockButton : public Instance {
public:
    // Removes the button once the avatars are unlocked, also when they already were on entering
    // the room.
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
};

class AvatarLockOverlay : public Instance {
public:
    void on_create() override;
    void on_touch(const TouchEvent& e) override;
};

class AvatarButton : public PanelBuyButton {
protected:
    double dx() const override { return -20; }
    double dy() const override { return -128; }
    // With too few coins it shows the coin notice, charges nothing and stays in the room.
    void buy() override;
};

}  // namespace sortie
