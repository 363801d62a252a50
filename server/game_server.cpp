#include "server/game_server.hpp"

#include <restinio/all.hpp>
#include <sys/resource.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/gzip_answer.hpp"
#include "server/log.hpp"

namespace sortie::server {

// RESTinio's defaults with a connection-count limiter.
struct ServerTraits : restinio::default_traits_t {
    static constexpr bool use_connection_count_limiter = true;
};

}  // namespace sortie::server

// A connection's peer as a short key: the address's bytes and the port's,
// which for IPv4 fit a string's own buffer, so that looking a connection up
// at each request costs no allocation and no formatting.
namespace sortie::server {
namespace {

std::string peer_key(const restinio::asio_ns::ip::tcp::endpoint& ep) {
    std::string key;
    const auto add = [&key](const auto& bytes) { key.append(reinterpret_cast<const char*>(bytes.data()), bytes.size()); };
    if (ep.address().is_v4()) add(ep.address().to_v4().to_bytes());
    else add(ep.address().to_v6().to_bytes());
    key.push_back(static_cast<char>(ep.port() >> 8));
    key.push_back(static_cast<char>(ep.port() & 0xff));
    return key;
}

// The address as text, as the system writes it. The system's own writer
// formats an IPv4 address through printf, which at every request costs more
// than the rest of the request's bookkeeping together.
std::string address_text(const restinio::asio_ns::ip::address& address) {
    if (!address.is_v4()) return address.to_string();
    std::string out;
    out.reserve(15);
    bool first = true;
    for (const unsigned char b : address.to_v4().to_bytes()) {
        if (!first) out.push_back('.');
        first = false;
        if (b >= 100) out.push_back(static_cast<char>('0' + b / 100));
        if (b >= 10) out.push_back(static_cast<char>('0' + b / 10 % 10));
        out.push_back(static_cast<char>('0' + b % 10));
    }
    return out;
}

}  // namespace
}  // namespace sortie::server

// The open connections by peer, each with the time of its last request. A
// flood of idle or half-sent connections must not hold the server's slots:
// at the cap the connection longest without a request is closed, and so is
// the oldest of an address that holds more than its share.
namespace sortie::server {

class ConnectionBook {
public:
    struct Entry {
        int fd = -1;
        std::string address;
        std::string key;  // the connection's peer (peer_key)
        std::atomic<std::int64_t> last{0};  // steady nanoseconds of the last request, or of the accept
        bool closing = false;
    };

    void set_per_address(std::size_t most) { per_address_ = most; }

    std::shared_ptr<Entry> open(int fd, const std::string& address, std::string key) {
        auto e = std::make_shared<Entry>();
        e->fd = fd;
        e->address = address;
        e->key = std::move(key);
        e->last = now();
        std::shared_ptr<Entry> oldest;
        {
            std::lock_guard lock(mutex_);
            // A descriptor number comes back once its connection is gone.
            if (auto it = by_fd_.find(fd); it != by_fd_.end()) forget(it->second);
            by_fd_[fd] = e;
            auto& mine = by_address_[address];
            mine.push_back(e);
            if (per_address_ && mine.size() > per_address_) oldest = pick(mine, e.get());
        }
        {
            Shard& sh = shard(e->key);
            std::lock_guard lock(sh.mutex);
            sh.entries[e->key] = e;
        }
        if (oldest) close(*oldest);
        return e;
    }

    void gone(const std::shared_ptr<Entry>& e) {
        {
            Shard& sh = shard(e->key);
            std::lock_guard lock(sh.mutex);
            auto it = sh.entries.find(e->key);
            if (it != sh.entries.end() && it->second == e) sh.entries.erase(it);
        }
        std::lock_guard lock(mutex_);
        forget(e);
    }

    // A request has come on the connection from this peer.
    void touched(const std::string& key) {
        Shard& sh = shard(key);
        std::lock_guard lock(sh.mutex);
        if (auto it = sh.entries.find(key); it != sh.entries.end()) it->second->last.store(now(), std::memory_order_relaxed);
    }

    // Closes the connection longest without a request; false when none is open.
    bool close_oldest() {
        std::shared_ptr<Entry> oldest;
        {
            std::lock_guard lock(mutex_);
            std::int64_t best = INT64_MAX;
            for (const auto& [fd, e] : by_fd_) {
                const std::int64_t t = e->last.load(std::memory_order_relaxed);
                if (!e->closing && t < best) best = t, oldest = e;
            }
            if (oldest) oldest->closing = true;
        }
        if (!oldest) return false;
        close(*oldest);
        return true;
    }

private:
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, std::shared_ptr<Entry>> entries;
    };

    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    Shard& shard(const std::string& key) { return shards_[std::hash<std::string>{}(key) % kShards]; }

