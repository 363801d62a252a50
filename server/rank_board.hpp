#pragma once
// Where every named player stands in the three rankings, as of the last
// refresh: a sorted copy of each ranking in memory, so a caller's place is
// a binary search however deep it lies, instead of a count of everyone ahead
// (which grows with the place). The server refreshes it on its upkeep thread
// every second, or less often when a refresh itself takes long, so a place
// is at most a second or two behind the others' latest results.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "server/db.hpp"

namespace sortie::server {

enum class RankingKind;

class RankBoard {
public:
    explicit RankBoard(Database& db) : db_(db) {}

    // Reads every named player's standing anew.
    void refresh();
    // True when the last refresh is older than the refresh interval.
    bool due() const;

    struct Place {
        std::int64_t place;   // 1 for the leader
        std::size_t players;  // how many the refresh found
    };
    // The place that a player with this id and value takes among the others
    // as they stood at the last refresh; ties go to the older account.
    // Nothing before the first refresh.
    std::optional<Place> place(RankingKind kind, std::int64_t id, std::int64_t value) const;

    // How many players the last refresh found.
    std::size_t players() const;

private:
    struct Entry {
        std::int64_t value, id;
    };
    struct Standing {
        std::int64_t id;
        std::int64_t values[3];
        std::uint32_t places[3];  // where it stands in each order, 0 for the leader
    };
    struct Snapshot {
        std::vector<Entry> order[3];   // best first
        std::vector<Standing> by_id;  // ascending id
    };

    // The latest snapshot as this thread holds it. Every request asks for a
    // place; a reference shared by all threads would have them all write its
    // count and contend for the lock, so each thread keeps its own and takes
    // the board's only once a refresh has replaced it.
    const Snapshot* held() const;

    Database& db_;
    mutable std::mutex mutex_;
    std::shared_ptr<const Snapshot> current_;
    std::uint64_t current_number_ = 0;           // unique in the process, with mutex_
    std::atomic<std::uint64_t> latest_number_{0};  // the same, read without it
    std::chrono::steady_clock::time_point made_;
    std::chrono::steady_clock::duration interval_ = std::chrono::seconds(1);
};

}  // namespace sortie::server
