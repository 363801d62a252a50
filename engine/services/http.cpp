/*
 * Sends GET and POST requests and hands the replies back later through poll(), matched by the
 * integer id that get() or post() returned. One client records requests and answers with what
 * reply() queued, one wraps another client so that replies come out at a fixed poll count, and one
 * runs transfers on a curl multi handle. In the curl client a status of 0 means an HTTP answer
 * arrived and other values come from http_error, while the HTTP code travels apart in http_status.
 * Transfers move forward only while start(), poll() or drain() runs, so the caller has to keep
 * polling.
 */
#include "engine/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace sortie {

// ---------------------------------------------------------------- helpers

std::string url_encode(std::string_view s) {
    // Escaping works on bytes, so one UTF-8 letter can give several escapes: 0xC3 0xA9 becomes
    // %C3%A9. A space becomes %20, not '+'.
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    // The unsigned type matters: a negative char would make c >> 4 a negative index into digits.
    for (unsigned char c : s) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '.' || c == '_' || c == '~';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

// Pairs keep their order and repeated keys stay. {"a","1 2"} and {"b",""} give a=1%202&b= with no
// leading '?'.
std::string build_query(const std::vector<std::pair<std::string, std::string>>& kv) {
    std::string out;
    for (const auto& [k, v] : kv) {
        // Even an empty key and value append "=", so out is empty only before the first pair.
        if (!out.empty()) out.push_back('&');
        out.append(url_encode(k)).append("=").append(url_encode(v));
    }
    return out;
}

static bool http_scheme(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != p[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

// ---------------------------------------------------------------- fake

int FakeHttpClient::get(const std::string& url, const HttpHeaders& headers) {
    // The id is stored before it is advanced, so the record and the returned value agree.
    requests_.push_back({next_id_, "GET", url, {}, headers});
    return next_id_++;
}

int FakeHttpClient::post(const std::string& url, const std::string& body, const HttpHeaders& headers) {
    requests_.push_back({next_id_, "POST", url, body, headers});
    return next_id_++;
}

// Queues a reply for the next poll(). A negative http_status asks for a default: 200 when status
// is 0, otherwise 0. A negative status also drops the body. An unknown id is still queued, with
// its url left unset.
void FakeHttpClient::reply(int id, int status, std::string body, int http_status) {
    HttpReply r;
    r.id = id;
    r.status = status;
    r.http_status = http_status >= 0 ? http_status : (status == 0 ? 200 : 0);
    r.body = status < 0 ? std::string() : std::move(body);
    for (auto& q : requests_)
        if (q.id == id) {
            r.url = q.url;
            q.answered = true;
        }
    queued_.push_back(std::move(r));
}

// Replies are moved out in the order reply() queued them, and each is delivered once.
void FakeHttpClient::poll(std::vector<HttpReply>& out) {
    for (auto& r : queued_) out.push_back(std::move(r));
    queued_.clear();
}

// The pointer leads into requests_, which get() and post() append to, so do not hold it across new
// requests.
const FakeHttpClient::Request* FakeHttpClient::request(int id) const {
    for (const auto& q : requests_)
        if (q.id == id) return &q;
    return nullptr;
}

// A request counts as answered once reply() names it, even if poll() has not delivered the reply
// yet.
std::vector<int> FakeHttpClient::unanswered() const {
    std::vector<int> ids;
    for (const auto& q : requests_)
        if (!q.answered) ids.push_back(q.id);
    return ids;
}

// ---------------------------------------------------------------- lockstep

LockstepHttpClient::LockstepHttpClient(std::unique_ptr<HttpClient> inner, int frames,
                                       std::chrono::milliseconds wait_limit)
    : inner_(std::move(inner)), frames_(std::max(1, frames)), wait_limit_(wait_limit) {}

// Books the inner client's id under its due poll and passes the id through unchanged. With polls_
// at 10 and frames_ at 3 the reply comes out at poll 13. The constructor keeps frames_ at 1 or
// more, so nothing is due at a poll already past.
int LockstepHttpClient::sent(int id, const std::string& url) {
    Waiting w;
    w.id = id;
    // A request made in the frame after poll k is due at poll k + frames.
    w.due = polls_ + frames_;
    w.url = url;
    waiting_.push_back(std::move(w));
    return id;
}

int LockstepHttpClient::get(const std::string& url, const HttpHeaders& headers) {
    return sent(inner_->get(url, headers), url);
}

int LockstepHttpClient::post(const std::string& url, const std::string& body, const HttpHeaders& headers) {
    return sent(inner_->post(url, body, headers), url);
}

// Stores what the inner client has into the matching waiting entries without releasing it. Each
// reply is moved into one entry at most, and the break keeps the moved-from reply from being used
// again.
void LockstepHttpClient::collect() {
    std::vector<HttpReply> got;
    inner_->poll(got);
    for (auto& r : got)
        for (auto& w : waiting_)
            if (w.id == r.id && !w.arrived) {
                w.arrived = true;
                w.reply = std::move(r);
                break;
            }
}

// Advances the poll count first, then hands out the requests due by now in the order they were
// made, whatever order the network answered in. This call can block for about wait_limit_.
void LockstepHttpClient::poll(std::vector<HttpReply>& out) {
    ++polls_;
    collect();
    auto late = [&] {
        for (const auto& w : waiting_)
            if (w.due <= polls_ && !w.arrived) return true;
        return false;
    };
    // The frame loop waits for a reply that is due and not yet here.
    const auto deadline = std::chrono::steady_clock::now() + wait_limit_;
    // One deadline covers all late requests together. The short waits let late() and the clock be
    // checked again, and a limit of zero skips the loop.
    while (late() && std::chrono::steady_clock::now() < deadline) {
        inner_->wait(std::chrono::milliseconds(5));
        collect();
    }
    std::vector<Waiting> kept;
    for (auto& w : waiting_) {
        // An entry not yet due stays even if its reply has arrived; this is what holds the
        // delivery frame fixed.
        if (w.due > polls_) {
            kept.push_back(std::move(w));
            continue;
        }
        if (!w.arrived) {
            // The caller still gets exactly one reply for this id, built here from the stored id
            // and url.
            w.reply = HttpReply{};
            w.reply.id = w.id;
            w.reply.status = http_error::timeout;
            w.reply.url = w.url;
        }
        out.push_back(std::move(w.reply));
    }
    waiting_ = std::move(kept);
    // A reply that came after its time-out was handed out is dropped by
    // collect(): its request is no longer waiting.
}

// ---------------------------------------------------------------- curl

namespace {

// State of one curl request. curl keeps raw pointers to it, so it lives behind a unique_ptr and
// stays put when the live vector grows. A null easy handle marks it as finished.
struct Transfer {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string body;
    std::size_t max_body = 0;
    bool too_large = false;
};

// Write callback that curl calls for each piece of body. With max_body 100 and 90 bytes held, a
// piece of 20 is refused whole.
std::size_t on_data(char* p, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t len = size * n;
    if (t->body.size() + len > t->max_body) {
        // curl reports the abort as a plain write error, so this flag is what tells failure_of()
        // the real reason.
        t->too_large = true;
        return 0;  // aborts the transfer
    }
    t->body.append(p, len);
    return len;
}

int failure_of(CURLcode code, bool too_large) {
    if (too_large) return http_error::too_large;
    switch (code) {
        case CURLE_COULDNT_CONNECT: return http_error::refused;
        case CURLE_OPERATION_TIMEDOUT: return http_error::timeout;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return http_error::bad_url;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return http_error::no_host;
        case CURLE_FILESIZE_EXCEEDED: return http_error::too_large;
        default: return http_error::failed;
    }
}

// curl's global setup must happen once per process, before other curl calls; call_once also makes
// clients built on other threads wait for it.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// A request sits in live while curl works on it, or in ready if it failed in start(), until poll()
// takes it out.
struct CurlHttpClient::Impl {
    Options options;
    CURLM* multi = nullptr;
    int next_id = 1;
    std::vector<std::unique_ptr<Transfer>> live;
    std::vector<HttpReply> ready;  // failed before they started

    // The order matters: a handle leaves the multi before it is cleaned up, and the header list
    // goes last because curl uses it without copying. The Transfer itself stays in live for the
    // caller to remove.
    void finish(Transfer* t) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        t->easy = nullptr;
        t->headers = nullptr;
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    global_init();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
}

// Easy handles must be released before the multi handle. Requests still running end here without a
// reply.
CurlHttpClient::~CurlHttpClient() {
    for (auto& t : impl_->live)
        if (t->easy) impl_->finish(t.get());
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

int CurlHttpClient::get(const std::string& url, const HttpHeaders& headers) {
    return start(url, nullptr, headers);
}

int CurlHttpClient::post(const std::string& url, const std::string& body, const HttpHeaders& headers) {
    return start(url, &body, headers);
}

// A null body means GET; a non-null one means POST, even when empty. An id comes back in every
// case, and early failures arrive through poll() like any other reply.
int CurlHttpClient::start(const std::string& url, const std::string* body, const HttpHeaders& headers) {
    Impl& m = *impl_;
    const int id = m.next_id++;
    auto fail_now = [&](int status) {
        HttpReply r;
        r.id = id;
        r.status = status;
        r.url = url;
        m.ready.push_back(std::move(r));
        return id;
    };
    // curl would read "example.com" as http and knows many more schemes;
    // the game speaks only these two.
    if (!http_scheme(url)) return fail_now(http_error::bad_url);
    if (!m.multi) return fail_now(http_error::failed);

    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->url = url;
    t->max_body = m.options.max_body;
    t->easy = curl_easy_init();
    if (!t->easy) return fail_now(http_error::failed);
    CURL* e = t->easy;

    // curl copies string options, so url need not outlive this call.
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The scheme limit is set for redirects too, as http_scheme() sees only the first URL.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, m.options.max_redirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m.options.connect_timeout.count()));
    // This limit spans the whole transfer, connecting included.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(m.options.total_timeout.count()));
    // Keeps curl from using signals for its time-outs, which does not mix with a program running
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Local servers are contacted directly even when the environment names a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, m.options.user_agent.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m.options.max_body));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // poll() reads this pointer back to get from a finished handle to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (body) {
        // The size has to be set before the copy: COPYPOSTFIELDS copies at once and would
        // otherwise measure with strlen, cutting a body at its first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body->c_str());
    }

    for (const auto& [k, v] : headers) {
        // A header that would break the request apart is not sent.
        auto bad = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
        if (k.empty() || bad(k) || bad(v) || k.find(':') != std::string::npos) continue;
        // curl sends "Name;" as a header with an empty value.
        std::string line = v.empty() ? k + ";" : k + ": " + v;
        // The list copies the text, so line may go away after each pass.
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue" wait on larger POST bodies.
    if (body) t->headers = curl_slist_append(t->headers, "Expect:");
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    // Until it is in live, no other code frees the handle and list, so this path does it. The
    // unique_ptr releases only the Transfer.
    if (curl_multi_add_handle(m.multi, e) != CURLM_OK) {
        curl_slist_free_all(t->headers);
        curl_easy_cleanup(e);
        return fail_now(http_error::failed);
    }
    m.live.push_back(std::move(t));
    int running = 0;
    curl_multi_perform(m.multi, &running);  // start connecting now, not next frame
    return id;
}

// Hands out early failures first, then drives curl and turns each finished transfer into a reply.
void CurlHttpClient::poll(std::vector<HttpReply>& out) {
    Impl& m = *impl_;
    for (auto& r : m.ready) out.push_back(std::move(r));
    m.ready.clear();
    if (!m.multi || m.live.empty()) return;

    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        // The message is no longer valid once finish() removes the handle, so the result is copied
        // out first.
        const CURLcode code = msg->data.result;
        HttpReply r;
        r.id = t->id;
        r.url = t->url;
        // A completed exchange counts as success whatever the server said: a 404 gives status 0,
        // http_status 404 and its body.
        if (code == CURLE_OK) {
            long http = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &http);
            r.status = 0;
            r.http_status = static_cast<int>(http);
            r.body = std::move(t->body);
        } else {
            r.status = failure_of(code, t->too_large);
        }
        m.finish(t);
        out.push_back(std::move(r));
    }
    // Sweeps out the transfers that finish() marked with a null handle.
    m.live.erase(std::remove_if(m.live.begin(), m.live.end(), [](const auto& t) { return !t->easy; }),
                 m.live.end());
}

// Keeps transfers moving until none is live or the limit passes. Replies gathered on the way are
// thrown away, so call it only when they are no longer wanted.
void CurlHttpClient::drain(std::chrono::milliseconds limit) {
    Impl& m = *impl_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<HttpReply> dropped;
    while (m.multi && !m.live.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        int ready = 0;
        curl_multi_wait(m.multi, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 50)), &ready);
        poll(dropped);
        dropped.clear();
    }
}

// Sleeps until there is socket activity or the limit passes, but leaves collecting replies to
// poll(). It returns at once if an early failure is already waiting.
void CurlHttpClient::wait(std::chrono::milliseconds limit) {
    Impl& m = *impl_;
    if (!m.multi || m.live.empty() || !m.ready.empty()) return;
    int ready = 0;
    curl_multi_wait(m.multi, nullptr, 0, static_cast<int>(limit.count()), &ready);
}

// Finished transfers still count until poll() has handed them out.
std::size_t CurlHttpClient::pending() const { return impl_->live.size() + impl_->ready.size(); }

}  // namespace sortie
