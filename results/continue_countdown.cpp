#include "results/continue_countdown.hpp"

#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/overlays.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "results/kinds.hpp"
#include "results/revive.hpp"
#include "shell/ads_controller.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/result_panels.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

void beep(Game& g) { play_at_volume(g, "time_beeb_sound"); }

bool countdown_tapped(Game& g) {
    for (Instance* i : g.all(kinds::kContinueCountdown))
        if (static_cast<ContinueCountdown*>(i)->cli == 1) return true;
    return false;
}

// The dial both offers count down on: frame 1 and then frame 2 at their
// seconds, each with a beep.
struct DialSecond {
    int timer;
    double frame;
};
constexpr DialSecond kDialSeconds[] = {
    {ContinueCountdown::kFirstTimer, 1},
    {ContinueCountdown::kSecondTimer, 2},
};
static_assert(ContinueCountdown::kFirstTimer == CoinRevive::kFirstTimer &&
                  ContinueCountdown::kSecondTimer == CoinRevive::kSecondTimer,
              "both offers tick their dials on the same timers");

// True when timer `n` was one of the dial's seconds.
bool tick_dial(Instance& i, int n) {
    for (const DialSecond& s : kDialSeconds) {
        if (s.timer != n) continue;
        i.image_index = s.frame;
        beep(i.game());
        return true;
    }
    return false;
}

void keep_to_view(Instance& i, double vx, double vy) {
    Game& g = i.game();
    const View& v = g.view(continue_view(g));
    i.x = v.x + vx;
    i.y = v.y + vy;
}

}  // namespace

int continue_view(Game& g) { return g.view(2).visible ? 2 : 0; }

bool video_on_screen(Game& g) { return countdown_tapped(g) && g.ads().showing(); }

// ---------------------------------------------------------------------------

void ContinueCountdown::on_create() {
    Game& g = game();
    image_index = 0;
    image_speed = 0;
    g.destroy_all(kinds::kFog);
    inactive = 1;
    g.destroy_all(kinds::kGameOverPanel);
    // The jet may still stand (a loss that did not end it): its end runs
    // now, and finds this countdown up, so it opens no other panel.
    if (approx_eq(hilecopter_truee, 0)) g.destroy_all(kinds::kPlayerJet);
    // Each second's timer is armed now, so each fires on its own second.
    timer_set(kFirstTimer, kFirstFrames);
    timer_set(kSecondTimer, kFirstFrames + kRoomSpeed);
    timer_set(kThirdTimer, kFirstFrames + 2 * kRoomSpeed);
    timer_set(kTimeoutTimer, kFirstFrames + 3 * kRoomSpeed);
    if (approx_ge(coin1.number(), kRevivePrice) && !g.exists(kinds::kCoinRevive)) g.create(x, y, kinds::kCoinRevive);
    hack_danger = 0;
    // No second chance in a story operation.
    if (in_mode(g, ModeController::Story)) {
        destroy();
        open_end_panel(g, ResultPanel::GameOver);
        return;
    }
    cli = 0;
    // At its place at once: a touch in the next frame comes before any step,
    // and must not find the two offers on top of each other.
    keep_to_view(*this, kViewX, kViewY);
}

void ContinueCountdown::on_timer(int n) {
    if (tick_dial(*this, n)) return;
    Game& g = game();
    switch (n) {
        case kThirdTimer:  // frame 2 stays for the last two seconds
            break;
        case kTimeoutTimer:
            if (cli == 1 && g.ads().showing()) {
                // The player is watching for the revive: the count waits for
                // the video's end, and a video closed early ends it then.
                timed_out_ = true;
                return;
            }
            time_out();
            break;
        default: break;
    }
}

void ContinueCountdown::time_out() {
    Game& g = game();
    destroy();
    open_end_panel(g, ResultPanel::GameOver);
    beep(g);
}

void ContinueCountdown::on_step() {
    keep_to_view(*this, kViewX, kViewY);
    if (timed_out_ && !game().ads().showing()) time_out();
}

void ContinueCountdown::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || e.finger != 0) return;
    Game& g = game();
    if (!g.network().connected()) return;
    cli = 1;
    AdsController::show_rewarded(g);
    play_at_volume(g, "click_sound");
    image_xscale = image_yscale = kTappedScale;
    rev_coin = kVideoReviveCode;
}

void ContinueCountdown::on_async(const AsyncEvent& e) {
    // A video closed before its end, or one that would not play, gives
    // nothing: the countdown counts on as if untapped.
    if (e.kind != AsyncEvent::Kind::Ads || cli != 1) return;
    auto it = e.data.find("type");
    if (it == e.data.end()) return;
    const std::string type = it->second.text();
    if (type == "rewardedvideo_adclosed" || type == "rewardedvideo_adfailed") cli = 0;
}

void ContinueCountdown::fields(FieldVisitor& v) { v("cli", cli); }

// ---------------------------------------------------------------------------

void CoinRevive::on_create() {
    image_index = 0;
    image_speed = 0;
    inactive = 1;
    timer_set(kFirstTimer, kStepFrames);
    timer_set(kSecondTimer, 2 * kStepFrames);
    timer_set(kTimeoutTimer, 3 * kStepFrames);
    keep_to_view(*this, kViewX, kViewY);
}

void CoinRevive::on_timer(int n) {
    if (tick_dial(*this, n)) return;
    Game& g = game();
    switch (n) {
        case kTimeoutTimer:
            // Gone with the countdown (a revive this frame): no panel.
            if (!g.exists(kinds::kContinueCountdown)) {
                destroy();
                return;
            }
            if (video_on_screen(g)) {
                timer_set(kTimeoutTimer, 1);  // asks again next frame
                return;
            }
            open_end_panel(g, ResultPanel::GameOver);
            beep(g);
            destroy();
            break;
        default: break;
    }
}

void CoinRevive::on_step() {
    if (!game().exists(kinds::kContinueCountdown)) {
        destroy();
        return;
    }
    keep_to_view(*this, kViewX, kViewY);
}

void CoinRevive::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || e.finger != 0) return;
    // The offer stands only when the balance sufficed at the countdown's
    // start, so it is not tested again.
    revive_aircraft(game(), ReviveBy::Coins);
}

}  // namespace sortie
