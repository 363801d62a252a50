#include "server/log.hpp"

#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace sortie::server {

namespace {

constexpr std::size_t kMaxText = 1000;

// A line as it goes out: UTC time, the program, the text with its line breaks
// and control characters turned into spaces.
std::string format_line(std::string_view text) {
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::string line = stamp;
    line += " sortie-server: ";
    bool space = false;
    for (char c : text.substr(0, kMaxText)) {
        const bool blank = static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ';
        if (blank) {
            space = true;
            continue;
        }
        if (space && line.back() != ' ') line += ' ';
        space = false;
        line += c;
    }
    if (text.size() > kMaxText) line += " ...";
    line += '\n';
    return line;
}

}  // namespace

EventLog::EventLog(Options options) : options_(std::move(options)) {}

std::chrono::steady_clock::time_point EventLog::now() const {
    return options_.clock ? options_.clock() : std::chrono::steady_clock::now();
}

void EventLog::write_line(std::string_view text) {
    const std::string line = format_line(text);
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(options_.fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere to log to; never fail the caller for it
        done += static_cast<std::size_t>(n);
    }
}

void EventLog::summarise(const std::string& kind, Kind& k) {
    if (k.suppressed > 0)
        write_line(kind + ": suppressed " + std::to_string(k.suppressed) + " similar");
    k.suppressed = 0;
}

void EventLog::event(std::string_view kind, std::string_view text) {
    const auto t = now();
    std::lock_guard lock(mutex_);
    auto [it, fresh] = kinds_.try_emplace(std::string(kind));
    Kind& k = it->second;
    if (fresh || t - k.opened >= options_.window) {
        summarise(it->first, k);
        k.opened = t;
        k.written = 0;
    }
    if (k.written < options_.burst) {
        ++k.written;
        write_line(text);
    } else {
        ++k.suppressed;
    }
}

void EventLog::flush(bool all) {
    const auto t = now();
    std::lock_guard lock(mutex_);
    for (auto it = kinds_.begin(); it != kinds_.end();) {
        Kind& k = it->second;
        const bool closed = t - k.opened >= options_.window;
        if (closed || all) summarise(it->first, k);
        // A closed, quiet kind is forgotten, so the table stays as small as
        // the set of kinds that are failing now.
        if (closed) it = kinds_.erase(it);
        else ++it;
    }
}

EventLog& event_log() {
    static EventLog log;
    return log;
}

}  // namespace sortie::server
