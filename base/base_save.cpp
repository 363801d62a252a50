#include "base/base_save.hpp"

#include <algorithm>
#include <string>

#include "base/base_globals.hpp"
#include "base/base_layout.hpp"
#include "base/base_rooms.hpp"
#include "base/editor_frame.hpp"
#include "base/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_hud.hpp"
#include "flight/kinds.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

// ---- the save button -----------------------------------------------------------

void BaseSaveButton::on_step() {
    Game& g = game();
    if (sent || !g.touch(0).released) return;
    if (geom::point_distance(g.touch_gx(0), g.touch_gy(0), kX, kY) >= kRadius) return;
    save();
}

void BaseSaveButton::save() {
    Game& g = game();
    if (save_item > coin1.number()) return base_message(g, kMsgTooDear);
    if (!g.exists(kinds::kGasTank)) return base_message(g, kMsgNoMain);
    if (no_anim <= 4) return base_message(g, kMsgTooFew);
    // A save still unanswered may yet be stored and paid for; a second one
    // beside it could be paid twice, or paid at the first one's price.
    if (g.exists(kinds::kBaseSaveLate)) return base_message(g, kMsgNoAnswer);
    const std::string layout = write_base_layout(g);
    request = send_request(g, "UpdateCityInfo",
                           {{"UserId", user_idd}, {"CityInfo", layout}, {"LevelCity", levelup}, {"Coins", coin1}});
    sent = 1;
    price = save_item;
    credit = save_item_temp;
    base_click(g);
    timer_set(kReplyTimer, kReplyFrames);
}

void BaseSaveButton::on_async(const AsyncEvent& e) {
    auto rows = answered_rows(e, request, "UpdateCityInfo");
    if (!rows || row0_field(*rows, "Return").number() != 1) return;
    request = kNoRequest;
    timer_cancel(kReplyTimer);
    Game& g = game();
    base_message(g, kMsgSaved);
    // The pieces are paid for now: the new layout's price comes off the
    // balance, the stored base's credit having been on it since the load.
    coin1 = coin1.number() - save_item;
    save_item = 0;
    save_item_temp = 0;
    write_coin_wallet(g, {.decoys = WalletDecoys::Targets});
    g.goto_room(kMainMenuRoom);
}

void BaseSaveButton::on_timer(int n) {
    if (n != kReplyTimer) return;
    Game& g = game();
    // The message is shown and the editor restarts now; the answer is still
    // awaited, because the server may have stored the base all the same.
    if (auto* late = dynamic_cast<BaseSaveLate*>(g.create(0, 0, kinds::kBaseSaveLate))) {
        late->request = request;
        late->price = price;
        late->credit = credit;
    }
    request = kNoRequest;
    base_message(g, kMsgNoAnswer);
    keep_edit_credit_through_restart();
    g.room_restart();
}

void BaseSaveButton::on_room_end() { mpObjects.reset(); }

void BaseSaveLate::on_async(const AsyncEvent& e) {
    if (e.kind != AsyncEvent::Kind::Http || request == kNoRequest) return;
    auto id = e.data.find("id");
    if (id == e.data.end() || id->second.number() != request) return;
    request = kNoRequest;
    destroy();
    auto rows = answered_rows(e, id->second.number(), "UpdateCityInfo");
    // Refused or lost: nothing was stored, and the time-out said so.
    if (!rows || row0_field(*rows, "Return").number() != 1) return;
    Game& g = game();
    base_message(g, kMsgSaved);
    if (editor_mode(g)) {
        // Still in the restarted editor, the old base's credit on the
        // balance: the sent base is paid as a save in time pays it, and the
        // editor is left as after one, its unsaved pieces never paid for.
        coin1 = coin1.number() - price;
        save_item = 0;
        save_item_temp = 0;
        g.goto_room(kMainMenuRoom);
    } else {
        // The credit went back when the editor was left.
        coin1 = coin1.number() + credit - price;
    }
    write_coin_wallet(g);
}

void BaseSaveButton::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("save_room_sp"), 0, kX, kY);
}

// ---- the loaders -----------------------------------------------------------------

void BaseLoader::on_create() {
    inactive = 1;
    timer_set(kRequestTimer, kRequestFrames);
    timer_set(kLifeTimer, kLifeFrames);
}

void BaseLoader::on_timer(int n) {
    if (n == kRequestTimer) {
        on_request_time();
    } else if (n == kLifeTimer) {
        destroy();
    }
}

void BaseLoader::on_async(const AsyncEvent& e) {
    if (e.kind != AsyncEvent::Kind::Http || request == kNoRequest) return;
    auto id = e.data.find("id");
    if (id == e.data.end() || id->second.number() != request) return;
    if (game().room_name() == room()) on_reply(e);
    else early_ = e;
}

