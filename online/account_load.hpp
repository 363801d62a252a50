// The account load `load_data_user`: stands in the rooms that show the
// profile header, asks the game server for the account's record until one
// arrives, keeps the account flags and medal counts, and applies the
// adjustments the server orders, silently.
#pragma once

#include <optional>
#include <string>

#include "engine/instance.hpp"
#include "shell/save_files.hpp"
#include "shell/server_request.hpp"

namespace sortie {

class FileStore;
class Game;

class AccountLoad : public Instance {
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
    // What the device has carried out of the row, applied now or before (its
    // marker is there): the code's text, or "REST" for a restore; "" for
    // nothing. The server settles the order by it.
    std::string acknowledged;
    // The figures the row's adjustments left on the device where memory
    // does not hold them yet (the files were written, the state is read at
    // the restart).
    std::optional<double> score, stars, jet;
};

// The figures of the account that the game server holds and a restore puts
// back on the device.
struct AccountStanding {
    double coins = 0, score = 0, stars = 0;
};
// The row's standing with every figure in range, or nothing: a restore is
// all of it or none.
std::optional<AccountStanding> read_standing(const ValueMap& row);
// Saves `standing` over the device's own: the wallet (its counter starts
// again at 0, the balance in memory follows), the best score and the stars.
// The two restores have always saved the wallet with different decoys.
void save_standing(FileStore& s, const AccountStanding& standing, Decoys wallet_decoys);

// Applies the restore order and the code-ordered adjustment of a named
// account's row, in that order. Each coded adjustment leaves its marker file
// (the code's decimal text and ".dat") and is never applied twice on this
// device, however many answers carry it.
AdjustmentOutcome apply_account_adjustments(Game& g, const ValueMap& row);

// Reports the account's figures after `outcome` with its acknowledgement
// ("UpdateData" and "Applied"), in the same write, so the server never holds
// a balance with an adjustment in it and the adjustment still open; nothing
// when there is nothing to acknowledge. The request id, or kNoRequest.
int send_acknowledgement(Game& g, const AdjustmentOutcome& outcome);

}  // namespace sortie
