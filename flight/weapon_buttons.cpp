#include "flight/weapon_buttons.hpp"

#include <array>

#include "combat/bombs.hpp"  // speed_p_h_speed
#include "combat/damage.hpp"
#include "combat/guns.hpp"
#include "combat/kinds.hpp"
#include "combat/register.hpp"
#include "combat/rockets.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// clang-format off
// Endless-mode refill times by aircraft index (frames; 0: none). Aircraft 8
// refills no guided missiles and no cluster bombs, as the game has always done.
constexpr std::array<RefillRow, kAircraft> kRefill = {{
    // first  big  gun  guided  cluster
    {85,   0,   30,  500,  950},  // 0
    {75,   900, 25,  480,  900},  // 1
    {70,   850, 20,  450,  850},  // 2
    {60,   800, 15,  430,  800},  // 3
    {50,   750, 15,  400,  750},  // 4
    {40,   700, 10,  390,  700},  // 5
    {45,   650, 10,  350,  650},  // 6  (45 between two 40s: kept as it is)
    {40,   600, 10,  350,  600},  // 7
    {30,   500, 8,   0,    0},    // 8
    {0,    0,   0,   0,    0},    // 9
    {0,    0,   0,   0,    0},    // 10
}};
// clang-format on

constexpr double kTapRadiusGun = 60;
constexpr double kSecondBigBombRest = 420;  // frames the second big-bomb button hides after a drop
constexpr double kGuidedLockJet = 300;
constexpr double kGuidedLockHeli = 50;

int flown() { return aircraft_index(air_select.number()); }
bool endless(Game& g) { return in_mode(g, ModeController::Endless); }
bool heli_flag() { return approx_eq(hilecopter_truee, 1); }

void spend_ordnance() { number_missile_c -= 1; }

}  // namespace

const RefillRow& refill_row(int aircraft) { return kRefill[aircraft_index(aircraft)]; }

// ---- counts ------------------------------------------------------------------

double WeaponButton::count() const {
    switch (row().weapon) {
        case Weapon::Bomb: return number_bomb1.number();
        case Weapon::BigBomb: return bombb;
        case Weapon::SecondBigBomb: return bomb_fader;
        case Weapon::Rocket: return number_racket1.number();
        case Weapon::Flare: return number_flar;
        case Weapon::Gun: return number_terbar.number();
        case Weapon::Guided: return number_hdraket.number();
        case Weapon::Cluster: return bomb_khosh.number();
    }
    return 0;
}

void WeaponButton::set_count(double c) {
    switch (row().weapon) {
        case Weapon::Bomb: number_bomb1 = c; break;
        case Weapon::BigBomb: bombb = c; break;
        case Weapon::SecondBigBomb: bomb_fader = c; break;
        case Weapon::Rocket: number_racket1 = c; break;
        case Weapon::Flare: number_flar = c; break;
        case Weapon::Gun: number_terbar = c; break;
        case Weapon::Guided: number_hdraket = c; break;
        case Weapon::Cluster: bomb_khosh = c; break;
    }
}

double WeaponButton::circle_x() const { return row().cx == kOwn ? gx : row().cx; }
double WeaponButton::circle_y() const { return row().cy == kOwn ? gy : row().cy; }

// ---- life ----------------------------------------------------------------------

void WeaponButton::on_create() {
    Game& g = game();
    const ButtonRow& r = row();
    const int air = flown();
    gx = r.x;
    gy = r.y;
    image_alpha = r.alpha;
    const JetRow& jet = kJetTable[air];
    switch (r.weapon) {
        case Weapon::Bomb:
            rt = 0;
            read_mission_loadout(g);
            number_missile_c = ordnance_left();
            break;
        case Weapon::BigBomb: bombb = jet.big_bombs < 0 ? 0 : jet.big_bombs; break;
        case Weapon::SecondBigBomb:
            if (jet.bomb_fader >= 0) bomb_fader = jet.bomb_fader;
            // The boost button's creation clears the count, so it is set once more.
            timer_set(kFaderAgain, 3);
            break;
        case Weapon::Flare:
            if (jet.flares >= 0) number_flar = jet.flares;
            break;
        case Weapon::Gun: timer_set(kRefill, 30); break;
        default: break;
    }
    ceiling = count();
    if (r.heli_after > 0) timer_set(kMove, r.heli_after);
    if (!(r.aircraft & (1u << air))) destroy();
}

void WeaponButton::on_timer(int n) {
    const ButtonRow& r = row();
    switch (n) {
        case kLaunch: launch(); break;
        case kRefill: refill(); break;
        case kMove:
            if (heli_flag()) gx = r.heli_x, gy = r.heli_y;
            break;
        case kUnlock:
            locked = 0;
            image_alpha = r.alpha;
            break;
        case kFaderAgain: {
            const JetRow& jet = kJetTable[flown()];
            if (jet.bomb_fader >= 0) bomb_fader = jet.bomb_fader;
            break;
        }
        default: break;
    }
}

void WeaponButton::on_step() {
    if (row().weapon == Weapon::Gun) fire_gun();
}

// ---- taps ------------------------------------------------------------------------

