/*
 * Flies the enemy fighters and the bomb they drop. A fighter lives on its own timers: the flight
 * tick steers, smokes and sinks with damage and, during a chase, arms the timers behind
 * attack_check and target_update, so shooting follows from steering. The type's FighterRow sets
 * the odds and picks the flight tick, while kLoad gives speed and ammunition by difficulty.
 * Contacts lower joon or end the fighter outright, and on_destroy pays the reward if
 * players_kill() holds. The bomb takes its course from the nearest fighter and bursts on the
 * ground or when its time runs out.
 */
#include "battlefield/enemy_jets.hpp"

#include <algorithm>
#include <cmath>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/kinds.hpp"
#include "battlefield/missiles.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {

using E = ParticleWorld::Effect;

namespace {

// What a fighter does on touching a kind; another fighter sends it off on a
// new course.
enum class FighterMeets { Round, Rocket, Guided, Tower, Ground, Fighter };
using FighterContact = ContactRow<FighterMeets>;
// clang-format off
constexpr FighterContact kFighterContacts[] = {
    {kinds::kJetRound,      FighterMeets::Round},
    {kinds::kJetRocket,     FighterMeets::Rocket},
    {kinds::kGuidedMissile, FighterMeets::Guided},
    {kinds::kTower,         FighterMeets::Tower},
    {kinds::kGround,        FighterMeets::Ground},
    {kinds::kFighters,      FighterMeets::Fighter},
};
// clang-format on

// clang-format off
//                       kind                         roll miss gun  dry  leaves bomb trail chase  caps (out esc chase) esc  coins points
const FighterRow kMig23 {FighterRow::Kind::Standard, 60,  5,   55,  50,  true,  1,   10,   0,     10, 10, 10,          40,  20,   10};
// The Fast row shoots more readily. Of a roll below 40, up to 10 launches a missile (a quarter of
// the rolls) and 20 or more fires a round (half). With no missiles left the bar rises to 30, so a
// quarter of the rolls fire.
const FighterRow kMig23b{FighterRow::Kind::Fast,     40,  10,  20,  30,  false, 2,   5,    300,   14, 13, 14,          20,  20,   10};
// Attack odds match the Standard row, but a kill pays 2 coins and no points. story_flight_tick has
// its bomb odds, trail, escape time and speed cap written in, so changing those columns here does
// not alter this fighter's flight.
const FighterRow kMig21 {FighterRow::Kind::Story,    60,  5,   55,  50,  true,  1,   1,    0,     10, 10, 10,          40,  2,    0};
// clang-format on

// Values by difficulty: initial speed, missiles and rounds at creation and at each refill.
struct FighterLoad {
    Range speed;
    double missiles, rounds, refill_missiles, refill_rounds;
};
// Indexed by difficulty_index(), so each value it returns needs a row. A refill replaces what is
// left instead of adding to it: in the first row a fighter starts with 2 missiles and drops to 1
// at a refill if it has fired none.
constexpr FighterLoad kLoad[] = {{{2, 4}, 2, 10, 1, 10}, {{4, 6}, 4, 50, 4, 50}, {{6, 7}, 6, 60, 6, 60}};

void small_smoke(Game& g, double x, double y) { g.particles().effect(E::Smoke, x, y, 0, Color{60, 60, 60}, false); }

// One call in four gets a cry, as the roll over 0 to 4 must fall below 1. A sound that is not
// found (negative index) or is already playing is skipped, so close hits do not double it.
void crew_cry(Game& g) {
    if (g.random().real(0, 4) >= 1) return;
    const std::string name = "crew_cry_sound" + std::to_string(g.random().integer(1, 4));
    const int s = g.sound_index(name);
    if (s >= 0 && !g.sound_playing(name)) play_at_sound_volume(g, name, 2);
}

}  // namespace

double Fighter::random_x() { return game().random().real(0, game().room_width()); }

