/*
 * Runs a private PostgreSQL server through shell commands and hands out databases on it. shared
 * makes the one cluster on first use: it finds the binaries, then start creates the folder, runs
 * initdb and launches the server. start saves the command prefix and server options, which restart
 * and start_again reuse, so the port and earlier connection strings stay valid. The destructor
 * stops the server and then deletes the folder.
 */
#include "pg_cluster.hpp"

#include <asio.hpp>
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace sortie::test {

namespace {

std::unique_ptr<PgCluster> g_cluster;
// Set before the attempt, so the search and start run once per process. It also stays set after
// stop_shared, when shared returns null instead of starting another cluster.
bool g_tried = false;

std::uint16_t free_port() {
    asio::io_context io;
    // Port 0 lets the system pick an unused port. The acceptor closes on return, which leaves the
    // port for PostgreSQL to bind.
    asio::ip::tcp::acceptor a(io, {asio::ip::make_address("127.0.0.1"), 0});
    return a.local_endpoint().port();
}

int run(const std::string& cmd) { return std::system(cmd.c_str()); }

}  // namespace

std::optional<std::string> postgres_bindir() {
    std::error_code ec;
    const fs::path root = "/usr/lib/postgresql";
    if (!fs::is_directory(root, ec)) return std::nullopt;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && fs::exists(bin / "postgres"))
            return bin.string();
    }
    return std::nullopt;
}

PgCluster* PgCluster::shared() {
    if (!g_tried) {
        g_tried = true;
        if (auto bin = postgres_bindir()) {
            // The constructor is private, so std::make_unique could not call it.
            std::unique_ptr<PgCluster> c(new PgCluster());
            if (c->start(*bin)) g_cluster = std::move(c);
            else throw std::runtime_error("could not start a PostgreSQL cluster (see the log in its folder)");
        }
    }
    return g_cluster.get();
}

void PgCluster::stop_shared() { g_cluster.reset(); }

bool PgCluster::start(const std::string& bindir) {
    bindir_ = bindir;
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/sortie-pg-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir_ = tmpl;
    std::string prefix;
    if (geteuid() == 0) {
        passwd* pw = getpwnam("postgres");
        if (!pw) return false;
        // The folder belongs to root with access for its owner only; initdb, run as postgres,
        // could not write there without this.
        if (chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) return false;
        as_user_ = "postgres";
        prefix = "runuser -u postgres -- ";
    }
    port_ = free_port();
    const std::string data = dir_ + "/data";
    if (run(prefix + bindir_ + "/initdb -D " + data + " -U postgres --auth=trust -E UTF8 --no-locale >" + dir_ +
            "/initdb.log 2>&1") != 0)
        return false;
    // The socket goes into the cluster's own folder, away from the system's default one. Turning
    // off the sync settings trades crash safety for speed.
    const std::string opts = "-p " + std::to_string(port_) + " -k " + dir_ +
                             " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off"
                             " -c full_page_writes=off";
    if (run(prefix + bindir_ + "/pg_ctl -D " + data + " -l " + dir_ + "/server.log -w -t 60 -o \"" + opts +
            "\" start >" + dir_ + "/pg_ctl.log 2>&1") != 0)
        return false;
    // Set only once pg_ctl has waited for the server to come up, as the destructor uses it to
    // decide whether there is a server to stop.
    running_ = true;
    prefix_ = prefix;
    opts_ = opts;
    return true;
}

bool PgCluster::restart() {
    return run(prefix_ + bindir_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -m fast -w -t 60 -o \"" +
               opts_ + "\" restart >>" + dir_ + "/pg_ctl.log 2>&1") == 0;
}

// running_ stays true here, so a destructor that follows tries another stop and ignores its
// failure.
bool PgCluster::stop_now() {
    return run(prefix_ + bindir_ + "/pg_ctl -D " + dir_ + "/data -m fast -w -t 60 stop >>" + dir_ +
               "/pg_ctl.log 2>&1") == 0;
}

bool PgCluster::start_again() {
    return run(prefix_ + bindir_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -t 60 -o \"" + opts_ +
               "\" start >>" + dir_ + "/pg_ctl.log 2>&1") == 0;
}

std::string PgCluster::fresh_database() {
    const std::string base = "host=127.0.0.1 port=" + std::to_string(port_) + " user=postgres ";
    // The counter goes up first, so names run sortie_t1, sortie_t2 and never repeat within a
    // cluster.
    const std::string name = "sortie_t" + std::to_string(++next_db_);
    PGconn* c = PQconnectdb((base + "dbname=postgres").c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(c);
        // libpq needs PQfinish even after a failed connection, and the message must be copied
        // first because it belongs to the connection.
        PQfinish(c);
        throw std::runtime_error("cannot reach the test cluster: " + msg);
    }
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    std::string msg = PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error("CREATE DATABASE failed: " + msg);
    return base + "dbname=" + name;
}

PgCluster::~PgCluster() {
    const std::string prefix = as_user_.empty() ? "" : "runuser -u " + as_user_ + " -- ";
    // An immediate stop skips the orderly shutdown, which is no loss as the data is deleted next.
    if (running_) run(prefix + bindir_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

}  // namespace sortie::test
