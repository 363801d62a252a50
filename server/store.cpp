#include "server/store.hpp"

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

#include "server/text_rules.hpp"

namespace sortie::server {

namespace {

#define ACCOUNT_COLUMNS                                                                                  \
    "id, device_id, name, rival_code, coins, score, stars, jet_id, avatar_id, minutes, city_info, "     \
    "level_city, has_base, defense_medals, courage_medals"

const Statement kAccountByDevice{"SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE device_id = ?"};
const Statement kAccountById{"SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE id = ?"};
const Statement kAccountIdByDevice{"SELECT id FROM accounts WHERE device_id = ?"};
const Statement kInsertAccount{
    "INSERT INTO accounts (device_id, rival_code, created_at) VALUES (?, ?, ?) "
    "ON CONFLICT (device_id) DO NOTHING RETURNING id"};
const Statement kUpdateStats{
    "UPDATE accounts SET coins = ?, jet_id = ?, score = ?, avatar_id = ?, minutes = ?, stars = ? WHERE id = ?"};
const Statement kNameOwner{"SELECT id FROM accounts WHERE name_key = ?"};
const Statement kSetName{"UPDATE accounts SET name = ?, name_key = ? WHERE id = ?"};
const Statement kNameOfDevice{"SELECT id, name FROM accounts WHERE device_id = ?"};
const Statement kStoreBase{"UPDATE accounts SET city_info = ?, level_city = ?, has_base = 1, coins = ? WHERE id = ?"};
const Statement kIdRange{"SELECT MIN(id), MAX(id) FROM accounts WHERE has_base = 1"};
const Statement kRivalFrom{"SELECT " ACCOUNT_COLUMNS
                           " FROM accounts WHERE has_base = 1 AND id >= ? AND id <> ? AND name_key IS NOT NULL "
                           "ORDER BY has_base, id LIMIT 1"};
const Statement kRivalByName{"SELECT " ACCOUNT_COLUMNS
                             " FROM accounts WHERE name_key = ? AND has_base = 1 AND id <> ?"};
const Statement kRivalByCode{"SELECT " ACCOUNT_COLUMNS
                             " FROM accounts WHERE rival_code = ? AND has_base = 1 AND id <> ? AND "
                             "name_key IS NOT NULL"};
const Statement kInsertWar{"INSERT INTO wars (id, attacker_id, defender_id, started_at) VALUES (?, ?, ?, ?)"};
const Statement kOpenWarStart{
    "SELECT started_at FROM wars WHERE id = ? AND attacker_id = ? AND defender_id = ? AND ended_at IS NULL"};
const Statement kEndWar{
    "UPDATE wars SET ended_at = ?, attacker_won = ?, emotion_id = ?, medal = ? "
    "WHERE id = ? AND attacker_id = ? AND defender_id = ? AND ended_at IS NULL"};
const Statement kPairMedalsSince{
    "SELECT COUNT(*) FROM wars WHERE attacker_id = ? AND defender_id = ? AND medal = 1 AND ended_at > ?"};
const Statement kCourageMedalsSince{
    "SELECT COUNT(*) FROM wars WHERE attacker_id = ? AND attacker_won = 1 AND medal = 1 AND ended_at > ?"};
const Statement kDefenseMedalsSince{
    "SELECT COUNT(*) FROM wars WHERE defender_id = ? AND attacker_won = 0 AND medal = 1 AND ended_at > ?"};
// A war left open (the game closed, a second war started) ends as lost, with
// no medal and no sticker.
const Statement kAbandonWars{
    "UPDATE wars SET ended_at = ?, attacker_won = 0, emotion_id = 0, medal = 0 "
    "WHERE attacker_id = ? AND ended_at IS NULL"};
const Statement kAbandonWar{
    "UPDATE wars SET ended_at = ?, attacker_won = 0, emotion_id = 0, medal = 0 WHERE id = ? AND ended_at IS NULL"};
const Statement kCourageMedal{"UPDATE accounts SET courage_medals = courage_medals + 1 WHERE id = ?"};
const Statement kDefenseMedal{"UPDATE accounts SET defense_medals = defense_medals + 1 WHERE id = ?"};
const Statement kLastWars{
    "SELECT a.name, w.emotion_id, w.attacker_won, a.rival_code FROM wars w JOIN accounts a ON a.id = w.attacker_id "
    "WHERE w.defender_id = ? AND w.ended_at IS NOT NULL ORDER BY w.ended_at DESC, w.started_at DESC LIMIT ?"};

// Rankings read only named accounts, through partial indexes that hold
// exactly those; a place near the top is the count of players ranked above.
#define RANKED_COLUMNS "id, name, jet_id, score, minutes, avatar_id, defense_medals, courage_medals"
const Statement kTopByScore{"SELECT " RANKED_COLUMNS
                            " FROM accounts WHERE name_key IS NOT NULL ORDER BY score DESC, id LIMIT ?"};
const Statement kTopByDefense{"SELECT " RANKED_COLUMNS
                              " FROM accounts WHERE name_key IS NOT NULL ORDER BY defense_medals DESC, id LIMIT ?"};
const Statement kTopByCourage{"SELECT " RANKED_COLUMNS
                              " FROM accounts WHERE name_key IS NOT NULL ORDER BY courage_medals DESC, id LIMIT ?"};
const Statement kAheadByScore{
    "SELECT (SELECT COUNT(*) FROM accounts WHERE name_key IS NOT NULL AND score > ?) + "
    "(SELECT COUNT(*) FROM accounts WHERE name_key IS NOT NULL AND score = ? AND id < ?)"};
const Statement kAheadByDefense{
    "SELECT (SELECT COUNT(*) FROM accounts WHERE name_key IS NOT NULL AND defense_medals > ?) + "
    "(SELECT COUNT(*) FROM accounts WHERE name_key IS NOT NULL AND defense_medals = ? AND id < ?)"};
const Statement kAheadByCourage{
    "SELECT (SELECT COUNT(*) FROM accounts WHERE name_key IS NOT NULL AND courage_medals > ?) + "
    "(SELECT COUNT(*) FROM accounts WHERE name_key IS NOT NULL AND courage_medals = ? AND id < ?)"};
// The same count for a place near the top, among the ranking's first
// `limit` players: those ahead of a player are the head of the ranking's
// order, so they are counted within a head read from the index, which stops
// after `limit` rows wherever the player stands (a filter for the players
// ahead under the limit would read on past the player to the end of the
// index, no later row matching).
const Statement kNearByScore{
    "SELECT COUNT(*) FROM (SELECT score, id FROM accounts WHERE name_key IS NOT NULL ORDER BY score DESC, id LIMIT ?) "
    "AS head WHERE score > ? OR (score = ? AND id < ?)"};
const Statement kNearByDefense{
    "SELECT COUNT(*) FROM (SELECT defense_medals, id FROM accounts WHERE name_key IS NOT NULL "
    "ORDER BY defense_medals DESC, id LIMIT ?) AS head WHERE defense_medals > ? OR (defense_medals = ? AND id < ?)"};
const Statement kNearByCourage{
    "SELECT COUNT(*) FROM (SELECT courage_medals, id FROM accounts WHERE name_key IS NOT NULL "
    "ORDER BY courage_medals DESC, id LIMIT ?) AS head WHERE courage_medals > ? OR (courage_medals = ? AND id < ?)"};
const Statement kLogin{"SELECT id, name, coins, score, stars, jet_id FROM accounts WHERE device_id = ?"};

const Statement kDailyClaimed{"SELECT 1 FROM daily_claims WHERE user_id = ? AND day = ?"};
const Statement kDailyClaim{"INSERT INTO daily_claims (user_id, day) VALUES (?, ?) ON CONFLICT DO NOTHING"};

const Statement kGiftUsedBy{"SELECT 1 FROM gift_uses WHERE code = ? AND user_id = ?"};
const Statement kGiftTake{"UPDATE gift_codes SET uses = uses + 1 WHERE code = ? AND uses < max_uses"};
const Statement kGiftCoins{"SELECT coins FROM gift_codes WHERE code = ?"};
const Statement kGiftUse{"INSERT INTO gift_uses (code, user_id, used_at) VALUES (?, ?, ?)"};
const Statement kGiftAdd{
    "INSERT INTO gift_codes (code, coins, max_uses, uses, created_at) VALUES (?, ?, ?, 0, ?) "
    "ON CONFLICT DO NOTHING"};
const Statement kGiftList{"SELECT code, coins, max_uses, uses FROM gift_codes ORDER BY created_at, code"};

const Statement kAdjustmentAdd{
    "INSERT INTO adjustments (user_id, kind, amount, ordered_at) VALUES (?, ?, ?, ?) RETURNING id"};
const Statement kAdjustmentAnyOpen{"SELECT 1 FROM adjustments WHERE user_id = ? AND settled_at IS NULL LIMIT 1"};
const Statement kAdjustmentOpen{
    "SELECT id, kind, amount, handed_turn, awaiting_write FROM adjustments "
    "WHERE user_id = ? AND settled_at IS NULL ORDER BY id"};
const Statement kAdjustmentHandOut{
    "UPDATE adjustments SET delivered_at = COALESCE(delivered_at, ?), handed_turn = ?, awaiting_write = 1 "
    "WHERE id = ? AND settled_at IS NULL"};
// Only an order that went out can have been carried out.
const Statement kAdjustmentSettleOrder{
    "UPDATE adjustments SET settled_at = ?, awaiting_write = 0 WHERE id = ? AND user_id = ? AND "
    "(kind = 'credit' OR kind = 'debit') AND settled_at IS NULL AND delivered_at IS NOT NULL"};
const Statement kAdjustmentSettleKind{
    "UPDATE adjustments SET settled_at = ?, awaiting_write = 0 WHERE id = (SELECT MIN(id) FROM adjustments "
    "WHERE user_id = ? AND kind = ? AND settled_at IS NULL AND delivered_at IS NOT NULL)"};
const Statement kAdjustmentWritten{
    "UPDATE adjustments SET awaiting_write = 0 WHERE user_id = ? AND awaiting_write = 1 AND settled_at IS NULL"};
// Takes the account's row lock (PostgreSQL), so that two requests for one
// account settle or hand out its orders one after the other.
const Statement kLockAccount{"UPDATE accounts SET id = id WHERE id = ?"};

const Statement kSettingGet{"SELECT value FROM settings WHERE key = ?"};
const Statement kSettingPut{
    "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value"};

const Statement kAllAccounts{"SELECT " ACCOUNT_COLUMNS " FROM accounts ORDER BY id"};

Account to_account(const Row& r) {
    Account a;
    a.id = r.i64(0);
    a.device_id = r.text(1);
    a.name = r.text(2);
    a.rival_code = r.text(3);
    a.coins = r.i64(4);
    a.score = r.i64(5);
    a.stars = r.i64(6);
    a.jet_id = r.i64(7);
    a.avatar_id = r.i64(8);
    a.minutes = r.i64(9);
    a.city_info = r.text(10);
    a.level_city = r.i64(11);
    a.has_base = r.i64(12) != 0;
    a.defense_medals = r.i64(13);
    a.courage_medals = r.i64(14);
    return a;
}

std::optional<Account> first_account(const std::vector<Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return to_account(rows[0]);
}

const char* kind_text(AdjustmentKind k) {
    switch (k) {
        case AdjustmentKind::credit: return "credit";
        case AdjustmentKind::debit: return "debit";
        case AdjustmentKind::reset_score: return "reset-score";
        case AdjustmentKind::reset_all: return "reset-all";
        case AdjustmentKind::restore: return "restore";
    }
    return "";
}

AdjustmentKind kind_from_text(const std::string& s) {
    for (auto k : {AdjustmentKind::credit, AdjustmentKind::debit, AdjustmentKind::reset_score,
                   AdjustmentKind::reset_all, AdjustmentKind::restore})
        if (s == kind_text(k)) return k;
    throw DbError("unknown adjustment kind in the database: " + s);
}

// Credits and debits go out under a code of their own and a best-score reset
// under one fixed code; the game leaves a marker file for each code it has
// applied and never applies it again, so sending one of these again changes
// nothing on the device. A restore or a full reset leaves no marker: the game
// carries it out on every answer that holds it.
bool applied_once_per_device(AdjustmentKind k) {
    return k == AdjustmentKind::credit || k == AdjustmentKind::debit || k == AdjustmentKind::reset_score;
}

// A write from the game: the orders that are carried out on every answer
// may go out again, since an answer that held one went to a loader that does
// not apply it, or was lost (the game acknowledges what it applies in the
// write that follows at once). The acknowledged order is settled.
void note_write(Connection& c, std::int64_t id, const std::optional<Acknowledged>& applied, std::int64_t now) {
    if (applied) {
        if (applied->kind == AdjustmentKind::credit || applied->kind == AdjustmentKind::debit)
            c.execute(kAdjustmentSettleOrder, {now, applied->order, id});
        else
            c.execute(kAdjustmentSettleKind, {now, id, std::string(kind_text(applied->kind))});
    }
    c.execute(kAdjustmentWritten, {id});
}

}  // namespace

std::string random_hex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes from the system");
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char c : raw) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string random_code(std::size_t length) {
    static const char* alphabet = "abcdefghijkmnpqrstuvwxyz23456789";  // 32 signs, no look-alikes
    std::string raw(length, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(length)) != 1)
        throw std::runtime_error("no random bytes from the system");
    for (char& c : raw) c = alphabet[static_cast<unsigned char>(c) & 31];
    return raw;
}