// Starts the timers that keep the fighter going; the flight tick, the refill and the flare cycle
// re-arm themselves from here on. The pp drawn below, 250 to 550, is the gap to the ground at
// which it pulls up and, where chase_from is 0, also the distance inside which it stops chasing.
void Fighter::on_create() {
    Game& g = game();
    timer_set(kGateTimer, 5);
    fl = 0;
    flar = 5;
    animation = g.random().real(0, 70);
    // animation is spread evenly over 0 to 70, so about six fighters in seven start in phase A and
    // one in seven in phase B, the phase that can drop a flare.
    timer_set(animation < 60 ? kFlareA : kFlareB, 100);
    image_speed = 0;
    // The sixth fighter in the air goes down at once, reward and all.
    if (g.count(kinds::kFighters) > kCap) destroy();
    if (Instance* jet = first_of(g, kinds::kPlayerJetFamily)) tx = jet->x, ty = jet->y;
    forght = 0;
    timer_set(kFlightTimer, 1);
    timer_set(kRefillTimer, 300);
    joon = 100;
    t = 0;
    pp = g.random().real(250, 550);
    ty = 0;
    const FighterLoad& l = kLoad[difficulty_index()];
    set_speed(g.random().real(l.speed.lo, l.speed.hi));
    missle = l.missiles;
    ter = l.rounds;
    timer_set(kAttackTimer, 2);
    depth = ground_depth(g) - 15;
}

void Fighter::on_timer(int n) {
    switch (n) {
        case kGateTimer: t = 0; break;
        case kTargetTimer: target_update(); break;
        case kAttackTimer: attack_check(); break;
        case kEscapeTimer: fl = 0; break;
        case kFlightTimer:
            if (row().kind == FighterRow::Kind::Story) story_flight_tick();
            else flight_tick();
            break;
        case kFlareA:
        case kFlareB: flare_cycle(n); break;
        case kRefillTimer: {
            // The first refill comes 300 frames after creation, later ones 800 apart.
            timer_set(kRefillTimer, 800);
            const FighterLoad& l = kLoad[difficulty_index()];
            missle = l.refill_missiles;
            ter = l.refill_rounds;
            break;
        }
        default: break;
    }
}

// Runs once per flight tick, so the sinking builds up: gravity is added to and not set back here.
// With fast_bands it starts near joon 80, without at 40. At joon 30 a Standard fighter gets one
// puff and 0.03 more vspeed, at 10 two puffs and 0.1 more gravity, and at 4 it is destroyed, so
// callers must test exists() afterwards.
void Fighter::damage_stages(bool fast_bands) {
    Game& g = game();
    if (fast_bands && in_band(joon, 60, 80)) {
        gravity += 0.01;
    } else if (approx_ge(joon, 20) && approx_le(joon, fast_bands ? 60 : 40)) {
        small_smoke(g, x, y + 5);
        if (fast_bands) gravity += 0.03;
        else set_vspeed(vspeed() + 0.03);
    } else if (approx_ge(joon, 5) && joon < 20 - kEpsilon) {
        small_smoke(g, x, y);
        small_smoke(g, x + 2, y - 2);
        gravity += 0.1;
    } else if (joon < 5 - kEpsilon) {
        destroy();
    }
}

// Steers by the first case that fits: back toward (1000, 300) when past the room's sides or top,
// then up from ground nearer than pp, then after the jet. When none fits, heading and speed are
// left alone and the fighter flies on past its target.
void Fighter::flight_tick() {
    Game& g = game();
    const FighterRow& r = row();
    if (r.leaves_area && (y > 2300 || y < -2200 || x > g.room_width() + 600 || x < -700)) {
        destroy();
        return;
    }
    // Re-armed ahead of the returns for a pause and for a missing jet. Placed after them, the
    // first pause would end the flight tick for good.
    timer_set(kFlightTimer, g.random().real(1, 3));
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    // A bomb_chance of 1 gives about one bomb in 150 ticks, 2 about one in 75. The test stands
    // before the jet lookup, so bombs fall near a marker even with no jet in the room.
    if (gap_to(*this, kinds::kBombingMarker) < 1200 && g.random().real(0, 150) <= r.bomb_chance)
        spawn(g, x, y, kinds::kEnemyBomb);
    Instance* jet = first_of(g, kinds::kPlayerJetFamily);
    if (!jet) return;
    // The Fast fighter answers a close missile with a flare in about three ticks of ten. This
    // comes on top of flare_cycle and does not use up flar.
    if (r.kind == FighterRow::Kind::Fast &&
        (gap_to(*this, kinds::kGuidedMissile) < 200 || gap_to(*this, kinds::kAlliedMissile) < 100) &&
        g.random().real(0, 10) <= 3)
        spawn(g, x, y, kinds::kEnemyFlare);
    if (g.random().real(0, r.trail_chance) < 1) g.particles().effect(E::Smoke, x, y, 0, Color{235, 235, 235}, false);
    image_angle = direction();
    damage_stages(r.kind == FighterRow::Kind::Fast);
    if (!exists()) return;
    const double chase_from = r.chase_from > 0 ? r.chase_from : pp;
    if (x < 0 || x > g.room_width() || y < 0) {
        turn_toward(*this, 1000, 300, 5);
        // min() also brings a faster fighter straight down to the cap: from 9.9 the next tick
        // gives 10, not 10.15.
        set_speed(std::min(speed() + 0.25, r.cap_out));
    } else if (gap_to(*this, kinds::kGround) <= pp) {
        // fl holds off both the chase and the shooting until kEscapeTimer clears it. The timer
        // restarts on each tick near the ground, so the climb lasts escape_frames beyond the last
        // such tick: 40 for Standard, 20 for Fast.
        fl = 1;
        turn_toward(*this, random_x(), 0, 8);
        timer_set(kEscapeTimer, r.escape_frames);
        set_speed(std::min(speed() + 0.25, r.cap_escape));
    } else if (g.box_distance(*this, *jet) > chase_from && fl == 0) {
        tx = jet->x, ty = jet->y;
        turn_toward(*this, tx, ty, 3);
        set_speed(std::min(speed() + 0.25, r.cap_chase));
        // attack_check re-arms itself only while it holds fire, so this line keeps the weapons
        // working during a chase.
        timer_set(kAttackTimer, 2);
        timer_set(kTargetTimer, 2);
    }
    image_angle = direction();
}