    // With `mutex_` held.
    std::shared_ptr<Entry> pick(std::vector<std::shared_ptr<Entry>>& list, const Entry* spare) {
        std::shared_ptr<Entry> oldest;
        std::int64_t best = INT64_MAX;
        for (const auto& e : list) {
            const std::int64_t t = e->last.load(std::memory_order_relaxed);
            if (e.get() != spare && !e->closing && t < best) best = t, oldest = e;
        }
        if (oldest) oldest->closing = true;
        return oldest;
    }
    void forget(const std::shared_ptr<Entry>& e) {
        if (auto it = by_fd_.find(e->fd); it != by_fd_.end() && it->second == e) by_fd_.erase(it);
        if (auto it = by_address_.find(e->address); it != by_address_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), e), v.end());
            if (v.empty()) by_address_.erase(it);
        }
    }
    // Ends the connection from outside its strand: its pending read fails
    // and the connection closes itself as after any peer's hang-up.
    static void close(const Entry& e) { ::shutdown(e.fd, SHUT_RDWR); }

    static constexpr std::size_t kShards = 32;
    std::size_t per_address_ = 0;
    std::mutex mutex_;
    std::unordered_map<int, std::shared_ptr<Entry>> by_fd_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> by_address_;
    Shard shards_[kShards];
};

// The connection being taken in on this thread, for its ticket.
struct Incoming {
    std::shared_ptr<ConnectionBook> book;
    int fd = -1;
    std::string address;
    std::string key;
};
thread_local Incoming t_incoming;

// The book of the server being started: RESTinio makes the limiter itself,
// from the cap alone, while the server starts (under g_start_mutex).
std::shared_ptr<ConnectionBook> g_book_for_limiter;
std::mutex g_start_mutex;

}  // namespace sortie::server

// RESTinio's own connection limiter lives inside the acceptor while each
// connection keeps a plain pointer to it, so connections that outlast the
// acceptor at shutdown count down on freed memory. The game server's limiter
// keeps its count in a block that the connections share.
namespace sortie::server {

class ConnectionLimiter {
public:
    using acceptor_iface = restinio::connection_count_limits::impl::acceptor_callback_iface_t;

    struct Count {
        std::mutex mutex;
        acceptor_iface* acceptor;  // nothing once the acceptor is gone
        std::size_t accepting = 0, connections = 0;
        const std::size_t most;
        std::vector<std::size_t> waiting;  // accept slots held back at the cap

        std::shared_ptr<ConnectionBook> book;

        Count(acceptor_iface* a, std::size_t m) : acceptor(a), most(m) {}
        bool room() const { return accepting + connections < most; }
    };

    ConnectionLimiter(acceptor_iface* acceptor, restinio::connection_count_limits::max_parallel_connections_t most,
                      restinio::connection_count_limits::max_active_accepts_t accepts)
        : count_(std::make_shared<Count>(acceptor, most.value())) {
        count_->waiting.reserve(accepts.value());
        count_->book = g_book_for_limiter;
    }
    ~ConnectionLimiter() {
        std::lock_guard lock(count_->mutex);
        count_->acceptor = nullptr;
    }
    ConnectionLimiter(const ConnectionLimiter&) = delete;
    ConnectionLimiter& operator=(const ConnectionLimiter&) = delete;

    void accept_next(std::size_t index) noexcept {
        {
            std::lock_guard lock(count_->mutex);
            if (count_->room()) {
                ++count_->accepting;
            } else {
                count_->waiting.push_back(index);
                index = SIZE_MAX;
            }
        }
        if (index != SIZE_MAX) return count_->acceptor->call_accept_now(index);
        // At the cap: the connection longest without a request makes room,
        // and the accept goes on once it has closed.
        if (count_->book) count_->book->close_oldest();
    }

