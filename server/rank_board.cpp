#include "server/rank_board.hpp"

#include <algorithm>

#include "server/store.hpp"

namespace sortie::server {

namespace {

const Statement kStandings{
    "SELECT id, score, defense_medals, courage_medals FROM accounts WHERE name_key IS NOT NULL"};

// Snapshots of every board in the process are numbered in one series, so a
// thread never takes a board's snapshot for that of an older board that
// stood at the same address.
std::atomic<std::uint64_t> g_snapshot_numbers{0};

// The boards one thread keeps snapshots of at most; a server has one.
constexpr std::size_t kHeldBoards = 4;

constexpr auto kShortestInterval = std::chrono::seconds(1);
// A refresh may take at most this share of the upkeep thread's time.
constexpr int kIntervalPerBuild = 10;

}  // namespace

void RankBoard::refresh() {
    const auto began = std::chrono::steady_clock::now();
    auto snap = std::make_shared<Snapshot>();
    const auto rows = db_.read(kStandings, {});
    snap->by_id.reserve(rows.size());
    for (const Row& r : rows) snap->by_id.push_back({r.i64(0), {r.i64(1), r.i64(2), r.i64(3)}, {}});
    std::sort(snap->by_id.begin(), snap->by_id.end(), [](const Standing& a, const Standing& b) { return a.id < b.id; });
    // Sorted with each standing's index beside it, so that each learns its
    // place without a search.
    struct Sorted {
        std::int64_t value, id;
        std::uint32_t at;
    };
    std::vector<Sorted> sorted(snap->by_id.size());
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < sorted.size(); ++i)
            sorted[i] = {snap->by_id[i].values[k], snap->by_id[i].id, static_cast<std::uint32_t>(i)};
        std::sort(sorted.begin(), sorted.end(),
                  [](const Sorted& a, const Sorted& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; });
        auto& order = snap->order[k];
        order.reserve(sorted.size());
        for (std::size_t place = 0; place < sorted.size(); ++place) {
            order.push_back({sorted[place].value, sorted[place].id});
            snap->by_id[sorted[place].at].places[k] = static_cast<std::uint32_t>(place);
        }
    }
    const auto done = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    current_ = std::move(snap);
    current_number_ = ++g_snapshot_numbers;
    latest_number_.store(current_number_, std::memory_order_release);
    made_ = done;
    interval_ = std::max<std::chrono::steady_clock::duration>(kShortestInterval, (done - began) * kIntervalPerBuild);
}

bool RankBoard::due() const {
    std::lock_guard lock(mutex_);
    return !current_ || std::chrono::steady_clock::now() - made_ >= interval_;
}

std::size_t RankBoard::players() const {
    std::lock_guard lock(mutex_);
    return current_ ? current_->by_id.size() : 0;
}

const RankBoard::Snapshot* RankBoard::held() const {
    struct Held {
        const RankBoard* board;
        std::uint64_t number;
        std::shared_ptr<const Snapshot> snap;
    };
    thread_local std::vector<Held> held;
    const std::uint64_t latest = latest_number_.load(std::memory_order_acquire);
    if (latest == 0) return nullptr;
    auto it = std::find_if(held.begin(), held.end(), [this](const Held& h) { return h.board == this; });
    if (it != held.end() && it->number == latest) return it->snap.get();
    if (it == held.end()) {
        // Boards long gone leave their slots behind; the oldest makes room.
        if (held.size() == kHeldBoards) held.erase(held.begin());
        it = held.insert(held.end(), Held{this, 0, nullptr});
    }
    std::lock_guard lock(mutex_);
    it->number = current_number_;
    it->snap = current_;
    return it->snap.get();
}

std::optional<RankBoard::Place> RankBoard::place(RankingKind kind, std::int64_t id, std::int64_t value) const {
    const Snapshot* snap = held();
    if (!snap) return std::nullopt;
    const auto k = static_cast<std::size_t>(kind);
    const auto own = std::lower_bound(snap->by_id.begin(), snap->by_id.end(), id,
                                      [](const Standing& s, std::int64_t i) { return s.id < i; });
    const bool known = own != snap->by_id.end() && own->id == id;
    // Unchanged since the refresh: the place it had then, without a search.
    if (known && own->values[k] == value) return Place{own->places[k] + std::int64_t{1}, snap->by_id.size()};
    const auto ahead_of = [](const Entry& a, const Entry& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; };
    const Entry me{value, id};
    const auto& order = snap->order[k];
    auto n = static_cast<std::int64_t>(std::lower_bound(order.begin(), order.end(), me, ahead_of) - order.begin());
    // The player's own older standing is no rival: take it out when it lies
    // ahead of where the player stands now.
    if (known && ahead_of(Entry{own->values[k], id}, me)) --n;
    return Place{n + 1, snap->by_id.size()};
}

}  // namespace sortie::server
