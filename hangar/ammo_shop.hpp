// The extra-ammunition shop of the rooms where a run is prepared: four buy
// buttons (guided missiles, cluster bombs, bombs, rockets), three labelled
// frames and the rocket frame that shows all four prices and counts in a row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/kinds.hpp"

namespace sortie {

struct AmmoRow {
    std::string_view button;
    double* price;
    double first_price;
    double* count;
    double cap;
    bool base_creation;  // sets the three prices of the base kind at creation
};
// clang-format off
inline const std::array<AmmoRow, 4> kAmmo = {{
    // button                price       first  count                 cap  base
    {kinds::kGuidedAmmoBuy,  &co_hda,    220,   &number_hdraket_temp, 15,  true},
    {kinds::kClusterAmmoBuy, &co_bom,    170,   &number_bobm_kh_temp, 10,  false},
    {kinds::kBombAmmoBuy,    &co_bom_a,  150,   &number_bobm_temp,    15,  true},
    {kinds::kRocketAmmoBuy,  &co_ract,   100,   &number_rackt_temp,   15,  true},
}};
// clang-format on
inline constexpr double kAmmoPriceStep = 50;

class AmmoBuyButton : public Instance {
public:
    static constexpr int kBuyTimer = 0, kArmTimer = 1;
    static constexpr int kArmFrames = 10;
    enum Frame { kNormal = 0, kPressed = 1, kUnavailable = 2 };
    int armed = 0;

    const AmmoRow& row() const { return type().data<AmmoRow>(); }
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;
};

struct AmmoFrameRow {
    const char* caption;
    double* count;
    double* price;
    const char* price_prefix;
    std::string_view icon;
    double icon_x, icon_y;
    double caption_x, caption_y;
    double price_x, price_y;
    double count_x, count_y;
};
// clang-format off
inline const std::array<std::pair<std::string_view, AmmoFrameRow>, 3> kAmmoFrames = {{
    {kinds::kGuidedAmmoFrame,  {"Guided missile", &number_hdraket_temp, &co_hda,   "$ ", kinds::kGuidedCountIcon,  760, 282, 693, 181, 744, 210, 754, 345}},
    {kinds::kClusterAmmoFrame, {"cluster bomb",   &number_bobm_kh_temp, &co_bom,   "$",  kinds::kClusterCountIcon, 564, 301, 512, 181, 545, 210, 559, 345}},
    {kinds::kBombAmmoFrame,    {"bomb",           &number_bobm_temp,    &co_bom_a, "$",  kinds::kBombCountIcon,    360, 304, 355, 181, 349, 210, 353, 345}},
}};
// clang-format on

class AmmoFrame : public Instance {
public:
    InstanceRef icon;
    const AmmoFrameRow& row() const { return type().data<AmmoFrameRow>(); }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class RocketFrame : public Instance {
public:
    void on_create() override;
    void on_draw() override;
};

}  // namespace sortie
