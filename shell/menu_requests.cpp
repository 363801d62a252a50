/*
 * Sends three requests to the servers and acts on their answers. A part arms a timer of its button
 * or sends at once, keeps the request's id, and later uses that id to pick its own answer out of
 * the async events. The two account replies change the globals and write the save file in the same
 * step, so memory and disk agree. An account that the server denies leaves the user id at 0, the
 * state in which "GetData" asks for it again.
 */
#include "shell/menu_requests.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/shell_globals.hpp"

namespace sortie {

namespace {

bool has_name() { return !profile_name.text().empty(); }
// 0 is the stored form of "no account", as on_update_data_reply writes it. After such an answer no
// update is sent until another id is in place.
bool has_user_id() { return !user_idd.is_none() && user_idd.number() != 0; }

}  // namespace

// ---- "UpdateData" ------------------------------------------------------------

void UpdateDataRequest::on_create(Game& g, Instance& button) {
    if (connectivity_probe(g)) button.timer_set(kUpdateDataTimer, kUpdateDataDelay);
}

bool UpdateDataRequest::on_timer(Game& g, Instance& /*button*/, int n) {
    if (n != kUpdateDataTimer) return false;
    send_update_data(g, *this);
    return true;
}

bool UpdateDataRequest::on_async(Game& g, Instance& /*button*/, const AsyncEvent& e) {
    return on_update_data_reply(g, *this, e);
}

void send_update_data(Game& g, UpdateDataRequest& r) {
    // An avatar file that lost its value is mended before the server sees it.
    if (profile_avatar.is_none()) {
        write_avatar(g.store());
        profile_avatar = 0;
    }
    if (!has_name() || !has_user_id()) return;
    r.upt = send_request(g, "UpdateData",
                         {{"Coins", coin1},
                          {"JetID", air_select},
                          {"Score", rec1},
                          {"AvatarID", profile_avatar},
                          {"Level", air_select},
                          {"Minutes", darajeh_on},
                          {"Stars", sub_score},
                          {"UserId", user_idd}});
}

bool on_update_data_reply(Game& g, UpdateDataRequest& r, const AsyncEvent& e) {
    auto rows = answered_rows(e, r.upt, "UpdateData");
    if (!rows || !connectivity_probe(g)) return false;
    const Value ret = row0_field(*rows, "Return");
    // Only the number 0 says the server has no such account; the text "0"
    // is not that answer.
    if (!ret.is_real() || ret.real() != 0) return false;
    user_idd = 0;
    write_user_id(g.store(), 0);
    // The restart makes the buttons anew, so their on_create steps run again and see the id at 0.
    g.room_restart();
    return true;
}

// ---- "GetData" ---------------------------------------------------------------

void GetDataRequest::on_create(Game& /*g*/, Instance& button) { button.timer_set(kGetDataTimer, kGetDataDelay); }

bool GetDataRequest::on_timer(Game& g, Instance& /*button*/, int n) {
    if (n != kGetDataTimer) return false;
    send_get_data(g, *this);
    return true;
}

bool GetDataRequest::on_async(Game& g, Instance& /*button*/, const AsyncEvent& e) {
    return on_get_data_reply(g, *this, e);
}

void send_get_data(Game& g, GetDataRequest& r) {
    // "UpdateData" needs an id other than 0 and this needs exactly 0, so the same globals never
    // let both be sent.
    if (!connectivity_probe(g) || !has_name() || user_idd.number() != 0) return;
    r.gt2_n = send_request(g, "GetData", {});
}

bool on_get_data_reply(Game& g, GetDataRequest& r, const AsyncEvent& e) {
    auto rows = answered_rows(e, r.gt2_n, "GetData");
    if (!rows) return false;
    const Value id = row0_field(*rows, "UserId");
    // A missing field and an empty text both mean that no account was found. Any other id is kept
    // in the type it came in, text or number.
    if (!id.is_none() && !(id.is_text() && id.text().empty())) {
        user_idd = id;
        write_user_id(g.store(), id);
    } else {
        // The server knows no account for this device: the name goes, and
        // the Play button registers the player again on a later visit.
        profile_name = "";
        write_profile_name(g.store(), "");
    }
    return true;
}

// ---- the remote switch -------------------------------------------------------

void RemoteSwitch::on_create(Game& g, Instance& /*button*/) { check_remote_switch(g, *this); }

void check_remote_switch(Game& g, RemoteSwitch& r) { r.request = send_page(g, "userid.php"); }

bool RemoteSwitch::on_async(Game& g, Instance& button, const AsyncEvent& e) {
    if (!network_connected(g)) return false;
    auto text = page_reply(e, request);
    if (!text) return false;
    answer = *text;
    // A failed or empty page is used up here but arms no timer, so a server that can't be reached
    // leaves the game running.
    if (answer.empty() || answer == "IOException") return true;
    usable = true;
    button.timer_set(kRemoteSwitchTimer, kRemoteSwitchDelay);
    return true;
}

bool RemoteSwitch::on_timer(Game& g, Instance& button, int n) {
    if (n != kRemoteSwitchTimer) return false;
    apply_remote_switch(g, button, *this);
    return true;
}

bool apply_remote_switch(Game& g, Instance& keep, const RemoteSwitch& r) {
    // The match is exact. Another answer, even "OFF", changes nothing, although it was marked
    // usable and its timer ran.
    if (r.answer != "off") return false;
    // No way back within the run: nothing reactivates what this stops.
    g.deactivate_all(&keep);
    return true;
}

}  // namespace sortie
