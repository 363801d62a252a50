#include "server/db.hpp"

#include <atomic>
#include <cmath>

namespace sortie::server {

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
    if (auto p = std::get_if<double>(&v)) return std::to_string(*p);
    return {};
}

namespace {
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
    if (t_slot.conn && t_slot.serial == serial_) return std::move(t_slot.conn);
    {
        std::lock_guard lock(pool_mutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    return connect();
}

void Database::release(std::unique_ptr<Connection> c) {
    if (!t_slot.conn) {
        t_slot.serial = serial_;
        t_slot.conn = std::move(c);
        return;
    }
    std::lock_guard lock(pool_mutex_);
    idle_.push_back(std::move(c));
}

bool is_postgres_target(const std::string& t) {
    return t.rfind("postgresql://", 0) == 0 || t.rfind("postgres://", 0) == 0 || t.rfind("host=", 0) == 0 ||
           t.rfind("dbname=", 0) == 0;
}

std::unique_ptr<Database> open_database(const std::string& target) {
    std::unique_ptr<Database> db = is_postgres_target(target) ? open_postgres(target) : open_sqlite(target);
    migrate(*db);
    return db;
}

}  // namespace sortie::server
