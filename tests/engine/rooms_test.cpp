// Rooms: change at the end of the frame, restart, persistence, room-end
// removal, placed instances with their fields, layers and views.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// Drives rooms through their life, from JSON text or built definitions to start, change, restart
// and drawing. The watcher types append a line to this shared log from their handlers, so a test
// can compare the exact order of events across instances with a list it expects. Changes of room
// are requested first and take effect when a frame is run, so the tests ask, call run, and then
// look. The parsing tests use the room library alone and check that a refusal names the faulty
// field.
std::vector<std::string> g_events;

class Watcher : public Instance {
public:
    double speed_field = 0;
    std::string label;
    void on_create() override { g_events.push_back("create " + type_name()); }
    void on_room_start() override { g_events.push_back("room start " + game().room_name()); }
    void on_room_end() override { g_events.push_back("room end " + type_name()); }
    void on_destroy() override { g_events.push_back("destroy " + type_name()); }
    void on_game_start() override { g_events.push_back("game start"); }
    // Ties the names used in a placed instance's "fields" object to the members, so a room file's
    // "speed_field" value lands in speed_field.
    void fields(FieldVisitor& v) override { v("speed_field", speed_field)("label", label); }
};

// Replaces the watcher's room-end handler without calling it, so this type logs no "room end"
// line, only the "destroy" line that its own destroy call brings about.
class SelfEnder : public Watcher {
public:
    // Ends itself as the room ends, so its destroy handler runs (a gift pays so).
    void on_room_end() override { destroy(); }
};

class Mover : public Instance {
public:
    void on_step() override {
        // Asks for the change from inside a step. The rest of the handler still runs, since the
        // request does not end the room there and then.
        if (game().frame() == 2) game().goto_room("second");
        ++steps;
    }
    int steps = 0;
};

class RoomsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& r = TypeRegistry::get();
        r.add<Watcher>("t_watch").sprite("spr_box16");
        r.add<Watcher>("t_keeper").persistent(true);
        r.add<SelfEnder>("t_selfender");
        r.add<Mover>("t_mover2");
        // The log is a global and outlives each test's game, so lines left by an earlier test
        // would spoil the comparisons.
        g_events.clear();
    }
};

TEST_F(RoomsTest, PlacedInstancesGetTheirFieldsAfterCreate) {
    auto text = R"({"name":"placed","width":2000,"height":600,"background":"#102030",
        "instances":[{"type":"t_watch","x":10,"y":20,"fields":{"speed_field":4.5,"label":"north","image_xscale":-1}},
                     {"type":"t_watch","x":30,"y":40}]})";
    std::string err;
    auto def = RoomLibrary::parse(text, &err);
    ASSERT_TRUE(def) << err;
    g().rooms().add(*def);
    start("placed");
    auto list = g().all("t_watch");
    ASSERT_EQ(list.size(), 2u);
    auto* w = dynamic_cast<Watcher*>(list[0]);
    EXPECT_EQ(w->speed_field, 4.5);
    EXPECT_EQ(w->label, "north");
    // The watcher's own visitor does not name image_xscale, yet it is set from the same "fields"
    // object: members common to every instance can be placed too.
    EXPECT_EQ(w->image_xscale, -1);
    EXPECT_EQ(w->xstart, 10);
    EXPECT_EQ(g().room_width(), 2000);
    // Two hex digits for each channel: 10, 20 and 30.
    EXPECT_EQ(g().room().background, (Color{0x10, 0x20, 0x30}));
    // Placed in file order, then game start and room start for every one.
    std::vector<std::string> want = {"create t_watch", "create t_watch", "game start", "game start",
                                     "room start placed", "room start placed"};
    EXPECT_EQ(g_events, want);
}

TEST_F(RoomsTest, BadRoomFilesAreRefusedWithAReason) {
    std::string err;
    EXPECT_FALSE(RoomLibrary::parse("[1,2]", &err));
    EXPECT_FALSE(RoomLibrary::parse(R"({"width":5})", &err));
    // A missing name must be reported as such, not merely refused.
    EXPECT_NE(err.find("name"), std::string::npos);
    EXPECT_FALSE(RoomLibrary::parse(R"({"name":"x","background":"blue"})", &err));
    EXPECT_FALSE(RoomLibrary::parse(R"({"name":"x","instances":[{"x":1}]})", &err));
}

