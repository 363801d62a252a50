/*
 * Resolves host names, tests whether a TCP port answers, and reports whether a network interface
 * is up. A fake version answers from preset fields; the system version runs each blocking lookup
 * or connection on a detached thread and waits for it only up to a timeout. Answers are cached per
 * host, or per host and port, in a State that the threads share with the object. Its mutex guards
 * both maps, and the in_flight flag keeps a second thread from starting for the same key.
 */
#include "engine/network.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sortie {

// ---------------------------------------------------------------- fake

std::string FakeNetwork::resolve(const std::string& host) {
    ++resolve_calls_;
    if (offline_) return {};
    auto it = addresses_.find(host);
    return it != addresses_.end() ? it->second : default_;
}

// With reachable_ false the resolve() call is skipped, so resolve_calls_ does not grow.
bool FakeNetwork::reachable(const std::string& host, int) { return reachable_ && !resolve(host).empty(); }

void FakeNetwork::set_online(bool online) {
    offline_ = !online;
    connected_ = online;
}

// ---------------------------------------------------------------- system

namespace {

using SteadyClock = std::chrono::steady_clock;

// Takes the first address of each family and prefers IPv4; IPv6 is returned only when there is no
// IPv4. Failure gives an empty string.
std::string lookup(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) return {};
    std::string v4, v6;
    for (addrinfo* a = res; a; a = a->ai_next) {
        char buf[INET6_ADDRSTRLEN] = {};
        if (a->ai_family == AF_INET && v4.empty()) {
            auto* sin = reinterpret_cast<sockaddr_in*>(a->ai_addr);
            if (::inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) v4 = buf;
        } else if (a->ai_family == AF_INET6 && v6.empty()) {
            auto* sin6 = reinterpret_cast<sockaddr_in6*>(a->ai_addr);
            if (::inet_ntop(AF_INET6, &sin6->sin6_addr, buf, sizeof buf)) v6 = buf;
        }
    }
    ::freeaddrinfo(res);
    return v4.empty() ? v6 : v4;
}

// A host on this machine answers whatever the network interfaces do: the
// game server of a machine without internet lives on loopback.
bool on_this_machine(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr a{};
    return ::inet_pton(AF_INET, host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

// Opens and closes a TCP connection to host:port within `timeout`.
bool can_connect(const std::string& host, int port, std::chrono::milliseconds timeout) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &res) != 0 || !res) return false;
    bool ok = false;
    for (addrinfo* a = res; a && !ok; a = a->ai_next) {
        // Non-blocking, so connect() returns at once and poll() below can bound the wait.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, static_cast<int>(timeout.count())) == 1) {
                int err = 0;
                socklen_t len = sizeof err;
                // The socket also turns writable when the connection fails; SO_ERROR tells the two
                // apart.
                ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        ::close(fd);
    }
    ::freeaddrinfo(res);
    return ok;
}

}  // namespace

// Held by shared_ptr from the object and from each worker thread, so it lives until the last of
// them is done.
struct SystemNetwork::State {
    struct Entry {
        std::string address;
        SteadyClock::time_point when{};
        bool has_answer = false;
        bool in_flight = false;
    };
    Options options;
    std::mutex mu;
    std::condition_variable done;
    std::map<std::string, Entry> entries;
    std::map<std::string, Entry> reach;  // by "host:port"; address "1" when reachable
};

SystemNetwork::SystemNetwork() : SystemNetwork(Options{}) {}
SystemNetwork::SystemNetwork(Options options) : state_(std::make_shared<State>()) {
    state_->options = options;
}
// Lookups still running hold the state themselves and finish on their own.
SystemNetwork::~SystemNetwork() = default;

// Returns the address, or an empty string if the host is unknown, offline or not answered in time.
// While a lookup for the host is running, other calls get an empty string at once.
std::string SystemNetwork::resolve(const std::string& host) {
    if (host.empty()) return {};
    // A lost connection shows at once, whatever the cache holds.
    if (!connected() && !on_this_machine(host)) return {};

    std::unique_lock lock(state_->mu);
    auto& e = state_->entries[host];
    const auto now = SteadyClock::now();
    if (e.in_flight) return {};  // an earlier lookup hangs: do not hang with it
    // A failed lookup is cached as well: its empty address is returned until cache_ttl has passed.
    if (e.has_answer && now - e.when < state_->options.cache_ttl) return e.address;

    e.in_flight = true;
    // The worker holds the state, not this object, so it may outlive us.
    std::thread([st = state_, host] {
        // The slow lookup runs without the mutex, which is taken only to store the result.
        std::string address = lookup(host);
        std::lock_guard g(st->mu);
        auto& entry = st->entries[host];
        entry.address = std::move(address);
        entry.when = SteadyClock::now();
        entry.has_answer = true;
        entry.in_flight = false;
        st->done.notify_all();
    }).detach();

    const auto deadline = now + state_->options.timeout;
    // Waiting releases the mutex, so the worker can store its answer. All hosts share one
    // condition variable, hence the check of this host's own flag.
    state_->done.wait_until(lock, deadline, [&] { return !state_->entries[host].in_flight; });
    auto& after = state_->entries[host];
    // The caller gives up here but the worker goes on, and its answer fills the cache for a later
    // call.
    if (after.in_flight) return {};
    return after.address;
}

// Works like resolve(), except that an expired answer is still returned while a new check runs. A
// server that went down can therefore read as reachable for one more call or longer.
bool SystemNetwork::reachable(const std::string& host, int port) {
    if (host.empty() || port <= 0 || port > 65535) return false;
    if (!connected() && !on_this_machine(host)) return false;
    const std::string key = host + ":" + std::to_string(port);
    std::unique_lock lock(state_->mu);
    auto& e = state_->reach[key];
    const auto now = SteadyClock::now();
    if (e.in_flight) return e.has_answer && e.address == "1";  // the last answer stands meanwhile
    if (e.has_answer && now - e.when < state_->options.cache_ttl) return e.address == "1";

    e.in_flight = true;
    std::thread([st = state_, host, port, key] {
        const bool ok = can_connect(host, port, st->options.timeout);
        std::lock_guard g(st->mu);
        auto& entry = st->reach[key];
        entry.address = ok ? "1" : "";
        entry.when = SteadyClock::now();
        entry.has_answer = true;
        entry.in_flight = false;
        st->done.notify_all();
    }).detach();
    // The first answer is waited for (bounded); later ones are not.
    if (e.has_answer) return e.address == "1";
    const auto deadline = now + state_->options.timeout;
    state_->done.wait_until(lock, deadline, [&] { return !state_->reach[key].in_flight; });
    auto& after = state_->reach[key];
    // If the first check timed out, has_answer is still false and the host counts as unreachable
    // for now.
    return after.has_answer && after.address == "1";
}

// True when some interface other than loopback is up, running and has an IPv4 or IPv6 address. It
// sends nothing, so it does not prove that the internet can be reached.
bool SystemNetwork::connected() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs() may list an interface without an address.
        if (!a->ifa_addr) continue;
        const int fam = a->ifa_addr->sa_family;
        if (fam != AF_INET && fam != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) up = true;
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace sortie
