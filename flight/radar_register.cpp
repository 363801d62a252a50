#include "engine/object_type.hpp"
#include "flight/damage_warning.hpp"
#include "flight/kinds.hpp"
#include "flight/radar.hpp"

namespace sortie {
namespace {
// The veil lies over the HUD; the offers are tapped through it.
constexpr double kVeilDepth = -10, kOfferDepth = -11;
}  // namespace

void register_radar_types() {
    auto& r = TypeRegistry::get();
    r.add<ORadar>("o_radar");
    r.add<BouldEffict>(kinds::kDamageVeil).depth(kVeilDepth);
    for (const auto& row : kRepairOffers) r.add<RepairOffer>(row.type).row(&row).depth(kOfferDepth);
}

}  // namespace sortie
