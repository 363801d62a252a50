#include "base/hub_buttons.hpp"

#include "base/base_rooms.hpp"
#include "base/base_save.hpp"
#include "engine/game.hpp"
#include "shell/ads_controller.hpp"
#include "shell/menu_common.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// The active buttons breathe as the rival search does, so the offers read as
// live; opacity between 0.5 and 1 by 0.01 a frame.
void breathe(Instance& i, double& pulse) {
    i.image_alpha += pulse;
    if (i.image_alpha <= 0.5) i.image_alpha = 0.5, pulse = 0.01;
    if (i.image_alpha >= 1) i.image_alpha = 1, pulse = -0.01;
}

}  // namespace

void show_loading_overlay(Game& g) {
    if (!g.exists(kinds::kLoadingOverlay)) g.create(0, 0, kinds::kLoadingOverlay);
}

void CreateBaseButton::on_step() { breathe(*this, pulse); }

void CreateBaseButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || e.finger != 0 || timer_running(kGoTimer)) return;
    show_loading_overlay(game());
    timer_set(kGoTimer, 3);
}

void CreateBaseButton::on_timer(int n) {
    if (n != kGoTimer) return;
    base_click(game());
    game().goto_room(kNewBaseRoom);
}

void HubBaseButton::on_create() {
    active = -1;
    follow_base_flag();
    image_speed = 0;
    image_index = 0;
}

// The account load tells whether a base is stored, and its answer may come
// after the hub is up: the button follows it.
void HubBaseButton::follow_base_flag() {
    const int now = published_number("cite_creat_cite") == 1 ? 1 : 0;
    if (now == active) return;
    active = now;
    const auto& row = type().data<HubBaseRow>();
    set_sprite(active ? row.active_look : row.inactive_look);
    if (!active) image_alpha = 1;
}

void HubBaseButton::on_step() {
    follow_base_flag();
    if (active) breathe(*this, pulse);
}

void HubBaseButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || e.finger != 0 || !active) return;
    Game& g = game();
    const auto& row = type().data<HubBaseRow>();
    if (coin1.number() >= kBaseVisitFee) {
        coin1 = coin1.number() - kBaseVisitFee;
        write_coin_wallet(g);
        if (const Kind loader(row.loader); !g.exists(loader)) {
            // The loader gives the fee back when it has no base to show.
            if (auto* l = dynamic_cast<BaseLoader*>(g.create(0, 0, loader))) l->fee = kBaseVisitFee;
        }
        show_loading_overlay(g);
    } else {
        show_coin_notice(g, 201, 480);
    }
}

bool HubVideoButton::main_active() const {
    const auto& row = type().data<HubVideoRow>();
    auto* main = dynamic_cast<HubBaseButton*>(game().first(Kind(row.main_button)));
    return main && main->active;
}

void HubVideoButton::on_begin_step() {
    const AdsController* ads = AdsController::find(game());
    visible = main_active() && ads && ads->rewarded_loaded == 1;
}

void HubVideoButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || e.finger != 0 || !main_active()) return;
    Game& g = game();
    base_click(g);
    AdsController* ads = AdsController::find(g);
    if (ads && ads->rewarded_loaded == 1) rev_coin = type().data<HubVideoRow>().code;
    AdsController::show_rewarded(g);
}

}  // namespace sortie
