/*
 * Tests URL encoding, a fake HTTP client answered by hand, the curl client over real loopback
 * sockets, and a lockstep wrapper that delivers replies at a fixed poll. A request returns an id
 * at once; its reply comes later through poll, matched by that id. The curl tests talk to a small
 * server running on its own thread, which must be constructed before the client so that the client
 * is destroyed first and its connection closes. The lockstep tests count polls as frames and
 * mostly use a fake whose replies arrive while the wrapper waits.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/http.hpp"

using namespace sortie;
using namespace std::chrono_literals;

namespace {

// A loopback server on an ephemeral port that answers each of its first
// `count` connections with one fixed reply (or holds it silent).
class TinyServer {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns: the kernel queues the connection until serve_one accepts it.
    explicit TinyServer(std::string reply, int count = 1, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads the choice back, in
        // network byte order, hence ntohs.
        a.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0) std::abort();
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started in the body, not the initialiser list: stop_, done_ and request_ are declared
        // after thread_ and would not exist yet if the thread began while members were being
        // initialised.
        thread_ = std::thread([this, count] {
            for (int i = 0; i < count && !stop_; ++i) serve_one();
        });
    }
    ~TinyServer() {
        // Set before the shutdown, so that serve_one, woken from its poll on the listening socket,
        // sees the flag and returns instead of accepting.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        // The descriptor is closed after the join; closing it earlier could leave the thread
        // polling a number the system has handed to something else.
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Everything the client sent on the last connection.
    std::string request() {
        // Waits up to 500 x 10 ms = 5 s for the server thread to finish reading. done_ is set
        // after request_ is written, so seeing it true makes the string ready to read.
        for (int i = 0; i < 500 && !done_; ++i) std::this_thread::sleep_for(10ms);
        return request_;
    }

private:
    void serve_one() {
        pollfd p{fd_, POLLIN, 0};
        // Gives up after 10 s without a client. That still uses up one of the count rounds.
        if (::poll(&p, 1, 10000) <= 0 || stop_) return;
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        std::string in;
        char buf[4096];
        for (;;) {
            // A request is complete when the headers and the announced body are in. With the blank
            // line at offset 100 and a length of 20, that takes 100 + 4 + 20 = 124 bytes; a GET
            // without a length needs just the first 104.
            auto end = in.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t want = 0;
                auto cl = in.find("Content-Length: ");
                // 16 is the length of the searched header text, and stoul stops at the line's
                // carriage return. The cl < end test keeps a match inside the body from counting
                // as a header.
                if (cl != std::string::npos && cl < end) want = std::stoul(in.substr(cl + 16));
                if (in.size() >= end + 4 + want) break;
            }
            pollfd q{c, POLLIN, 0};
            // Five seconds without data, or a closed connection below, ends the reading with
            // whatever has arrived.
            if (::poll(&q, 1, 5000) <= 0) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<std::size_t>(n));
        }
        // Stored before the reply goes out, so a test that already holds its reply finds the
        // request too.
        request_ = in;
        done_ = true;
        // A client that hangs up makes the socket readable, which ends the silent hold before its
        // 5 s are over. In the other branch MSG_NOSIGNAL turns a client that has already left into
        // a send error instead of a SIGPIPE that would kill the test process.
        if (silent_) {
            // Hold the connection open until the client gives up.
            pollfd q{c, POLLIN, 0};
            ::poll(&q, 1, 5000);
        } else {
            ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        }
        ::close(c);
    }

    std::string reply_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::string request_;
};

// extra must hold whole header lines, each with its own line ending, because the blank line that
// closes the headers follows it directly. The length is taken from body, so the two cannot
// disagree.
std::string http_reply(int code, const std::string& reason, const std::string& body,
                       const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Relies on poll appending to out, so replies gathered over several rounds add up. At the deadline
// it returns what it has, which is why callers assert the size before indexing.
std::vector<HttpReply> wait_for(HttpClient& c, std::size_t n, std::chrono::milliseconds limit = 10s) {
    std::vector<HttpReply> out;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (out.size() < n && std::chrono::steady_clock::now() < deadline) {
        c.poll(out);
        if (out.size() < n) std::this_thread::sleep_for(5ms);
    }
    return out;
}

int closed_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);  // nobody listens there now
    return ntohs(a.sin_port);
}

}  // namespace

TEST(UrlEncode, KeepsUnreservedOnly) {
    EXPECT_EQ(url_encode("abcXYZ019-._~"), "abcXYZ019-._~");
    // A space becomes %20, not a plus, and a real plus is escaped as well, so the two stay
    // distinct.
    EXPECT_EQ(url_encode("a b&c=d/e?f+g"), "a%20b%26c%3Dd%2Fe%3Ff%2Bg");
    // Escaping goes byte by byte: the accented letter is two bytes in UTF-8 and gives two escapes.
    EXPECT_EQ(url_encode("caf\xc3\xa9"), "caf%C3%A9");
    EXPECT_EQ(url_encode(""), "");
    EXPECT_EQ(url_encode("1700012600"), "1700012600");
    // The explicit length is needed; built from the literal alone, the string would end at the
    // zero byte and be empty.
    EXPECT_EQ(url_encode(std::string("\0", 1)), "%00");
}

TEST(UrlEncode, BuildQueryKeepsOrder) {
    EXPECT_EQ(build_query({{"Coins", "5000"}, {"Device_ID", "ab12"}, {"name", "Top Gun"}}),
              "Coins=5000&Device_ID=ab12&name=Top%20Gun");
    EXPECT_EQ(build_query({}), "");
    // Names are escaped like values, so the one bare = left is the separator.
    EXPECT_EQ(build_query({{"a&b", "="}}), "a%26b=%3D");
}

TEST(FakeHttp, RecordsAndAnswersWhenTold) {
    FakeHttpClient http;
    int a = http.get("http://game/GetData?x=1", {{"X-A", "1"}});
    int b = http.post("http://game/UpdateCityInfo", "{\"a\":1}", {{"Content-Type", "application/json"}});
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[0].method, "GET");
    EXPECT_EQ(http.requests()[0].headers.at(0).first, "X-A");
    EXPECT_EQ(http.request(b)->method, "POST");
    EXPECT_EQ(http.request(b)->body, "{\"a\":1}");
    EXPECT_EQ(http.last()->id, b);
    EXPECT_EQ(http.unanswered(), (std::vector<int>{a, b}));

    std::vector<HttpReply> out;
    http.poll(out);
    EXPECT_TRUE(out.empty());

    // Answered in reverse on purpose: poll hands replies over in the order they were given, b
    // before a, not in request order.
    http.reply(b, 0, "{\"resUpdateCityInfo\":[]}");
    // With a negative status the body is dropped, as the empty body checked below shows.
    http.reply(a, -1, "ignored");
    http.poll(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].id, b);
    EXPECT_EQ(out[0].status, 0);
    EXPECT_EQ(out[0].http_status, 200);
    EXPECT_EQ(out[0].url, "http://game/UpdateCityInfo");
    EXPECT_EQ(out[1].id, a);
    EXPECT_LT(out[1].status, 0);
    EXPECT_EQ(out[1].body, "");
    EXPECT_TRUE(http.unanswered().empty());
    // Cleared because poll appends; the next poll then proves that a reply is handed out once.
    out.clear();
    http.poll(out);
    EXPECT_TRUE(out.empty());
}

TEST(CurlHttp, GetFromLoopbackServer) {
    TinyServer server(http_reply(200, "OK", "{\"resGetData\":[]}"));
    CurlHttpClient http;
    int id = http.get(server.url("/GetData?Device_ID=ab&TimeStamp=1"), {{"X-Test", "yes"}});
    EXPECT_GT(id, 0);
    auto replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].id, id);
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_EQ(replies[0].http_status, 200);
    EXPECT_EQ(replies[0].body, "{\"resGetData\":[]}");
    EXPECT_EQ(replies[0].url, server.url("/GetData?Device_ID=ab&TimeStamp=1"));
    std::string req = server.request();
    // rfind with position 0 can match only at the start, so this is a starts-with check on the
    // request line.
    EXPECT_EQ(req.rfind("GET /GetData?Device_ID=ab&TimeStamp=1 HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("X-Test: yes\r\n"), std::string::npos);
    EXPECT_EQ(http.pending(), 0u);
}

TEST(CurlHttp, PostSendsBodyAndHeaders) {
    TinyServer server(http_reply(200, "OK", "done"));
    CurlHttpClient http;
    const std::string body = R"({"Device_ID":"ab","TimeStamp":"1700000000","Token":"t"})";
    int id = http.post(server.url("/UpdateCityInfo"), body, {{"Content-Type", "application/json"}});
    auto replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].id, id);
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_EQ(replies[0].body, "done");
    std::string req = server.request();
    EXPECT_EQ(req.rfind("POST /UpdateCityInfo HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("Content-Type: application/json\r\n"), std::string::npos);
    // The blank line in front of the body shows that it follows the headers directly and
    // unchanged.
    EXPECT_NE(req.find("\r\n\r\n" + body), std::string::npos);
}

TEST(CurlHttp, ErrorStatusComesWithItsBody) {
    TinyServer server(http_reply(404, "Not Found", "no such page"));
    CurlHttpClient http;
    http.get(server.url("/nothing"));
    auto replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    // status tells whether the exchange itself worked, so a 404 still gives 0 here; the server's
    // verdict is in http_status.
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_EQ(replies[0].http_status, 404);
    EXPECT_EQ(replies[0].body, "no such page");
}

TEST(CurlHttp, RefusedConnectionFails) {
    CurlHttpClient http;
    const std::string url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/x";
    int id = http.get(url);
    auto replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].id, id);
    EXPECT_LT(replies[0].status, 0);
    EXPECT_EQ(replies[0].status, http_error::refused);
    EXPECT_EQ(replies[0].body, "");
    EXPECT_EQ(replies[0].url, url);
}

TEST(CurlHttp, SilentServerTimesOut) {
    TinyServer server("", 1, /*silent=*/true);
    CurlHttpClient::Options o;
    // Far below the server's 5 s hold and wait_for's 10 s limit, so the reply must come from the
    // client's own timeout.
    o.total_timeout = 300ms;
    CurlHttpClient http(o);
    http.get(server.url("/slow"));
    auto replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, http_error::timeout);
    EXPECT_EQ(replies[0].body, "");
}

