#include "server/operations.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "net/request_token.hpp"
#include "server/base_layout.hpp"
#include "server/log.hpp"
#include "server/text_rules.hpp"

namespace sortie::server {

using nlohmann::json;

namespace {

// Bounds on what a client reports about itself.
constexpr std::int64_t kMaxCoins = 1'000'000'000;
// The game's wallet may go below zero (a lost stake, an action paid at -49);
// a restore must hand the debt back, so it is kept, within the same bound.
constexpr std::int64_t kMinCoins = -kMaxCoins;
constexpr std::int64_t kMaxScore = 1'000'000'000;
constexpr std::int64_t kMaxStars = 1'000;   // 87 levels of at most 9 stars
constexpr std::int64_t kMaxJetId = 10;
constexpr std::int64_t kMaxAvatarId = 73;
constexpr std::int64_t kMaxRankInsignia = 19;
constexpr std::int64_t kMaxSticker = 19;
constexpr int kRankingRows = 100;
constexpr int kRevengeRows = 6;
// A ranking's lead shorter than this goes out as it is: a few rows gain
// less by deflating than the gzip frame costs.
constexpr std::size_t kPackedLeadMin = 512;

// The game's time stamp is its local time read as UTC, so it may lead the
// server's clock by up to 14 hours and trail it by up to 12.
constexpr std::int64_t kMaxAhead = 14 * 3600;
constexpr std::int64_t kMaxBehind = 12 * 3600;

// An answer of "1" in "HackerCoin" orders nothing; credit and debit orders
// use a code of their own each, because the game applies a code only once
// per device. Starting at 1000 keeps clear of the codes with fixed meanings.
constexpr std::int64_t kNoAdjustment = 1;
constexpr std::int64_t kScoreResetCode = 555;
constexpr std::int64_t kFullResetCode = 777;
constexpr std::int64_t kFirstCreditCode = 1000;

// Seconds a client is asked to wait after the database has gone away.
constexpr int kRetryAfterOutage = 5;

// Operations objects and ranking tops are numbered in series of the whole
// process, so a thread never takes one for another that stood at the same
// address before.
std::atomic<std::uint64_t> g_serials{0};
std::atomic<std::uint64_t> g_top_numbers{0};

// The servers one thread keeps ranking tops of at most; a process has one.
constexpr std::size_t kHeldServers = 4;

// A request the server will not serve: the game gets an HTTP error without
// an envelope and treats it as no answer.
struct Refused {
    int status;
    const char* why;
};

// No operation takes more than a dozen values; anything far beyond that is
// refused before a single name is compared.
constexpr std::size_t kMaxParams = 32;

// The values of one request, read by the names the protocol table gives its
// operation: a handler asking for a name the table does not list is a
// mistake in the server, answered 500 and logged, never served as absent.
class Params {
public:
    Params(const std::vector<std::pair<std::string, std::string>>& pairs, const net::Operation& op)
        : pairs_(pairs), op_(op) {
        if (pairs_.size() > kMaxParams) throw Refused{400, "too many parameters"};
        // A few names each: comparing every pair costs less than hashing.
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (pairs_[i].first == pairs_[j].first) throw Refused{400, "parameter given twice"};
    }
    const std::string* find(std::string_view key) const {
        if (!net::takes_param(op_, key))
            throw std::logic_error(std::string(op_.name) + " reads " + std::string(key) + ", not in its table row");
        for (const auto& [k, v] : pairs_)
            if (k == key) return &v;
        return nullptr;
    }
    const std::string& need(std::string_view key) const {
        if (const std::string* v = find(key)) return *v;
        throw Refused{400, "parameter missing"};
    }
    std::int64_t whole(std::string_view key) const {
        if (auto v = parse_whole(need(key))) return *v;
        throw Refused{400, "not a whole number"};
    }
    // A reported figure: a plain decimal, cut to whole coins or points and
    // clamped into its range.
    std::int64_t figure(std::string_view key, std::int64_t hi) const { return figure(key, 0, hi); }
    std::int64_t figure(std::string_view key, std::int64_t lo, std::int64_t hi) const {
        auto v = parse_decimal(need(key));
        if (!v) throw Refused{400, "not a number"};
        const double d = std::floor(*v);
        if (d <= static_cast<double>(lo)) return lo;
        if (d >= static_cast<double>(hi)) return hi;
        return static_cast<std::int64_t>(d);
    }

private:
    const std::vector<std::pair<std::string, std::string>>& pairs_;
    const net::Operation& op_;
};

std::string envelope(std::string_view key, json rows) {
    json doc = json::object();
    doc[std::string(key)] = std::move(rows);
    return doc.dump();
}

// A text as a JSON string, as the documents write it: quotes, backslashes and
// control characters escaped, the rest (UTF-8) as it is.
void append_json_string(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// An answer under the operation's envelope.
Reply json_reply(const net::Operation& op, json rows) {
    return Reply{200, "application/json", envelope(op.envelope, std::move(rows))};
}

Reply status_reply(const net::Operation& op, std::int64_t value) {
    return json_reply(op, json::array({json{{"Return", value}}}));
}

Reply text_reply(std::string text) { return Reply{200, "text/plain; charset=utf-8", std::move(text)}; }

json rival_row(const Account& a) {
    return json{{"UserId", a.id},          {"Name", a.name},        {"CityInfo", a.city_info},
                {"AvatarID", a.avatar_id}, {"Reward", war_reward(a.level_city)}, {"Minutes", a.minutes},
                {"DefenseMedal", a.defense_medals}};
}

json rival_rows(const std::optional<Account>& a) { return a ? json::array({rival_row(*a)}) : json::array(); }

bool rival_code_shape(std::string_view s) {
    if (s.empty() || s.size() > 32) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

bool war_id_shape(std::string_view s) {
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9'); });
}

// "97-98-99-" back into "abc": each character's code followed by "-".
std::optional<std::u32string> decode_char_codes(std::string_view s) {
    // Far more than a name; the dialog's text has no limit of its own.
    constexpr std::size_t kMaxChars = 256;
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t dash = s.find('-', i);
        if (dash == std::string_view::npos || dash == i || dash - i > 7) return std::nullopt;
        auto code = parse_whole(s.substr(i, dash - i));
        if (!code || *code < 0 || *code > 0x10FFFF) return std::nullopt;
        if (out.size() == kMaxChars) return std::nullopt;
        out.push_back(static_cast<char32_t>(*code));
        i = dash + 1;
    }
    return out;
}

}  // namespace

std::int64_t war_reward(std::int64_t level_city) {
    const std::int64_t base = 150 + 10 * std::max<std::int64_t>(level_city, 0);
    return (base + 5) / 6 * 6;
}

Operations::Operations(Store& store, net::NetSettings settings, OperationsOptions options)
    : store_(store), settings_(std::move(settings)), options_(std::move(options)), serial_(++g_serials) {
    // Each operation of the protocol table has its handler here, and no
    // handler serves anything the table does not list.
    struct Bound {
        std::string_view name;
        Handler handler;
    };
    const Bound handlers[] = {
        {"GetData", &Operations::get_data},
        {"GetDataByUserId", &Operations::get_data_by_user_id},
        {"InsertDataAuto", &Operations::insert_data_auto},
        {"UpdateData", &Operations::update_data},
        {"UpdateName", &Operations::update_name},
        {"UpdateCityInfo", &Operations::update_city_info},
        {"FindRival", &Operations::find_rival},
        {"FindFriendName", &Operations::find_friend_name},
        {"FindFriend", &Operations::find_friend},
        {"SixLastRivalWinner", &Operations::six_last_rival_winner},
        {"StartWar", &Operations::start_war},
        {"EndWar", &Operations::end_war},
        {"Ranking", &Operations::ranking},
        {"DefenseRanking", &Operations::defense_ranking},
        {"CourageRanking", &Operations::courage_ranking},
        {"gift", &Operations::gift},
        {"DailyGift", &Operations::daily_gift},
        {"getDailyGift", &Operations::get_daily_gift},
        {"datatime.php", &Operations::page_time},
        {"version_gog.php", &Operations::page_version},
        {"userid.php", &Operations::page_switch},
        {"backup/newupdate.php", &Operations::page_name_backup},
    };
    for (const Bound& b : handlers) {
        const net::Operation* op = net::find_operation(b.name);
        if (!op) throw std::logic_error("a handler for " + std::string(b.name) + ", which the protocol has not");
        if (!routes_.emplace(std::string(op->route), Route{b.handler, op}).second)
            throw std::logic_error("two handlers for " + std::string(b.name));
    }
    for (const net::Operation& op : net::kOperations)
        if (!routes_.count(std::string(op.route)))
            throw std::logic_error("no handler for " + std::string(op.name));
}

std::vector<std::string> Operations::routes() const {
    std::vector<std::string> out;
    for (const auto& [route, r] : routes_) out.push_back(route);
    std::sort(out.begin(), out.end());
    return out;
}

std::int64_t Operations::now() const {
    return options_.clock ? options_.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

Reply Operations::handle(const Request& request) {
    const auto it = routes_.find(request.path);
    if (it == routes_.end()) return Reply{404, "text/plain", "no such page\n"};
    const net::Operation& op = *it->second.operation;
    if (request.method != net::method_text(op.method)) return Reply{405, "text/plain", "method not allowed\n"};
    try {
        return (this->*(it->second.handler))(request, op);
    } catch (const Refused& r) {
        return Reply{r.status, "text/plain", std::string("refused: ") + r.why + "\n"};
    } catch (const DbUnavailable& e) {
        // The game retries on its own clock; a client that reads the header
        // knows when.
        log_event("database unreachable", request.path + " failed: " + e.what());
        return Reply{503, "text/plain", "server busy, try again\n", kRetryAfterOutage};
    } catch (const std::exception& e) {
        log_event(request.path + " failed", request.path + " failed: " + e.what());
        return Reply{500, "text/plain", "server error\n"};
    }
}

namespace {

// Checks the three signing values and gives the device identifier they vouch
// for. A mismatched token or a time stamp outside the window is refused.
std::string verify_signed(const Params& p, const net::NetSettings& settings, std::int64_t now, std::int64_t grace) {
    const std::string& device = p.need("Device_ID");
    if (!valid_device_id(device)) throw Refused{400, "bad device identifier"};
    const std::string& stamp_text = p.need("TimeStamp");
    auto stamp = parse_whole(stamp_text);
    if (!stamp || *stamp < 0 || stamp_text.size() > 12) throw Refused{400, "bad time stamp"};
    if (*stamp > now + kMaxAhead + grace || *stamp < now - kMaxBehind - grace)
        throw Refused{401, "time stamp outside the window"};
    if (p.need("Token") != net::request_token_for_text(settings, device, stamp_text))
        throw Refused{401, "token does not match"};
    return device;
}

// The order an account write says it carries out: "Applied" holds the code
// the game took from an account answer ("HackerCoin"), or "REST" for a
// restore. A write without it, or with a code that names no order, settles
// nothing.
std::optional<Acknowledged> acknowledged(const Params& p) {
    const std::string* v = p.find("Applied");
    if (!v) return std::nullopt;
    if (*v == "REST") return Acknowledged{AdjustmentKind::restore};
    auto code = parse_whole(*v);
    if (!code) throw Refused{400, "not a whole number"};
    if (*code == kScoreResetCode) return Acknowledged{AdjustmentKind::reset_score};
    if (*code == kFullResetCode) return Acknowledged{AdjustmentKind::reset_all};
    // Credits and debits alike: the code names the order.
    if (*code > kFirstCreditCode) return Acknowledged{AdjustmentKind::credit, *code - kFirstCreditCode};
    return std::nullopt;
}

// Reads a flat JSON object of texts and numbers into name and value pairs in
// one pass, stopping at the first member past the bound, so that a large body
// costs no more than its length before the signature is looked at.
class FlatMembers final : public json::json_sax_t {
public:
    std::vector<std::pair<std::string, std::string>> fields;
    const char* why = nullptr;

    bool null() override { return fail("body member is neither text nor number"); }
    bool boolean(bool) override { return fail("body member is neither text nor number"); }
    bool number_integer(number_integer_t v) override { return value(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(INT64_MAX)) return fail("body member is out of range");
        return value(std::to_string(v));
    }
    bool number_float(number_float_t v, const string_t&) override { return value(std::to_string(v)); }
    bool string(string_t& v) override { return value(std::move(v)); }
    bool binary(binary_t&) override { return fail("body member is neither text nor number"); }
    bool start_object(std::size_t) override {
        if (depth_++ == 0) return true;
        return fail("body member is neither text nor number");
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        return fail(depth_ == 0 ? "body is not a JSON object" : "body member is neither text nor number");
    }
    bool end_array() override { return true; }
    bool key(string_t& k) override {
        if (fields.size() == kMaxParams) return fail("too many body members");
        fields.emplace_back(std::move(k), std::string());
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return fail("body is not JSON");
    }

private:
    bool value(std::string v) {
        if (depth_ == 0) return fail("body is not a JSON object");
        fields.back().second = std::move(v);
        return true;
    }
    bool fail(const char* w) {
        if (!why) why = w;
        return false;
    }
    int depth_ = 0;
};

std::vector<std::pair<std::string, std::string>> flat_members(const std::string& body) {
    FlatMembers sax;
    if (!json::sax_parse(body, &sax)) throw Refused{400, sax.why ? sax.why : "body is not JSON"};
    return std::move(sax.fields);
}

// The account that `key` names, which must be the signing device's own.
Account own_account(Store& store, const Params& p, std::string_view key, const std::string& device) {
    const std::int64_t id = p.whole(key);
    auto acc = store.account_by_id(id);
    if (!acc || acc->device_id != device) throw Refused{403, "user id does not belong to this device"};
    return *acc;
}

}  // namespace

Reply Operations::get_data(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    // The busiest answer of all (every start of the game asks it), written
    // straight out rather than through a document: the same text, members
    // in the same order as the other answers.
    std::string body;
    body.reserve(160);
    body += "{\"";
    body += op.envelope;
    body += "\":[";
    if (auto a = store_.login(device)) {
        body += "{\"Coins\":";
        body += std::to_string(a->coins);
        body += ",\"JetID\":";
        body += std::to_string(a->jet_id);
        body += ",\"Name\":";
        append_json_string(body, a->name);
        body += ",\"Score\":";
        body += std::to_string(a->score);
        body += ",\"Stars\":";
        body += std::to_string(a->stars);
        body += ",\"UserId\":";
        body += std::to_string(a->id);
        body += '}';
    }
    body += "]}";
    return Reply{200, "application/json", std::move(body)};
}

Reply Operations::get_data_by_user_id(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    auto a = store_.account_by_id(p.whole("UserId"));
    if (!a) return json_reply(op, json::array());
    if (a->device_id != device) throw Refused{403, "user id does not belong to this device"};

    json nun = 0;
    std::int64_t code = kNoAdjustment;
    // The game applies adjustments only to a named account; an unnamed one
    // keeps its orders until it has a name.
    if (!a->name.empty()) {
        if (auto adj = store_.hand_out_adjustment(a->id, now())) {
            switch (adj->kind) {
                case AdjustmentKind::credit: code = kFirstCreditCode + adj->id; nun = adj->amount; break;
                // A debit is a credit of a negative amount under a fresh code:
                // the game's own debit code works only once per device.
                case AdjustmentKind::debit: code = kFirstCreditCode + adj->id; nun = -adj->amount; break;
                case AdjustmentKind::reset_score: code = kScoreResetCode; break;
                case AdjustmentKind::reset_all: code = kFullResetCode; break;
                case AdjustmentKind::restore: nun = "REST"; break;
            }
        }
    }
    json row{{"UserId", a->id},
             {"Name", a->name},
             {"LevelCity", a->level_city},
             {"Minutes", a->minutes},
             {"DefenseMedal", a->defense_medals},
             {"CourageMedal", a->courage_medals},
             {"CityInfo", a->city_info},
             {"nun", nun},
             {"HackerCoin", code},
             {"Coins", a->coins},
             {"Score", a->score},
             {"Stars", a->stars},
             {"RivalCode", a->rival_code},
             {"AvatarID", a->avatar_id},
             {"JetID", a->jet_id}};
    return json_reply(op, json::array({std::move(row)}));
}

bool Operations::registration_allowed(const std::string& peer) {
    if (options_.registrations_per_minute <= 0) return true;
    const std::int64_t t = now();
    std::lock_guard lock(limit_mutex_);
    if (t - last_prune_ > 60) {
        for (auto it = registrations_.begin(); it != registrations_.end();) {
            auto& v = it->second;
            v.erase(std::remove_if(v.begin(), v.end(), [&](std::int64_t s) { return s <= t - 60; }), v.end());
            it = v.empty() ? registrations_.erase(it) : std::next(it);
        }
        last_prune_ = t;
    }
    auto& times = registrations_[peer];
    times.erase(std::remove_if(times.begin(), times.end(), [&](std::int64_t s) { return s <= t - 60; }), times.end());
    if (static_cast<int>(times.size()) >= options_.registrations_per_minute) return false;
    times.push_back(t);
    return true;
}

Reply Operations::insert_data_auto(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string& device = p.need("Device_ID");
    if (!valid_device_id(device)) throw Refused{400, "bad device identifier"};
    auto reg = store_.register_device(device, false, now());
    if (!reg.id) {
        if (!registration_allowed(r.peer)) throw Refused{429, "too many new accounts from this address"};
        reg = store_.register_device(device, true, now());
    }
    return status_reply(op, *reg.id);
}

Reply Operations::update_data(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    auto a = store_.account_by_id(p.whole("UserId"));
    // "Return" 0 tells the game the server has no such account, and nothing else.
    if (!a) return status_reply(op, 0);
    if (a->device_id != device) throw Refused{403, "user id does not belong to this device"};
    Stats s;
    s.coins = p.figure("Coins", kMinCoins, kMaxCoins);
    s.jet_id = p.figure("JetID", kMaxJetId);
    s.score = p.figure("Score", kMaxScore);
    s.avatar_id = p.figure("AvatarID", kMaxAvatarId);
    s.minutes = p.figure("Minutes", kMaxRankInsignia);
    s.stars = p.figure("Stars", kMaxStars);
    store_.update_stats(a->id, s, now(), acknowledged(p));
    return status_reply(op, 1);
}

Reply Operations::update_name(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account a = own_account(store_, p, "UserId", device);
    const std::string& name = p.need("Name");
    // The keyboard can type what no name may hold ("<", ">"); the game shows
    // "taken" for 0 and asks for another, which is all such a name needs.
    if (!valid_player_name(name)) return status_reply(op, 0);
    const NameResult res = store_.rename(a.id, name);
    return status_reply(op, res == NameResult::set ? 1 : 0);
}

Reply Operations::update_city_info(const Request& r, const net::Operation& op) {
    const std::vector<std::pair<std::string, std::string>> fields = flat_members(r.body);
    Params p(fields, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account a = own_account(store_, p, "UserId", device);
    const LayoutVerdict v = check_base_layout(p.need("CityInfo"));
    if (!v.ok) throw Refused{400, "base layout refused"};
    // The game sends its balance from before it pays for the pieces; keep
    // what it holds once the save has charged them.
    const std::int64_t reported = p.figure("Coins", kMinCoins, kMaxCoins);
    const std::int64_t coins = clamp_to(reported - v.price, kMinCoins, kMaxCoins);
    store_.store_base(a.id, p.need("CityInfo"), v.level_city, coins);
    return status_reply(op, 1);
}

Reply Operations::find_rival(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account a = own_account(store_, p, "UserId", device);
    return json_reply(op, rival_rows(store_.random_rival(a.id, random_u64())));
}

Reply Operations::find_friend_name(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const std::string& name = p.need("Name");
    if (!valid_player_name(name)) throw Refused{400, "name not allowed"};
    auto me = store_.account_by_device(device);
    if (!me) throw Refused{403, "no account for this device"};
    return json_reply(op, rival_rows(store_.rival_by_name(me->id, name)));
}

Reply Operations::find_friend(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const std::string& code = p.need("RivalCode");
    if (!rival_code_shape(code)) throw Refused{400, "bad rival code"};
    auto me = store_.account_by_device(device);
    if (!me) throw Refused{403, "no account for this device"};
    return json_reply(op, rival_rows(store_.rival_by_code(me->id, code)));
}

Reply Operations::six_last_rival_winner(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account a = own_account(store_, p, "UserIdDefender", device);
    json rows = json::array();
    // Seen from the defender: 0 offers revenge on an attacker who won,
    // 1 marks an attack the base held off.
    for (const RevengeRow& w : store_.last_wars_against(a.id, kRevengeRows))
        rows.push_back(json{{"Name", w.attacker_name},
                            {"EmotionID", w.emotion_id},
                            {"stateWinLose", w.attacker_won ? 0 : 1},
                            {"RivalCode", w.attacker_rival_code}});
    return json_reply(op, std::move(rows));
}

Reply Operations::start_war(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account attacker = own_account(store_, p, "UserIdAttacker", device);
    // The game lets only a named player with a stored base into the search.
    if (attacker.name.empty() || !attacker.has_base) throw Refused{403, "the attacker needs a name and a base"};
    auto defender = store_.account_by_id(p.whole("UserIdDefender"));
    if (!defender || defender->id == attacker.id || !defender->has_base)
        throw Refused{400, "no such rival with a base"};
    const std::string war_id = random_hex(16);
    store_.start_war(war_id, attacker.id, defender->id, now());
    return json_reply(op, json::array({json{{"War_ID", war_id}}}));
}

Reply Operations::end_war(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account attacker = own_account(store_, p, "UserIdAttacker", device);
    const std::string& war_id = p.need("War_ID");
    if (!war_id_shape(war_id)) throw Refused{400, "bad war id"};
    const std::int64_t defender = p.whole("UserIdDefender");
    const std::int64_t state = p.whole("stateWinLose");
    const std::int64_t sticker = p.whole("EmotionID");
    if (state != 0 && state != 1) throw Refused{400, "war result out of range"};
    if (sticker < 0 || sticker > kMaxSticker) throw Refused{400, "sticker out of range"};
    // Only a winner sends a sticker.
    switch (store_.end_war(war_id, attacker.id, defender, state == 1, state == 1 ? sticker : 0, now(),
                           options_.war_rules)) {
        case EndWarResult::ended: break;
        case EndWarResult::no_open_war: throw Refused{409, "no open war with these players"};
        case EndWarResult::too_soon: throw Refused{409, "a war is not won this soon after its start"};
    }
    return status_reply(op, 1);
}

bool Operations::fresh(const RankingTop& top, RankingKind kind, std::chrono::steady_clock::time_point now) const {
    return options_.ranking_cache_ms > 0 && now - top.made < std::chrono::milliseconds(options_.ranking_cache_ms) &&
           top.changes == store_.top_changes(kind);
}

const Operations::RankingTop& Operations::held_top(RankingKind kind, const net::Operation& op,
                                                    std::chrono::steady_clock::time_point now) {
    struct Held {
        std::uint64_t server;
        std::shared_ptr<const RankingTop> top[3];
    };
    thread_local std::vector<Held> held;
    const auto k = static_cast<std::size_t>(kind);
    auto it = std::find_if(held.begin(), held.end(), [this](const Held& h) { return h.server == serial_; });
    if (it != held.end() && it->top[k] && it->top[k]->number == ranking_number_[k].load(std::memory_order_acquire) &&
        fresh(*it->top[k], kind, now))
        return *it->top[k];
    if (it == held.end()) {
        // Servers long gone leave their slots behind; the oldest makes room.
        if (held.size() == kHeldServers) held.erase(held.begin());
        it = held.insert(held.end(), Held{serial_, {}});
    }
    std::shared_ptr<const RankingTop> shared;
    {
        std::lock_guard lock(ranking_mutex_);
        shared = ranking_top_[k];
        if (!shared || !fresh(*shared, kind, now)) {
            // Read under the lock: the threads that find the top old at the
            // same moment wait for one reading instead of each making its own.
            RankingTop top{++g_top_numbers, now, store_.top_changes(kind), nullptr, nullptr};
            json rows = json::array();
            for (const RankedPlayer& x : store_.ranking_top(kind, kRankingRows))
                rows.push_back(json{{"Name", x.name},
                                    {"JetID", x.jet_id},
                                    {"Score", x.score},
                                    {"Minutes", x.minutes},
                                    {"AvatarID", x.avatar_id},
                                    {"DefenseMedal", x.defense_medals},
                                    {"CourageMedal", x.courage_medals}});
            std::string text = "{\"";
            text += op.envelope;
            text += "\":";
            text += rows.dump();
            text.pop_back();  // the closing bracket: the caller's own row follows
            if (!rows.empty()) text += ',';
            // Deflated once here, for every caller until the rows change: a
            // full page shrinks to about a fifth, and the bytes sent are most
            // of what a ranking costs the server and the player's phone.
            if (text.size() >= kPackedLeadMin) top.packed = std::make_shared<const GzipLead>(gzip_lead(text));
            top.lead = std::make_shared<const std::string>(std::move(text));
            shared = std::make_shared<const RankingTop>(std::move(top));
            ranking_top_[k] = shared;
            ranking_number_[k].store(shared->number, std::memory_order_release);
        }
    }
    // The thread's own copy of the text, whose count of references only
    // this thread's requests move.
    it->top[k] = std::make_shared<const RankingTop>(
        RankingTop{shared->number, shared->made, shared->changes, std::make_shared<const std::string>(*shared->lead),
                   shared->packed ? std::make_shared<const GzipLead>(*shared->packed) : nullptr});
    return *it->top[k];
}

Reply Operations::ranking_of(const Request& r, const net::Operation& op, RankingKind kind) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    // The caller's own line only, not a copy of the whole account.
    const std::int64_t id = p.whole("UserId");
    const auto self = store_.ranked_self(id, device);
    if (!self) throw Refused{403, "user id does not belong to this device"};

    // The top of a ranking is the same for every caller; it is kept for a
    // moment rather than read and written out again for each of them.
    const RankingTop& top = held_top(kind, op, std::chrono::steady_clock::now());
    // The caller's own row, written out as the document would write it
    // (members in name order), without building one for every request.
    std::string body;
    body.reserve(64 + self->name.size());
    body += "{\"MyRank\":";
    body += std::to_string(store_.rank_of(kind, self->id, self->value(kind)));
    body += ",\"Name\":";
    append_json_string(body, self->name);
    body += ",\"Score\":";
    body += std::to_string(self->score);
    body += "}]}";
    Reply reply{200, "application/json", {}};
    reply.varies_by_encoding = true;
    if (r.accepts_gzip && top.packed) {
        // The kept top's deflated bytes, then the caller's row as they are.
        reply.body.reserve(body.size() + 16);
        append_gzip_end(reply.body, *top.packed, body);
        reply.lead = std::shared_ptr<const std::string>(top.packed, &top.packed->bytes);
        reply.content_encoding = "gzip";
    } else {
        reply.body = std::move(body);
        reply.lead = top.lead;
    }
    return reply;
}

Reply Operations::ranking(const Request& r, const net::Operation& op) { return ranking_of(r, op, RankingKind::score); }
Reply Operations::defense_ranking(const Request& r, const net::Operation& op) { return ranking_of(r, op, RankingKind::defense); }
Reply Operations::courage_ranking(const Request& r, const net::Operation& op) { return ranking_of(r, op, RankingKind::courage); }

Reply Operations::gift(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account a = own_account(store_, p, "UserId", device);
    // The dialog sends whatever was typed, stray spaces at the ends too; a
    // code that cannot exist is simply a wrong one.
    std::string_view code = p.need("GiftCode");
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    if (!valid_gift_code(code)) return status_reply(op, 0);
    auto coins = store_.redeem_gift_code(a.id, std::string(code), now());
    return status_reply(op, coins ? *coins : 0);
}

Reply Operations::daily_gift(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account a = own_account(store_, p, "UserId", device);
    const std::int64_t day = now() / 86400;
    return status_reply(op, store_.daily_gift_claimed(a.id, day) ? 0 : 1);
}

Reply Operations::get_daily_gift(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string device = verify_signed(p, settings_, now(), options_.clock_grace);
    const Account a = own_account(store_, p, "UserId", device);
    // A second claim on the same day (a retry after a lost answer) is told
    // so: answering 1 again would give a second spin of the wheel.
    return status_reply(op, store_.claim_daily_gift(a.id, now() / 86400) ? 1 : 0);
}

Reply Operations::page_time(const Request&, const net::Operation&) {
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return text_reply(buf);
}

Reply Operations::page_version(const Request&, const net::Operation&) {
    return text_reply(store_.setting("latest_version").value_or(kDefaultLatestVersion));
}

Reply Operations::page_switch(const Request&, const net::Operation&) { return text_reply(store_.setting("remote_switch").value_or("on")); }

Reply Operations::page_name_backup(const Request& r, const net::Operation& op) {
    Params p(r.query, op);
    const std::string& type = p.need("type");
    const std::string& device = p.need("dev");
    constexpr std::string_view prefix = "set_name=";
    if (type.rfind(prefix, 0) != 0) throw Refused{400, "unknown backup type"};
    if (!valid_device_id(device)) throw Refused{400, "bad device identifier"};
    auto typed = decode_char_codes(std::string_view(type).substr(prefix.size()));
    if (!typed) throw Refused{400, "name not decodable"};
    switch (store_.set_first_name(device, clean_player_name(*typed))) {
        case NameResult::set: return text_reply("ok");
        case NameResult::already_named: return text_reply("kept");
        case NameResult::taken: return text_reply("taken");
        case NameResult::no_account: throw Refused{404, "no account for this device"};
    }
    return text_reply("ok");
}

}  // namespace sortie::server