// Copies the position of the nearer of wingman and jet. Equal gaps choose neither: tx and ty keep
// their last values, and false tells story_flight_tick not to arm the attack timers.
bool Fighter::story_target() {
    Game& g = game();
    const double dw = gap_to(*this, kinds::kWingman), dj = gap_to(*this, kinds::kPlayerJetFamily);
    if (approx_eq(dw, dj)) return false;
    Instance* a = g.nearest(*this, Kind(dw < dj ? kinds::kWingman : kinds::kPlayerJetFamily));
    tx = a->x, ty = a->y;
    return true;
}

void Fighter::story_flight_tick() {
    Game& g = game();
    if (y > 2300 || y < -2200 || x > g.room_width() + 600 || x < -700) {
        destroy();
        return;
    }
    timer_set(kFlightTimer, g.random().real(1, 3));
    if (paused()) {
        set_hspeed(0);
        set_vspeed(0);
        return;
    }
    if (gap_to(*this, kinds::kBombingMarker) < 1200 && g.random().real(0, 150) <= 1) spawn(g, x, y, kinds::kEnemyBomb);
    if (!first_of(g, kinds::kPlayerJetFamily)) return;
    g.particles().effect(E::Smoke, x, y, 0, Color{235, 235, 235}, false);
    image_angle = direction();
    damage_stages(true);
    if (!exists()) return;
    bool escape = false;
    if (gap_to(*this, kinds::kGround) <= pp) {
        escape = true;
        tx = random_x(), ty = 0;
        // Near the ground two turns add up in one tick, 8 here and 2 below, both toward the same
        // point at the top of the room.
        turn_toward(*this, tx, ty, 8);
        timer_set(kEscapeTimer, 40);
    } else if (fl == 0 && story_target()) {
        timer_set(kAttackTimer, 2);
        timer_set(kTargetTimer, 2);
    }
    turn_toward(*this, tx, ty, 2);
    set_speed(std::min(speed() + (escape ? 0.5 : 0.25), 10.0));
    image_angle = direction();
}

// One call fires one round; a burst comes from attack_check calling again. The aim point shifts up
// to 200 to either side while its height stays true. At ter 0 the gun is silent until
// kRefillTimer.
void Fighter::gun_burst(const Instance& at) {
    Game& g = game();
    if (ter <= 0) return;
    const double ax = at.x + g.random().real(-200, 200);
    if (Instance* b = spawn(g, x, y, kinds::kEnemyGunRound)) {
        b->motion_set(geom::point_direction(x, y, ax, at.y), 35);
        gun_sound(g);
    }
    timer_set(kEscapeTimer, 3);
    ter -= 1;
}

