/*
 * Flies the player's jet from its parking place through take-off, free flight and landing until it
 * is destroyed or hands over to the helicopter. Creation parks it, loads its aircraft and loadout,
 * makes the controls and starts a set of timers; the main one runs flight_tick, which sets itself
 * up again for two frames later. Two values steer each tick: the shared tekup, which is 1 in free
 * flight, and the jet's own up_t, which picks the take-off, approach or landing step. Contacts
 * feed back into them, since touching the landing zone starts an approach, while hits only lower
 * joon and the next tick decides whether the jet is lost. The battle music's volume is worked out
 * each frame in soun but applied only by a flying tick.
 */
#include "flight/player_jet.hpp"

#include <cmath>

#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/damage_warning.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/heli_pad.hpp"
#include "flight/kinds.hpp"
#include "flight/takeoff_button.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/rooms.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

// These numbers go to timer_set and come back in on_timer. A timer fires once, so a loop lasts
// only as long as its handler sets it again.
enum Timer : int {
    kTick = 0,       // the flight tick, every 2 frames
    kTakeoffCheck,   // 3 frames after creation: no take-off button, so fly from here
    kGuard,          // 10 frames after creation: controls open, battle music
    kFader,          // the battle music's waits at the top and at 0
    kIdleA,          // idle animation: stop and draw again
    kIdleB,          // idle animation: perhaps play
};

// What the jet does on touching a kind.
enum class JetMeets { Water, Ground, Round, Vehicle, Runway };
using JetContact = ContactRow<JetMeets>;
// clang-format off
constexpr JetContact kJetContacts[] = {
    {kinds::kWater,         JetMeets::Water},
    {kinds::kGround,        JetMeets::Ground},
    {kinds::kEnemyGunRound, JetMeets::Round},
    {kinds::kVehicles,      JetMeets::Vehicle},
    {kinds::kLandingZone,   JetMeets::Runway},
};
// clang-format on

constexpr double kPlaySpeed = 0.5;  // frames of the picture per game frame while a roll plays
constexpr double kRunwayRange = 600;
// Distance to the nearest enemy missile below which flight_tick sounds the warning.
constexpr double kMissileWarning = 150;

// The battle music outlives any one jet: a continue's jet finds it playing.
SoundHandle g_battle_music = 0;

// A handle of 0 means no sound was started, so it is ruled out before the audio is asked.
bool playing(Game& g, SoundHandle h) { return h != 0 && g.audio().is_playing(h); }

}  // namespace

// Turns the draw made at creation, between 0 and 250, into the panel shown at the end: 200 offers
// a continue, 140 or less is a game over. In the war room even 200 gives the game over.
ResultPanel end_panel_for(double loss_draw, std::string_view room) {
    if (loss_draw > 140 && room != kWarRoom) return ResultPanel::Continue;
    return ResultPanel::GameOver;
}

