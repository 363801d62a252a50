// The collision pass's sweep alone: it finds the pairs a test of every pair
// finds, frame after frame, whatever the boxes do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/box_sweep.hpp"
#include "engine/random.hpp"

namespace sortie::test {
namespace {

using Pairs = std::set<std::pair<int, int>>;

Pairs every_pair(const std::vector<geom::Box>& boxes) {
    Pairs out;
    for (int n = 0; n < static_cast<int>(boxes.size()); ++n)
        for (int m = n + 1; m < static_cast<int>(boxes.size()); ++m)
            if (boxes[n].overlaps(boxes[m])) out.insert({n, m});
    return out;
}

Pairs swept(BoxSweep& sweep, const std::vector<geom::Box>& boxes, const std::vector<std::int64_t>& ids) {
    std::vector<std::pair<int, int>> got;
    sweep.find_pairs(boxes, ids, got);
    Pairs out;
    for (auto [n, m] : got) {
        EXPECT_NE(n, m);
        const bool fresh = out.insert({std::min(n, m), std::max(n, m)}).second;
        EXPECT_TRUE(fresh) << "pair " << n << "," << m << " given twice";
    }
    return out;
}

TEST(BoxSweep, FindsThePairsATestOfEveryPairFinds) {
    struct Case {
        std::string name;
        std::vector<geom::Box> boxes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"none", {}},
        {"one", {{0, 0, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}},
        {"edges touching do not overlap", {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 10, 10, 20}}},
        {"apart in y only", {{0, 0, 10, 10}, {0, 20, 10, 30}}},
        {"one inside another", {{0, 0, 100, 100}, {40, 40, 50, 50}}},
        {"same left edge", {{0, 0, 10, 10}, {0, 5, 3, 8}, {0, 9, 1, 30}}},
        {"a point box", {{5, 5, 5, 5}, {0, 0, 10, 10}}},
        {"a NaN edge meets nothing", {{nan, 0, 10, 10}, {0, 0, 10, 10}, {2, 2, 4, nan}}},
        // Boxes far wider than the rest: a wall, a sky band, a blast that
        // spans the room.
        {"spanning boxes",
         {{-1e6, 400, 1e6, 410}, {10, 0, 20, 1000}, {500, 405, 501, 406}, {-1e6, -1e6, 1e6, 1e6}, {3000, 0, 3010, 10}}},
    };
    for (const Case& c : cases) {
        BoxSweep sweep;
        std::vector<std::int64_t> ids;
        for (std::size_t n = 0; n < c.boxes.size(); ++n) ids.push_back(100 + static_cast<std::int64_t>(n));
        EXPECT_EQ(swept(sweep, c.boxes, ids), every_pair(c.boxes)) << c.name;
    }
}

// Movers in a wide room, a few of them wider than the room, coming and going
// between frames: each frame the sweep starts from where the last one left
// the boxes, and must still find every pair.
TEST(BoxSweep, KeepsFindingEveryPairAsBoxesMoveComeAndGo) {
    Random rnd(33);
    struct Mover {
        std::int64_t id;
        double x, y, w, h, vx, vy;
    };
    std::vector<Mover> movers;
    std::int64_t next_id = 1;
    auto add = [&](double w, double h) {
        movers.push_back({next_id++, rnd.real(0, 1500), rnd.real(0, 500), w, h, rnd.real(-20, 20), rnd.real(-5, 5)});
    };
    for (int n = 0; n < 300; ++n) add(rnd.real(0, 60), rnd.real(0, 60));
    for (int n = 0; n < 4; ++n) add(rnd.real(5000, 20000), rnd.real(1, 50));  // spanning the whole room
    BoxSweep sweep;
    for (int frame = 0; frame < 60; ++frame) {
        for (Mover& m : movers) {
            m.x += m.vx, m.y += m.vy;
            if (m.x < 0 || m.x > 1500) m.vx = -m.vx;  // they stay in the room
            if (m.y < 0 || m.y > 500) m.vy = -m.vy;
        }
        // Some go, some come (ids keep rising, as instance ids do).
        for (int k = 0; k < 5; ++k)
            movers.erase(movers.begin() + static_cast<std::ptrdiff_t>(rnd.real(0, static_cast<double>(movers.size()) - 1)));
        for (int k = 0; k < 5; ++k) add(rnd.real(0, 60), rnd.real(0, 60));
        if (frame % 20 == 0) add(1e5, 2);
        std::vector<geom::Box> boxes;
        std::vector<std::int64_t> ids;
        for (const Mover& m : movers) {
            boxes.push_back({m.x, m.y, m.x + m.w, m.y + m.h});
            ids.push_back(m.id);
        }
        const Pairs want = every_pair(boxes);
        ASSERT_EQ(swept(sweep, boxes, ids), want) << "frame " << frame;
        if (frame == 59) {
            EXPECT_GT(want.size(), 100u) << "the case is dense enough to mean something";
        }
    }
}

}  // namespace
}  // namespace sortie::test
