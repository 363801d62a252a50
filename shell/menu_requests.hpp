// The main menu's talks with the servers, carried by three of its buttons:
// the Play button keeps the server's copy of the player's figures up to date
// ("UpdateData"), the Shop button finds the account of this device when the
// user id was lost ("GetData"), and the About button asks the secondary web
// server whether the game may run ("userid.php").
//
// Each is a small part that its button holds as a member and calls from its
// own handlers; the part uses one timer of the button, numbered high so the
// button's own timers stay free:
//
//     class PlayButton : public Instance {
//         UpdateDataRequest update_;
//         void on_create() override { ...; update_.on_create(game(), *this); }
//         void on_timer(int n) override { if (update_.on_timer(game(), *this, n)) return; ... }
//         void on_async(const AsyncEvent& e) override { update_.on_async(game(), *this, e); }
//         void fields(FieldVisitor& v) override { update_.fields(v); ... }
//     };
#pragma once

#include <string>

#include "engine/instance.hpp"
#include "shell/server_request.hpp"

namespace sortie {

class Game;

// The button timers the parts use.
inline constexpr int kUpdateDataTimer = 13;
inline constexpr int kGetDataTimer = 14;
inline constexpr int kRemoteSwitchTimer = 15;

// Frames from the button's creation to the send step, and from a usable
// remote-switch answer to its test.
inline constexpr int kUpdateDataDelay = 10;
inline constexpr int kGetDataDelay = 3;
inline constexpr int kRemoteSwitchDelay = 10;

// "UpdateData", carried by the Play button `play_obj_min`.
struct UpdateDataRequest {
    int upt = kNoRequest;  // the outstanding request's id

    // Probes the connection; only online is the send step armed.
    void on_create(Game& g, Instance& button);
    // True when `n` was the part's timer (the send step ran).
    bool on_timer(Game& g, Instance& button, int n);
    // True when the event was this part's answer and was acted on.
    bool on_async(Game& g, Instance& button, const AsyncEvent& e);
    void fields(FieldVisitor& v) { v("upt", upt); }
};

// "GetData", carried by the Shop button `shell_obj_min`.
struct GetDataRequest {
    int gt2_n = kNoRequest;

    void on_create(Game& g, Instance& button);
    bool on_timer(Game& g, Instance& button, int n);
    bool on_async(Game& g, Instance& button, const AsyncEvent& e);
    void fields(FieldVisitor& v) { v("gt2_n", gt2_n); }
};

// The remote switch, carried by the About button `abuit_obj_min`: an
// answer "off" stops the whole game but the About button itself.
struct RemoteSwitch {
    int request = kNoRequest;
    std::string answer;
    bool usable = false;

    void on_create(Game& g, Instance& button);
    bool on_timer(Game& g, Instance& button, int n);
    bool on_async(Game& g, Instance& button, const AsyncEvent& e);
    void fields(FieldVisitor& v) {
        v("switch_request", request);
        v("switch_answer", answer);
        v("switch_usable", usable);
    }
};

// The steps themselves, for callers that arm their own timing.
void send_update_data(Game& g, UpdateDataRequest& r);
bool on_update_data_reply(Game& g, UpdateDataRequest& r, const AsyncEvent& e);
void send_get_data(Game& g, GetDataRequest& r);
bool on_get_data_reply(Game& g, GetDataRequest& r, const AsyncEvent& e);
void check_remote_switch(Game& g, RemoteSwitch& r);
// Stops every instance but `keep` for good when the stored answer is "off".
bool apply_remote_switch(Game& g, Instance& keep, const RemoteSwitch& r);

}  // namespace sortie
