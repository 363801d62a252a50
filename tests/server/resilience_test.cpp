// The server under the faults an operator meets: descriptors running out,
// the database restarting under it, a log flooded by failing requests, a
// write-ahead log under steady writers, rankings deep in a large table.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "server/log.hpp"
#include "server/text_rules.hpp"
#include "server_fixture.hpp"

using namespace sortie::test;
using nlohmann::json;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Creates the directory as well as naming it. mkdtemp overwrites the X's in place, so it needs the
// writable buffer of tmpl and not a literal. The result is copied into the returned string before
// tmpl goes away. Removing the directory is left to the caller.
std::string temp_dir(const char* stem) {
    std::string tmpl = std::string("/tmp/") + stem + "-XXXXXX";
    return mkdtemp(tmpl.data());
}

// A file that does not exist yet reads as an empty string, not as an error. ChildServer's start-up
// loop relies on that, as it may look before the child has created its output file.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A loopback connection that is left open and idle; -1 when refused.
int open_idle_connection(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    // The descriptor now belongs to the caller, who has to close it.
    return fd;
}

// The status of one GET on a fresh connection, 0 when no answer came in time.
int status_of(std::uint16_t port, const std::string& target, milliseconds wait) {
    const int fd = open_idle_connection(port);
    if (fd < 0) return 0;
    // Whole seconds and the rest in microseconds: 1500 ms becomes 1 s and 500 * 1000 = 500000 us.
    // The limit covers the wait in recv, not the connect before it.
    timeval tv{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    const std::string req = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    int status = 0;
    // MSG_NOSIGNAL turns a write to a connection the server has already closed into an error
    // return; without it SIGPIPE would end the whole test process.
    if (::send(fd, req.data(), req.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(req.size())) {
        char buf[64] = {};
        // A single read is enough, as just the start of the status line matters. At most 63 bytes
        // are taken, so the zeroed buffer keeps its terminator for atoi.
        const ssize_t n = ::recv(fd, buf, sizeof buf - 1, 0);
        // "HTTP/1.1 200" is 12 characters, 9 of them before the code, and atoi stops at the space
        // after it. A time-out gives -1 and a closed connection 0, so both leave the status at 0.
        if (n >= 12 && std::string(buf, 9) == "HTTP/1.1 ") status = std::atoi(buf + 9);
    }
    ::close(fd);
    return status;
}

// sortie-server started as a program of its own, with its own descriptor
// limit, its output in files.
class ChildServer {
public:
    // Returns once the server has printed its port or ten seconds have passed. A server that did
    // not come up leaves port() at 0 without any exception, so a test has to check the port before
    // using it. max_files 0 keeps the limit of the test process.
    ChildServer(const std::string& db, std::vector<std::string> extra, rlim_t max_files = 0) {
        dir_ = temp_dir("sortie-child");
        out_ = dir_ + "/out.txt";
        err_ = dir_ + "/err.txt";
        // Port 0 lets the kernel choose a free port, which is why the real one has to be read from
        // the server's output further down.
        std::vector<std::string> args{SORTIE_SERVER_BINARY, "--port", "0", "--threads", "4", "--db", db};
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers lead into the strings of args, so args must not change or go away before
        // execv. Both are built ahead of the fork, which leaves the child little more than system
        // calls to make.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (max_files) {
                // Soft and hard limit are set together, so an unprivileged server cannot raise its
                // own again. The limit outlasts execv and leaves the test process as it was, since
                // it is set after the fork.
                rlimit lim{max_files, max_files};
                setrlimit(RLIMIT_NOFILE, &lim);
            }
            const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
            dup2(out, 1);
            dup2(err, 2);
            execv(argv[0], argv.data());
            // Reached only when execv failed. _exit leaves without running the exit handlers or
            // flushing the stream buffers copied from the test process; a return would let the
            // child go on running tests.
            _exit(127);
        }
        // The port is on the first line, once the server listens.
        const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
        // At most 400 looks 25 ms apart, ten seconds in all. The pattern asks for the slash behind
        // the number, so a line caught half written cannot yield a port with digits missing.
        for (int i = 0; i < 400 && !port_; ++i) {
            std::smatch m;
            // Kept in a variable because the match holds iterators into the searched string and
            // m[1] is read after the search.
            const std::string out_text = slurp(out_);
            if (std::regex_search(out_text, m, listening)) port_ = static_cast<std::uint16_t>(std::stoi(m[1]));
            else std::this_thread::sleep_for(milliseconds(25));
        }
    }
    // The process has to be gone before its output files are removed. The database is not in this
    // directory; the test that named its path cleans it up.
    ~ChildServer() {
        stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::uint16_t port() const { return port_; }

    // Asks the server to stop and waits for it; the exit status.
    int stop() {
        // Makes a second call harmless: once the child has been waited for, pid_ is 0 and the
        // stored status is returned again, as when the destructor follows a test's own stop(). It
        // also keeps kill from being called with 0 or -1, which would signal a whole group of
        // processes.
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        // Five seconds to end by itself, 200 waits of 25 ms, then SIGKILL. What comes back is the
        // raw wait status: 0 means a normal exit with code 0, while a death by signal is not 0. A
        // test that expects 0 therefore also checks that SIGTERM leads to an orderly end.
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                pid_ = 0;
                return status_;
            }
            std::this_thread::sleep_for(milliseconds(25));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = 0;
        return status_;
    }
    std::string errors() const { return slurp(err_); }

private:
    std::string dir_, out_, err_;
    // -1 until the fork and 0 once the child has been waited for; a value above 0 is a child still
    // to be stopped.
    pid_t pid_ = -1;
    int status_ = -1;
    std::uint16_t port_ = 0;
};

