/*
 * Runs the immobile ground targets from one contact table and the shared hit points in joon.
 * Creation sets joon to 100 and enters the target in the count, and contacts lower it. The guns
 * watch it in their step handler and the helicopter on a five-tick timer; these draw the smoke and
 * call destroy. The destroy handlers then settle the target and spawn its effects.
 */
#include "battlefield/stationary.hpp"

#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "engine/value.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// What the guns in the field and the parked helicopter do on touching a kind.
enum class GunMeets { Bomb, Round, Rammed, Sam, Blast, Rocket };
using GunContact = ContactRow<GunMeets>;
// clang-format off
constexpr GunContact kGunContacts[] = {
    {kinds::kBomb,            GunMeets::Bomb},
    {kinds::kJetRound,        GunMeets::Round},
    {kinds::kPlayerJetFamily, GunMeets::Rammed},
    {kinds::kSamMissile,      GunMeets::Sam},
    {kinds::kGroundBlast,     GunMeets::Blast},
    {kinds::kJetRocket,       GunMeets::Rocket},  // the parked helicopter only
};
// clang-format on

// Counted, the kill counter outside the guard, coins under it; the effects
// are each one's own.
KillSettlement stationary_settlement(double coins, bool guarded_effects) {
    KillSettlement s{.form = Settlement::CounterOutside,
                     .reward = {.coins = coins, .points = 0, .counter = &a_tank_des},
                     .wreck = true,
                     .clear_effects = false};
    // An empty callback takes the place of the default effects, because the caller launches its
    // own blasts outside the settlement.
    if (!guarded_effects) s.effects = [](Game&, double, double) {};
    return s;
}

}  // namespace

bool StationaryGun::is_tank() const { return is(kinds::kStationaryTank); }

void StationaryGun::on_create() {
    Game& g = game();
    joon = 100;
    image_speed = 0;
    // Picks one of two intact looks; a bomb later switches to the damaged pictures from 2 upwards.
    image_index = g.random().integer(0, 1);
    depth = is_tank() ? 499 : ground_depth(g) + 2;
    enter_count();
}

void StationaryGun::on_step() {
    Game& g = game();
    if (is_tank()) {
        gravity = 0;
        // The tank smokes in two bands with a gap between them: at joon 70 it smokes, at 50 it
        // does not, at 30 it does again.
        if ((approx_ge(joon, 60) && joon < 80 - kEpsilon) || in_band(joon, 10, 40)) vehicle_smoke(g, x, y, 0);
    } else if (approx_ge(joon, 40) && joon < 60 - kEpsilon) {
        vehicle_smoke(g, x, y, 0);
    }
    // Destruction comes at 10, not at 0: ninety rounds at 1 point each bring 100 down to 10 and
    // finish it.
    if (approx_le(joon, 10)) destroy();
}

void StationaryGun::on_collision(Instance& other, int kind) {
    Game& g = game();
    const GunContact* c = contact_row(kGunContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case GunMeets::Bomb:
            // The bomb falls on through it, and hurts again every frame it does.
            set_hspeed(0);
            set_vspeed(0);
            // The cast drops the fraction, so a draw of 2.7 gives picture 2 and 3.4 gives picture
            // 3.
            image_index = static_cast<int>(g.random().real(2, 4));
            joon -= 50;
            if (is_tank()) {
                // Both wallet values move together before the save, so each frame of bomb contact
                // pays again, apart from the coins settled on destruction.
                coin1 = coin1.number() + 1;
                coin2 = coin2.number() - 2;
                write_coin_wallet(g);
            }
            break;
        case GunMeets::Round:
            joon -= 1;
            other.destroy();
            break;
        case GunMeets::Rammed:
            destroy();
            if (is_tank()) other.destroy();
            break;
        case GunMeets::Sam:
            joon -= 100;
            other.destroy();
            break;
        case GunMeets::Blast: lose_joon(*this, 2, fire_of(other)); break;
        // Neither gun lists rockets among its collision partners; the case only completes the
        // table shared with the helicopter.
        case GunMeets::Rocket: break;
    }
}

