#include "flight/player_helicopter.hpp"

#include <algorithm>
#include <cmath>

#include "battlefield/kinds.hpp"
#include "combat/blasts.hpp"
#include "combat/bombs.hpp"
#include "combat/contacts.hpp"
#include "combat/damage.hpp"
#include "combat/effects.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "flight/air_refuel.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/damage_warning.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/heli_pad.hpp"
#include "flight/kinds.hpp"
#include "shell/result_panels.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// What the helicopter does on touching a kind: it stands on the ground, the
// rounds fired at it hurt, and driving into a vehicle or a rock spire ends
// the flight.
enum class HeliMeets { Ground, RifleRound, GunRound, Crash };
using HeliContact = ContactRow<HeliMeets>;
// clang-format off
constexpr HeliContact kHeliContacts[] = {
    {kinds::kGround,          HeliMeets::Ground},
    {kinds::kRifleRound,      HeliMeets::RifleRound},
    {kinds::kMachineGunRound, HeliMeets::GunRound},
    {kinds::kVehicles,        HeliMeets::Crash},
    {kinds::kObstacle,        HeliMeets::Crash},
};
// clang-format on

enum Timer : int {
    kMain = 0,   // every frame from 2 frames after creation
    kSpeed,      // every 2 frames from 2 frames after creation
    kPhase,      // 10 frames after creation: in flight
    kAmbient,    // the ambient sound's slow swell and fade
};

// clang-format off
constexpr std::array<HeliDamage, 3> kDamage = {{
    // rifle  machine gun
    {0.5,  2, 4},  // easy
    {0.8,  4, 6},  // hard
    {1.0,  6, 8},  // very hard
}};
// Throttle levels 9..14; below 9 nothing, above 14 as 14.
constexpr std::array<double, 6> kTargetSpeed = {8, 9, 10, 11, 11, 12};
// clang-format on

constexpr double kDustRange = 240;
constexpr double kDamagedBelow = 40;

struct Looks {
    const char* fly;
    const char* wreck;
};
// Aircraft 9 and 10 each have their own; a jet index flies the first.
constexpr Looks kLooks[2] = {{"hile_cobra_sp", "hile_ro"}, {"hile_mil_sp", "hile_mil_rot"}};
const Looks& looks_for(int air) { return kLooks[air == 10 ? 1 : 0]; }

double norm_angle(double a) { return std::fmod(std::fmod(a, 360) + 360, 360); }
bool inside(double a, double lo, double hi) { return a > lo + kEpsilon && a < hi - kEpsilon; }

bool playing(Game& g, SoundHandle h) { return h != 0 && g.audio().is_playing(h); }

void set_gain_of(Game& g, const char* sound, double gain) {
    const int s = g.sound_index(sound);
    if (s < 0) return;
    for (SoundHandle h : g.audio().handles_of(s)) g.audio().set_gain(h, gain, 0);
}

}  // namespace

double heli_target_speed(double level) {
    const int l = static_cast<int>(std::floor(level + kEpsilon));
    if (l < kHeliLiftLevel) return 0;
    return kTargetSpeed[std::min<int>(l - kHeliLiftLevel, kTargetSpeed.size() - 1)];
}

const HeliDamage& heli_damage(double hard_level) {
    const int d = static_cast<int>(std::lround(hard_level));
    return kDamage[d >= 1 && d <= 3 ? d - 1 : 0];
}

bool heli_attitude(double image_angle, double& goal, double& pitch) {
    const double a = norm_angle(image_angle);
    if (inside(a, 0, 20)) goal = 0, pitch = 1;
    else if (inside(a, 20, 170)) goal = -4, pitch = 0.9;  // nose up
    else if (inside(a, 170, 190)) goal = 0, pitch = 1;
    else if (inside(a, 190, 350)) goal = 4, pitch = 1;    // nose down
    else if (a > 350 + kEpsilon) goal = 0, pitch = 1.1;
    else return false;
    return true;
}

bool heli_hard_contact(double image_angle, double target_speed) {
    const double a = norm_angle(image_angle);
    return inside(a, 12, 162) || inside(a, 192, 345) || target_speed > kEpsilon;
}

