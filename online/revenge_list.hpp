// The revenge list draw_six_item of the rival-search room: the last six
// wars fought against the player's base, each with the attacker's name, the
// sticker the attacker left and either the mark of a base that held or a
// revenge button intgham_obj that loads that attacker as the next rival.
//
// The rows come from outside the game: a field is used only when it is what
// it should be, so a row with a missing or odd field draws what it safely
// can and never offers a revenge it could not look up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/instance.hpp"
#include "shell/server_request.hpp"

namespace sortie {

inline constexpr int kRevengeSlots = 6;
// The frames of the result mark "win_or_ow_sp" ("stateWinLose" 1 and up).
inline constexpr int kResultMarkFrames = 2;
inline constexpr std::size_t kRevengeNameMax = 24;
inline constexpr std::size_t kRivalCodeMax = 32;

// Where slot k's parts stand in the room.
struct RevengeSlot {
    double mark_y;  // revenge button, result mark and sticker
    double name_y;
};
// clang-format off
inline constexpr std::array<RevengeSlot, kRevengeSlots> kRevengeSlotRows = {{
    {131, 125},
    {164, 156},
    {195, 185},
    {227, 218},
    {259, 251},
    {291, 283},
}};
// clang-format on
inline constexpr double kRevengeButtonX = 748, kRevengeStickerX = 798, kRevengeNameX = 822;
inline constexpr double kRevengeStickerScale = 0.511;

// One row as it is drawn.
struct RevengeRow {
    std::string name;     // "" draws no name
    int sticker = 0;      // 1..19, 0 none
    int state = -1;       // "stateWinLose"; -1 when missing or odd
    std::string code;     // "RivalCode"; "" offers no revenge
};
RevengeRow read_revenge_row(const ReplyRow& row);

class DrawSixItem : public Instance {
public:
    int request = kNoRequest;  // SixLastRivalWinner
    bool has_list = false;
    // The last FindFriend sent. It goes to the friend-war button's
    // "getname", whose answer makes the rival; kept here as well, and alone
    // when no friend-war button stands in the room.
    int getname = kNoRequest;
    std::vector<RevengeRow> rows;

    void on_create() override;
    void on_async(const AsyncEvent& e) override;
    void on_step() override;
    void on_draw() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;

    // The revenge button of slot k (0-based), if one was made.
    std::int64_t button(int k) const { return buttons_.at(k).id(); }

private:
    void revenge(int k);
    std::array<InstanceRef, kRevengeSlots> buttons_{};
    std::array<std::string, kRevengeSlots> codes_{};
};

// The revenge list with its revenge buttons, and the war stickers.
void register_online_revenge_types();

}  // namespace sortie
