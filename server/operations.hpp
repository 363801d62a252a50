#pragma once
// The game server's protocol, apart from HTTP: one handler per operation of
// the protocol table (net/protocol.hpp), each taking the decoded request and
// giving the reply. The HTTP layer only decodes the query once and writes the
// reply back.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/net_settings.hpp"
#include "net/protocol.hpp"
#include "server/gzip_answer.hpp"
#include "server/store.hpp"

namespace sortie::server {

struct Request {
    std::string method;  // "GET", "POST", ...
    std::string path;    // "/GetData"
    std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
    std::string body;
    std::string peer;  // the client's address, for per-address limits
    bool accepts_gzip = false;  // from Accept-Encoding
};

struct Reply {
    int status = 200;
    std::string content_type = "application/json";
    std::string body;
    int retry_after = 0;  // seconds, for a 503; 0 sends no Retry-After
    // Sent before `body`: text that many answers of the moment share (the
    // top of a ranking), held rather than copied into each.
    std::shared_ptr<const std::string> lead = nullptr;
    const char* content_encoding = nullptr;  // "gzip" when `lead` and `body` are a gzip stream
    bool varies_by_encoding = false;         // an answer that a request's Accept-Encoding may change
};

struct OperationsOptions {
    // New accounts per client address per minute; 0 lifts the limit.
    int registrations_per_minute = 20;
    // The shortest won war and the medals one attacker and defender pair
    // earn per hour.
    WarRules war_rules;
    // Seconds of clock drift allowed beyond the world's time-zone offsets.
    std::int64_t clock_grace = 300;
    std::function<std::int64_t()> clock;  // Unix seconds; the system clock when empty
    // How long the top rows of a ranking are served from memory; 0 reads them
    // for every request.
    int ranking_cache_ms = 1000;
};

// The latest version number the secondary pages report until an operator
// sets another; the build number of the current game.
inline constexpr const char* kDefaultLatestVersion = "112";

class Operations {
public:
    Operations(Store& store, net::NetSettings settings, OperationsOptions options = {});

    Reply handle(const Request& request);
    // The paths served, in order: those of the protocol table, each once.
    std::vector<std::string> routes() const;

private:
    using Handler = Reply (Operations::*)(const Request&, const net::Operation&);
    struct Route {
        Handler handler;
        const net::Operation* operation;
    };

    std::int64_t now() const;

    Reply get_data(const Request&, const net::Operation&);
    Reply get_data_by_user_id(const Request&, const net::Operation&);
    Reply insert_data_auto(const Request&, const net::Operation&);
    Reply update_data(const Request&, const net::Operation&);
    Reply update_name(const Request&, const net::Operation&);
    Reply update_city_info(const Request&, const net::Operation&);
    Reply find_rival(const Request&, const net::Operation&);
    Reply find_friend_name(const Request&, const net::Operation&);
    Reply find_friend(const Request&, const net::Operation&);
    Reply six_last_rival_winner(const Request&, const net::Operation&);
    Reply start_war(const Request&, const net::Operation&);
    Reply end_war(const Request&, const net::Operation&);
    Reply ranking(const Request&, const net::Operation&);
    Reply defense_ranking(const Request&, const net::Operation&);
    Reply courage_ranking(const Request&, const net::Operation&);
    Reply gift(const Request&, const net::Operation&);
    Reply daily_gift(const Request&, const net::Operation&);
    Reply get_daily_gift(const Request&, const net::Operation&);
    Reply page_time(const Request&, const net::Operation&);
    Reply page_version(const Request&, const net::Operation&);
    Reply page_switch(const Request&, const net::Operation&);
    Reply page_name_backup(const Request&, const net::Operation&);

    Reply ranking_of(const Request&, const net::Operation&, RankingKind kind);
    bool registration_allowed(const std::string& peer);

    Store& store_;
    net::NetSettings settings_;
    OperationsOptions options_;
    std::unordered_map<std::string, Route> routes_;

    // A ranking's answer up to the caller's own row, as the rows stood when
    // it was written.
    struct RankingTop {
        std::uint64_t number;  // unique in the process
        std::chrono::steady_clock::time_point made;
        std::uint64_t changes;  // the store's top_changes before the rows were read
        std::shared_ptr<const std::string> lead;
        // The lead deflated, for the callers that take gzip; none when the
        // lead is too short to gain by it.
        std::shared_ptr<const GzipLead> packed;
    };
    // The kept top of this ranking as this thread holds it, made anew when
    // it is older than the cache time or a write may have changed its rows.
    // Every ranking asks for it: one top shared by all threads would have
    // them all take one lock and count on one reference, so each thread
    // keeps its own copy and takes the shared one only when it has changed.
    const RankingTop& held_top(RankingKind kind, const net::Operation& op, std::chrono::steady_clock::time_point now);
    bool fresh(const RankingTop& top, RankingKind kind, std::chrono::steady_clock::time_point now) const;

    const std::uint64_t serial_;  // unique in the process, for the threads' held tops
    std::mutex ranking_mutex_;
    std::shared_ptr<const RankingTop> ranking_top_[3];  // with ranking_mutex_
    std::atomic<std::uint64_t> ranking_number_[3]{};  // of ranking_top_, read without it

    std::mutex limit_mutex_;
    std::unordered_map<std::string, std::vector<std::int64_t>> registrations_;
    std::int64_t last_prune_ = 0;
};

// The stake a war against a base of these level points puts on the table: a
// multiple of six, so the third and the half that the game pays for one and
// two stars are whole coins.
std::int64_t war_reward(std::int64_t level_city);

}  // namespace sortie::server