// ---- life ------------------------------------------------------------------------

void PlayerHelicopter::on_create() {
    Game& g = game();
    // It drops onto whatever it stands over.
    set_vspeed(5);
    y -= 20;
    // What the enemy rounds take off, by difficulty.
    const HeliDamage& d = heli_damage(hard_level.number());
    rifle_damage = d.rifle;
    gun_damage = g.random().real(d.gun_min, d.gun_max);
    // In the hand-over room it waits for the jet's first landing.
    if (g.room_name() == kHandOverRoom) {
        hilecopter_truee = 0;
    } else {
        hilecopter_truee = 1;
        timer_set(kPhase, 10);
    }
    // Facing left.
    image_angle = 180;
    image_yscale = -1;
    const Looks& look = looks_for(aircraft_index(air_select.number()));
    fly_sprite_ = g.sprite_index(look.fly);
    wreck_sprite_ = g.sprite_index(look.wreck);
    if (fly_sprite_ >= 0) sprite_index = fly_sprite_;
    // On the ground, with the throttle at rest.
    up_hil = 0;
    speed_p_h = 0;
    speed_p_h_speed = 0;
    target_speed = 0;
    // The loadout and the hit points of this mission.
    read_mission_loadout(g);
    joon = joonn.number();
    jet_fade = sound_volume();
    // The main loop, the speed and the ambient sound start.
    timer_set(kMain, 2);
    timer_set(kSpeed, 2);
    timer_set(kAmbient, 10);
    // Dust kicked up by the rotor, drawn just behind the helicopter.
    auto& p = g.particles();
    dust_sys_ = p.create_system(depth + 1);
    ParticleKind k;
    k.shape = ParticleShape::Explosion;
    k.size_min = 0.2, k.size_max = 1, k.size_incr = 0.01;
    k.xscale = k.yscale = 0.9;
    k.orient_incr = 2;
    k.colour1 = colors::sand, k.colour2 = Color{200, 184, 150}, k.colour3 = Color{210, 210, 205};
    k.alpha1 = 0.3, k.alpha2 = 0.15, k.alpha3 = 0;
    k.life_min = 2, k.life_max = 100;
    k.speed_min = 1, k.speed_max = 3;
    k.dir_min = 0, k.dir_max = 360;
    dust_kind_ = p.create_kind(k);
    ParticleKind s;
    s.shape = ParticleShape::Smoke;
    s.additive = true;
    s.size_min = 0.1, s.size_max = 0.4;
    s.colour1 = colors::yellow, s.colour2 = colors::dkgray, s.colour3 = colors::black;
    s.alpha1 = 0.6, s.alpha2 = 0.3, s.alpha3 = 0;
    s.life_min = 2, s.life_max = 15;
    s.speed_min = 0.5, s.speed_max = 1.5;
    s.dir_min = 60, s.dir_max = 120;
    smoke_kind_ = p.create_kind(s);
    dust_em_ = p.create_emitter(dust_sys_);
}

void PlayerHelicopter::on_timer(int n) {
    switch (n) {
        case kMain:
            timer_set(kMain, 1);
            main_loop();
            break;
        case kSpeed:
            timer_set(kSpeed, 2);
            speed_loop();
            break;
        case kPhase: tekup = 1; break;
        case kAmbient: ambient_cycle(); break;
        default: break;
    }
}

