// The collision shape of an instance: its mask (sprite box or outline)
// placed, scaled and turned like the instance.
#pragma once

#include <vector>

#include "engine/assets.hpp"
#include "engine/geometry.hpp"

namespace sortie {
class Instance;

struct Shape {
    bool valid = false;    // no mask: the instance collides with nothing
    bool rect = true;      // an unturned box: the box test is exact
    geom::Box box;
    std::vector<Point> poly;
};

Shape instance_shape(const Instance& inst, double x, double y, const AssetRegistry& assets);
bool shapes_overlap(const Shape& a, const Shape& b);
}  // namespace sortie
