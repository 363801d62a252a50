/*
 * Implements what a single placed object can do: motion, timers, paths, drawing and collision
 * queries. Speed is held both as horizontal and vertical parts and as length and direction;
 * set_hspeed and set_vspeed only mark the second form stale, and settle_polar works it out when
 * needed. The collision outline comes from instance_shape, which caches it inside the instance in
 * two layers, one for sprite, scale and angle and one for position. shape_may_meet uses the first
 * layer for a cheap rough test, and shapes_overlap gives the exact answer.
 */
#include "engine/instance.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/shape.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"

namespace sortie {

namespace {
// Trigonometry leaves dust: the cosine of 90 degrees comes out near 6e-17, and without this a
// vertical move would keep a tiny hspeed instead of 0.
double snap(double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; }
double wrap_deg(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}
}  // namespace

const std::string& Instance::type_name() const { return game_->types().type(type_)->name; }
const ObjectType& Instance::type() const { return *game_->types().type(type_); }
bool Instance::is(Kind k) const { return game_->types().is_a(type_, k.index); }

// Returns the kind in this type's collision list that other matches, or -1. The first match wins,
// and TypeRegistry::finalize lists inherited partners ahead of the type's own, so an ancestor's
// entry is preferred.
int Instance::collision_kind_for(const Instance& other) const {
    const auto& reg = game_->types();
    for (int kind : reg.type(type_)->collides)
        if (reg.is_a(other.type_, kind)) return kind;
    return -1;
}

void Instance::set_speed(double s) {
    // Pending changes to hspeed or vspeed have to be settled first: the direction they imply is
    // used below, and the components it is worked out from are about to be overwritten.
    settle_polar();
    speed_ = s;
    hspeed_ = snap(geom::lengthdir_x(s, direction_));
    vspeed_ = snap(geom::lengthdir_y(s, direction_));
}

void Instance::set_direction(double d) {
    settle_polar();
    direction_ = wrap_deg(d);
    hspeed_ = snap(geom::lengthdir_x(speed_, direction_));
    vspeed_ = snap(geom::lengthdir_y(speed_, direction_));
}

static void from_components(double h, double v, double& speed, double& dir) {
    speed = std::hypot(h, v);
    // A stopped instance keeps its direction, as the engine's speed does.
    if (speed > 0) dir = geom::point_direction(0, 0, h, v);
}

void Instance::settle_polar() const {
    if (!polar_stale_) return;
    polar_stale_ = false;
    from_components(hspeed_, vspeed_, speed_, direction_);
}

void Instance::set_hspeed(double h) {
    hspeed_ = h;
    polar_stale_ = true;
}

void Instance::set_vspeed(double v) {
    vspeed_ = v;
    polar_stale_ = true;
}

void Instance::motion_set(double dir, double spd) {
    direction_ = wrap_deg(dir);
    set_speed(spd);
}

void Instance::motion_add(double dir, double spd) {
    // Settling first matters when the sum cancels out: from_components then leaves direction_
    // alone, so it must already hold the heading from before the push. Adding 3 at 180 degrees to
    // 3 at 0 leaves dust in vspeed_ that snap clears, so the speed is exactly 0.
    settle_polar();
    hspeed_ += geom::lengthdir_x(spd, dir);
    vspeed_ += geom::lengthdir_y(spd, dir);
    hspeed_ = snap(hspeed_);
    vspeed_ = snap(vspeed_);
    from_components(hspeed_, vspeed_, speed_, direction_);
}

int Instance::image_number() const {
    if (!game_) return 0;
    const SpriteInfo* s = game_->assets().sprite(sprite_index);
    return s ? s->frames : 0;
}

void Instance::set_sprite(std::string_view name) { sprite_index = game_->assets().sprite_index(name); }

void Instance::timer_set(int n, double frames) {
    if (n < 0 || n >= kTimers) return;
    // Rounded to whole frames: 1.6 sets 2, while 0.4 becomes 0 and stops the timer, as a negative
    // count does.
    int f = static_cast<int>(std::lround(frames));
    timers_[n] = f > 0 ? f : -1;
    if (f > 0) timers_on_ = true;
}

void Instance::timer_cancel(int n) {
    if (n >= 0 && n < kTimers) timers_[n] = -1;
}

bool Instance::timer_running(int n) const { return n >= 0 && n < kTimers && timers_[n] > 0; }
int Instance::timer(int n) const { return (n >= 0 && n < kTimers && timers_[n] > 0) ? timers_[n] : -1; }

void Instance::path_start(const Path* path, double spd, PathEnd end, bool absolute) {
    path_ = path;
    path_speed = spd;
    path_end_action_ = end;
    path_absolute_ = absolute;
    path_position = 0;
    path_dir_ = 1;
    if (path && !path->points.empty()) {
        Point p0 = path->at(0);
        // A relative path is shifted so that its first point falls on the instance: at (100, 50)
        // with a path starting at (20, 10) the offsets are 80 and 40. An absolute path moves the
        // instance to its start instead.
        path_xoff_ = absolute ? 0 : x - p0.x;
        path_yoff_ = absolute ? 0 : y - p0.y;
        if (absolute) {
            x = p0.x;
            y = p0.y;
        }
    }
}

void Instance::path_end() { path_ = nullptr; }

void Instance::destroy(bool run_handler) { game_->destroy(*this, run_handler); }

void Instance::draw_self() {
    if (sprite_index < 0 || !game_) return;
    game_->draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                           image_alpha);
}

