#pragma once
// The server's event log on standard error. Every event is one line, written
// whole with a single write, so lines from several threads never mix. Events
// of one kind are rate-limited: the first few of a window are written, the
// rest are counted and summed up as "suppressed N similar" once the window
// closes, so an outage costs a handful of lines, not one per failed request.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sortie::server {

class EventLog {
public:
    struct Options {
        int fd = 2;
        int burst = 5;  // lines of one kind per window
        std::chrono::seconds window{10};
        std::function<std::chrono::steady_clock::time_point()> clock;  // steady clock when empty
    };

    EventLog() : EventLog(Options{}) {}
    explicit EventLog(Options options);

    // `kind` groups events for the rate limit ("/GetData failed"); `text` is
    // the line, cut to one line of bounded length.
    void event(std::string_view kind, std::string_view text);
    // Writes the summaries of windows that have closed; `all` writes every
    // pending summary (on the way out).
    void flush(bool all = false);

private:
    struct Kind {
        std::chrono::steady_clock::time_point opened;
        int written = 0;
        std::uint64_t suppressed = 0;
    };
    std::chrono::steady_clock::time_point now() const;
    void write_line(std::string_view text);
    void summarise(const std::string& kind, Kind& k);

    Options options_;
    std::mutex mutex_;
    std::unordered_map<std::string, Kind> kinds_;
};

// The process's log.
EventLog& event_log();
inline void log_event(std::string_view kind, std::string_view text) { event_log().event(kind, text); }

}  // namespace sortie::server
