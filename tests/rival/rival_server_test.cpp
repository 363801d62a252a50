// A war between two players through the game's real HTTP client and the
// game server on a loopback port with a fresh database: the defender stores
// a base, the attacker finds it for 100 coins, launches the war on it and
// closes the game during the attack.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "rival_fixture.hpp"
#include "server/game_server.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

constexpr const char* kAttackerDevice = "5f0c2a9e7b31d4c8a6e2";
constexpr const char* kDefenderDevice = "0a1b2c3d4e5f60718293";

class WarAgainstServer : public WarFixture {
protected:
    void SetUp() override {
        WarFixture::SetUp();
        server_ = start_local_server(dir_.path());
    }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }
    // The game on a save folder of its own, as one device runs it.
    void launch(const std::string& folder, const char* device) {
        game_.reset();
        use_game(std::make_unique<Game>(loopback_services(dir_.path() / folder, device)));
        add_box_sprite("spr_box32c", 32, 32, 16, 16);
        load_game_data();
    }
    // A named account on the server for the running game's device.
    std::int64_t account(const char* device, const std::string& name) {
        const auto reg = server_->store().register_device(device, true, std::time(nullptr));
        EXPECT_TRUE(reg.id);
        EXPECT_EQ(server_->store().rename(*reg.id, name), server::NameResult::set);
        return *reg.id;
    }
    // Steps frames, with a little wall time for the loopback round trips,
    // until `done` holds.
    bool run_until(const std::function<bool()>& done) { return step_until_answered(g(), done, 2); }
    std::unique_ptr<server::GameServer> server_;
};

TEST_F(WarAgainstServer, TheAttackerFindsTheDefendersBaseLaunchesTheWarAndLosesItByQuitting) {
    // The defender stores a base.
    launch("defender", kDefenderDevice);
    const std::int64_t defender = account(kDefenderDevice, "Goose");
    own_account(static_cast<double>(defender), "Goose", 5000);
    start("room4");
    const int stored = send_request(g(), "UpdateCityInfo",
                                    {{"UserId", user_idd}, {"CityInfo", kSmallBase}, {"LevelCity", 16}, {"Coins", 5000}});
    bool saved = false;
    struct Listener : Instance {
        int id = 0;
        bool* done = nullptr;
        void on_async(const AsyncEvent& e) override {
            auto rows = answered_rows(e, id, "UpdateCityInfo");
            if (rows && row0_field(*rows, "Return").number() == 1) *done = true;
        }
    };
    g().types().add<Listener>("test_reply_listener");
    g().types().finalize();
    auto* l = dynamic_cast<Listener*>(g().create(0, 0, "test_reply_listener"));
    l->id = stored, l->done = &saved;
    ASSERT_TRUE(run_until([&] { return saved; }));
    ASSERT_TRUE(server_->store().account_by_id(defender)->has_base);

    // The attacker finds it for 100 coins.
    launch("attacker", kAttackerDevice);
    reset_war();
    const std::int64_t attacker = account(kAttackerDevice, "Maverick");
    // Only a player with a base of their own goes to war.
    server_->store().store_base(attacker, kSmallBase, 16, 250);
    own_account(static_cast<double>(attacker), "Maverick", 250);
    start("room_serch");
    g().step();
    tap(230, 170);
    ASSERT_TRUE(run_until([&] { return user_id_attaker.number() == static_cast<double>(defender); }));
    EXPECT_EQ(name_attaker.text(), "Goose");
    EXPECT_EQ(cite_save_load.text(), kSmallBase);
    const double stake = rewer_attaker.number();
    EXPECT_GT(stake, 100);
    EXPECT_EQ(coin1.number(), 150);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_24"), 150);

    // The only rival again: nothing to pay.
    tap(230, 170);
    ASSERT_TRUE(run_until([&] { return g().first("Object990")->image_xscale == 1; }));
    EXPECT_EQ(coin1.number(), 150);

    // The war: registered, the base rebuilt in the war room, the jet sent
    // in after the countdown with the clock armed.
    g().step();
    tap(560, 292);
    ASSERT_TRUE(g().exists("draw_ui_playe_net"));
    ASSERT_TRUE(run_until([&] { return user_war_id.is_text(); }));
    EXPECT_EQ(user_war_id.text().size(), 32u);
    ASSERT_TRUE(run_until([&] { return g().exists("obj_airplane"); }));
    EXPECT_EQ(g().room_name(), "desghi_room_attack");
    EXPECT_EQ(g().count("M_1"), 6) << "every main item is an M_1";
    EXPECT_EQ(g().count("B_4"), 1);
    auto* clock = this->clock();
    ASSERT_TRUE(clock);
    EXPECT_DOUBLE_EQ(clock->animq, 6);
    EXPECT_EQ(clock->m, 1);
    EXPECT_EQ(clock->s, 40);
    EXPECT_TRUE(clock->timer_running(FlightHud::kClock));

    // Closed after the clock's first second: a loss, the whole stake, never
    // below zero.
    for (int i = 0; i < 31; ++i) g().step();
    EXPECT_DOUBLE_EQ(padash_gameover, -stake);
    g().end_game();
    EXPECT_EQ(coin1.number(), 0);
    EXPECT_EQ(key(kCoinWallet, "Damage_su_24"), 0);
    EXPECT_EQ(user_id_attaker.number(), 0);
    // The report goes out as the game closes and reaches the server: the
    // defender's base held.
    g().http().drain(std::chrono::seconds(5));
    const auto wars = server_->store().last_wars_against(defender, 6);
    ASSERT_EQ(wars.size(), 1u);
    EXPECT_EQ(wars[0].attacker_name, "Maverick");
    EXPECT_FALSE(wars[0].attacker_won);
}

}  // namespace
}  // namespace sortie::test
