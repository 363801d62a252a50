// sortie-server: the game server and its operator commands.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "net/net_settings.hpp"
#include "net/request_token.hpp"
#include "server/admin.hpp"
#include "server/game_server.hpp"
#include "server/text_rules.hpp"

#ifndef SORTIE_ASSETS_DIR
#define SORTIE_ASSETS_DIR ""
#endif

namespace fs = std::filesystem;
using namespace sortie;

namespace {

// Printed on standard output for --help, and on standard error after an unknown option or command.
// The defaults and limits quoted here are plain text, so a change to one in the code needs the
// same change here.
const char* kHelp = R"(usage:
  sortie-server [--port N] [--bind ADDR] [--db PATH|CONNINFO] [--config FILE]
                [--threads N] [--register-limit N] [--max-connections N]
                [--max-connections-per-address N]
      serve the game on plain HTTP (default 127.0.0.1 and the port of the
      settings file). --db takes a SQLite file (default: the game's data
      folder, server.db) or a PostgreSQL connection string ("postgresql://...",
      "host=...", "dbname=..."). --register-limit caps new accounts per client
      address per minute (default 20, 0 = no cap). --max-connections caps
      open connections (default: what the descriptor limit leaves room for),
      --max-connections-per-address those of one client address (default
      256, 0 = no cap of its own); at a cap the connection longest without a
      request is closed. A connection has 5 s for each request.
  sortie-server token DEVICE_ID TIMESTAMP     print the request token
  sortie-server add-gift-code CODE COINS USES
  sortie-server adjust USER_ID credit AMOUNT | debit AMOUNT | reset-score | reset-all | restore
  sortie-server set-switch on|off             the remote switch ("userid.php")
  sortie-server set-version NUMBER            the latest version ("version_gog.php")
  sortie-server list-accounts
The operator commands take --db and --config like the server.
)";

// An environment variable that is set but empty counts as unset. With only HOME=/home/ann the
// result is /home/ann/.local/share, to which main adds sortie/server.db.
fs::path data_home() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x);
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share";
    return fs::current_path();
}

// Reads the link the Linux kernel keeps to the running program, so a start through PATH or a
// symbolic link still gives the real binary's folder. If the link can't be read, the current
// folder stands in.
fs::path executable_dir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : p.parent_path();
}

