#pragma once
// The running game server: the database, the protocol and the HTTP listener
// on an asio thread pool. Tests and the benchmark start it in-process on an
// ephemeral loopback port; the command line starts it for real.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "net/net_settings.hpp"
#include "server/db.hpp"
#include "server/operations.hpp"
#include "server/rank_board.hpp"
#include "server/store.hpp"

namespace sortie::server {

struct GameServerConfig {
    std::string db_target;  // SQLite file path or PostgreSQL connection string
    net::NetSettings net = net::default_net_settings();
    std::string bind = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port
    std::size_t threads = 0;  // 0: one per core
    // Open connections at most; 0: as many as the descriptor limit leaves
    // room for beside the database's own. At the cap the connection longest
    // without a request is closed, and new connections wait in the listen
    // queue until it has gone.
    std::size_t max_connections = 0;
    // Open connections one peer address may hold; past it the one longest
    // without a request is closed. 0: no cap of its own.
    std::size_t max_connections_per_address = 256;
    // How long a connection may take to send its first request, and stay
    // open without one between two requests.
    std::chrono::milliseconds idle_limit{5000};
    OperationsOptions operations;
};

class GameServer {
public:
    explicit GameServer(GameServerConfig config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::size_t max_connections() const { return max_connections_; }
    RankBoard& ranks() { return *ranks_; }
    Store& store() { return *store_; }
    Operations& operations() { return *ops_; }
    void stop();

private:
    struct Http;
    std::unique_ptr<Database> db_;
    std::unique_ptr<RankBoard> ranks_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Operations> ops_;
    std::unique_ptr<Http> http_;
    std::uint16_t port_ = 0;
    std::size_t max_connections_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread upkeep_;
};

// Raises the soft limit on open descriptors to the hard limit, so that the
// server can hold as many connections as the system lets it.
void raise_descriptor_limit();

}  // namespace sortie::server