void BaseLoader::on_begin_step() {
    if (!early_ || game().room_name() != room()) return;
    const AsyncEvent e = *early_;
    early_.reset();
    on_reply(e);
}

void BaseLoader::send() {
    request = send_request(game(), "GetDataByUserId", {{"UserId", user_idd}});
    sent = 1;
}

std::optional<std::string> BaseLoader::stored_layout(const AsyncEvent& e, int kept) {
    auto rows = answered_rows(e, kept, "GetDataByUserId");
    if (!rows) return std::nullopt;
    const Value city = row0_field(*rows, "CityInfo");
    if (city.is_none()) return std::nullopt;
    return city.is_text() ? city.text() : number_text(city.number());
}

void BaseLoader::abandon(std::string_view why) {
    Game& g = game();
    request = kNoRequest;
    if (!why.empty()) base_message(g, why);
    if (fee > 0) {
        coin1 = coin1.number() + fee;
        fee = 0;
        write_coin_wallet(g);
    }
    inactive = 0;
    if (g.room_name() != kHubRoom) g.goto_room(kHubRoom);
    destroy();
}

bool BaseLoader::failed(const AsyncEvent& e, int kept) {
    if (e.kind != AsyncEvent::Kind::Http || kept == kNoRequest) return false;
    auto id = e.data.find("id");
    auto status = e.data.find("status");
    if (id == e.data.end() || id->second.number() != kept) return false;
    return status == e.data.end() || status->second.number() != 0;
}

void BaseEditLoader::on_request_time() {
    send();
    game().goto_room(kEditBaseRoom);
}

std::string_view BaseEditLoader::room() const { return kEditBaseRoom; }

void BaseEditLoader::on_timer(int n) {
    // Out of time with the question still open: the same as no answer.
    if (n == kLifeTimer && request != kNoRequest) return abandon(kMsgNoServer);
    BaseLoader::on_timer(n);
}

void BaseEditLoader::on_reply(const AsyncEvent& e) {
    Game& g = game();
    if (failed(e, request)) return abandon(kMsgNoServer);
    const auto layout = stored_layout(e, request);
    // An editor left empty would let a save write over the stored base.
    if (!layout) return abandon(kMsgNoStoredBase);
    request = kNoRequest;
    // Only what the rebuilt pieces reserve is the stored base's value; a
    // piece placed while the reply was on its way is not the player's yet.
    const double before = save_item;
    rebuild_base(g, *layout, true);
    save_item_temp += save_item - before;
    coin1 = coin1.number() + save_item_temp;
    destroy();
}

void BasePracticeLoader::on_request_time() {
    Game& g = game();
    send();
    // The pieces' and the jet's pictures before the attack starts; without
    // them the loader waits out its lifetime in the hub.
    if (g.preload("base") && g.preload("flight")) g.goto_room(kPracticeRoom);
}

std::string_view BasePracticeLoader::room() const { return kPracticeRoom; }

void BasePracticeLoader::on_reply(const AsyncEvent& e) {
    Game& g = game();
    if (failed(e, request)) return abandon(kMsgNoServer);
    const auto layout = stored_layout(e, request);
    request = kNoRequest;
    // An answer without a base (an error page, a body that is not JSON, no
    // row) would leave the room paused with nothing in it.
    if (!layout) return abandon(kMsgNoStoredBase);
    // The targets counter counts this base's pieces alone.
    no_anim = 0;
    if (!rebuild_base(g, *layout, false).ok) return abandon({});
    // The rebuilt pieces count themselves 3 frames after their creation;
    // one frame more lets every counting timer of that frame have run.
    timer_set(kArmTimer, 4);
}

void BasePracticeLoader::on_timer(int n) {
    if (n == kArmTimer) {
        start_attack();
        return;
    }
    // Out of time with the question still open: the same as no answer.
    if (n == kLifeTimer && !timer_running(kArmTimer)) return abandon(kMsgNoServer);
    BaseLoader::on_timer(n);
}

void BasePracticeLoader::start_attack() {
    Game& g = game();
    // The clock grades the targets left against those counted: with none
    // counted it would give three stars at once.
    if (no_anim <= 0) return abandon(kMsgNothingToAttack);
    if (!g.exists(kinds::kPlayerJet)) {
        if (auto* clock = g.first_as<FlightHud>(kinds::kFlightHud)) {
            clock->timer_set(FlightHud::kClock, kRoomSpeed);
            clock->animq = no_anim;
            if (no_anim >= 20) {
                clock->m = 2;
            } else {
                clock->m = 1;
                clock->s = 50;
            }
        }
        const double x = 500 + g.random().real(std::max(0.0, g.room_width() - 1000));
        const double y = 100 + g.random().real(250);
        g.create(x, y, kinds::kPlayerJet);
    }
    inactive = 0;
    destroy();
}

}  // namespace sortie
