// Small shape tests shared by collisions and queries.
#pragma once

#include <span>
#include <vector>

#include "engine/assets.hpp"

namespace sortie::geom {

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Gap between two boxes: 0 when they touch or overlap.
double box_gap(const Box& a, const Box& b);
bool point_in_polygon(std::span<const Point> poly, double x, double y);
bool segments_cross(Point a, Point b, Point c, Point d);
bool polygons_overlap(std::span<const Point> a, std::span<const Point> b);
bool segment_hits_polygon(Point a, Point b, std::span<const Point> poly);
bool circle_hits_polygon(double cx, double cy, double r, std::span<const Point> poly);
Box polygon_box(std::span<const Point> poly);
double point_distance(double x1, double y1, double x2, double y2);
// Degrees, 0 = right, 90 = up on screen (y grows downward).
double point_direction(double x1, double y1, double x2, double y2);
double lengthdir_x(double len, double dir);
double lengthdir_y(double len, double dir);
// Signed shortest turn from a to b in (-180, 180].
double angle_difference(double a, double b);

}  // namespace sortie::geom
