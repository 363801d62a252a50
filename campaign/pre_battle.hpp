// Battles that start without a level card: the Play button of the endless
// pre-battle room, which picks the battlefield by the best score, and the
// daily-gift battle button, which spends today's gift on one of the twelve
// fixed-reward battles, picked the same way.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"

namespace sortie {

class Game;
class Random;

// Rooms drawn by the best score: a score at or below `at_most` takes the
// first band; any other takes the first later band it is below. A room
// listed twice is drawn twice as often.
struct RoomBand {
    double below;  // ignored in the first and the last band
    std::array<int, 10> rooms;
    int size;
};
template <size_t N>
struct BandTable {
    double at_most;
    std::array<RoomBand, N> bands;
};
// clang-format off
inline constexpr BandTable<5> kEndlessByScore{200, {{
    //  below   rooms                                  n
    {0,      {22},                                   1},
    {4000,   {21, 22},                               2},
    {8000,   {21, 22, 23},                           3},
    {20000,  {24, 24, 24, 24, 25, 26, 26},           7},
    {0,      {25, 25, 26, 26, 27, 27, 27},           7},
}}};
inline constexpr BandTable<6> kGiftByScore{0, {{
    {0,      {123},                                                  1},
    {2600,   {122, 123, 124},                                        3},
    {4600,   {122, 123, 124, 126, 125, 125},                         6},
    {8600,   {122, 123, 124, 126, 127, 125, 125},                    7},
    {10600,  {122, 123, 124, 126, 127, 128, 130, 125, 125},          9},
    {0,      {122, 123, 124, 125, 126, 127, 128, 129, 131, 132},    10},
}}};
// clang-format on

template <size_t N>
const RoomBand& band_for(const BandTable<N>& t, double score) {
    if (score <= t.at_most) return t.bands[0];
    for (size_t n = 1; n + 1 < N; ++n)
        if (score < t.bands[n].below) return t.bands[n];
    return t.bands[N - 1];
}
int draw_room(const RoomBand& band, Random& rnd);

// The battle pictures asked for before a battle room opens, and which of
// the answers decide (numbered from 1).
inline constexpr std::array<std::string_view, 31> kEndlessPreload = {
    "battle", "battlefield", "flight", "results", "battle", "battlefield", "flight", "results", "battle",
    "battlefield", "flight", "results", "battle", "battlefield", "flight", "results", "battle",
    "battlefield", "flight", "results", "battle", "battlefield", "flight", "results", "battle",
    "battlefield", "flight", "results", "battle", "battlefield", "battle",
};
inline constexpr std::array<int, 3> kEndlessPreloadChecks = {11, 20, 31};
inline constexpr std::array<std::string_view, 12> kGiftPreload = {
    "battle", "battlefield", "flight", "results", "battle", "battlefield", "flight", "results", "battle",
    "battlefield", "flight", "battle",
};

// play_obj_ui1
class PreBattlePlay : public Instance {
public:
    static constexpr int kActTimer = 0, kBlinkTimer = 1;
    static constexpr int kActFrames = 3, kBlinkStart = 10;
    static constexpr double kPressedSize = 1.2, kBlinkStep = 0.01;

    int room_t = 0;   // the room number it leads to
    int rising = 0;   // the blink's direction
    int blinking = 0;
    double size = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;

private:
    void act();
};

// object602
class GiftBattleButton : public Instance {
public:
    static constexpr int kHeliTimer = 0, kGoTimer = 1;
    int room_g = 123;

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override { v("room_g", room_g); }

private:
    void go();
};

// The daily-gift check's answer: shows the gift battle when today's gift
// is there, hides it when not.
void show_gift_battle(Game& g, bool available);

// Switches to the room of that number in the room order; false when the
// order has no room there.
bool go_to_room_number(Game& g, int number);

void register_pre_battle_types();

}  // namespace sortie
