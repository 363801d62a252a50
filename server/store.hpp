#pragma once
// The game's records: accounts with their stored bases, wars with results and
// stickers, medals, gift codes and their uses, daily-gift claims, the
// adjustments an operator orders, and the operator's settings. Every method
// that writes runs as one transaction.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/db.hpp"
#include "server/rank_board.hpp"

namespace sortie::server {

struct Account {
    std::int64_t id = 0;
    std::string device_id;
    std::string name;  // "" while the account has none
    std::string rival_code;
    std::int64_t coins = 0, score = 0, stars = 0, jet_id = 0, avatar_id = 0, minutes = 0;
    std::string city_info;
    std::int64_t level_city = 0;
    bool has_base = false;
    std::int64_t defense_medals = 0, courage_medals = 0;
};

struct Stats {
    std::int64_t coins = 0, jet_id = 0, score = 0, avatar_id = 0, minutes = 0, stars = 0;
};

enum class AdjustmentKind { credit, debit, reset_score, reset_all, restore };

struct Adjustment {
    std::int64_t id = 0;
    AdjustmentKind kind = AdjustmentKind::credit;
    std::int64_t amount = 0;
};

// The game's word that it has carried out an order it was handed: the
// order's own number for a credit or debit (each goes out under a code of
// its own), or for the other kinds, which go out under a fixed code, the
// oldest of that kind handed out.
struct Acknowledged {
    AdjustmentKind kind = AdjustmentKind::credit;
    std::int64_t order = 0;  // credit and debit only
};

struct RevengeRow {
    std::string attacker_name;
    std::int64_t emotion_id = 0;
    bool attacker_won = false;
    std::string attacker_rival_code;
};

enum class RankingKind { score, defense, courage };

struct RankedPlayer {
    std::string name;
    std::int64_t jet_id = 0, score = 0, minutes = 0, avatar_id = 0, defense_medals = 0, courage_medals = 0;
};

// A caller's own line of a ranking: the few figures it shows.
struct RankedSelf {
    std::int64_t id = 0;
    std::string name;
    std::int64_t score = 0, defense_medals = 0, courage_medals = 0;

    std::int64_t value(RankingKind kind) const {
        return kind == RankingKind::score ? score : kind == RankingKind::defense ? defense_medals : courage_medals;
    }
};

// What "GetData" tells a device about its account.
struct Login {
    std::int64_t id = 0;
    std::string name;
    std::int64_t coins = 0, score = 0, stars = 0, jet_id = 0;
};

enum class NameResult { set, taken, already_named, no_account };
enum class EndWarResult { ended, no_open_war, too_soon };

// What keeps accounts from farming medals.
struct WarRules {
    std::int64_t min_won_seconds = 6;  // the countdown alone before the jet flies
    std::int64_t medals_per_pair_per_hour = 3;
    // Medals of one kind that one account earns an hour, whoever the rivals
    // are: courage for the attacker, defence for the defender.
    std::int64_t medals_per_account_per_hour = 10;
    // The longest war clock (three minutes and two seconds for the largest
    // base) and a grace for a slow network: a war still open after that was
    // left, and ends with no medal.
    std::int64_t longest_war_seconds = 182 + 60;
};
enum class GiftResult { granted, wrong_or_used };

struct GiftCodeInfo {
    std::string code;
    std::int64_t coins = 0, max_uses = 0, uses = 0;
};

// The accounts lately read, for a server that is the database's only writer
// (SQLite): the store forgets an account at every write to it, and an account
// read while a write to it went on is not kept. Bounded in bytes.
class AccountCache {
public:
    // The count of writes before a read from the database, for keep().
    std::uint64_t turn() const { return writes_.load(std::memory_order_acquire); }
    std::optional<Account> find(std::int64_t id);
    // What "GetData" tells the device, when the kept account is this
    // device's: the few figures only, not a copy of the whole account (its
    // base layout included).
    std::optional<Login> find_login(std::int64_t id, const std::string& device);
    // The same for a ranking's own line.
    std::optional<RankedSelf> find_ranked(std::int64_t id, const std::string& device);
    void keep(const Account& a, std::uint64_t turn_before_read);
    void forget(std::int64_t id);
    // Device identifiers never change hands: an account's id by its device.
    // Kept under the identifier's hash, not the text (a lookup then reads one
    // node, not a node and its text): the caller checks that the account it
    // names has this device, which settles a collision.
    std::optional<std::int64_t> id_of(const std::string& device);
    void note_device(const std::string& device, std::int64_t id);

private:
    static constexpr std::size_t kShards = 64;
    static constexpr std::size_t kShardBytes = std::size_t{1} << 20;
    struct Shard {
        std::mutex mutex;
        std::size_t bytes = 0;
        std::unordered_map<std::int64_t, Account> accounts;
        std::unordered_map<std::size_t, std::int64_t> devices;  // by the device's hash
        std::size_t device_bytes = 0;
    };
    Shard& shard(std::int64_t id) { return shards_[static_cast<std::uint64_t>(id) % kShards]; }
    Shard& shard_of_hash(std::size_t hash) { return shards_[hash % kShards]; }
    Shard shards_[kShards];
    std::atomic<std::uint64_t> writes_{0};
};

class Store {
public:
    explicit Store(Database& db) : db_(db) {
        if (db.dialect() == Dialect::sqlite) cache_ = std::make_unique<AccountCache>();
    }

