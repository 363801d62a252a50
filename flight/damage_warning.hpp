// bould_effict, the critical-damage warning: a red veil fades in over the
// screen and the alarm loops while the aircraft is nearly lost. Outside the
// story operations and the war on a rival's base it offers two repairs on the
// spot: adss_ccoin for 350 coins and adss_ccoin1 for a rewarded video.
#pragma once

#include <array>
#include <string_view>

#include "engine/backend.hpp"
#include "engine/instance.hpp"
#include "flight/kinds.hpp"

namespace sortie {

// The jet starts the warning at this many hit points or fewer, the
// helicopter below kHeliWarnBelow; each is over when back above its end mark.
inline constexpr double kJetWarnAt = 20, kJetWarningEnds = 35;
inline constexpr double kHeliWarnBelow = 30, kHeliWarningEnds = 40;

class CriticalDamageWarning : public Instance {
public:
    double alpha = 0;

    void on_create() override;
    void on_end_step() override;
    void on_room_end() override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

private:
    SoundHandle alarm_ = 0;
};

// The two repair offers: one class and a row each.
struct RepairOfferRow {
    std::string_view type;
    const char* sprite;
    double x, y;
    int blink_frames;
};
// clang-format off
inline constexpr std::array<RepairOfferRow, 2> kRepairOffers = {{
    // type                   sprite              x    y   blink
    {kinds::kCoinRepairOffer, "repair_coins_sp",  424, 52,  20},
    {kinds::kRepairOffer,     "repair_video_sp",  283, 52,  15},
}};
// clang-format on
inline constexpr double kRepairPrice = 350, kRepairWalletCount = 25, kOfferRadius = 40;

class RepairOffer : public Instance {
public:
    static constexpr int kBlinkTimer = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_gesture(const GestureEvent& e) override;
    void on_draw() override {}
    void on_draw_gui() override;

private:
    const RepairOfferRow& row() const;
    void repair_for_coins();
};

}  // namespace sortie
