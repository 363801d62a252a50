#include "combat/rockets.hpp"

#include <cmath>

#include "combat/blasts.hpp"
#include "combat/damage.hpp"
#include "combat/flying.hpp"
#include "combat/kinds.hpp"
#include "combat/sounds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {

namespace {

// clang-format off
// What the rockets and missiles do themselves on touching a kind: the rows
// here, and those the battlefield adds for its targets. The damage targets
// take from the rockets and the guided missile in their own handlers comes
// with those targets. The enemy's flare ends a missile that reaches it, in
// an air burst.
constexpr Contact kRocketContacts[] = {
    {kinds::kGround,   Hit::End,      0},
    {kinds::kObstacle, Hit::Obstacle, 0},
};
constexpr Contact kHeliRocketContacts[] = {
    {kinds::kGround,   Hit::End,       0},
    {kinds::kObstacle, Hit::End,       0},
    {kinds::kWater,    Hit::EndSplash, 0},
};
constexpr Contact kJetMissileContacts[] = {
    {kinds::kGround,        Hit::End,        0},
    {kinds::kObstacle,      Hit::Obstacle,   0},
    {kinds::kDecoyFamily,   Hit::Flare,      0},
    {kinds::kVehicleFamily, Hit::DamageKill, 100},
};
constexpr Contact kHeliMissileContacts[] = {
    {kinds::kGround,        Hit::End,        0},
    {kinds::kDecoyFamily,   Hit::Flare,      0},
    {kinds::kVehicleFamily, Hit::Damage,     101},
};

constexpr RocketRow kRocket     {RocketRow::From::Jet};
constexpr RocketRow kHeliRocket {RocketRow::From::Helicopter};
//                                from                    first  targets
constexpr GuidedRow kJetMissile  {GuidedRow::From::Jet,        20, TargetList::JetMissile};
constexpr GuidedRow kHeliMissile {GuidedRow::From::Helicopter,  2, TargetList::HeliMissile};
// clang-format on

constexpr double kTrailDepth = -1;

// A vehicle struck by a guided missile cries out, unless it already does.
void missile_hit_sound(Game& g) {
    const std::string name = "missile_hit_sound" + std::to_string(g.random().integer(1, 4));
    if (!sound_playing(g, name)) g.play_sound(name, false, 100, sound_volume());
}

// The launch facing of a rocket: mirrored toward the left, the nose on the aim.
void face(Instance& i, double dir) {
    const bool left = std::cos(dir * M_PI / 180) < 0;
    i.image_xscale = left ? -1 : 1;
    i.image_angle = left ? dir - 180 : dir;
}

}  // namespace

// ---- rockets -------------------------------------------------------------------

void Rocket::on_create() {
    Game& g = game();
    const bool jet = row().from == RocketRow::From::Jet;
    double dir = direction();
    if (Instance* aim = the_aim_point(g)) {
        const double ay = aim->y + g.random().choice(-1.0, 0.0, g.random().real(0, 1));
        dir = geom::point_direction(x, y, aim->x, ay);
    } else if (Instance* from = jet ? the_jet(g) : the_helicopter(g)) {
        dir = from->direction();
    }
    const int s = g.sound_index("miss_racket_shot_sound");
    if (jet) {
        motion_set(dir, speed_p.number());
        gravity = 0;
        depth = ground_depth(g) - 10;
        if (s >= 0) g.audio().play(s, false, 1, sound_volume(), 1);
    } else {
        g.particles().effect(ParticleWorld::Effect::Smoke, x, y, g.random().choice(0.2, 0.1, 0.3), colors::gray, true);
        if (s >= 0) g.audio().play(s, false, 1, sound_volume(), g.random().real(0.5, 0.8));
        depth = ground_depth(g) - 6;
        motion_set(dir, g.random().real(10, 15));
        gravity = g.random().choice(0.11, 0.15, 0.18, 0.2);
    }
    face(*this, dir);
    // The trail: sparks fading from white through orange to red.
    ParticleWorld& pw = g.particles();
    trail_sys_ = pw.create_system(kTrailDepth);
    trail_kind_ = pw.create_kind(rocket_spark_trail(0.1));
    trail_em_ = pw.create_emitter(trail_sys_);
    pw.set_region(trail_sys_, trail_em_, x, x, y, y);
    if (jet) pw.stream(trail_sys_, trail_em_, trail_kind_, 1);
    timer_set(kUpdate, 1);
}