std::uint64_t random_u64() {
    std::uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
        throw std::runtime_error("no random bytes from the system");
    return v;
}

namespace {
std::size_t size_of(const Account& a) {
    return sizeof(Account) + a.device_id.size() + a.name.size() + a.rival_code.size() + a.city_info.size() + 64;
}
}  // namespace


std::optional<Account> AccountCache::find(std::int64_t id) {
    Shard& sh = shard(id);
    std::lock_guard lock(sh.mutex);
    auto it = sh.accounts.find(id);
    if (it == sh.accounts.end()) return std::nullopt;
    return it->second;
}

std::optional<Login> AccountCache::find_login(std::int64_t id, const std::string& device) {
    Shard& sh = shard(id);
    std::lock_guard lock(sh.mutex);
    auto it = sh.accounts.find(id);
    if (it == sh.accounts.end() || it->second.device_id != device) return std::nullopt;
    const Account& a = it->second;
    return Login{a.id, a.name, a.coins, a.score, a.stars, a.jet_id};
}

std::optional<RankedSelf> AccountCache::find_ranked(std::int64_t id, const std::string& device) {
    Shard& sh = shard(id);
    std::lock_guard lock(sh.mutex);
    auto it = sh.accounts.find(id);
    if (it == sh.accounts.end() || it->second.device_id != device) return std::nullopt;
    const Account& a = it->second;
    return RankedSelf{a.id, a.name, a.score, a.defense_medals, a.courage_medals};
}

