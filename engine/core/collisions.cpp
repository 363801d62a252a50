#include <algorithm>
#include <span>

#include "engine/core/shape.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"

namespace sortie {

// The collision pass: every instance's shape as the pass starts, the pairs
// whose boxes overlap (from the sweep, or every pair in the plain mode), and
// the collision events of each instance with its partners, oldest first.

bool Game::entries_overlap(const CollisionEntry& a, const CollisionEntry& b) const {
    if (!a.box.overlaps(b.box)) return false;
    if (a.rect && b.rect) return true;
    return geom::polygons_overlap(std::span<const Point>(col_points_.data() + a.first, a.count),
                                  std::span<const Point>(col_points_.data() + b.first, b.count));
}

void Game::run_collisions() {
    auto live = live_snapshot();
    const TypeRegistry& types = types_;
    bool any = false;
    for (Instance* i : live)
        if (i->active_ && !types.type(i->type_)->collides.empty()) {
            any = true;
            break;
        }
    if (!any) return;
    // Each shape as it stands at the start of the pass: a handler that moves
    // an instance does not change the pairs the pass tests after it.
    auto& entries = col_entries_;
    auto& points = col_points_;
    entries.clear();
    points.clear();
    col_boxes_.clear();
    col_ids_.clear();
    for (Instance* i : live) {
        if (!i->active_) continue;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid) continue;
        entries.push_back({i, s.box, s.rect, static_cast<std::uint32_t>(points.size()),
                           static_cast<std::uint32_t>(s.poly.size())});
        points.insert(points.end(), s.poly.begin(), s.poly.end());
        col_boxes_.push_back(s.box);
        col_ids_.push_back(i->id_);
    }
    const int n_entries = static_cast<int>(entries.size());
    // Broad phase: every pair whose boxes overlap is found (and no other),
    // and only such pairs can touch, so the events are those a test of every
    // pair would give, in the same order.
    auto& pairs = col_pairs_;
    pairs.clear();
    if (plain_collisions_) {
        for (int n = 0; n < n_entries; ++n)
            for (int m = n + 1; m < n_entries; ++m) pairs.emplace_back(n, m);
    } else {
        sweep_.find_pairs(col_boxes_, col_ids_, pairs);
    }
    // Each entry's partners, oldest first, as the events run.
    auto& start = col_partner_start_;
    auto& partners = col_partners_;
    auto& fill = col_fill_;
    start.assign(n_entries + 1, 0);
    for (auto [n, m] : pairs) ++start[n + 1], ++start[m + 1];
    for (int n = 0; n < n_entries; ++n) start[n + 1] += start[n];
    partners.resize(start[n_entries]);
    fill.assign(start.begin(), start.end() - 1);
    for (auto [n, m] : pairs) {
        partners[fill[n]++] = m;
        partners[fill[m]++] = n;
    }
    for (int n = 0; n < n_entries; ++n) std::sort(partners.begin() + start[n], partners.begin() + start[n + 1]);

    for (int n = 0; n < n_entries; ++n) {
        if (start[n] == start[n + 1]) continue;
        Instance* a = entries[n].inst;
        const auto& kinds = types.type(a->type_)->collides;
        for (int kind : kinds) {
            for (int k = start[n]; k < start[n + 1]; ++k) {
                if (!a->alive_ || !a->active_) break;
                const int m = partners[k];
                Instance* o = entries[m].inst;
                if (!o->alive_ || !o->active_ || !types.is_a(o->type_, kind)) continue;
                if (entries_overlap(entries[n], entries[m])) a->on_collision(*o, kind);
            }
        }
    }
}

}  // namespace sortie