// ---------------------------------------------------------------- listener

TEST(Listener, AnswersAgainAfterItsDescriptorsRanOut) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
    };
    // Under the default cap the connections past it wait in the listen queue;
    // with a cap above the descriptor limit the accepts themselves fail.
    const Case cases[] = {{"default connection cap", {}},
                          {"cap above the descriptor limit", {"--max-connections", "100000"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef __SANITIZE_ADDRESS__
        // The sanitizers probe memory through a pipe of their own, which a
        // process without a free descriptor cannot open: their checks would
        // fail on sound objects. Failing accepts are a plain build's case.
        if (!c.options.empty()) continue;
#endif
        const std::string dir = temp_dir("sortie-fd");
        {
            // With 256 descriptors the server cannot hold the 300 connections opened below. The
            // inner block ends its life before the directory with its database is removed.
            ChildServer srv(dir + "/server.db", c.options, 256);
            ASSERT_NE(srv.port(), 0) << srv.errors();
            ASSERT_EQ(status_of(srv.port(), "/datatime.php", milliseconds(5000)), 200);
            std::vector<int> idle;
            // The kernel completes a connection while it waits in the listen queue, so all 300
            // connects are expected to succeed although the server cannot have accepted them all.
            for (int i = 0; i < 300; ++i)
                if (int fd = open_idle_connection(srv.port()); fd >= 0) idle.push_back(fd);
            EXPECT_EQ(idle.size(), 300u);
            // Let the server take in all it can and run out.
            std::this_thread::sleep_for(milliseconds(500));
            for (int fd : idle) ::close(fd);
            // Recovery may take a moment, so up to ten tries of about a second are allowed and the
            // last status counts. A server that stopped accepting for good would give 0 each time.
            int status = 0;
            for (int attempt = 0; attempt < 10 && status != 200; ++attempt)
                status = status_of(srv.port(), "/datatime.php", milliseconds(1000));
            EXPECT_EQ(status, 200) << srv.errors();
            EXPECT_EQ(srv.stop(), 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

// Idle and half-sent connections from one process, past what the server's
// descriptors hold: the ones longest without a request are closed, so a
// player's request is answered at once, not after the flood's time-outs.
TEST(Listener, AFloodOfIdleConnectionsLeavesRoomForARealRequest) {
    struct Case {
        const char* what;
        const char* opening;  // sent on each flood connection
    };
    // The second opening has no blank line to end its header, so the server goes on waiting for
    // the rest of a request that never comes. The empty one is not sent at all.
    const Case cases[] = {{"idle", ""}, {"half a header", "GET /GetData?Device_ID=x HTTP/1.1\r\nHost: 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = temp_dir("sortie-flood");
        {
            // 256 descriptors against 320 flood connections, which stay open until the request
            // below has been answered. Unlike the test before, nothing is released first.
            ChildServer srv(dir + "/server.db", {}, 256);
            ASSERT_NE(srv.port(), 0) << srv.errors();
            std::vector<int> flood;
            for (int i = 0; i < 320; ++i)
                if (int fd = open_idle_connection(srv.port()); fd >= 0) {
                    if (*c.opening) ::send(fd, c.opening, std::strlen(c.opening), MSG_NOSIGNAL);
                    flood.push_back(fd);
                }
            EXPECT_EQ(flood.size(), 320u);
            std::this_thread::sleep_for(milliseconds(200));
            const auto began = std::chrono::steady_clock::now();
            // One try, with no repeats: the first real request has to get through.
            EXPECT_EQ(status_of(srv.port(), "/datatime.php", milliseconds(1000)), 200) << srv.errors();
            // The receive limit in status_of does not cover connecting, so the whole exchange is
            // timed here as well.
            EXPECT_LT(std::chrono::steady_clock::now() - began, milliseconds(1000));
            for (int fd : flood) ::close(fd);
            EXPECT_EQ(srv.stop(), 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

// One address holds a bounded share: its oldest idle connection goes first.
TEST(Listener, OneAddressPastItsCapLosesItsOldestIdleConnection) {
    const std::string dir = temp_dir("sortie-peer");
    sortie::server::GameServerConfig c;
    c.db_target = dir + "/server.db";
    c.threads = 2;
    // Twelve connections against a cap of 8 means 12 - 8 = 4 have to go: numbers 0 to 3, the
    // oldest.
    c.max_connections_per_address = 8;
    {
        sortie::server::GameServer srv(c);
        std::vector<int> fds;
        for (int i = 0; i < 12; ++i) {
            fds.push_back(open_idle_connection(srv.port()));
            std::this_thread::sleep_for(milliseconds(20));  // the accept order is the age order
        }
        std::this_thread::sleep_for(milliseconds(300));
        // A closed connection reads its end at once; an open one times out.
        auto closed = [](int fd) {
            timeval tv{0, 100 * 1000};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            char b;
            // recv gives 0 when the other side has closed and -1 when the 100 ms run out, so an
            // open, silent connection counts as not closed.
            return ::recv(fd, &b, 1, 0) == 0;
        };
        for (int i = 0; i < 12; ++i) EXPECT_EQ(closed(fds[i]), i < 4) << "connection " << i;
        // The address is back at its cap of 8 here, and one more connection from it must still be
        // served.
        EXPECT_EQ(status_of(srv.port(), "/datatime.php", milliseconds(1000)), 200);
        for (int fd : fds) ::close(fd);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A connection that sends nothing is let go after the idle limit.
TEST(Listener, ASilentConnectionIsClosedAfterTheIdleLimit) {
    const std::string dir = temp_dir("sortie-idle");
    sortie::server::GameServerConfig c;
    c.db_target = dir + "/server.db";
    c.threads = 2;
    c.idle_limit = milliseconds(300);
    {
        sortie::server::GameServer srv(c);
        const int fd = open_idle_connection(srv.port());
        // Three seconds is well past the limit of 300 ms, so a connection that is never closed
        // fails the test with -1 instead of blocking it.
        timeval tv{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const auto began = std::chrono::steady_clock::now();
        char b;
        EXPECT_EQ(::recv(fd, &b, 1, 0), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - began, milliseconds(2000));
        ::close(fd);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// ---------------------------------------------------------------- PostgreSQL restart

TEST(PostgresRestart, RequestsSucceedAgainOnFreshConnections) {
    TestServer s(Backend::postgres);
    if (!s.available()) GTEST_SKIP() << "PostgreSQL server binaries are not installed";
    const std::int64_t id = s.register_player("dev-pg-restart", "Phoenix");
    ASSERT_EQ(s.get("/GetData", signing("dev-pg-restart")).status, 200);

    ASSERT_TRUE(PgCluster::shared()->restart());

    // One request in flight may fail while its connection is found dead;
    // the ones after it must not.
    std::vector<int> statuses;
    // Asked one after the other, so the position in the list tells how soon after the restart a
    // request came. The check from begin() + 1 allows the first one alone to fail.
    for (int i = 0; i < 20; ++i) statuses.push_back(s.get("/GetData", signing("dev-pg-restart")).status);
    EXPECT_LE(std::count_if(statuses.begin(), statuses.end(), [](int st) { return st != 200; }), 1);
    EXPECT_TRUE(std::all_of(statuses.begin() + 1, statuses.end(), [](int st) { return st == 200; }));

    // Reading is not enough: a write has to go through as well, and the score it sent is then read
    // back.
    auto wrote = s.call("/UpdateData", Pairs{{"Coins", "5"}, {"JetID", "1"}, {"Score", "4321"}, {"AvatarID", "1"},
                                             {"Level", "1"}, {"Minutes", "1"}, {"Stars", "1"}} +
                                           signing("dev-pg-restart") + Pairs{{"UserId", std::to_string(id)}},
                        "resUpdateData");
    ASSERT_EQ(wrote.size(), 1u);
    EXPECT_EQ(wrote[0]["Return"], 1);
    EXPECT_EQ(s.call("/GetData", signing("dev-pg-restart"), "resGetData").at(0)["Score"], 4321);
}

// Players keep asking while the database restarts: each request waits for
// it to come back rather than fail.
TEST(PostgresRestart, RequestsDuringAShortRestartWaitAndSucceed) {
    TestServer s(Backend::postgres);
    if (!s.available()) GTEST_SKIP() << "PostgreSQL server binaries are not installed";
    s.register_player("dev-pg-steady", "Steady");
    ASSERT_EQ(s.get("/GetData", signing("dev-pg-steady")).status, 200);

    std::atomic<bool> done{false};
    std::vector<std::thread> players;
    // One list per thread, all made before the threads start, so they record without a lock. The
    // lists are read after the joins.
    std::vector<std::vector<int>> statuses(4);
    for (int t = 0; t < 4; ++t)
        players.emplace_back([&, t] {
            HttpClient client(s.port());
            while (!done) statuses[t].push_back(client.get(target("/GetData", signing("dev-pg-steady"))).status);
        });
    // Gives the players time to have requests under way when the restart begins; the pause after
    // it lets them go on against the database that came back.
    std::this_thread::sleep_for(milliseconds(200));
    ASSERT_TRUE(PgCluster::shared()->restart());
    std::this_thread::sleep_for(milliseconds(300));
    done = true;
    for (auto& p : players) p.join();
    std::size_t asked = 0, failed = 0;
    for (const auto& v : statuses) {
        asked += v.size();
        failed += static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [](int st) { return st != 200; }));
    }
    // Without a minimum, a run in which hardly anything was asked would pass with no failures.
    EXPECT_GT(asked, 20u);
    EXPECT_EQ(failed, 0u) << "of " << asked;
}

// A database down for longer than a request waits: "busy, come back", with
// the time to wait, and service again as soon as it is back.
TEST(PostgresRestart, ALongerOutageAnswersBusyWithATimeToComeBack) {
    TestServer s(Backend::postgres);
    if (!s.available()) GTEST_SKIP() << "PostgreSQL server binaries are not installed";
    s.register_player("dev-pg-outage", "Outage");
    ASSERT_EQ(s.get("/GetData", signing("dev-pg-outage")).status, 200);

    ASSERT_TRUE(PgCluster::shared()->stop_now());
    const auto began = std::chrono::steady_clock::now();
    const HttpResponse busy = s.get("/GetData", signing("dev-pg-outage"));
    const auto waited = std::chrono::steady_clock::now() - began;
    // The database is started again before any result is checked, so a failing check cannot leave
    // it down.
    const bool back = PgCluster::shared()->start_again();
    EXPECT_EQ(busy.status, 503) << busy.body;
    EXPECT_FALSE(busy.retry_after.empty());
    // The lower bound shows that the request did wait for the database and was not turned away at
    // once, the upper one that it gave up in reasonable time.
    EXPECT_GE(waited, milliseconds(1500));
    EXPECT_LT(waited, milliseconds(4000));
    ASSERT_TRUE(back);
    EXPECT_EQ(s.get("/GetData", signing("dev-pg-outage")).status, 200);
}

// ---------------------------------------------------------------- event log

TEST(EventLog, WritesABurstPerKindThenSumsUpTheRest) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    // A clock moved by hand: the log reads t through the lambda, so the test passes its ten-second
    // window without sleeping.
    auto t = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    sortie::server::EventLog log({pipe_fds[1], 3, std::chrono::seconds(10), [&] { return t; }});
    // Ten events against a burst of 3: three lines are written and 7 are held back. The line break
    // and tab in the text have to come out as one space, so that an event stays on one line. The
    // other kind below has a burst of its own.
    for (int i = 0; i < 10; ++i) log.event("/GetData failed", "/GetData failed: database gone\n\tsecond line");
    log.event("/Ranking failed", "/Ranking failed: database gone");
    t += std::chrono::seconds(4);
    log.flush();  // the window is still open: nothing summed up yet
    // 4 + 7 = 11 seconds since the first event, so the window of 10 is over. The next event of
    // that kind must come out after the line for the 7 held back.
    t += std::chrono::seconds(7);
    log.event("/GetData failed", "/GetData failed: database back?");
    log.flush(true);
    ::close(pipe_fds[1]);
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) all.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);

    std::vector<std::string> lines;
    std::stringstream ss(all);
    // Cuts off the time stamp and the prefix, which is 15 characters long, so that the lines can
    // be compared as fixed text.
    for (std::string line; std::getline(ss, line);) lines.push_back(line.substr(line.find("sortie-server: ") + 15));
    const std::vector<std::string> expected = {
        "/GetData failed: database gone second line", "/GetData failed: database gone second line",
        "/GetData failed: database gone second line", "/Ranking failed: database gone",
        "/GetData failed: suppressed 7 similar",      "/GetData failed: database back?",
    };
    EXPECT_EQ(lines, expected) << all;
}

TEST(EventLog, AnOutageLeavesAFewWholeLines) {
    const std::string dir = temp_dir("sortie-log");
    const std::string db = dir + "/server.db";
    ChildServer srv(db, {});
    ASSERT_NE(srv.port(), 0) << srv.errors();
    HttpClient first(srv.port());
    ASSERT_EQ(first.get(target("/InsertDataAuto", {{"Device_ID", "dev-outage-1"}})).status, 200);

    // The accounts go missing under the running server: every "GetData" fails.
    sqlite3* raw = nullptr;
    // A second connection to the database file, opened by the test process while the server has it
    // in use. The busy timeout lets the rename wait up to five seconds for a lock instead of
    // failing at once.
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000);
    ASSERT_EQ(sqlite3_exec(raw, "ALTER TABLE accounts RENAME TO accounts_away", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    constexpr int kThreads = 4, kEach = 150;
    std::atomic<int> failed{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < kThreads; ++t)
        clients.emplace_back([&] {
            HttpClient c(srv.port());
            for (int i = 0; i < kEach; ++i)
                if (c.get(target("/GetData", signing("dev-outage-1"))).status == 500) ++failed;
        });
    for (auto& c : clients) c.join();
    EXPECT_EQ(failed, kThreads * kEach);
    // The log is read after the server has ended, when no further line can be added to it.
    EXPECT_EQ(srv.stop(), 0);

    const std::string err = srv.errors();
    // The whole line has to match, so a fragment without its time and prefix fails. Summary lines
    // fit this pattern too; the next one tells them apart and takes their number.
    const std::regex whole(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ sortie-server: /GetData failed: .*)");
    const std::regex summary(R"(.* /GetData failed: suppressed ([0-9]+) similar)");
    std::stringstream ss(err);
    int lines = 0, written = 0, suppressed = 0;
    for (std::string line; std::getline(ss, line);) {
        ++lines;
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
        std::smatch m;
        if (std::regex_match(line, m, summary)) suppressed += std::stoi(m[1]);
        else ++written;
    }
    EXPECT_LE(lines, 12) << err;
    // No failure may be lost from the account: 4 * 150 = 600 in all, for example 3 lines written
    // and 597 summed up. The bound of 12 lines alone would also accept a log that dropped events
    // silently.
    EXPECT_EQ(written + suppressed, kThreads * kEach) << err;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// ---------------------------------------------------------------- SQLite write-ahead log

TEST(SqliteLog, StaysBoundedUnderSteadyWritersAndReaders) {
    const std::string dir = temp_dir("sortie-wal");
    const std::string db = dir + "/server.db";
    sortie::server::GameServerConfig config;
    config.db_target = db;
    config.threads = 8;
    sortie::server::GameServer srv(config);

    constexpr int kWriters = 8, kReaders = 8, kWrites = 1500;
    // Limits the load to about eight seconds on a slow machine; writers and readers both stop at
    // it, even with rounds left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    std::vector<std::int64_t> ids;
    {
        HttpClient c(srv.port());
        for (int w = 0; w < kWriters; ++w) {
            auto r = c.get(target("/InsertDataAuto", {{"Device_ID", "dev-wal-" + std::to_string(w)}}));
            ids.push_back(json::parse(r.body)["resInsertDataAuto"][0]["Return"].get<std::int64_t>());
        }
    }
    std::atomic<bool> writing{true};
    std::atomic<std::int64_t> largest{0};
    std::thread watch([&] {
        while (writing) {
            std::error_code ec;
            const auto size = fs::file_size(db + "-wal", ec);
            // This thread alone stores to largest, so reading and then storing it loses no update.
            // A log file that does not exist yet sets ec and is passed over.
            if (!ec) largest = std::max<std::int64_t>(largest, static_cast<std::int64_t>(size));
            std::this_thread::sleep_for(milliseconds(2));
        }
    });
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            HttpClient c(srv.port());
            const std::string device = "dev-wal-" + std::to_string(w);
            for (int i = 0; i < kWrites && std::chrono::steady_clock::now() < deadline; ++i) {
                json body{{"UserId", std::to_string(ids[w])}, {"CityInfo", kGoodBase}, {"LevelCity", "1"},
                          {"Coins", "10000"}};
                // In the POST the signing values travel as members of the JSON body, while the GET
                // below carries them in its target.
                for (auto& [k, v] : signing(device)) body[k] = v;
                c.post("/UpdateCityInfo", body.dump());
                c.get(target("/UpdateData", Pairs{{"Coins", std::to_string(i)}, {"JetID", "1"}, {"Score", std::to_string(i)},
                                                  {"AvatarID", "1"}, {"Level", "1"}, {"Minutes", "1"}, {"Stars", "1"}} +
                                                signing(device) + Pairs{{"UserId", std::to_string(ids[w])}}));
            }
        });
    // Keeps the readers going for as long as a writer is left, so the log is read from right up to
    // the end of the writing.
    std::atomic<int> writers_left{kWriters};
    for (int r = 0; r < kReaders; ++r)
        threads.emplace_back([&, r] {
            HttpClient c(srv.port());
            const std::string device = "dev-wal-" + std::to_string(r % kWriters);
            while (writers_left > 0 && std::chrono::steady_clock::now() < deadline)
                c.get(target("/FindRival", Pairs{{"UserId", std::to_string(ids[r % kWriters])}} + signing(device)));
        });
    // Writers were added first, so threads[0] to threads[kWriters - 1] are theirs and the rest are
    // the readers. Counting down after each join is what lets the readers end; joining them first
    // would leave them running to the deadline.
    for (int w = 0; w < kWriters; ++w) {
        threads[w].join();
        --writers_left;
    }
    for (std::size_t i = kWriters; i < threads.size(); ++i) threads[i].join();
    writing = false;
    watch.join();
    std::error_code ec;
    std::cerr << "largest log " << (largest >> 20) << " MB, now " << (fs::file_size(db + "-wal", ec) >> 20) << " MB\n";
    // 48 << 20 is 50331648 bytes. The peak is what counts here, not the size at the end, which may
    // be smaller.
    EXPECT_LT(largest, std::int64_t{48} << 20);
    // The server object is still alive at this point, so it is stopped by hand before its files
    // are removed.
    srv.stop();
    fs::remove_all(dir, ec);
}

// ---------------------------------------------------------------- rankings at depth

class DeepRanking : public testing::TestWithParam<Backend> {};
INSTANTIATE_TEST_SUITE_P(On, DeepRanking, testing::Values(Backend::sqlite, Backend::postgres), backend_name);

// Seven placeholders, filled in the order of the columns; created_at is the constant 0. Inserting
// rows directly avoids a registration request for each of the thousands of players.
const sortie::server::Statement kSeedAccount{
    "INSERT INTO accounts (device_id, name, name_key, rival_code, score, defense_medals, courage_medals, created_at) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"};

TEST_P(DeepRanking, ADeepCallersPlaceIsRightAndCostsNoMoreThanATopOne) {
    TestServer s(GetParam());
    if (!s.available()) GTEST_SKIP() << "PostgreSQL server binaries are not installed";
    constexpr int kSeeded = 50000;
    // 7919 shares no factor with 100000, so no score repeats for i below 100000, and neighbours
    // lie far apart: 0 gives 0, 1 gives 7919, 13 gives 102947 % 100000 = 2947.
    auto score_of = [](std::int64_t i) { return i * 7919 % 100000; };  // all different
    std::int64_t top_i = 0;
    // Ten transactions of 5000 rows, so that neither a commit per row nor one huge transaction is
    // needed.
    for (int part = 0; part < kSeeded; part += 5000)
        s.store().db().transact(true, [&](sortie::server::Connection& c) {
            for (std::int64_t i = part; i < part + 5000; ++i) {
                const std::string name = "Deep" + std::to_string(i);
                c.execute(kSeedAccount, {"dev-deep-" + std::to_string(i), name, sortie::server::name_key(name),
                                         "deep" + std::to_string(i), score_of(i), i % 97, i * 31 % 89});
                if (score_of(i) > score_of(top_i)) top_i = i;
            }
        });
    const std::int64_t caller = s.register_player("dev-deep-caller", "Deepest");
    // The caller's own row is expected last in the answer. No rows give a null value, which equals
    // no number and so fails the check. Player 0 is seeded with 0 in all three rankings, yet the
    // new caller must come out behind even that one.
    auto my_rank = [&](const char* op) {
        auto rows = s.call(op, Pairs{{"UserId", std::to_string(caller)}} + signing("dev-deep-caller"), "resRanking");
        return rows.empty() ? json() : rows.back()["MyRank"];
    };
    // The server's upkeep does this every second or so.
    s.server().ranks().refresh();
    // Everyone is ahead of a new player: the place is the last one, on each
    // ranking.
    for (const char* op : {"/Ranking", "/DefenseRanking", "/CourageRanking"}) EXPECT_EQ(my_rank(op), kSeeded + 1) << op;

    // The caller's own new score counts at once.
    s.call("/UpdateData", Pairs{{"Coins", "1"}, {"JetID", "1"}, {"Score", "50000"}, {"AvatarID", "1"}, {"Level", "1"},
                                {"Minutes", "1"}, {"Stars", "1"}} +
                              signing("dev-deep-caller") + Pairs{{"UserId", std::to_string(caller)}},
           "resUpdateData");
    // Works out the expected place independently of the server. Counting strictly higher scores is
    // enough: the one i that would give exactly 50000 is 50000 itself, just past the seeded range,
    // so there is no tie to settle.
    std::int64_t ahead = 0;
    for (std::int64_t i = 0; i < kSeeded; ++i) ahead += score_of(i) > 50000 ? 1 : 0;
    EXPECT_EQ(my_rank("/Ranking"), ahead + 1);
    // Sends a score of 0 before the timing below, which takes this caller as the bottom of the
    // ranking.
    s.call("/UpdateData", Pairs{{"Coins", "1"}, {"JetID", "1"}, {"Score", "0"}, {"AvatarID", "1"}, {"Level", "1"},
                                {"Minutes", "1"}, {"Stars", "1"}} +
                              signing("dev-deep-caller") + Pairs{{"UserId", std::to_string(caller)}},
           "resUpdateData");

    // The last place costs what the first does.
    auto median_cost = [&](std::int64_t id) {
        // Read before the clock starts, so that only rank_of is timed. The median of 41 runs, the
        // one at index 20 after sorting, is not moved by a few slow ones.
        const auto acc = *s.store().account_by_id(id);
        std::vector<double> us;
        for (int i = 0; i < 41; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            s.store().rank_of(sortie::server::RankingKind::score, acc);
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(us.begin(), us.end());
        return us[us.size() / 2];
    };
    const std::int64_t top_id = s.store().account_by_device("dev-deep-" + std::to_string(top_i)).value().id;
    const double top = median_cost(top_id), bottom = median_cost(caller);
    // The fixed 50 us keep noise from deciding when both times are tiny: a top of 10 us allows a
    // bottom below 90 us.
    EXPECT_LT(bottom, top * 4 + 50) << "top " << top << " us, bottom " << bottom << " us";
    EXPECT_EQ(s.store().rank_of(sortie::server::RankingKind::score, *s.store().account_by_id(top_id)), 1);
}

// In a ranking small enough to be counted, a place near the top is counted
// in the database: that count reads the ranking's head, however many
// players stand behind.
TEST_P(DeepRanking, ATopPlaceInACountedRankingCostsNoMoreInALargerTable) {
    TestServer s(GetParam());
    if (!s.available()) GTEST_SKIP() << "PostgreSQL server binaries are not installed";
    const std::int64_t caller = s.register_player("dev-head-caller", "Header");
    // Seeded scores end at 99999, so 200000 keeps this caller in first place at both table sizes.
    s.call("/UpdateData", Pairs{{"Coins", "1"}, {"JetID", "1"}, {"Score", "200000"}, {"AvatarID", "1"}, {"Level", "1"},
                                {"Minutes", "1"}, {"Stars", "1"}} +
                              signing("dev-head-caller") + Pairs{{"UserId", std::to_string(caller)}},
           "resUpdateData");
    // Lives outside seed_to so that the second call goes on where the first ended: 0 to 199 first,
    // then 200 to 8999, with no device inserted twice.
    std::int64_t seeded = 0;
    auto seed_to = [&](std::int64_t players) {
        s.store().db().transact(true, [&](sortie::server::Connection& c) {
            for (; seeded < players; ++seeded) {
                const std::string name = "Head" + std::to_string(seeded);
                c.execute(kSeedAccount, {"dev-head-" + std::to_string(seeded), name, sortie::server::name_key(name),
                                         "head" + std::to_string(seeded), seeded * 7919 % 100000, seeded % 97,
                                         seeded * 31 % 89});
            }
        });
        // Comes after the transaction, so the ranks are rebuilt with the new players already
        // stored.
        s.server().ranks().refresh();
    };
    auto median_cost = [&] {
        const auto acc = *s.store().account_by_id(caller);
        std::vector<double> us;
        for (int i = 0; i < 41; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            EXPECT_EQ(s.store().rank_of(sortie::server::RankingKind::score, acc), 1);
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(us.begin(), us.end());
        return us[us.size() / 2];
    };
    seed_to(200);
    const double small = median_cost();
    seed_to(9000);
    const double large = median_cost();
    // Same caller, same place, 45 times the seeded players: a count that ran through the whole
    // table would grow with it. At 20 us for the small table, the large one has to stay below 110
    // us.
    EXPECT_LT(large, small * 3 + 50) << "200 players " << small << " us, 9,000 players " << large << " us";
}

}  // namespace
