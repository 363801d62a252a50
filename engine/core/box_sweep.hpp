// BoxSweep: the broad phase of the collision pass. It sweeps boxes along x
// and finds every pair of boxes that overlap (and no other), so 2,000 movers
// need not test every pair. It remembers the order it left the boxes in, by
// their ids: few boxes change places between two frames, so the next sweep
// starts almost sorted.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/geometry.hpp"

namespace sortie {

class BoxSweep {
public:
    // `boxes[n]` belongs to `ids[n]`, the ids ascending (the order the
    // instances were made). Fills `pairs` with (n, m) for every two boxes
    // that overlap as geom::Box::overlaps says, each pair once, in no
    // particular order. A box with a NaN edge overlaps nothing.
    void find_pairs(std::span<const geom::Box> boxes, std::span<const std::int64_t> ids,
                    std::vector<std::pair<int, int>>& pairs);

private:
    struct SweepBox {
        geom::Box box;
        int n;
    };
    std::vector<SweepBox> order_, fresh_, merged_;
    std::vector<int> slots_, hits_;
    // Where the last sweep placed each box (by id, ascending), which is
    // where the next one starts.
    std::vector<std::int64_t> last_ids_;
    std::vector<std::uint32_t> last_rank_, rank_;
    std::size_t last_count_ = 0;  // boxes the last sweep placed
};

}  // namespace sortie
