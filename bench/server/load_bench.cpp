// Drives the game server over loopback with many keep-alive connections and
// compares it with a bare RESTinio handler that returns a fixed reply.
//
//   sortie-server-bench [--seconds N] [--connections 64,256] [--client-threads N]
//                       [--server-threads N] [--db PATH|CONNINFO] [--rounds N] [--rows all|100000]
//                       [--only TEXT[|TEXT...]] [--pin] [--identity]
//
// Scenarios over 10,000 named accounts: a bare fixed reply; registrations
// ("InsertDataAuto", a new device each time); "GetData"; "Ranking";
// "UpdateCityInfo". Then, grown to 100,000 accounts: the bare reply, "GetData"
// again and the three rankings, asked by callers from the top and from the
// bottom of each, measured in turns (--rounds slices of each, medians).
// Prints one Markdown table.

#include <nlohmann/json.hpp>
#include <pthread.h>
#include <restinio/all.hpp>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/net_settings.hpp"
#include "net/request_token.hpp"
#include "server/game_server.hpp"
#include "server/text_rules.hpp"

namespace asio = restinio::asio_ns;
using namespace sortie;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kAccounts = 10000;
constexpr int kManyAccounts = 100000;
constexpr int kCallers = 100;  // the top and the bottom callers of a ranking

const server::Statement kSeedAccount{
    "INSERT INTO accounts (device_id, name, name_key, rival_code, score, jet_id, avatar_id, minutes, stars, coins, "
    "defense_medals, courage_medals, created_at) VALUES (?, ?, ?, ?, ?, 1, 1, 1, 1, 1000, ?, ?, 0) RETURNING id"};

std::int64_t score_of(int i) { return (static_cast<std::int64_t>(i) * 7919) % 100000; }
std::int64_t defense_of(int i) { return i < kAccounts ? 0 : (static_cast<std::int64_t>(i) * 37) % 500; }
std::int64_t courage_of(int i) { return i < kAccounts ? 0 : (static_cast<std::int64_t>(i) * 53) % 300; }
const char* kBase = "M_1:412:910:1.50:*M_1:520:910:1.50:*M_5:700.25:905:1:*M_7:900:905:1.50:*"
                    "M_4:1200:900:1.50:*N_3:1400:902:-1:*B_4:1500:910:1:*F_2:1600:880:-1:*";

std::string device_of(int i) { return "bench-device-" + std::to_string(i); }

std::string signing(const net::NetSettings& s, const std::string& device) {
    const std::int64_t stamp = static_cast<std::int64_t>(std::time(nullptr));
    return "Device_ID=" + device + "&TimeStamp=" + std::to_string(stamp) + "&Token=" + net::request_token(s, device, stamp);
}

// The codings the game's HTTP client offers (libcurl's own list), sent by
// every row so that each is asked as the game asks it; --identity leaves
// the header out, for the answers of a client that takes no compression.
std::string g_accept = "Accept-Encoding: deflate, gzip, br, zstd\r\n";

std::string get_request(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + g_accept + "\r\n";
}