bool WeaponButton::tap_allowed() const {
    const ButtonRow& r = row();
    if (!approx_eq(tekup, 1) || !approx_eq(inactive, 0) || !approx_eq(invent_view, 1)) return false;
    if (r.needs_jet && !the_jet(game())) return false;
    if (r.jet_only && heli_flag()) return false;
    return true;
}

void WeaponButton::on_gesture(const GestureEvent& e) {
    const ButtonRow& r = row();
    if (e.type != GestureEvent::Type::Tap || r.weapon == Weapon::Gun) return;
    if (locked) return;  // a locked button lets taps change nothing, its picture included
    if (geom::point_distance(e.gx, e.gy, circle_x(), circle_y()) >= r.radius) {
        pressed = 0;
        return;
    }
    if (!tap_allowed()) return;
    switch (r.weapon) {
        case Weapon::Bomb:
            // The mission's starting bombs decide, not what is left: an empty
            // rack still shows the press and leaves rt at 1 until a bomb falls.
            if (ceiling <= 0) return;
            pressed = 1;
            timer_set(kLaunch, kLaunchDelay);
            rt = 1;
            return;
        case Weapon::Guided: {
            pressed = 1;
            if (count() <= 0) return;
            locked = 1;
            timer_set(kLaunch, time_terbar);
            const bool heli_launch = heli_flag() && helicopter_airborne(game());
            timer_set(kUnlock, heli_launch ? kGuidedLockHeli : kGuidedLockJet);
            return;
        }
        default: break;
    }
    if (count() <= 0) return;
    if (r.has_pressed) pressed = 1;
    const double delay = r.weapon == Weapon::Rocket  ? time_racket1
                         : r.weapon == Weapon::Flare ? time_flar
                         : r.weapon == Weapon::Cluster ? time_terbar
                                                       : kLaunchDelay;
    timer_set(kLaunch, delay);
}

// ---- launches ----------------------------------------------------------------------

void WeaponButton::launch() {
    Game& g = game();
    const ButtonRow& r = row();
    const int air = flown();
    const RefillRow& refill_times = refill_row(air);
    Instance* jet = the_jet(g);
    Instance* heli = the_helicopter(g);
    const bool paused = !approx_eq(inactive, 0);
    if (r.weapon != Weapon::Guided) pressed = 0;
    switch (r.weapon) {
        case Weapon::Bomb:
            // The bomb does not wait for the pause flag: a tap just before a
            // pause still drops. The press is over either way, so rt falls
            // back to 0 even when the rack was empty (a stuck 1 would hold the
            // story escort's bombing for the rest of the mission).
            rt = 0;
            if (!jet || count() <= 0) return;
            if (air == 10 && heli) {
                spawn(g, heli->x, heli->y + 6, kinds::kHeliBomb);
            } else if (Instance* b = spawn(g, jet->x, jet->y + 6, kinds::kBomb); b && paused) {
                // The panel that paused froze the bombs before this one left
                // the rack: it waits with them instead of falling on a still battle.
                g.deactivate_instance(*b);
            }
            set_count(count() - 1);
            spend_ordnance();
            if (endless(g)) timer_set(kRefill, refill_times.first);
            return;
        case Weapon::BigBomb:
            // Big bombs are not part of the ordnance count, so it stays as it is.
            if (!paused && jet && count() > 0) {
                spawn(g, jet->x, jet->y, kinds::kBigBomb);
                set_count(count() - 1);
            }
            if (endless(g)) timer_set(kRefill, refill_times.big);
            return;
        case Weapon::SecondBigBomb:
            // Neither the pause nor a lost jet keeps the count: the drop is spent.
            if (jet) spawn(g, jet->x, jet->y, kinds::kHeavyBomb);
            set_count(count() - 1);
            locked = 1;
            image_alpha = 0;
            timer_set(kUnlock, kSecondBigBombRest);
            return;
        case Weapon::Rocket:
            if (paused) return;
            if (jet && !heli_flag()) {
                if (count() > 0) {
                    spawn(g, jet->x, jet->y, kinds::kJetRocket);
                    set_count(count() - 1);
                    spend_ordnance();
                }
                if (endless(g)) timer_set(kRefill, refill_times.first);
            }
            if (heli && helicopter_airborne(g)) {
                spawn(g, heli->x, heli->y, kinds::kHeliRocket);
                set_count(count() - 1);
                spend_ordnance();
            }
            return;
        case Weapon::Flare:
            if (paused || !jet) return;
            visible = true;
            if (count() > 0) {
                spawn(g, jet->x, jet->y, kinds::kPlayerFlare);
                spawn(g, jet->x, jet->y, kinds::kPlayerFlare);
                set_count(count() - 1);
            }
            if (endless(g)) timer_set(kRefill, refill_times.first);
            return;
        case Weapon::Guided:
            if (!paused) {
                // The button, not the missile, takes it off the counts, so a
                // missile the wingman fires leaves the player's missiles alone.
                if (jet && !heli_flag()) {
                    spawn(g, jet->x, jet->y, kinds::kGuidedMissile);
                    set_count(count() - 1);
                    spend_ordnance();
                    image_alpha = 0;
                } else if (heli && heli_flag() && helicopter_airborne(g)) {
                    spawn(g, heli->x, heli->y, kinds::kHeliGuidedMissile);
                    set_count(count() - 1);
                    spend_ordnance();
                }
            }
            if (endless(g)) timer_set(kRefill, refill_times.guided);
            return;
        case Weapon::Cluster:
            if (!paused && jet) {
                Instance* from = air == 10 && heli ? heli : jet;
                spawn(g, from->x, from->y, kinds::kClusterBomb);
                set_count(count() - 1);
                spend_ordnance();
            }
            if (endless(g)) timer_set(kRefill, refill_times.cluster);
            return;
        case Weapon::Gun: return;
    }
}

