// The hangar screen, buying and selecting aircraft, the speed buttons and
// the extra-ammunition shop.
#include "hangar/ammo_shop.hpp"
#include "hangar/buy_select.hpp"
#include "hangar/panels.hpp"
#include "hangar/speed_buttons.hpp"
#include "hangar_fixture.hpp"

namespace sortie::test {
namespace {

using HangarScreen = HangarFixture;

// In the order the arrows walk, the F-5 comes first, the F-4 next and the Mi-24 last. Crossing
// either end changes the aircraft at once, while a step inside the list waits for the finger to
// lift.
TEST_F(HangarScreen, OpensOnTheSelectedAircraftAndTheArrowsWrap) {
    own(kMi24);
    select(kMi24);
    enter();
    EXPECT_EQ(shown(), kMi24);
    EXPECT_EQ(number_air, kMi24);
    EXPECT_FALSE(exists("select_obj1"));
    press_at(850, 372);  // next, from the last: the F-5 at once
    run(1);
    EXPECT_EQ(shown(), kF5);
    EXPECT_TRUE(exists("select_obj1")) << "the F-5 is owned and not selected";
    run(3);
    press_at(850, 372);  // then one step, five frames after the release
    // press_at lifts the finger after its one frame has run, so the next frame is the first that
    // can see the release.
    const std::int64_t released = g().frame() + 1;
    while (shown() == kF5 && g().frame() < released + 10) run(1);
    // The loop above gives up ten frames after the release, so a step that never comes fails here
    // instead of hanging the test.
    EXPECT_EQ(g().frame(), released + 5);
    EXPECT_EQ(shown(), kF4);
    EXPECT_TRUE(exists("buy_obj11"));
    EXPECT_FALSE(exists("select_obj1"));
    EXPECT_EQ(g().count(Kind::find("buy_obj_kadr_f4")), 1);
    run(3);
    press_at(50, 372);  // previous
    run(6);
    EXPECT_EQ(shown(), kF5);
    run(3);
    press_at(50, 372);  // previous, from the first: the Mi-24 at once
    run(1);
    EXPECT_EQ(shown(), kMi24);
}

TEST_F(HangarScreen, BuyingTheF4) {
    wallet(12000);
    start(kHangarRoom);
    run(1);
    press_at(850, 372);
    run(30);
    ASSERT_EQ(shown(), kF4);
    auto* buy = g().first_as<BuyObj11>(Kind::find("buy_obj11"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->co, 10000);
    // Two fingers on it in one frame: one purchase.
    down(0, 438, 129);
    down(1, 438, 129);
    run(1);
    up(0, 438, 129);
    up(1, 438, 129);
    // No frame has run since the fingers lifted, so the purchase belongs to the press frame: 12000
    // - 10000 = 2000.
    EXPECT_EQ(coin1.number(), 2000);
    run(25);
    EXPECT_EQ(coins_saved(), 2000);
    // The fixture writes -10 here. This purchase for 10000 and the speed raise for 300 in a later
    // test both leave -13, so the change does not follow the price.
    EXPECT_EQ(key(kCoinWallet, "Damage_su_25"), -13);
    EXPECT_EQ(key(kSelectedAircraft, "Damage_su_f5"), kF4);
    EXPECT_EQ(key(aircraft_file(kF4), owned_key(kF4)), 1);
    EXPECT_EQ(shown(), kF4) << "the hangar opens again on the bought aircraft";
    EXPECT_EQ(air_select.number(), kF4);
    EXPECT_FALSE(exists("buy_obj11"));
    EXPECT_FALSE(exists("select_obj1"));
    EXPECT_TRUE(exists("upgrade_speed_obj11"));
}

TEST_F(HangarScreen, BuyingWithTooFewCoinsAndThenACheaperOne) {
    wallet(19999);
    start(kHangarRoom);
    run(1);
    press_at(50, 372);  // the Mi-24, 35000
    run(20);
    ASSERT_EQ(shown(), kMi24);
    press_at(438, 129);
    run(1);
    EXPECT_TRUE(exists("masage_coin"));
    EXPECT_EQ(coin1.number(), 19999);
    EXPECT_FALSE(saved_owned(store(), kMi24));
    run(20);
    press_at(50, 372);  // the Cobra, 20000: still one short
    run(20);
    ASSERT_EQ(shown(), kCobra);
    EXPECT_EQ(g().first_as<BuyObj11>(Kind::find("buy_obj11"))->co, 20000);
    // Sets the live counter only; the wallet file is not rewritten here. The purchase goes by
    // coin1, and 20000 is exactly enough.
    coin1 = 20000;
    press_at(438, 129);
    run(25);
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(shown(), kCobra);
    // The test never calls own() for the Cobra, so this value comes from the purchase.
    EXPECT_EQ(key(aircraft_file(kCobra), "Damage6"), 0);
}

TEST_F(HangarScreen, SelectingAnOwnedAircraft) {
    own(kF4);
    select(kF4);
    enter();
    // The F-5 counts as owned although own() has written no record for it, so it can be selected
    // from a fresh save folder.
    press_at(50, 372);
    run(20);
    ASSERT_EQ(shown(), kF5);
    press_at(437, 112);
    run(20);
    EXPECT_EQ(key(kSelectedAircraft, "Damage_su_f5"), kF5);
    EXPECT_EQ(air_select.number(), kF5);
    EXPECT_EQ(shown(), kF5);
    EXPECT_FALSE(exists("upgrade_speed_obj11")) << "no speed button on a hangar opened on the F-5";
}

// The charge depends on the speed being left, not on an earlier payment: 6 to 7 costs 300, 7 to 8
// nothing, and after two steps back down to 6 the next raise costs 300 again.
TEST_F(HangarScreen, TheF4sFirstSpeedRaiseCosts300) {
    own(kF4);
    wallet(299);
    select(kF4);
    enter();
    press_at(679, 272);
    run(4);
    EXPECT_TRUE(exists("masage_coin"));
    EXPECT_EQ(record(kF4).speed, 6);
    coin1 = 300;
    run(20);
    press_at(679, 272);
    run(12);
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(record(kF4).speed, 7);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_25"), -13);
    EXPECT_EQ(shown(), kF4) << "the panel is rebuilt";
    // Further raises are free, even with no coins at all.
    press_at(679, 272);
    run(12);
    EXPECT_EQ(record(kF4).speed, 8);
    EXPECT_EQ(coin1.number(), 0);
    // Down again to 6 and up: 300 again.
    press_at(657, 272);
    run(12);
    press_at(657, 272);
    run(12);
    EXPECT_EQ(record(kF4).speed, 6);
    // 6 is the floor for this aircraft: the lowering button is gone, so no press can take the
    // speed below it.
    EXPECT_FALSE(exists("upgrade_speed_down_obj111"));
    coin1 = 1000;
    press_at(679, 272);
    run(12);
    EXPECT_EQ(coin1.number(), 700);
}

TEST_F(HangarScreen, SpeedStaysWithinItsCeiling) {
    // One step under the ceiling of 15, so a single press reaches it.
    own(6, [](Stats& s) { s.speed = 14; });
    select(6);
    enter();
    press_at(679, 272);
    run(12);
    EXPECT_EQ(record(6).speed, 15);
    EXPECT_FALSE(exists("upgrade_speed_obj11"));
    auto* down_button = g().first(Kind::find("upgrade_speed_down_obj111"));
    ASSERT_NE(down_button, nullptr);
    EXPECT_EQ(down_button->x, 679);
    // At the ceiling the lowering button stands at x 679, where the raise button was. The same
    // press that took the speed to 15 now takes it back to 14.
    press_at(679, 272);
    run(20);
    EXPECT_EQ(record(6).speed, 14);
    EXPECT_TRUE(exists("upgrade_speed_obj11")) << "the rebuilt panel brings the raise button back";
}

// A change, frame by frame: the state reload comes 3 frames after it and the
// pulse is drawn at 1.3, 1.2, 1.1 and 1.
TEST_F(HangarScreen, ASpeedChangeReloadsThreeFramesLaterAndPulsesFrom13) {
    own(3);
    select(3);
    enter();
    // The loader must be there at rest, because the loop below takes its disappearance as the mark
    // of the change.
    ASSERT_TRUE(exists("room_look"));
    press_at(679, 272);
    int action = -1;
    std::vector<double> scales;
    std::vector<bool> loader;
    for (int f = 0; f < 12; ++f) {
        run(1);
        // Frames before the change are skipped, so index 0 of both lists is the frame of the
        // change itself.
        if (action < 0 && !exists("room_look")) action = f;
        if (action < 0) continue;
        // Looked up again on each frame, since a change rebuilds the panel and an older pointer
        // might not outlive that.
        const Instance* b = g().first(Kind::find("upgrade_speed_obj11"));
        ASSERT_NE(b, nullptr);
        scales.push_back(b->image_xscale);
        loader.push_back(exists("room_look"));
    }
    ASSERT_GE(action, 0) << "the press made no change";
    EXPECT_EQ(record(3).speed, 7);
    // Five samples out of twelve frames means the change has to come by f = 7.
    ASSERT_GE(scales.size(), 5u);
    // The second 1.0 shows that the pulse stops at full size and does not go on shrinking.
    const double expected[] = {1.3, 1.2, 1.1, 1.0, 1.0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(scales[i], expected[i], 1e-9) << "frame " << i << " after the change";
    EXPECT_EQ(loader[0], false);
    EXPECT_EQ(loader[1], false);
    EXPECT_EQ(loader[2], false);
    EXPECT_EQ(loader[3], true) << "the state reload, 3 frames after the change";
}

// ---- the extra-ammunition shop --------------------------------------------------

class AmmoShop : public HangarFixture {
protected:
    // The wallet is saved before the room starts, so that coin1 holds this amount once the shop is
    // open.
    void open(double coins) {
        wallet(coins);
        start("shop_test_room");
    }
    // Takes an index into kAmmo. The first of the two frames after the press sees the finger lift,
    // which is what buys. A missing button ends only this helper, not the test that called it.
    void release_on(int kind) {
        const auto* b = g().first(Kind::find(kAmmo[kind].button));
        ASSERT_NE(b, nullptr);
        press_at(b->x, b->y);
        run(2);
    }
};

TEST_F(AmmoShop, PricesRiseBy50UpToTheCap) {
    open(100000);
    // Gets past the first 10 frames, in which the buttons do not buy.
    run(12);
    const double first[4] = {220, 170, 150, 100};
    for (int k = 0; k < 4; ++k) {
        double spent = 0;
        for (int n = 0; n < kAmmo[k].cap; ++n) {
            // n units are already bought at this point, so the first kind costs 220, then 270,
            // then 320.
            EXPECT_EQ(*kAmmo[k].price, first[k] + 50 * n);
            spent += *kAmmo[k].price;
            release_on(k);
        }
        EXPECT_EQ(*kAmmo[k].count, kAmmo[k].cap);
        const double coins = coin1.number();
        release_on(k);  // past the cap: the unavailable look and nothing else
        EXPECT_EQ(*kAmmo[k].count, kAmmo[k].cap);
        EXPECT_EQ(coin1.number(), coins);
        EXPECT_EQ(g().first(Kind::find(kAmmo[k].button))->image_index, AmmoBuyButton::kUnavailable);
        (void)spent;
    }
    // The price also rises after the last purchase: it stands at 970, though the cap lets no
    // sixteenth be bought.
    EXPECT_EQ(co_hda, 220 + 50 * 15) << "the fifteenth cost 920";
    EXPECT_EQ(coins_saved(), coin1.number());
}

TEST_F(AmmoShop, UnarmedAtFirstOneBuyPerReleaseFrameAndTheNotice) {
    open(300);
    run(3);
    release_on(2);  // within the first 10 frames
    EXPECT_EQ(number_bobm_temp, 0);
    run(10);
    // The pointer is used up to the last checks, so nothing in between may restart the room or
    // destroy the button.
    const auto* b = g().first(Kind::find("buy_bomb_obj111"));
    down(0, b->x, b->y);
    down(1, b->x, b->y);
    run(1);
    up(0, b->x, b->y);
    up(1, b->x, b->y);
    run(3);
    EXPECT_EQ(number_bobm_temp, 1);
    EXPECT_EQ(coin1.number(), 150);
    release_on(2);  // 200 now, 150 left
    EXPECT_EQ(number_bobm_temp, 1);
    EXPECT_TRUE(exists("masage_coin"));
    EXPECT_EQ(b->image_index, AmmoBuyButton::kUnavailable);
    EXPECT_EQ(co_bom_a, 200);
}

TEST_F(AmmoShop, EnteringAgainStartsAfresh) {
    open(5000);
    run(12);
    release_on(0);
    release_on(3);
    EXPECT_EQ(number_hdraket_temp, 1);
    // A restart puts counts and prices back to their first values but leaves the spent coins
    // spent: 5000 - 220 - 100 = 4680.
    g().room_restart();
    run(2);
    EXPECT_EQ(number_rackt_temp, 0);
    EXPECT_EQ(co_hda, 220);
    EXPECT_EQ(co_ract, 100);
    EXPECT_EQ(coin1.number(), 5000 - 220 - 100) << "no coins come back";
}

TEST_F(AmmoShop, TheLabelledFramesResetTheirCountsAndPlaceTheirIcons) {
    add_room("briefing", {{"kadr_hdaet_mo_obj", "", 760, 270, {}}, {"kadr_bomb_kh_mo_obj1", "", 564, 270, {}},
                          {"kadr_bomb_mo_obj11", "", 380, 270, {}}});
    // Set before the room starts, so that the 0 below can only come from the frames placed in it.
    number_bobm_temp = 4;
    start("briefing");
    run(1);
    EXPECT_EQ(number_bobm_temp, 0);
    auto* icon = g().first(Kind::find("racket_hdaet_obj_buy1"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->x, 760);
    // The icon keeps its frame's x and sits 12 lower: 270 + 12 = 282.
    EXPECT_EQ(icon->y, 282);
}

}  // namespace
}  // namespace sortie::test
