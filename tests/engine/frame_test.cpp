// The frame loop: order of phases, timers, built-in motion, collisions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/geometry.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

std::vector<std::string> g_log;

class Logger : public Instance {
public:
    void on_begin_step() override { g_log.push_back("begin"); }
    void on_timer(int n) override { g_log.push_back("timer" + std::to_string(n)); }
    void on_gesture(const GestureEvent& e) override {
        if (e.type == GestureEvent::Type::Tap) g_log.push_back("tap");
    }
    void on_touch(const TouchEvent& e) override {
        if (e.type == TouchEvent::Type::GlobalPress) g_log.push_back("press");
    }
    void on_step() override { g_log.push_back("step x=" + number_text(x)); }
    void on_collision(Instance&, int) override { g_log.push_back("collision x=" + number_text(x)); }
    void on_end_step() override { g_log.push_back("end"); }
    void on_draw() override { g_log.push_back("draw"); }
    void on_draw_gui() override { g_log.push_back("gui"); }
};

class TimerBox : public Instance {
public:
    std::vector<std::int64_t> fired[3];
    void on_timer(int n) override { fired[n].push_back(game().frame()); }
};

class Counter : public Instance {
public:
    int hits = 0;
    std::int64_t last_other = 0;
    void on_collision(Instance& other, int) override {
        ++hits;
        last_other = other.id();
    }
};

// Notes the kind of every collision event it gets.
class KindLog : public Instance {
public:
    std::vector<std::string> kinds;
    void on_collision(Instance&, int kind) override { kinds.push_back(TypeRegistry::get().type(kind)->name); }
};

std::vector<std::string> g_probe_log;

// Logs the phases it takes part in.
class PhaseProbe : public Instance {
public:
    void on_create() override { timer_set(0, 1); }
    void on_begin_step() override { g_probe_log.push_back("begin"); }
    void on_timer(int) override {
        g_probe_log.push_back("timer");
        timer_set(0, 1);
    }
    void on_touch(const TouchEvent& e) override {
        if (e.type == TouchEvent::Type::GlobalPress) g_probe_log.push_back("press");
    }
    void on_step() override { g_probe_log.push_back("step"); }
    void on_collision(Instance&, int) override { g_probe_log.push_back("collision"); }
    void on_end_step() override { g_probe_log.push_back("end"); }
    void on_draw() override { g_probe_log.push_back("draw"); }
    void on_draw_gui() override { g_probe_log.push_back("gui"); }
};

// Makes one probe in the phase it is told.
class PhaseMaker : public Instance {
public:
    std::string when;
    void on_begin_step() override { make("begin"); }
    void on_timer(int) override { make("timer"); }
    void on_touch(const TouchEvent& e) override {
        if (e.type == TouchEvent::Type::GlobalPress) make("input");
    }
    void on_step() override { make("step"); }
    void on_end_step() override { make("end"); }
    void on_draw() override { make("draw"); }

private:
    void make(const char* phase) {
        if (when != phase) return;
        when.clear();
        game().create(0, 0, "t_phase_probe");
    }
};

class FrameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& r = TypeRegistry::get();
        r.add<Logger>("t_logger").sprite("spr_box16").collides({"t_wall"});
        r.add_plain("t_wall").sprite("spr_box16");
        r.add<TimerBox>("t_timerbox");
        r.add<Counter>("t_counter").sprite("spr_box16").collides({"t_wall_class"});
        r.add_plain("t_wall_class");
        r.add_plain("t_wall_child").parent("t_wall_class").sprite("spr_box16");
        r.add_plain("t_mover").sprite("spr_box16");
        r.add<PhaseProbe>("t_phase_probe").sprite("spr_box16").collides({"t_wall"});
        r.add<PhaseMaker>("t_phase_maker");
        r.add<KindLog>("t_kind_parent").sprite("spr_box16").collides({"t_wall_class"});
        r.add<KindLog>("t_kind_child").parent("t_kind_parent").sprite("spr_box16").collides({"t_mover"});
        r.add<KindLog>("t_kind_grandchild").parent("t_kind_child").sprite("spr_box16").collides({"t_wall_class"});
        r.add<KindLog>("t_kind_bystander").parent("t_kind_parent").sprite("spr_box16");
        g_log.clear();
        g_probe_log.clear();
    }
};