void AccountCache::keep(const Account& a, std::uint64_t turn_before_read) {
    Shard& sh = shard(a.id);
    std::lock_guard lock(sh.mutex);
    // A write came while the account was read: what was read may be old.
    if (writes_.load(std::memory_order_acquire) != turn_before_read) return;
    const std::size_t bytes = size_of(a);
    if (sh.bytes + bytes > kShardBytes) {
        sh.accounts.clear();
        sh.bytes = 0;
    }
    if (sh.accounts.emplace(a.id, a).second) sh.bytes += bytes;
}

void AccountCache::forget(std::int64_t id) {
    Shard& sh = shard(id);
    std::lock_guard lock(sh.mutex);
    writes_.fetch_add(1, std::memory_order_acq_rel);
    if (auto it = sh.accounts.find(id); it != sh.accounts.end()) {
        sh.bytes -= size_of(it->second);
        sh.accounts.erase(it);
    }
}

std::optional<std::int64_t> AccountCache::id_of(const std::string& device) {
    const std::size_t hash = std::hash<std::string>{}(device);
    Shard& sh = shard_of_hash(hash);
    std::lock_guard lock(sh.mutex);
    auto it = sh.devices.find(hash);
    if (it == sh.devices.end()) return std::nullopt;
    return it->second;
}

