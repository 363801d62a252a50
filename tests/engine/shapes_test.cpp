// Collision shapes kept from query to query, and the collision pass's sweep:
// both must answer exactly as working every shape out afresh and testing
// every pair would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/shape.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// The placing formula written out plainly: the mask's points scaled,
// turned and moved to (x, y).
Shape fresh_shape(const Instance& inst, double x, double y, const AssetRegistry& assets) {
    Shape s;
    const int m = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const SpriteInfo* spr = assets.sprite(m);
    if (!spr) return s;
    s.valid = true;
    const double xs = inst.image_xscale, ys = inst.image_yscale;
    const double a = inst.image_angle * std::numbers::pi / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    const bool turned = std::fabs(std::fmod(inst.image_angle, 360.0)) > 1e-9;
    auto place = [&](double px, double py) {
        const double lx = (px - spr->xorigin) * xs, ly = (py - spr->yorigin) * ys;
        return Point{x + lx * ca + ly * sa, y - lx * sa + ly * ca};
    };
    if (!spr->outline.empty()) {
        s.rect = false;
        for (auto& p : spr->outline) s.poly.push_back(place(p.x, p.y));
    } else {
        s.poly = {place(spr->bbox_left, spr->bbox_top), place(spr->bbox_right, spr->bbox_top),
                  place(spr->bbox_right, spr->bbox_bottom), place(spr->bbox_left, spr->bbox_bottom)};
        s.rect = !turned;
    }
    s.box = geom::polygon_box(s.poly);
    return s;
}

bool same(const Shape& a, const Shape& b) {
    if (a.valid != b.valid || a.rect != b.rect || a.poly.size() != b.poly.size()) return false;
    if (a.box.left != b.box.left || a.box.top != b.box.top || a.box.right != b.box.right ||
        a.box.bottom != b.box.bottom)
        return false;
    for (std::size_t i = 0; i < a.poly.size(); ++i)
        if (a.poly[i].x != b.poly[i].x || a.poly[i].y != b.poly[i].y) return false;
    return true;
}

struct Touch {
    std::int64_t a, b;
    int kind;
    bool operator==(const Touch&) const = default;
};
std::vector<Touch> g_touches;

class Mover : public Instance {
public:
    void on_collision(Instance& other, int kind) override { g_touches.push_back({id(), other.id(), kind}); }
};

class ShapesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A ten-point outline (more than a shape keeps in place) and a box.
        SpriteInfo star;
        star.name = "spr_star";
        star.width = star.height = 40;
        star.xorigin = star.yorigin = 20;
        star.bbox_right = star.bbox_bottom = 40;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 8 : 20, t = k * std::numbers::pi / 5;
            star.outline.push_back({20 + r * std::cos(t), 20 + r * std::sin(t)});
        }
        g().assets().add_sprite(star);
        auto& r = TypeRegistry::get();
        r.add<Mover>("t_box_mover").sprite("spr_box32c").collides({"t_star_mover", "t_box_mover"});
        r.add<Mover>("t_star_mover").sprite("spr_star").collides({"t_box_mover"});
        r.add<Mover>("t_bare").collides({"t_box_mover"});  // no mask: touches nothing
        add_room("field", {}, 2000, 1000);
        start("field");
    }

    // A random field: boxes and outlines at random spots, scales and angles.
    void scatter(int n) {
        for (int k = 0; k < n; ++k) {
            const char* kind = k % 7 == 6 ? "t_bare" : k % 3 == 0 ? "t_star_mover" : "t_box_mover";
            Instance* i = g().create(g().random().real(0, 2000), g().random().real(0, 1000), kind);
            i->image_angle = k % 2 ? g().random().real(0, 360) : 0;
            i->image_xscale = g().random().real(0.5, 3) * (k % 5 == 0 ? -1 : 1);
            i->image_yscale = g().random().real(0.5, 3);
        }
    }
    void jiggle() {
        for (Instance* i : g().all(Kind::all())) {
            i->x += g().random().real(-30, 30);
            i->y += g().random().real(-30, 30);
            if (g().random().real(0, 1) < 0.3) i->image_angle += g().random().real(-20, 20);
            if (g().random().real(0, 1) < 0.1) i->image_xscale *= -1;
        }
    }
    // The collision events of testing every pair afresh: oldest first, each
    // kind of each instance in turn.
    std::vector<Touch> every_pair() {
        auto& types = TypeRegistry::get();
        std::vector<Touch> out;
        const auto live = g().all(Kind::all());
        for (Instance* a : live) {
            const Shape sa = fresh_shape(*a, a->x, a->y, g().assets());
            for (int kind : types.type(types.find(a->type_name()))->collides)
                for (Instance* b : live) {
                    if (b == a || !types.is_a(types.find(b->type_name()), kind)) continue;
                    if (shapes_overlap(sa, fresh_shape(*b, b->x, b->y, g().assets()))) out.push_back({a->id(), b->id(), kind});
                }
        }
        return out;
    }
};

TEST_F(ShapesTest, AKeptShapeIsTheShapeWorkedOutAfresh) {
    scatter(300);
    for (int round = 0; round < 20; ++round) {
        for (Instance* i : g().all(Kind::all())) {
            ASSERT_TRUE(same(instance_shape(*i, i->x, i->y, g().assets()), fresh_shape(*i, i->x, i->y, g().assets())));
            // Asked at another spot and back again.
            ASSERT_TRUE(same(instance_shape(*i, i->x + 7.25, i->y - 3, g().assets()),
                             fresh_shape(*i, i->x + 7.25, i->y - 3, g().assets())));
            ASSERT_TRUE(same(instance_shape(*i, i->x, i->y, g().assets()), fresh_shape(*i, i->x, i->y, g().assets())));
        }
        jiggle();
        // A mask or sprite changed under a kept shape.
        Instance* i = g().all(Kind::all()).at(round);
        i->mask_index = round % 2 ? g().sprite_index("spr_star") : -1;
    }
}

