#include "combat/bombs.hpp"

#include <array>

#include "combat/blasts.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "combat/sounds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {

namespace {

// clang-format off
// What each bomb does itself on touching a kind. The targets of the battlefield
// take a bomb's damage in their own handlers; the rows for the stationary tank
// abrams_tank1 (the cluster bomb strikes it) come with that tank's type.
constexpr Contact kBombContacts[] = {
    {kinds::kGround,   Hit::End,      0},
    {kinds::kWater,    Hit::Water,    0},
    {kinds::kObstacle, Hit::Obstacle, 0},
};
constexpr Contact kBombHlContacts[] = {
    {kinds::kGround,    Hit::End,      0},
};
constexpr Contact kBigContacts[] = {
    {kinds::kGround,   Hit::End,       0},
    {kinds::kWater,    Hit::EndSplash, 0},
    {kinds::kObstacle, Hit::Obstacle,  0},
};
constexpr Contact kBig1Contacts[] = {
    {kinds::kGround, Hit::End,       0},
    {kinds::kWater,  Hit::EndSplash, 0},
};
// The cluster bomb and its bomblets strike the battlefield's targets too,
// with the rows it adds (the cluster bomb's before the rock).
constexpr Contact kClusterContacts[] = {
    {kinds::kGround,   Hit::Impact,   0},
    {kinds::kObstacle, Hit::End,      0},  // the rock ends it with no blast
};
constexpr Contact kBombletContacts[] = {
    {kinds::kGround,     Hit::Impact,   0},
};

//                          from                    less vert   mirror grav  limit follows turn   fins   ending                     ring big_ex
constexpr BombRow kBomb   {BombRow::From::Jet,        1, true,  true,  0.4,  400,  false,  false, false, BombRow::Ending::Plain,      0,   0};
constexpr BombRow kBombHl {BombRow::From::Helicopter, 0, false, true,  0.3,  400,  true,   false, true,  BombRow::Ending::Helicopter, 2,   0};
constexpr BombRow kBig    {BombRow::From::Jet,        0, true,  false, 0.3,  400,  false,  true,  true,  BombRow::Ending::Heavy,      4,   0};
constexpr BombRow kBig1   {BombRow::From::Jet,        1, true,  true,  0.4,  0,    true,   false, false, BombRow::Ending::Heavy,      9,   4};

// clang-format on

// The bomb's two impact effects: one of three, and one of a list of eleven
// holding ten kinds, the plain fireball twice. None of them is a blast: a
// bomb hurts what it falls through, not what it lands beside.
constexpr std::string_view kImpactThree[] = {kinds::kFireballPicture, kinds::kBlastColumnPicture, kinds::kDustBlastPicture};
constexpr std::string_view kImpactEleven[] = {kinds::kWreckBlast,      kinds::kWreckBlast2,     kinds::kSparkBlast,         kinds::kHeavyBlast,
                                              kinds::kWreckFlare, kinds::kRocketBlast4, kinds::kBombletBlast, kinds::kAirBurst,
                                              kinds::kAirBurst2, kinds::kDebrisBurst,       kinds::kWreckBlast};

double drop_pitch(Game& g) { return g.random().choice(0.8, 0.6, 0.3, 0.9, 1.0, 0.2); }

void stop_if_playing(Game& g, SoundHandle h) {
    if (h && g.audio().is_playing(h)) g.audio().stop(h);
}

void flash_chance(Game& g, double x, double y, double r) {
    if (r >= 10) return;
    spawn(g, x, y, kinds::kShrinkingFlash);
    g.particles().effect(ParticleWorld::Effect::Flare, x, y, 1, colors::orange, false);
}

}  // namespace

// ---- bomb, bomb_hl, big_bomb, big_bomb1 -------------------------------------------

