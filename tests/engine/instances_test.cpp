// Types, membership, creation and destruction, deactivation and queries.
#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

int g_destroys = 0;
int g_steps = 0;

class Base : public Instance {
public:
    int base_steps = 0;
    void on_step() override { ++base_steps; }
};

class Child : public Base {
public:
    int own_steps = 0;
    void on_step() override {
        Base::on_step();  // the parent's handler, called explicitly
        ++own_steps;
    }
};

class Spawner : public Instance {
public:
    int spawned = 0;
    void on_step() override {
        if (spawned++ < 3) game().create(0, 0, "t_stepper");
    }
};

class Stepper : public Instance {
public:
    int steps = 0, ends = 0;
    void on_step() override {
        ++steps;
        ++g_steps;
    }
    void on_end_step() override { ++ends; }
    void on_destroy() override { ++g_destroys; }
};

class Killer : public Instance {
public:
    void on_step() override {
        // Destroys every stepper, twice over: each destroy handler runs once.
        game().with("t_stepper", [](Instance& i) { i.destroy(); });
        game().with("t_stepper", [](Instance& i) { i.destroy(); });
    }
};

// A base that frames its children's destroy handlers: what the child's
// handler sees was set up by the base, and is undone once it has run.
int g_framing = 0;
class FramingBase : public Instance {
public:
    void run_destroy() override {
        ++g_framing;
        Instance::run_destroy();
        --g_framing;
    }
};
class FramedChild : public FramingBase {
public:
    int seen = -1;
    void on_destroy() override { seen = g_framing; }
};

class Family : public Instance {
public:
    int value = 0;
    void on_create() override { value = type().data<int>(); }
};
const int kRowA = 7, kRowB = 9;

class InstancesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& r = TypeRegistry::get();
        r.add<Base>("t_base").sprite("spr_box16");
        r.add<Child>("t_child").parent("t_base").sprite("spr_box16");
        r.add<Child>("t_grandchild").parent("t_child").sprite("spr_box16");
        r.add<Spawner>("t_spawner");
        r.add<Stepper>("t_stepper");
        r.add<Killer>("t_killer");
        r.add<FramedChild>("t_framed");
        r.add<Family>("t_family_a").row(&kRowA);
        r.add<Family>("t_family_b").row(&kRowB);
        r.add_plain("t_block").sprite("spr_box16").solid(true);
        r.add_plain("t_probe").sprite("spr_box16");
        add_box_sprite("spr_box200c", 200, 200, 100, 100);
        r.add_plain("t_big_block").parent("t_block").sprite("spr_box200c");
        g_destroys = g_steps = 0;
        add_room("r");
        start("r");
    }
};

TEST_F(InstancesTest, MembershipIncludesDescendants) {
    Instance* a = g().create(0, 0, "t_base");
    Instance* b = g().create(0, 0, "t_child");
    Instance* c = g().create(0, 0, "t_grandchild");
    EXPECT_TRUE(c->is("t_base"));
    EXPECT_TRUE(c->is("t_child"));
    EXPECT_FALSE(a->is("t_child"));
    EXPECT_EQ(g().count("t_base"), 3);
    EXPECT_EQ(g().count("t_child"), 2);
    EXPECT_EQ(g().first("t_child"), b);  // the oldest
    EXPECT_LT(a->id(), b->id());
    EXPECT_LT(b->id(), c->id());
    // By number as well as by name.
    Instance* d = g().create(0, 0, Kind(TypeRegistry::get().find("t_child")));
    EXPECT_EQ(d->type_name(), "t_child");
}

TEST_F(InstancesTest, ChildInheritsAndCanCallTheParentHandler) {
    auto* c = dynamic_cast<Child*>(g().create(0, 0, "t_grandchild"));
    run(2);
    EXPECT_EQ(c->base_steps, 2);
    EXPECT_EQ(c->own_steps, 2);
}

