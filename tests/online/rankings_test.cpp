// The leaderboard room: the rules of a row, the list's requests and
// answers, the tabs, the drag scroll, and the three rankings as the real
// game server gives them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "online/rankings.hpp"
#include "rank_gift_fixture.hpp"

namespace sortie::test {
namespace {

// The counts stand on both sides of each step. The cup changes between 25 and 26, 50 and 51, and
// 80 and 81, while the shift goes by the number of digits: 3 for one, 7 for two, 11 for three. A
// change to one table must leave the other alone.
TEST(RankingRules, MedalCupTierAndCountShift) {
    struct Case {
        double count;
        int frame;
        double shift;
    };
    for (const Case c : {Case{0, 0, 3}, {9, 0, 3}, {10, 0, 7}, {25, 0, 7}, {26, 1, 7}, {50, 1, 7}, {51, 2, 7},
                         {80, 2, 7}, {81, 3, 7}, {99, 3, 7}, {100, 3, 11}}) {
        EXPECT_EQ(ranking_cup_frame(c.count), c.frame) << c.count;
        EXPECT_EQ(ranking_count_shift(c.count), c.shift) << c.count;
    }
}

TEST(RankingRules, RowsStand53ApartAndTheHundredAndFirst200BelowTheHundredth) {
    EXPECT_EQ(ranking_row_y(0, 0), 153);
    // 153 + 53 - 20 = 186: the second argument is the scroll offset, added to the row's place, so
    // a negative offset lifts the row.
    EXPECT_EQ(ranking_row_y(1, -20), 186);
    // Indexes count from zero, so 100 is the hundred and first row. The wide gap comes once, and
    // the spacing is 53 again right after it.
    EXPECT_EQ(ranking_row_y(100, 0) - ranking_row_y(99, 0), 200);
    EXPECT_EQ(ranking_row_y(101, 0) - ranking_row_y(100, 0), 53);
}

TEST(RankingRules, AircraftNameOnlyForAWholeJetIdFrom0To10) {
    EXPECT_EQ(ranking_jet_name(Value(0)), "Northrop F-5");
    EXPECT_EQ(ranking_jet_name(Value(3)), "Mig-29");
    // An id that arrives as text counts as long as it reads as a whole number in range.
    EXPECT_EQ(ranking_jet_name(Value("10")), "Mil Mi-24");
    // One below the range, one past it, a fraction, text that is no number, and no value at all:
    // the answer is an empty name, not an error.
    for (const Value& v : {Value(-1), Value(11), Value(2.5), Value("F-5"), Value()})
        EXPECT_EQ(ranking_jet_name(v), "") << v.text();
}

TEST(RankingRules, AServersRowIsCheckedFieldByField) {
    const RankingRow good = read_ranking_row({{"Name", "Ali"}, {"JetID", 4}, {"Score", 1200}, {"Minutes", 3},
                                              {"AvatarID", 12}, {"DefenseMedal", 26}, {"CourageMedal", 0}});
    EXPECT_EQ(good.name, "Ali");
    EXPECT_EQ(good.jet, 4);
    EXPECT_TRUE(good.has_score);
    EXPECT_EQ(good.score, 1200);
    EXPECT_EQ(good.minutes, 3);
    EXPECT_EQ(good.avatar, 12);
    EXPECT_EQ(good.defense, 26);
    EXPECT_EQ(good.courage, 0);

    // The fields are wrong in different ways: too long, out of range, infinite, negative,
    // fractional, not a number. One bad field doesn't reject the row; each falls back by itself,
    // mostly to -1, which keeps 0 free as a real count, as in good.courage.
    const RankingRow bad = read_ranking_row({{"Name", std::string(200, 'x') + "\n"},
                                             {"JetID", 12},
                                             {"Score", std::numeric_limits<double>::infinity()},
                                             {"Minutes", -2},
                                             {"AvatarID", 1.5},
                                             {"DefenseMedal", "many"},
                                             {"CourageMedal", std::nan("")}});
    // The newline comes after 200 letters, so this holds only while kRankingNameMax is at most
    // 200.
    EXPECT_EQ(bad.name, std::string(kRankingNameMax, 'x'));
    EXPECT_EQ(bad.jet, -1);
    // A score has no reserved number for "missing"; has_score must be looked at before score is
    // used.
    EXPECT_FALSE(bad.has_score);
    EXPECT_EQ(bad.minutes, -1);
    EXPECT_EQ(bad.avatar, -1);
    EXPECT_EQ(bad.defense, -1);
    EXPECT_EQ(bad.courage, -1);

    const RankingRow empty = read_ranking_row({});
    EXPECT_EQ(empty.name, "");
    EXPECT_FALSE(empty.has_score);
}

// The room with the fake server.
class Leaderboard : public RankGiftFixture {
protected:
    // The player is set before the room starts because the room sends its first request on entry,
    // with the user id in the address.
    void enter(const std::string& name = "Ali", double id = 100001) {
        player(name, id);
        start("scor_oline1");
    }
    RankingList& list() { return *one<RankingList>("draw_leader_bord_useer"); }
    RankingTab& tab(const char* t) { return *one<RankingTab>(t); }
    // Replies to the newest request, so one must have been sent. A test that wants an older
    // request answered has to keep its id and call reply() itself.
    void answer(const std::string& body, int status = 0) {
        http().reply(http().last()->id, status, body);
        run(2);
    }
};

// Two ranking rows, then the player's own line, which carries MyRank and no JetID. Ali's JetID of
// 11 is one past the last known aircraft.
constexpr const char* kThreeRows =
    R"({"resRanking":[{"Name":"Zed","JetID":8,"Score":9000,"Minutes":5,"AvatarID":3,"DefenseMedal":81,"CourageMedal":9},)"
    R"({"Name":"Ali","JetID":11,"Score":700,"Minutes":2,"AvatarID":0,"DefenseMedal":0,"CourageMedal":100},)"
    R"({"Score":700,"Name":"Ali","MyRank":2}]})";

TEST_F(Leaderboard, EntryAsksForThePointsRankingAndTheOwnLineComesLast) {
    enter();
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_NE(http().last()->url.find("/Ranking?UserId=100001&Device_ID="), std::string::npos);
    EXPECT_EQ(draw_score, Value(0));
    EXPECT_TRUE(g().exists("loading_drw"));
    answer(kThreeRows);
    // Three entries came in but only two become rows: the last is taken off for the own line and
    // ends up in draw_score, draw_name and draw_rank below.
    ASSERT_EQ(list().rows.size(), 2u);
    EXPECT_EQ(list().rows[0].name, "Zed");
    // The unknown JetID 11 costs the row its aircraft, not its place in the list.
    EXPECT_EQ(list().rows[1].jet, -1);
    EXPECT_EQ(draw_score, Value(700));
    EXPECT_EQ(draw_name, Value("Ali"));
    EXPECT_EQ(draw_rank, Value(2));
    EXPECT_FALSE(g().exists("loading_drw"));
}

// A row's pictures stay inside its band and on the screen, and the tabs
// stand clear of the own line's plate under them (the foot band drawn at
// y 385 carries that plate from 43 px down).
TEST_F(Leaderboard, ARowsPicturesStayInsideTheRowAndTheTabsOffTheOwnLine) {
    enter();
    answer(kThreeRows);
    run(1);
    struct Drawn {
        const char* sprite;
        int seen = 0;
    };
    // ranking_row_y gives the middle of a row, so the band reaches half the spacing, 26.5, to each
    // side.
    const double half = 53.0 / 2;
    // Taken by value: the elements of a braced list are const, and seen has to count up.
    for (Drawn d : {Drawn{"profile_sprite"}, Drawn{"darajeh_sp"}}) {
        const int s = g().sprite_index(d.sprite);
        ASSERT_GE(s, 0) << d.sprite;
        const SpriteInfo& info = *g().assets().sprite(s);
        for (const auto& c : g().last_frame().world) {
            auto* sc = std::get_if<SpriteCmd>(&c);
            if (!sc || sc->sprite != s) continue;
            ++d.seen;
            // A sprite's x and y say where its origin lands, so the scaled origin is taken off to
            // reach the top left corner. This holds for positive scales; a mirrored sprite would
            // swap its edges.
            const double left = sc->x - info.xorigin * sc->xscale, top = sc->y - info.yorigin * sc->yscale;
            const double right = left + info.width * sc->xscale, bottom = top + info.height * sc->yscale;
            EXPECT_GE(left, 0) << d.sprite;
            EXPECT_LE(right, 900) << d.sprite << " runs off the right edge";
            // The row whose centre is nearest the picture's.
            const double cy = ranking_row_y(static_cast<int>(std::lround((sc->y - ranking_row_y(0, 0)) / 53)), 0);
            // With the list unscrolled, a picture at y 210 gives (210 - 153) / 53, about 1.08,
            // which rounds to row 1. Its middle is 206, so the picture must lie between 179.5 and
            // 232.5.
            EXPECT_GE(top, cy - half) << d.sprite << " leaves its row";
            EXPECT_LE(bottom, cy + half) << d.sprite << " leaves its row";
        }
        // Without this count the test would pass when no such picture was drawn at all, since the
        // checks above would never run.
        EXPECT_GE(d.seen, 1) << d.sprite << " is not drawn";
    }
    const int tab = g().sprite_index("leader_tab_sp");
    const SpriteInfo& t = *g().assets().sprite(tab);
    for (const char* name : {"ui_asset_leder_def", "ui_asset_leder_score", "ui_asset_leder_shoj"}) {
        const RankingTab& r = this->tab(name);
        // The plate begins at 385 + 43 = 428, and the tab's bottom edge, found from its origin and
        // height, may touch that but not pass it.
        EXPECT_LE(r.guiY - t.yorigin + t.height, 385 + 43) << name << " covers the own line";
        EXPECT_LE(t.width, 125) << "neighbouring tabs overlap";
        const int f = g().font_index("fnt_ui_small");
        // text_width takes no font and measures in the current one, so the font has to be set
        // first.
        g().font = f;
        EXPECT_LT(g().text_width(r.text), t.width - 12) << r.text << " overflows its tab";
    }
}

TEST_F(Leaderboard, AnAnswerOfOnlyTheOwnRowFillsTheOwnLineAndDrawsNoRow) {
    enter();
    // An empty ranking is still a full answer: the own line is filled and the loading sign goes
    // away.
    answer(R"({"resRanking":[{"Score":40,"Name":"Ali","MyRank":17}]})");
    EXPECT_TRUE(list().rows.empty());
    EXPECT_EQ(draw_rank, Value(17));
    EXPECT_FALSE(g().exists("loading_drw"));
}

TEST_F(Leaderboard, AnUnregisteredPlayerSendsNothing) {
    // Either half missing is enough: a valid id without a name, or a name with id 0.
    for (auto [name, id] : {std::pair<const char*, double>{"", 100001}, {"Ali", 0}}) {
        make(nullptr);
        enter(name, id);
        // Entry and a tab tap are two separate ways to send a request, and both must stay silent.
        tap(445, 412);
        EXPECT_TRUE(http().requests().empty()) << name << id;
        EXPECT_FALSE(list().has_list);
    }
}

TEST_F(Leaderboard, TabsSelectWithinTheirRectanglesEdgesIncluded) {
    enter();
    // Entry has already sent one request; clearing it lets the counts below speak for the taps
    // alone.
    http().clear_requests();
    tap(361, 412);  // just past the defence tab's 280..360
    EXPECT_EQ(tab("ui_asset_leder_score").boundSprite, 1);
    EXPECT_EQ(tab("ui_asset_leder_def").boundSprite, 0);
    EXPECT_TRUE(http().requests().empty());

    // The edge itself belongs to the tab: 360 selects it where 361 did not. Selecting one tab
    // clears the other two.
    tap(360, 412);
    EXPECT_EQ(tab("ui_asset_leder_def").boundSprite, 1);
    EXPECT_EQ(tab("ui_asset_leder_score").boundSprite, 0);
    EXPECT_EQ(tab("ui_asset_leder_shoj").boundSprite, 0);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_NE(http().last()->url.find("/DefenseRanking?"), std::string::npos);
    // The list remembers the id of its newest request, which is how it can tell an overtaken
    // answer from the awaited one.
    EXPECT_EQ(list().reqId, http().last()->id);

    tap(582, 437);  // the attack tab's bottom edge
    EXPECT_EQ(tab("ui_asset_leder_shoj").boundSprite, 1);
    EXPECT_NE(http().last()->url.find("/CourageRanking?"), std::string::npos);
    tap(582, 437);  // again: asked again
    // One request from the defence tab and two from the attack tab: tapping the selected tab again
    // is not ignored.
    EXPECT_EQ(http().requests().size(), 3u);
}

TEST_F(Leaderboard, OfflineAtATapOnlyTheSelectionChanges) {
    enter();
    http().clear_requests();
    // The connection goes only after entry, so the room opens as usual. The tab lights up at once,
    // without waiting for an answer.
    network().set_online(false);
    tap(582, 412);
    EXPECT_EQ(tab("ui_asset_leder_shoj").boundSprite, 1);
    EXPECT_TRUE(http().requests().empty());
}

TEST_F(Leaderboard, OnlyTheAnswerToTheLastRequestCounts) {
    enter();
    // Kept before the tap, because last() then moves on to the tab's request.
    const int first = http().last()->id;
    tap(360, 412);
    http().reply(first, 0, kThreeRows);  // the entry's answer, overtaken
    run(2);
    EXPECT_FALSE(list().has_list);
    EXPECT_TRUE(g().exists("load_plase")) << "the tab's request is still awaited";
    answer(R"({"resRanking":[{"Name":"Def","Score":1,"DefenseMedal":3},{"Score":0,"Name":"Ali","MyRank":9}]})");
    ASSERT_EQ(list().rows.size(), 1u);
    EXPECT_EQ(list().rows[0].name, "Def");
    EXPECT_FALSE(g().exists("load_plase"));
}

TEST_F(Leaderboard, AFailedAnswerKeepsTheRowsAndSaysSo) {
    enter();
    answer(kThreeRows);
    tap(360, 412);
    // A transport error, a bare error word, text that is not JSON, and JSON without resRanking.
    // The last three arrive with status 0, so the status alone can't tell a good answer from a bad
    // one.
    for (auto [status, body] : {std::pair<int, const char*>{http_error::timeout, ""}, {0, "IOException"},
                                {0, "not json"}, {0, R"({"resOther":[]})"}}) {
        // Every round needs a fresh request of its own for answer() to reply to.
        tap(360, 412);
        answer(body, status);
        EXPECT_EQ(list().rows.size(), 2u) << body;
        EXPECT_TRUE(g().dialogs().showing()) << body;
        EXPECT_EQ(g().dialogs().prompt(), "Problem connecting to server");
        EXPECT_FALSE(g().exists("load_plase"));
    }
}

TEST_F(Leaderboard, DragScrollsWithinItsBounds) {
    enter();
    // Dragging up at the top: rows would go down; the offset stays at 0.
    down(0, 450, 300);
    // One step is run for each move, so the list follows the finger bit by bit instead of seeing a
    // single jump.
    for (int y = 290; y >= 200; y -= 10) {
        move(0, 450, y);
        run(1);
    }
    up(0, 450, 200);
    run(1);
    EXPECT_EQ(list().dragY, 0);
    // kNoRequest also serves as the "no finger" value of dragId, which is back in place once the
    // finger is lifted.
    EXPECT_EQ(list().dragId, kNoRequest);
    // Moving the finger up moves the rows down: back up from the bottom.
    list().dragY = -4990;
    down(0, 450, 200);
    for (int y = 210; y <= 300; y += 10) {
        move(0, 450, y);
        run(1);
    }
    // Checked while the finger is still down: the bound holds during the drag, not just after the
    // release.
    EXPECT_EQ(list().dragY, RankingList::kMinDragY);
    up(0, 450, 300);
    run(1);
}

TEST_F(Leaderboard, NothingOfTheListIsDrawnWithoutANetworkConnection) {
    enter();
    // Cut after entry, when the request is already out. The answer is still taken in, so has_list
    // is true, but what happens on drawing, such as filling the own line and removing the loading
    // sign, has to wait.
    network().set_connected(false);
    answer(kThreeRows);
    EXPECT_TRUE(list().has_list);
    EXPECT_EQ(draw_rank, Value(0)) << "the own row is read while the list is drawn";
    EXPECT_TRUE(g().exists("loading_drw"));
}

// ---- the real server --------------------------------------------------------

class LeaderboardServer : public RankGiftFixture {
protected:
    void SetUp() override { with_server(); }
};

TEST_F(LeaderboardServer, TheThreeRankingsWithTheOwnLineLast) {
    const auto me = account(kTestDevice, "Ali", {.score = 500});
    account("a0b1c2d3e4f5a6b7c8d9", "Zed", {.jet_id = 8, .score = 9000, .minutes = 4});
    account("b0b1c2d3e4f5a6b7c8d9", "Mia", {.jet_id = 2, .score = 1200});
    player("Ali", static_cast<double>(me));
    start("scor_oline1");
    auto* list = one<RankingList>("draw_leader_bord_useer");
    // has_list alone is not enough to wait for, because the own line is filled later, when the
    // list is drawn.
    ASSERT_TRUE(run_until([&] { return list->has_list && draw_rank != Value(0); }));
    // The server lists the player among the rows as well as in the own line, so all three accounts
    // remain after that line is taken off.
    ASSERT_EQ(list->rows.size(), 3u);
    EXPECT_EQ(list->rows[0].name, "Zed");
    EXPECT_EQ(list->rows[0].jet, 8);
    EXPECT_EQ(list->rows[0].minutes, 4);
    EXPECT_EQ(list->rows[1].name, "Mia");
    EXPECT_EQ(list->rows[2].name, "Ali");
    EXPECT_EQ(draw_score, Value(500));
    EXPECT_EQ(draw_name, Value("Ali"));
    // 9000 and 1200 stand above 500, which makes the player third.
    EXPECT_EQ(draw_rank, Value(3));
    EXPECT_FALSE(g().dialogs().showing());

    for (const char* t : {"ui_asset_leder_def", "ui_asset_leder_shoj"}) {
        const auto* tab = one<RankingTab>(t);
        tap(tab->guiX, tab->guiY);
        // has_list is already true from the first ranking, so the cleared request id is what shows
        // that this tab's answer has been dealt with.
        ASSERT_TRUE(run_until([&] { return list->reqId == kNoRequest; })) << t;
        EXPECT_EQ(list->rows.size(), 3u) << t;
        EXPECT_FALSE(g().dialogs().showing()) << t;
    }
}

}  // namespace
}  // namespace sortie::test
