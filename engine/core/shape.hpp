// The collision shape of an instance: its mask (sprite box or outline)
// placed, scaled and turned like the instance.
//
// Every collision and query asks for shapes many times a frame, so each
// instance keeps its own: the mask's points scaled and turned (worked out
// again only when the mask, the scale or the angle changes) and the shape
// placed at the last spot asked for. The placed points are the very sums the
// direct formula makes, in its order, so a cached shape is bit for bit the
// shape worked out afresh.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets.hpp"
#include "engine/geometry.hpp"

namespace sortie {
class Instance;

// The points of a shape: boxes and small outlines in place, longer outlines
// on the heap (kept, so a shape worked out again reuses its room).
class PointList {
public:
    static constexpr std::size_t kInPlace = 8;
    PointList() = default;
    PointList(const PointList& o) { *this = o; }
    // Copies only the points in use: most shapes are boxes of four.
    PointList& operator=(const PointList& o) {
        if (this == &o) return *this;
        n_ = o.n_;
        if (n_ <= kInPlace) std::copy(o.small_.begin(), o.small_.begin() + n_, small_.begin());
        else big_.assign(o.big_.begin(), o.big_.begin() + n_);
        return *this;
    }
    void clear() { n_ = 0; }
    void push_back(Point p) {
        if (n_ < kInPlace) {
            small_[n_] = p;
        } else {
            if (n_ == kInPlace) big_.assign(small_.begin(), small_.end());
            big_.resize(n_);
            big_.push_back(p);
        }
        ++n_;
    }
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const Point* data() const { return n_ <= kInPlace ? small_.data() : big_.data(); }
    const Point& operator[](std::size_t i) const { return data()[i]; }
    const Point* begin() const { return data(); }
    const Point* end() const { return data() + n_; }
    operator std::span<const Point>() const { return {data(), n_}; }
    PointList& operator=(std::initializer_list<Point> ps) {
        clear();
        for (Point p : ps) push_back(p);
        return *this;
    }

private:
    std::array<Point, kInPlace> small_{};
    std::vector<Point> big_;
    std::size_t n_ = 0;
};

struct Shape {
    bool valid = false;    // no mask: the instance collides with nothing
    bool rect = true;      // an unturned box: the box test is exact
    geom::Box box;
    PointList poly;
};

// What an instance keeps of its shape between queries.
struct ShapeCache {
    // The mask scaled and turned: for each point lx·cos, ly·sin, lx·sin and
    // ly·cos, the four products of the placing formula.
    bool local_ok = false;
    int mask = -1;
    const SpriteInfo* sprite = nullptr;
    double xscale = 0, yscale = 0, angle = 0;
    bool rect = true;
    std::vector<std::array<double, 4>> terms;
    // The extent of those points about the instance's spot.
    double min_dx = 0, max_dx = 0, min_dy = 0, max_dy = 0;
    // The shape placed at (at_x, at_y).
    bool placed_ok = false;
    double at_x = 0, at_y = 0;
    Shape shape;
};

// The instance's shape at (x, y). The reference holds until the next shape
// asked of the same instance.
const Shape& instance_shape(const Instance& inst, double x, double y, const AssetRegistry& assets);
bool shapes_overlap(const Shape& a, const Shape& b);
// False only when the instance's shape at its own spot surely misses `box`
// (worked out from the kept extent, without placing the shape): a quick
// first test for queries over many instances.
bool shape_may_meet(const Instance& inst, const geom::Box& box, const AssetRegistry& assets);
}  // namespace sortie
