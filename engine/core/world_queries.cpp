/*
 * Looks up the room's instances by kind, distance or shape, switches them on and off, and converts
 * points between GUI and room. Most lookups go through first_where, which walks live, active
 * instances oldest first and stops at the first one its callback accepts; a callback that returns
 * false each time turns the search into a full walk. Shape queries reject with shape_may_meet
 * first and only then ask for the exact outline. Deactivation only clears active_, the flag the
 * lookups read, so activation has to walk instances_ itself.
 */
#include <algorithm>

#include "engine/core/shape.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"

namespace sortie {

// What game code asks of the room: instances by kind, nearest and furthest,
// shapes at a place, deactivation, and the mapping between the GUI and the
// room through the views.

template <class F>
Instance* Game::first_where(Kind kind, F&& f) const {
    // The kAll and single-type walks run this on each instance as they reach it, directly over the
    // game's own vectors. The callback must therefore not add to or remove from those vectors,
    // since that would invalidate the loop's iterators.
    auto pass = [&](Instance* i) { return i->alive_ && i->active_ && f(i); };
    if (kind.index == Kind::kAll) {
        for (auto& up : instances_)
            if (pass(up.get())) return up.get();
        return nullptr;
    }
    const ObjectType* t = types_.type(kind.index);
    if (!t) return nullptr;
    // With one type there is nothing to merge, so its list is walked in place with no copy and no
    // sort.
    if (t->descendants.size() == 1) {
        const int d = t->descendants.front();
        // by_type_ can be shorter than the range of type numbers; an index past its end means that
        // type has no instances listed.
        if (d >= static_cast<int>(by_type_.size())) return nullptr;
        for (Instance* i : by_type_[d])
            if (pass(i)) return i;
        return nullptr;
    }
    InstanceList list;
    auto& v = list.items();
    for (int d : t->descendants) {
        if (d >= static_cast<int>(by_type_.size())) continue;
        for (Instance* i : by_type_[d])
            if (i->alive_ && i->active_) v.push_back(i);
    }
    // The lists were appended type by type, so age order is lost until this sort: 100001, 100005
    // from one type and 100003 from another become 100001, 100003, 100005. Callers count on the
    // first match being the oldest.
    std::sort(v.begin(), v.end(), [](Instance* a, Instance* b) { return a->id_ < b->id_; });
    for (Instance* i : v)
        if (f(i)) return i;
    return nullptr;
}


// Takes a snapshot: the flags are read once, here, so a caller that destroys or deactivates while
// looping must check each instance again, as Game::with does.
InstanceList Game::all(Kind kind) const {
    InstanceList list;
    auto& out = list.items();
    if (kind.index == Kind::kAll) {
        for (auto& up : instances_)
            if (up->alive_ && up->active_) out.push_back(up.get());
        return list;
    }
    const ObjectType* t = types_.type(kind.index);
    if (!t) return list;
    for (int d : t->descendants) {
        if (d >= static_cast<int>(by_type_.size())) continue;
        for (Instance* i : by_type_[d])
            if (i->alive_ && i->active_) out.push_back(i);
    }
    if (t->descendants.size() > 1)
        std::sort(out.begin(), out.end(), [](Instance* a, Instance* b) { return a->id_ < b->id_; });
    return list;
}

bool Game::exists(Kind kind) const {
    if (kind.index == Kind::kAll) {
        for (auto& up : instances_)
            if (up->alive_ && up->active_) return true;
        return false;
    }
    const ObjectType* t = types_.type(kind.index);
    if (!t) return false;
    for (int d : t->descendants) {
        if (d >= static_cast<int>(by_type_.size())) continue;
        for (Instance* i : by_type_[d])
            if (i->alive_ && i->active_) return true;
    }
    return false;
}

int Game::count(Kind kind) const {
    int n = 0;
    // Returning false keeps the walk going, so the callback sees every match.
    first_where(kind, [&](Instance*) {
        ++n;
        return false;
    });
    return n;
}

Instance* Game::first(Kind kind) const {
    return first_where(kind, [](Instance*) { return true; });
}

// Counts from 0 at the oldest; a negative or too large n gives null. Each call builds the whole
// list, so a loop over a kind is cheaper with all().
Instance* Game::nth(Kind kind, int n) const {
    auto v = all(kind);
    return (n >= 0 && n < static_cast<int>(v.size())) ? v[n] : nullptr;
}

namespace {
geom::Box box_of(const Instance& i) {
    auto b = i.bbox();
    return {b.left, b.top, b.right, b.bottom};
}
}  // namespace

Instance* Game::nearest(double x, double y, Kind kind) const {
    Instance* best = nullptr;
    double bd = 0;
    first_where(kind, [&](Instance* i) {
        // The point is passed as a box of no size, so the same gap function serves points and
        // instances.
        double d = geom::box_gap(box_of(*i), geom::Box{x, y, x, y});
        // The first candidate is taken whatever its gap, so the starting 0 in bd is never
        // compared. The strict test keeps the older on a tie: gaps 30, 12, 12 pick the second.
        if (!best || d < bd) best = i, bd = d;
        return false;
    });
    return best;
}

Instance* Game::nearest(const Instance& from, Kind kind) const {
    Instance* best = nullptr;
    double bd = 0;
    const geom::Box me = box_of(from);
    first_where(kind, [&](Instance* i) {
        // Without this, from would win with a gap of 0 to itself.
        if (i == &from) return false;
        double d = geom::box_gap(me, box_of(*i));
        if (!best || d < bd) best = i, bd = d;
        return false;
    });
    return best;
}

Instance* Game::furthest(double x, double y, Kind kind) const {
    Instance* best = nullptr;
    double bd = 0;
    first_where(kind, [&](Instance* i) {
        double d = geom::box_gap(box_of(*i), geom::Box{x, y, x, y});
        if (!best || d > bd) best = i, bd = d;
        return false;
    });
    return best;
}

InstanceList Game::all_near(Kind kind, double left, double top, double right, double bottom) const {
    InstanceList list;
    auto& out = list.items();
    const geom::Box box{left, top, right, bottom};
    first_where(kind, [&](Instance* i) {
        if (shape_may_meet(*i, box, assets_)) out.push_back(i);
        return false;
    });
    return list;
}

Instance* Game::collision_point(double x, double y, Kind kind, const Instance* notme) const {
    return first_where(kind, [&](Instance* i) {
        if (i == notme || !shape_may_meet(*i, geom::Box{x, y, x, y}, assets_)) return false;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid || !s.box.contains(x, y)) return false;
        // For a rect shape the box is the whole answer; only other outlines need the polygon test.
        return s.rect || geom::point_in_polygon(s.poly, x, y);
    });
}