void StationaryGun::on_destroy() {
    Game& g = game();
    if (is_tank()) {
        // The tank leaves its effects to the settlement and must return here, or it would also be
        // settled as an artillery piece.
        settle_kill(*this, stationary_settlement(5, true));
        return;
    }
    // The artillery piece's blasts, sound and fire come whatever the guard says.
    const double a = g.random().real(0, 40);
    settle_kill(*this, stationary_settlement(10, false));
    explosion_sound(g, 6);
    create_capped(g, x, y, blast_band_kind(BlastBands::Mixed40, a));
    if (g.random().real(0, 10) < 5) spawn(g, x, y + 10, kinds::kFire);
}

void ParkedHelicopter::on_create() {
    Game& g = game();
    joon = 100;
    depth = ground_depth(g) + 2;
    image_speed = g.random().choice(0.0, 0.2, 0.5, 1.0);
    enter_count();
    timer_set(0, 5);
}

void ParkedHelicopter::on_timer(int n) {
    if (n != 0) return;
    // Hit points are tested only on this tick, so a helicopter at 0 can stand for a few more
    // ticks. Returning here keeps the timer from being set again after destroy.
    if (approx_le(joon, 0)) {
        destroy();
        return;
    }
    timer_set(0, 5);
    if (joon < 50 - kEpsilon)
        game().particles().effect(ParticleWorld::Effect::SmokeUp, x, y - 25, 0, Color{12, 12, 12}, false);
}

void ParkedHelicopter::on_collision(Instance& other, int kind) {
    const GunContact* c = contact_row(kGunContacts, kind);
    if (!c) return;
    // The rocket is not destroyed, so it costs 50 on each contact: 100 falls to 50, which does not
    // smoke yet, then to 0.
    if (c->meets == GunMeets::Rocket) joon -= 50;  // the rocket flies on through it
    else if (c->meets == GunMeets::Blast) lose_joon(*this, 1, fire_of(other));
}

void ParkedHelicopter::on_destroy() {
    Game& g = game();
    // It leaves the count directly instead of going through settle_kill, so no coin reward is
    // passed on here.
    leave_count();
    spawn(g, x - 2, y + 5, kinds::kDebrisBurst);
    spawn(g, x + 3, y - 5, kinds::kDebrisBurst);
    spawn(g, x, y, kinds::kShockRing);
    explosion_sound(g, 5);
    static constexpr std::string_view kNine[] = {
        kinds::kFireball2, kinds::kGroundBlast, kinds::kFireball, kinds::kDustBlast, kinds::kBlastColumn, kinds::kFireballPicture, kinds::kBlastColumnPicture, kinds::kSparkBlast, kinds::kDustBlastPicture};
    spawn(g, x, y, kNine[g.random().integer(0, 8)]);
    spawn(g, x + 16, y + 10, kinds::kAirBurst2);
    spawn(g, x, y, kinds::kFireball);
    spawn(g, x, y, kinds::kShockRing);
    spawn(g, x - 10, y + 40, kinds::kAirBurst);
    spawn(g, x + 5, y + 30, kinds::kFireball2);
    spawn(g, x, y + 20, kinds::kAirBurst2);
}

void register_stationary_types() {
    auto& r = TypeRegistry::get();
    // One class serves two kinds, and is_tank tells them apart at run time. A new kind on this
    // class would behave as the artillery piece.
    r.add<StationaryGun>(kinds::kStationaryTank)
        .sprite("stat_tank_sp")
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kSamMissile, kinds::kGroundBlast});
    r.add<StationaryGun>(kinds::kArtillery)
        .sprite("artillery_sp")
        .collides({kinds::kBomb, kinds::kJetRound, kinds::kPlayerJetFamily, kinds::kSamMissile, kinds::kGroundBlast});
    // Bombs and gun rounds are not partners, so a bomb can hurt the helicopter only through a
    // ground blast it leaves.
    r.add<ParkedHelicopter>(kinds::kParkedHelicopter).sprite("mil8_sp").collides({kinds::kJetRocket, kinds::kGroundBlast});
}

}  // namespace sortie
