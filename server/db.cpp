/*
 * Keeps database connections for reuse and sorts their failures into those worth another try and
 * those that are final. A lease takes its connection from the thread's own slot, then from the
 * locked idle list, and only then makes a new one; release puts it back in the same order. A
 * generation number shared by the whole database marks connections as stale once one of them is
 * found dead. LinkLost makes the caller's retry loop run again, while DbUnavailable ends it.
 */
#include "server/db.hpp"

#include <atomic>
#include <cmath>
#include <thread>

namespace sortie::server {

// NULL reads as 0 and a double is rounded, so 2.5 gives 3. Text that does not start with a number
// makes stoll throw, as does an index past the last column in at().
std::int64_t Row::i64(std::size_t i) const {
    const Value& v = cols.at(i);
    if (auto p = std::get_if<std::int64_t>(&v)) return *p;
    if (auto p = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::llround(*p));
    if (auto p = std::get_if<std::string>(&v)) return std::stoll(*p);
    return 0;
}

double Row::f64(std::size_t i) const {
    const Value& v = cols.at(i);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v)) return std::stod(*p);
    return 0;
}

std::string Row::text(std::size_t i) const {
    const Value& v = cols.at(i);
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v)) return std::to_string(*p);
    // to_string writes six decimals, so 2.5 becomes "2.500000".
    if (auto p = std::get_if<double>(&v)) return std::to_string(*p);
    return {};
}

namespace {
// One slot per thread serves all Database objects, so the serial records which of them the
// connection belongs to. Serials start at 1, so the initial 0 matches none.
struct ThreadSlot {
    std::uint64_t serial = 0;
    std::unique_ptr<Connection> conn;
};
thread_local ThreadSlot t_slot;
}  // namespace

std::uint64_t Database::next_serial() {
    static std::atomic<std::uint64_t> n{0};
    return ++n;
}

std::unique_ptr<Connection> Database::acquire() {
    if (t_slot.conn && t_slot.serial == serial_) {
        auto c = std::move(t_slot.conn);
        // A stale connection is closed here as c leaves scope, and the slot stays empty for the
        // next release.
        if (current(*c)) return c;
    }
    {
        std::lock_guard lock(pool_mutex_);
        while (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            if (current(*c)) return c;
        }
    }
    // Connecting happens outside the pool lock, so a slow connect does not hold up other threads.
    std::unique_ptr<Connection> c;
    try {
        c = connect();
    } catch (const DbUnavailable& e) {
        throw LinkLost{e.what()};
    }
    // Without this stamp the connection would keep generation 0, which is not current, and would
    // be dropped on release.
    c->generation_ = generation_.load();
    return c;
}

void Database::release(std::unique_ptr<Connection> c) {
    if (c->broken()) return retire(std::move(c));
    if (!current(*c)) return;
    // With two leases nested on one thread, the inner one released first fills the slot and the
    // outer one goes to the idle list.
    if (!t_slot.conn) {
        t_slot.serial = serial_;
        t_slot.conn = std::move(c);
        return;
    }
    std::lock_guard lock(pool_mutex_);
    idle_.push_back(std::move(c));
}

void Database::retire(std::unique_ptr<Connection> c) {
    if (!c) return;
    // Only the first connection found dead of its generation moves the mark;
    // the others of that generation are already behind it.
    std::uint64_t g = c->generation_;
    // With two dead connections of generation 3, the first moves the mark to 4; the second still
    // expects 3 and changes nothing.
    generation_.compare_exchange_strong(g, g + 1);
}

void Database::begin_on(Lease& lease, bool writes) {
    try {
        lease->begin(writes);
    } catch (const DbError& e) {
        if (!lease->broken()) throw;
        // broken() has to be asked before this, because discard empties the lease.
        lease.discard();
        throw LinkLost{e.what()};
    }
}

void Database::commit_on(Lease& lease) {
    try {
        lease->commit();
    } catch (const DbError& e) {
        if (!lease->broken()) throw;
        lease.discard();
        // Not LinkLost: the commit may have taken effect, and running the transaction again could
        // apply it twice.
        throw DbUnavailable(std::string("the link to the database went during a commit: ") + e.what());
    }
}

void Database::end_after_failure(Lease& lease) {
    try {
        lease->rollback();
    } catch (...) {
        // The rollback's own error is swallowed so that transact can rethrow the first one. A
        // connection whose transaction could not be ended is retired, not reused.
        lease.discard();
    }
}

std::vector<Row> Database::read(const Statement& st, const std::vector<Value>& params) {
    return outlasting([&] {
        Lease lease(*this);
        try {
            return lease->query(st, params);
        } catch (const DbError& e) {
            if (!lease->broken()) throw;
            lease.discard();
            throw LinkLost{e.what()};
        }
    });
}

void Database::pause_for(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

void Database::want_upkeep() {
    {
        std::lock_guard lock(upkeep_mutex_);
        // The flag keeps a request made while nobody waits: the next wait returns at once. Several
        // requests before it count as one.
        upkeep_wanted_ = true;
    }
    upkeep_cv_.notify_all();
}

void Database::wait_for_upkeep(std::chrono::milliseconds most) {
    std::unique_lock lock(upkeep_mutex_);
    upkeep_cv_.wait_for(lock, most, [this] { return upkeep_wanted_; });
    upkeep_wanted_ = false;
}

bool is_postgres_target(const std::string& t) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    return t.rfind("postgresql://", 0) == 0 || t.rfind("postgres://", 0) == 0 || t.rfind("host=", 0) == 0 ||
           t.rfind("dbname=", 0) == 0;
}

std::unique_ptr<Database> open_database(const std::string& target) {
    std::unique_ptr<Database> db = is_postgres_target(target) ? open_postgres(target) : open_sqlite(target);
    migrate(*db);
    return db;
}

}  // namespace sortie::server