TEST(CurlHttp, OnlyHttpAndHttps) {
    CurlHttpClient http;
    // A refused URL still gets an id and a reply through poll, so callers need no separate error
    // path. The third has no scheme at all, and none is guessed for it.
    int a = http.get("file:///etc/passwd");
    int b = http.get("ftp://127.0.0.1/x");
    int c = http.get("127.0.0.1/no-scheme");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    auto replies = wait_for(http, 3);
    ASSERT_EQ(replies.size(), 3u);
    for (const auto& r : replies) {
        EXPECT_EQ(r.status, http_error::bad_url) << r.url;
        EXPECT_EQ(r.body, "");
    }
}

TEST(CurlHttp, NoRedirectToAnotherScheme) {
    TinyServer server(http_reply(302, "Found", "", "Location: file:///etc/passwd\r\n"));
    CurlHttpClient http;
    http.get(server.url("/moved"));
    auto replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    // The redirect is neither followed nor handed back as a plain 302; it ends as a failure.
    EXPECT_EQ(replies[0].status, http_error::bad_url);
    EXPECT_EQ(replies[0].body, "");
}

TEST(CurlHttp, BodyLimit) {
    TinyServer server(http_reply(200, "OK", std::string(5000, 'x')));
    CurlHttpClient::Options o;
    o.max_body = 1000;
    CurlHttpClient http(o);
    http.get(server.url("/big"));
    auto replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, http_error::too_large);
}