void AccountCache::note_device(const std::string& device, std::int64_t id) {
    const std::size_t hash = std::hash<std::string>{}(device);
    Shard& sh = shard_of_hash(hash);
    std::lock_guard lock(sh.mutex);
    constexpr std::size_t bytes = 64;
    if (sh.device_bytes + bytes > kShardBytes) {
        sh.devices.clear();
        sh.device_bytes = 0;
    }
    // A device whose hash another already holds is read from the database.
    if (sh.devices.emplace(hash, id).second) sh.device_bytes += bytes;
}

std::optional<Account> Store::read_account(std::int64_t id) {
    if (!cache_) return first_account(db_.read(kAccountById, {id}));
    if (auto a = cache_->find(id)) return a;
    const std::uint64_t turn = cache_->turn();
    auto a = first_account(db_.read(kAccountById, {id}));
    if (a) cache_->keep(*a, turn);
    return a;
}

std::optional<Account> Store::account_by_device(const std::string& device_id) {
    if (!cache_) return first_account(db_.read(kAccountByDevice, {device_id}));
    if (auto id = cache_->id_of(device_id)) {
        if (auto a = read_account(*id); a && a->device_id == device_id) return a;
    }
    // One read, as without the cache; the account is kept under its id.
    const std::uint64_t turn = cache_->turn();
    auto a = first_account(db_.read(kAccountByDevice, {device_id}));
    if (!a) return std::nullopt;
    cache_->note_device(device_id, a->id);
    cache_->keep(*a, turn);
    return a;
}

