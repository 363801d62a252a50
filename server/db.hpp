#pragma once
// The one small storage interface the game server stands on. Two backends:
// SQLite (the embedded default, one file, WAL) and PostgreSQL (several server
// processes share one database). The game rules are written once against this
// interface; every statement is prepared and takes its values as parameters.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace sortie::server {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

struct Row {
    std::vector<Value> cols;

    bool is_null(std::size_t i) const { return std::holds_alternative<std::monostate>(cols.at(i)); }
    std::int64_t i64(std::size_t i) const;
    double f64(std::size_t i) const;
    std::string text(std::size_t i) const;  // "" for NULL
};

// A statement of the game's SQL, written with "?" placeholders. Each backend
// prepares it once per connection and keeps it; the address is the cache key,
// so statements live as static objects.
struct Statement {
    const char* sql;
};

// Raised when a write breaks a unique constraint (a name or code already taken
// by a concurrent request); callers turn it into the protocol's answer.
struct ConstraintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The database could not be reached for longer than a request waits for it
// (a restart that takes its time, a database that is down); the request may
// be tried again later.
struct DbUnavailable : DbError {
    using DbError::DbError;
};

// How long a request waits for a database that has gone away (a restart
// takes about a second) before it gives up with DbUnavailable.
inline constexpr std::chrono::milliseconds kOutageWait{2000};

enum class Dialect { sqlite, postgres };

class Connection {
public:
    virtual ~Connection() = default;
    virtual std::vector<Row> query(const Statement& st, const std::vector<Value>& params) = 0;
    // Returns the number of rows changed.
    virtual std::int64_t execute(const Statement& st, const std::vector<Value>& params) = 0;
    // Plain text for schema work only (migrations); never carries outside input.
    virtual void exec_script(const std::string& sql) = 0;
    virtual void begin(bool writes) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // True once the link to the database is gone (a PostgreSQL restart); a
    // broken connection is dropped, never handed out again.
    virtual bool broken() const { return false; }

private:
    friend class Database;
    std::uint64_t generation_ = 0;
};

class Database {
public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;

    // Runs `fn` inside one transaction on a pooled connection; commits when it
    // returns, rolls back when it throws. When the link to the database is
    // lost before the commit (a restart), nothing of the transaction stayed,
    // so it runs again, on a fresh connection once the database is back,
    // for up to kOutageWait. A link lost during the commit itself cannot
    // tell whether the commit took: that is DbUnavailable at once.
    template <typename Fn>
    auto transact(bool writes, Fn&& fn) -> decltype(fn(std::declval<Connection&>())) {
        return outlasting([&]() -> decltype(fn(std::declval<Connection&>())) {
            Lease lease(*this);
            begin_on(lease, writes);
            try {
                if constexpr (std::is_void_v<decltype(fn(*lease))>) {
                    fn(*lease);
                    commit_on(lease);
                } else {
                    auto result = fn(*lease);
                    commit_on(lease);
                    return result;
                }
            } catch (const LinkLost&) {
                throw;
            } catch (const DbUnavailable&) {
                throw;  // the commit's fate is unknown; its connection is gone
            } catch (const DbError& e) {
                if (lease->broken()) {
                    lease.discard();
                    throw LinkLost{e.what()};
                }
                end_after_failure(lease);
                throw;
            } catch (...) {
                end_after_failure(lease);
                throw;
            }
        });
    }

    // A single read outside an explicit transaction; a read that finds its
    // connection dead is read again on a fresh one, as a transaction is.
    std::vector<Row> read(const Statement& st, const std::vector<Value>& params);

    // Upkeep the server runs every second or so, and sooner when the
    // database asks for it, on a thread of its own (SQLite keeps its
    // write-ahead log short there).
    virtual void maintain() {}
    // Waits until the database asks for upkeep or `most` has passed.
    void wait_for_upkeep(std::chrono::milliseconds most);
    // Wakes a waiting wait_for_upkeep, e.g. to stop.
    void want_upkeep();

protected:
    // Throws DbUnavailable when the database cannot be reached.
    virtual std::unique_ptr<Connection> connect() = 0;

private:
    // The link to the database went while nothing had been committed.
    struct LinkLost {
        std::string why;
    };

    // Runs `attempt` again while it loses its link, pausing a little longer
    // each time, until kOutageWait has passed.
    template <typename Attempt>
    auto outlasting(Attempt&& attempt) -> decltype(attempt()) {
        const auto give_up = std::chrono::steady_clock::now() + kOutageWait;
        std::chrono::milliseconds pause{10};
        std::string why;
        for (bool first = true;; first = false) {
            try {
                return attempt();
            } catch (const LinkLost& e) {
                why = e.why;
            }
            // A dead connection found on the first try is usually the only
            // one: a fresh connection goes at once.
            if (first) continue;
            if (std::chrono::steady_clock::now() + pause > give_up)
                throw DbUnavailable("the database has been unreachable for " + std::to_string(kOutageWait.count()) +
                                    " ms: " + why);
            pause_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(250));
        }
    }
    static void pause_for(std::chrono::milliseconds d);

    class Lease {
    public:
        explicit Lease(Database& db) : db_(db), conn_(db.acquire()) {}
        ~Lease() {
            if (conn_) db_.release(std::move(conn_));
        }
        Connection* operator->() { return conn_.get(); }
        Connection& operator*() { return *conn_; }
        void discard() { db_.retire(std::move(conn_)); }
        // Drops a dead connection and takes a fresh one.
        void renew() {
            db_.retire(std::move(conn_));
            conn_ = db_.acquire();
        }

    private:
        Database& db_;
        std::unique_ptr<Connection> conn_;
    };

    // A connection; LinkLost when none can be made now.
    std::unique_ptr<Connection> acquire();
    void commit_on(Lease& lease);
    void end_after_failure(Lease& lease);
    void release(std::unique_ptr<Connection> c);
    // A dead connection: dropped, and every connection made before it was
    // found dead is dropped when next taken, since they lead to the same
    // database and died with it.
    void retire(std::unique_ptr<Connection> c);
    void begin_on(Lease& lease, bool writes);
    bool current(const Connection& c) const { return c.generation_ == generation_.load(std::memory_order_relaxed); }

    std::atomic<std::uint64_t> generation_{1};
    std::mutex upkeep_mutex_;
    std::condition_variable upkeep_cv_;
    bool upkeep_wanted_ = false;
    std::mutex pool_mutex_;

    std::vector<std::unique_ptr<Connection>> idle_;
    // Each thread keeps the last connection it used, so the common request
    // takes no lock at all; the serial tells databases apart across reuse of
    // the same address.
    const std::uint64_t serial_ = next_serial();
    static std::uint64_t next_serial();
};

// True when `target` names a PostgreSQL database rather than a SQLite file.
bool is_postgres_target(const std::string& target);

// Opens the database (creating a SQLite file and its folder when needed) and
// brings its schema to the current version.
std::unique_ptr<Database> open_database(const std::string& target);

std::unique_ptr<Database> open_sqlite(const std::string& path);
std::unique_ptr<Database> open_postgres(const std::string& conninfo);

// Applies every migration the database has not seen yet.
void migrate(Database& db);

}  // namespace sortie::server
