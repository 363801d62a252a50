#include "shell/startup.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/kinds.hpp"
#include "shell/online_pieces.hpp"
#include "shell/saved_state.hpp"
#include "shell/shell_globals.hpp"

namespace sortie {

namespace {

enum SplashTimer { kToMenu = 0, kSpin = 1, kAccount = 2 };
constexpr int kAccountDelay = 3;
constexpr double kSpinStep = 10;  // degrees a frame: one turn in 36 frames
constexpr int kVersionDelay = 10;

constexpr const char* kTimeProbeFailed = "Disconnect your internet data or make sure it is connected properly";
constexpr const char* kOffline = "The internet is down";

}  // namespace

// ---- logo ----------------------------------------------------------------

void AnimatedLogo::on_create() {
    image_index = 0;
    image_speed = kLogoSpeed;
}

void AnimatedLogo::on_step() {
    if (resting_) return;
    const double last = image_number() - 1;
    if (image_index + kEpsilon < last) return;
    resting_ = true;
    image_speed = 0;
    image_index = last > 0 ? last : 0;
    timer_set(0, kLogoHold);
}

void AnimatedLogo::on_timer(int n) {
    if (n == 0) game().goto_room(kIntroRoom);
}

// ---- splash ----------------------------------------------------------------

void LoadingSplash::on_create() {
    timer_set(kToMenu, kRoomSpeed);
    timer_set(kSpin, 1);
    timer_set(kAccount, kAccountDelay);
    time_request = send_page(game(), "datatime.php");
}

void LoadingSplash::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kSpin:
            image_angle -= kSpinStep;
            timer_set(kSpin, 1);
            break;
        case kAccount: {
            if (!connectivity_probe(g)) break;
            if (user_idd.number() != 0 && !profile_name.text().empty()) break;
            // The account check belongs to the online part; a build without it
            // simply starts none.
            const Kind check = online_piece(OnlinePiece::AccountCheck);
            if (check.valid() && !g.exists(check)) g.create(x, y, check);
            break;
        }
        case kToMenu: g.goto_room(kMainMenuRoom); break;
        default: break;
    }
}

void LoadingSplash::on_async(const AsyncEvent& e) {
    if (!network_connected(game())) return;
    auto text = page_reply(e, time_request);
    if (text && *text == "IOException") game().dialogs().message(kTimeProbeFailed);
}

// ---- version check ------------------------------------------------------------

void VersionCheck::on_create() {
    version_no = 0;
    request = send_page(game(), "version_gog.php");
}

// The check is persistent: a slow answer still counts after the splash has
// given way to the menu, whatever room the player is in by then. It leaves
// once its answer has been read, or when the answer is of no use.
void VersionCheck::on_async(const AsyncEvent& e) {
    if (usable || !is_reply_to(e, request)) return;
    auto text = page_reply(e, request);
    if (!network_connected(game()) || !text) {
        destroy();
        return;
    }
    answer = *text;
    if (answer.empty() || answer == "IOException") {
        destroy();
        return;
    }
    usable = true;
    timer_set(0, kVersionDelay);
}

void VersionCheck::on_timer(int n) {
    if (n != 0) return;
    const Value v(answer);
    // A text that is no number ("abc") leaves online play open.
    if (v.is_numeric() && v.number() > kBuildNumber) version_no = 1;
    destroy();
}

// ---- offline guard -------------------------------------------------------------

void OfflineGuard::on_step() {
    Game& g = game();
    if (connectivity_probe(g)) return;
    g.dialogs().message(kOffline);
    g.goto_room(kMainMenuRoom);
}

// ---- loading overlay -----------------------------------------------------------

void LoadingOverlay::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("loding_sp"), 0, kGuiWidth / 2.0, 250);
    g.font = g.font_index("font_sample");
}

void show_loading_overlay(Game& g, double x, double y) {
    if (!g.exists(kinds::kLoadingOverlay)) g.create(x, y, kinds::kLoadingOverlay);
}

}  // namespace sortie
