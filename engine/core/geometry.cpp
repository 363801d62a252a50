/*
 * Plane geometry for hit tests and movement, on bare points and boxes with no shared state. y
 * grows downward, while angles are in degrees and turn counter-clockwise as seen on screen, so the
 * functions that mix the two flip the sign of y. The outline tests look for crossing or near edges
 * and use point_in_polygon() for the case where one shape lies wholly inside the other. Outlines
 * are closed by wrapping from the last point to the first.
 */
#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortie::geom {

// Zero when the boxes touch or overlap. With b starting 3 to the right of a and 4 below it, the
// gap is the corner distance, 5.
double box_gap(const Box& a, const Box& b) {
    double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    return std::hypot(dx, dy);
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. In a
// square from 0 to 10, (0, 5) is in but (10, 5) is out, so points on the border depend on the
// side.
bool point_in_polygon(std::span<const Point> p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Level edges fail this test, so the division below never has a zero divisor.
        if (((p[i].y > y) != (p[j].y > y)) &&
            (x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x))
            in = !in;
    }
    return in;
}

// The sign tells on which side of the line o-a the point b lies; zero means all three are in line.
static double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool segments_cross(Point a, Point b, Point c, Point d) {
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Only a range check, so it is right only for a point already known to be in line with p and
    // q.
    auto on = [](Point p, Point q, Point r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    if (d1 == 0 && on(c, d, a)) return true;
    if (d2 == 0 && on(c, d, b)) return true;
    // Catches touching ends: for (0,0)-(4,0) and (2,0)-(2,3), d3 is 0, so the strict test above
    // fails, but (2,0) lies on the first segment.
    if (d3 == 0 && on(a, b, c)) return true;
    if (d4 == 0 && on(a, b, d)) return true;
    return false;
}

namespace {
// True when the boxes of segments pq and rs are apart: then the segments
// share no point and need no closer test.
bool apart(Point p, Point q, Point r, Point s) {
    // Strict comparisons, so boxes that merely touch go on to the closer test, which counts
    // touching as crossing.
    return std::max(p.x, q.x) < std::min(r.x, s.x) || std::max(r.x, s.x) < std::min(p.x, q.x) ||
           std::max(p.y, q.y) < std::min(r.y, s.y) || std::max(r.y, s.y) < std::min(p.y, q.y);
}
}  // namespace

bool polygons_overlap(std::span<const Point> a, std::span<const Point> b) {
    if (a.empty() || b.empty()) return false;
    const Box bb = polygon_box(b);
    for (size_t i = 0; i < a.size(); ++i) {
        Point a1 = a[i], a2 = a[(i + 1) % a.size()];
        // An edge wholly beside the other outline's box crosses none of it.
        if (apart(a1, a2, Point{bb.left, bb.top}, Point{bb.right, bb.bottom})) continue;
        for (size_t j = 0; j < b.size(); ++j) {
            const Point b1 = b[j], b2 = b[(j + 1) % b.size()];
            if (apart(a1, a2, b1, b2)) continue;
            if (segments_cross(a1, a2, b1, b2)) return true;
        }
    }
    // With no edges crossing, the outlines are either separate or nested, so one corner of each
    // settles it.
    return point_in_polygon(a, b[0].x, b[0].y) || point_in_polygon(b, a[0].x, a[0].y);
}

bool segment_hits_polygon(Point a, Point b, std::span<const Point> poly) {
    if (poly.empty()) return false;
    if (point_in_polygon(poly, a.x, a.y) || point_in_polygon(poly, b.x, b.y)) return true;
    for (size_t j = 0; j < poly.size(); ++j)
        if (segments_cross(a, b, poly[j], poly[(j + 1) % poly.size()])) return true;
    return false;
}

static double seg_point_dist(Point a, Point b, double x, double y) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    // Clamped to the segment's ends: from (0,0)-(10,0) to (13,4), t is 1.3 and becomes 1, giving
    // distance 5. A segment of zero length is treated as a point.
    double t = len2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * vx - x, a.y + t * vy - y);
}

bool circle_hits_polygon(double cx, double cy, double r, std::span<const Point> poly) {
    if (poly.empty()) return false;
    if (point_in_polygon(poly, cx, cy)) return true;
    for (size_t j = 0; j < poly.size(); ++j)
        if (seg_point_dist(poly[j], poly[(j + 1) % poly.size()], cx, cy) <= r) return true;
    return false;
}

Box polygon_box(std::span<const Point> poly) {
    // Starts inside out so the first point sets all four sides. An empty outline returns it that
    // way, with left greater than right.
    Box b{1e300, 1e300, -1e300, -1e300};
    for (auto& p : poly) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double point_direction(double x1, double y1, double x2, double y2) {
    // Straight up, from (0,0) to (0,-10), gives 90; straight down gives -90, returned as 270.
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / std::numbers::pi;
    return d < 0 ? d + 360.0 : d;
}

double lengthdir_x(double len, double dir) { return len * std::cos(dir * std::numbers::pi / 180.0); }
double lengthdir_y(double len, double dir) { return -len * std::sin(dir * std::numbers::pi / 180.0); }

// The shortest turn from a to b, above -180 and up to 180: from 350 to 10, -340 becomes 20.
// Exactly half a turn comes out as 180 either way.
double angle_difference(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

}  // namespace sortie::geom
