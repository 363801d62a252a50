#include "flight/damage_warning.hpp"

#include <algorithm>
#include <string>

#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "shell/kinds.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr int kVideoRepairCode = 4;
constexpr double kRepairY = 167;

PlayerJet* jet_of(Game& g) { return g.first_as<PlayerJet>(kinds::kPlayerJet); }

}  // namespace

void CriticalDamageWarning::on_create() {
    Game& g = game();
    alarm_ = play_at_volume(g, "paly_min_minu_music1", true);
    // No repair in a story operation nor in the war on a rival's base.
    if (in_mode(g, ModeController::Story) || g.room_name() == kWarRoom) return;
    // The video repair needs the ads controller to show its video; the
    // connection is asked once, now.
    if (g.network().connected() && g.exists(kinds::kAdsController) && !g.exists(kinds::kRepairOffer))
        g.create(0, 0, kinds::kRepairOffer);
    if (approx_ge(coin1.number(), kRepairPrice) && !g.exists(kinds::kCoinRepairOffer)) g.create(0, 0, kinds::kCoinRepairOffer);
}

void CriticalDamageWarning::on_end_step() {
    Game& g = game();
    alpha = std::min(1.0, alpha + 0.01);
    PlayerJet* jet = jet_of(g);
    Instance* heli = g.first(kinds::kPlayerHelicopter);
    // With the aircraft lost the warning has nothing left to warn of: it
    // ends, and its alarm with it. That is tested before the pause flag,
    // because the loss itself opens an end panel that sets it.
    if (approx_eq(hilecopter_truee, 0) ? !jet : !heli) {
        destroy();
        return;
    }
    if (!approx_eq(inactive, 0)) {
        visible = false;
        return;
    }
    if (approx_eq(hilecopter_truee, 0)) {
        if (jet->up_t == kLandingRoll || jet->joon > kJetWarningEnds + kEpsilon) {
            destroy();
            return;
        }
    } else if (field_of(*heli, "joon").value_or(0) > kHeliWarningEnds + kEpsilon) {
        destroy();
        return;
    }
    visible = true;
}

void CriticalDamageWarning::on_room_end() { destroy(); }

void CriticalDamageWarning::on_destroy() {
    Game& g = game();
    if (alarm_) g.audio().stop(alarm_);
    alarm_ = 0;
    for (const auto& row : kRepairOffers) g.destroy_all(row.type);
}

void CriticalDamageWarning::on_draw_gui() {
    Game& g = game();
    if (!approx_eq(inactive, 0) || !g.exists(kinds::kPlayerJet)) return;
    g.draw_sprite_ext(g.sprite_index("damage_veil_sp"), 0, 450, 252.5, 1, 1, 0, colors::white, alpha);
}

void CriticalDamageWarning::fields(FieldVisitor& v) { v("alpha", alpha); }

const RepairOfferRow& RepairOffer::row() const { return type().data<RepairOfferRow>(); }

void RepairOffer::on_create() {
    x = row().x;
    y = row().y;
    image_alpha = 0.75;
    timer_set(kBlinkTimer, row().blink_frames);
}

void RepairOffer::on_timer(int n) {
    if (n != kBlinkTimer) return;
    image_alpha = approx_eq(image_alpha, 0.5) ? 1 : 0.5;
    timer_set(kBlinkTimer, row().blink_frames);
}

void RepairOffer::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Tap) return;
    Game& g = game();
    if (!g.exists(kinds::kPlayerJet) || !approx_eq(inactive, 0) || !approx_eq(invent_view, 1)) return;
    if (geom::point_distance(e.gx, e.gy, row().x, row().y) >= kOfferRadius) return;
    if (row().type == kinds::kCoinRepairOffer) {
        repair_for_coins();
        return;
    }
    // The video repair: the ads controller shows a loaded video (or loads
    // one) and grants the repair by code 4 once it has been watched.
    if (!show_rewarded_video(g)) return;
    play_at_volume(g, "click_sound");
    globals().set("rev_coin", Value(kVideoRepairCode));
}

void RepairOffer::repair_for_coins() {
    Game& g = game();
    const double full = joonn.number();
    if (Instance* heli = g.first(kinds::kPlayerHelicopter)) set_field_of(*heli, "joon", full);
    sokht = 100;
    if (PlayerJet* jet = jet_of(g)) {
        jet->joon = full;
        if (approx_eq(hilecopter_truee, 0)) jet->y = kRepairY;
    }
    coin1 = coin1.number() - kRepairPrice;
    coin2 = coin2.number() - kRepairWalletCount;
    write_coin_wallet(g);
    // Paid for once: a second tap in the same frame must not charge again.
    destroy();
}

void RepairOffer::on_draw_gui() {
    Game& g = game();
    if (!approx_eq(inactive, 0) || !g.exists(kinds::kPlayerJet)) return;
    g.draw_sprite_ext(g.sprite_index(row().sprite), 0, row().x, row().y, 1, 1, 0, colors::white, image_alpha);
}

}  // namespace sortie
