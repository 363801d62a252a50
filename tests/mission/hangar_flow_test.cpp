// The hangar in the whole game: coins earned by winning the first mission
// buy an upgrade in the hangar, reached through the won screen's shop
// button, and the next mission flies with what was bought.
#include "flight/aircraft_table.hpp"
#include "hangar/catalogue.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/upgrade_buttons.hpp"
#include "hangar/upgrade_schedules.hpp"
#include "mission_fixture.hpp"
#include "results/level_reward_gift.hpp"

namespace sortie::test {
namespace {

class HangarFlow : public MissionFixture {
protected:
    // What a level card's Play button does before its level's room: the
    // selected aircraft's stats into the mission loadout, the extras thrown
    // away, the loadout saved; then the room.
    void launch(const char* room) {
        const int i = aircraft_index(air_select.number());
        const AircraftGlobals& a = aircraft[i];
        speed_p = a.speed_p;
        number_bomb1 = i == kCobra ? Value(0) : a.number_bomb1;
        number_racket1 = a.number_racket1;
        number_terbar = a.number_terbar;
        number_hdraket = a.number_hdraket;
        bomb_khosh = i == kCobra ? Value(0) : a.bomb_khosh;
        joonn = a.joonn;
        number_hdraket_temp = number_bobm_kh_temp = number_bobm_temp = number_rackt_temp = 0;
        g().store().save(kMissionLoadout, {{"Damage0", air_select1},
                                           {"Damage1", speed_p},
                                           {"Damage2", number_bomb1},
                                           {"Damage3", number_racket1},
                                           {"Damage4", number_terbar},
                                           {"Damage5", number_hdraket},
                                           {"Damage6", bomb_khosh},
                                           {"joon", joonn},
                                           {"Targets", "Buildings"}});
        g().goto_room(room);
        run(1);
        ASSERT_EQ(g().room_name(), room);
    }

    void wallet(double coins) {
        g().store().save(kCoinWallet, {{"Damage_su_24", coins}, {"Damage_su_25", -10}, {"Damage1_star", 3},
                                       {"Targets", "Buildings"}});
    }

    // A room point, pressed for one frame.
    void press_room(double x, double y) {
        finger(RawInput::Type::Down, kTapFinger, x, y);
        run(1);
        finger(RawInput::Type::Up, kTapFinger, x, y);
        run(1);
    }
    void press_upgrade(Upgrade k) {
        press_room(upgrade_row(k).x, upgrade_row(k).y);
        run(8);
    }
};

TEST_F(HangarFlow, CoinsWonInLevel1BuyARocketThatTheNextMissionFires) {
    new_game(3);
    // 60 coins: not enough for the F-5's first rocket, 100.
    wallet(60);
    start(kHangarRoom);
    run(20);
    auto* rockets = g().first_as<UpgradeButton>(Kind::find("upgrade_raket_obj"));
    ASSERT_NE(rockets, nullptr);
    EXPECT_EQ(rockets->co, 100);
    EXPECT_EQ(static_cast<int>(rockets->image_index), UpgradeButton::kCannotAfford);

    launch(kRoom);
    run(3);
    ASSERT_EQ(sortie({"magar1_obj", "palaeshgah_tanker_1"}), "");
    ASSERT_EQ(sortie({"magar1_obj1"}), "");
    ASSERT_TRUE(exists("win_obj1"));
    run(35);
    press(LevelRewardGift::kX, LevelRewardGift::kY);  // the level reward
    const double coins = coin1.number();
    ASSERT_GE(coins, 100) << "the win pays for the rocket";

    // The won screen's shop button leads into the hangar, on the F-5.
    press_result_button("buy_obj1");
    run(1);
    ASSERT_EQ(g().room_name(), kHangarRoom);
    run(20);
    ASSERT_EQ(shown_aircraft(g()), kF5);
    EXPECT_DOUBLE_EQ(coin1.number(), coins) << "the hangar's loader read the wallet the mission wrote";
    rockets = g().first_as<UpgradeButton>(Kind::find("upgrade_raket_obj"));
    ASSERT_NE(rockets, nullptr);
    EXPECT_EQ(static_cast<int>(rockets->image_index), UpgradeButton::kAfford);
    press_upgrade(Upgrade::Rockets);
    EXPECT_DOUBLE_EQ(coin1.number(), coins - 100);
    EXPECT_DOUBLE_EQ(key(aircraft_file(kF5), "Damage3"), 3);
    EXPECT_DOUBLE_EQ(aircraft[kF5].number_racket1.number(), 3);

    // The next mission: three rockets on the rails, and three go.
    launch(kRoom);
    ASSERT_NE(jet(), nullptr);
    EXPECT_DOUBLE_EQ(number_racket1.number(), 3);
    run(3);
    ASSERT_TRUE(take_off());
    int fired = 0;
    for (int shot = 0; shot < 4 && jet(); ++shot) {
        const double before = number_racket1.number();
        tap_button("control_raket_obj1");
        hold_height(kHigh, false, [] { return false; }, 20);
        if (number_racket1.number() < before) ++fired;
    }
    EXPECT_EQ(fired, 3);
    EXPECT_DOUBLE_EQ(number_racket1.number(), 0);
}

// Health, speed and ordnance bought for the F-4 are what its next mission
// starts with.
TEST_F(HangarFlow, TheNextMissionStartsWithWhatWasBought) {
    new_game(5);
    wallet(20000);
    start(kHangarRoom);
    run(2);
    press_room(850, 372);  // on to the F-4 Phantom
    run(20);
    ASSERT_EQ(shown_aircraft(g()), kF4);
    press_room(438, 129);  // buy it: 10000
    run(25);
    ASSERT_EQ(air_select.number(), kF4);
    press_room(679, 272);  // speed 6 to 7: 300
    run(25);
    press_upgrade(Upgrade::Health);    // 40 to 60: 500
    press_upgrade(Upgrade::Bombs);     // 3 to 4: 700
    press_upgrade(Upgrade::Guided);    // 0 to 1: 1000
    press_upgrade(Upgrade::Cluster);   // 1 to 2: 600
    EXPECT_DOUBLE_EQ(coin1.number(), 20000 - 10000 - 300 - 500 - 700 - 1000 - 600);

    launch(kRoom);
    ASSERT_NE(jet(), nullptr);
    EXPECT_DOUBLE_EQ(number_bomb1.number(), 4);
    EXPECT_DOUBLE_EQ(number_hdraket.number(), 1);
    EXPECT_DOUBLE_EQ(bomb_khosh.number(), 2);
    EXPECT_DOUBLE_EQ(joonn.number(), 60);
    EXPECT_DOUBLE_EQ(jet()->joon, 60);
    EXPECT_DOUBLE_EQ(key(kMissionLoadout, "Damage1"), 7);
    EXPECT_EQ(aircraft_index(air_select.number()), kF4);
}

}  // namespace
}  // namespace sortie::test
