// Free coins: the daily-gift button that opens the wheel of fortune, the
// wheel itself in `room59`, and the gift-code button.
//
// A gift the server has granted is never lost on the way: the daily gift
// opens the wheel only once the server has confirmed the claim, and a
// button whose answer is still on its way when the player leaves the room
// goes along with the player, takes the answer in the next room and then
// removes itself. Every wait shows the loading overlay; every failure says
// so.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "shell/rooms.hpp"
#include "shell/server_request.hpp"

namespace sortie {

inline constexpr const char* kGiftCodePrompt = "Please enter the gift code";
inline constexpr const char* kGiftCodeWrong = "The code entered is incorrect or duplicate";
// The most coins one gift code may grant, as the server bounds a balance.
inline constexpr double kGiftCoinsMax = 1'000'000'000;

// The wheel's sectors by the disc's direction when it stops; the spin-again
// sector pays nothing and lets the player spin once more.
struct WheelSector {
    int direction;
    int coins;
    bool again;
};
// clang-format off
inline constexpr std::array<WheelSector, 12> kWheelSectors = {{
    {0,   0,    false},
    {30,  9000, false},
    {60,  700,  false},
    {90,  500,  false},
    {120, 6000, false},
    {150, 20,   false},
    {180, 1000, false},
    {210, 4000, false},
    {240, 0,    true},
    {270, 10,   false},
    {300, 200,  false},
    {330, 50,   false},
}};
// The stops drawn three times in ten, each as likely as the others.
inline constexpr std::array<int, 5> kWheelFavouredStops = {330, 150, 270, 240, 0};
// clang-format on
inline constexpr double kWheelFavouredChance = 0.3;

// The sector of a disc direction (any multiple of 30, wrapped into 0..330).
const WheelSector& wheel_sector(int direction);

// What a "gift" answer's "Return" means.
enum class GiftAnswer : std::uint8_t { Coins, Wrong, Nothing, Unusable };
struct GiftOutcome {
    GiftAnswer kind = GiftAnswer::Unusable;
    double coins = 0;
};
GiftOutcome read_gift_return(const Value& ret);

// The daily-gift button `shans_obj`.
class ShansObj : public Instance {
public:
    static constexpr int kCheckTimer = 0, kTapTimer = 1;
    static constexpr int kCheckDelay = 5, kTapDelay = 2;
    int data = kNoRequest;   // "DailyGift"
    int claim = kNoRequest;  // "getDailyGift", awaited before the wheel opens
    bool away = false;       // carried out of its room by a claim in flight

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void on_room_start() override;
    void fields(FieldVisitor& v) override;

private:
    void show_with_battle_button(bool shown);
    void end_claim();
};

// The spin button `but_charkh` of the wheel room; it turns the disc
// `charkh_gardon` (which has no handlers of its own).
class ButCharkh : public Instance {
public:
    enum Timer { kFadeStart = 0, kFreeSpin = 1, kTurn = 2, kSlowTick = 3, kRead = 4, kPay = 5, kOver = 6 };
    static constexpr int kFadeDelay = 10, kTurnPause = 5, kReadDelay = 5, kPayDelay = 5, kOverDelay = 20;
    static constexpr int kFreeSpinMin = 90, kFreeSpinMax = 120, kSlowTickMax = 4;
    static constexpr double kFlashX = 581, kFlashY = 140;

    int d = 0;
    int rt = 1;
    int a = 0;
    int co = 0;
    int pres = 0;
    int eend = 0;
    bool fading = false;
    double fade_step = -0.01;

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void on_step() override;
    void on_room_end() override;
    void fields(FieldVisitor& v) override;

    // The disc's direction, 0 when there is no disc.
    int disc_direction() const;

private:
    void start_spin();
    void turn_disc(double gain);
};

// The gift-code button `gift_obj`.
class GiftObj : public Instance {
public:
    int gt2 = kNoRequest;     // "gift"
    int dialog = kNoRequest;  // the open prompt
    std::string ui;           // device identifier, read at creation
    bool away = false;

    void on_create() override;
    void on_touch(const TouchEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void on_room_start() override;
    void fields(FieldVisitor& v) override;

private:
    void take_answer(const AsyncEvent& e);
};

// The leaderboard room's types (the ranking list, the own line, the three
// tabs, the loading indicator) and the free coins' (the daily-gift button,
// the wheel of fortune, the gift-code button), with their globals.
void register_online_gift_types();

}  // namespace sortie
