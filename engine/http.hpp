// Asynchronous HTTP: requests go out at once and their replies are picked
// up between frames with poll(), which never blocks. The game delivers each
// reply to every waiting object, which matches it by id.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace sortie {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// status: 0 when the exchange completed (whatever http_status says: 4xx and
// 5xx replies come with their body and callers decide), < 0 when it failed,
// and then the body is empty.
struct HttpReply {
    int id = 0;
    int status = 0;
    int http_status = 0;
    std::string body;
    std::string url;
};

// Failure codes of HttpReply::status.
namespace http_error {
inline constexpr int failed = -1;        // any other failure
inline constexpr int refused = -2;       // could not connect
inline constexpr int timeout = -3;       // connect or total time-out
inline constexpr int bad_url = -4;       // malformed, or a scheme other than http/https
inline constexpr int no_host = -5;       // the host name did not resolve
inline constexpr int too_large = -6;     // the body passed the client's limit
}  // namespace http_error

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Both return the request's id: > 0 and growing, never reused.
    virtual int get(const std::string& url, const HttpHeaders& headers = {}) = 0;
    virtual int post(const std::string& url, const std::string& body, const HttpHeaders& headers = {}) = 0;
    // Appends the replies completed since the last poll to `out`, in
    // completion order. Never blocks.
    virtual void poll(std::vector<HttpReply>& out) = 0;
    // At the end of the run: lets the requests still on their way go out
    // and finish, for at most `limit`, dropping their replies. A report
    // sent as the game closes reaches the server this way.
    virtual void drain(std::chrono::milliseconds /*limit*/) {}
    // Blocks for at most `limit` or until a reply may be ready for poll().
    virtual void wait(std::chrono::milliseconds limit) { std::this_thread::sleep_for(std::min(limit, std::chrono::milliseconds(1))); }
};

// libcurl's multi interface, driven from poll() on the game's thread.
// HTTP and HTTPS only, redirects followed only to those, the system's proxy
// settings honoured but never for loopback.
class CurlHttpClient : public HttpClient {
public:
    struct Options {
        std::chrono::milliseconds connect_timeout{5000};
        std::chrono::milliseconds total_timeout{15000};
        std::size_t max_body = 8u << 20;
        long max_redirects = 5;
        std::string user_agent = "Sortie";
    };
    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    int get(const std::string& url, const HttpHeaders& headers = {}) override;
    int post(const std::string& url, const std::string& body, const HttpHeaders& headers = {}) override;
    void poll(std::vector<HttpReply>& out) override;
    void drain(std::chrono::milliseconds limit) override;
    void wait(std::chrono::milliseconds limit) override;
    // Requests sent and not yet returned by poll().
    std::size_t pending() const;

private:
    struct Impl;
    int start(const std::string& url, const std::string* body, const HttpHeaders& headers);
    std::unique_ptr<Impl> impl_;
};

// Replies in lockstep with the frames, for scripted runs against a server:
// each reply reaches the game exactly `frames` polls (the game polls once a
// frame) after the frame that sent its request, however fast or slow the
// server is. An early reply waits; a late one makes the poll wait for it, up
// to `wait_limit` of wall time, after which it is delivered as a time-out in
// that same frame. Replies due in one frame come in the order of their
// requests. So the same script, seed and server state give the same run.
class LockstepHttpClient : public HttpClient {
public:
    LockstepHttpClient(std::unique_ptr<HttpClient> inner, int frames,
                       std::chrono::milliseconds wait_limit = std::chrono::seconds(15));

    int get(const std::string& url, const HttpHeaders& headers = {}) override;
    int post(const std::string& url, const std::string& body, const HttpHeaders& headers = {}) override;
    void poll(std::vector<HttpReply>& out) override;
    void drain(std::chrono::milliseconds limit) override { inner_->drain(limit); }
    int frames() const { return frames_; }

private:
    struct Waiting {
        int id = 0;
        std::int64_t due = 0;  // the poll that delivers it
        std::string url;
        bool arrived = false;
        HttpReply reply;
    };
    int sent(int id, const std::string& url);
    void collect();
    std::unique_ptr<HttpClient> inner_;
    int frames_;
    std::chrono::milliseconds wait_limit_;
    std::int64_t polls_ = 0;
    std::vector<Waiting> waiting_;  // in request order
};

// For tests: records every request, and answers only when told.
class FakeHttpClient : public HttpClient {
public:
    struct Request {
        int id = 0;
        std::string method;  // "GET" or "POST"
        std::string url;
        std::string body;
        HttpHeaders headers;
        bool answered = false;
    };

    int get(const std::string& url, const HttpHeaders& headers = {}) override;
    int post(const std::string& url, const std::string& body, const HttpHeaders& headers = {}) override;
    void poll(std::vector<HttpReply>& out) override;

    // Queues the reply to request `id` for the next poll(). http_status
    // defaults to 200 for a completed reply and 0 for a failed one (< 0).
    void reply(int id, int status, std::string body, int http_status = -1);
    // Every request in the order sent.
    const std::vector<Request>& requests() const { return requests_; }
    // The request with this id, or null.
    const Request* request(int id) const;
    // The newest request, or null.
    const Request* last() const { return requests_.empty() ? nullptr : &requests_.back(); }
    // Ids of the requests not answered yet.
    std::vector<int> unanswered() const;
    void clear_requests() { requests_.clear(); }

private:
    int next_id_ = 1;
    std::vector<Request> requests_;
    std::vector<HttpReply> queued_;
};

// Percent-encoding of a URL query component: the unreserved characters of
// RFC 3986 (letters, digits, "-._~") are kept, every other byte is %XX.
std::string url_encode(std::string_view s);
// "k=v&k=v" in the order given, keys and values encoded.
std::string build_query(const std::vector<std::pair<std::string, std::string>>& kv);

}  // namespace sortie