void PlayerHelicopter::main_loop() {
    Game& g = game();
    // Never out of the room.
    if (y <= 0) y += 60;
    if (x > g.room_width()) x -= 60;
    if (x < 0) x += 60;
    // A paused helicopter hangs where it is.
    if (!approx_eq(inactive, 0)) {
        motion_set(direction(), 0);
        return;
    }
    // Not flown yet.
    if (approx_eq(hilecopter_truee, 0)) return;
    // Where the flight is measured from.
    x_air = x;
    // The rotor and the mission's ambient sound keep playing.
    sounds();
    // The flying picture while it holds; the throttle sets the target speed.
    if (joon > kEpsilon && fly_sprite_ >= 0) sprite_index = fly_sprite_;
    target_speed = heli_target_speed(speed_p_h);
    // The rotor settles at half gain under power and at a fifth idling.
    if (sound_volume() > 0) {
        if (rotor_gain < target_speed && rotor_gain < 0.5 - kEpsilon) rotor_gain += 0.01;
        else if (rotor_gain > 0.2 + kEpsilon) rotor_gain -= 0.01;
        if (rotor_) g.audio().set_gain(rotor_, rotor_gain, 1);
    }
    // The nose's attitude leans the cruise.
    heli_attitude(image_angle, attitude_goal, rotor_pitch);
    if (approx_eq(attitude, attitude_goal)) {
        attitude = attitude_goal;
        cruise_cap = target_speed + attitude;
    } else {
        attitude += attitude < attitude_goal ? 0.2 : -0.2;
    }
    speed_p_h_speed = cruise_cap;
    // On the ground it stands or rises straight up; in the air without power it
    // sinks.
    if (approx_eq(up_hil, 0)) {
        if (target_speed <= kEpsilon) {
            motion_set(direction(), 0);
            set_hspeed(0);
            gravity = 1;  // pressed onto the ground
        } else {
            frod = 0;
            if (y <= kHeliAirborneY + kEpsilon) {
                up_hil = 1;
                make_pads_ready(g);
                frod = 0;
            } else {
                set_vspeed(-2);  // straight up
            }
        }
    } else if (target_speed <= kEpsilon) {
        y += 2;  // no hover: idle, it sinks
        set_speed(attitude);
    }
    // The rotor's dust near the ground and the smoke of damage.
    dust_and_smoke();
    // The critical-damage warning while it is nearly lost.
    if (joon < kHeliWarnBelow - kEpsilon && !g.exists(kinds::kDamageVeil)) spawn(g, 0, 0, kinds::kDamageVeil);
    // Downed: it falls.
    if (joon <= kEpsilon) {
        y += 10;
        gravity += 0.008;
        if (wreck_sprite_ >= 0) sprite_index = wreck_sprite_;
        rotor_pitch = 0.3;
    }
    if (rotor_) g.audio().set_pitch(rotor_, rotor_pitch);
}

void PlayerHelicopter::sounds() {
    Game& g = game();
    if (!playing(g, rotor_)) {
        const int s = g.sound_index("hilicopter_sound");
        if (s >= 0) rotor_ = g.audio().play(s, true, 60, rotor_gain, rotor_pitch);
        if (!playing(g, ambient_)) {
            const int a = g.sound_index("mouz_mersad");
            // One ambient for the mission: a continue's helicopter takes the one that plays.
            const auto running = a >= 0 ? g.audio().handles_of(a) : std::vector<SoundHandle>{};
            if (!running.empty()) ambient_ = running.front();
            else if (a >= 0) ambient_ = g.audio().play(a, true, g.random().integer(20, 61), ambient_gain, 1);
        }
    }
    // The jet's engine and the battle music fade out under the rotor.
    if (jet_fade > kEpsilon) {
        jet_fade -= 0.01;
        set_gain_of(g, "jet_fly_sound", std::max(0.0, jet_fade));
        set_gain_of(g, "playe_room_music", std::max(0.0, jet_fade));
        if (jet_fade <= kEpsilon) {
            stop_sound(g, "jet_fly_sound");
            stop_sound(g, "playe_room_music");
        }
    }
    if (ambient_) g.audio().set_gain(ambient_, ambient_gain, 0);
}

