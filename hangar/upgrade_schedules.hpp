// The upgrade schedules: for each of the six upgrade kinds and each
// aircraft, the price of the next raise and the progress shown at every
// count, up to the count at which the kind is maxed.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "hangar/catalogue.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/kinds.hpp"

namespace sortie {

enum class Upgrade { Bombs, Rockets, Gun, Cluster, Guided, Health };
inline constexpr int kUpgradeKinds = 6;

struct UpgradeRow {
    std::string_view type;  // the button object
    Upgrade kind;
    Stat stat;            // the stat it raises
    double raise;         // added per purchase
    std::string_view icon;  // the count icon lifted while a press waits; empty: none
    double* progress;     // what its star indicator shows
    double x, y;          // the button
    double price_x, price_y;
    const char* sprite;
    bool skips_cobra;     // no button while the AH-1 Cobra is shown
    bool leaves_maxed_f5; // a button made on a maxed F-5 leaves at once
};

// clang-format off
inline const std::array<UpgradeRow, kUpgradeKinds> kUpgrades = {{
    // type                  kind               stat           raise icon                    progress          button      price text   sprite                 cobra  f5
    {kinds::kBombUpgrade,    Upgrade::Bombs,   Stat::Bombs,   1,  kinds::kBombCountIcon,    &image_alp_bomb,  502, 481,  486, 439,  "upgrade_bomb_sp",     true,  false},
    {kinds::kRocketUpgrade,  Upgrade::Rockets, Stat::Rockets, 1,  kinds::kRocketCountIcon,  &image_alp_rakt,  612, 480,  599, 439,  "upgrade_rocket_sp",   false, true},
    {kinds::kGunUpgrade,     Upgrade::Gun,     Stat::Gun,     50, kinds::kGunCountIcon,     &image_alp_ter,   184, 480,  164, 439,  "upgrade_gun_sp",      false, false},
    {kinds::kClusterUpgrade, Upgrade::Cluster, Stat::Cluster, 1,  kinds::kClusterCountIcon, &image_alp_khosh, 399, 480,  376, 439,  "upgrade_cluster_sp",  true,  true},
    {kinds::kGuidedUpgrade,  Upgrade::Guided,  Stat::Guided,  1,  kinds::kGuidedCountIcon,  &image_alp_hdaet, 291, 480,  271, 439,  "upgrade_guided_sp",   false, true},
    {kinds::kHealthUpgrade,  Upgrade::Health,  Stat::Health,  20, {},                       &image_alp_shild, 718, 480,  702, 439,  "upgrade_health_sp",   false, true},
}};
// clang-format on

const UpgradeRow& upgrade_row(Upgrade k);

// One count of a schedule.
struct ScheduleCell {
    double count;
    std::optional<double> price;  // none: the schedule sells no raise from this count
    double progress;
};
struct Schedule {
    std::vector<ScheduleCell> cells;
    double maxed_at = 0;
    bool none = false;  // this aircraft has no button of the kind
};
const Schedule& schedule(Upgrade k, int aircraft);

// What a button offers at a count.
struct Offer {
    enum class State { Priced, Maxed, NotSold } state = State::NotSold;
    double price = 0;
    double progress = 0;
};
// A count with a price is sold at that price (a dash in the tables is sold
// at the next priced count's price); the maxed-at count and above are
// maxed; a count the schedule does not list is not sold at all.
Offer offer(Upgrade k, int aircraft, double count);

}  // namespace sortie