Instance::Box Instance::bbox() const { return bbox_at(x, y); }

Instance::Box Instance::bbox_at(double px, double py) const {
    const Shape& s = instance_shape(*this, px, py, game_->assets());
    if (!s.valid) return Box{px, py, px, py};
    return Box{s.box.left, s.box.top, s.box.right, s.box.bottom};
}

bool Instance::place_meeting(double px, double py, Kind k) const {
    return game_->instance_place(*this, px, py, k) != nullptr;
}

bool Instance::place_free(double px, double py) const { return game_->solid_place(*this, px, py) == nullptr; }

bool Instance::outside_room(double margin) const {
    return x < -margin || y < -margin || x > game_->room_width() + margin || y > game_->room_height() + margin;
}

bool Instance::place_empty(double px, double py, Kind k) const {
    return game_->instance_place(*this, px, py, k) == nullptr;
}

double Instance::distance_to_object(Kind k) const {
    // The gap to the nearest one, so the distance and the nearest agree.
    Instance* o = game_->nearest(*this, k);
    return o ? game_->box_distance(*this, *o) : Game::kFar;
}

double Instance::distance_to_point(double px, double py) const {
    Box b = bbox();
    return geom::box_gap(geom::Box{b.left, b.top, b.right, b.bottom}, geom::Box{px, py, px, py});
}

// Moves along dir until the next step would be blocked or max_dist is used up. If the instance is
// already blocked it stays put, so this can't free it from an overlap. A kind index of -1 tests
// through place_free instead of for one kind.
void Instance::move_contact(double dir, double max_dist, Kind k) {
    auto blocked = [&](double px, double py) {
        if (k.index == -1) return !place_free(px, py);
        return place_meeting(px, py, k);
    };
    if (blocked(x, y)) return;
    double dx = geom::lengthdir_x(1, dir), dy = geom::lengthdir_y(1, dir);
    int steps = static_cast<int>(std::ceil(std::max(0.0, max_dist)));
    for (int i = 0; i < steps; ++i) {
        // The last step takes the remainder: 2.5 gives steps of 1, 1 and 0.5.
        double step = std::min(1.0, max_dist - i);
        if (blocked(x + dx * step, y + dy * step)) return;
        x += dx * step;
        y += dy * step;
    }
}