void PlayerHelicopter::dust_and_smoke() {
    Game& g = game();
    auto& p = g.particles();
    const double gap = distance_to_object(kinds::kGround);
    const bool damaged = joon < kDamagedBelow - kEpsilon;
    if (damaged) {
        rotor_pitch = 0.6;
        if (!smoking_) p.stream(dust_sys_, dust_em_, smoke_kind_, 4);
        smoking_ = true;
        p.set_region(dust_sys_, dust_em_, x - 5, x + 5, y + 5, y + 5);
        p.effect(ParticleWorld::Effect::SmokeUp, x, y, 0, colors::dkgray, true);
        // The labouring rotor pulls it down in flight. Standing on its skids
        // it climbs off as a sound one does: sinking 3 px while the climb
        // gives 2 would hold it on the ground under power, a crash, and a
        // damaged helicopter set down anywhere could never leave again.
        if (approx_eq(up_hil, 1)) y += 3;
        return;
    }
    smoking_ = false;
    if (gap < kDustRange) {
        const double dx = g.random().real(0, 200);
        const bool up = approx_eq(up_hil, 1);
        const double y1 = up ? g.random().real(80, 210) : g.random().real(0, 80);
        p.set_region(dust_sys_, dust_em_, x - dx, x + dx, y + y1, y + y1);
        p.stream(dust_sys_, dust_em_, dust_kind_, 2);
    } else {
        p.stream(dust_sys_, dust_em_, dust_kind_, 0);
    }
}

void PlayerHelicopter::speed_loop() {
    if (!approx_eq(inactive, 0) || !approx_eq(hilecopter_truee, 1)) return;
    const double s = speed();
    if (s < target_speed - kEpsilon) {
        if (s < 9 - kEpsilon) set_speed(std::min(s + 0.25, cruise_cap));
    } else if (s > target_speed + kEpsilon) {
        if (s > kEpsilon) set_speed(std::min(s - 0.25, cruise_cap));
    } else {
        set_speed(std::min(s + 0.5, cruise_cap));
    }
}

void PlayerHelicopter::ambient_cycle() {
    Game& g = game();
    switch (ambient_state_) {
        case 0:
            if (ambient_gain < sound_volume() - 0.3 - kEpsilon) {
                ambient_gain += 0.001;
                timer_set(kAmbient, 1);
            } else {
                ambient_state_ = 1;
                timer_set(kAmbient, g.random().integer(200, 500));
            }
            return;
        case 1:
        case 2:
            ambient_state_ = 2;
            ambient_gain -= 0.001;
            if (ambient_gain <= kEpsilon) {
                ambient_gain = 0;
                ambient_state_ = 3;
                timer_set(kAmbient, g.random().integer(200, 500));
            } else {
                timer_set(kAmbient, g.random().integer(1, 5));
            }
            return;
        default:
            ambient_state_ = 0;
            timer_set(kAmbient, 1);
            return;
    }
}

// ---- contacts ----------------------------------------------------------------------

void PlayerHelicopter::ground_contact(Instance& /*ground*/) {
    // The ground is solid: the helicopter rests on it, back where this
    // frame's motion found it clear and then down onto the surface.
    const Kind kind = kinds::kGround;
    x = xprevious;
    y = yprevious;
    for (int i = 0; i < 60 && place_meeting(x, y, kind); ++i) y -= 1;
    move_contact(270, 12, kind);
    up_hil = 0;
    motion_set(direction(), 0);
    gravity = 0;
    if (heli_hard_contact(image_angle, target_speed)) {
        Game& g = game();
        image_speed = 0;
        g.random().seed(g.random().integer(0, 2147483646));
        const double d = g.random().real(0, 20);
        if (d < 10) {
            spawn(g, x, y, kinds::kShrinkingFlash);
            g.particles().effect(ParticleWorld::Effect::Flare, x, y, g.random().real(0, 10), colors::orange, true);
        }
        if (d >= 6 && d < 11) shock_ring(g, x, y, 2);
        nine_kind_explosion(g, x, y + 10, false);
        destroy();
        return;
    }
    // Gentle: set level on its skids.
    const bool left = image_yscale < 0;
    image_angle = left ? 180 : 0;
    image_yscale = left ? -1 : 1;
    set_direction(270);
    set_speed(0);
}