TEST_F(InstancesTest, SeveralNamesShareOneClassWithTheirRows) {
    auto* a = g().create_as<Family>(0, 0, "t_family_a");
    auto* b = g().create_as<Family>(0, 0, "t_family_b");
    EXPECT_EQ(a->value, 7);
    EXPECT_EQ(b->value, 9);
    EXPECT_EQ(g().count("t_family_a"), 1);
}

TEST_F(InstancesTest, CreatedDuringAPhaseJoinTheLaterPhases) {
    g().create(0, 0, "t_spawner");
    run(1);
    ASSERT_EQ(g().count("t_stepper"), 1);
    auto* s = g().first_as<Stepper>("t_stepper");
    EXPECT_EQ(s->steps, 0);  // made during the step phase
    EXPECT_EQ(s->ends, 1);   // but runs the end step that follows
    run(1);
    EXPECT_EQ(s->steps, 1);
}

TEST_F(InstancesTest, DestroyDuringIterationRunsTheHandlerOnce) {
    for (int i = 0; i < 5; ++i) g().create(0, 0, "t_stepper");
    Instance* k = g().create(0, 0, "t_killer");
    (void)k;
    run(1);
    EXPECT_EQ(g_destroys, 5);
    EXPECT_EQ(g().count("t_stepper"), 0);
    // Steppers older than the killer stepped before it ran.
    EXPECT_EQ(g_steps, 5);
    run(1);
    EXPECT_EQ(g_steps, 5);
}

TEST_F(InstancesTest, ADestroyedInstanceVanishesFromQueriesAtOnce) {
    Instance* s = g().create(0, 0, "t_stepper");
    s->destroy();
    EXPECT_FALSE(s->exists());
    EXPECT_FALSE(g().exists("t_stepper"));
    EXPECT_EQ(g().find_id(s->id()), nullptr);
    s->destroy();
    EXPECT_EQ(g_destroys, 1);
}

TEST_F(InstancesTest, ABaseFramesItsChildrensDestroyHandlers) {
    auto* c = g().create_as<FramedChild>(0, 0, "t_framed");
    auto* quiet = g().create_as<FramedChild>(0, 0, "t_framed");
    c->destroy();
    EXPECT_EQ(c->seen, 1) << "the child's handler runs inside the base's frame";
    EXPECT_EQ(g_framing, 0) << "and the frame is undone after it";
    quiet->destroy(false);
    EXPECT_EQ(quiet->seen, -1) << "a destroy without its handler runs neither";
}

TEST_F(InstancesTest, AReferenceAnswersGoneOnceItsInstanceIsDestroyed) {
    Ref<Stepper> s = g().create_as<Stepper>(0, 0, "t_stepper");
    InstanceRef none;
    EXPECT_EQ(none.get(), nullptr);
    run(1);
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(s->steps, 1);
    // Asleep is not gone: the holder still reaches it.
    g().deactivate("t_stepper");
    EXPECT_EQ(g().find_id(s.id()), nullptr);
    EXPECT_NE(s.get(), nullptr);
    g().activate("t_stepper");

    s->destroy();
    EXPECT_EQ(s.get(), nullptr) << "gone from the start of its destroy";
    run(2);  // freed at the end of the frame; the reference still answers
    EXPECT_TRUE(s.gone());
    EXPECT_FALSE(s);
    EXPECT_THROW(s->steps, std::logic_error);
}

TEST_F(InstancesTest, AReferenceBelongsToItsOwnGame) {
    InstanceRef old = g().create(0, 0, "t_stepper");
    const std::int64_t id = old.id();
    make_game();  // the old game and its instances are gone; the ids start again
    add_room("r");
    start("r");
    Instance* fresh = g().create(0, 0, "t_stepper");
    ASSERT_EQ(fresh->id(), id);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(InstanceRef(fresh).get(), fresh);
}