void Rocket::on_timer(int n) {
    if (n != kUpdate) return;
    Game& g = game();
    if (speed() < kTopSpeed - kEpsilon) set_speed(speed() + 1);
    if (row().from == RocketRow::From::Jet) {
        if (y > 2300 || y < -2200 || x > g.room_width() + 600 || x < -700) {
            destroy();
            return;
        }
    } else {
        image_angle = direction();
        image_xscale = 1;
        g.particles().stream(trail_sys_, trail_em_, trail_kind_, 1);
    }
    g.particles().set_region(trail_sys_, trail_em_, x, x, y, y);
    timer_set(kUpdate, 2);
}

void Rocket::on_collision(Instance& other, int kind) {
    const Contact* c = contact_for(contacts_of(*this), kind);
    if (!c) return;
    Game& g = game();
    switch (c->hit) {
        case Hit::Obstacle: meet_obstacle(*this); return;
        case Hit::Damage:
            // A partner with a rocket handler of its own charges the hit
            // there: the pair's two handlers run in creation order, and a
            // hit costs the same, once, whichever of them comes first.
            if (const int k = other.collision_kind_for(*this); k >= 0) {
                other.on_collision(*this, k);
                if (exists()) destroy();
                return;
            }
            lose_joon(other, c->loss);
            break;
        case Hit::EndSplash:
            explosion_sound(g, 5, 3);
            spawn(g, x, y, kinds::kWaterSplash);
            break;
        default: break;
    }
    destroy();
}

void Rocket::on_destroy() {
    Game& g = game();
    g.particles().clear_effects();
    free_trail();
    if (row().from == RocketRow::From::Jet) {
        rocket_explosion_set(g, x, y);
    } else {
        helicopter_rocket_blast(g, x, y);
        spawn(g, x, y, g.random().integer(0, 1) ? kinds::kAirBurst2 : kinds::kAirBurst);
        spawn(g, x, y, kinds::kRocketImpactBurst);
    }
    rocket_sound(g);
}

void Rocket::free_trail() {
    if (trail_sys_ < 0 || !has_game()) return;
    ParticleWorld& pw = game().particles();
    pw.destroy_system(trail_sys_);
    pw.destroy_kind(trail_kind_);
    trail_sys_ = trail_kind_ = trail_em_ = -1;
}

void Rocket::fields(FieldVisitor& v) { v("trail", trail_sys_); }

// ---- guided missiles ---------------------------------------------------------------

void show_missile_view(Game& g) {
    View& v = g.view(kMissileView);
    // A room that sets no inset of its own gets a small one that sees a
    // wider patch of sky than it shows.
    if (v.port_w >= kGuiWidth) {
        v.w = 480, v.h = 270;
        v.port_w = 200, v.port_h = 112;
    }
    v.port_x = 40;
    v.port_y = 170;
    v.visible = true;
}

void hide_missile_view(Game& g) { g.view(kMissileView).visible = false; }

void GuidedMissile::on_create() {
    Game& g = game();
    show_missile_view(g);
    play_at_volume(g, "miss_shot_sound");
    tx = x;
    ty = 0;
    q = 10;
    motion_set(0, 0);
    if (row().from == GuidedRow::From::Jet) {
        // 3 faster than the jet when it flies left, 3 slower when it flies right.
        if (Instance* jet = the_jet(g)) {
            const double sp = speed_p.number();
            const bool left = facing_left(jet->direction());
            set_hspeed(left ? -(sp + 3) : sp - 3);
            image_xscale = left ? -1 : 1;
        }
    } else if (Instance* heli = the_helicopter(g)) {
        const bool left = facing_left(heli->direction());
        set_hspeed(left ? -10 : 10);
        image_xscale = left ? -1 : 1;
    }
    gravity = 0.2;
    depth = ground_depth(g) - 10;
    timer_set(kUpdate, row().first_update);
}

