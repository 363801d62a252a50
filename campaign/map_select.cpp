/*
 * Moves the map's view and opens level cards near its middle. The camera target keeps the wanted
 * spot in xx and yy, set by its timer or by a press; its step copies that into x and y, and its
 * end step places the view. Active map points measure their distance to the target, so moving it
 * is what opens and closes their cards. A point closes a card by setting s, and the card removes
 * itself in its own step.
 */
#include "campaign/map_select.hpp"

#include <algorithm>
#include <cmath>

#include "campaign/kinds.hpp"
#include "campaign/loadout.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// Clears every flag and reopens level 1, so what an earlier visit left behind is gone; cards made
// later set their own level's flag again.
void reset_locks() {
    for (auto& l : lock_level) l = 0;
    lock_level[1] = 1;
}

}  // namespace

// ---- the camera target ----------------------------------------------------------------

void MapCamera::on_create() {
    write_loadout(game(), kinds::kMapCamera);
    reset_locks();
    xx = x, yy = y;
    timer_set(0, 5);
}

void MapCamera::on_timer(int) {
    Game& g = game();
    // An unset pos_m becomes -1, which fits no range below, so the target stays where it was
    // created.
    const double p = pos_m.is_none() ? -1 : pos_m.number();
    Instance* to = nullptr;
    // The offsets bring the target close to where the card of point 1 appears: for a point at
    // (500, 400) the target is (415, 268) and the card is made at (410, 270).
    if (approx_eq(p, 0)) {
        if (Instance* one = g.first(kinds::kMapPoints[1])) {
            xx = one->x - 85, yy = one->y - 132;
        }
        return;
    }
    // The last chosen level stands for the next one up to 18; 19 keeps 19.
    if (p >= 1 && p <= 18 && approx_eq(p, std::round(p))) to = g.first(kinds::kMapPoints[int(p) + 1]);
    else if (approx_eq(p, 19)) to = g.first(kinds::kMapPoints[19]);
    else if (p >= 20 && p <= 77 && approx_eq(p, std::round(p))) to = g.first(kinds::kMapPoints[int(p)]);
    // From 20 on a number stands for its own point, so 25 leads to point 25 while 5 leads to point
    // 6. With no matching point in the room the target keeps its place.
    if (to) xx = to->x, yy = to->y;
}

void MapCamera::on_step() {
    Game& g = game();
    // Adds at most one cloud a step, which also replaces those that have drifted out.
    if (g.count(kinds::kMapCloud) < kMapClouds)
        g.create(g.random().real(0, g.room_width()), g.random().real(0, g.room_height()), kinds::kMapCloud);
    x = xx, y = yy;
    Random& rnd = g.random();
    // Drawn anew each step, so both layers flicker.
    const double a1 = rnd.real(0.1, 0.3), a3 = rnd.real(0.05, 0.08);
    if (RoomLayer* l = g.layer("Backgrounds_1")) l->alpha = a1;
    if (RoomLayer* l = g.layer("Backgrounds_3")) l->alpha = a3;
    // The layer shifts by the view's position divided by 2.5: a view at 500 puts it at 200.
    if (RoomLayer* l = g.layer("Backgrounds_1")) l->x = g.view(0).x / 2.5, l->y = g.view(0).y / 2.5;
}

// The view keeps the target in its middle, inside the room; an open card
// (with its buttons, Play among them) is moved fully into sight, so a card
// that pops up near the view's edge can be played.
void MapCamera::on_end_step() {
    Game& g = game();
    View& v = g.view(0);
    double vx = x - v.w / 2, vy = y - v.h / 2;
    for (Instance* i : g.all(Kind::all())) {
        auto* card = dynamic_cast<MapCard*>(i);
        if (!card) continue;
        // The box grows to cover the card and each piece that still exists, since the buttons are
        // separate instances.
        Instance::Box u = card->bbox();
        for (InstanceRef* r : {&card->b, &card->c, &card->d, &card->star1, &card->star2, &card->star3, &card->f,
                               &card->icon})
            if (Instance* part = r->get()) {
                const auto pb = part->bbox();
                u = {std::min(u.left, pb.left), std::min(u.top, pb.top), std::max(u.right, pb.right),
                     std::max(u.bottom, pb.bottom)};
            }
        // The width test also keeps the clamp's lower bound from passing its upper one. For a view
        // 800 wide and a card from 700 to 1000, vx must lie between 212 and 688. A card too wide
        // for the view is left out of account.
        if (u.right - u.left + 2 * kCardMargin <= v.w)
            vx = std::clamp(vx, u.right + kCardMargin - v.w, u.left - kCardMargin);
        if (u.bottom - u.top + 2 * kCardMargin <= v.h)
            vy = std::clamp(vy, u.bottom + kCardMargin - v.h, u.top - kCardMargin);
    }
    // The room's limits come last and so win over the card's. The inner max keeps the range valid
    // when the room is smaller than the view.
    v.x = std::clamp(vx, 0.0, std::max(0.0, g.room_width() - v.w));
    v.y = std::clamp(vy, 0.0, std::max(0.0, g.room_height() - v.h));
}