// Looks at the shape alone, not at alive_ or active_, unlike the searches by kind.
bool Game::point_on(const Instance& i, double x, double y) const {
    const Shape& s = instance_shape(i, i.x, i.y, assets_);
    if (!s.valid || !s.box.contains(x, y)) return false;
    return s.rect || geom::point_in_polygon(s.poly, x, y);
}

Instance* Game::collision_rectangle(double x1, double y1, double x2, double y2, Kind kind,
                                    const Instance* notme) const {
    Shape r;
    r.valid = true;
    // The corners may come in any order: x1 = 50, x2 = 10 gives left 10, right 50.
    r.box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    r.poly = {{r.box.left, r.box.top}, {r.box.right, r.box.top}, {r.box.right, r.box.bottom}, {r.box.left, r.box.bottom}};
    return first_where(kind, [&](Instance* i) {
        return i != notme && shape_may_meet(*i, r.box, assets_) &&
               shapes_overlap(r, instance_shape(*i, i->x, i->y, assets_));
    });
}

Instance* Game::collision_line(double x1, double y1, double x2, double y2, Kind kind, const Instance* notme) const {
    // A level or upright line would have a box with no height or width; the tiny margin gives it
    // some.
    geom::Box lb{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1e-9, std::max(y1, y2) + 1e-9};
    return first_where(kind, [&](Instance* i) {
        if (i == notme || !shape_may_meet(*i, lb, assets_)) return false;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid || !s.box.overlaps(lb)) return false;
        return geom::segment_hits_polygon({x1, y1}, {x2, y2}, s.poly);
    });
}

Instance* Game::collision_circle(double x, double y, double r, Kind kind, const Instance* notme) const {
    // The box only narrows the search: its corners lie outside the circle, so circle_hits_polygon
    // decides.
    geom::Box cb{x - r, y - r, x + r, y + r};
    return first_where(kind, [&](Instance* i) {
        if (i == notme || !shape_may_meet(*i, cb, assets_)) return false;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid || !s.box.overlaps(cb)) return false;
        return geom::circle_hits_polygon(x, y, r, s.poly);
    });
}

std::vector<Instance*> Game::instances_place(const Instance& self, double x, double y, Kind kind) const {
    std::vector<Instance*> out;
    // self is shaped as if it stood at (x, y), while the others stay where they are, so a move can
    // be tried without making it.
    const Shape& me = instance_shape(self, x, y, assets_);
    if (!me.valid) return out;
    first_where(kind, [&](Instance* i) {
        if (i != &self && shape_may_meet(*i, me.box, assets_) && shapes_overlap(me, instance_shape(*i, i->x, i->y, assets_)))
            out.push_back(i);
        return false;
    });
    return out;
}

Instance* Game::solid_place(const Instance& self, double x, double y) const {
    const Shape& me = instance_shape(self, x, y, assets_);
    if (!me.valid) return nullptr;
    return first_where(Kind::all(), [&](Instance* i) {
        // Only the other instance's solid flag counts; self need not be solid.
        return i != &self && i->solid && shape_may_meet(*i, me.box, assets_) &&
               shapes_overlap(me, instance_shape(*i, i->x, i->y, assets_));
    });
}

