// The war stickers st1 .. st19: the row of pictures on a war's victory
// banner, one of which the winner picks to leave with the defender. One
// class; each name takes its sticker number, its place and the way it is
// picked from its row of the table.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
#include "online/kinds.hpp"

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
    {kinds::kSticker1,   1, true,   36, true},
    {kinds::kSticker2,   2, true,   96, false},
    {kinds::kSticker3,   3, true,  156, false},
    {kinds::kSticker4,   4, true,  216, false},
    {kinds::kSticker5,   5, true,  276, false},
    {kinds::kSticker6,   6, true,  336, false},
    {kinds::kSticker7,   7, true,  396, false},
    {kinds::kSticker8,   8, true,  456, false},
    {kinds::kSticker9,   9, true,  516, false},
    {kinds::kSticker10, 10, true,  576, false},
    {kinds::kSticker11, 11, true,  636, false},
    {kinds::kSticker12, 12, true,  696, false},
    {kinds::kSticker13, 13, true,  756, false},
    {kinds::kSticker14, 14, true,  816, false},
    {kinds::kSticker15, 15, false,   0, false},
    {kinds::kSticker16, 16, false,   0, false},
    {kinds::kSticker17, 17, false,   0, false},
    {kinds::kSticker18, 18, false,   0, false},
    {kinds::kSticker19, 19, false,   0, false},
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
