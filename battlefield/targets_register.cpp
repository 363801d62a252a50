#include "battlefield/targets_register.hpp"

#include "battlefield/damage.hpp"
#include "battlefield/structures.hpp"
#include "engine/object_type.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// The driving vehicle as a target class: counted by its timer 2 three frames
// after creation, settled under the reward guard. Its driving comes with its
// own type; until then the class stands with its target rules only.
const TargetRow kVehicleClass{
    .hp_min = 100, .hp_max = 150, .count_delay = 3,
    .settle = {.form = Settlement::Guarded,
               .reward = {.coins = 10, .points = 5, .counter = &a_car_des},
               .wreck = true}};

}  // namespace

void register_target_types() {
    auto& r = TypeRegistry::get();
    register_structure_types();
    // Target classes that weapons and searches name in place of their members.
    // Each member registers with the class as its parent; an owner that
    // registers a class itself replaces what stands here.
    if (unowned_type("abrams_obj1")) r.add<RewardedTarget>("abrams_obj1").row(&kVehicleClass);
    if (unowned_type("abrams_obj")) r.add<RewardedTarget>("abrams_obj").parent("abrams_obj1");
    for (auto name : {"mig23_obj", "character_ract_obj"}) reserve_type(name);
}

}  // namespace sortie
