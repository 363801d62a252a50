// The account on the game server: the online button into the online hub,
// the account check that finds and restores this device's account, the
// registration step, the first-name button and entry, and the room object
// that starts the check for a device without a user id.
#pragma once

#include <string>

#include "engine/instance.hpp"
#include "shell/server_request.hpp"

namespace sortie {

// Messages of online play, as the player reads them.
inline constexpr const char* kMsgOffline = "The internet is down";
inline constexpr const char* kMsgNoServer = "Problem connecting to server";
inline constexpr const char* kMsgServerDown =
    "Sorry for the inconvenience, the server is currently unable to respond. Please try again";
inline constexpr const char* kMsgUpdate = "New update released !!! Please get the new version of the game";
inline constexpr const char* kNamePrompt = "Please enter your name(use the Latin Alphabet)";

// Loading overlay on and off, for every wait on the network.
void show_wait(Game& g);
void end_wait(Game& g);
// A reply to `kept` that arrived but is no answer (failed transfer, error
// status, empty or "IOException" text).
bool failed_reply(const AsyncEvent& e, int kept);

class OnlineButton : public Instance {
public:
    static constexpr int kEntryTimer = 0, kEntryDelay = 3;
    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_timer(int n) override;
};

class AccountCheck : public Instance {
public:
    static constexpr int kRestoreTimer = 0, kRestoreDelay = 5;
    int request = kNoRequest;
    int found = 0;
    ValueMap row;  // the named row that the restore writes

    void on_create() override;
    void on_async(const AsyncEvent& e) override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override;
};

class RegistrationStep : public Instance {
public:
    std::string device;
    int request = kNoRequest;

    void on_create() override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;
};

// The name button: opens the name prompt while a registration step exists.
class NameButton : public Instance {
public:
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
};

// The name entry: takes the prompt's answer, saves it and backs it up.
class NameEntry : public Instance {
public:
    std::string typed;
    int backup_request = kNoRequest;

    void on_step() override;
    void on_draw() override;
    void on_async(const AsyncEvent& e) override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;
    // Saves `typed` as the player name and posts the name backup.
    void save_name();
};

class HubAccountStarter : public Instance {
public:
    void on_create() override;
};

// Takes the name the server stored for the account (cleaned, made unique)
// as the device's own, so that the header, the rankings' own row and the
// friends who search for it agree on who the player is.
void adopt_server_name(Game& g, const std::string& name);

}  // namespace sortie
