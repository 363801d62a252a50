// Each game's own types: built from the registered list, with stand-ins a
// test adds to one game alone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

class RegisteredKind : public Instance {
public:
    static constexpr int kWho = 1;
    int who = kWho;
    void fields(FieldVisitor& v) override { v("who", who); }
};

class StandIn : public RegisteredKind {
public:
    StandIn() { who = 2; }
};

class TypeRegistryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& list = TypeRegistry::get();
        list.add<RegisteredKind>("t_registered").sprite("spr_box16");
        list.add<RegisteredKind>("t_registered_child").parent("t_registered").sprite("spr_box16");
    }
    // A second game beside the fixture's, as a test binary that mixes real
    // types and stand-ins has.
    std::unique_ptr<Game> other_game() {
        auto g2 = std::make_unique<Game>(Services::for_tests(dir_.path() / "other", 2));
        RoomDef r;
        r.name = "r";
        g2->rooms().add(r);
        g2->rooms().set_order({"r"});
        return g2;
    }
    static int who(Instance* i) { return dynamic_cast<RegisteredKind&>(*i).who; }
};

TEST_F(TypeRegistryTest, AStandInUnderARegisteredNameLivesInItsOwnGameAlone) {
    g().types().add<StandIn>("t_registered").sprite("spr_box16");
    add_room("r");
    start("r");
    auto b = other_game();
    ASSERT_TRUE(b->start("r"));
    Instance* mine = g().create(0, 0, g().types().find("t_registered"));
    Instance* theirs = b->create(0, 0, b->types().find("t_registered"));
    EXPECT_EQ(who(mine), 2) << "this game makes its stand-in";
    EXPECT_EQ(who(theirs), 1) << "the other game makes the registered type";
    EXPECT_EQ(mine->type_name(), "t_registered");
    EXPECT_EQ(g().types().find("t_registered"), b->types().find("t_registered")) << "one number for a name";
    EXPECT_EQ(TypeRegistry::get().type(TypeRegistry::get().find("t_registered"))->class_name, "test::RegisteredKind");
    // The registered child still counts as one of the kind in both games.
    g().create(0, 0, g().types().find("t_registered_child"));
    b->create(0, 0, b->types().find("t_registered_child"));
    EXPECT_EQ(g().count(g().types().find("t_registered")), 2);
    EXPECT_EQ(b->count(b->types().find("t_registered")), 2);
}

TEST_F(TypeRegistryTest, ATypeAddedToOneGameIsUnknownElsewhere) {
    g().types().add<StandIn>("t_only_here").parent("t_registered").sprite("spr_box16");
    add_room("r");
    start("r");
    EXPECT_TRUE(Kind::find("t_only_here").valid());
    Instance* i = g().create(0, 0, "t_only_here");
    EXPECT_TRUE(i->is("t_registered")) << "a parent from the list";
    EXPECT_EQ(g().count("t_registered"), 1);
    EXPECT_EQ(TypeRegistry::get().find("t_only_here"), -1) << "the list never heard of it";
    auto b = other_game();  // now the running game
    ASSERT_TRUE(b->start("r"));
    EXPECT_EQ(b->types().find("t_only_here"), -1);
    EXPECT_FALSE(Kind::find("t_only_here").valid());
    EXPECT_THROW(Kind("t_only_here"), std::runtime_error);
    EXPECT_EQ(b->count(b->types().find("t_registered")), 0);
}

TEST_F(TypeRegistryTest, WhatIsRegisteredAfterAGameIsMadeReachesIt) {
    add_room("r", {{"t_late", "", 10, 10}});
    TypeRegistry::get().add<RegisteredKind>("t_late").sprite("spr_box16");
    start("r");
    ASSERT_EQ(g().count("t_late"), 1);
    // Registered again (a new definition under the old number): the game
    // takes the new one, as it takes every change to the list.
    TypeRegistry::get().add<StandIn>("t_late").sprite("spr_box16");
    EXPECT_EQ(who(g().create(0, 0, "t_late")), 2);
    // But a type this game defines itself stays its own.
    g().types().add<RegisteredKind>("t_mine").sprite("spr_box16");
    TypeRegistry::get().add<StandIn>("t_mine").sprite("spr_box16");
    EXPECT_EQ(who(g().create(0, 0, g().types().find("t_mine"))), 1);
}

TEST_F(TypeRegistryTest, ARegistrationLineIsRememberedWithItsClass) {
    const ObjectType* t = TypeRegistry::get().type(TypeRegistry::get().find("t_registered_child"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->class_name, "test::RegisteredKind");
    EXPECT_NE(t->registered_in.find("type_registry_test.cpp"), std::string::npos) << t->registered_in;
    TypeRegistry::get().add_plain("t_plain_marker");
    EXPECT_EQ(TypeRegistry::get().type(TypeRegistry::get().find("t_plain_marker"))->class_name, "Instance");
}

// A partner that no registration defines is a fault of the registering code
// (a misspelling, or a fixture missing a type), so it stops the resolve and
// names itself; once a type by that name is registered, in any order, the
// same list resolves.
TEST_F(TypeRegistryTest, APartnerNobodyRegistersStopsTheResolveUntilOneIs) {
    TypeRegistry list;
    list.add_plain("t_hunter").collides({"t_prey"});
    try {
        list.finalize();
        ADD_FAILURE() << "resolved with an unknown partner";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("t_prey"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(list.finalized());
    list.add_plain("t_prey");
    ASSERT_NO_THROW(list.finalize());
    const ObjectType* hunter = list.type(list.find("t_hunter"));
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->collides, std::vector<int>{list.find("t_prey")});
}

}  // namespace
}  // namespace sortie::test
