// The revenge list: the last wars against the player's base as the server
// tells them, drawn row by row with what each row safely holds, a revenge
// button for each attacker who won, and the look-up a revenge tap sends.
#include <variant>

#include "online/revenge_list.hpp"
#include "war_fixture.hpp"

namespace sortie::test {
namespace {

// Each test opens a room holding the revenge panel, most of them hand it a server answer through
// the fake HTTP client, and the outcome is read from the last drawn frame, the panel's rows and
// buttons, and the requests sent. `answered` does the opening and replying and returns the panel's
// id, which `list` turns back into a pointer when needed. `drawn` finds sprites by position, so a
// row is known by its y: 131 is the first, 164 the second and 195 the third.
class RevengeList : public WarFixture {
protected:
    // The list in a room of the rival search, answered with `rows`.
    std::int64_t answered(const std::string& rows) {
        // The friend war button shares the room so that a revenge tap has somewhere to hand its
        // look-up id.
        start_in("revenge_test_room", {{"button_warfrnd", "", 0, 0, {}}, {"draw_six_item", "", 0, 0, {}}});
        run(1);
        auto asked = sent("SixLastRivalWinner");
        EXPECT_EQ(asked.size(), 1u);
        // The 17 characters take in the closing `&`, which rules out a longer id such as 57. The 5
        // is the player id set by `reset_war`.
        if (!asked.empty()) { EXPECT_EQ(asked[0].substr(0, 17), "UserIdDefender=5&"); }
        auto* list = g().first_as<RevengeListPanel>("draw_six_item");
        http().reply(http().last()->id, 0, R"({"resSixLastRivalWinner":)" + rows + "}");
        const auto id = list->id();
        run(2);
        return id;
    }
    RevengeListPanel* list(std::int64_t id) { return dynamic_cast<RevengeListPanel*>(g().find_id(id)); }
    // The frames of a sprite the room layer drew at a point.
    std::vector<int> drawn(const char* sprite, double x, double y) {
        std::vector<int> out;
        const int s = g().sprite_index(sprite);
        for (const auto& c : g().last_frame().world)
            if (auto* sc = std::get_if<SpriteCmd>(&c); sc && sc->sprite == s && approx_eq(sc->x, x) && approx_eq(sc->y, y))
                out.push_back(static_cast<int>(sc->frame));
        return out;
    }
    bool name_drawn(const std::string& name) {
        for (const auto& c : g().last_frame().world)
            if (auto* t = std::get_if<TextCmd>(&c); t && t->text == name) return true;
        return false;
    }
    int friend_war_getname() {
        auto* b = dynamic_cast<FriendWarButton*>(g().first("button_warfrnd"));
        return b ? b->getname : -1;
    }
};

TEST_F(RevengeList, ThreeRowsDrawThreeRowsAndRevengeOnlyWhereTheAttackerWon) {
    const auto id = answered(R"([
        {"Name":"Hawk","EmotionID":5,"stateWinLose":0,"RivalCode":"HAWK01"},
        {"Name":"Viper","EmotionID":0,"stateWinLose":0,"RivalCode":"VIPER2"},
        {"Name":"Ghost","EmotionID":12,"stateWinLose":1,"RivalCode":"GHOST3"}])");
    ASSERT_NE(list(id), nullptr);
    EXPECT_EQ(list(id)->rows.size(), 3u);
    // In these rows stateWinLose 0 is an attacker who won and 1 a base that held, so Hawk and
    // Viper get buttons while Ghost gets a result mark in the same column.
    EXPECT_EQ(count("intgham_obj"), 2);
    for (const char* n : {"Hawk", "Viper", "Ghost"}) EXPECT_TRUE(name_drawn(n)) << n;
    EXPECT_EQ(drawn("sticker_sp", 798, 131), std::vector<int>{5});
    EXPECT_TRUE(drawn("sticker_sp", 798, 164).empty()) << "EmotionID 0 draws no sticker";
    EXPECT_EQ(drawn("sticker_sp", 798, 195), std::vector<int>{12});
    EXPECT_EQ(drawn("win_or_ow_sp", 748, 195), std::vector<int>{1}) << "the base held";
    EXPECT_EQ(drawn("intgham_sp", 748, 131).size(), 1u);
    EXPECT_EQ(drawn("intgham_sp", 748, 164).size(), 1u);
    for (int k = 3; k < kRevengeSlots; ++k) EXPECT_EQ(list(id)->button(k), 0);
    run(10);
    EXPECT_EQ(count("intgham_obj"), 2) << "a slot's button is made once";
}

TEST_F(RevengeList, RowsWithMissingOrOddFieldsDrawOnlyWhatTheySafelyHold) {
    const std::string overlong(300, 'W');
    const auto id = answered(R"([
        {"Name":")" + overlong + R"(","EmotionID":25,"stateWinLose":0,"RivalCode":"LONG01"},
        {"Name":"NoCode","EmotionID":3,"stateWinLose":0},
        {"Name":"Odd","EmotionID":"x","stateWinLose":7,"RivalCode":"ODD003"},
        {"Name":["a"],"EmotionID":2.5,"stateWinLose":-1,"RivalCode":{"a":1}},
        17,
        {"Name":"Six","EmotionID":19,"stateWinLose":0,"RivalCode":"SIX006"},
        {"Name":"Seventh","EmotionID":1,"stateWinLose":0,"RivalCode":"SEVEN7"}])");
    ASSERT_NE(list(id), nullptr);
    EXPECT_EQ(list(id)->rows.size(), 6u) << "at most six rows";
    EXPECT_FALSE(name_drawn(overlong));
    EXPECT_TRUE(drawn("sticker_sp", 798, 131).empty()) << "no sticker 25";
    EXPECT_NE(list(id)->button(0), 0) << "a nameless winner can still be paid back";
    EXPECT_EQ(list(id)->button(1), 0) << "no code, no look-up";
    EXPECT_EQ(drawn("sticker_sp", 798, 164), std::vector<int>{3});
    // Fields are judged one by one: this name is drawn although the same row's EmotionID and
    // stateWinLose are unusable.
    EXPECT_TRUE(name_drawn("Odd"));
    EXPECT_EQ(list(id)->button(2), 0);
    EXPECT_TRUE(drawn("win_or_ow_sp", 748, 195).empty()) << "no mark of a frame it lacks";
    EXPECT_EQ(list(id)->button(3), 0);
    EXPECT_EQ(list(id)->button(4), 0) << "a row that is no object";
    // The row that is no object keeps its place, so Six stays in slot 5 at y 291 instead of moving
    // up by one.
    EXPECT_NE(list(id)->button(5), 0);
    EXPECT_EQ(drawn("sticker_sp", 798, 291), std::vector<int>{19});
    EXPECT_FALSE(name_drawn("Seventh"));
    // Of the six rows kept, only the first and the last have both a text RivalCode and
    // stateWinLose 0.
    EXPECT_EQ(count("intgham_obj"), 2);
}

