// The ways home: the back table walked by the back button and by the back
// key, the GUI home button, and the link buttons.
#include "menu_fixture.hpp"
#include "shell/back_nav.hpp"
#include "shell/links.hpp"

namespace sortie::test {
namespace {

// Builds rooms on demand, each test naming the one the player stands in, and sends the back key as
// raw input.
class BackNav : public MenuFixture {
protected:
    static constexpr double kBackX = 100, kBackY = 100;

    // The current room with a back button in it, and every room the back
    // table names.
    void rooms_with_back(const std::string& current) {
        // Placed first, so the loop below leaves this room and its button alone; the table names
        // some rooms more than once, hence the room_exists() test.
        add_room(current, {PlacedInstance{"back_obj_ui", "", kBackX, kBackY, {}}});
        for (const auto& r : kBackTable) {
            for (auto name : {r.room, r.back_to})
                if (std::string(name) != current && !g().room_exists(name)) add_room(std::string(name));
        }
        if (current == "room_network_hava") return;
        if (!g().room_exists("room_network_hava")) add_room("room_network_hava");
    }
    void key(Key k) {
        // Only the press is sent, without a release, so the key has to act on KeyDown.
        RawInput r;
        r.type = RawInput::Type::KeyDown;
        r.key = k;
        g().inject(r);
    }
};

struct BackCase {
    const char* room;
    const char* back_to;
};
// The expected way back from each room, spelled out apart from kBackTable so that a wrong entry
// there shows. Followed in turn, story_room_oserak leads to room_missile, then room_network, then
// room4.
const BackCase kCases[] = {
    {"room_network1", "room_network"},     {"room_missile", "room_network"},
    {"story_room_oserak", "room_missile"}, {"story_room_baqdad", "room_missile"},
    {"story_room_alvand", "room_missile"}, {"room_network2", "room_network"},
    {"map_room_hava", "room_network_hava"}, {"map_room", "room_network"},
    {"room_network_hava", "room4"},         {"room_network", "room4"},
    {"room11buyyy", "room4"},               {"room_serch", "room_network2"},
};

TEST_F(BackNav, TheBackButtonWalksTheTableThreeFramesAfterItsRelease) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.room);
        // Each case needs a new game: its rooms are added afresh and the click_sound count starts
        // from 0.
        relaunch();
        rooms_with_back(c.room);
        start(c.room);
        run(2);
        down(0, kBackX, kBackY);
        run(1);
        EXPECT_DOUBLE_EQ(first("back_obj_ui")->image_index, 1) << "held down";
        up(0, kBackX, kBackY);
        run(1);
        EXPECT_DOUBLE_EQ(first("back_obj_ui")->image_index, 0);
        EXPECT_EQ(played("click_sound"), 1);
        // The release was taken in the frame above; two more frames must stay here and the third
        // one leaves.
        run(2);
        EXPECT_EQ(g().room_name(), c.room);
        run(1);
        EXPECT_EQ(g().room_name(), c.back_to);
    }
}

TEST_F(BackNav, TheBackKeyWalksTheTableAtOnceWithoutAClick) {
    for (const auto& c : kCases) {
        for (Key k : {Key::Back, Key::Backspace}) {
            SCOPED_TRACE(c.room);
            relaunch();
            rooms_with_back(c.room);
            start(c.room);
            run(2);
            key(k);
            run(1);
            EXPECT_EQ(g().room_name(), c.back_to);
            EXPECT_EQ(played("click_sound"), 0);
        }
    }
}

TEST_F(BackNav, ATouchThatLeavesTheButtonDoesNotGoBack) {
    rooms_with_back("map_room");
    start("map_room");
    run(2);
    down(0, kBackX, kBackY);
    run(1);
    move(0, 400, 300);
    run(1);
    up(0, 400, 300);
    // Five frames are more than the four a release on the button needs to change rooms, so a late
    // change would show.
    run(5);
    EXPECT_EQ(g().room_name(), "map_room");
}