std::optional<Account> Store::account_by_id(std::int64_t id) { return read_account(id); }

Store::Registration Store::register_device(const std::string& device_id, bool allow_new, std::int64_t now) {
    auto existing = db_.read(kAccountIdByDevice, {device_id});
    if (!existing.empty()) return {existing[0].i64(0), false};
    if (!allow_new) return {std::nullopt, false};
    return db_.transact(true, [&](Connection& c) -> Registration {
        auto rows = c.query(kInsertAccount, {device_id, random_code(12), now});
        if (!rows.empty()) return {rows[0].i64(0), true};
        // Another request registered the same device a moment ago.
        auto again = c.query(kAccountIdByDevice, {device_id});
        return {again.at(0).i64(0), false};
    });
}

void Store::update_stats(std::int64_t id, const Stats& s, std::int64_t now, const std::optional<Acknowledged>& applied) {
    db_.transact(true, [&](Connection& c) {
        c.execute(kUpdateStats, {s.coins, s.jet_id, s.score, s.avatar_id, s.minutes, s.stars, id});
        note_write(c, id, applied, now);
    });
    forget(id);
    top_written(id, s.score);
}

NameResult Store::rename(std::int64_t id, const std::string& name) {
    const std::string key = name_key(name);
    struct Forget {
        Store* s;
        std::int64_t id;
        ~Forget() {
            s->forget(id);
            s->tops_changed({RankingKind::score, RankingKind::defense, RankingKind::courage});
        }
    } forget_after{this, id};
    try {
        return db_.transact(true, [&](Connection& c) {
            auto owner = c.query(kNameOwner, {key});
            if (!owner.empty() && owner[0].i64(0) != id) return NameResult::taken;
            if (c.execute(kSetName, {name, key, id}) == 0) return NameResult::no_account;
            return NameResult::set;
        });
    } catch (const ConstraintError&) {
        return NameResult::taken;  // a concurrent rename took it first
    }
}

NameResult Store::set_first_name(const std::string& device_id, const std::string& name) {
    // The game never reads this page's answer, so a name that is taken must
    // not leave the account without one: the first free numbered form is
    // stored instead, then a random number where the small ones are all taken.
    auto candidate = [&](int attempt) {
        if (attempt == 0) return name;
        if (attempt < 9) return numbered_name(name, attempt + 1);
        return numbered_name(name, static_cast<int>(10 + random_u64() % 99990));
    };
    constexpr int kAttempts = 40;
    std::int64_t named = 0;
    struct Forget {
        Store* s;
        std::int64_t& id;
        ~Forget() {
            if (!id) return;
            s->forget(id);
            // A first name puts the account into the rankings.
            s->tops_changed({RankingKind::score, RankingKind::defense, RankingKind::courage});
        }
    } forget_after{this, named};
    for (int round = 0; round < 3; ++round) {
        try {
            return db_.transact(true, [&](Connection& c) {
                auto acc = c.query(kNameOfDevice, {device_id});
                if (acc.empty()) return NameResult::no_account;
                if (!acc[0].is_null(1)) return NameResult::already_named;
                const std::int64_t id = acc[0].i64(0);
                named = id;
                for (int attempt = 0; attempt < kAttempts; ++attempt) {
                    const std::string n = candidate(attempt);
                    const std::string key = name_key(n);
                    if (!c.query(kNameOwner, {key}).empty()) continue;
                    c.execute(kSetName, {n, key, id});
                    return NameResult::set;
                }
                return NameResult::taken;
            });
        } catch (const ConstraintError&) {
            // A concurrent request took the same form first; look again.
        }
    }
    return NameResult::taken;
}