// The order matters: the saved aircraft is read first because the picture and the set of buttons
// depend on air_select, and joon is copied from joonn only after the mission loadout has been
// read.
void PlayerJet::on_create() {
    Game& g = game();
    // The selected aircraft, as the hangar last saved it.
    if (g.store().exists(kSelectedAircraft)) {
        // A load with some other status leaves air_select as it was. A good load without the key
        // resets it to an empty Value.
        auto r = g.store().load(kSelectedAircraft);
        if (r.status == FileStore::LoadStatus::Ok || r.status == FileStore::LoadStatus::Recovered) {
            auto it = r.map.find("Damage_su_f5");
            air_select = it == r.map.end() ? Value() : it->second;
            save_back(g.store(), kSelectedAircraft, r.map);
        }
    }
    // Parked, nose to the left.
    tekup = 0;
    // Cleared so that the next landing roll opens a new drag chute.
    chatr = 0;
    image_angle = 180;
    image_yscale = -1;
    up_t = kParked;
    sped = 0;
    number_tikup = 0;
    motion_set(0, 0);
    // The trail: small fading discs left where the jet has been.
    trail_sys_ = g.particles().create_system(depth + 10);
    ParticleKind k;
    k.shape = ParticleShape::Disk;
    k.size_min = 0.07, k.size_max = 0.1;
    k.life_min = 2, k.life_max = 30;
    k.colour1 = k.colour2 = k.colour3 = colors::white;
    k.alpha1 = 0.3, k.alpha2 = 0.15, k.alpha3 = 0;
    trail_kind_ = g.particles().create_kind(k);
    // The stream itself is started by flight_tick, on the first flying tick with fuel left.
    trail_em_ = g.particles().create_emitter(trail_sys_);
    // The battle music's fader starts low and first rises a while later.
    soun = g.random().real(0, sound_volume());
    // State 3 waits for kFader, whose handler then switches it to 0, rising.
    fader_ = 3;
    timer_set(kFader, g.random().real(30, 500));
    // The flight tick, the take-off check and the guard start.
    timer_set(kTick, 2);
    timer_set(kTakeoffCheck, 3);
    timer_set(kGuard, 10);
    // The menu tunes give way to the engine.
    for (const char* tune : {"paly_min_minu_music1", "paly_min_minu_music", "paly_min_minu_music11", "semorgh_so"})
        stop_sound(g, tune);
    // The handle is kept because the flight changes this sound's pitch and gain, and on_destroy
    // must stop it.
    engine_ = play_at_volume(g, "jet_fly_sound", true);
    // Idle animation.
    animation = g.random().real(0, 70);
    // A draw of 25 leads to idle_a after 20 frames, a draw of 65 to idle_b after 50.
    if (animation < 60) timer_set(kIdleA, 20);
    else if (animation > 60) timer_set(kIdleB, 50);
    // Active, with the loadout and the hit points of this mission.
    inactive = 0;
    read_mission_loadout(g);
    invent_view = 0;
    hack_danger = 0;
    joon = joonn.number();
    // The picture of the selected aircraft, at rest.
    const int air = aircraft_index(air_select.number());
    set_sprite(kJetTable[air].sprite);
    // Frame 0 is the resting picture; the later frames are shown only while a roll or an idle
    // animation plays.
    image_index = 0;
    image_speed = 0;
    // The draw that picks the continue or the game-over at the end, and the
    // starting x the flight is measured from.
    random_video_and_gameover = g.random().real(0, 250);
    x_air = x;
    upjo = 0;
    // The controls, each only once per room.
    auto once = [&](std::string_view kind) {
        // A continue's jet is created in a room that may still hold the first jet's controls;
        // without this check each button would appear twice.
        if (!g.exists(kind)) g.create(x, y, kind);
    };
    // Flares, big bombs and boost belong to jets only; the controls after this block are made for
    // helicopters too.
    if (air < kFirstHelicopter) {
        once(kinds::kFlareButton);
        once(kinds::kBigBombButton);
        once(kinds::kSecondBigBombButton);
        once(kinds::kBoostButton);
    }
    once(kinds::kThrottle);
    once(kinds::kBombButton);
    once(kinds::kRocketButton);
    once(kinds::kGuidedMissileButton);
    once(kinds::kGunButton);
    once(kinds::kFlightHud);
    once(kinds::kClusterBombButton);
}

void PlayerJet::on_room_start() {
    const JetRow& row = kJetTable[aircraft_index(air_select.number())];
    // A negative entry in the aircraft's row means it has no value of its own, so the shared
    // bomb_fader stays as it is.
    if (row.bomb_fader >= 0) bomb_fader = row.bomb_fader;
    number_missile_c = ordnance_left();
}

void PlayerJet::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kTick: flight_tick(); break;
        case kTakeoffCheck:
            // With no button to start a roll, the jet is in the air from the beginning: tekup 1
            // sends the next tick straight to free flight.
            if (!g.exists(kinds::kTakeoffButton)) tekup = 1;
            break;
        case kGuard:
            invent_view = 1;
            hack_danger = 0;
            // Started only if no earlier jet's music is still playing; otherwise two copies would
            // overlap.
            if (!playing(g, g_battle_music)) g_battle_music = play_at_volume(g, "playe_room_music", true);
            else g.audio().set_gain(g_battle_music, sound_volume(), 0);
            break;
        case kFader:
            // The end of a wait: from holding at the top (1) the music begins to fall (2), from
            // resting (3) it begins to rise (0).
            fader_ = fader_ == 1 ? 2 : 0;
            break;
        case kIdleA: idle_a(); break;
        case kIdleB: idle_b(); break;
        default: break;
    }
}