TEST_F(ShapesTest, TheSweepGivesTheEventsOfTestingEveryPair) {
    scatter(400);
    for (int round = 0; round < 15; ++round) {
        const std::vector<Touch> want = every_pair();
        g_touches.clear();
        run(1);
        ASSERT_EQ(g_touches, want) << "round " << round;
        ASSERT_GT(want.size(), 10u);
        jiggle();
    }
}

// The sweep starts each frame from the order of the last: instances made and
// destroyed between frames, a crowd that jumps across the room (far from the
// order kept) and one left in place must all give the events of every pair.
TEST_F(ShapesTest, TheSweepKeepsToEveryPairAsInstancesComeGoAndJump) {
    scatter(300);
    struct Round {
        int made, destroyed;
        bool jump;  // half of them land anywhere in the room
    };
    const Round rounds[] = {{0, 0, false}, {5, 0, false}, {0, 7, false}, {12, 9, false}, {0, 0, true},
                            {3, 3, true},  {40, 0, false}, {0, 60, false}, {1, 1, false}, {0, 0, false}};
    int n = 0;
    for (const Round& r : rounds) {
        for (int k = 0; k < r.made; ++k)
            g().create(g().random().real(0, 2000), g().random().real(0, 1000), k % 2 ? "t_star_mover" : "t_box_mover");
        for (int k = 0; k < r.destroyed; ++k) {
            const auto live = g().all(Kind::all());
            live[(k * 37) % live.size()]->destroy();
        }
        if (r.jump) {
            int k = 0;
            for (Instance* i : g().all(Kind::all()))
                if (k++ % 2) i->x = g().random().real(0, 2000), i->y = g().random().real(0, 1000);
        }
        const std::vector<Touch> want = every_pair();
        g_touches.clear();
        run(1);
        ASSERT_EQ(g_touches, want) << "round " << n;
        ASSERT_GT(want.size(), 10u);
        jiggle();
        ++n;
    }
}

TEST_F(ShapesTest, QueriesFindWhatAScanOfFreshShapesFinds) {
    scatter(300);
    const auto live = g().all(Kind::all());
    for (int q = 0; q < 400; ++q) {
        const double x = g().random().real(-50, 2050), y = g().random().real(-50, 1050);
        Instance* self = live[q % live.size()];
        // The first one a plain scan of fresh shapes meets, in the order all() gives.
        Instance* want_place = nullptr;
        Instance* want_point = nullptr;
        const Shape me = fresh_shape(*self, x, y, g().assets());
        for (Instance* i : g().all(Kind("t_box_mover"))) {
            const Shape s = fresh_shape(*i, i->x, i->y, g().assets());
            if (!want_place && i != self && shapes_overlap(me, s)) want_place = i;
            if (!want_point && s.valid && s.box.contains(x, y) && (s.rect || geom::point_in_polygon(s.poly, x, y)))
                want_point = i;
        }
        EXPECT_EQ(g().instance_place(*self, x, y, Kind("t_box_mover")), want_place) << q;
        EXPECT_EQ(g().collision_point(x, y, Kind("t_box_mover"), nullptr), want_point) << q;
    }
}

// The instances near a box are candidates for many point tests within it:
// every instance that meets a point of the box is among them, oldest first,
// and far ones are left out. Boxes of no width are columns probed point by
// point down a line.
TEST_F(ShapesTest, TheInstancesNearABoxHoldEveryOneThatMeetsAPointOfIt) {
    scatter(300);
    jiggle();
    g().all(Kind::all()).at(4)->destroy();
    g().deactivate_instance(*g().all(Kind::all()).at(5));
    std::size_t listed = 0, of_kind = 0, hits = 0;
    for (int q = 0; q < 300; ++q) {
        const char* kind = q % 3 == 0 ? "t_star_mover" : q % 3 == 1 ? "t_box_mover" : nullptr;
        const Kind k = kind ? Kind(kind) : Kind::all();
        const double left = g().random().real(-50, 2050), top = g().random().real(-50, 1050);
        const double w = q % 2 ? 0 : g().random().real(0, 80), h = g().random().real(0, 120);
        const InstanceList near = g().all_near(k, left, top, left + w, top + h);
        const InstanceList all = g().all(k);
        listed += near.size();
        of_kind += all.size();
        for (std::size_t n = 1; n < near.size(); ++n) ASSERT_LT(near[n - 1]->id(), near[n]->id()) << q;
        for (Instance* i : near) ASSERT_TRUE(i->exists() && i->active()) << q;
        for (int p = 0; p < 12; ++p) {
            const double x = left + w * p / 11, y = top + h * ((p * 5) % 12) / 11;
            for (Instance* i : all) {
                const Shape s = fresh_shape(*i, i->x, i->y, g().assets());
                if (!s.valid || !s.box.contains(x, y) || !(s.rect || geom::point_in_polygon(s.poly, x, y))) continue;
                ++hits;
                ASSERT_NE(std::find(near.begin(), near.end(), i), near.end()) << q << " misses " << i->id();
            }
        }
    }
    EXPECT_GT(hits, 100u);
    // Small boxes in a wide room: most of each kind lies far from them.
    EXPECT_LT(listed * 10, of_kind);
}

}  // namespace
}  // namespace sortie::test
