// SQLite backend: one file in WAL mode, so readers never wait for the writer;
// every connection keeps its prepared statements for its whole life.

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "server/db.hpp"

namespace sortie::server {

namespace {

// The write-ahead log is copied back into the database (checkpointed) after
// each commit that leaves it 1000 pages long, as SQLite does by default. Such
// a checkpoint stops where the oldest open reader stands, and under steady
// readers and writers it never gets to the end, so the log never starts over
// and grows without bound. Past kLongLog the upkeep thread runs a checkpoint
// that waits for the readers of the moment (they take milliseconds) and cuts
// the file to nothing; and whenever the log starts over by itself it is cut
// to kKeptLog.
constexpr int kAutoCheckpointPages = 1000;
constexpr int kLongLogPages = 4096;
constexpr std::int64_t kLongLog = std::int64_t{16} << 20;
constexpr std::int64_t kKeptLog = std::int64_t{4} << 20;
constexpr std::int64_t kMapped = std::int64_t{1} << 30;

class SqliteConnection final : public Connection {
public:
    // `owner` is told when the log has grown long; nothing for the upkeep
    // connection itself.
    SqliteConnection(const std::string& path, Database* owner, int busy_ms = 10000) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DbError("cannot open database " + path + ": " + msg);
        }
        sqlite3_busy_timeout(db_, busy_ms);
        // Pages come from a mapping of the file, which every connection
        // shares with the system's own cache: a page the connection's own
        // cache lacks costs no read call (a table of 100,000 accounts is far
        // larger than that cache, and lookups spread over all of it).
        exec_script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                    "PRAGMA journal_size_limit=" + std::to_string(kKeptLog) + "; PRAGMA mmap_size=" +
                    std::to_string(kMapped) + ";");
        sqlite3_wal_hook(db_, &SqliteConnection::after_commit, owner);
    }

    // Copies the whole log into the database and empties the log file.
    void checkpoint_fully() {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

    ~SqliteConnection() override {
        for (auto& [_, st] : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    std::vector<Row> query(const Statement& st, const std::vector<Value>& params) override {
        sqlite3_stmt* s = prepared(st, params);
        std::vector<Row> rows;
        for (;;) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail(s, rc);
            Row row;
            const int n = sqlite3_column_count(s);
            row.cols.reserve(n);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(s, i)) {
                    case SQLITE_INTEGER: row.cols.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(s, i))); break;
                    case SQLITE_FLOAT: row.cols.emplace_back(sqlite3_column_double(s, i)); break;
                    case SQLITE_NULL: row.cols.emplace_back(std::monostate{}); break;
                    default:
                        row.cols.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                          static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(s);
        return rows;
    }

    std::int64_t execute(const Statement& st, const std::vector<Value>& params) override {
        sqlite3_stmt* s = prepared(st, params);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) fail(s, rc);
        sqlite3_reset(s);
        return sqlite3_changes64(db_);
    }

    void exec_script(const std::string& sql) override {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "unknown error";
            sqlite3_free(err);
            throw DbError("sqlite: " + msg);
        }
    }

    // A writing transaction takes the write lock at once, so two writers never
    // deadlock upgrading from a read lock; the busy timeout queues them.
    void begin(bool writes) override { exec_script(writes ? "BEGIN IMMEDIATE" : "BEGIN"); }
    void commit() override { exec_script("COMMIT"); }
    void rollback() override {
        if (!sqlite3_get_autocommit(db_)) exec_script("ROLLBACK");
    }

private:
    static int after_commit(void* owner, sqlite3* db, const char* schema, int pages) {
        if (pages >= kAutoCheckpointPages) sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (pages >= kLongLogPages && owner) static_cast<Database*>(owner)->want_upkeep();
        return SQLITE_OK;
    }

    sqlite3_stmt* prepared(const Statement& st, const std::vector<Value>& params) {
        sqlite3_stmt*& s = cache_[&st];
        if (!s) {
            if (sqlite3_prepare_v3(db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
                std::string msg = sqlite3_errmsg(db_);
                cache_.erase(&st);
                throw DbError("sqlite prepare: " + msg + " in: " + st.sql);
            }
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int idx = static_cast<int>(i + 1);
            const Value& v = params[i];
            if (auto p = std::get_if<std::int64_t>(&v)) sqlite3_bind_int64(s, idx, *p);
            else if (auto p = std::get_if<double>(&v)) sqlite3_bind_double(s, idx, *p);
            else if (auto p = std::get_if<std::string>(&v))
                sqlite3_bind_text(s, idx, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
            else sqlite3_bind_null(s, idx);
        }
        return s;
    }

    [[noreturn]] void fail(sqlite3_stmt* s, int rc) {
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        if ((rc & 0xff) == SQLITE_CONSTRAINT) throw ConstraintError(msg);
        throw DbError("sqlite: " + msg);
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<const Statement*, sqlite3_stmt*> cache_;
};

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
    Dialect dialect() const override { return Dialect::sqlite; }

    void maintain() override {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path_ + "-wal", ec);
        if (ec || static_cast<std::int64_t>(size) < kLongLog) return;
        std::lock_guard lock(upkeep_mutex_);
        // A short wait: the checkpoint holds the write lock while it waits
        // for readers, and writers queue behind it.
        if (!upkeep_) upkeep_ = std::make_unique<SqliteConnection>(path_, nullptr, 1000);
        upkeep_->checkpoint_fully();
    }

protected:
    std::unique_ptr<Connection> connect() override { return std::make_unique<SqliteConnection>(path_, this); }

private:
    std::string path_;
    std::mutex upkeep_mutex_;
    std::unique_ptr<SqliteConnection> upkeep_;
};

}  // namespace

std::unique_ptr<Database> open_sqlite(const std::string& path) {
    // Memory statistics take a global lock on every allocation, which the
    // server's many threads would queue on.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    return std::make_unique<SqliteDatabase>(path);
}

}  // namespace sortie::server