void PlayerJet::on_step() { fader_step(); }

// Moves soun by a small random step per frame while rising or falling; in the two waiting states
// kFader has to fire first. A climb of 1.0 takes between 100 frames, if each step is 0.01, and
// 2000, if each is 0.0005.
void PlayerJet::fader_step() {
    Game& g = game();
    if (fader_ != 0 && fader_ != 2) return;
    const double step = g.random().choice(0.01, 0.001, 0.0005);
    if (fader_ == 0) {
        soun += step;
        if (soun >= sound_volume()) {
            fader_ = 1;
            timer_set(kFader, g.random().real(200, 600));
        }
    } else {
        soun -= step;
        if (soun <= 0) {
            fader_ = 3;
            timer_set(kFader, g.random().real(100, 500));
        }
    }
}

// Puts the picture back to rest and draws again: below 60 it comes back here in 50 frames,
// otherwise idle_b gets its turn.
void PlayerJet::idle_a() {
    Game& g = game();
    animation = g.random().real(0, 70);
    image_index = 0;
    image_speed = 0;
    if (animation < 60) timer_set(kIdleA, 50);
    else timer_set(kIdleB, 50);
}

void PlayerJet::idle_b() {
    Game& g = game();
    // The idle roll plays only in free flight and with the gear away.
    if (!g.exists(kinds::kLandingGear) && approx_eq(tekup, 1)) {
        animation = g.random().real(0, 70);
        image_speed = kPlaySpeed;
    } else {
        image_index = 0;
        image_speed = 0;
    }
    if (std::floor(image_index) >= image_number() - 1) {
        image_index = 0;
        image_speed = 0;
        timer_set(kIdleA, 10);
        timer_cancel(kIdleB);
    }
    if (animation < 60) timer_set(kIdleA, 90);
    else timer_set(kIdleB, 90);
}

// Plays a roll when the stick has mirrored the picture. anim remembers the side last shown, 0 for
// upright and 2 for mirrored, so a roll starts only when image_yscale disagrees with it, not on
// each tick.
void PlayerJet::roll_animation() {
    Game& g = game();
    // The gear copies the jet's angle and mirroring but not its frame, so a rolling picture would
    // not match it. anim is left alone meanwhile, and a flip made near the runway plays once the
    // gear is gone.
    if (!g.exists(kinds::kLandingGear)) {
        const bool flipped = image_yscale < 0;
        if ((flipped && anim == 0) || (!flipped && anim == 2)) {
            anim = flipped ? 2 : 0;
            image_index = kRollFirstFrame;
            image_speed = kPlaySpeed;
            anim_stop = 1;
        }
    } else {
        image_index = 0;
        image_speed = 0;
    }
    // anim_stop marks a roll started here, so an idle animation that reaches its last frame is not
    // cut off by this test.
    if (anim_stop == 1 && std::floor(image_index) >= image_number() - 1) {
        image_index = 0;
        image_speed = 0;
        anim_stop = 0;
    }
}

