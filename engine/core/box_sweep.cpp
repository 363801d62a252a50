#include "engine/core/box_sweep.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/nearly_sorted.hpp"

namespace sortie {

void BoxSweep::find_pairs(std::span<const geom::Box> boxes, std::span<const std::int64_t> ids,
                          std::vector<std::pair<int, int>>& pairs) {
    const int n_boxes_in = static_cast<int>(boxes.size());
    auto by_left = [](const SweepBox& p, const SweepBox& q) {
        return p.box.left < q.box.left || (p.box.left == q.box.left && p.n < q.n);
    };
    auto& order = order_;
    auto& fresh = fresh_;
    order.clear();
    fresh.clear();
    // Last sweep's order first (those still here, in the places they had),
    // then the newcomers: the sort then has little left to do.
    // Both lists run in creation order, so one walk pairs them.
    auto& slots = slots_;
    slots.assign(last_count_, -1);
    std::size_t last = 0;
    const std::size_t n_last = last_ids_.size();
    for (int n = 0; n < n_boxes_in; ++n) {
        const geom::Box& b = boxes[n];
        // A box with a NaN edge overlaps nothing (and would upset the sort).
        if (!(b.left == b.left && b.right == b.right && b.top == b.top && b.bottom == b.bottom)) continue;
        while (last < n_last && last_ids_[last] < ids[n]) ++last;
        if (last < n_last && last_ids_[last] == ids[n] && last_rank_[last] < slots.size() && slots[last_rank_[last]] < 0)
            slots[last_rank_[last]] = n;
        else
            fresh.push_back({b, n});
    }
    for (int n : slots)
        if (n >= 0) order.push_back({boxes[n], n});
    sort_nearly_sorted(order, by_left);
    if (!fresh.empty()) {
        std::sort(fresh.begin(), fresh.end(), by_left);
        merged_.clear();
        std::merge(order.begin(), order.end(), fresh.begin(), fresh.end(), std::back_inserter(merged_), by_left);
        order.swap(merged_);
    }
    last_count_ = order.size();
    auto& rank = rank_;
    rank.assign(n_boxes_in, static_cast<std::uint32_t>(order.size()));  // swept by none: no place
    for (std::size_t k = 0; k < order.size(); ++k) rank[order[k].n] = static_cast<std::uint32_t>(k);
    last_ids_.assign(ids.begin(), ids.end());
    last_rank_.swap(rank);

    pairs.clear();
    const SweepBox* box = order.data();
    const std::size_t n_boxes = order.size();
    auto& hits = hits_;
    for (std::size_t i = 0; i < n_boxes; ++i) {
        const geom::Box a = box[i].box;
        std::size_t end = i + 1;
        while (end < n_boxes && box[end].box.left < a.right) ++end;
        if (end == i + 1) continue;
        // Few of the boxes along x meet in y too: the test is made for
        // each without a branch, the hits kept by moving the end on.
        if (hits.size() < end - i) hits.resize(2 * (end - i));
        int* out = hits.data();
        std::size_t k = 0;
        for (std::size_t j = i + 1; j < end; ++j) {
            const geom::Box& b = box[j].box;
            out[k] = box[j].n;
            k += (a.left < b.right) & (b.left < a.right) & (a.top < b.bottom) & (b.top < a.bottom);
        }
        for (std::size_t h = 0; h < k; ++h) pairs.emplace_back(box[i].n, out[h]);
    }
}

}  // namespace sortie