void FallingBomb::on_create() {
    Game& g = game();
    const BombRow& r = row();
    // Whoever drops it, a bomb takes the player's aircraft's motion: with no
    // such aircraft it starts at rest and falls straight down.
    Instance* from = r.from == BombRow::From::Jet ? the_jet(g) : the_helicopter(g);
    motion_set(0, 0);
    if (from) {
        const bool left = facing_left(from->direction());
        const double along = r.from == BombRow::From::Jet ? speed_p.number() - r.speed_less : speed_p_h_speed;
        set_hspeed(left ? -along : along);
        if (r.vertical) set_vspeed(from->vspeed());
        mirrored_ = r.mirror && left;
    }
    image_xscale = mirrored_ ? -1 : 1;
    image_speed = 0;
    image_index = 0;
    gravity = r.gravity;
    depth = ground_depth(g) - 10;
    so = drop_sound(g, drop_pitch(g));
    if (r.time_limit > 0) timer_set(kLimit, r.time_limit);
    if (r.fins) timer_set(kFins, 10);
    if (r.slow_turn) timer_set(kTurn, 2);
}

void FallingBomb::on_timer(int n) {
    switch (n) {
        case kLimit: destroy(); break;
        case kFins:
            image_speed = 1;
            fins_open_ = true;
            break;
        case kTurn:
            set_direction(angle_rotate(direction(), 270, 0.03));
            image_angle = direction();
            set_hspeed(hspeed() + 0.05);
            timer_set(kTurn, 2);
            break;
        default: break;
    }
}

void FallingBomb::on_step() {
    // The fins open over six pictures and stay open on the last.
    if (fins_open_ && image_index >= 6) {
        image_index = 6;
        image_speed = 0;
    }
    // A mirrored picture turns half a turn less, so the nose leads either way.
    if (row().angle_follows) image_angle = direction() - (mirrored_ ? 180 : 0);
}

void FallingBomb::on_collision(Instance& other, int kind) {
    const Contact* c = contact_for(contacts_of(*this), kind);
    if (!c) return;
    Game& g = game();
    switch (c->hit) {
        case Hit::Water: bomb_meets_water(other, *this); break;
        case Hit::Obstacle: meet_obstacle(*this); break;
        case Hit::EndSplash:
            spawn(g, x, y, kinds::kBigSplash);
            spawn(g, x, y, kinds::kWaterSplash);
            destroy();
            break;
        default: destroy(); break;
    }
}

void FallingBomb::on_destroy() {
    Game& g = game();
    const BombRow& r = row();
    switch (r.ending) {
        case BombRow::Ending::Plain:
            stop_if_playing(g, so);
            explosion_sound(g, 5, 3);
            spawn(g, x, y, kImpactThree[g.random().integer(0, 2)]);
            spawn(g, x, y, kImpactEleven[g.random().integer(0, 10)]);
            break;
        case BombRow::Ending::Helicopter: {
            stop_if_playing(g, so);
            const double d = g.random().real(0, 20);
            flash_chance(g, x, y, d);
            if (d >= 6 && d < 11) shock_ring(g, x, y, r.ring);
            explosion_sound(g, 5, 3);
            nine_kind_explosion(g, x, y, false);
            break;
        }
        case BombRow::Ending::Heavy: {
            flash_chance(g, x, y, g.random().real(0, 20));
            shock_ring(g, x, y, r.ring);
            stop_if_playing(g, so);
            // Louder than the rest, yet silent with the sound off.
            const double vol = sound_volume();
            const int s = g.sound_index("big_bomb_sound");
            if (s >= 0 && vol > 0) g.audio().play(s, false, 41, vol + 1, 1);
            // The second heavy bomb sets its explosion's size outright, so its
            // picture is never mirrored; the first leaves the explosion its own.
            Instance* ex = spawn(g, x, y, kinds::kBigBlast);
            if (ex && r.big_ex_size > 0) ex->image_xscale = ex->image_yscale = r.big_ex_size;
            spawn(g, x, y, kinds::kDebrisBurst);
            break;
        }
    }
}

void FallingBomb::fields(FieldVisitor& v) { v("fins_open", fins_open_)("mirrored", mirrored_); }

// ---- the cluster bomb -----------------------------------------------------------------