std::string post_request(const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + g_accept +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Makes the request for the n-th call on connection c.
using RequestMaker = std::function<std::string(int c, std::uint64_t n)>;

struct Result {
    double rps = 0, p50_ms = 0, p99_ms = 0;
    double cpu_us = 0;  // processor time of the whole process (server and client) per request
    double server_cpu_us = 0;  // the same without the load client's threads
    std::uint64_t done = 0, errors = 0;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::io_context& io, std::uint16_t port, int index, const RequestMaker& make,
               const std::atomic<bool>& stop, std::vector<std::uint32_t>& latencies, std::uint64_t& errors)
        : socket_(io), port_(port), index_(index), make_(make), stop_(stop), latencies_(latencies), errors_(errors) {}

    void start() {
        socket_.connect({asio::ip::make_address("127.0.0.1"), port_});
        socket_.set_option(asio::ip::tcp::no_delay(true));
        next();
    }

private:
    void next() {
        if (stop_) return;
        request_ = make_(index_, sent_++);
        began_ = Clock::now();
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(request_), [self](std::error_code ec, std::size_t) {
            if (ec) return;
            self->read_head();
        });
    }

    void read_head() {
        auto self = shared_from_this();
        asio::async_read_until(socket_, buffer_, "\r\n\r\n", [self](std::error_code ec, std::size_t head) {
            if (ec) return;
            std::string h(asio::buffers_begin(self->buffer_.data()), asio::buffers_begin(self->buffer_.data()) + head);
            self->buffer_.consume(head);
            const bool ok = h.compare(9, 3, "200") == 0;
            std::size_t length = 0;
            for (const char* key : {"Content-Length: ", "content-length: "}) {
                auto p = h.find(key);
                if (p != std::string::npos) length = std::stoul(h.substr(p + 16));
            }
            self->read_body(length, ok);
        });
    }

    void read_body(std::size_t length, bool ok) {
        auto self = shared_from_this();
        const std::size_t have = buffer_.size();
        auto finish = [self, length, ok](std::error_code ec, std::size_t) {
            if (ec) return;
            self->buffer_.consume(length);
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - self->began_).count();
            self->latencies_.push_back(static_cast<std::uint32_t>(us));
            if (!ok) ++self->errors_;
            self->next();
        };
        if (have >= length) finish({}, 0);
        else asio::async_read(socket_, buffer_, asio::transfer_exactly(length - have), finish);
    }

    asio::ip::tcp::socket socket_;
    std::uint16_t port_;
    int index_;
    const RequestMaker& make_;
    const std::atomic<bool>& stop_;
    std::vector<std::uint32_t>& latencies_;
    std::uint64_t& errors_;
    asio::streambuf buffer_;
    std::string request_;
    std::uint64_t sent_ = 0;
    Clock::time_point began_;
};

double cpu_seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double process_cpu_seconds() { return cpu_seconds(CLOCK_PROCESS_CPUTIME_ID); }
// A client thread's whole time: each drive starts threads of its own.
double thread_cpu_seconds() { return cpu_seconds(CLOCK_THREAD_CPUTIME_ID); }

// With --pin the load client runs on cores of its own, the last ones, and
// the servers on the others, so that the client's threads never take a
// server thread's core.
struct Cores {
    bool pin = false;
    cpu_set_t client{}, server{};
};
Cores g_cores;

void pin_this_thread(const cpu_set_t& set) {
    if (g_cores.pin) sched_setaffinity(0, sizeof set, &set);
}

Result drive(std::uint16_t port, int connections, int client_threads, double seconds, const RequestMaker& make) {
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<asio::io_context>> ios;
    std::vector<std::vector<std::uint32_t>> latencies(client_threads);
    std::vector<std::uint64_t> errors(client_threads, 0);
    for (int t = 0; t < client_threads; ++t) ios.push_back(std::make_unique<asio::io_context>());
    for (int c = 0; c < connections; ++c) {
        const int t = c % client_threads;
        auto conn = std::make_shared<Connection>(*ios[t], port, c, make, stop, latencies[t], errors[t]);
        conn->start();
    }
    const auto began = Clock::now();
    const double cpu_began = process_cpu_seconds();
    std::vector<std::thread> threads;
    std::vector<double> client_cpu(client_threads, 0.0);
    for (int t = 0; t < client_threads; ++t)
        threads.emplace_back([&, t] {
            // Named, so that a profile tells the client's share from the servers'.
            pthread_setname_np(pthread_self(), "bench-client");
            pin_this_thread(g_cores.client);
            ios[t]->run();
            client_cpu[t] = thread_cpu_seconds();
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));  // the measuring window
    stop = true;
    for (auto& io : ios) io->stop();
    for (auto& th : threads) th.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
    const double cpu = process_cpu_seconds() - cpu_began;

    std::vector<std::uint32_t> all;
    Result r;
    for (int t = 0; t < client_threads; ++t) {
        all.insert(all.end(), latencies[t].begin(), latencies[t].end());
        r.errors += errors[t];
    }
    r.done = all.size();
    r.rps = static_cast<double>(all.size()) / elapsed;
    double client = 0;
    for (double c : client_cpu) client += c;
    if (!all.empty()) r.cpu_us = cpu * 1e6 / static_cast<double>(all.size());
    if (!all.empty()) r.server_cpu_us = std::max(0.0, cpu - client) * 1e6 / static_cast<double>(all.size());
    if (!all.empty()) {
        std::sort(all.begin(), all.end());
        r.p50_ms = all[all.size() / 2] / 1000.0;
        r.p99_ms = all[std::min(all.size() - 1, all.size() * 99 / 100)] / 1000.0;
    }
    return r;
}

