/*
 * Fills the type registry with the kinds that can be spawned, in three groups: terrain, effects
 * and ordnance. Each group registers the shared families first, then its own kinds, either
 * directly or through the register functions of the other combat sources.
 */
#include "combat/register.hpp"

#include "combat/blasts.hpp"
#include "combat/bombs.hpp"
#include "combat/effects.hpp"
#include "combat/guns.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "combat/particle_bursts.hpp"
#include "combat/rockets.hpp"
#include "combat/terrain.hpp"
#include "engine/object_type.hpp"

namespace sortie {

void register_family_kinds() {
    auto& r = TypeRegistry::get();
    // Families have no class of their own. Contact tables and searches name them, as the guided
    // missiles do with the decoy and vehicle families.
    for (auto family : {kinds::kPlayerJetFamily, kinds::kPlayerHelicopterFamily, kinds::kVehicleFamily, kinds::kDecoyFamily})
        r.add_plain(family).visible(false);
}

void register_terrain_types() {
    register_family_kinds();
    auto& r = TypeRegistry::get();
    r.add<Ground>(kinds::kGround).sprite("t2_flat_sp").depth(kGroundDepth).solid(true);
    r.add<Ground>(kinds::kGrassGround).sprite("t3_green_sp").depth(kGroundDepth).solid(true);
    r.add<TurnMarker>(kinds::kTurnRight).sprite("com_sp").depth(kGroundDepth - 2).visible(false);
    r.add<TurnMarker>(kinds::kTurnLeft).sprite("back_sp").depth(kGroundDepth - 2).visible(false);
    r.add<InertValue>(kinds::kInertValue).visible(false);
    // Only the jet's contact is declared on this side; rockets list the obstacle in their own
    // contact tables.
    r.add<Obstacle>(kinds::kObstacle).sprite("ko10_sp").depth(kGroundDepth - 1).solid(true).collides({kinds::kPlayerJetFamily});
    // Not solid, unlike the ground and the obstacle.
    r.add<Water>(kinds::kWater).sprite("water_sp").depth(kGroundDepth - 5);
}

void register_fx_types() {
    register_family_kinds();
    register_blast_types();
    register_effect_types();
    register_particle_types();
}

void register_ordnance_types() {
    register_family_kinds();
    TypeRegistry::get().add<PlayerFlare>(kinds::kPlayerFlare).sprite("player_flare_sp");
    register_bomb_types();
    register_rocket_types();
    register_gun_types();
}

}  // namespace sortie