    std::optional<Account> account_by_device(const std::string& device_id);
    std::optional<Account> account_by_id(std::int64_t id);
    // Registers the device, or returns the id it already has. `allow_new`
    // decides whether a new account may be made (the per-address limit).
    struct Registration {
        std::optional<std::int64_t> id;
        bool created = false;
    };
    Registration register_device(const std::string& device_id, bool allow_new, std::int64_t now);

    // Writes the figures and, in the same transaction, settles the order the
    // game says these figures have carried out: the balance stored and the
    // order settled never disagree, so a reinstall restores the one and is
    // not handed the other again.
    void update_stats(std::int64_t id, const Stats& s, std::int64_t now = 0,
                      const std::optional<Acknowledged>& applied = std::nullopt);
    NameResult rename(std::int64_t id, const std::string& name);
    // Gives the device's account its first name: `name` when it is free,
    // else the first free of `name` with a number added (see unique_name).
    NameResult set_first_name(const std::string& device_id, const std::string& name);
    void store_base(std::int64_t id, const std::string& city_info, std::int64_t level_city, std::int64_t coins);

    // Rivals: named players with a stored base, never the caller.
    std::optional<Account> random_rival(std::int64_t caller, std::uint64_t random);
    std::optional<Account> rival_by_name(std::int64_t caller, const std::string& name);
    std::optional<Account> rival_by_code(std::int64_t caller, const std::string& code);

    // Opens the attacker's war; a war the attacker still had open ends first,
    // lost and with no medal, so that one attacker has one war at a time.
    void start_war(const std::string& war_id, std::int64_t attacker, std::int64_t defender, std::int64_t now);
    // A won war ends no sooner than `rules.min_won_seconds` after its start,
    // and no war later than `rules.longest_war_seconds`; a war pays its medal
    // only while the pair, and the account the medal goes to, have earned
    // fewer than their hourly limits.
    EndWarResult end_war(const std::string& war_id, std::int64_t attacker, std::int64_t defender, bool attacker_won,
                         std::int64_t emotion_id, std::int64_t now, const WarRules& rules = {});
    std::vector<RevengeRow> last_wars_against(std::int64_t defender, int limit);

    std::vector<RankedPlayer> ranking_top(RankingKind kind, int limit);
    // Counts the writes made through this store that may have changed a
    // ranking's top rows as ranking_top last read them: a write to an
    // account among them, or one that may lift an account into them. Taken
    // before ranking_top, it tells whether rows kept since are still those
    // the database holds (writes of other server processes aside).
    std::uint64_t top_changes(RankingKind kind) const {
        return top_changes_[static_cast<std::size_t>(kind)].load(std::memory_order_acquire);
    }
    // 1 for the leader; ties go to the older account. With a rank board in
    // use, counted exactly only within the rows of the list of a ranking of
    // at most 10,000 players; other places come from the board.
    std::int64_t rank_of(RankingKind kind, const Account& a);
    std::int64_t rank_of(RankingKind kind, std::int64_t id, std::int64_t value);
    // The account's ranking line when it belongs to this device.
    std::optional<RankedSelf> ranked_self(std::int64_t id, const std::string& device_id);
    void use_rank_board(const RankBoard* board) { ranks_ = board; }
    std::optional<Login> login(const std::string& device_id);

    bool daily_gift_claimed(std::int64_t id, std::int64_t day);
    // True when this call took the day's gift, false when it was taken before.
    bool claim_daily_gift(std::int64_t id, std::int64_t day);

    // Coins granted, or nothing when the code is wrong, used up or already
    // used by this player.
    std::optional<std::int64_t> redeem_gift_code(std::int64_t id, const std::string& code, std::int64_t now);
    bool add_gift_code(const std::string& code, std::int64_t coins, std::int64_t uses, std::int64_t now);
    std::vector<GiftCodeInfo> gift_codes();

    std::int64_t order_adjustment(std::int64_t id, AdjustmentKind kind, std::int64_t amount, std::int64_t now);
    // The open adjustment order to put into an account answer, recorded as
    // handed out; nothing when none may go out now.
    std::optional<Adjustment> hand_out_adjustment(std::int64_t id, std::int64_t now);

    std::optional<std::string> setting(const std::string& key);
    void put_setting(const std::string& key, const std::string& value);

    std::vector<Account> all_accounts();

    Database& db() { return db_; }

private:
    std::optional<Account> read_account(std::int64_t id);
    void forget(std::int64_t id) {
        if (cache_) cache_->forget(id);
    }

    // After a write to the account: counts a change of each ranking whose
    // top rows hold it, and of the score ranking when `score` may enter it.
    void top_written(std::int64_t id, std::optional<std::int64_t> score);
    void tops_changed(std::initializer_list<RankingKind> kinds);

    Database& db_;
    const RankBoard* ranks_ = nullptr;
    // Each ranking's top rows as last read: their accounts, ascending, and
    // the lowest value among them when the rows were a full page.
    struct TopRows {
        std::vector<std::int64_t> ids;
        std::int64_t bar = INT64_MIN;
    };
    std::mutex tops_mutex_;
    TopRows tops_[3];
    std::atomic<std::uint64_t> top_changes_[3]{};
    // Only where this process is the one writer; several PostgreSQL servers
    // share their accounts.
    std::unique_ptr<AccountCache> cache_;
};

// Random bytes from the system's generator, as lowercase hex or a short code.
std::string random_hex(std::size_t bytes);
std::string random_code(std::size_t length);
std::uint64_t random_u64();

}  // namespace sortie::server
