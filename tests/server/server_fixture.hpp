#pragma once
// Starts the game server in-process on an ephemeral loopback port with a
// fresh database (a SQLite file or a database in the test PostgreSQL
// cluster) and offers the game's side of the protocol: signed queries,
// a registered player, and the reply envelope decoded.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "http_client.hpp"
#include "net/net_settings.hpp"
#include "net/request_token.hpp"
#include "pg_cluster.hpp"
#include "server/game_server.hpp"

namespace sortie::test {

enum class Backend { sqlite, postgres };

inline std::string backend_name(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline std::string percent_encode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            out.push_back(static_cast<char>(c));
        else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

inline std::string target(const std::string& path, const Pairs& params) {
    std::string t = path;
    for (std::size_t i = 0; i < params.size(); ++i)
        t += (i ? "&" : "?") + percent_encode(params[i].first) + "=" + percent_encode(params[i].second);
    return t;
}

inline std::int64_t unix_now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The three signing values as the game sends them, for a device and a time
// stamp (the device's local time read as UTC; the server's time by default).
inline Pairs signing(const std::string& device, std::int64_t stamp = unix_now()) {
    static const net::NetSettings settings = net::default_net_settings();
    return {{"Device_ID", device},
            {"TimeStamp", std::to_string(stamp)},
            {"Token", net::request_token(settings, device, stamp)}};
}

inline Pairs operator+(Pairs a, const Pairs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A base that the editor would save: five main items, a symbol, some pieces.
inline const char* kGoodBase = "M_1:412:910:1.50:*M_1:520:910:1.50:*M_5:700.25:905:1:*M_7:900:905:1.50:*"
                               "M_4:1200:900:1.50:*N_3:1400:902:-1:*B_4:1500:910:1:*F_2:1600:880:-1:*";
// Its level points: 5 + 5 + 2 + 4 + 5 + 5 = 26; its price: 500+500+300+1500+2000+1000+100+500 = 6400.
inline constexpr std::int64_t kGoodBaseLevel = 26;
inline constexpr std::int64_t kGoodBasePrice = 6400;

class TestServer {
public:
    explicit TestServer(Backend backend, server::OperationsOptions options = {}) : options_(std::move(options)) {
        // The server reads the time through this clock, which stands still
        // and which the tests move instead of waiting (on a loaded machine a
        // second of real time could pass between two calls); the signing
        // stamps keep the real time, well inside the window.
        if (!options_.clock) options_.clock = [shift = shift_, at = unix_now()] { return at + shift->load(); };
        if (backend == Backend::postgres) {
            PgCluster* cluster = PgCluster::shared();
            if (!cluster) return;
            db_target_ = cluster->fresh_database();
        } else {
            char tmpl[] = "/tmp/sortie-srv-XXXXXX";
            dir_ = mkdtemp(tmpl);
            db_target_ = dir_ + "/server.db";
        }
        start();
    }
    ~TestServer() {
        server_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    bool available() const { return !db_target_.empty(); }

    void start() {
        server::GameServerConfig c;
        c.db_target = db_target_;
        c.port = 0;
        c.threads = 4;
        c.operations = options_;
        server_ = std::make_unique<server::GameServer>(c);
        client_ = std::make_unique<HttpClient>(server_->port());
    }
    void restart() {
        client_.reset();
        server_.reset();
        start();
    }

    server::GameServer& server() { return *server_; }
    void advance_clock(std::int64_t seconds) { shift_->fetch_add(seconds); }
    server::Store& store() { return server_->store(); }
    HttpClient& http() { return *client_; }
    std::uint16_t port() const { return server_->port(); }

    HttpResponse get(const std::string& path, const Pairs& params) { return client_->get(target(path, params)); }
    // Asked as the game's HTTP client asks, offering its codings; the body
    // comes back inflated when the server sent it compressed.
    HttpResponse get_offering_gzip(const std::string& path, const Pairs& params) {
        HttpResponse r = client_->get(target(path, params), "Accept-Encoding: deflate, gzip, br, zstd\r\n");
        if (r.content_encoding == "gzip") {
            r.sent_bytes = r.body.size();
            r.body = gunzip(r.body);
        }
        return r;
    }

    // The reply's rows under `key`, failing the test when the envelope is
    // not exactly that one key holding a list.
    nlohmann::json rows(const HttpResponse& r, const std::string& key) {
        EXPECT_EQ(r.status, 200) << r.body;
        auto doc = nlohmann::json::parse(r.body, nullptr, false);
        EXPECT_TRUE(doc.is_object()) << r.body;
        if (!doc.is_object()) return nlohmann::json::array();
        EXPECT_EQ(doc.size(), 1u) << r.body;
        EXPECT_TRUE(doc.contains(key) && doc[key].is_array()) << "expected " << key << " in " << r.body;
        return doc.contains(key) ? doc[key] : nlohmann::json::array();
    }
    nlohmann::json call(const std::string& path, const Pairs& params, const std::string& key) {
        return rows(get(path, params), key);
    }

    // Registers a device and gives the account its first name through the
    // name backup page, as the game does.
    std::int64_t register_player(const std::string& device, const std::string& name = "") {
        auto r = call("/InsertDataAuto", {{"Device_ID", device}}, "resInsertDataAuto");
        const std::int64_t id = r.at(0).at("Return").get<std::int64_t>();
        if (!name.empty()) {
            std::string codes;
            for (unsigned char c : name) codes += std::to_string(c) + "-";
            auto res = client_->post(target("/backup/newupdate.php", {{"type", "set_name=" + codes}, {"dev", device}}), "", "");
            EXPECT_EQ(res.status, 200);
            EXPECT_EQ(res.body, "ok");
        }
        return id;
    }

    HttpResponse upload_base(const std::string& device, std::int64_t id, const std::string& city,
                             const std::string& coins = "10000", std::int64_t stamp = unix_now()) {
        nlohmann::json body = nlohmann::json::object();
        for (auto& [k, v] : signing(device, stamp)) body[k] = v;
        body["UserId"] = std::to_string(id);
        body["CityInfo"] = city;
        body["LevelCity"] = "999";
        body["Coins"] = coins;
        return client_->post("/UpdateCityInfo", body.dump());
    }

private:
    std::shared_ptr<std::atomic<std::int64_t>> shift_ = std::make_shared<std::atomic<std::int64_t>>(0);
    server::OperationsOptions options_;
    std::string dir_, db_target_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace sortie::test