Instance* Game::instance_place(const Instance& self, double x, double y, Kind kind) const {
    const Shape& me = instance_shape(self, x, y, assets_);
    if (!me.valid) return nullptr;
    // The result is the oldest instance met, not the nearest or the deepest overlap.
    return first_where(kind, [&](Instance* i) {
        return i != &self && shape_may_meet(*i, me.box, assets_) &&
               shapes_overlap(me, instance_shape(*i, i->x, i->y, assets_));
    });
}

bool Game::overlaps(const Instance& a, const Instance& b) const {
    return shapes_overlap(instance_shape(a, a.x, a.y, assets_), instance_shape(b, b.x, b.y, assets_));
}

double Game::box_distance(const Instance& a, const Instance& b) const { return geom::box_gap(box_of(a), box_of(b)); }

int Game::instance_count() const {
    int n = 0;
    for (auto& up : instances_)
        if (up->alive_ && up->active_) ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Deactivation

void Game::deactivate(Kind kind) {
    for (Instance* i : all(kind)) i->active_ = false;
}

void Game::deactivate_all(const Instance* notme) {
    // With a null notme nothing is spared.
    for (auto& up : instances_)
        if (up->alive_ && up.get() != notme) up->active_ = false;
}

void Game::activate(Kind kind) {
    // Reaches instances that no query sees any more: walk storage, not queries.
    for (auto& up : instances_)
        if (up->alive_ && !up->active_ && types_.is_a(up->type_, kind.index)) up->active_ = true;
}

void Game::activate_all() {
    for (auto& up : instances_)
        if (up->alive_) up->active_ = true;
}

void Game::deactivate_instance(Instance& i) { i.active_ = false; }
void Game::activate_instance(Instance& i) {
    // A destroyed instance must not be switched back on while it waits in storage.
    if (i.alive_) i.active_ = true;
}

void Game::deactivate_region(double left, double top, double w, double h, bool inside) {
    geom::Box r{left, top, left + w, top + h};
    for (auto& up : instances_) {
        if (!up->alive_ || !up->active_) continue;
        auto b = up->bbox();
        bool in = geom::Box{b.left, b.top, b.right + 1e-9, b.bottom + 1e-9}.overlaps(r);
        // An instance partly over the edge counts as in. With inside true those go; with false,
        // only those clear of the region do.
        if (in == inside) up->active_ = false;
    }
}

void Game::activate_region(double left, double top, double w, double h, bool inside) {
    geom::Box r{left, top, left + w, top + h};
    for (auto& up : instances_) {
        // Only live, inactive instances are considered, by the box they have now; the rest of the
        // test mirrors deactivate_region.
        if (!up->alive_ || up->active_) continue;
        auto b = up->bbox();
        bool in = geom::Box{b.left, b.top, b.right + 1e-9, b.bottom + 1e-9}.overlaps(r);
        if (in == inside) up->active_ = true;
    }
}

// ---------------------------------------------------------------------------
// Views and coordinates

Point Game::gui_to_room(double gx, double gy) const {
    if (!views_enabled_) return {gx, gy};
    // A point on another visible view's port is a point on what that view
    // shows; views are drawn in index order, so the highest one is on top.
    int on = 0;
    // Stops before view 0, which is the fallback for a point on no other port. Ports include their
    // left and top edges but not the right and bottom, so two side by side never both claim a
    // point.
    for (int i = kViews - 1; i >= 1 && on == 0; --i) {
        const View& o = views_[i];
        if (o.visible && o.port_w > 0 && o.port_h > 0 && gx >= o.port_x && gx < o.port_x + o.port_w &&
            gy >= o.port_y && gy < o.port_y + o.port_h)
            on = i;
    }
    const View& v = views_[on];
    // The place on the port becomes a fraction, then is scaled to the view: with port_x 0, port_w
    // 900, x 200 and w 450, gx 300 gives 1/3 and room x 350. A port of no size gives the view's
    // corner instead of dividing by zero.
    double fx = v.port_w != 0 ? (gx - v.port_x) / v.port_w : 0;
    double fy = v.port_h != 0 ? (gy - v.port_y) / v.port_h : 0;
    return {v.x + fx * v.w, v.y + fy * v.h};
}

Point Game::room_to_gui(double rx, double ry) const {
    // Uses view 0 alone, so it undoes gui_to_room only for points that were mapped through view 0.
    const View& v = views_[0];
    if (!views_enabled_) return {rx, ry};
    double fx = v.w != 0 ? (rx - v.x) / v.w : 0;
    double fy = v.h != 0 ? (ry - v.y) / v.h : 0;
    return {v.port_x + fx * v.port_w, v.port_y + fy * v.port_h};
}

}  // namespace sortie