double Path::length() const {
    double len = 0;
    for (size_t i = 1; i < points.size(); ++i)
        len += geom::point_distance(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    if (closed && points.size() > 1)
        len += geom::point_distance(points.back().x, points.back().y, points[0].x, points[0].y);
    return len;
}

// Finds the point at fraction t of the path's length, not of its point count. On an open path with
// segments of 30 and 10, t of 0.875 wants 35: the first segment uses 30, and the remaining 5 falls
// halfway along the second.
Point Path::at(double t) const {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    double total = length();
    if (total <= 0) return points[0];
    double want = std::clamp(t, 0.0, 1.0) * total;
    size_t n = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        Point a = points[i], b = points[(i + 1) % points.size()];
        double seg = geom::point_distance(a.x, a.y, b.x, b.y);
        // The last segment takes whatever is left, since rounding in the subtractions can leave
        // want slightly above its length; min then holds the result at the end point.
        if (want <= seg || i + 1 == n) {
            double f = seg > 0 ? std::min(1.0, want / seg) : 0;
            return Point{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        }
        want -= seg;
    }
    return points.back();
}

// The returned reference points into the instance's cache: a call for the same instance at another
// position overwrites it, so copy what has to outlast that. If only the position changed, the
// sprite, scale and rotation work is reused.
const Shape& instance_shape(const Instance& inst, double x, double y, const AssetRegistry& assets) {
    ShapeCache& c = inst.shape_cache_;
    const int m = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const SpriteInfo* spr = assets.sprite(m);
    const double xs = inst.image_xscale, ys = inst.image_yscale;
    if (inst.game_ && inst.game_->plain_collisions()) c.local_ok = c.placed_ok = false;
    if (!c.local_ok || c.mask != m || c.sprite != spr || c.xscale != xs || c.yscale != ys ||
        c.angle != inst.image_angle) {
        c.local_ok = true;
        c.mask = m, c.sprite = spr, c.xscale = xs, c.yscale = ys, c.angle = inst.image_angle;
        c.placed_ok = false;
        c.terms.clear();
        if (spr) {
            const double a = inst.image_angle * std::numbers::pi / 180.0;
            const double ca = std::cos(a), sa = std::sin(a);
            const bool turned = std::fabs(std::fmod(inst.image_angle, 360.0)) > 1e-9;
            auto local = [&](double px, double py) {
                const double lx = (px - spr->xorigin) * xs, ly = (py - spr->yorigin) * ys;
                // At 90 degrees a point 10 right of the origin has lx * sa of 10, which placement
                // subtracts from y, putting the point 10 above the origin.
                c.terms.push_back({lx * ca, ly * sa, lx * sa, ly * ca});
            };
            c.terms.reserve(spr->outline.empty() ? 4 : spr->outline.size());
            if (!spr->outline.empty()) {
                c.rect = false;
                for (auto& p : spr->outline) local(p.x, p.y);
            } else {
                local(spr->bbox_left, spr->bbox_top);
                local(spr->bbox_right, spr->bbox_top);
                local(spr->bbox_right, spr->bbox_bottom);
                local(spr->bbox_left, spr->bbox_bottom);
                c.rect = !turned;
            }
            c.min_dx = c.min_dy = 1e300;
            c.max_dx = c.max_dy = -1e300;
            for (const auto& t : c.terms) {
                const double dx = t[0] + t[1], dy = t[3] - t[2];
                c.min_dx = std::min(c.min_dx, dx), c.max_dx = std::max(c.max_dx, dx);
                c.min_dy = std::min(c.min_dy, dy), c.max_dy = std::max(c.max_dy, dy);
            }
        }
    }
    if (c.placed_ok && c.at_x == x && c.at_y == y) return c.shape;
    c.placed_ok = true;
    c.at_x = x, c.at_y = y;
    Shape& s = c.shape;
    s.poly.clear();
    s.valid = spr != nullptr;
    if (!s.valid) {
        s.rect = true;
        s.box = {};
        return s;
    }
    s.rect = c.rect;
    // Counter-clockwise on screen with y growing downward.
    // The box as geom::polygon_box makes it, in the same pass.
    geom::Box b{1e300, 1e300, -1e300, -1e300};
    for (const auto& t : c.terms) {
        const Point p{x + t[0] + t[1], y - t[2] + t[3]};
        s.poly.push_back(p);
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    s.box = b;
    return s;
}

// False means the shape at the instance's current position can't touch box; true only means that
// an exact test is needed, so doubt has to end in true.
bool shape_may_meet(const Instance& inst, const geom::Box& box, const AssetRegistry& assets) {
    if (inst.game_ && inst.game_->plain_collisions()) return true;
    const ShapeCache& c = inst.shape_cache_;
    // Only a current extent tells anything.
    const int m = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    if (!c.local_ok || c.mask != m || c.xscale != inst.image_xscale || c.yscale != inst.image_yscale ||
        c.angle != inst.image_angle || c.sprite != assets.sprite(m))
        instance_shape(inst, inst.x, inst.y, assets);  // brings the extent up to date
    // Must come before the extents are read: without a sprite they aren't rebuilt and may belong
    // to an earlier one.
    if (!c.sprite) return false;
    // The placed points are sums made in another order: a hair of slack
    // keeps the test on the safe side.
    const double slack = 1e-6 * (1 + std::fabs(inst.x) + std::fabs(inst.y));
    return inst.x + c.min_dx - slack < box.right && box.left < inst.x + c.max_dx + slack &&
           inst.y + c.min_dy - slack < box.bottom && box.top < inst.y + c.max_dy + slack;
}

bool shapes_overlap(const Shape& a, const Shape& b) {
    if (!a.valid || !b.valid || !a.box.overlaps(b.box)) return false;
    // Two unturned rectangles fill their boxes, so the box test above has already settled it.
    if (a.rect && b.rect) return true;
    return geom::polygons_overlap(a.poly, b.poly);
}

}  // namespace sortie