void Store::store_base(std::int64_t id, const std::string& city_info, std::int64_t level_city, std::int64_t coins) {
    db_.transact(true, [&](Connection& c) {
        c.execute(kStoreBase, {city_info, level_city, coins, id});
        note_write(c, id, std::nullopt, 0);
    });
    forget(id);
}

std::optional<Account> Store::random_rival(std::int64_t caller, std::uint64_t random) {
    return db_.transact(false, [&](Connection& c) -> std::optional<Account> {
        auto range = c.query(kIdRange, {});
        if (range.empty() || range[0].is_null(0)) return std::nullopt;
        const std::int64_t lo = range[0].i64(0), hi = range[0].i64(1);
        const std::int64_t start = lo + static_cast<std::int64_t>(random % static_cast<std::uint64_t>(hi - lo + 1));
        // Start at a random id and take the next eligible player, wrapping
        // round to the lowest id when none lies above.
        if (auto a = first_account(c.query(kRivalFrom, {start, caller}))) return a;
        return first_account(c.query(kRivalFrom, {lo, caller}));
    });
}

std::optional<Account> Store::rival_by_name(std::int64_t caller, const std::string& name) {
    return first_account(db_.read(kRivalByName, {name_key(name), caller}));
}

std::optional<Account> Store::rival_by_code(std::int64_t caller, const std::string& code) {
    return first_account(db_.read(kRivalByCode, {code, caller}));
}

void Store::start_war(const std::string& war_id, std::int64_t attacker, std::int64_t defender, std::int64_t now) {
    db_.transact(true, [&](Connection& c) {
        // Two starts of one attacker at once end one after the other.
        c.execute(kLockAccount, {attacker});
        c.execute(kAbandonWars, {now, attacker});
        c.execute(kInsertWar, {war_id, attacker, defender, now});
    });
}

EndWarResult Store::end_war(const std::string& war_id, std::int64_t attacker, std::int64_t defender,
                            bool attacker_won, std::int64_t emotion_id, std::int64_t now, const WarRules& rules) {
    const EndWarResult result = db_.transact(true, [&](Connection& c) {
        // The pair's wars end one after another, so the hourly count holds
        // under concurrent reports; the lower id is locked first, so that two
        // players at war with each other cannot wait on one another.
        c.execute(kLockAccount, {std::min(attacker, defender)});
        c.execute(kLockAccount, {std::max(attacker, defender)});
        auto open = c.query(kOpenWarStart, {war_id, attacker, defender});
        if (open.empty()) return EndWarResult::no_open_war;
        const std::int64_t started = open[0].i64(0);
        if (now - started > rules.longest_war_seconds) {
            c.execute(kAbandonWar, {now, war_id});
            return EndWarResult::no_open_war;
        }
        // The war stays open: the real report of a war started then may still come.
        if (attacker_won && now - started < rules.min_won_seconds) return EndWarResult::too_soon;
        const std::int64_t since = now - 3600;
        const std::int64_t pair = c.query(kPairMedalsSince, {attacker, defender, since}).at(0).i64(0);
        const std::int64_t own =
            attacker_won ? c.query(kCourageMedalsSince, {attacker, since}).at(0).i64(0)
                         : c.query(kDefenseMedalsSince, {defender, since}).at(0).i64(0);
        const bool medal = pair < rules.medals_per_pair_per_hour && own < rules.medals_per_account_per_hour;
        const std::int64_t won = attacker_won ? 1 : 0;
        if (c.execute(kEndWar, {now, won, emotion_id, std::int64_t{medal ? 1 : 0}, war_id, attacker, defender}) != 1)
            return EndWarResult::no_open_war;
        if (medal) c.execute(attacker_won ? kCourageMedal : kDefenseMedal, {attacker_won ? attacker : defender});
        return EndWarResult::ended;
    });
    forget(attacker);
    forget(defender);
    if (result == EndWarResult::ended) tops_changed({RankingKind::defense, RankingKind::courage});
    return result;
}

