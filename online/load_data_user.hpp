// The account load `load_data_user`: stands in the rooms that show the
// profile header, asks the game server for the account's record until one
// arrives, keeps the account flags and medal counts, and applies the
// adjustments the server orders, silently.
#pragma once

#include "engine/instance.hpp"
#include "shell/server_request.hpp"

namespace sortie {

class Game;

class LoadDataUser : public Instance {
public:
    static constexpr int kSendTimer = 0, kRetryTimer = 1;
    static constexpr int kFirstTick = 150, kTickEvery = 300, kSendAfterTick = 200, kEarlyTick = 30;

    int request = kNoRequest;
    bool sent = false;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;

    // Sends "GetDataByUserId" when a user id is held.
    void send();
    // For the rival search, which asks on the load's behalf.
    void adopt(int request_id) { request = request_id, sent = true; }
};

// What one answer row ordered; the load restarts the room when `restart`.
struct AdjustmentOutcome {
    bool restored = false;
    long long code = 1;  // the code that was applied, 1 for none
    bool restart = false;
};

// Applies the restore order and the code-ordered adjustment of a named
// account's row, in that order. Each coded adjustment leaves its marker file
// (the code's decimal text and ".dat") and is never applied twice on this
// device, however many answers carry it.
AdjustmentOutcome apply_account_adjustments(Game& g, const ValueMap& row);

}  // namespace sortie