TEST_F(FrameTest, PhasesRunInTheEngineOrder) {
    add_room("r", {{"t_wall", "", 2, 0}});
    start("r");
    Instance* l = g().create(0, 0, "t_logger");
    l->set_hspeed(1);
    l->timer_set(0, 1);
    down(0, 5, 5);
    up(0, 5, 5);
    g_log.clear();
    run(1);
    // Step sees the position before the motion; the collision after it.
    std::vector<std::string> want = {"begin", "timer0", "press", "tap", "step x=0",
                                     "collision x=1", "end", "draw", "gui"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(g().frame(), 1);
}

TEST_F(FrameTest, AnInstanceMadeDuringAFrameTakesTheLaterPhasesOfThatFrame) {
    struct Case {
        const char* made_in;
        std::vector<std::string> phases;  // the probe's, in the frame that made it
    };
    const Case cases[] = {
        {"begin", {"timer", "press", "step", "collision", "end", "draw", "gui"}},
        {"timer", {"press", "step", "collision", "end", "draw", "gui"}},
        {"input", {"step", "collision", "end", "draw", "gui"}},
        {"step", {"collision", "end", "draw", "gui"}},
        {"end", {"draw", "gui"}},
        {"draw", {"gui"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made_in);
        make_game();
        add_room("r", {{"t_wall", "", 2, 0, {}}});
        start("r");
        auto* maker = g().create_as<PhaseMaker>(0, 0, "t_phase_maker");
        maker->when = c.made_in;
        maker->timer_set(0, 1);
        down(0, 5, 5);
        g_probe_log.clear();
        run(1);
        EXPECT_EQ(g_probe_log, c.phases);
        EXPECT_EQ(g().count("t_phase_probe"), 1);
        // From the next frame on it takes every phase.
        g_probe_log.clear();
        run(1);
        EXPECT_EQ(g_probe_log, (std::vector<std::string>{"begin", "timer", "step", "collision", "end", "draw", "gui"}));
    }
}

TEST_F(FrameTest, TimersCountFramesAndFireOnce) {
    add_room("r");
    start("r");
    auto* t = g().create_as<TimerBox>(0, 0, "t_timerbox");
    t->timer_set(0, 3);
    t->timer_set(1, 2.6);  // rounds to 3
    t->timer_set(2, 0);    // never fires
    EXPECT_TRUE(t->timer_running(0));
    EXPECT_FALSE(t->timer_running(2));
    run(2);
    EXPECT_EQ(t->timer(0), 1);
    run(5);
    EXPECT_EQ(t->fired[0], (std::vector<std::int64_t>{3}));
    EXPECT_EQ(t->fired[1], (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(t->fired[2].empty());

    // Another instance may set, test and cancel it.
    Instance* other = g().create(0, 0, "t_timerbox");
    (void)other;
    t->timer_set(0, 2);
    t->timer_cancel(0);
    run(3);
    EXPECT_EQ(t->fired[0].size(), 1u);
    EXPECT_EQ(t->timer(0), -1);
}

TEST_F(FrameTest, GravityThenMoveThenFriction) {
    add_room("r");
    start("r");
    Instance* m = g().create(100, 100, "t_mover");
    m->gravity = 0.5;
    m->gravity_direction = 270;  // down
    run(3);
    EXPECT_NEAR(m->vspeed(), 1.5, 1e-9);
    EXPECT_NEAR(m->y, 100 + 0.5 + 1.0 + 1.5, 1e-9);
    EXPECT_NEAR(m->direction(), 270, 1e-9);
    EXPECT_NEAR(m->yprevious, 101.5, 1e-9);

    Instance* f = g().create(0, 0, "t_mover");
    f->motion_set(0, 5);
    f->friction = 1;
    run(1);
    EXPECT_NEAR(f->x, 5, 1e-9);  // moved at full speed, then slowed
    EXPECT_NEAR(f->speed(), 4, 1e-9);
    run(10);
    EXPECT_NEAR(f->speed(), 0, 1e-9);
    EXPECT_NEAR(f->x, 5 + 4 + 3 + 2 + 1, 1e-9);
}

TEST_F(FrameTest, SpeedAndDirectionStayConsistent) {
    add_room("r");
    start("r");
    Instance* m = g().create(0, 0, "t_mover");
    m->motion_set(90, 4);  // straight up on screen
    EXPECT_NEAR(m->hspeed(), 0, 1e-12);
    EXPECT_NEAR(m->vspeed(), -4, 1e-12);
    m->set_hspeed(3);
    EXPECT_NEAR(m->speed(), 5, 1e-9);
    EXPECT_NEAR(m->direction(), 53.130102, 1e-5);
    m->set_direction(-90);
    EXPECT_NEAR(m->direction(), 270, 1e-9);
    EXPECT_NEAR(m->vspeed(), 5, 1e-9);
}

// A paused missile zeroes its two components one after the other; whichever
// goes first, it must still point where it flew, over the frames it stands
// and when it starts again from its own direction.
TEST_F(FrameTest, StoppingByComponentsInEitherOrderKeepsTheDirection) {
    add_room("r");
    start("r");
    for (bool h_first : {true, false}) {
        SCOPED_TRACE(h_first ? "hspeed first" : "vspeed first");
        Instance* m = g().create(0, 0, "t_mover");
        m->motion_set(45.4, 8);
        run(1);
        if (h_first) {
            m->set_hspeed(0);
            m->set_vspeed(0);
        } else {
            m->set_vspeed(0);
            m->set_hspeed(0);
        }
        EXPECT_NEAR(m->speed(), 0, 1e-12);
        EXPECT_NEAR(m->direction(), 45.4, 1e-9);
        double x = m->x, y = m->y;
        run(10);
        EXPECT_NEAR(m->direction(), 45.4, 1e-9);
        EXPECT_NEAR(m->x, x, 1e-12);
        EXPECT_NEAR(m->y, y, 1e-12);
        m->set_speed(8);
        EXPECT_NEAR(m->hspeed(), geom::lengthdir_x(8, 45.4), 1e-9);
        EXPECT_NEAR(m->vspeed(), geom::lengthdir_y(8, 45.4), 1e-9);
        g().destroy(*m);
    }
    // One component alone still turns the instance the way it now moves.
    Instance* s = g().create(0, 0, "t_mover");
    s->motion_set(45, 8);
    s->set_hspeed(0);
    run(1);
    EXPECT_NEAR(s->direction(), 90, 1e-9);
    EXPECT_NEAR(s->speed(), 8 * std::sin(std::numbers::pi / 4), 1e-9);
}

TEST_F(FrameTest, CollisionEveryFrameOfOverlapWithAClass) {
    add_room("r");
    start("r");
    auto* c = g().create_as<Counter>(0, 0, "t_counter");
    Instance* w = g().create(8, 0, "t_wall_child");  // a child of the class
    run(3);
    EXPECT_EQ(c->hits, 3);
    EXPECT_EQ(c->last_other, w->id());
    w->x = 40;  // apart
    run(2);
    EXPECT_EQ(c->hits, 3);
    w->x = 16;  // edges touch but do not overlap
    run(1);
    EXPECT_EQ(c->hits, 3);
}

// A wall stretched across the whole room (a runway, a river's bank) meets
// what touches it anywhere along its length, and what lies beyond its ends
// meets nothing, however many small instances stand in between.
TEST_F(FrameTest, AStretchedWallMeetsWhatTouchesItAlongItsWholeLength) {
    add_room("r", {}, 20000, 505);
    start("r");
    Instance* wall = g().create(0, 100, "t_wall_child");
    wall->image_xscale = 1000;  // 16,000 px long
    struct Probe {
        double x;
        bool meets;
    };
    const Probe probes[] = {{-40, false}, {-8, true}, {7000, true}, {15990, true}, {16008, false}, {19000, false}};
    std::vector<std::int64_t> ids;
    for (const Probe& p : probes) ids.push_back(g().create_as<Counter>(p.x, 100, "t_counter")->id());
    for (int i = 0; i < 300; ++i) g().create(40.0 * i, 300, "t_wall_child");  // others far below
    run(2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* c = static_cast<Counter*>(g().find_id(ids[i]));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->hits, probes[i].meets ? 2 : 0) << "the counter at x " << probes[i].x;
    }
}

TEST_F(FrameTest, AChildCollidesWithItsParentsPartnersAndItsOwn) {
    add_room("r");
    start("r");
    g().create(8, 0, "t_wall_child");
    g().create(0, 8, "t_mover");
    auto* parent = g().create_as<KindLog>(0, 0, "t_kind_parent");
    auto* child = g().create_as<KindLog>(0, 0, "t_kind_child");
    auto* grandchild = g().create_as<KindLog>(0, 0, "t_kind_grandchild");
    auto* bystander = g().create_as<KindLog>(0, 0, "t_kind_bystander");
    run(1);
    using L = std::vector<std::string>;
    EXPECT_EQ(parent->kinds, (L{"t_wall_class"}));
    EXPECT_EQ(child->kinds, (L{"t_wall_class", "t_mover"}));
    // Listing a partner its parent already has adds no second event.
    EXPECT_EQ(grandchild->kinds, (L{"t_wall_class", "t_mover"}));
    // A child that lists nothing of its own still takes the parent's.
    EXPECT_EQ(bystander->kinds, (L{"t_wall_class"}));
}

TEST_F(FrameTest, TurnedBoxesUseTheirTrueOutline) {
    add_room("r");
    start("r");
    auto* c = g().create_as<Counter>(0, 0, "t_counter");
    // A 16 px box turned 45 degrees about its top-left corner is a diamond;
    // the wall lies inside the diamond's bounding box but outside the diamond.
    c->image_angle = 45;
    Instance* w = g().create(17, 8, "t_wall_child");
    run(1);
    EXPECT_EQ(c->hits, 0);
    w->x = 12;  // now one of its corners is inside the diamond
    run(1);
    EXPECT_EQ(c->hits, 1);
}

}  // namespace
}  // namespace sortie::test
