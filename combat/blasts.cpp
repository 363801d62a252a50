#include "combat/blasts.hpp"

#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// The one room whose rocket blasts make no sound: the splash screen's show.

// The ground blasts ex2, ex2_obj, ex3_obj and ex4_obj burn slowly, about 1.4
// seconds: refinery tanks that stand close are set off by the blasts of the
// one that goes up (two of its five reach a neighbour 80 px away and must
// take more than 60 hit points), while each blast still ends with its picture.
constexpr double kBurn = 1.0 / 6;

// What a blast hurts: the families it collides with. Of the player's
// families only the aircraft flown takes the hit.
enum class BlastMeets { Vehicle, Helicopter, Jet };
using BlastContact = ContactRow<BlastMeets>;
// clang-format off
constexpr BlastContact kBlastContacts[] = {
    {kinds::kVehicleFamily,          BlastMeets::Vehicle},
    {kinds::kPlayerHelicopterFamily, BlastMeets::Helicopter},
    {kinds::kPlayerJetFamily,        BlastMeets::Jet},
};
// clang-format on

//                                scale       helicopter  mirror depth  sound  debris  pace   vehicle heli  helicopter jet
constexpr BlastRow kEx5         {0.9, 1.5,   0.7, 1.2,   true,  200,   false, true,   0.5,   5,      0.5,  1,         0.15};
constexpr BlastRow kRacketEx1   {0.8, 1.0,   -1, -1,     true,  200,   true,  true,   0.5,   0,      0,    0,         0};
constexpr BlastRow kRacketEx2   {0.7, 1.0,   -1, -1,     true,  200,   true,  true,   0.5,   0,      0,    0,         0};
constexpr BlastRow kRacketEx3   {0.5, 1.0,   -1, -1,     true,  50,    false, false,  0.5,   0,      0,    0,         0};
constexpr BlastRow kPlainBlast  {1.0, 1.0,   -1, -1,     false, 200,   false, false,  kBurn, 0,      0,    0,         0};

}  // namespace

void Blast::on_create() {
    Game& g = game();
    const BlastRow& r = row();
    const bool heli = hilecopter_truee == 1 && r.heli_min >= 0;
    const double s = heli ? g.random().real(r.heli_min, r.heli_max) : g.random().real(r.scale_min, r.scale_max);
    image_yscale = s;
    image_xscale = r.mirror && g.random().real(0, 2) < 1 ? -s : s;
    image_index = 0;
    image_speed = r.pace;
    depth = ground_depth(g) + r.depth;
    if (r.sound && g.room_name() != kIntroRoom) explosion_sound(g);
    if (r.debris && g.random().real(0, 20) < 4) spawn(g, x, y, kinds::kDebrisBurst);
}

void Blast::on_end_step() {
    // A blast is gone on the frame its explosion reaches its last picture, so
    // its damage is its per-frame amount times the frames it is shown and no
    // blast outlives its picture to block the cap of five.
    if (image_index >= image_number() - 1) destroy();
}

void Blast::on_collision(Instance& other, int kind) {
    const BlastRow& r = row();
    const BlastContact* c = contact_row(kBlastContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case BlastMeets::Vehicle: lose_joon(other, hilecopter_truee == 1 ? r.vehicle_heli : r.vehicle, fired_by); break;
        case BlastMeets::Helicopter:
            if (other.is(player_craft().helicopter)) lose_joon(other, r.helicopter);
            break;
        case BlastMeets::Jet:
            if (other.is(player_craft().jet)) lose_joon(other, r.jet);
            break;
    }
}

void ShockRing::on_create() {
    image_xscale = image_yscale = 0.3;
    image_alpha = 1;
    depth = ground_depth(game()) + 60;
}

void ShockRing::on_step() {
    double s = image_xscale;
    if (s < d - kEpsilon) s += 0.4;
    if (s > d - 0.1 + kEpsilon) {
        destroy();
        return;
    }
    image_xscale = image_yscale = s;
    image_alpha -= 0.01;
}

ShockRing* shock_ring(Game& g, double x, double y, double d) {
    auto* ring = dynamic_cast<ShockRing*>(spawn(g, x, y, kinds::kShockRing));
    if (ring) ring->d = d;
    return ring;
}

void rocket_explosion_set(Game& g, double x, double y) {
    for (auto kind : {kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast3, kinds::kRocketBlast4, kinds::kRocketSparks, kinds::kRocketImpactBurst})
        spawn(g, x, y, kind);
}

Instance* helicopter_rocket_blast(Game& g, double x, double y) {
    static constexpr std::string_view kKinds[] = {kinds::kRocketBlast3, kinds::kRocketBlast1, kinds::kRocketBlast2, kinds::kRocketBlast4};
    return spawn(g, x, y, kKinds[g.random().integer(0, 3)]);
}

void cluster_bomb_blasts(Game& g, double x, double y) {
    for (auto kind : {kinds::kBlastColumn, kinds::kFireball2, kinds::kDustBlast}) spawn(g, x, y + 50, kind);
}

Instance* nine_kind_explosion(Game& g, double x, double y, bool ring_chance) {
    static constexpr std::string_view kKinds[] = {
        kinds::kFireball2, kinds::kGroundBlast, kinds::kFireball, kinds::kDustBlast, kinds::kBlastColumn, kinds::kFireballPicture, kinds::kBlastColumnPicture, kinds::kSparkBlast, kinds::kDustBlastPicture};
    Instance* made = spawn(g, x, y, kKinds[g.random().integer(0, 8)]);
    if (ring_chance && g.random().real(0, 4) < 1) shock_ring(g, x, y, 2);
    return made;
}

void register_blast_types() {
    auto& r = TypeRegistry::get();
    // What ex5_obj hurts itself: the families whose members the libraries
    // above register.
    r.add<Blast>(kinds::kGroundBlast)
        .sprite("fx_ground_blast")
        .row(&kEx5)
        .collides({kinds::kVehicleFamily, kinds::kPlayerHelicopterFamily, kinds::kPlayerJetFamily});
    r.add<Blast>(kinds::kRocketBlast1).sprite("fx_rocket_blast").row(&kRacketEx1);
    r.add<Blast>(kinds::kRocketBlast2).sprite("fx_rocket_blast2").row(&kRacketEx2);
    r.add<Blast>(kinds::kRocketBlast3).sprite("fx_rocket_blast3").row(&kRacketEx3);
    r.add<Blast>(kinds::kBlastColumn).sprite("fx_blast_column").row(&kPlainBlast);
    r.add<Blast>(kinds::kFireball).sprite("fx_fireball").row(&kPlainBlast);
    r.add<Blast>(kinds::kFireball2).sprite("fx_fireball2").row(&kPlainBlast);
    r.add<Blast>(kinds::kDustBlast).sprite("fx_dust_blast").row(&kPlainBlast);
    r.add<ShockRing>(kinds::kShockRing).sprite("fx_shock_ring");
}

}  // namespace sortie
