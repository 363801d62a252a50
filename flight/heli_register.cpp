// The helicopter, its pad and the tanker: their types and partners.
#include "battlefield/damage.hpp"
#include "battlefield/kinds.hpp"
#include "engine/object_type.hpp"
#include "flight/air_refuel.hpp"
#include "flight/heli_pad.hpp"
#include "flight/hilecopter_obj.hpp"
#include "flight/kinds.hpp"

namespace sortie {

namespace {

// In front of the ground and of the parked jet.
constexpr double kHeliDepth = -22;

}  // namespace

void register_helicopter_types() {
    auto& r = TypeRegistry::get();
    // Enemy rounds aimed at the helicopter; their owners fly them.
    for (auto name : {kinds::kRifleRound, kinds::kMachineGunRound, kinds::kVehicles, kinds::kObstacle, kinds::kGround})
        reserve_type(name);
    r.add<HilecopterObj>(kinds::kPlayerHelicopter)
        .sprite("hile_cobra_sp")
        .depth(kHeliDepth)
        .collides({kinds::kGround, kinds::kRifleRound, kinds::kMachineGunRound, kinds::kVehicles, kinds::kObstacle});
    r.add<FrodHil>("frod_hil").sprite("frod_hil_sp").depth(-3).collides({kinds::kPlayerHelicopter});
    r.add_plain("ammunitions").sprite("ammunitions_sp").depth(-4);
    r.add_plain("hommm").sprite("hommm_sp").depth(-4);
    r.add<HomanMohamatHil>("homan_mohamat_hil")
        .sprite("man_mhmat_ful_sp")
        .depth(-5)
        .collides({kinds::kPlayerHelicopter, "hommm", "ammunitions"});
    r.add<Air747>("air_747").sprite("air_747_sp").depth(-15);
    r.add<LolFul>("lol_ful").sprite("lol_ful_sp").depth(-14);
    r.add_plain("targ_ful1").sprite("targ_ful1_sp").depth(-30);
    r.add<TargFul11>("targ_ful11").sprite("targ_ful11_sp").depth(-30).collides({"targ_ful1"});
}

}  // namespace sortie
