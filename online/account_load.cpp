#include "online/account_load.hpp"

#include <array>
#include <string>

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/http.hpp"
#include "online/account.hpp"
#include "online/kinds.hpp"
#include "online/online_globals.hpp"
#include "online/reply_fields.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/shell_globals.hpp"

namespace sortie {

namespace {

constexpr long long kNoAdjustment = 1;
constexpr long long kScoreReset = 555;
constexpr long long kDebit = 666;
constexpr long long kFullReset = 777;
constexpr long long kNothing = 999;
// Codes are kept as marker file names: whole, non-negative and short.
constexpr long long kMaxCode = 999'999'999'999LL;
constexpr double kMaxCoins = 1e9;
constexpr double kScoreResetAbove = 20000;
constexpr const char* kScoreResetMarker = "restreco.dat";

// The aircraft a full reset puts back as they were bought new, in the order
// they are written.
struct ResetAircraft {
    int index;
    double speed, bombs, rockets, gun, guided, cluster, hit_points;
};
// clang-format off
constexpr std::array<ResetAircraft, 5> kResetAircraft = {{
    // index speed bombs rockets gun guided cluster hit points
    {5,      7,    4,    5,      50,  2,     3,      80},
    {1,      6,    3,    3,      50,  0,     1,      40},
    {2,      7,    3,    3,     100,  1,     1,      60},
    {3,      6,    3,    4,     100,  1,     2,      60},
    {4,      7,    4,    4,      50,  2,     2,      60},
}};
// clang-format on

Value field(const ValueMap& row, std::string_view k) { return lookup(row, k); }

void full_reset(Game& g) {
    FileStore& s = g.store();
    write_best_score(s);
    write_selected_aircraft(s, 0);
    for (const auto& a : kResetAircraft) {
        write_aircraft_record(s, a.index,
                              {.speed = a.speed,
                               .bombs = a.bombs,
                               .rockets = a.rockets,
                               .gun = a.gun,
                               .guided = a.guided,
                               .cluster = a.cluster,
                               .hit_points = a.hit_points,
                               .owned = 0});
    }
    coin1 = 0;
    coin2 = coin2.number() + 3;
    write_coin_wallet(g);
}

// The wallet after a credit (or a debit, `sign` -1) of `amount`. The balance
// in memory follows the file at once: a later wallet write from memory would
// otherwise undo the credit before any state reload.
void credit(Game& g, double amount, double sign) {
    coin1 = coin1.number() + sign * amount;
    coin2 = -10;
    write_coin_wallet(g, {.decoys = WalletDecoys::Targets});
}

bool restore(Game& g, const ValueMap& row, AdjustmentOutcome& out) {
    auto standing = read_standing(row);
    if (!standing) return false;
    out.score = standing->score, out.stars = standing->stars;
    save_standing(g.store(), *standing, Decoys::None);
    return true;
}

}  // namespace

std::optional<AccountStanding> read_standing(const ValueMap& row) {
    auto coins = row_number(field(row, "Coins"), -kMaxCoins, kMaxCoins);
    auto score = row_number(field(row, "Score"), 0, 1e12);
    auto stars = row_number(field(row, "Stars"), 0, 1e6);
    if (!coins || !score || !stars) return std::nullopt;
    return AccountStanding{*coins, *score, *stars};
}

void save_standing(FileStore& s, const AccountStanding& standing, Decoys wallet_decoys) {
    write_coin_wallet(s, {.coins = standing.coins, .counter = 0, .decoys = wallet_decoys});
    write_best_score(s, {.score = standing.score, .second = 0, .third = 10});
    write_total_stars(s, standing.stars);
}

AdjustmentOutcome apply_account_adjustments(Game& g, const ValueMap& row) {
    AdjustmentOutcome out;
    const Value nun = field(row, "nun");
    if (nun.is_text() && nun.text() == "REST" && restore(g, row, out)) {
        out.restored = out.restart = true;
        out.acknowledged = "REST";
    }

    // A missing or malformed code orders nothing.
    auto code = row_whole(field(row, "HackerCoin"), 0, kMaxCode);
    if (!code || *code == kNoAdjustment || *code == kNothing) return out;
    const std::string code_text = std::to_string(*code);
    const std::string marker = adjustment_marker(*code);
    // Applied before: the earlier acknowledgement may have been lost.
    if (g.store().exists(marker)) {
        out.acknowledged = code_text;
        return out;
    }
    FileStore& s = g.store();
    switch (*code) {
        case kScoreReset:
            if (s.exists(kScoreResetMarker)) {
                out.acknowledged = code_text;
                return out;
            }
            if (rec1.number() > kScoreResetAbove) {
                rec1 = 100, rec2 = 100, rec3 = -100;
                write_best_score(s, {.score = 100, .decoys = Decoys::Targets});
            }
            write_marker(s, kScoreResetMarker);
            out.restart = true;
            break;
        case kFullReset:
            full_reset(g);
            out.score = 0, out.jet = 0;
            break;
        default: {
            // "REST" in the amount's place is no amount.
            auto amount = row_number(nun, -kMaxCoins, kMaxCoins);
            if (!amount) return out;
            credit(g, *amount, *code == kDebit ? -1 : 1);
            write_marker(s, marker);
            out.restart = true;
            break;
        }
    }
    out.code = *code;
    out.acknowledged = code_text;
    return out;
}

int send_acknowledgement(Game& g, const AdjustmentOutcome& outcome) {
    if (outcome.acknowledged.empty() || profile_name.text().empty() || user_idd.is_none() || user_idd.number() == 0)
        return kNoRequest;
    // The operation's own parameters, as the menu's report sends them, and
    // the acknowledgement after them.
    return send_request(g, "UpdateData",
                        {{"Coins", coin1},
                         {"JetID", outcome.jet ? Value(*outcome.jet) : air_select},
                         {"Score", outcome.score ? Value(*outcome.score) : rec1},
                         {"AvatarID", profile_avatar.is_none() ? Value(0) : profile_avatar},
                         {"Level", outcome.jet ? Value(*outcome.jet) : air_select},
                         {"Minutes", darajeh_on},
                         {"Stars", outcome.stars ? Value(*outcome.stars) : sub_score},
                         {"UserId", user_idd},
                         {"Applied", outcome.acknowledged}});
}

// ---- the account load ----------------------------------------------------------

void AccountLoad::on_create() {
    Game& g = game();
    cite_creat_ok = 0;
    if (g.store().exists("usse.dat")) {
        auto r = g.store().load("usse.dat");
        auto it = r.map.find("pos");
        user_idd = it == r.map.end() ? Value() : it->second;
    } else {
        user_idd = 0;
        write_user_id(g.store(), 0);
    }
    // The own-base flag stays as the last account load left it until this
    // one answers: the hub's buttons read it meanwhile.
    darajeh_user_id = medal_defah = medal_attack = 0;
    if (connectivity_probe(g)) send();
    timer_set(kRetryTimer, kFirstTick);
}

void AccountLoad::send() {
    if (user_idd.is_none() || user_idd.number() == 0) return;
    request = send_request(game(), "GetDataByUserId", {{"UserId", user_idd}});
    sent = true;
}

void AccountLoad::on_timer(int n) {
    if (n == kRetryTimer) {
        timer_set(kRetryTimer, kTickEvery);
        if (cite_creat_ok == 0) timer_set(kSendTimer, kSendAfterTick);
    } else if (n == kSendTimer) {
        if (cite_creat_ok == 0) send();
    }
}

void AccountLoad::on_step() {
    if (!game().exists(kinds::kProfileHeader)) destroy();
}

void AccountLoad::on_async(const AsyncEvent& e) {
    if (!sent) return;
    auto rows = answered_rows(e, request, "GetDataByUserId");
    if (!rows) return;
    Game& g = game();
    if (!connectivity_probe(g)) return;
    if (rows->empty()) {
        timer_set(kRetryTimer, kEarlyTick);
        return;
    }
    const ValueMap& row = rows->front();
    if (auto level = row_number(field(row, "LevelCity"), -1e9, 1e9)) cite_creat_cite = *level > 3 ? 1 : 0;
    cite_creat_ok = 1;
    auto name = row_text(field(row, "Name"));
    if (!name || name->empty()) return;
    adopt_server_name(g, *name);
    // Figures out of range stay as they were.
    if (auto v = row_whole(field(row, "Minutes"), 0, 1000)) darajeh_user_id = static_cast<double>(*v);
    if (auto v = row_whole(field(row, "DefenseMedal"), 0, 1'000'000'000)) medal_defah = static_cast<double>(*v);
    if (auto v = row_whole(field(row, "CourageMedal"), 0, 1'000'000'000)) medal_attack = static_cast<double>(*v);
    const AdjustmentOutcome out = apply_account_adjustments(g, row);
    // Sent before the restart: the request goes out whatever room follows.
    send_acknowledgement(g, out);
    if (out.restart) g.room_restart();
}

void AccountLoad::fields(FieldVisitor& v) {
    v("request", request);
    v("sent", sent);
}

}  // namespace sortie