void PlayerJet::flight_tick() {
    Game& g = game();
    roll_animation();
    // A helicopter has taken over: from now on the jet only stands by.
    if (approx_eq(hilecopter_truee, 1)) {
        // Returning before kTick is set again is what ends the jet's loop.
        inert_ = true;
        return;
    }
    // Some named rooms dictate the aircraft. Setting it on each tick overrides the saved choice
    // for the table lookups that follow, such as the fuel burn.
    if (const NamedRoom* r = named_room(g.room_name()); r && r->flown_as >= 0) air_select = r->flown_as;
    timer_set(kTick, 2);

    if (approx_eq(inactive, 0)) {
        // Anything under 1 hit point counts as lost, so 0.5 left still ends the flight. The return
        // keeps the rest of the tick from working on a destroyed jet.
        if (joon < 1 - kEpsilon) {
            play_explosion(g);
            destroy();
            return;
        }
        land_gear();
        damage_stages();
    }

    // A region of zero size on the jet: new discs appear at its position and older ones stay
    // behind as the trail.
    g.particles().set_region(trail_sys_, trail_em_, x, x, y, y);

    if (approx_eq(tekup, 1)) {
        if (sokht > 0 && !trail_on_) {
            g.particles().stream(trail_sys_, trail_em_, trail_kind_, 1);
            trail_on_ = true;
        }
        // Starting from kFar means that with no missile in the room the distance test fails and
        // the warning is stopped.
        double nearest_missile = Game::kFar;
        for (std::string_view m : {kinds::kEnemyMissiles, kinds::kSamMissile}) {
            const Kind k(m);
            if (g.exists(k)) nearest_missile = std::min(nearest_missile, distance_to_object(k));
        }
        if (nearest_missile < kMissileWarning) {
            if (!sound_playing(g, "hdaet_missle_sound")) play_at_volume(g, "hdaet_missle_sound");
        } else {
            stop_sound(g, "hdaet_missle_sound");
        }
        if (g_battle_music) g.audio().set_gain(g_battle_music, soun, 0);
        if (engine_) g.audio().set_gain(engine_, sound_volume(), 0);
        if (g.count(kinds::kPlayerJet) > 1) {
            destroy();
            return;
        }
        if (approx_eq(inactive, 0)) {
            // Fuel is burned here only outside the endless and story modes. An empty tank does not
            // change the speed below; it is the steering stick's step that then pulls the jet
            // down.
            const bool own_burn = !in_mode(g, ModeController::Endless) && !in_mode(g, ModeController::Story);
            if (own_burn && sokht > 0) sokht -= kJetTable[aircraft_index(air_select.number())].fuel_burn;
            fly_toward_aim(speed_p.number());
            // Folds the angle into 0 to 360 before comparing: -30 becomes 330, which is nose down
            // and raises the engine to 0.6, while 725 becomes 5 and gives 0.4.
            const double a = std::fmod(std::fmod(image_angle, 360) + 360, 360);
            if ((a > 0 && a < 200) || a >= 340) engine_pitch(0.4);
            else if (a > 200 && a < 340 && !approx_eq(a, 270)) engine_pitch(0.6);
        } else {
            // Paused: the speed goes to 0 but the heading is kept, so the jet flies on the same
            // way afterwards.
            motion_set(direction(), 0);
        }
    } else if (up_t == kTakeoffRoll) {
        takeoff_roll_step();
    }
    // Tested apart from the branches above, because an approach holds tekup at 3 and free flight
    // no longer moves the jet.
    if (up_t == kApproach) approach_step();
    else if (up_t == kLandingRoll) landing_roll_step();
}

// Replaces the whole motion with spd toward the aim point, so any change to the vertical speed
// must come after this call. Without an aim point the jet keeps its heading.
void PlayerJet::fly_toward_aim(double spd) {
    Instance* aim = game().first(kinds::kAimPoint);
    const double dir = aim ? geom::point_direction(x, y, aim->x, aim->y) : direction();
    motion_set(dir, spd);
}

// Keeps at most one landing gear, made when the runway is nearer than 600 and removed from 600 on.
// In a room without a runway nothing is done.
void PlayerJet::land_gear() {
    Game& g = game();
    if (!g.exists(kinds::kRunway)) return;
    Instance* gear = g.first(kinds::kLandingGear);
    const double d = distance_to_object(kinds::kRunway);
    if (d < kRunwayRange && !gear) g.create(x, y, kinds::kLandingGear);
    else if (d >= kRunwayRange && gear) gear->destroy();
}

void PlayerJet::damage_stages() {
    Game& g = game();
    auto puff = [&] { g.particles().effect(ParticleWorld::Effect::SmokeUp, x, y, 0, colors::black, true); };
    auto sink = [&](double more) {
        // upjo is a sinking speed that keeps growing, so the fall gets steeper. With joon at 5 in
        // flight, the first tick adds 0.01 and then 0.008, moving the jet down 0.028 in all; the
        // second moves it 0.028 and then 0.036.
        upjo += more;
        y += upjo;
    };
    const bool flying = approx_eq(tekup, 1);
    if (approx_le(joon, kJetWarnAt) && !g.exists(kinds::kDamageVeil)) g.create(0, 0, kinds::kDamageVeil);
    // The lowest band is tested first, since 5 hit points would also pass the tests for 20 and 30.
    // Only this band sinks the jet outside free flight as well.
    if (approx_le(joon, 10)) {
        sink(0.01);
        puff();
        if (flying) sink(0.008);
    } else if (approx_le(joon, 20)) {
        puff();
        if (flying) sink(0.005);
    } else if (approx_le(joon, 30)) {
        puff();
        if (flying) sink(0.001);
    }
}