    const std::shared_ptr<Count>& count() const { return count_; }

private:
    std::shared_ptr<Count> count_;
};

// Held by each connection for its whole life.
class ConnectionTicket {
public:
    explicit ConnectionTicket(ConnectionLimiter* limiter) noexcept : count_(limiter->count()) {
        {
            std::lock_guard lock(count_->mutex);
            --count_->accepting;
            ++count_->connections;
        }
        Incoming& in = t_incoming;
        if (in.book && in.fd >= 0) {
            try {
                book_ = std::move(in.book);
                entry_ = book_->open(in.fd, in.address, std::move(in.key));
            } catch (...) {
                entry_.reset();  // out of memory: the connection goes unbooked
            }
        }
        in = Incoming{};
    }
    ~ConnectionTicket() {
        if (entry_) book_->gone(entry_);
        if (!count_) return;
        std::lock_guard lock(count_->mutex);
        --count_->connections;
        if (count_->acceptor && count_->room() && !count_->waiting.empty()) {
            const std::size_t index = count_->waiting.back();
            count_->waiting.pop_back();
            count_->acceptor->schedule_next_accept_attempt(index);
        }
    }
    ConnectionTicket(ConnectionTicket&& other) noexcept
        : count_(std::move(other.count_)), book_(std::move(other.book_)), entry_(std::move(other.entry_)) {}
    ConnectionTicket& operator=(ConnectionTicket&& other) noexcept {
        ConnectionTicket gone(std::move(*this));
        count_ = std::move(other.count_);
        book_ = std::move(other.book_);
        entry_ = std::move(other.entry_);
        return *this;
    }

private:
    std::shared_ptr<ConnectionLimiter::Count> count_;
    std::shared_ptr<ConnectionBook> book_;
    std::shared_ptr<ConnectionBook::Entry> entry_;
};

}  // namespace sortie::server

template <>
struct restinio::connection_count_limit_types<sortie::server::ServerTraits> {
    using limiter_t = sortie::server::ConnectionLimiter;
    using lifetime_monitor_t = sortie::server::ConnectionTicket;
};

// RESTinio's acceptor stops for good at the first failed accept (no free
// descriptor, say): it re-arms only after a success. These two members of
// the game server's acceptor replace the library's: a failed accept is
// tried again a moment later, and a connection whose peer left before it
// was taken in gives its slot back to the connection limiter.
namespace restinio::impl {

template <>
void acceptor_t<sortie::server::ServerTraits>::call_accept_now(std::size_t index) noexcept {
    m_acceptor.async_accept(
        this->socket(index).lowest_layer(),
        asio_ns::bind_executor(get_executor(), [index, ctx = this->shared_from_this()](const auto& ec) noexcept {
            if (!ec) return ctx->accept_current_connection(index, ec);
            if (ec == asio_ns::error::operation_aborted || !ctx->m_acceptor.is_open()) return;  // closing
            sortie::server::log_event("accept failed", "accepting a connection failed: " + ec.message());
            auto timer = std::make_shared<asio_ns::steady_timer>(ctx->m_acceptor.get_executor());
            timer->expires_after(std::chrono::milliseconds(50));
            timer->async_wait(asio_ns::bind_executor(ctx->get_executor(), [index, ctx, timer](const auto& e) noexcept {
                if (!e && ctx->m_acceptor.is_open()) ctx->call_accept_now(index);
            }));
        }));
}

template <>
void acceptor_t<sortie::server::ServerTraits>::accept_connection_for_socket_with_index(std::size_t i) {
    auto incoming_socket = this->move_socket(i);
    std::error_code ec;
    auto remote_endpoint = incoming_socket.lowest_layer().remote_endpoint(ec);
    if (ec) {
        // Counted as a connection and let go at once, which is how the
        // limiter's count of accepts in progress comes back down.
        connection_lifetime_monitor_t gone{&m_connection_count_limiter};
        (void)gone;
        return;
    }
    // The connection's ticket, made inside the call below, books it.
    if (const auto& book = m_connection_count_limiter.count()->book) {
        auto& in = sortie::server::t_incoming;
        in.book = book;
        in.fd = incoming_socket.lowest_layer().native_handle();
        in.address = sortie::server::address_text(remote_endpoint.address());
        in.key = sortie::server::peer_key(remote_endpoint);
    }
    do_accept_current_connection(std::move(incoming_socket), remote_endpoint);
    sortie::server::t_incoming = {};
}

}  // namespace restinio::impl