// The settings file: --config if given; else assets/net.json beside the
// binary, one folder up (build/ inside the source tree), or in the source tree
// the build came from; else the built-in values.
std::optional<fs::path> find_config() {
    const fs::path exe = executable_dir();
    // The order is the priority: the first regular file wins and later places are not looked at.
    // For /src/build/sortie-server the first two are /src/build/assets/net.json and
    // /src/assets/net.json.
    for (const fs::path& p : {exe / "assets" / "net.json", exe.parent_path() / "assets" / "net.json",
                              fs::path(SORTIE_ASSETS_DIR) / "net.json"}) {
        // With an error code passed in, a place that can't be examined counts as absent instead of
        // throwing and ending the search.
        std::error_code ec;
        if (!p.empty() && fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}


}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words;
    std::optional<std::string> port_opt, bind_opt, db_opt, config_opt, threads_opt, limit_opt, connections_opt,
        per_address_opt;
    // Options and command words may be mixed in any order; an option given twice keeps its last
    // value.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves the loop's own index past it,
        // so "--port --db" stores "--db" as the port text.
        auto value = [&](std::optional<std::string>& slot) {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                std::exit(2);
            }
            slot = argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (a == "--port") value(port_opt);
        else if (a == "--bind") value(bind_opt);
        else if (a == "--db") value(db_opt);
        else if (a == "--config") value(config_opt);
        else if (a == "--threads") value(threads_opt);
        else if (a == "--register-limit") value(limit_opt);
        else if (a == "--max-connections") value(connections_opt);
        else if (a == "--max-connections-per-address") value(per_address_opt);
        else if (a.rfind("--", 0) == 0) {
            // Only a double dash makes an unknown option; a word such as "-5" goes on to the
            // command words.
            std::cerr << "unknown option " << a << "\n" << kHelp;
            return 2;
        } else words.push_back(a);
    }

    net::NetSettings settings;
    try {
        // A file named by --config must exist: a wrong path ends the program rather than falling
        // back to the search, which could quietly load other settings.
        if (config_opt) {
            if (!fs::is_regular_file(*config_opt)) {
                std::cerr << "sortie-server: no settings file " << *config_opt << "\n";
                return 2;
            }
            settings = net::load_net_settings(*config_opt);
        } else if (auto found = find_config()) {
            settings = net::load_net_settings(*found);
        } else {
            settings = net::default_net_settings();
        }
    } catch (const std::exception& e) {
        std::cerr << "sortie-server: " << e.what() << "\n";
        return 2;
    }

    // Handled before any database is opened, since a token needs only the settings.
    if (!words.empty() && words[0] == "token") {
        if (words.size() != 3) {
            std::cerr << "usage: sortie-server token DEVICE_ID TIMESTAMP\n";
            return 2;
        }
        auto stamp = server::parse_whole(words[2]);
        if (!stamp || *stamp < 0) {
            std::cerr << "TIMESTAMP must be a whole number of seconds\n";
            return 2;
        }
        std::cout << net::request_token(settings, words[1], *stamp) << "\n";
        return 0;
    }

    // Operator commands and the server share this default, so without --db both work on the same
    // data when run in the same environment.
    const std::string db_target = db_opt ? *db_opt : (data_home() / "sortie" / "server.db").string();

    if (!words.empty()) {
        // Checked before the database is opened, so a mistyped command never reaches it.
        if (!server::is_admin_command(words[0])) {
            std::cerr << "unknown command " << words[0] << "\n" << kHelp;
            return 2;
        }
        try {
            // Declared before the store built on it, so it is destroyed after it.
            auto db = server::open_database(db_target);
            server::Store store(*db);
            return server::run_admin_command(store, words, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "sortie-server: " << e.what() << "\n";
            return 1;
        }
    }

    server::GameServerConfig config;
    config.db_target = db_target;
    config.net = settings;
    // The settings file gives the port first; --port, if given, replaces it below.
    config.port = settings.game_server_port;
    try {
        if (port_opt) {
            auto p = server::parse_whole(*port_opt);
            // The range is checked on the wide value before the cast to 16 bits, where 65536 would
            // become 0.
            if (!p || *p < 0 || *p > 65535) throw std::runtime_error("--port must be 0 to 65535");
            config.port = static_cast<std::uint16_t>(*p);
        }
        if (bind_opt) config.bind = *bind_opt;
        if (threads_opt) {
            auto t = server::parse_whole(*threads_opt);
            if (!t || *t < 1 || *t > 1024) throw std::runtime_error("--threads must be 1 to 1024");
            config.threads = static_cast<std::size_t>(*t);
        }
        if (limit_opt) {
            auto l = server::parse_whole(*limit_opt);
            if (!l || *l < 0) throw std::runtime_error("--register-limit must be 0 or more");
            config.operations.registrations_per_minute = static_cast<int>(*l);
        }
        if (connections_opt) {
            auto n = server::parse_whole(*connections_opt);
            // The lowest value is 1 here but 0 for the cap per address, where 0 means no cap.
            if (!n || *n < 1 || *n > 10'000'000) throw std::runtime_error("--max-connections must be 1 to 10000000");
            config.max_connections = static_cast<std::size_t>(*n);
        }
        if (per_address_opt) {
            auto n = server::parse_whole(*per_address_opt);
            if (!n || *n < 0 || *n > 10'000'000)
                throw std::runtime_error("--max-connections-per-address must be 0 to 10000000");
            config.max_connections_per_address = static_cast<std::size_t>(*n);
        }
        // Comes before the server is built, because the default cap on connections depends on the
        // descriptor limit.
        server::raise_descriptor_limit();

        // Wait for the stop signals on this thread; the pool threads must not
        // take them.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        // New threads inherit this mask, so it must be set before the server is built. A signal
        // that arrives during the start stays pending, and sigwait then returns at once.
        pthread_sigmask(SIG_BLOCK, &set, nullptr);

        server::GameServer srv(config);
        // The port is asked of the server, as 0 leaves the choice to the system. A PostgreSQL
        // target is shown by kind only, since its connection string can hold a password.
        std::cout << "sortie-server listening on http://" << config.bind << ":" << srv.port() << "/ (database "
                  << (server::is_postgres_target(db_target) ? "PostgreSQL" : db_target) << ", at most "
                  << srv.max_connections() << " connections)" << std::endl;
        int sig = 0;
        // This thread sleeps here while the server runs. Both signals stay blocked afterwards, so
        // a second Ctrl-C does not cut the stop short.
        sigwait(&set, &sig);
        srv.stop();
        std::cout << "sortie-server stopped" << std::endl;
    } catch (const std::exception& e) {
        // Option values out of range and a failed start both end here, with status 1.
        std::cerr << "sortie-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