void PlayerHelicopter::on_collision(Instance& other, int kind) {
    Game& g = game();
    const HeliContact* c = contact_row(kHeliContacts, kind);
    if (!c) return;
    auto hit_by_round = [&](double damage) {
        other.destroy();
        joon -= damage;
        static constexpr const char* kHitSounds[] = {"gun_hit_sound1", "gun_hit_sound2", "gun_hit_sound3",
                                                     "gun_hit_sound4"};
        play_at_volume(g, kHitSounds[g.random().integer(0, 3)], false, 2);
        hit_spark(g, x, y);
    };
    switch (c->meets) {
        case HeliMeets::Ground: ground_contact(other); break;
        case HeliMeets::RifleRound: hit_by_round(rifle_damage); break;
        case HeliMeets::GunRound: hit_by_round(gun_damage); break;
        case HeliMeets::Crash: destroy(); break;
    }
}

void PlayerHelicopter::on_destroy() {
    Game& g = game();
    if (rotor_) g.audio().stop(rotor_);
    rotor_ = 0;
    g.particles().clear_effects();
    spawn(g, x, y + 30, kinds::kWreck);
    if (dust_sys_ >= 0) g.particles().clear_system(dust_sys_);
    spawn(g, x, y, g.random().real(0, 2) < 1 ? kinds::kAirBurst : kinds::kAirBurst2);
    set_gain_of(g, "racket_sound1", sound_volume());
    set_gain_of(g, "racket_sound2", sound_volume());
    play_rocket_blast(g);
    open_end_panel(g, ResultPanel::Continue);
    free_dust();
}

void PlayerHelicopter::on_room_end() {
    Game& g = game();
    // The rotor stays with its mission.
    if (rotor_) g.audio().stop(rotor_);
    rotor_ = 0;
    free_dust();
}

void PlayerHelicopter::on_cleanup() { free_dust(); }

void PlayerHelicopter::free_dust() {
    if (dust_sys_ < 0) return;
    auto& p = game().particles();
    p.destroy_system(dust_sys_);
    p.destroy_kind(dust_kind_);
    p.destroy_kind(smoke_kind_);
    dust_sys_ = dust_kind_ = smoke_kind_ = dust_em_ = -1;
}

void PlayerHelicopter::fields(FieldVisitor& v) {
    v("joon", joon)("rifle_damage", rifle_damage)("gun_damage", gun_damage)("target_speed", target_speed);
    v("attitude_goal", attitude_goal)("attitude", attitude)("cruise_cap", cruise_cap);
    v("rotor_gain", rotor_gain)("ambient_gain", ambient_gain)("jet_fade", jet_fade)("rotor_pitch", rotor_pitch);
}

// ---- registration: the helicopter, its pad and the tanker, with their partners --

namespace {

// In front of the ground and of the parked jet.
constexpr double kHeliDepth = -22;

}  // namespace

void register_helicopter_types() {
    auto& r = TypeRegistry::get();
    r.add<PlayerHelicopter>(kinds::kPlayerHelicopter)
        .parent(kinds::kPlayerHelicopterFamily)
        .sprite("hile_cobra_sp")
        .depth(kHeliDepth)
        .collides({kinds::kGround, kinds::kRifleRound, kinds::kMachineGunRound, kinds::kVehicles, kinds::kObstacle});
    r.add<HeliPad>(kinds::kHeliPad).sprite("frod_hil_sp").depth(-3).collides({kinds::kPlayerHelicopter});
    r.add_plain(kinds::kAmmoStore).sprite("ammunitions_sp").depth(-4);
    r.add_plain(kinds::kCarrierTurnBack).sprite("hommm_sp").depth(-4);
    r.add<AmmoCarrier>(kinds::kAmmoCarrier)
        .sprite("man_mhmat_ful_sp")
        .depth(-5)
        .collides({kinds::kPlayerHelicopter, kinds::kCarrierTurnBack, kinds::kAmmoStore});
    r.add<Tanker>(kinds::kRefuelTanker).sprite("air_747_sp").depth(-15);
    r.add<RefuelHose>(kinds::kRefuelHose).sprite("lol_ful_sp").depth(-14);
    r.add_plain(kinds::kRefuelDrogue).sprite("targ_ful1_sp").depth(-30);
    r.add<ProbeMarker>(kinds::kRefuelProbe).sprite("targ_ful11_sp").depth(-30).collides({kinds::kRefuelDrogue});
}

}  // namespace sortie