TEST_F(BackNav, TheBackButtonBreathes) {
    rooms_with_back("map_room");
    start("map_room");
    // Made as the room starts, it fades from the first frame on.
    run(1);
    Instance& b = *first("back_obj_ui");
    // Alpha moves by 0.01 a frame: 0.99 after 1, 0 after 100, 0.5 after 150, 1 after 200, then
    // down again. Repeated steps of 0.01 are inexact, hence EXPECT_NEAR.
    EXPECT_NEAR(b.image_alpha, 0.99, 1e-9);
    run(99);
    EXPECT_NEAR(b.image_alpha, 0, 1e-9);
    run(50);
    EXPECT_NEAR(b.image_alpha, 0.5, 1e-9);
    run(50);
    EXPECT_NEAR(b.image_alpha, 1, 1e-9);
    run(1);
    EXPECT_NEAR(b.image_alpha, 0.99, 1e-9);
}

TEST_F(BackNav, TheHomeButtonLeadsToTheMenuWhileTheFirstFingerIsInItsCircle) {
    add_room("map_room", {PlacedInstance{"click_back", "", 0, 0, {}}});
    start("map_room");
    run(1);
    down(1, 37, 442);  // another finger: nothing
    run(2);
    EXPECT_EQ(g().room_name(), "map_room");
    // Finger 0, 29 to the right of the spot finger 1 pressed, leads home on the press itself,
    // without a release.
    down(0, 37 + 29, 442);
    run(1);
    EXPECT_EQ(g().room_name(), "room4");
    EXPECT_FALSE(g().exists("click_back"));
}

TEST_F(BackNav, TheLinkButtonsOpenTheirPages) {
    start("room4");
    run(1);
    const LinkSettings& s = link_settings(g());
    ASSERT_FALSE(s.photo_page.empty()) << "assets/links.json";
    struct Case {
        const char* type;
        std::string page;
        // Whether the button is still there after its touch; insta_abut1 goes away.
        bool stays;
    };
    const Case cases[] = {
        {"object825", s.photo_page, true},
        {"object82511055", s.photo_page_studio, true},
        {"object8251", s.microblog_page, true},
        {"insta_abut1", s.web_page, false},
    };
    size_t opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Instance* b = first(c.type);
        ASSERT_NE(b, nullptr);
        // Even fully faded out, a button takes its touch.
        tap(b->x, b->y);
        // Each tap must open exactly one page, so the list grows by one per case; ASSERT keeps
        // back() off an empty list.
        ASSERT_EQ(system().opened().size(), ++opened);
        EXPECT_EQ(system().opened().back(), c.page);
        EXPECT_EQ(g().exists(c.type), c.stays);
    }
}

TEST_F(BackNav, TheWebLinkBlinksAndTheOthersFadeIn) {
    start("room4");
    run(1);
    EXPECT_DOUBLE_EQ(first("insta_abut1")->image_alpha, 1);
    EXPECT_DOUBLE_EQ(first("object825")->image_alpha, 0);
    run(10);
    EXPECT_DOUBLE_EQ(first("insta_abut1")->image_alpha, 0.5);
    run(10);
    EXPECT_DOUBLE_EQ(first("insta_abut1")->image_alpha, 1);
    // Each fades fully in within its longest first wait and one rise.
    const char* faders[] = {"object825", "object82511055", "object8251"};
    // The highest alpha seen for each button, since the three need not be full in the same frame.
    double most[3] = {0, 0, 0};
    for (int f = 0; f < 320; ++f) {
        run(1);
        for (int i = 0; i < 3; ++i) {
            double a = first(faders[i])->image_alpha;
            ASSERT_GE(a, 0);
            ASSERT_LE(a, 1);
            most[i] = std::max(most[i], a);
        }
    }
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(most[i], 1) << faders[i];
}

}  // namespace
}  // namespace sortie::test
