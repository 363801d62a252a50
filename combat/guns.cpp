#include "combat/guns.hpp"

#include <cmath>

#include "combat/damage.hpp"
#include "combat/effects.hpp"
#include "combat/kinds.hpp"
#include "combat/sounds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"

namespace sortie {

namespace {

// clang-format off
// The jet's round has no handling of its own: its victims take it in their
// own handlers. The ground and the rock are the terrain's rules, run from
// here. The helicopter's round hits on its own: the rows here, and those the
// battlefield adds for its targets.
constexpr Contact kJetRoundContacts[] = {
    {kinds::kGround,   Hit::Ground,   0},
    {kinds::kObstacle, Hit::Obstacle, 0},
};
constexpr Contact kHeliRoundContacts[] = {
    {kinds::kVehicleFamily, Hit::Damage,    1},
    {kinds::kWater,         Hit::EndSplash, 0},
    {kinds::kGround,        Hit::Ground,    0},
};

//                         aim                      spark  sounds
constexpr GunRow kJetRound  {GunRow::Aim::AimPoint,   0.1, {"gun_sound1", "gun_sound2"}};
constexpr GunRow kHeliRound {GunRow::Aim::TargetList, 0,   {"gun_sound2", "heli_gun_sound"}};
// clang-format on

}  // namespace

void GunRound::on_create() {
    Game& g = game();
    const GunRow& r = row();
    depth = ground_depth(g) - 10;
    if (r.aim == GunRow::Aim::AimPoint) {
        // One round in ten flashes at the muzzle (18 or more of [0, 20)).
        if (g.random().real(0, 20) >= 20 * (1 - r.muzzle_spark))
            g.particles().effect(ParticleWorld::Effect::Spark, x, y, 0, colors::white, false);
        g.play_sound(r.sounds[g.random().integer(0, 1)], false, 4, sound_volume());
        if (Instance* aim = the_aim_point(g)) aim_x = aim->x, aim_y = aim->y + g.random().choice(-1.0, 1.0);
        else aim_x = x + 100, aim_y = y;
        motion_set(geom::point_direction(x, y, aim_x, aim_y), g.random().real(35, 45));
        const bool left = aim_x < x;
        image_xscale = left ? -1 : 1;
        image_angle = left ? direction() - 180 : direction();
    } else {
        // The first kind of the list within range, else just below itself.
        double ax = x, ay = y + 10;
        if (Instance* t = first_in_range(g, *this, targets(TargetList::HeliGun), kRange)) ax = t->x, ay = t->y;
        g.play_sound(r.sounds[g.random().integer(0, 1)], false, 4, sound_volume());
        const double spread = g.random().real(0, 60);
        aim_x = g.random().integer(0, 1) ? ax - spread : ax + spread;
        aim_y = ay + g.random().choice(-1.0, 1.0);
        motion_set(geom::point_direction(x, y, aim_x, aim_y), g.random().real(35, 45));
    }
    timer_set(0, kLife);
}

void GunRound::on_collision(Instance& other, int kind) {
    const Contact* c = contact_for(contacts_of(*this), kind);
    if (!c) return;
    Game& g = game();
    switch (c->hit) {
        case Hit::Ground: ground_meets_gun_round(g, *this); break;
        case Hit::Obstacle: meet_obstacle(*this); break;
        case Hit::Damage:
            lose_joon(other, c->loss);
            hit_spark(g, x, y);
            destroy();
            break;
        case Hit::Graze:
            if (c->loss > 0) lose_joon(other, c->loss);
            hit_spark(g, x, y);
            break;
        case Hit::EndSplash:
            g.particles().effect(ParticleWorld::Effect::SmokeUp, x, y, 0, Color{0, 255, 255}, true);
            destroy();
            break;
        default: destroy(); break;
    }
}

void register_gun_types() {
    auto& r = TypeRegistry::get();
    add_contacts(r.add<GunRound>(kinds::kJetRound).sprite("gun_round_sp").row(&kJetRound), kJetRoundContacts);
    add_contacts(r.add<GunRound>(kinds::kHeliGunRound).sprite("heli_gun_round_sp").row(&kHeliRound), kHeliRoundContacts);
}

}  // namespace sortie
