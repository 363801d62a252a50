// Name resolution and the device's own report of a network connection.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace sortie {

class Network {
public:
    virtual ~Network() = default;
    // The host's address as text ("93.184.216.34"), or "" when it does not
    // resolve. An IPv4 address is preferred, since the game calls a host
    // reachable when the answer holds a ".".
    virtual std::string resolve(const std::string& host) = 0;
    // True while some interface other than loopback is up.
    virtual bool connected() = 0;
    // True when a TCP connection to host:port can be opened now: the game
    // server is up and the way to it is open. The plain network answers by
    // resolution alone.
    virtual bool reachable(const std::string& host, int /*port*/) { return !resolve(host).empty(); }
};

// The system resolver, bounded in time so a dead network cannot hold a
// frame for long, and cached briefly because some rooms probe every frame.
class SystemNetwork : public Network {
public:
    struct Options {
        std::chrono::milliseconds timeout{2000};    // longest a resolve() waits
        std::chrono::milliseconds cache_ttl{1000};  // an answer is reused this long; 0 = never
    };
    SystemNetwork();
    explicit SystemNetwork(Options options);
    ~SystemNetwork() override;

    // With no interface up, answers "" at once, except for a loopback host
    // ("localhost", 127.x.x.x, "::1"), which still resolves. A lookup still hanging
    // from an earlier call that timed out is not waited for again: "" until
    // it finishes.
    std::string resolve(const std::string& host) override;
    bool connected() override;
    // A connection attempt bounded by `timeout`, its answer reused for
    // `cache_ttl`; while a later attempt runs, the last answer stands.
    bool reachable(const std::string& host, int port) override;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// For tests: answers what it is told.
class FakeNetwork : public Network {
public:
    std::string resolve(const std::string& host) override;
    bool connected() override { return connected_; }
    bool reachable(const std::string& host, int port) override;
    // The game server stopped (or started again): connections fail.
    void set_reachable(bool r) { reachable_ = r; }

    // The answer for one host; hosts not set get the default answer.
    void set_address(const std::string& host, std::string address) { addresses_[host] = std::move(address); }
    void set_default_address(std::string address) { default_ = std::move(address); }
    void set_connected(bool c) { connected_ = c; }
    // Offline: nothing resolves and no interface is up.
    void set_online(bool online);
    int resolve_calls() const { return resolve_calls_; }

private:
    std::map<std::string, std::string> addresses_;
    std::string default_ = "127.0.0.2";
    bool connected_ = true;
    bool offline_ = false;
    bool reachable_ = true;
    int resolve_calls_ = 0;
};

}  // namespace sortie