std::vector<RevengeRow> Store::last_wars_against(std::int64_t defender, int limit) {
    std::vector<RevengeRow> out;
    for (const Row& r : db_.read(kLastWars, {defender, std::int64_t{limit}}))
        out.push_back({r.text(0), r.i64(1), r.i64(2) != 0, r.text(3)});
    return out;
}

std::vector<RankedPlayer> Store::ranking_top(RankingKind kind, int limit) {
    const Statement* top = kind == RankingKind::score     ? &kTopByScore
                           : kind == RankingKind::defense ? &kTopByDefense
                                                          : &kTopByCourage;
    std::vector<RankedPlayer> out;
    TopRows rows;
    for (const Row& r : db_.read(*top, {std::int64_t{limit}})) {
        out.push_back({r.text(1), r.i64(2), r.i64(3), r.i64(4), r.i64(5), r.i64(6), r.i64(7)});
        rows.ids.push_back(r.i64(0));
    }
    if (!out.empty() && out.size() >= static_cast<std::size_t>(limit)) {
        const RankedPlayer& last = out.back();
        rows.bar = kind == RankingKind::score     ? last.score
                   : kind == RankingKind::defense ? last.defense_medals
                                                  : last.courage_medals;
    }
    std::sort(rows.ids.begin(), rows.ids.end());
    std::lock_guard lock(tops_mutex_);
    tops_[static_cast<std::size_t>(kind)] = std::move(rows);
    return out;
}

void Store::top_written(std::int64_t id, std::optional<std::int64_t> score) {
    std::lock_guard lock(tops_mutex_);
    for (std::size_t k = 0; k < 3; ++k) {
        const TopRows& t = tops_[k];
        // Ties go to the older account, so a value equal to the lowest may
        // still enter.
        const bool may_enter = k == static_cast<std::size_t>(RankingKind::score) && score && *score >= t.bar;
        if (may_enter || std::binary_search(t.ids.begin(), t.ids.end(), id))
            top_changes_[k].fetch_add(1, std::memory_order_acq_rel);
    }
}

void Store::tops_changed(std::initializer_list<RankingKind> kinds) {
    for (RankingKind k : kinds) top_changes_[static_cast<std::size_t>(k)].fetch_add(1, std::memory_order_acq_rel);
}

std::optional<RankedSelf> Store::ranked_self(std::int64_t id, const std::string& device_id) {
    if (cache_)
        if (auto r = cache_->find_ranked(id, device_id)) return r;
    auto a = read_account(id);
    if (!a || a->device_id != device_id) return std::nullopt;
    return RankedSelf{a->id, a->name, a->score, a->defense_medals, a->courage_medals};
}

std::int64_t Store::rank_of(RankingKind kind, const Account& a) {
    const std::int64_t mine = kind == RankingKind::score     ? a.score
                              : kind == RankingKind::defense ? a.defense_medals
                                                             : a.courage_medals;
    return rank_of(kind, a.id, mine);
}

std::int64_t Store::rank_of(RankingKind kind, std::int64_t id, std::int64_t mine) {
    const Statement* ahead = kind == RankingKind::score     ? &kAheadByScore
                             : kind == RankingKind::defense ? &kAheadByDefense
                                                            : &kAheadByCourage;
    // A full count costs as much as the place is deep. With a board, only
    // the top of a small ranking is counted, and that count stops past the
    // top; every other place comes from the board.
    constexpr std::int64_t kCountedPlaces = 100;
    constexpr std::size_t kCountedPlayers = 10000;
    if (ranks_) {
        if (auto p = ranks_->place(kind, id, mine); p && (p->place > kCountedPlaces || p->players > kCountedPlayers))
            return p->place;
        const Statement* near = kind == RankingKind::score     ? &kNearByScore
                                : kind == RankingKind::defense ? &kNearByDefense
                                                               : &kNearByCourage;
        const std::int64_t n = db_.read(*near, {kCountedPlaces + 1, mine, mine, id}).at(0).i64(0);
        if (n <= kCountedPlaces) return n + 1;
        // Fallen out of the top since the board was made: count them all.
    }
    return db_.read(*ahead, {mine, mine, id}).at(0).i64(0) + 1;
}

