#pragma once
// The running game server: the database, the protocol and the HTTP listener
// on an asio thread pool. Tests and the benchmark start it in-process on an
// ephemeral loopback port; the command line starts it for real.

#include <cstdint>
#include <memory>
#include <string>

#include "net/net_settings.hpp"
#include "server/db.hpp"
#include "server/operations.hpp"
#include "server/store.hpp"

namespace sortie::server {

struct GameServerConfig {
    std::string db_target;  // SQLite file path or PostgreSQL connection string
    net::NetSettings net = net::default_net_settings();
    std::string bind = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port
    std::size_t threads = 0;  // 0: one per core
    OperationsOptions operations;
};

class GameServer {
public:
    explicit GameServer(GameServerConfig config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::uint16_t port() const { return port_; }
    Store& store() { return *store_; }
    void stop();

private:
    struct Http;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Operations> ops_;
    std::unique_ptr<Http> http_;
    std::uint16_t port_ = 0;
};

}  // namespace sortie::server
