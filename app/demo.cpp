/*
 * Keeps a few instances moving through the showcase room in endless loops. Jet, tank and cloud get
 * their speed in on_create, and on_step moves them to the opposite side once they are a margin
 * past the room's edge. The jet also keeps a timer going for its smoke, while the label draws only
 * in the GUI pass.
 */
#include "app/demo.hpp"

#include "app/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"

namespace sortie {
namespace {

class DemoJet : public Instance {
public:
    int smoke_kind = -1;
    int laps = 0;
    void on_create() override {
        motion_set(0, 6);
        timer_set(0, 3);
        ParticleKind k;
        k.shape = ParticleShape::Smoke;
        k.size_min = 0.15, k.size_max = 0.25, k.size_incr = 0.01;
        k.life_min = 20, k.life_max = 30;
        k.colour1 = colors::silver, k.colour2 = colors::gray, k.colour3 = colors::dkgray;
        k.alpha1 = 0.7, k.alpha2 = 0.4, k.alpha3 = 0;
        smoke_kind = game().particles().create_kind(k);
    }
    // Emits one puff 40 units left of x, behind a jet flying right, then sets timer 0 again;
    // without that the trail would not go on.
    void on_timer(int /*n*/) override {
        game().particles().create_particles(ParticleWorld::kEffectsAbove, x - 40, y + 4, smoke_kind, 1);
        timer_set(0, 3);
    }
    void on_step() override {
        // Gentle climb and dive so the turn of the picture shows.
        image_angle = 8 * std::sin(game().frame() / 20.0);
        // The heading follows the picture and stays within 8 degrees of level, so the jet keeps
        // moving right and only the right edge needs a wrap.
        set_direction(image_angle);
        if (x > game().room_width() + 60) {
            x = -60;
            ++laps;
        }
    }
    void fields(FieldVisitor& v) override { v("laps", laps); }
};

class DemoTank : public Instance {
public:
    double hp = 100;
    void on_create() override { set_hspeed(1.5); }
    void on_step() override {
        if (x > game().room_width() + 40) x = -40;
    }
    void fields(FieldVisitor& v) override { v("joon", hp); }
};

class DemoCloud : public Instance {
public:
    void on_create() override {
        // The minus sign sends the cloud left, which is why on_step tests the left edge.
        set_hspeed(-game().random().real(0.3, 0.8));
        image_alpha = 0.85;
    }
    void on_step() override {
        if (x < -120) x = game().room_width() + 120;
    }
};

class DemoLabel : public Instance {
public:
    void on_draw() override {}
    void on_draw_gui() override {
        auto& g = game();
        g.halign = HAlign::Left;
        g.colour = colors::white;
        g.draw_text(16, 12, "Sortie engine showcase");
        g.draw_text(16, 36, "frame " + std::to_string(g.frame()) + "   instances " + std::to_string(g.instance_count()));
    }
};

}  // namespace

void register_demo_types() {
    auto& r = TypeRegistry::get();
    r.add<DemoJet>(kinds::kDemoJet).sprite("spr_demo_jet").depth(-10);
    r.add<DemoTank>(kinds::kDemoTank).sprite("spr_demo_tank").depth(0);
    r.add<DemoCloud>(kinds::kDemoCloud).sprite("spr_demo_cloud").depth(50);
    r.add_plain(kinds::kDemoGround).sprite("spr_demo_ground").depth(10).solid(true);
    r.add<DemoLabel>(kinds::kDemoLabel).depth(-100);
}

}  // namespace sortie