void ClusterBomb::on_create() {
    Game& g = game();
    // The cluster bomb always takes the jet's motion, even from the helicopter:
    // in a helicopter mission that is the parked jet beside it.
    motion_set(0, 0);
    if (Instance* jet = the_jet(g)) {
        const double along = speed_p.number();
        set_hspeed(facing_left(jet->direction()) ? -along : along);
        set_vspeed(jet->vspeed());
    }
    image_speed = 0;
    image_index = 0;
    gravity = 0.2;
    depth = ground_depth(g) - 10;
    so = drop_sound(g, drop_pitch(g));
    timer_set(kOpen, 15);
    timer_set(kSplit, g.random().integer(45, 60));
}

void ClusterBomb::on_timer(int n) {
    Game& g = game();
    if (n == kOpen) {
        open_ = true;
        image_speed = 1;
        gravity = 0.01;
        set_hspeed(-0.8);  // it drifts left once open, whichever way it was dropped
    } else if (n == kSplit) {
        for (int i = 0; i < kBomblets; ++i) spawn(g, x, y, kinds::kBomblet);
        g.particles().effect(ParticleWorld::Effect::Explosion, x, y, 0, colors::white, true);
        destroy();
    }
}

void ClusterBomb::on_step() {
    Game& g = game();
    if (open_ && image_index >= 13) {
        image_index = 13;
        image_speed = 0;
    }
    set_direction(angle_rotate(direction(), 270, 0.05));
    image_angle = direction();
    // While it falls it keeps the jet's bombs in step with the pause flag.
    if (approx_eq(inactive, 0)) g.activate(kinds::kBomb);
    else g.deactivate(kinds::kBomb);
}

void ClusterBomb::on_collision(Instance& /*other*/, int kind) {
    const Contact* c = contact_for(contacts_of(*this), kind);
    if (!c) return;
    if (c->hit == Hit::Impact) {
        explosion_sound(game(), 5, 3);
        cluster_bomb_blasts(game(), x, y);
    }
    destroy();
}

void ClusterBomb::on_destroy() { stop_if_playing(game(), so); }

void ClusterBomb::fields(FieldVisitor& v) { v("open", open_); }

// ---- the bomblets -----------------------------------------------------------------------

void Bomblet::on_create() {
    Game& g = game();
    gravity = g.random().real(0.1, 0.5);
    const int way = static_cast<int>(g.random().integer(0, 5));
    static constexpr double kWays[] = {225, 270, 315, 180, 0};
    if (way < 5) motion_set(kWays[way], g.random().real(3, 6));
    else motion_set(270, 0);  // the sixth lies still and only falls
    depth = ground_depth(g) - 10;
    so = drop_sound(g, g.random().real(0, 1));
}

void Bomblet::on_step() {
    set_direction(angle_rotate(direction(), 270, 0.01));
    image_angle = direction();
    set_hspeed(hspeed() + 0.05);
}

void Bomblet::on_collision(Instance& /*other*/, int kind) {
    if (!contact_for(contacts_of(*this), kind)) return;
    Game& g = game();
    spawn(g, x, y, kinds::kBombletBlast);
    explosion_sound(g, 5, 3);
    destroy();
}

void Bomblet::on_destroy() {
    Game& g = game();
    stop_if_playing(g, so);
    spawn(g, x, y, kinds::kAirBurst);
    spawn(g, x, y, kinds::kAirBurst2);
}

// ---- registration ---------------------------------------------------------------------------

void register_bomb_types() {
    auto& r = TypeRegistry::get();
    add_contacts(r.add<FallingBomb>(kinds::kBomb).sprite("bomb_sp").row(&kBomb), kBombContacts);
    add_contacts(r.add<FallingBomb>(kinds::kHeliBomb).sprite("bomb_hl_sp").row(&kBombHl), kBombHlContacts);
    add_contacts(r.add<FallingBomb>(kinds::kBigBomb).sprite("big_bomb_sp").row(&kBig), kBigContacts);
    add_contacts(r.add<FallingBomb>(kinds::kHeavyBomb).sprite("big_bomb1_sp").row(&kBig1), kBig1Contacts);
    add_contacts(r.add<ClusterBomb>(kinds::kClusterBomb).sprite("cluster_bomb_sp"), kClusterContacts);
    add_contacts(r.add<Bomblet>(kinds::kBomblet).sprite("bomblet_sp"), kBombletContacts);
}

}  // namespace sortie