// One roll decides the shot, but the line test comes first: the heading is turned up to 5 degrees
// toward the target (8 for the story fighter), and a line of 600 along it must touch the target's
// kind. In the Standard row a roll of 3 launches, 57 fires a round and 30 does nothing; with no
// missiles left, 52 fires too.
void Fighter::attack_check() {
    Game& g = game();
    const FighterRow& r = row();
    const double roll = g.random().real(0, r.roll_top);
    const bool story = r.kind == FighterRow::Kind::Story;
    if (forght == 1 || fl == 1) {
        timer_set(kAttackTimer, g.random().real(1, 10));
    } else {
        // The story fighter fires only at wingmen while any fly.
        Instance* wingman = story ? first_of(g, kinds::kWingman) : nullptr;
        Instance* target = wingman ? wingman : first_of(g, kinds::kPlayerJetFamily);
        if (target) {
            const double to = geom::point_direction(x, y, target->x, target->y);
            const double aim = angle_rotate(direction(), to, story ? 8 : 5);
            const double ex = x + geom::lengthdir_x(600, aim), ey = y + geom::lengthdir_y(600, aim);
            const Kind k = Kind(wingman ? kinds::kWingman : kinds::kPlayerJetFamily);
            if (g.collision_line(x, y, ex, ey, k, this)) {
                if (missle > 0) {
                    // t is the launch gate, shut by a launch and opened by kGateTimer 3 to 30
                    // frames later, so a run of low rolls cannot spend the missiles at once. Gun
                    // rounds do not wait for it.
                    if (roll <= r.missile_at_most + kEpsilon && t == 0) {
                        const int s = g.sound_index("enemy_missile_sound");
                        if (s >= 0) g.audio().play(s, false, 2, sound_vulom.number(), g.random().real(0, 4));
                        spawn(g, x, y, kinds::kFighterMissile);
                        missle -= 1;
                        t = 1;
                        timer_set(kGateTimer, g.random().real(3, 30));
                    }
                    if (approx_ge(roll, r.gun_from)) gun_burst(*target);
                } else if (approx_ge(roll, r.gun_from_dry)) {
                    gun_burst(*target);
                }
            }
        }
    }
    const Kind mates = Kind(story ? kinds::kMig21 : kinds::kFighters);
    if (Instance* o = g.nearest(*this, mates); o && g.box_distance(*this, *o) < 30) {
        tx = random_x();
        ty = g.random().real(0, 350);
    }
}

void Fighter::target_update() {
    Game& g = game();
    Instance* jet = first_of(g, kinds::kPlayerJetFamily);
    if (gap_to(*this, kinds::kGround) < pp || fl == 1) {
        tx = random_x(), ty = 0;
    } else if (row().kind == FighterRow::Kind::Story) {
        story_target();
    } else if (jet && forght == 0) {
        tx = jet->x, ty = jet->y;
    } else {
        if (!jet) forght = 1;
        tx = random_x(), ty = 0;
    }
}

// Phase A regains one flare, up to 5; phase B drops one if animation lands between 45 and 65, two
// times in seven. The same number picks the next phase: 50 drops a flare and returns to A, 62
// drops one and stays in B, 66 stays in B without a drop.
void Fighter::flare_cycle(int n) {
    Game& g = game();
    animation = g.random().real(0, 70);
    if (n == kFlareA) {
        image_index = 0;
        image_speed = 0;
        timer_set(animation < 60 ? kFlareA : kFlareB, 100);
        if (flar < 5) flar += 1;
    } else {
        if (flar > 0 && animation > 45 && animation < 65) {
            spawn(g, x, y, kinds::kEnemyFlare);
            flar -= 1;
        }
        image_speed = 1;
        timer_set(animation < 60 ? kFlareA : kFlareB, 90);
    }
}

void Fighter::on_collision(Instance& other, int kind) {
    Game& g = game();
    const FighterContact* c = contact_row(kFighterContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case FighterMeets::Round:
            // A round costs 3 of the 100 joon a fighter starts with, a rocket 70 to 160. One
            // rocket may thus leave up to 30, and the fighter flies on in a damage band.
            lose_joon(*this, 3);
            gun_hit_sound(g);
            hit_spark_at(g, x, y);
            other.destroy();
            break;
        case FighterMeets::Rocket:
            lose_joon(*this, g.random().real(70, 160));
            air_burst(g, x, y);
            rocket_sound(g);
            crew_cry(g);
            other.destroy();
            break;
        case FighterMeets::Guided:
            air_burst(g, x, y);
            rocket_sound(g);
            crew_cry(g);
            other.destroy();
            // Must come before destroy(), because on_destroy asks players_kill() before it pays.
            struck(FiredBy::Player);
            destroy();
            break;
        case FighterMeets::Tower:
            air_burst(g, x, y);
            rocket_sound(g);
            // Flown into the tower by itself: nobody's kill.
            lose();
            break;
        case FighterMeets::Ground: {
            rocket_sound(g);
            static constexpr std::string_view kSix[] = {kinds::kFireball2, kinds::kGroundBlast, kinds::kFireball, kinds::kDustBlast, kinds::kBlastColumn,
                                                        kinds::kFireballPicture};
            spawn(g, x, y + 5, kSix[g.random().integer(0, 5)]);
            // Flown into the ground by itself: no weapon of the player's did it.
            lose();
            break;
        }
        case FighterMeets::Fighter: tx = random_x(), ty = 0; break;
    }
}