TEST(CurlHttp, PollNeverBlocksAndDestroysCleanly) {
    TinyServer server("", 1, /*silent=*/true);
    auto http = std::make_unique<CurlHttpClient>();
    http->get(server.url("/slow"));
    std::vector<HttpReply> out;
    const auto t0 = std::chrono::steady_clock::now();
    // The server never answers, so a poll that waited for it would overrun the 500 ms allowed for
    // all 20 calls.
    for (int i = 0; i < 20; ++i) http->poll(out);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 500ms);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(http->pending(), 1u);
    http.reset();  // an outstanding request is dropped with its client
}

// ---- replies in lockstep with the frames ------------------------------------

namespace {

// A fake whose replies "arrive" only while the lockstep client waits for
// them, as a slow server's would: each wait answers the oldest request.
class SlowFake : public FakeHttpClient {
public:
    int waits = 0;
    bool answer_in_wait = true;
    // Ignores the duration and returns at once, so these tests spend no real time waiting.
    void wait(std::chrono::milliseconds) override {
        ++waits;
        if (!answer_in_wait) return;
        auto ids = unanswered();
        if (!ids.empty()) reply(ids.front(), 0, "late " + std::to_string(ids.front()));
    }
};

// One call stands for one frame.
std::vector<HttpReply> poll_once(HttpClient& c) {
    std::vector<HttpReply> out;
    c.poll(out);
    return out;
}

}  // namespace