// Gathers speed first, then lifts the nose. From rest sped passes 8 on the 27th tick, at 8.1; from
// then on the angle drops by 0.5 a tick from 180 and reaches 160 on the 66th, about 132 frames
// after the start, when free flight begins.
void PlayerJet::takeoff_roll_step() {
    Game& g = game();
    if (approx_eq(tekup, 1)) return;
    if (!sound_playing(g, "tikup_sound")) play_at_volume(g, "tikup_sound");
    if (sped < 8 - kEpsilon) sped += 0.3;
    fly_toward_aim(sped);
    if (approx_ge(sped, 8) && image_angle > 160 + kEpsilon) image_angle -= 0.5;
    image_index = 0;
    image_speed = 0;
    if (approx_le(image_angle, 160)) {
        up_t = kAirborne;
        tekup = 1;
    }
}

void PlayerJet::approach_step() {
    tekup = 3;
    fly_toward_aim(sped);
    image_angle -= 0.4;
    // Added after fly_toward_aim, which has just reset the motion, so the extra descent stays at 1
    // and does not build up from tick to tick.
    set_vspeed(vspeed() + 1);
    image_index = 0;
    image_speed = 0;
}

void PlayerJet::landing_roll_step() {
    Game& g = game();
    // chatr allows one chute for each landing roll; complete_landing clears it for the next.
    if (!chatr) {
        g.create(x, y, kinds::kDragChute);
        chatr = 1;
    }
    set_vspeed(0);
    image_angle = 0;
    engine_pitch(0.4);
    // Braking is slower than the take-off's gain: from 8.1 the jet needs about 54 ticks to stop.
    if (sped > kEpsilon) sped -= 0.15;
    fly_toward_aim(sped);
    if (approx_le(sped, 0)) complete_landing();
}

// Turns the stopped jet round, repairs it and counts the landing. After that it hands over to the
// helicopter, opens a result panel or leaves the jet supplied for another take-off.
void PlayerJet::complete_landing() {
    Game& g = game();
    motion_set(direction(), 0);
    engine_pitch(0.2);
    image_angle = 180;
    image_yscale = -1;
    joon = joonn.number();
    chatr = 0;
    up_t = kParked;
    sped = 0;
    number_tikup += 1;

    if (g.room_name() == kHandOverRoom) {
        // The jet hands this mission over to the helicopter after its first landing.
        if (approx_eq(number_tikup, 1)) {
            // Overwrites the repair made above, which used the old kit's hit points.
            joon = kHandOverKit.hit_points;
            // The hand-over's fresh hit points are for the aircraft that
            // flies on: the waiting helicopter took the jet kit's at its creation.
            if (Instance* h = g.first(kinds::kPlayerHelicopter)) set_field_of(*h, "joon", kHandOverKit.hit_points);
            gravity = 0;
            motion_set(direction(), 0);
            // Its full hit points too, which the pad mends it to and the HUD
            // measures it by.
            take_hand_over_kit();
            speed_p_h = 0;
            // Wakes the helicopter's main loop and at the same time makes the jet's next
            // flight_tick stand down.
            hilecopter_truee = 1;
            // The stick reads touches and turns the helicopter only while tekup is 1.
            tekup = 1;
            if (Instance* t = g.first(kinds::kThrottle)) set_field_of(*t, "knob_y", 245);
        }
        // Leaves before the panels and the resupply, which are for a jet that stays in use.
        return;
    }
    tekup = 0;
    for (Instance* b : g.all(kinds::kTakeoffButton)) static_cast<TakeoffButton*>(b)->dea = 0;
    image_index = 0;
    image_speed = 0;
    // With no_anim at 0 or below, landing wins the mission. With some left, a story room ends in a
    // game over, and in other rooms no panel opens and the jet can take off again.
    if (approx_le(no_anim, 0)) {
        open_end_panel(g, ResultPanel::Won);
    } else if (is_story_room(g.room_name())) {
        open_end_panel(g, ResultPanel::GameOver);
    }
    if (read_mission_loadout(g)) number_missile_c = ordnance_left();
    sokht = 100;
    const JetRow& row = kJetTable[aircraft_index(air_select.number())];
    // As in on_room_start, a negative entry in the row leaves the present count alone.
    if (row.big_bombs >= 0)
        if (Instance* big = g.first(kinds::kBigBombButton)) set_field_of(*big, "bombb", row.big_bombs);
    if (row.flares >= 0) number_flar = row.flares;
}

