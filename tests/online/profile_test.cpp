// The profile header, the name keyboard, the avatar room and the settings
// panel's two online buttons.

#include <gtest/gtest.h>

#include "online/avatar_room.hpp"
#include "online/profile_header.hpp"
#include "online_fixture.hpp"

namespace sortie::test {
namespace {

TEST(MedalCupTier, BoundsBelongToTheLowerTier) {
    // The counts come in pairs around each bound: 25 and 26, 50 and 51, 80 and 81. The lower of
    // each pair still belongs to the tier below.
    const std::pair<double, int> cases[] = {{0, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {80, 2}, {81, 3}};
    for (auto [count, tier] : cases) EXPECT_EQ(medal_cup_tier(count), tier) << count;
}

class Profile : public OnlineFixture {};

TEST_F(Profile, TheHeaderReadsTheNameFileAndTheAircraft) {
    start_with_loader("r");
    run(1);
    // Written after the loader has run, so the name can reach profile_name only through the header
    // created below.
    g().store().save("457_pro_name.dat", {{"Damage_su_24", "Ali"}, {"Targets", "Buildings"}});
    g().store().save("457_pro.dat", {{"Damage_su_24", 12}});
    air_select = 9;
    const auto id = g().create(0, 0, "draw_profile")->id();
    run(2);
    auto* h = dynamic_cast<ProfileHeader*>(g().find_id(id));
    EXPECT_EQ(profile_name.text(), "Ali");
    EXPECT_EQ(h->a, 12);
    EXPECT_EQ(h->temp_a1, "AH-1 Cobra");
    EXPECT_DOUBLE_EQ(h->size, 0.2);
    air_select = 11;
    // Created anew for the second aircraft, since the test looks at what a header picks up when it
    // starts.
    const auto id2 = g().create(0, 0, "draw_profile")->id();
    run(2);
    EXPECT_EQ(dynamic_cast<ProfileHeader*>(g().find_id(id2))->temp_a1, "Northrop F-5");
}

class Keyboard : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        start_with_loader("room_kebord", {{"key_clear_obj", "", 450, 96}, {"key_q_obj", "", 100, 200},
                                          {"key_1_obj", "", 200, 200}, {"key____obj", "", 300, 200},
                                          {"key_bozorg_obj", "", 300, 438}, {"key_kochak_obj", "", 500, 438}});
        run(1);
    }
};

TEST_F(Keyboard, KeysTypeUpToFifteenCharactersInEitherSet) {
    tap(100, 200);
    tap(300, 438);  // upper set
    tap(100, 200);
    tap(200, 200);
    tap(300, 200);
    // The upper set is a second character per key, not just a capital: the 1 key gives 3 here.
    EXPECT_EQ(text, "qQ3>");
    tap(500, 438);
    // Four characters are there already, so 14 more would make 18; the text stops at 15, which
    // leaves eleven of the ones. The clear key then removes one character, and on an empty text it
    // does nothing.
    for (int i = 0; i < 14; ++i) tap(200, 200);
    EXPECT_EQ(text, "qQ3>11111111111");
    tap(450, 96);
    EXPECT_EQ(text, "qQ3>1111111111");
    text.clear();
    tap(450, 96);
    EXPECT_EQ(text, "");
}

class Avatars : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        start_with_loader("select_profile_room",
                          {{"profile_image_obj0111111", "", 100, 100}, {"profile_image_obj01111111", "", 200, 100},
                           {"coin_profile", "", 600, 450}, {"teak_select_obj", "", 5, 5}});
        run(1);
    }
};