TEST(LockstepHttp, AnEarlyReplyWaitsForItsFrame) {
    auto fake = std::make_unique<SlowFake>();
    // Ownership moves into the wrapper on the next line; this pointer stays usable as long as c
    // lives.
    SlowFake* f = fake.get();
    LockstepHttpClient c(std::move(fake), 3);
    const int id = c.get("http://x/a");
    f->reply(id, 0, "fast");  // here before the next frame
    EXPECT_TRUE(poll_once(c).empty());
    EXPECT_TRUE(poll_once(c).empty());
    auto got = poll_once(c);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, id);
    EXPECT_EQ(got[0].body, "fast");
    EXPECT_TRUE(poll_once(c).empty());
    EXPECT_EQ(f->waits, 0) << "a reply already here costs no wait";
}

TEST(LockstepHttp, ALateReplyMakesTheFrameWaitForIt) {
    auto fake = std::make_unique<SlowFake>();
    SlowFake* f = fake.get();
    LockstepHttpClient c(std::move(fake), 2);
    const int id = c.post("http://x/b", "k=v");
    EXPECT_TRUE(poll_once(c).empty());
    EXPECT_EQ(f->waits, 0) << "not due yet: no wait";
    // Second poll, delay 2: the reply is due but missing, so the wrapper waits, and that wait
    // makes the fake answer.
    auto got = poll_once(c);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, id);
    EXPECT_EQ(got[0].status, 0);
    EXPECT_EQ(got[0].body, "late " + std::to_string(id));
    EXPECT_GE(f->waits, 1);
}

TEST(LockstepHttp, RepliesDueTogetherComeInRequestOrder) {
    auto fake = std::make_unique<SlowFake>();
    SlowFake* f = fake.get();
    LockstepHttpClient c(std::move(fake), 1);
    const int a = c.get("http://x/1"), b = c.get("http://x/2");
    // The fake alone would deliver b first; the wrapper restores request order.
    f->reply(b, 0, "second");
    f->reply(a, 0, "first");
    auto got = poll_once(c);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, a);
    EXPECT_EQ(got[1].id, b);
}

TEST(LockstepHttp, RequestsOfDifferentFramesKeepTheirOwnDistance) {
    auto fake = std::make_unique<SlowFake>();
    SlowFake* f = fake.get();
    LockstepHttpClient c(std::move(fake), 2);
    const int a = c.get("http://x/1");
    poll_once(c);
    // Requested after the first poll, b is due at the third, while a is due at the second. Both
    // answers are in before the second poll, yet b is held back.
    const int b = c.get("http://x/2");
    f->reply(b, 0, "b");
    f->reply(a, 0, "a");
    auto first = poll_once(c);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, a);
    auto second = poll_once(c);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].id, b);
}

TEST(LockstepHttp, AReplyThatNeverComesIsATimeOutAtItsFrame) {
    auto fake = std::make_unique<SlowFake>();
    SlowFake* f = fake.get();
    f->answer_in_wait = false;
    // The third argument limits the wait for an overdue reply. The fake never answers here, so the
    // wrapper makes up a timeout reply with the request's id and url.
    LockstepHttpClient c(std::move(fake), 2, std::chrono::milliseconds(20));
    const int id = c.get("http://x/never");
    EXPECT_TRUE(poll_once(c).empty());
    auto got = poll_once(c);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, id);
    EXPECT_EQ(got[0].status, http_error::timeout);
    EXPECT_EQ(got[0].url, "http://x/never");
    EXPECT_TRUE(got[0].body.empty());
    // Coming after all, the reply is not delivered a second time.
    f->reply(id, 0, "too late");
    EXPECT_TRUE(poll_once(c).empty());
}

TEST(LockstepHttp, AFailureBeforeSendingAlsoWaitsForItsFrame) {
    LockstepHttpClient c(std::make_unique<CurlHttpClient>(), 2);
    // The scheme is refused without any network traffic, but the failure is still held until the
    // second poll.
    const int id = c.get("ftp://example.invalid/");
    EXPECT_TRUE(poll_once(c).empty());
    auto got = poll_once(c);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, id);
    EXPECT_EQ(got[0].status, http_error::bad_url);
}

TEST(LockstepHttp, ALoopbackReplyComesAtTheSameFrameEveryTime) {
    for (int run = 0; run < 3; ++run) {
        TinyServer srv(http_reply(200, "OK", "ok"));
        LockstepHttpClient c(std::make_unique<CurlHttpClient>(), 4);
        const int id = c.get(srv.url("/v"));
        int at = 0;
        // Runs past frame 4 so that a late delivery shows up as a wrong number; at stays 0 if
        // nothing comes.
        for (int frame = 1; frame <= 8 && !at; ++frame)
            for (auto& r : poll_once(c))
                if (r.id == id && r.status == 0 && r.body == "ok") at = frame;
        EXPECT_EQ(at, 4) << "run " << run;
    }
}