void PlayerJet::on_collision(Instance& other, int kind) {
    Game& g = game();
    const JetContact* c = contact_row(kJetContacts, kind);
    // Kinds that have no row in kJetContacts are ignored.
    if (!c) return;
    switch (c->meets) {
        case JetMeets::Water:
            play_explosion(g);
            spawn(g, x, y, kinds::kWaterSplash);
            destroy();
            break;
        case JetMeets::Ground:
            // Ground kills only in free flight; while parked, rolling or on the approach tekup is
            // not 1 and the jet may touch it.
            if (!approx_eq(tekup, 1)) return;
            play_explosion(g);
            blast_pick(g, x, y, BlastBands::Crash50);
            destroy();
            break;
        case JetMeets::Round:
            // Only subtracts; the loss is settled by the next flight_tick, which also plays the
            // smoke and the sinking.
            joon -= g.random().real(2, 5);
            gun_hit_sound(g);
            hit_spark_at(g, x, y);
            if (g.random().real(0, 4) < 1 && !sound_playing(g, "pilot_pain_sound"))
                play_at_volume(g, "pilot_pain_sound", false, 3);
            other.destroy();
            break;
        case JetMeets::Vehicle:
            // Flying into a vehicle takes both down.
            spawn(g, x, y, kinds::kAirBurst2);
            play_explosion(g);
            blast_pick(g, other.x, other.y, BlastBands::Crash50);
            other.destroy();
            destroy();
            break;
        case JetMeets::Runway: {
            const double d = direction();
            // Lands only when flying almost level to the right: a heading of 355 starts the
            // approach, 350 flies on. Clearing tekup at once also keeps the ground below from
            // counting as a crash.
            if (d > 353 + kEpsilon || (d < 3 - kEpsilon && up_t == kAirborne)) {
                tekup = 0;
                up_t = kApproach;
            }
            break;
        }
    }
}

void PlayerJet::on_destroy() {
    Game& g = game();
    x_air = x;
    free_trail();
    if (g.random().real(0, 20) < 4) spawn(g, x, y, kinds::kDebrisBurst);
    // flight_tick, which otherwise silences this warning, will not run again for this jet.
    stop_sound(g, "hdaet_missle_sound");
    // A wreck has no engine: without this a continue's jet would loop a second one.
    if (engine_) g.audio().stop(engine_);
    play_explosion(g);
    // While the pilot's ejection is in the room, no panel is opened from here.
    if (!g.exists(kinds::kEjection)) open_end_panel(g, end_panel_for(random_video_and_gameover, g.room_name()));
    spawn(g, x, y, g.random().real(0, 40) < 20 ? kinds::kAirBurst : kinds::kAirBurst2);
    play_rocket_blast(g);
}

void PlayerJet::on_cleanup() { free_trail(); }

// Called on both destruction and clean-up. Setting the ids to -1 makes the second call do nothing
// instead of freeing the same system twice.
void PlayerJet::free_trail() {
    if (trail_sys_ < 0) return;
    Game& g = game();
    g.particles().destroy_system(trail_sys_);
    g.particles().destroy_kind(trail_kind_);
    trail_sys_ = trail_kind_ = trail_em_ = -1;
    trail_on_ = false;
}

void PlayerJet::engine_pitch(double p) {
    if (engine_) game().audio().set_pitch(engine_, p);
}

void PlayerJet::fields(FieldVisitor& v) {
    v("joon", joon)("up_t", up_t)("sped", sped)("chatr", chatr)("upjo", upjo);
    v("random_video_and_gameover", random_video_and_gameover)("anim", anim)("anim_stop", anim_stop);
    v("animation", animation)("soun", soun);
}

}  // namespace sortie