TEST_F(InstancesTest, DeactivatedInstancesAreInvisibleAndIdle) {
    auto* a = g().create_as<Stepper>(0, 0, "t_stepper");
    Instance* p = g().create(0, 0, "t_probe");
    g().deactivate("t_stepper");
    EXPECT_FALSE(g().exists("t_stepper"));
    EXPECT_EQ(g().count(Kind::all()), 1);
    EXPECT_EQ(g().collision_point(1, 1, "t_stepper"), nullptr);
    run(2);
    EXPECT_EQ(a->steps, 0);
    g().activate("t_stepper");
    EXPECT_TRUE(g().exists("t_stepper"));

    // Everything but one: only the keeper stays.
    g().deactivate_all(p);
    EXPECT_EQ(g().count(Kind::all()), 1);
    EXPECT_EQ(g().first(Kind::all()), p);
    g().activate_all();
    EXPECT_EQ(g().count(Kind::all()), 2);
}

TEST_F(InstancesTest, DistancesAreBetweenBoxes) {
    Instance* p = g().create(0, 0, "t_probe");     // [0,16] x [0,16]
    EXPECT_GE(p->distance_to_object("t_block"), Game::kFar);  // none exists
    g().create(26, 0, "t_block");                   // 10 px to the right
    g().create(0, 40, "t_block");                   // 24 px below
    EXPECT_NEAR(p->distance_to_object("t_block"), 10, 1e-9);
    g().create(8, 8, "t_block");                    // overlapping
    EXPECT_NEAR(p->distance_to_object("t_block"), 0, 1e-9);
    EXPECT_EQ(g().nearest(30, 0, "t_block")->x, 26);
}

TEST_F(InstancesTest, TheNearestIsByTheGapBetweenBoxesNotByPosition) {
    Instance* p = g().create(0, 0, "t_probe");          // [0,16] x [0,16]
    EXPECT_EQ(g().nearest(*p, "t_block"), nullptr);
    EXPECT_EQ(g().nearest(*p, "t_probe"), nullptr) << "never itself";
    Instance* small = g().create(60, 0, "t_block");      // [60,76]: 44 px away, its origin 60
    Instance* big = g().create(150, 8, "t_big_block");   // [50,250]: 34 px away, its origin 150
    EXPECT_EQ(g().nearest(*p, "t_block"), big);
    EXPECT_NEAR(p->distance_to_object("t_block"), 34, 1e-9);
    EXPECT_NEAR(g().box_distance(*p, *g().nearest(*p, "t_block")), p->distance_to_object("t_block"), 1e-9);
    // From a point: 42 px to the big box's edge, 52 to the small one.
    EXPECT_EQ(g().nearest(8, 8, "t_block"), big);
    EXPECT_EQ(g().furthest(8, 8, "t_block"), small);
    // Both overlapping: the gap is 0 to each, and the oldest is the nearest.
    small->x = 10;
    big->x = 100;
    EXPECT_EQ(g().nearest(*p, "t_block"), small);
    EXPECT_EQ(g().nearest(12, 12, "t_block"), small);
    EXPECT_NEAR(p->distance_to_object("t_block"), 0, 1e-9);
}

TEST_F(InstancesTest, PointLineAndPlaceQueries) {
    Instance* b = g().create(100, 100, "t_block");
    EXPECT_EQ(g().collision_point(108, 108, "t_block"), b);
    EXPECT_EQ(g().collision_point(120, 108, "t_block"), nullptr);
    EXPECT_EQ(g().collision_line(0, 108, 200, 108, "t_block"), b);
    EXPECT_EQ(g().collision_line(0, 0, 200, 50, "t_block"), nullptr);
    EXPECT_EQ(g().collision_rectangle(90, 90, 101, 101, "t_block"), b);
    Instance* p = g().create(60, 100, "t_probe");
    EXPECT_TRUE(p->place_free(70, 100));
    EXPECT_FALSE(p->place_free(90, 100));
    // Moves up to contact with the solid block, and no further.
    p->move_contact(0, 100);
    EXPECT_NEAR(p->x, 84, 1e-9);
    EXPECT_TRUE(p->place_meeting(p->x + 1, p->y, "t_block"));
}

}  // namespace
}  // namespace sortie::test