TEST_F(RevengeList, NoUsableAnswerDrawsNothing) {
    // In turn: no text, text that isn't JSON, an object without the envelope, an envelope that
    // holds no array, and an array at the top level.
    for (const char* body : {"", "IOException", "{}", R"({"resSixLastRivalWinner":5})", "[1,2]"}) {
        SCOPED_TRACE(body);
        make_game();
        // `make_game` puts a new game in place of the one prepared by SetUp, so the types have to
        // be registered again for each body.
        register_all();
        register_war_types();
        start_in("revenge_test_room", {{"draw_six_item", "", 0, 0, {}}});
        run(1);
        http().reply(http().last()->id, 0, body);
        run(2);
        auto* l = g().first_as<RevengeListPanel>("draw_six_item");
        EXPECT_TRUE(l->rows.empty());
        EXPECT_FALSE(exists("intgham_obj"));
    }
}

TEST_F(RevengeList, EachRevengeTapSendsALookUpForItsAttackerAndTheLastIdGoesToTheFriendWarButton) {
    const auto id = answered(R"([
        {"Name":"Hawk","EmotionID":5,"stateWinLose":0,"RivalCode":"HAWK01"},
        {"Name":"Viper","EmotionID":0,"stateWinLose":0,"RivalCode":"VIPER2"}])");
    const double coins = coin1.number();
    tap(748, 164);
    ASSERT_EQ(sent("FindFriend").size(), 1u);
    EXPECT_NE(sent("FindFriend")[0].find("&RivalCode=VIPER2"), std::string::npos);
    // A second tap on the same button sends a new request, whose id replaces the first one in both
    // the panel and the friend war button. An answer to the first look-up then matches neither.
    tap(748, 164);
    ASSERT_EQ(sent("FindFriend").size(), 2u);
    EXPECT_EQ(friend_war_getname(), http().last()->id) << "only the last look-up's answer is taken";
    EXPECT_EQ(list(id)->getname, http().last()->id);
    tap(748 + 40, 131);  // beside the button
    EXPECT_EQ(sent("FindFriend").size(), 2u);
    EXPECT_DOUBLE_EQ(coin1.number(), coins) << "revenge costs nothing";
}

TEST_F(RevengeList, AnUnregisteredPlayerAsksNothing) {
    // Set before the room opens, because the panel would otherwise send its request within the
    // first frame.
    user_idd = 0;
    start_in("revenge_test_room", {{"draw_six_item", "", 0, 0, {}}});
    run(3);
    EXPECT_TRUE(http().requests().empty());
}

}  // namespace
}  // namespace sortie::test