namespace sortie::server {

namespace {

using traits_t = ServerTraits;

// Enough for the largest base layout text with its JSON quoting.
constexpr std::size_t kMaxBody = 64 * 1024;
constexpr std::size_t kMaxUrl = 8 * 1024;

const char* reason_of(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        case 503: return "Service Unavailable";
        default: return "Internal Server Error";
    }
}

restinio::request_handling_status_t serve(Operations& ops, ConnectionBook& book, const restinio::request_handle_t& req) {
    Request r;
    const auto& peer = req->remote_endpoint();
    r.peer = address_text(peer.address());
    book.touched(peer_key(peer));
    r.method = req->header().method().c_str();
    r.path = std::string(req->header().path());
    if (const std::string* coding = req->header().try_get_field(restinio::http_field::accept_encoding))
        r.accepts_gzip = accepts_gzip(*coding);
    Reply reply;
    // The query is decoded once, here; the handlers see plain values.
    auto query = restinio::try_parse_query<restinio::parse_query_traits::relaxed>(req->header().query());
    if (!query) {
        reply = Reply{400, "text/plain", "refused: query not decodable\n"};
    } else {
        r.query.reserve(query->size());
        for (const auto& [k, v] : *query) r.query.emplace_back(std::string(k), std::string(v));
        r.body = req->body();
        reply = ops.handle(r);
    }
    auto response = req->create_response(restinio::http_status_line_t{
        restinio::http_status_code_t{static_cast<std::uint16_t>(reply.status)}, reason_of(reply.status)});
    response.append_header(restinio::http_field::content_type, reply.content_type);
    if (reply.content_encoding) response.append_header(restinio::http_field::content_encoding, reply.content_encoding);
    if (reply.varies_by_encoding) response.append_header(restinio::http_field::vary, "Accept-Encoding");
    if (reply.retry_after > 0) response.append_header(restinio::http_field::retry_after, std::to_string(reply.retry_after));
    if (reply.lead) {
        response.set_body(std::move(reply.lead));
        response.append_body(std::move(reply.body));
    } else {
        response.set_body(std::move(reply.body));
    }
    response.done();
    return restinio::request_accepted();
}

std::size_t default_connection_cap(std::size_t threads) {
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return 100000;
    // Room for the database connections (a SQLite one holds up to three
    // descriptors), the listener, the log and the upkeep thread.
    const std::size_t reserve = 64 + 4 * threads;
    const auto limit = static_cast<std::size_t>(lim.rlim_cur);
    return limit > reserve + 16 ? limit - reserve : std::max<std::size_t>(limit / 2, 4);
}

}  // namespace

struct GameServer::Http {
    restinio::running_server_handle_t<traits_t> handle;
    bool stopped = false;
};

void raise_descriptor_limit() {
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur == lim.rlim_max) return;
    rlimit raised = lim;
    raised.rlim_cur = lim.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) return;
    // An unlimited hard limit still stops at the kernel's own ceiling.
    std::ifstream nr_open("/proc/sys/fs/nr_open");
    rlim_t ceiling = 0;
    if (nr_open >> ceiling && ceiling > lim.rlim_cur) {
        raised.rlim_cur = ceiling;
        setrlimit(RLIMIT_NOFILE, &raised);
    }
}

GameServer::GameServer(GameServerConfig config) {
    db_ = open_database(config.db_target);
    ranks_ = std::make_unique<RankBoard>(*db_);
    ranks_->refresh();
    store_ = std::make_unique<Store>(*db_);
    store_->use_rank_board(ranks_.get());
    ops_ = std::make_unique<Operations>(*store_, config.net, config.operations);

    std::size_t threads = config.threads ? config.threads : std::max(1u, std::thread::hardware_concurrency());
    max_connections_ = config.max_connections ? config.max_connections : default_connection_cap(threads);
    std::uint16_t bound_port = 0;
    Operations* ops = ops_.get();
    auto book = std::make_shared<ConnectionBook>();
    book->set_per_address(config.max_connections_per_address);
    auto settings = restinio::server_settings_t<traits_t>{}
                        .address(config.bind)
                        .port(config.port)
                        .max_parallel_connections(max_connections_)
                        .read_next_http_message_timelimit(config.idle_limit)
                        .incoming_http_msg_limits(
                            restinio::incoming_http_msg_limits_t{}.max_body_size(kMaxBody).max_url_size(kMaxUrl))
                        .acceptor_post_bind_hook([&bound_port](restinio::asio_ns::ip::tcp::acceptor& a) {
                            bound_port = a.local_endpoint().port();
                        })
                        .request_handler([ops, book](restinio::request_handle_t req) { return serve(*ops, *book, req); });
    http_ = std::make_unique<Http>();
    {
        std::lock_guard lock(g_start_mutex);
        g_book_for_limiter = book;
        try {
            http_->handle = restinio::run_async<traits_t>(restinio::own_io_context(), std::move(settings), threads);
        } catch (...) {
            g_book_for_limiter.reset();
            throw;
        }
        g_book_for_limiter.reset();
    }
    port_ = bound_port;

    upkeep_ = std::thread([this] {
        while (!stopping_) {
            db_->wait_for_upkeep(std::chrono::milliseconds(250));
            if (stopping_) break;
            try {
                db_->maintain();
                if (ranks_->due()) ranks_->refresh();
            } catch (const std::exception& e) {
                log_event("upkeep failed", std::string("upkeep failed: ") + e.what());
            }
            event_log().flush();
        }
    });
}

void GameServer::stop() {
    if (!http_ || http_->stopped) return;
    http_->stopped = true;
    http_->handle->stop();
    http_->handle->wait();
    stopping_ = true;
    db_->want_upkeep();
    if (upkeep_.joinable()) upkeep_.join();
    event_log().flush(true);
}

GameServer::~GameServer() { stop(); }

}  // namespace sortie::server
