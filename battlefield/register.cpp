#include "battlefield/register.hpp"

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/damage.hpp"
#include "battlefield/kinds.hpp"
#include "battlefield/targets_register.hpp"
#include "battlefield/terrain.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"

namespace sortie {

void register_battlefield_types() {
    auto& r = TypeRegistry::get();
    r.add<Ground>(kinds::kGround).sprite("t2_flat_sp").depth(kGroundDepth).solid(true);
    r.add<Ground>("t3_green_obj").sprite("t3_green_sp").depth(kGroundDepth).solid(true);
    r.add<TurnMarker>(kinds::kTurnRight).sprite("com_sp").depth(kGroundDepth - 2).visible(false);
    r.add<TurnMarker>(kinds::kTurnLeft).sprite("back_sp").depth(kGroundDepth - 2).visible(false);
    r.add<InertValue>("contrul_value").visible(false);
    r.add<Obstacle>(kinds::kObstacle).sprite("ko10_sp").depth(kGroundDepth - 1).solid(true).collides({"obj_airplane"});
    r.add<Water>(kinds::kWater).sprite("water_sp").depth(kGroundDepth - 5);
    register_target_types();
}

void register_battlefield_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    globals().add("score_anime", &score_anime);
    globals().add("poll_abor", &poll_abor);
}

}  // namespace sortie
