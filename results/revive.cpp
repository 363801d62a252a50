#include "results/revive.hpp"

#include <array>

#include "combat/bombs.hpp"
#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/heli_pad.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "results/kinds.hpp"
#include "shell/mission_loadout.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr double kHeliThrottle = 12;
constexpr double kOverrunTicks = 20;
constexpr int kEndlessProgressTimer = 1;

bool flying_jet() { return approx_eq(hilecopter_truee, 0); }

void bring_back_aircraft(Game& g) {
    if (flying_jet()) {
        if (g.exists(kinds::kPlayerJet)) return;
        // The jet's own creation sets its starting values first; then it is
        // put in the air at its cruise.
        auto* jet = g.create_as<PlayerJet>(x_air, kReviveY, kinds::kPlayerJet);
        if (!jet) return;
        jet->up_t = kAirborne;
        jet->sped = speed_p.number();
        return;
    }
    const Kind heli = kinds::kPlayerHelicopter;
    // Like the jet: one helicopter at a time, whatever ended the last one.
    if (g.exists(heli)) return;
    Instance* h = g.create(x_air, kReviveY, heli);
    if (!h) return;
    // A helicopter made in the hand-over room starts waiting for the jet; the
    // one a continue brings back flies at once, or the mission could not go on.
    hilecopter_truee = 1;
    // Its creation read the loadout file as a waiting helicopter would: the
    // one the jet handed over to comes back with the hand-over's hit points.
    restock_loadout(g);
    speed_p_h = kHeliThrottle;
    h->set_speed(speed_p_h_speed);
    up_hil = 1;
    set_field_of(*h, "joon", joonn.number());
}

}  // namespace

void revive_aircraft(Game& g, ReviveBy by) {
    const bool coins = by == ReviveBy::Coins;
    bring_back_aircraft(g);
    sokht = 100;
    tekup = 1;
    if (coins) {
        coin1 = coin1.number() - kRevivePrice;
        coin2 = coin2.number() - kReviveWalletCount;
    }
    // The flare button's full load; a helicopter keeps what it has.
    const int flares = kJetTable[aircraft_index(air_select.number())].flares;
    if (flares >= 0) number_flar = flares;
    if (coins) {
        play_at_volume(g, "click_sound");
        write_coin_wallet(g);
    }
    // The ammunition the mission started with, not what was left at the loss
    // (the hand-over's, for the helicopter the jet handed over to).
    restock_loadout(g);
    number_missile_c = ordnance_left();
    // The flight view again; the coin revive also closes every inset.
    static constexpr std::array<int, 4> kCoinHides = {7, 6, 1, 2};
    static constexpr std::array<int, 1> kVideoHides = {2};
    if (coins) {
        for (int v : kCoinHides) g.view(v).visible = false;
    } else {
        for (int v : kVideoHides) g.view(v).visible = false;
    }
    g.view(0).visible = true;
    inactive = 0;
    if (Instance* endless = mode_controller_in(g, ModeController::Endless)) {
        endless->timer_set(kEndlessProgressTimer, 2);
        set_field_of(*endless, "time_over", kOverrunTicks);
        revive_teardown(g);
    }
    g.destroy_all(kinds::kEjection);
    g.destroy_all(kinds::kContinueCountdown);
    if (coins) g.destroy_all(kinds::kCoinRevive);
}

void refill_aircraft(Game& g) {
    if (auto* jet = g.first_as<PlayerJet>(kinds::kPlayerJet)) {
        sokht = 100;
        jet->joon = joonn.number();
        if (flying_jet()) jet->y = kReviveY;
    }
    if (Instance* heli = g.first(kinds::kPlayerHelicopter)) set_field_of(*heli, "joon", joonn.number());
    inactive = 0;
}

}  // namespace sortie
