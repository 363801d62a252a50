// What the menus show a player, with every subsystem's types and the game's
// own rooms: each figure once and named, nothing covering what it sits on.
#include "mission_fixture.hpp"
#include "online/account.hpp"
#include "online/online_globals.hpp"
#include "shell/ads_controller.hpp"
#include "shell/saved_state.hpp"
#include "shell/scroll_list.hpp"

namespace sortie::test {
namespace {

bool overlap(const Instance::Box& a, const Instance::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class MenuScreens : public MissionFixture {
protected:
    // Every text drawn in the last frame, room layer and GUI layer.
    std::vector<TextCmd> texts() {
        std::vector<TextCmd> out;
        for (const DrawList* l : {&g().last_frame().world, &g().last_frame().gui})
            for (const auto& c : *l)
                if (auto* t = std::get_if<TextCmd>(&c)) out.push_back(*t);
        return out;
    }
    int times_drawn(const std::string& text) {
        int n = 0;
        for (const auto& t : texts()) n += t.text == text;
        return n;
    }
    std::optional<TextCmd> text_drawn(const std::string& text) {
        for (const auto& t : texts())
            if (t.text == text) return t;
        return std::nullopt;
    }
};

TEST_F(MenuScreens, TheMainMenuShowsTheCoinCountOnce) {
    start("room4");
    run(10);
    coin1 = 4321;
    run(1);
    EXPECT_EQ(times_drawn("4321"), 1);
}

// The hangar has no profile header: its coin button shows the balance.
TEST_F(MenuScreens, TheHangarShowsTheCoinBalance) {
    start("room11buyyy");
    run(10);
    coin1 = 4321;
    run(1);
    EXPECT_EQ(times_drawn("4321"), 1);
}

// The free-coins button stands where the menu makes it, at (159, -77) above
// the screen: a second view of the menu shows that spot inside the READY
// reticle, and a release there reaches the button.
TEST_F(MenuScreens, TheFreeCoinsButtonIsOnScreenAndTakesATap) {
    start("room4");
    run(5);
    auto* ads = g().first_as<AdsController>("o_control");
    if (!ads) ads = static_cast<AdsController*>(g().create(0, 0, "o_control"));
    ASSERT_NE(ads, nullptr);
    Instance* b = g().create(FreeCoinsButton::kX, FreeCoinsButton::kY, "arownd_object");
    ads->rewarded_loaded = 1;
    run(2);
    ASSERT_TRUE(b->visible);
    const auto box = b->bbox();
    bool inside = false;
    std::optional<std::pair<double, double>> spot;
    for (int n = 0; n < kViews; ++n) {
        const View& v = g().view(n);
        if (!v.visible || (n > 0 && !g().views_enabled())) continue;
        if (box.left >= v.x && box.right <= v.x + v.w && box.top >= v.y && box.bottom <= v.y + v.h) {
            inside = true;
            spot = {v.port_x + (b->x - v.x) * v.port_w / v.w, v.port_y + (b->y - v.y) * v.port_h / v.h};
        }
    }
    ASSERT_TRUE(inside) << "no view of the menu shows the free-coins button";
    EXPECT_GE(spot->first, 0);
    EXPECT_LE(spot->first, 900);
    EXPECT_GE(spot->second, 0);
    EXPECT_LE(spot->second, 505);
    const Point at = g().gui_to_room(spot->first, spot->second);
    EXPECT_NEAR(at.x, b->x, 1e-6);
    EXPECT_NEAR(at.y, b->y, 1e-6);
    rev_coin = 0;
    tap(spot->first, spot->second);
    EXPECT_EQ(rev_coin, 1) << "the release did not reach the button";
}

TEST_F(MenuScreens, TheHeadersBestScoreIsLabelled) {
    start("room4");
    run(10);
    rec1 = 777;
    run(1);
    const auto score = text_drawn("777");
    const auto label = text_drawn("BEST");
    ASSERT_TRUE(score && label);
    EXPECT_NEAR(label->y, score->y, 1e-9);
    // Right-aligned, ending before the number starts.
    EXPECT_EQ(label->halign, HAlign::Right);
    EXPECT_EQ(score->halign, HAlign::Right);
    EXPECT_LT(label->x, score->x - 20);
}

// The settings panel's title rides in a tab on the panel's top edge (in its
// picture, x 125 to 315 and y 4 to 52); the pilot's avatar button and every
// other control stand clear of it.
TEST_F(MenuScreens, TheSettingsTitleIsNotUnderTheAvatarButton) {
    start("room4");
    run(10);
    tap(284, 335);
    run(4);
    Instance* panel = g().first("stting_panel");
    ASSERT_NE(panel, nullptr);
    const auto p = panel->bbox();
    const Instance::Box title{p.left + 125, p.top + 4, p.left + 315, p.top + 52};
    for (const char* control : {"bout_go_profile_image", "bout_go_profile_raname", "exit_obj", "on_off_target",
                                "zoom_target_vis", "sound_off_obj1", "music_on_off_obj"}) {
        Instance* c = g().first(control);
        ASSERT_NE(c, nullptr) << control;
        EXPECT_FALSE(overlap(c->bbox(), title)) << control << " covers the title";
    }
}

// The online hub before a name is saved: the name button, the save button
// and the typed name over it stand between the title (its plate from y 92 to
// 136) and the base buttons, clear of both and of each other.
TEST_F(MenuScreens, TheHubsNameAndSaveButtonsStayOffTheBaseButtons) {
    g().store().save("usse.dat", {{"pos", 100001}});  // registered, with no name yet
    start("room_network2");
    run(5);
    ASSERT_EQ(g().room_name(), "room_network2");
    auto* save = g().first_as<NameEntry>("backup_obj1");
    Instance* name = g().first("object908");
    ASSERT_TRUE(save && name);
    save->typed = "Maverick_Two";
    run(1);
    ASSERT_TRUE(save->visible);
    const auto typed = text_drawn("Maverick_Two");
    ASSERT_TRUE(typed);
    const double w = g().text_width("Maverick_Two");
    const Instance::Box typed_box{typed->x - w / 2, typed->y - 18, typed->x + w / 2, typed->y};
    const Instance::Box title{270, 92, 630, 136};
    std::vector<std::pair<Instance::Box, std::string>> mine = {
        {name->bbox(), "the name button"}, {save->bbox(), "the save button"}, {typed_box, "the typed name"}};
    for (std::size_t i = 0; i < mine.size(); ++i) {
        EXPECT_FALSE(overlap(mine[i].first, title)) << mine[i].second << " covers the title";
        for (std::size_t j = i + 1; j < mine.size(); ++j)
            EXPECT_FALSE(overlap(mine[i].first, mine[j].first)) << mine[i].second << " covers " << mine[j].second;
        for (const char* base : {"creat_cite_obj", "edit_cite_obj", "manovr_cite_obj", "serch_cite_obj"})
            for (Instance* b : g().all(Kind::find(base)))
                EXPECT_FALSE(overlap(mine[i].first, b->bbox())) << mine[i].second << " covers " << base;
    }
}

// The tutorial's speech bubble (frame, character and text card) is drawn
// over the mode room's cards it points at, the online card among them.
TEST_F(MenuScreens, TheTutorialsBubbleIsDrawnOverTheCards) {
    g().store().save("tut.dat", ValueMap{{"tutt", Value(4)}});
    start("room_network");
    run(40);
    ASSERT_TRUE(exists("cadr_tutorials"));
    const auto& w = g().last_frame().world;
    auto last_drawn = [&](const char* type) {
        const int s = g().first(type) ? g().first(type)->sprite_index : -1;
        int at = -1;
        for (std::size_t k = 0; k < w.size(); ++k)
            if (auto* c = std::get_if<SpriteCmd>(&w[k]); c && c->sprite == s) at = static_cast<int>(k);
        return at;
    };
    auto first_drawn = [&](const char* type) {
        const int s = g().first(type) ? g().first(type)->sprite_index : -1;
        for (std::size_t k = 0; k < w.size(); ++k)
            if (auto* c = std::get_if<SpriteCmd>(&w[k]); c && c->sprite == s) return static_cast<int>(k);
        return -1;
    };
    const int bubble = first_drawn("cadr_tutorials");
    ASSERT_GE(bubble, 0);
    for (const char* card : {"next_online_step_ui", "next_step_ui1", "next_vision_ui1", "next_noend_ui"}) {
        if (!g().first(card) || !g().first(card)->visible) continue;
        EXPECT_LT(last_drawn(card), bubble) << card << " is drawn over the speech bubble";
    }
    EXPECT_LT(bubble, first_drawn("level_tutorals"));
}

// The story operations' row: built by obj_con_drag_missile on the layer
// "Instances_2", from (105, 143) every 444 px, within (room width - 1360,
// 1360); the third card comes into sight by dragging the row.
TEST_F(MenuScreens, TheStoryRowIsBuiltAsItsListTableSays) {
    start("room_missile");
    run(3);
    ASSERT_TRUE(exists("obj_con_drag_missile"));
    const char* cards[] = {"ui_amaleat_arvand_1", "ui_amaleat_baqdad_2", "ui_amaleat_oserak_3"};
    for (int k = 0; k < 3; ++k) {
        Instance* c = g().first(cards[k]);
        ASSERT_NE(c, nullptr) << cards[k];
        EXPECT_DOUBLE_EQ(c->x, 105 + 444 * k) << cards[k];
        EXPECT_DOUBLE_EQ(c->y, 143) << cards[k];
        EXPECT_DOUBLE_EQ(c->depth, g().layer("Instances_2")->depth) << cards[k];
    }
    auto* list = g().first_as<KineticScroller>("list_scrool_p");
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(list->minimumX, g().room_width() - 1360);
    EXPECT_DOUBLE_EQ(list->maximumX, 1360);
    // Dragged left as far as it goes, the third card stands on the screen.
    finger(RawInput::Type::Down, kTapFinger, 800, 300);
    run(1);
    for (int x = 780; x >= 100; x -= 20) {
        finger(RawInput::Type::Move, kTapFinger, x, 300);
        run(1);
    }
    finger(RawInput::Type::Up, kTapFinger, 100, 300);
    run(20);
    const auto third = g().first(cards[2])->bbox();
    EXPECT_GE(third.left, 0);
    EXPECT_LE(third.right, 900);
}

// The endless room's title stands in its backdrop over the ridges (its
// letters from y 136 to 172): the ammunition prices sit below it, on the
// field, each over its own button.
TEST_F(MenuScreens, TheEndlessRoomsPricesStayOffItsTitle) {
    start("room_network1");
    run(5);
    int prices = 0;
    for (const auto& t : texts()) {
        if (t.text.empty() || t.text[0] != '$') continue;
        ++prices;
        EXPECT_GT(t.y, 180) << t.text << " is printed over the title";
        EXPECT_LT(t.y + 12, g().first("buy_hdaet_mo_obj1")->bbox().top) << t.text << " sits on its button";
    }
    EXPECT_EQ(prices, 4);
}

// ---- the briefing rooms -------------------------------------------------------------

class Briefing : public MenuScreens, public ::testing::WithParamInterface<const char*> {
protected:
    // Where a picture was drawn in the room layer of the last frame, in order.
    int drawn_at(const char* sprite) {
        const int s = g().sprite_index(sprite);
        const auto& w = g().last_frame().world;
        for (std::size_t k = 0; k < w.size(); ++k)
            if (auto* c = std::get_if<SpriteCmd>(&w[k]); c && c->sprite == s) return static_cast<int>(k);
        return -1;
    }
};

// Once every photo is up: the paper shows in front of the board and under
// its text, the text fits the screen, and the ammunition row (buttons,
// prices, counts) covers neither the paper nor a photo.
TEST_P(Briefing, TheBoardCanBeRead) {
    start(GetParam());
    run(400);
    ASSERT_EQ(g().room_name(), GetParam());
    const int board = drawn_at("brief_board_sp"), paper = drawn_at("brief_paper_sp"),
              sheet = drawn_at("brief_text_sp");
    ASSERT_GE(board, 0);
    ASSERT_GE(paper, 0);
    EXPECT_LT(board, paper) << "the board is drawn over the paper";
    EXPECT_LT(paper, sheet) << "the paper is drawn over its text";

    const auto text = g().first("tetx_obj11")->bbox();
    EXPECT_GE(text.top, 0);
    EXPECT_LE(text.bottom, g().view(0).y + g().view(0).h) << "the briefing runs off the bottom";
    std::vector<std::pair<Instance::Box, std::string>> board_items = {{g().first("bord1_obj1")->bbox(), "paper"}};
    for (const char* photo : {"map_oserak_obj", "map_oserak_zed_obj", "map_oserak_zed_obj1", "map_oserak_zed_obj11",
                              "map_oserak_zed_obj111", "map_oserak_zed_obj1111"})
        board_items.push_back({g().first(photo)->bbox(), photo});

    std::vector<std::pair<Instance::Box, std::string>> row;
    for (const char* b : {"buy_hdaet_mo_obj1", "buy_bomb_khmo_obj11", "buy_bomb_obj111", "buy_raket_obj1111"})
        row.push_back({g().first(b)->bbox(), b});
    for (const auto& t : texts())
        if (!t.text.empty() && (t.text[0] == '$' || std::isdigit(static_cast<unsigned char>(t.text[0]))))
            row.push_back({{t.x, t.y, t.x + g().text_width(t.text), t.y + 12}, "text " + t.text});
    ASSERT_GE(row.size(), 12u) << "four buttons, four prices and four counts";
    for (const auto& [rb, rn] : row)
        for (const auto& [bb, bn] : board_items) EXPECT_FALSE(overlap(rb, bb)) << rn << " covers " << bn;
}

INSTANTIATE_TEST_SUITE_P(Rooms, Briefing,
                         ::testing::Values("story_room_alvand", "story_room_baqdad", "story_room_oserak"));

}  // namespace
}  // namespace sortie::test
