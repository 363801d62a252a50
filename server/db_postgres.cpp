// PostgreSQL backend through libpq: the same statements, their "?" turned into
// "$1".."$n" and prepared once per connection under a name of their own.

#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "server/db.hpp"

namespace sortie::server {

namespace {

// Type ids from pg_type: the ones the game's columns use.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700, kBool = 16;

// Numbers the placeholders from left to right and leaves those inside quoted text alone: "a = ?
// AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2". A doubled quote within a literal
// flips the flag twice and so leaves it as it was.
std::string numbered_placeholders(const char* sql) {
    std::string out;
    int n = 0;
    bool in_quote = false;
    for (const char* p = sql; *p; ++p) {
        if (*p == '\'') in_quote = !in_quote;
        if (*p == '?' && !in_quote) out += "$" + std::to_string(++n);
        else out += *p;
    }
    return out;
}

// Sole owner of a libpq result, which is freed even when decoding or check throws. Copying is
// deleted because two owners would clear it twice.
class PgResult {
public:
    explicit PgResult(PGresult* r) : r_(r) {}
    ~PgResult() { PQclear(r_); }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PGresult* get() const { return r_; }

private:
    PGresult* r_;
};

class PgConnection final : public Connection {
public:
    explicit PgConnection(const std::string& conninfo) {
        conn_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message is copied before PQfinish frees the connection that holds it. PQfinish
            // is called by hand because a destructor does not run for an object whose constructor
            // throws.
            std::string msg = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw DbUnavailable("cannot connect to PostgreSQL: " + msg);
        }
        PgResult r(PQexec(conn_, "SET client_min_messages TO warning"));
    }
    ~PgConnection() override { PQfinish(conn_); }

    // Results arrive as text, and the column's type decides which Value each cell becomes. Types
    // not listed stay strings.
    std::vector<Row> query(const Statement& st, const std::vector<Value>& params) override {
        PgResult r(run(st, params));
        std::vector<Row> rows;
        const int nrows = PQntuples(r.get());
        const int ncols = PQnfields(r.get());
        rows.reserve(static_cast<std::size_t>(nrows));
        for (int i = 0; i < nrows; ++i) {
            Row row;
            row.cols.reserve(static_cast<std::size_t>(ncols));
            for (int c = 0; c < ncols; ++c) {
                // Has to be asked first: PQgetvalue gives an empty string for NULL, which would
                // pass for empty text or 0.
                if (PQgetisnull(r.get(), i, c)) {
                    row.cols.emplace_back(std::monostate{});
                    continue;
                }
                const char* v = PQgetvalue(r.get(), i, c);
                switch (PQftype(r.get(), c)) {
                    case kInt8: case kInt2: case kInt4: row.cols.emplace_back(static_cast<std::int64_t>(std::strtoll(v, nullptr, 10))); break;
                    // PostgreSQL sums int8 columns as numeric, so such a total arrives as a double
                    // and Row::i64 rounds it back.
                    case kFloat4: case kFloat8: case kNumeric: row.cols.emplace_back(std::strtod(v, nullptr)); break;
                    // The text form of a bool is "t" or "f", stored here as 1 or 0.
                    case kBool: row.cols.emplace_back(static_cast<std::int64_t>(v[0] == 't')); break;
                    default: row.cols.emplace_back(std::string(v, static_cast<std::size_t>(PQgetlength(r.get(), i, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::int64_t execute(const Statement& st, const std::vector<Value>& params) override {
        PgResult r(run(st, params));
        const char* n = PQcmdTuples(r.get());
        // PQcmdTuples gives an empty string for commands that have no row count; that reads as 0.
        return (n && *n) ? std::strtoll(n, nullptr, 10) : 0;
    }

    // PQexec takes several statements in one string and returns the last result, so a script may
    // also end in a query that yields rows.
    void exec_script(const std::string& sql) override {
        PgResult r(PQexec(conn_, sql.c_str()));
        const auto status = PQresultStatus(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) check(r.get());
    }

    // The writes flag makes no difference here: both kinds of transaction open with a plain BEGIN.
    void begin(bool) override { exec_script("BEGIN"); }
    void commit() override { exec_script("COMMIT"); }
    void rollback() override {
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) exec_script("ROLLBACK");
        // Throwing makes end_after_failure retire the connection instead of keeping it for reuse.
        if (PQstatus(conn_) != CONNECTION_OK) throw DbError("PostgreSQL connection lost");
    }
    // libpq marks the connection bad once it has seen the server go away.
    bool broken() const override { return PQstatus(conn_) != CONNECTION_OK; }

private:
    // Prepares a statement on its first use on this connection, then runs it by name. The caller
    // owns the returned result and must clear it, which query and execute do through PgResult.
    PGresult* run(const Statement& st, const std::vector<Value>& params) {
        auto it = prepared_.find(&st);
        if (it == prepared_.end()) {
            // Entries are not removed, so the map's size gives a fresh name each time: s0, s1, s2.
            // A failed prepare adds no entry, and the next call tries again.
            std::string name = "s" + std::to_string(prepared_.size());
            PgResult r(PQprepare(conn_, name.c_str(), numbered_placeholders(st.sql).c_str(), 0, nullptr));
            if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) check(r.get());
            it = prepared_.emplace(&st, std::move(name)).first;
        }
        // Holds the text that values points into, so it must live until the execute call returns.
        // It gets its full size at once, since growing it could move the strings and leave those
        // pointers dangling.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Value& v = params[i];
            if (auto p = std::get_if<std::int64_t>(&v)) texts[i] = std::to_string(*p);
            else if (auto p = std::get_if<double>(&v)) texts[i] = std::to_string(*p);
            else if (auto p = std::get_if<std::string>(&v)) texts[i] = *p;
            else continue;
            values[i] = texts[i].c_str();
        }
        // The null lengths and formats mean text parameters, and the last 0 asks for text results,
        // which the decoding in query relies on.
        PGresult* r = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                                     nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // check throws, so this owner frees the result as the exception leaves.
            PgResult owned(r);
            check(r);
        }
        return r;
    }

    // Copes with a null result, which libpq can return when the link is gone: the field is then
    // null, the message empty, and the connection's own message is used instead.
    [[noreturn]] void check(PGresult* r) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        std::string msg = PQresultErrorMessage(r);
        if (msg.empty()) msg = PQerrorMessage(conn_);
        // 23505 is the SQLSTATE for a unique violation. ConstraintError is not a DbError, so
        // transact rolls back and passes it on to the caller without a retry.
        if (state && std::string(state) == "23505") throw ConstraintError(msg);
        throw DbError("PostgreSQL: " + msg);
    }

    PGconn* conn_ = nullptr;
    // Prepared statements belong to one session, so this cache lives and dies with its connection.
    std::unordered_map<const Statement*, std::string> prepared_;
};

class PgDatabase final : public Database {
public:
    explicit PgDatabase(std::string conninfo) : conninfo_(std::move(conninfo)) {}
    Dialect dialect() const override { return Dialect::postgres; }

protected:
    std::unique_ptr<Connection> connect() override { return std::make_unique<PgConnection>(conninfo_); }

private:
    std::string conninfo_;
};

}  // namespace

std::unique_ptr<Database> open_postgres(const std::string& conninfo) {
    auto db = std::make_unique<PgDatabase>(conninfo);
    // The empty transaction forces a connect. An unreachable server is retried for up to
    // kOutageWait before DbUnavailable comes out; a good connection stays in this thread's slot
    // for the next call.
    db->transact(false, [](Connection&) {});  // fail early on a wrong address
    return db;
}

}  // namespace sortie::server