void WeaponButton::refill() {
    Game& g = game();
    const RefillRow& refill_times = refill_row(flown());
    const bool below = count() < ceiling - kEpsilon;
    switch (row().weapon) {
        case Weapon::Bomb:
            if (below) set_count(count() + 1), timer_set(kRefill, kBombRefill);
            return;
        case Weapon::Rocket:
            if (below) set_count(count() + 1), timer_set(kRefill, kRocketRefill);
            return;
        case Weapon::Flare:
            if (below) set_count(count() + 1), timer_set(kRefill, kFlareRefill);
            return;
        case Weapon::BigBomb:
            if (below) set_count(count() + 1), timer_set(kRefill, refill_times.big);
            return;
        case Weapon::Gun:
            // Outside the endless mode (or with the jet gone) the first expiry ends it for good.
            if (!endless(g) || !the_jet(g)) return;
            if (below) set_count(count() + 1);
            timer_set(kRefill, refill_times.gun);
            return;
        case Weapon::Guided:
            if (below) set_count(count() + 1);
            timer_set(kRefill, refill_times.guided);
            return;
        case Weapon::Cluster:
            if (below) set_count(count() + 1);
            timer_set(kRefill, refill_times.cluster);
            return;
        case Weapon::SecondBigBomb: return;
    }
}

void WeaponButton::fire_gun() {
    Game& g = game();
    if (!approx_eq(inactive, 0) || !approx_eq(tekup, 1)) return;
    // Touch points 0 and 1 only; the input guard does not hold the gun.
    for (int f = 0; f < 2; ++f) {
        if (!g.touch_held(f) || geom::point_distance(g.touch_gx(f), g.touch_gy(f), gx, gy) >= kTapRadiusGun) continue;
        Instance* jet = the_jet(g);
        Instance* heli = the_helicopter(g);
        // The last two rounds stay in the gun.
        if (jet && !heli_flag() && count() > 2) {
            spawn(g, jet->x, jet->y, kinds::kJetRound);
            set_count(count() - 1);
        }
        if (heli && heli_flag() && helicopter_airborne(g) && count() > 2) {
            spawn(g, heli->x, heli->y, kinds::kHeliGunRound);
            set_count(count() - 1);
        }
    }
}

// ---- drawing -------------------------------------------------------------------------

void WeaponButton::on_draw_gui() {
    Game& g = game();
    const ButtonRow& r = row();
    if (!approx_eq(tekup, 1)) return;
    switch (r.weapon) {
        case Weapon::SecondBigBomb:
            if (count() <= 0 || image_alpha <= 0) return;
            break;
        case Weapon::Guided:
        case Weapon::Cluster:
            if (count() <= 0) return;
            break;
        default: break;
    }
    g.draw_sprite_ext(g.sprite_index(r.sprite), pressed && r.has_pressed ? 1 : 0, gx, gy, 1, 1, 0, colors::white,
                      image_alpha);
    if (image_alpha <= 0) return;
    g.colour = colors::white;
    g.alpha = 1;
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.draw_text(gx + r.text_dx, gy + r.text_dy, number_text(count()));
}

void WeaponButton::fields(FieldVisitor& v) {
    v("gx", gx)("gy", gy)("ceiling", ceiling)("pressed", pressed)("locked", locked);
    if (row().weapon == Weapon::Bomb) v("rt", rt);
    if (row().weapon == Weapon::BigBomb) v("bombb", bombb);
}

bool helicopter_airborne(Game& g) { return the_helicopter(g) && approx_eq(up_hil, 1); }

// ---- registration: the weapon buttons' table and every weapon type ----------------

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
    r.add<WeaponButton>(kinds::kBombButton).row(&kBombButton);
    r.add<WeaponButton>(kinds::kBigBombButton).row(&kBigBombButton);
    r.add<WeaponButton>(kinds::kSecondBigBombButton).row(&kSecondButton);
    r.add<WeaponButton>(kinds::kRocketButton).row(&kRocketButton);
    r.add<WeaponButton>(kinds::kFlareButton).row(&kFlareButton);
    r.add<WeaponButton>(kinds::kGunButton).row(&kGunButton);
    r.add<WeaponButton>(kinds::kGuidedMissileButton).row(&kGuidedButton);
    r.add<WeaponButton>(kinds::kClusterBombButton).row(&kClusterButton);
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