void MapCamera::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::GlobalPress) return;
    xx = e.rx, yy = e.ry;
}

void MapCamera::fields(FieldVisitor& v) { v("xx", xx)("yy", yy); }

// ---- the map points ---------------------------------------------------------------------

void MapPoint::on_create() {
    image_speed = 0;
    image_index = 0;
    timer_set(kMarkTimer, 5);
    if (row().writes_loadout) write_loadout(game(), kinds::kMapPoints[1]);
}

void MapPoint::on_timer(int) {
    // A level without a stored marker keeps frame 0; frame 1 is what on_draw takes as won.
    const Value& marker = level[row().level].sub_score0;
    if (!marker.is_none() && approx_eq(marker.number(), completion_marker(row().level))) image_index = 1;
}

void MapPoint::on_step() {
    Game& g = game();
    Instance* cam = g.first(kinds::kMapCamera);
    // Without a camera target the point counts as far away, so an open card is told to close.
    const bool near = cam && g.box_distance(*this, *cam) < kCardReach;
    if (near) {
        // The held reference stops a new card from being made on every step while the target stays
        // near.
        if (!card) card = InstanceRef(g.create(x + kCardDx, y + kCardDy, row().card));
    } else if (auto* c = dynamic_cast<MapCard*>(card.get())) {
        c->s = 1;
    }
}

void MapPoint::on_draw() {
    Game& g = game();
    draw_self();
    const MapPointRow& r = row();
    if (image_index == 1) {
        g.colour = Color{0, 128, 0};
        g.alpha = 0.2;
        g.draw_circle(x, y, r.radius);
        g.alpha = 1;
        // The line is drawn only if the next level's point is in the room; its random width makes
        // it shimmer.
        if (Instance* next = g.first(r.next))
            g.draw_line_colour(x, y, next->x, next->y, g.random().real(3, 4), Color{0, 255, 0}, Color{0, 128, 0});
    } else {
        g.colour = Color{255, 0, 0};
        g.alpha = 0.2;
        g.draw_circle(x, y, r.radius);
        g.alpha = 1;
    }
    if (Instance* c = card.get()) g.draw_line_colour(x, y, c->x, c->y, 1, Color{0, 255, 0}, colors::white);
    g.colour = colors::white;
}

// ---- the cards ----------------------------------------------------------------------------

void MapCard::on_step() {
    if (s == 1) {
        // The pieces go first, because the card holds the references used to find them. The return
        // then keeps the normal card step from running on a destroyed card.
        for (InstanceRef* r : {&b, &c, &d, &star1, &star2, &star3, &f, &icon})
            if (Instance* i = r->get()) i->destroy();
        destroy();
        return;
    }
    LevelCard::on_step();
}

void MapCard::fields(FieldVisitor& v) {
    LevelCard::fields(v);
    v("s", s);
}

void MapCloud::on_create() {
    image_alpha = game().random().real(0.3, 0.6);
    image_xscale = image_yscale = game().random().real(0.8, 1.6);
    set_hspeed(game().random().real(-0.6, -0.2));
    depth = -200;
}

void MapCloud::on_step() {
    if (x < -300) destroy();
}

void register_map_select_types() {
    auto& reg = TypeRegistry::get();
    reg.add<MapCamera>(kinds::kMapCamera).visible(false);
    for (const auto& r : kActiveMapPoints) reg.add<MapPoint>(r.point).sprite("map_point_sp").row(&r).depth(-50);
    // Points 1 and 10 are already registered above. The others have no behaviour of their own, but
    // the camera and the won lines look them up by kind.
    for (int n = 2; n <= kinds::kMapPoints.size(); ++n)
        if (n != 10) reg.add_plain(kinds::kMapPoints[n]).sprite("map_point_sp").depth(-50);
    reg.add<MapCard>(kinds::kMapCardLevel1).sprite("level_card_sp").row(card_row(false, 1)).depth(-100);
    reg.add<MapCard>(kinds::kMapCardLevel10).sprite("level_card_sp").row(card_row(false, 10)).depth(-100);
    reg.add<MapCloud>(kinds::kMapCloud).sprite("map_cloud_sp");
}

}  // namespace sortie