// Sound and burst come however the fighter ends, even on leaving the area; the count, coins and
// points wait for the players_kill() test.
void Fighter::on_destroy() {
    Game& g = game();
    const FighterRow& r = row();
    if (r.kind == FighterRow::Kind::Story) g.particles().clear_effects();
    explosion_sound(g, 5);
    spawn(g, x, y, kinds::kAirBurst);
    if (!players_kill()) return;
    a_air_des = a_air_des + 1;
    coin1 = coin1.number() + r.coins;
    coin_give = coin_give + r.coins;
    score_anime = score_anime + r.points;
}

void Fighter::fields(FieldVisitor& v) {
    Target::fields(v);
    v("pp", pp)("fl", fl)("forght", forght)("missle", missle)("ter", ter)("t", t)("flar", flar);
    v("animation", animation)("tx", tx)("ty", ty);
}

// ---- bomb1 ---------------------------------------------------------------------------------

void EnemyBomb::on_create() {
    Game& g = game();
    // Nobody tells the bomb who dropped it. It is spawned at the fighter's own position, so the
    // nearest fighter is taken as the dropper.
    if (Instance* dropper = g.nearest(x, y, kinds::kFighters)) {
        set_vspeed(dropper->vspeed());
        const double d = dropper->direction();
        // Headings strictly between 90 and 270 count as left, so 180 goes left and exactly 90 goes
        // right. The horizontal speed is speed_p less 1, not the dropper's own.
        const bool left = d > 90 + kEpsilon && d < 270 - kEpsilon;
        image_xscale = left ? -1 : 1;
        set_hspeed((left ? -1 : 1) * (speed_p.number() - 1));
    }
    gravity = 0.4;
    const int s = g.sound_index("drup_bobm_sound");
    if (s >= 0) whistle_ = g.audio().play(s, false, 2, sound_vulom.number(), g.random().choice(0.8, 0.6, 0.3, 0.9, 1.0, 0.2));
    // Ends a bomb that meets no ground. It bursts as on a hit, since both go through destroy().
    timer_set(0, 400);
    depth = ground_depth(g) - 11;
}

void EnemyBomb::on_timer(int n) {
    if (n == 0) destroy();
}

void EnemyBomb::on_collision(Instance& other, int) {
    if (other.is(kinds::kGround)) destroy();
}

void EnemyBomb::on_destroy() {
    Game& g = game();
    if (whistle_) g.audio().stop(whistle_);
    const double d = g.random().real(0, 20);
    // The two extras overlap: a d of 3 gives the flash alone, 8 flash and ring, 10.5 the ring
    // alone, 15 neither. The blast picked at the end comes in each case.
    if (d < 10) {
        spawn(g, x, y, kinds::kShrinkingFlash);
        g.particles().effect(E::Flare, x, y + 10, 1, Color{255, 150, 40}, false);
    }
    if (d >= 6 && d < 11) spawn(g, x, y, kinds::kShockRing);
    explosion_sound(g, 5);
    static constexpr std::string_view kNine[] = {
        kinds::kFireball2, kinds::kGroundBlast, kinds::kFireball, kinds::kDustBlast, kinds::kBlastColumn, kinds::kFireballPicture, kinds::kBlastColumnPicture, kinds::kSparkBlast, kinds::kDustBlastPicture};
    spawn(g, x, y, kNine[g.random().integer(0, 8)]);
}

void register_enemy_jet_types() {
    auto& r = TypeRegistry::get();
    r.add<Fighter>(kinds::kFighters)
        .sprite("mig23_sp")
        .row(&kMig23)
        .collides({kinds::kJetRound, kinds::kJetRocket, kinds::kGuidedMissile, kinds::kTower, kinds::kGround,
                   kinds::kFighters});
    r.add<Fighter>(kinds::kMig23b).parent(kinds::kFighters).sprite("mig23b_sp").row(&kMig23b);
    // A member of the class, so the obstacle, the buildings, the caps and the
    // allied weapons meet it as they meet the other fighters.
    r.add<Fighter>(kinds::kMig21).parent(kinds::kFighters).sprite("mig21_sp").row(&kMig21);
    r.add<EnemyBomb>(kinds::kEnemyBomb).sprite("enemy_bomb_sp").collides({kinds::kGround});
    // The marker is invisible; the flight ticks just measure their gap to it when deciding on a
    // bomb.
    r.add_plain(kinds::kBombingMarker).visible(false);
}

}  // namespace sortie