std::optional<Login> Store::login(const std::string& device_id) {
    if (cache_) {
        if (auto id = cache_->id_of(device_id))
            if (auto l = cache_->find_login(*id, device_id)) return l;
        auto a = account_by_device(device_id);
        if (!a) return std::nullopt;
        return Login{a->id, a->name, a->coins, a->score, a->stars, a->jet_id};
    }
    auto rows = db_.read(kLogin, {device_id});
    if (rows.empty()) return std::nullopt;
    const Row& r = rows[0];
    return Login{r.i64(0), r.text(1), r.i64(2), r.i64(3), r.i64(4), r.i64(5)};
}

bool Store::daily_gift_claimed(std::int64_t id, std::int64_t day) { return !db_.read(kDailyClaimed, {id, day}).empty(); }

bool Store::claim_daily_gift(std::int64_t id, std::int64_t day) {
    return db_.transact(true, [&](Connection& c) { return c.execute(kDailyClaim, {id, day}) == 1; });
}

std::optional<std::int64_t> Store::redeem_gift_code(std::int64_t id, const std::string& code, std::int64_t now) {
    try {
        return db_.transact(true, [&](Connection& c) -> std::optional<std::int64_t> {
            if (!c.query(kGiftUsedBy, {code, id}).empty()) return std::nullopt;
            if (c.execute(kGiftTake, {code}) != 1) return std::nullopt;  // unknown or used up
            c.execute(kGiftUse, {code, id, now});
            return c.query(kGiftCoins, {code}).at(0).i64(0);
        });
    } catch (const ConstraintError&) {
        return std::nullopt;  // the same player redeemed it in a concurrent request
    }
}

bool Store::add_gift_code(const std::string& code, std::int64_t coins, std::int64_t uses, std::int64_t now) {
    return db_.transact(true, [&](Connection& c) { return c.execute(kGiftAdd, {code, coins, uses, now}) == 1; });
}

std::vector<GiftCodeInfo> Store::gift_codes() {
    std::vector<GiftCodeInfo> out;
    for (const Row& r : db_.read(kGiftList, {})) out.push_back({r.text(0), r.i64(1), r.i64(2), r.i64(3)});
    return out;
}

std::int64_t Store::order_adjustment(std::int64_t id, AdjustmentKind kind, std::int64_t amount, std::int64_t now) {
    return db_.transact(true, [&](Connection& c) {
        return c.query(kAdjustmentAdd, {id, std::string(kind_text(kind)), amount, now}).at(0).i64(0);
    });
}

std::optional<Adjustment> Store::hand_out_adjustment(std::int64_t id, std::int64_t now) {
    // Most answers carry no adjustment; look before taking the write lock.
    if (db_.read(kAdjustmentAnyOpen, {id}).empty()) return std::nullopt;
    return db_.transact(true, [&](Connection& c) -> std::optional<Adjustment> {
        c.execute(kLockAccount, {id});
        const std::vector<Row> rows = c.query(kAdjustmentOpen, {id});
        // An order goes out again and again until the game acknowledges it:
        // an answer may go to a loader that reads only the base, or be lost
        // on the way. The open orders take turns, the one handed out least
        // lately first, so an order the game never acknowledges holds back
        // none ordered after it. An order the game would carry out each time
        // goes out again only after a write has come since.
        const Row* next = nullptr;
        std::int64_t turn = 0;
        auto last_turn = [](const Row& r) { return r.is_null(3) ? std::int64_t{0} : r.i64(3); };
        for (const Row& r : rows) {
            turn = std::max(turn, last_turn(r));
            if (!applied_once_per_device(kind_from_text(r.text(1))) && r.i64(4) == 1) continue;
            if (!next || last_turn(r) < last_turn(*next)) next = &r;
        }
        if (!next) return std::nullopt;
        const Adjustment a{next->i64(0), kind_from_text(next->text(1)), next->i64(2)};
        c.execute(kAdjustmentHandOut, {now, turn + 1, a.id});
        return a;
    });
}

std::optional<std::string> Store::setting(const std::string& key) {
    auto rows = db_.read(kSettingGet, {key});
    if (rows.empty()) return std::nullopt;
    return rows[0].text(0);
}

void Store::put_setting(const std::string& key, const std::string& value) {
    db_.transact(true, [&](Connection& c) { c.execute(kSettingPut, {key, value}); });
}

std::vector<Account> Store::all_accounts() {
    std::vector<Account> out;
    for (const Row& r : db_.read(kAllAccounts, {})) out.push_back(to_account(r));
    return out;
}

}  // namespace sortie::server
