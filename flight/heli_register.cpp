// The helicopter, its pad and the tanker: their types and partners.
#include "combat/damage.hpp"
#include "engine/object_type.hpp"
#include "flight/air_refuel.hpp"
#include "flight/heli_pad.hpp"
#include "flight/hilecopter_obj.hpp"

namespace sortie {

namespace {

// In front of the ground and of the parked jet.
constexpr double kHeliDepth = -22;

}  // namespace

void register_helicopter_types() {
    auto& r = TypeRegistry::get();
    // Enemy rounds aimed at the helicopter; their owners fly them.
    for (auto name : {"ter12_hile_human", "ter_tr_hile_human1", "abrams_obj1", "ko10_obj", "t2_obj"})
        reserve_type(name);
    r.add<HilecopterObj>("hilecopter_obj")
        .sprite("hile_cobra_sp")
        .depth(kHeliDepth)
        .collides({"t2_obj", "ter12_hile_human", "ter_tr_hile_human1", "abrams_obj1", "ko10_obj"});
    r.add<FrodHil>("frod_hil").sprite("frod_hil_sp").depth(-3).collides({"hilecopter_obj"});
    r.add_plain("ammunitions").sprite("ammunitions_sp").depth(-4);
    r.add_plain("hommm").sprite("hommm_sp").depth(-4);
    r.add<HomanMohamatHil>("homan_mohamat_hil")
        .sprite("man_mhmat_ful_sp")
        .depth(-5)
        .collides({"hilecopter_obj", "hommm", "ammunitions"});
    r.add<Air747>("air_747").sprite("air_747_sp").depth(-15);
    r.add<LolFul>("lol_ful").sprite("lol_ful_sp").depth(-14);
    r.add_plain("targ_ful1").sprite("targ_ful1_sp").depth(-30);
    r.add<TargFul11>("targ_ful11").sprite("targ_ful11_sp").depth(-30).collides({"targ_ful1"});
}

}  // namespace sortie
