// A base built in the editor, saved through the game's real HTTP client to
// the game server on a loopback port, accepted by the server's check,
// reloaded for a practice attack and attacked.
#include <chrono>
#include <functional>
#include <thread>

#include "base/base_layout.hpp"
#include "base/base_save.hpp"
#include "base_fixture.hpp"
#include "flight/flight_hud.hpp"
#include "server/game_server.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

class BaseAgainstServer : public BaseFixture {
protected:
    void SetUp() override {
        BaseFixture::SetUp();
        server_ = start_local_server(dir_.path());
        game_.reset();
        use_game(std::make_unique<Game>(loopback_services(dir_.path() / "save", "5f0c2a9e7b31d4c8a6e2")));
        add_box_sprite("spr_box32c", 32, 32, 16, 16);
        load_game_data();
    }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }
    // Steps frames with a little wall time between them, for the loopback
    // round trips, until `done` holds (at most a few seconds).
    bool run_until(const std::function<bool()>& done) { return step_until_answered(g(), done, 15); }
    void wait_frames(int n) {
        for (int i = 0; i < n; ++i) g().step();
    }
    std::unique_ptr<server::GameServer> server_;
};

TEST_F(BaseAgainstServer, ABaseBuiltInTheEditorIsSavedReloadedAndAttacked) {
    start(std::string(kHubRoom));
    // The device's account, as the online part registers it.
    const auto reg = server_->store().register_device("5f0c2a9e7b31d4c8a6e2", true, 0);
    ASSERT_TRUE(reg.id);
    struct {
        std::int64_t id;
    } acc{*reg.id};
    user_idd = static_cast<double>(acc.id);
    // The main menu's start-up loader reads it back from its file.
    g().store().save("usse.dat", {{"pos", static_cast<double>(acc.id)}});
    coin1 = 5000;

    // Build: five counted main items and a soldier, in the new-base editor.
    g().goto_room(kNewBaseRoom);
    wait_frames(1);
    double x = 300;
    for (const char* p : {"M_1", "M_1", "M_2", "M_5", "M_6", "B_4"}) place(p, x += 150);
    wait_frames(4);
    const double price = save_item;
    EXPECT_DOUBLE_EQ(price, 500 + 500 + 200 + 300 + 300 + 100);
    g().first_as<BaseSaveButton>("ui_draq_obj_save")->save();
    ASSERT_TRUE(run_until([&] { return g().room_name() == kMainMenuRoom; })) << g().dialogs().prompt();
    EXPECT_DOUBLE_EQ(wallet(), 5000 - price);
    const auto stored = server_->store().account_by_id(acc.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->level_city, 5 + 5 + 2 + 2 + 2);
    EXPECT_NE(stored->city_info.find("B_4:1200:1300:1:*"), std::string::npos) << stored->city_info;

    // Reload for a practice attack: the jet comes in over the rebuilt base.
    g().create(0, 0, "draw_ui_manovr");
    ASSERT_TRUE(run_until([&] { return g().exists("obj_airplane"); })) << g().room_name() << " " << g().count("M_1");
    EXPECT_EQ(g().room_name(), kPracticeRoom);
    EXPECT_EQ(g().count("M_1"), 5);
    EXPECT_EQ(g().count("B_4"), 1);
    auto* clock = g().first_as<FlightHud>("contrul_puy");
    ASSERT_NE(clock, nullptr);
    EXPECT_DOUBLE_EQ(clock->animq, 5);
    EXPECT_TRUE(clock->timer_running(FlightHud::kClock));
    EXPECT_DOUBLE_EQ(inactive, 0);
}

}  // namespace
}  // namespace sortie::test