void GuidedMissile::on_timer(int n) {
    if (n == kUpdate) update();
}

void GuidedMissile::update() {
    Game& g = game();
    gravity = 0;
    if (speed() < kTopSpeed - kEpsilon) set_speed(speed() + 0.5);
    if (!approx_eq(inactive, 0)) {
        // It stands still while the game is paused, keeping its heading.
        set_speed(0);
        aim = Aim::Paused;
        timer_set(kUpdate, 3);
        return;
    }
    int next = 3;
    double gap_ground = Game::kFar, gap_rock = Game::kFar;
    nearest_by_gap(g, *this, kinds::kGround, &gap_ground);
    nearest_by_gap(g, *this, kinds::kObstacle, &gap_rock);
    if (Instance* flare = g.first(kinds::kDecoyFamily)) {
        // Any enemy flare at all draws it, however far.
        tx = flare->x, ty = flare->y;
        q = 10;
        aim = Aim::Flare;
        next = 5;
    } else if (gap_ground < kGroundGap || gap_rock < kGroundGap) {
        // Skimming the ground: pull up hard, up and to the left.
        tx = x - 100, ty = y - 900;
        q = 50;
        aim = Aim::Ground;
        next = 5;
    } else {
        q = 20;
        if (Instance* t = first_in_range(g, *this, targets(row().targets), kRange)) {
            tx = t->x, ty = t->y;
            aim = Aim::Target;
        } else if (Instance* ground = g.first(kinds::kGround)) {
            tx = ground->x, ty = ground->y;
            aim = Aim::Fallback;
        } else {
            aim = Aim::Fallback;  // no ground in the room: it keeps its last aim
        }
    }
    set_direction(angle_rotate(direction(), geom::point_direction(x, y, tx, ty), q));
    image_xscale = 1;
    image_angle = direction();
    timer_set(kUpdate, next);
}

void GuidedMissile::on_end_step() {
    // The missile camera rides with the missile in flight.
    View& v = game().view(kMissileView);
    if (!v.visible) return;
    v.x = x - v.w / 2;
    v.y = y - v.h / 2;
}

void GuidedMissile::on_collision(Instance& other, int kind) {
    const Contact* c = contact_for(contacts_of(*this), kind);
    if (!c) return;
    Game& g = game();
    switch (c->hit) {
        case Hit::Obstacle: meet_obstacle(*this); return;
        case Hit::Flare:
            other.destroy();
            spawn(g, x, y, kinds::kAirBurst2);
            break;
        case Hit::DamageKill:
            lose_joon(other, c->loss);
            other.destroy();
            missile_hit_sound(g);
            break;
        case Hit::Damage:
            lose_joon(other, c->loss);
            missile_hit_sound(g);
            break;
        default: break;
    }
    destroy();
}

void GuidedMissile::on_destroy() {
    Game& g = game();
    // With two in flight the first to end closes the camera on the other.
    hide_missile_view(g);
    g.particles().clear_effects();
    spawn(g, x, y, kinds::kAirBurst);
    spawn(g, x + g.random().real(0, 60), y + g.random().real(0, 30), kinds::kAirBurst2);
    shock_ring(g, x, y);
}

void GuidedMissile::fields(FieldVisitor& v) {
    int a = static_cast<int>(aim);
    v("tx", tx)("ty", ty)("q", q)("aim", a);
}

// ---- registration ---------------------------------------------------------------------

void register_rocket_types() {
    auto& r = TypeRegistry::get();
    add_contacts(r.add<Rocket>(kinds::kJetRocket).sprite("rocket_sp").row(&kRocket), kRocketContacts);
    add_contacts(r.add<Rocket>(kinds::kHeliRocket).sprite("heli_rocket_sp").row(&kHeliRocket), kHeliRocketContacts);
    add_contacts(r.add<GuidedMissile>(kinds::kGuidedMissile).sprite("guided_missile_sp").row(&kJetMissile),
                 kJetMissileContacts);
    add_contacts(r.add<GuidedMissile>(kinds::kHeliGuidedMissile).sprite("heli_guided_missile_sp").row(&kHeliMissile),
                 kHeliMissileContacts);
}

}  // namespace sortie
