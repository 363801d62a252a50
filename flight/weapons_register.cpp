// The weapon buttons' table and the registration of every weapon type.
#include "combat/bombs.hpp"  // speed_p_h_speed
#include "combat/register.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/weapon_buttons.hpp"

namespace sortie {

namespace {

constexpr unsigned kEvery = aircraft_bits(0, 10);
constexpr unsigned kNotCobra = kEvery & ~(1u << 9);  // aircraft 9 carries no bombs

// clang-format off
// The eight buttons. Positions are GUI coordinates of the 900 x 505 layer;
// kOwn puts the touch circle's centre on the image's own coordinate.
//                                  weapon                 sprite              pressed image       helicopter     after  circle            radius aircraft                 jet only needs jet text       alpha
constexpr ButtonRow kBombButton    {Weapon::Bomb,          "wb_bomb_sp",       true,  842, 487,  720, 510, 3,  kOwn, kOwn, 60,  kNotCobra,               false, true,  20, -35, 0.7};
constexpr ButtonRow kBigBombButton {Weapon::BigBomb,       "wb_big_bomb_sp",   false, 400, 472,  0,   0,   0,  400,  458,  60,  aircraft_bits(1, 8),     true,  true,  20, -34, 0.7};
constexpr ButtonRow kSecondButton  {Weapon::SecondBigBomb, "wb_big_bomb2_sp",  false, 547, 472,  0,   0,   0,  607,  482,  73,  aircraft_bits(3, 8),     true,  true,  20, -34, 0.8};
constexpr ButtonRow kRocketButton  {Weapon::Rocket,        "wb_rocket_sp",     true,  867, 369,  867, 469, 2,  kOwn, kOwn, 60,  kEvery,                  false, false, 20, -34, 0.7};
constexpr ButtonRow kFlareButton   {Weapon::Flare,         "wb_flare_sp",      true,  858, 271,  0,   0,   0,  855,  268,  40,  aircraft_bits(0, 8),     true,  true,  20, -34, 0.7};
constexpr ButtonRow kGunButton     {Weapon::Gun,           "wb_gun_sp",        false, 697, 472,  540, 472, 3,  kOwn, kOwn, 60,  kEvery,                  false, false, 12, -34, 0.7};
constexpr ButtonRow kGuidedButton  {Weapon::Guided,        "wb_guided_sp",     true,  857, 128,  867, 380, 2,  853,  kOwn, 40,  kEvery,                  false, true,  20, -34, 0.7};
constexpr ButtonRow kClusterButton {Weapon::Cluster,       "wb_cluster_sp",    true,  855, 196,  855, 310, 3,  kOwn, kOwn, 40,  kNotCobra,               false, true,  20, -34, 0.7};
// clang-format on

}  // namespace

void register_weapon_types() {
    auto& r = TypeRegistry::get();
    r.add<WeaponButton>("control_bomb1_obj").row(&kBombButton);
    r.add<WeaponButton>("control_bombbig").row(&kBigBombButton);
    r.add<WeaponButton>("control_bombbig2").row(&kSecondButton);
    r.add<WeaponButton>("control_raket_obj1").row(&kRocketButton);
    r.add<WeaponButton>("control_flarchlr1").row(&kFlareButton);
    r.add<WeaponButton>("contrul_terbar1").row(&kGunButton);
    r.add<WeaponButton>("contrul_raket_hdaet").row(&kGuidedButton);
    r.add<WeaponButton>("contrul_khosh_bomb").row(&kClusterButton);
    register_ordnance_types();

    static bool globals_done = false;
    if (globals_done) return;
    globals_done = true;
    auto& g = globals();
    g.add("time_racket1", &time_racket1);
    g.add("time_flar", &time_flar);
    g.add("time_terbar", &time_terbar);
    g.add("speed_p_h_speed", &speed_p_h_speed);
}

}  // namespace sortie