std::vector<int> parse_list(const std::string& s) {
    std::vector<int> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(std::stoi(item));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    std::vector<int> connection_counts{64, 256};
    int client_threads = 4;
    std::size_t server_threads = 0;
    std::string db;
    int rounds = 5;
    bool first_rows = true;
    // The 100,000-account rows whose names hold one of these texts ("|"
    // between them), for a profile of one or a quick comparison of a few.
    std::vector<std::string> only;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--pin") {
            g_cores.pin = true;
            --i;
            continue;
        }
        if (a == "--identity") {
            g_accept.clear();
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "option " << a << " needs a value\n";
            return 2;
        }
        const std::string v = argv[i + 1];
        if (a == "--seconds") seconds = std::stod(v);
        else if (a == "--connections") connection_counts = parse_list(v);
        else if (a == "--client-threads") client_threads = std::stoi(v);
        else if (a == "--server-threads") server_threads = static_cast<std::size_t>(std::stoul(v));
        else if (a == "--db") db = v;
        else if (a == "--rounds") rounds = std::max(1, std::stoi(v));
        else if (a == "--rows") first_rows = v != "100000";
        else if (a == "--only") {
            std::stringstream ss(v);
            for (std::string t; std::getline(ss, t, '|');) only.push_back(t);
            first_rows = false;
        }
        else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The servers take the cores the client leaves. Fewer server threads
    // (half the cores, a third) gave no steadier tail on a shared machine:
    // with other jobs running, a process's share of the processors grows
    // with its runnable threads, and a smaller pool only got less of them.
    if (!server_threads) server_threads = std::max(1u, cores - static_cast<unsigned>(client_threads));
    if (g_cores.pin) {
        // Threads take their maker's cores: the servers' pools, started
        // below by this thread, run on the server cores.
        CPU_ZERO(&g_cores.client);
        CPU_ZERO(&g_cores.server);
        const unsigned client_cores = std::min<unsigned>(static_cast<unsigned>(client_threads), cores - 1);
        for (unsigned c = 0; c < cores; ++c) CPU_SET(c, c >= cores - client_cores ? &g_cores.client : &g_cores.server);
        pin_this_thread(g_cores.server);
    }

    std::filesystem::path dir;
    if (db.empty()) {
        char tmpl[] = "/tmp/sortie-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        db = (dir / "server.db").string();
    }

    // The bare handler: a fixed reply of the size a "GetData" answer has.
    const std::string fixed =
        R"({"resGetData":[{"Coins":5000,"JetID":3,"Name":"Pilot42","Score":12345,"Stars":77,"UserId":100042}]})";
    // And one the size of a ranking answer: a hundred rows and the caller's.
    std::string fixed_large = R"({"resRanking":[)";
    for (int i = 0; i < 100; ++i)
        fixed_large += R"({"Name":"Pilot)" + std::to_string(10000 + i) +
                       R"(","JetID":1,"Score":99990,"Minutes":1,"AvatarID":1,"DefenseMedal":0,"CourageMedal":0},)";
    fixed_large += R"({"Score":1234,"Name":"Pilot42","MyRank":54321}]})";
    std::uint16_t bare_port = 0;
    auto bare = restinio::run_async<restinio::default_traits_t>(
        restinio::own_io_context(),
        restinio::server_settings_t<restinio::default_traits_t>{}
            .address("127.0.0.1")
            .port(0)
            .acceptor_post_bind_hook([&bare_port](asio::ip::tcp::acceptor& a) { bare_port = a.local_endpoint().port(); })
            .request_handler([&fixed, &fixed_large](restinio::request_handle_t req) {
                const bool large = req->header().path() == "/fixed-large";
                req->create_response().append_header(restinio::http_field::content_type, "application/json")
                    .set_body(large ? fixed_large : fixed).done();
                return restinio::request_accepted();
            }),
        server_threads);

    server::GameServerConfig config;
    config.db_target = db;
    config.threads = server_threads;
    config.operations.registrations_per_minute = 0;
    server::GameServer game(config);
    const net::NetSettings& settings = config.net;

    std::cerr << "seeding " << kAccounts << " accounts..." << std::flush;
    const auto seed_began = Clock::now();
    std::vector<std::int64_t> ids(kAccounts);
    {
        std::vector<std::thread> seeders;
        const int parts = 8;
        for (int part = 0; part < parts; ++part)
            seeders.emplace_back([&, part] {
                for (int i = part; i < kAccounts; i += parts) {
                    auto reg = game.store().register_device(device_of(i), true, 0);
                    ids[i] = *reg.id;
                    game.store().set_first_name(device_of(i), "Pilot" + std::to_string(i));
                    game.store().update_stats(ids[i], {1000 + i, i % 11, score_of(i), i % 70, i % 19, i % 700});
                }
            });
        for (auto& t : seeders) t.join();
    }
    std::cerr << " done in " << std::chrono::duration<double>(Clock::now() - seed_began).count() << " s\n";

    // Each device's signing values, made once: the client's own work per
    // request is then the same for every row, the bare reply's included, and
    // the rows compare the servers alone.
    std::vector<std::string> signed_as(kManyAccounts);
    for (int i = 0; i < kManyAccounts; ++i) signed_as[i] = signing(settings, device_of(i));

    std::atomic<std::uint64_t> fresh{0};
    const std::vector<std::pair<std::string, RequestMaker>> scenarios = {
        {"bare RESTinio, fixed reply", [&](int, std::uint64_t) { return get_request("/fixed"); }},
        {"InsertDataAuto (new device)",
         [&](int, std::uint64_t) { return get_request("/InsertDataAuto?Device_ID=bench-new-" + std::to_string(fresh++)); }},
        {"GetData",
         [&](int c, std::uint64_t n) {
             return get_request("/GetData?" + signed_as[static_cast<std::size_t>((c * 131 + n * 17) % kAccounts)]);
         }},
        {"Ranking (10,000 accounts)",
         [&](int c, std::uint64_t n) {
             const int i = static_cast<int>((c * 131 + n * 17) % kAccounts);
             return get_request("/Ranking?UserId=" + std::to_string(ids[i]) + "&" + signed_as[i]);
         }},
        {"UpdateCityInfo",
         [&](int c, std::uint64_t n) {
             const int i = static_cast<int>((c * 131 + n * 17) % kAccounts);
             const std::int64_t stamp = static_cast<std::int64_t>(std::time(nullptr));
             nlohmann::json body{{"Device_ID", device_of(i)},
                                 {"TimeStamp", std::to_string(stamp)},
                                 {"Token", net::request_token(settings, device_of(i), stamp)},
                                 {"UserId", std::to_string(ids[i])},
                                 {"CityInfo", kBase},
                                 {"LevelCity", "26"},
                                 {"Coins", "20000"}};
             return post_request("/UpdateCityInfo", body.dump());
         }},
    };

    std::printf("| scenario | connections | requests/s | p50 latency (ms) | p99 latency (ms) | CPU us/request | non-200 | "
                "server CPU us/request |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    auto run_rows = [&](const std::vector<std::pair<std::string, RequestMaker>>& rows) {
        for (int conns : connection_counts) {
            for (const auto& [name, make] : rows) {
                const std::uint16_t port = name.rfind("bare", 0) == 0 ? bare_port : game.port();
                const Result r = drive(port, conns, client_threads, seconds, make);
                std::printf("| %s | %d | %.0f | %.2f | %.2f | %.1f | %llu | %.1f |\n", name.c_str(), conns, r.rps,
                            r.p50_ms, r.p99_ms, r.cpu_us, static_cast<unsigned long long>(r.errors), r.server_cpu_us);
                std::fflush(stdout);
            }
        }
    };
    if (first_rows) run_rows(scenarios);

    // Rows measured in turns: each row runs for a slice of its time, round
    // after round, and the medians of its slices are printed. A machine whose
    // load comes and goes then weighs on every row alike, so their ratios
    // hold within the run.
    auto run_in_turns = [&](const std::vector<std::pair<std::string, RequestMaker>>& rows) {
        for (int conns : connection_counts) {
            std::vector<std::vector<Result>> slices(rows.size());
            for (int round = 0; round < rounds; ++round)
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const std::uint16_t port = rows[i].first.rfind("bare", 0) == 0 ? bare_port : game.port();
                    slices[i].push_back(drive(port, conns, client_threads, seconds / rounds, rows[i].second));
                }
            for (std::size_t i = 0; i < rows.size(); ++i) {
                auto median = [&](double Result::*field) {
                    std::vector<double> v;
                    for (const Result& r : slices[i]) v.push_back(r.*field);
                    std::sort(v.begin(), v.end());
                    return v[v.size() / 2];
                };
                std::uint64_t errors = 0;
                for (const Result& r : slices[i]) errors += r.errors;
                std::printf("| %s | %d | %.0f | %.2f | %.2f | %.1f | %llu | %.1f |\n", rows[i].first.c_str(), conns,
                            median(&Result::rps), median(&Result::p50_ms), median(&Result::p99_ms),
                            median(&Result::cpu_us), static_cast<unsigned long long>(errors),
                            median(&Result::server_cpu_us));
                std::fflush(stdout);
            }
        }
    };

    std::cerr << "growing to " << kManyAccounts << " accounts..." << std::flush;
    const auto grow_began = Clock::now();
    ids.resize(kManyAccounts);
    for (int part = kAccounts; part < kManyAccounts; part += 5000)
        game.store().db().transact(true, [&](server::Connection& c) {
            for (int i = part; i < std::min(part + 5000, kManyAccounts); ++i) {
                const std::string name = "Pilot" + std::to_string(i);
                ids[i] = c.query(kSeedAccount, {device_of(i), name, server::name_key(name), "bench" + std::to_string(i),
                                                score_of(i), defense_of(i), courage_of(i)})
                             .at(0)
                             .i64(0);
            }
        });
    game.ranks().refresh();
    std::cerr << " done in " << std::chrono::duration<double>(Clock::now() - grow_began).count() << " s\n";

    // Each ranking's order, best first, ties to the older account.
    auto order_by = [&](std::int64_t (*value)(int)) {
        std::vector<int> order(kManyAccounts);
        for (int i = 0; i < kManyAccounts; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return value(a) != value(b) ? value(a) > value(b) : ids[a] < ids[b];
        });
        return order;
    };
    struct RankingRow {
        const char* label;
        const char* path;
        std::vector<int> order;
    };
    const std::vector<RankingRow> rankings = {{"Ranking", "/Ranking", order_by(score_of)},
                                              {"DefenseRanking", "/DefenseRanking", order_by(defense_of)},
                                              {"CourageRanking", "/CourageRanking", order_by(courage_of)}};
    // The bare reply again, right beside the rows it is compared with, so
    // that a ratio is taken within one stretch of the machine's load.
    std::vector<std::pair<std::string, RequestMaker>> deep = {
        {"bare RESTinio, fixed reply (beside the 100,000 rows)", [&](int, std::uint64_t) { return get_request("/fixed"); }},
        {"bare RESTinio, fixed reply of a ranking's size", [&](int, std::uint64_t) { return get_request("/fixed-large"); }},
        {"GetData (100,000 accounts)", [&](int c, std::uint64_t n) {
             return get_request("/GetData?" + signed_as[static_cast<std::size_t>((c * 131 + n * 17) % kManyAccounts)]);
         }}};
    for (const RankingRow& r : rankings)
        for (const bool top : {true, false}) {
            const std::vector<int>* order = &r.order;
            const char* path = r.path;
            deep.emplace_back(std::string(r.label) + (top ? ", top caller" : ", bottom caller") + " (100,000 accounts)",
                              [&, order, path, top](int c, std::uint64_t n) {
                                  const auto k = static_cast<std::size_t>((c * 131 + n * 17) % kCallers);
                                  const int i = (*order)[top ? k : order->size() - 1 - k];
                                  return get_request(std::string(path) + "?UserId=" + std::to_string(ids[i]) + "&" +
                                                     signed_as[i]);
                              });
        }
    if (!only.empty())
        deep.erase(std::remove_if(deep.begin(), deep.end(),
                                  [&](const auto& row) {
                                      return std::none_of(only.begin(), only.end(), [&](const std::string& t) {
                                          return row.first.find(t) != std::string::npos;
                                      });
                                  }),
                   deep.end());
    run_in_turns(deep);

    bare->stop();
    bare->wait();
    game.stop();
    if (!dir.empty()) std::filesystem::remove_all(dir);
    return 0;
}
