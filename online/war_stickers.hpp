// The war stickers st1 .. st19: the row of pictures on a war's victory
// banner, one of which the winner picks to leave with the defender. One
// class; each name takes its sticker number, its place and the way it is
// picked from its row of the table.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"

namespace sortie {

// The sticker chosen on the victory banner, 1 to 19; 0 = none. Sent with
// the war's report as "EmotionID".
inline double sticker_number_select = 0;

inline constexpr int kWarStickers = 19;
// The frames of "sticker_sp": 0 is the empty socket, k is sticker k.
inline constexpr int kStickerFrames = kWarStickers + 1;

struct StickerRow {
    std::string_view type;
    int number;
    bool sets_x;  // false: keeps the x it was made at
    double x;
    bool in_room;  // drawn in the room and picked by a release on it, else on the GUI layer
};
// clang-format off
inline constexpr std::array<StickerRow, kWarStickers> kStickerRows = {{
    {"st1",   1, true,   36, true},
    {"st2",   2, true,   96, false},
    {"st3",   3, true,  156, false},
    {"st4",   4, true,  216, false},
    {"st5",   5, true,  276, false},
    {"st6",   6, true,  336, false},
    {"st7",   7, true,  396, false},
    {"st8",   8, true,  456, false},
    {"st9",   9, true,  516, false},
    {"st10", 10, true,  576, false},
    {"st11", 11, true,  636, false},
    {"st12", 12, true,  696, false},
    {"st13", 13, true,  756, false},
    {"st14", 14, true,  816, false},
    {"st15", 15, false,   0, false},
    {"st16", 16, false,   0, false},
    {"st17", 17, false,   0, false},
    {"st18", 18, false,   0, false},
    {"st19", 19, false,   0, false},
}};
// clang-format on

class WarSticker : public Instance {
public:
    static constexpr double kTapRadius = 30;
    static constexpr double kChosenScale = 1.2;

    double scale = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_draw_gui() override;
    void on_gesture(const GestureEvent& e) override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;

    const StickerRow& row() const;

private:
    void choose();
};

}  // namespace sortie
