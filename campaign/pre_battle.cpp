/*
 * Starts battles that have no level card, from two buttons that draw a room number from a
 * score-banded table and look it up in the room order. A press on the endless Play freezes its
 * blink and sets a short timer; act() then writes the loadout, picks the room, preloads and
 * leaves. The gift button stays hidden until show_gift_battle reveals it, and its release passes
 * through a timer to go(). Both read the shared air_select and rec1.
 */
#include "campaign/pre_battle.hpp"

#include <algorithm>
#include <string>

#include "campaign/kinds.hpp"
#include "campaign/loadout.hpp"
#include "campaign/story_cards.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/random.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/server_request.hpp"

namespace sortie {

namespace {

bool helicopter_selected() {
    const double a = air_select.number();
    return a >= 9 - 1e-9 && a <= 10 + 1e-9;
}

}  // namespace

int draw_room(const RoomBand& band, Random& rnd) {
    // Only the first band.size entries count: the array is zero-filled up to ten, and a wider draw
    // could return room 0.
    return band.rooms[size_t(rnd.integer(0, band.size - 1))];
}

bool go_to_room_number(Game& g, int number) {
    // Numbers are positions in this order, so adding or moving a room shifts what the band tables
    // and kBriefingRoutes point to.
    const auto& order = g.rooms().order();
    if (number < 0 || size_t(number) >= order.size() || order[size_t(number)].empty()) return false;
    return go_to_room(g, order[size_t(number)]);
}

// ---- the endless pre-battle Play -------------------------------------------------

void PreBattlePlay::on_create() {
    image_speed = 0;
    image_alpha = 0;
    room_t = 0;
    timer_set(kBlinkTimer, kBlinkStart);
}

void PreBattlePlay::on_timer(int n) {
    if (n == kActTimer) {
        size = 1;
        act();
    } else if (n == kBlinkTimer) {
        blinking = 1;
        rising = image_alpha < 1 ? 1 : 0;
    }
}

void PreBattlePlay::on_step() {
    image_xscale = image_yscale = size;
    if (!blinking) return;
    // Up to full and straight back down, with no rest at either end.
    if (rising) {
        image_alpha = std::min(1.0, image_alpha + kBlinkStep);
        if (image_alpha >= 1) rising = 0;
    } else {
        image_alpha = std::max(0.0, image_alpha - kBlinkStep);
        if (image_alpha <= 0) rising = 1;
    }
}

void PreBattlePlay::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press) return;
    Game& g = game();
    if (!g.exists(kinds::kLoadingOverlay)) g.create(0, 0, kinds::kLoadingOverlay);
    const auto sel = g.store().inspect(kSelectedAircraft);
    if (sel.status == FileStore::LoadStatus::Ok) {
        auto it = sel.map.find("Damage_su_f5");
        if (it != sel.map.end()) air_select = it->second;
    }
    size = kPressedSize;
    // The alpha holds where it is until act() sets the blink timer again.
    blinking = 0;
    timer_set(kActTimer, kActFrames);
}

void PreBattlePlay::act() {
    Game& g = game();
    write_loadout(g, kinds::kPreBattlePlay);
    timer_set(kBlinkTimer, 3);
    const auto briefing = std::find_if(kBriefingRoutes.begin(), kBriefingRoutes.end(),
                                       [&](const BriefingRoute& r) { return r.briefing == g.room_name(); });
    if (briefing != kBriefingRoutes.end()) {
        room_t = briefing->mission_number;
    } else if (!tutorial_running(g)) {
        write_difficulty(g.store(), 1);
        // A best score of 5000 is past 200 and 4000 but below 8000, so the draw is from rooms 21,
        // 22 and 23.
        room_t = draw_room(band_for(kEndlessByScore, rec1.number()), g.random());
    }
    bool ready = true;
    for (size_t n = 0; n < kEndlessPreload.size(); ++n) {
        const bool ok = g.preload(std::string(kEndlessPreload[n]));
        // The table counts from 1, hence n + 1. Every group is requested, but only answers 11, 20
        // and 31 can hold the button back; if one fails the room stays, the blink resumes and the
        // player can press again.
        if (std::find(kEndlessPreloadChecks.begin(), kEndlessPreloadChecks.end(), int(n + 1)) !=
            kEndlessPreloadChecks.end())
            ready = ready && ok;
    }
    // During the tutorial the button leads nowhere: room number 0 is the logo.
    if (ready && room_t != 0) go_to_room_number(g, room_t);
}

void PreBattlePlay::fields(FieldVisitor& v) {
    v("room_t", room_t)("rising", rising)("blinking", blinking)("size", size);
}

// ---- the daily-gift battle -------------------------------------------------------

void GiftBattleButton::on_create() {
    room_g = 123;
    image_speed = 0.3;
    // Hidden until the daily-gift check says today's gift is there.
    visible = false;
    timer_set(kHeliTimer, 2);
}

void GiftBattleButton::on_timer(int n) {
    if (n == kHeliTimer) {
        if (helicopter_selected()) game().destroy(*this);
    } else if (n == kGoTimer) {
        go();
    }
}

void GiftBattleButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release) return;
    if (helicopter_selected()) {
        visible = false;
        return;
    }
    if (!network_connected(game()) || !visible || air_select.number() >= 9) return;
    // Hiding the button at once also keeps a second release from restarting the timer, since the
    // test above requires it to be visible.
    visible = false;
    timer_set(kGoTimer, 2);
}

void GiftBattleButton::go() {
    Game& g = game();
    // A score of 9000 lands in the band below 10600, where 125 fills two of the nine places; with
    // no score room_g keeps 123.
    if (rec1.number() > 0) room_g = draw_room(band_for(kGiftByScore, rec1.number()), g.random());
    bool ready = false;
    for (std::string_view group : kGiftPreload) ready = g.preload(std::string(group));
    if (!ready) return;
    // The request goes out only after the room change succeeds, so a failed preload or an absent
    // room sends nothing.
    if (go_to_room_number(g, room_g)) send_request(g, "getDailyGift", {{"UserId", user_idd}});
}

void show_gift_battle(Game& g, bool available) {
    for (Instance* i : g.all(kinds::kGiftBattleButton)) i->visible = available;
}

void register_pre_battle_types() {
    auto& r = TypeRegistry::get();
    r.add<PreBattlePlay>(kinds::kPreBattlePlay).sprite("pre_battle_play_sp").depth(-400);
    r.add<GiftBattleButton>(kinds::kGiftBattleButton).sprite("gift_battle_sp").depth(0);
    set_gift_battle_show(show_gift_battle);  // the daily gift shows it when today's gift is there
}

}  // namespace sortie