TEST_F(Avatars, FreeTilesChooseLockedOnesWaitForTheUnlock) {
    // The tiles are placed by their corner, so the taps land 30 pixels inside the picture.
    tap(130, 130);
    EXPECT_EQ(profile_avatar.number(), 6);
    EXPECT_EQ(key("457_pro.dat", "Targets"), 122);
    // This tile is still locked, so the avatar stays at 6; after the unlock the same tap chooses
    // 7.
    tap(230, 130);
    EXPECT_EQ(profile_avatar.number(), 6);
    // Exactly the price, which leaves 0 and shows that having just enough is sufficient.
    coin1 = 700;
    tap(600, 450);
    run(2);
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(key("457_pro_name2.dat", "Damage_su_24"), 1);
    EXPECT_FALSE(g().exists("coin_profile"));
    tap(230, 130);
    EXPECT_EQ(profile_avatar.number(), 7);
}

TEST_F(Avatars, FourFingersOnTheUnlockInOneFrameBuyItOnce) {
    coin1 = 5000;
    // All four fingers press and release within the same frames on the one button. A single
    // purchase leaves 5000 - 700 = 4300, whereas four would leave 2200.
    for (int f = 0; f < 4; ++f) down(f, 600 + f, 450);
    run(1);
    for (int f = 0; f < 4; ++f) up(f, 600 + f, 450);
    run(2);
    EXPECT_EQ(coin1.number(), 4300);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 4300);
    EXPECT_TRUE(avatars_unlocked());
}

TEST_F(Avatars, TheRegistrationsTextKeepsThemLocked) {
    // This is the text registration leaves in profile_name2. It must not be taken for a set unlock
    // flag, which is the number 1.
    profile_name2 = "ffffffff";
    EXPECT_FALSE(avatars_unlocked());
    profile_name2 = 1;
    EXPECT_TRUE(avatars_unlocked());
}

class PanelButtons : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // Both target rooms must exist, because the two buttons lead to them.
        add_room("select_profile_room");
        add_room("room_kebord");
        start_with_loader("room4");
        run(1);
        g().create(400, 240, "stting_panel");
        run(3);
    }
    // Taps where the button actually stands, so the tests do not depend on the panel's layout. The
    // null check comes first because the position is read from the instance.
    void release_on(const char* type) {
        Instance* b = g().first(type);
        ASSERT_NE(b, nullptr);
        tap(b->x, b->y);
    }
};

TEST_F(PanelButtons, ThePanelBringsBothAndTakesThemAway) {
    EXPECT_TRUE(g().exists("bout_go_profile_raname"));
    EXPECT_TRUE(g().exists("bout_go_profile_image"));
    // The buttons are instances of their own, so the panel's end has to take them along within a
    // frame.
    g().destroy_all("stting_panel");
    run(1);
    EXPECT_FALSE(g().exists("bout_go_profile_raname"));
    EXPECT_FALSE(g().exists("bout_go_profile_image"));
}

TEST_F(PanelButtons, TheAvatarRoomCostsThreeHundredAndFifty) {
    // One coin short: the notice appears and nothing is taken. With 350 the price is met exactly,
    // the coins drop to 0 and the room changes.
    coin1 = 349;
    release_on("bout_go_profile_image");
    run(6);
    EXPECT_TRUE(g().exists("masage_coin"));
    EXPECT_EQ(coin1.number(), 349);
    coin1 = 350;
    release_on("bout_go_profile_image");
    run(6);
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(g().room_name(), "select_profile_room");
}

TEST_F(PanelButtons, TheRenameNeedsAUserIdAndFiveHundred) {
    coin1 = 900;
    // 900 coins would cover the price, so it is the missing id that refuses the first attempt.
    // With an id, 900 - 500 = 400 is left in memory and in the file.
    user_idd = 0;
    release_on("bout_go_profile_raname");
    run(6);
    EXPECT_EQ(coin1.number(), 900);
    user_idd = 100001;
    release_on("bout_go_profile_raname");
    run(6);
    EXPECT_EQ(coin1.number(), 400);
    EXPECT_EQ(key("172_uhh69.krj", "Damage_su_24"), 400);
    EXPECT_EQ(g().room_name(), "room_kebord");
}

}  // namespace
}  // namespace sortie::test
