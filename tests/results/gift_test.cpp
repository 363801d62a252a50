// The level reward gift: paid once, on a touch or as the room ends; and a won
// mission left at once still keeps its record and its reward.
#include "results/level_reward_gift.hpp"
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

class Gift : public ResultsFixture {};

TEST_F(Gift, ATouchPaysItOnceAndLeavingTheRoomPaysNothingMore) {
    start_in("isis_room1");
    make("win_obj1");  // the gift comes at once, worth 100 here
    hold(0, 417, 379);
    run(1);
    EXPECT_FALSE(exists("kado_obj"));
    EXPECT_DOUBLE_EQ(coin1.number(), 1100);
    EXPECT_DOUBLE_EQ(coin2.number(), -13);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), 1100);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_25"), -13);
    up(0, 417, 379);
    run(2);
    enter(kFirstRoom);
    EXPECT_DOUBLE_EQ(coin1.number(), 1100);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), 1100);
}

TEST_F(Gift, AnUntouchedGiftIsPaidOnceAsTheRoomEnds) {
    start_in("level3_room");
    make("win_obj1");
    run(40);  // base 15 + 3 stars
    ASSERT_TRUE(exists("kado_obj"));
    enter(kFirstRoom);
    EXPECT_DOUBLE_EQ(coin1.number(), 1045);
    enter("level4_room");
    EXPECT_DOUBLE_EQ(coin1.number(), 1045);
}

TEST_F(Gift, OnlyTheFirstTwoFingersTakeIt) {
    start_in("isis_room1");
    make("win_obj1");
    hold(2, 417, 379);
    hold(3, 420, 380);
    run(2);
    EXPECT_TRUE(exists("kado_obj"));
    hold(1, 440, 390);
    run(1);
    EXPECT_FALSE(exists("kado_obj"));
}

TEST_F(Gift, AWonMissionLeftAtOnceKeepsItsRecordAndItsWholeReward) {
    start_in("level5_room");
    // A finger still on the next button's spot as the mission is won.
    hold(0, 767, 242);
    run(1);
    make("win_obj1");
    run(1);
    EXPECT_EQ(g().room_name(), kFirstRoom) << "the next button acted in its first frame";
    const std::string f = jet_level_file(5);
    EXPECT_DOUBLE_EQ(key(f, "star1"), 3);
    EXPECT_DOUBLE_EQ(key(f, "sub_scor0"), 1235);
    // Base 20 and the three stars it earned, paid as the room ended.
    EXPECT_DOUBLE_EQ(coin1.number(), 1050);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), 1050);
}

TEST_F(Gift, AStoryWinLeftAtOnceStillPaysItsBonus) {
    start_in("benhaet_room_baqdad");
    make("win_obj1");
    run(3);
    hold(0, 332, 242);  // shop
    run(1);
    EXPECT_EQ(g().room_name(), kFirstRoom);
    EXPECT_DOUBLE_EQ(bagdad_num.number(), 1);
    EXPECT_DOUBLE_EQ(key("bagdad.dat", "star1"), 1);
    EXPECT_DOUBLE_EQ(coin1.number(), 4000);
}

}  // namespace
}  // namespace sortie::test