TEST(RoomFiles, AWrongTypeAnywhereIsRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text holds one wrong value, and the reason must contain its path, with list positions
    // counted from zero. A view index has to be a whole number that fits: 1.5 and 1e300 are both
    // JSON numbers and both are refused.
    const Case cases[] = {
        {R"({"name":"x","width":"900"})", "width"},
        {R"({"name":"x","height":[1]})", "height"},
        {R"({"name":5})", "name"},
        {R"({"name":"x","background":5})", "background"},
        {R"({"name":"x","layers":5})", "layers"},
        {R"({"name":"x","layers":[null]})", "layers[0]"},
        {R"({"name":"x","layers":[{"depth":"deep"}]})", "layers[0].depth"},
        {R"({"name":"x","layers":[{"htile":1}]})", "layers[0].htile"},
        {R"({"name":"x","views":{"x":1}})", "views"},
        {R"({"name":"x","views":[{"index":1e300}]})", "views[0].index"},
        {R"({"name":"x","views":[{"index":1.5}]})", "views[0].index"},
        {R"({"name":"x","instances":"many"})", "instances"},
        {R"({"name":"x","instances":[{"type":"a"},null]})", "instances[1]"},
        {R"({"name":"x","instances":[{"type":7}]})", "instances[0].type"},
        {R"({"name":"x","instances":[{"type":"a","x":{}}]})", "instances[0].x"},
        {R"({"name":"x","persistent":"yes"})", "persistent"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(RoomLibrary::parse(c.text, &err)) << c.text;
        EXPECT_NE(err.find(c.field), std::string::npos) << c.text << " -> " << err;
    }
    // What always read well still does: true and false where a number goes.
    std::string err;
    auto ok = RoomLibrary::parse(R"({"name":"x","layers":[{"x":true}]})", &err);
    ASSERT_TRUE(ok) << err;
    EXPECT_EQ(ok->layers.at(0).x, 1);
}

TEST(RoomFiles, TheFolderLoadNamesTheFileThatIsWrong) {
    namespace fs = std::filesystem;
    // The process id in the folder's name keeps test processes running side by side out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("sortie_rooms_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A good file sits beside the bad one, so the reason has to pick out which of the two failed
    // as well as the place inside it.
    std::ofstream(dir / "a_room.json") << R"({"name":"a"})";
    std::ofstream(dir / "b_room.json") << R"({"name":"b","instances":[null]})";
    RoomLibrary lib;
    std::string err;
    EXPECT_FALSE(lib.load(dir, &err));
    EXPECT_NE(err.find("b_room.json"), std::string::npos) << err;
    EXPECT_NE(err.find("instances[0]"), std::string::npos) << err;
    fs::remove_all(dir);
}

TEST_F(RoomsTest, RoomChangeWaitsForTheEndOfTheFrame) {
    add_room("first", {{"t_mover2", "", 0, 0}, {"t_watch", "", 0, 0}, {"t_selfender", "", 0, 0}});
    add_room("second", {{"t_watch", "", 5, 5}});
    start("first");
    Instance* keeper = g().create(0, 0, "t_keeper");
    std::int64_t keeper_id = keeper->id();
    // Drops the lines from starting the first room, so that what follows holds only the change.
    g_events.clear();
    run(2);
    EXPECT_EQ(g().room_name(), "second");
    // The old room's handlers all come before the new room's first create. The keeper was made
    // last, so its line is last of the three; it logs no second create, but it does hear the new
    // room start along with the new watcher.
    std::vector<std::string> want = {"room end t_watch", "destroy t_selfender", "room end t_keeper",
                                     "create t_watch", "room start second", "room start second"};
    EXPECT_EQ(g_events, want);  // no destroy handler for the plain watcher
    EXPECT_EQ(g().count("t_watch"), 1);
    ASSERT_NE(g().find_id(keeper_id), nullptr);  // persistent: carried over
    EXPECT_FALSE(g().exists("t_mover2"));
    // Rooms are numbered from zero in the order they were added.
    EXPECT_EQ(g().room_number(), 1);
}

// A run started in a later room has the persistent objects the first room
// places, made before the later room's own, once each; the first room's
// other objects are not made.
TEST_F(RoomsTest, StartingInALaterRoomBringsTheFirstRoomsPersistentObjects) {
    add_room("first", {{"t_keeper", "", 3, 4}, {"t_watch", "", 0, 0}});
    // This room places a keeper of its own at x 9. Because the first room's keeper is already
    // there, this one is skipped, which the count of one and the x of 3 show together.
    add_room("later", {{"t_watch", "", 5, 5}, {"t_keeper", "", 9, 9}});
    ASSERT_TRUE(g().start("later", "first"));
    EXPECT_EQ(g().room_name(), "later");
    ASSERT_EQ(g().count("t_keeper"), 1);
    EXPECT_EQ(g().first("t_keeper")->x, 3) << "the first room's, not placed twice";
    EXPECT_EQ(g().count("t_watch"), 1);
    std::vector<std::string> want = {"create t_keeper", "create t_watch", "game start", "game start",
                                     "room start later", "room start later"};
    EXPECT_EQ(g_events, want);
    run(1);
    EXPECT_EQ(g().count("t_keeper"), 1);
}

TEST_F(RoomsTest, StartingInTheFirstRoomItselfPlacesItOnce) {
    add_room("first", {{"t_keeper", "", 3, 4}});
    // The same room serves as the start and as the source of persistent objects, and its keeper
    // must not be made once for each role.
    ASSERT_TRUE(g().start("first", "first"));
    EXPECT_EQ(g().count("t_keeper"), 1);
    // An unknown room is refused even when the first room is known.
    EXPECT_FALSE(g().start("nowhere", "first"));
}

TEST_F(RoomsTest, RestartMakesThePlacedInstancesAfresh) {
    add_room("only", {{"t_watch", "", 1, 1}});
    start("only");
    std::int64_t before = g().first("t_watch")->id();
    // Moved so that the restart has something to undo: the placed x is 1.
    g().first("t_watch")->x = 500;
    g().room_restart();
    EXPECT_EQ(g().first("t_watch")->id(), before);  // not before the frame ends
    run(1);
    Instance* w = g().first("t_watch");
    // A higher id proves a new instance was made, rather than the old one being put back in place.
    EXPECT_GT(w->id(), before);
    EXPECT_EQ(w->x, 1);
    EXPECT_EQ(g().count("t_watch"), 1);
}

TEST_F(RoomsTest, RoomsByNumberAndUnknownRooms) {
    add_room("a");
    add_room("b");
    start("a");
    // Room 1 is "b", the second added. The two refused requests after it must leave this pending
    // change alone, as the room name after the run shows.
    EXPECT_TRUE(g().goto_room(1));
    EXPECT_FALSE(g().goto_room(7));
    EXPECT_FALSE(g().goto_room("nowhere"));
    run(1);
    EXPECT_EQ(g().room_name(), "b");
}

TEST_F(RoomsTest, ViewsMapTouchesIntoTheRoom) {
    RoomDef& r = add_room("wide", {}, 4000, 1000);
    r.views_enabled = true;
    // The view shows 1800 by 1010 of the room on a port of 900 by 505, so one port pixel is two
    // room pixels. The touch at 450, 252.5 becomes 1000 + 900 = 1900 and 200 + 505 = 705.
    r.views.push_back({0, true, 1000, 200, 1800, 1010, 0, 0, 900, 505});
    start("wide");
    Point p = g().gui_to_room(450, 252.5);
    EXPECT_NEAR(p.x, 1900, 1e-9);
    EXPECT_NEAR(p.y, 705, 1e-9);
    Point back = g().room_to_gui(p.x, p.y);
    EXPECT_NEAR(back.x, 450, 1e-9);
    // An inset view shows and hides.
    g().view(7).visible = true;
    g().view(7).port_x = 40, g().view(7).port_y = 170;
    run(1);
    // The room defined only view 0; making view 7 visible adds it to the next frame, listed after
    // view 0 and still carrying its own index.
    ASSERT_EQ(g().last_frame().views.size(), 2u);
    EXPECT_EQ(g().last_frame().views[1].index, 7);
    EXPECT_EQ(g().last_frame().views[1].port_x, 40);
}

// A point on an inset view's port is a point on what that inset shows; the
// highest visible view on the point wins, and view 0 takes the rest.
TEST_F(RoomsTest, ATouchOnAnInsetViewMapsThroughThatView) {
    RoomDef& r = add_room("inset", {}, 900, 505);
    r.views_enabled = true;
    r.views.push_back({0, true, 0, 0, 900, 505, 0, 0, 900, 505});
    // The inset's port begins at 90, 50 and shows the room from 100, -120 at two room pixels to
    // one. The touch at 120, 72 is 30 and 22 pixels in, giving 100 + 60 = 160 and -120 + 44 = -76.
    r.views.push_back({1, true, 100, -120, 120, 88, 90, 50, 60, 44});
    start("inset");
    Point p = g().gui_to_room(120, 72);
    EXPECT_NEAR(p.x, 160, 1e-9);
    EXPECT_NEAR(p.y, -76, 1e-9);
    p = g().gui_to_room(300, 300);  // outside the inset: view 0
    EXPECT_NEAR(p.x, 300, 1e-9);
    EXPECT_NEAR(p.y, 300, 1e-9);
    // With the inset hidden, the same point falls to view 0, which maps one to one from the room's
    // corner.
    g().view(1).visible = false;  // a hidden inset takes no touch
    p = g().gui_to_room(120, 72);
    EXPECT_NEAR(p.x, 120, 1e-9);
    EXPECT_NEAR(p.y, 72, 1e-9);
}

TEST_F(RoomsTest, LayersCarryPicturesAndDepths) {
    RoomDef& r = add_room("layered");
    RoomLayer bg;
    bg.name = "far";
    bg.depth = 500;
    bg.sprite = "spr_box16";
    bg.htile = true;
    // Applied once a frame, so a single run moves the layer's x from 0 to -2.
    bg.hspeed = -2;
    r.layers.push_back(bg);
    start("layered");
    g().create_layer("front", -50);
    // The instance takes its depth from the layer it is created on. At -50 against the far layer's
    // 500 it is drawn nearer, and so later in the list.
    Instance* w = g().create_on_layer(0, 0, "front", "t_watch");
    EXPECT_EQ(w->depth, -50);
    run(1);
    EXPECT_EQ(g().layer("far")->x, -2);
    // The tiled layer is drawn first (further back), then the instance.
    const auto& world = g().last_frame().world;
    ASSERT_GE(world.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<TiledCmd>(world[0]));
    g().layer("far")->alpha = 0.5;
    EXPECT_TRUE(g().remove_layer("far"));
    // Once a layer is removed, looking it up by name gives null, so a pointer to it should be
    // fetched anew rather than kept.
    EXPECT_EQ(g().layer("far"), nullptr);
}

// A sound started for a room ends with it, looped or not and whoever started
// it; a plain sound (a tune that spans the rooms) plays on.
TEST_F(RoomsTest, RoomSoundsStopWhenTheirRoomEnds) {
    for (const char* name : {"t_hum", "t_tune"}) {
        SoundInfo s;
        s.name = name;
        // Long enough that ten frames do not play the unlooped sound out. Its later silence then
        // comes from the room ending, not from the sound running its length.
        s.length = 2;
        g().assets().add_sound(s);
    }
    add_room("first", {{"t_watch", "", 0, 0, {}}});
    add_room("second");
    start("first");
    run(1);
    const SoundHandle loop = g().play_room_sound("t_hum", true);
    const SoundHandle once = g().play_room_sound("t_hum", false);
    const SoundHandle tune = g().play_sound("t_tune", true);
    ASSERT_NE(loop, 0);
    ASSERT_NE(once, 0);
    run(10);
    EXPECT_TRUE(g().audio().is_playing(loop));
    EXPECT_TRUE(g().audio().is_playing(once)) << "two seconds have not passed";
    g().goto_room("second");
    run(1);
    // Asked by name, this covers the looped and the unlooped sound at once.
    EXPECT_FALSE(g().sound_playing("t_hum"));
    EXPECT_TRUE(g().audio().is_playing(tune));
    // A restart ends the room too.
    const SoundHandle again = g().play_room_sound("t_hum", true);
    g().room_restart();
    run(1);
    EXPECT_FALSE(g().audio().is_playing(again));
    // A name with no sound behind it gives the handle 0, which is why the real handles above are
    // first checked against 0.
    EXPECT_EQ(g().play_room_sound("t_missing", true), 0);
}

}  // namespace
}  // namespace sortie::test
