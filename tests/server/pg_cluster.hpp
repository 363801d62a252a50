#pragma once
// A throwaway PostgreSQL cluster on loopback for the tests: made with initdb
// in a temporary folder, started with pg_ctl on a free port, removed at the
// end. As root it runs as the "postgres" user, since PostgreSQL refuses root.

#include <cstdint>
#include <optional>
#include <string>

namespace sortie::test {

class PgCluster {
public:
    // The cluster of this test process, started on first use; nothing when
    // the PostgreSQL server binaries are not installed.
    static PgCluster* shared();
    static void stop_shared();

    // A connection string for a new, empty database.
    std::string fresh_database();
    // Stops the cluster (fast shutdown: open sessions are cut) and starts it
    // again on the same port.
    bool restart();
    // Stops the cluster at once (every session cut) and starts it again, for
    // an outage of a length the test chooses. A fast stop, not an immediate
    // one: the test cluster runs without fsync, so a crash-like stop would
    // lose the tables the test made.
    bool stop_now();
    bool start_again();

    ~PgCluster();

private:
    PgCluster() = default;
    bool start(const std::string& bindir);

    std::string bindir_, dir_, as_user_, prefix_, opts_;
    std::uint16_t port_ = 0;
    int next_db_ = 0;
    bool running_ = false;
};

// The folder with initdb and pg_ctl, when installed.
std::optional<std::string> postgres_bindir();

}  // namespace sortie::test
