// The main menu's requests as the game sends them, through the engine's real
// HTTP client, answered by the game server on a loopback port with a fresh
// database.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "server/game_server.hpp"
#include "services/temp_dir.hpp"
#include "shell/menu_requests.hpp"
#include "shell/register.hpp"
#include "shell/saved_state.hpp"
#include "shell/shell_globals.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

// Hosts an UpdateDataRequest by passing on its create, timer and async events, so creating one
// instance is enough to set the request going.
class PlayStandIn : public Instance {
public:
    UpdateDataRequest update;
    void on_create() override { update.on_create(game(), *this); }
    void on_timer(int n) override { update.on_timer(game(), *this, n); }
    void on_async(const AsyncEvent& e) override { update.on_async(game(), *this, e); }
};

// The same forwarding for GetDataRequest; the request acts through the instance handed to it, so
// all three events must reach it.
class ShopStandIn : public Instance {
public:
    GetDataRequest get;
    void on_create() override { get.on_create(game(), *this); }
    void on_timer(int n) override { get.on_timer(game(), *this, n); }
    void on_async(const AsyncEvent& e) override { get.on_async(game(), *this, e); }
};

// Takes the first answer to one request, for the registration the online
// part will make.
class Registrar : public Instance {
public:
    // Holds kNoRequest until on_create sends, then the id by which on_async tells its own answer
    // from others.
    int request = kNoRequest;
    Value user_id;
    void on_create() override { request = send_request(game(), "InsertDataAuto", {}); }
    void on_async(const AsyncEvent& e) override {
        // user_id stays none until rows for this request arrive, which is what register_device
        // waits on.
        if (auto rows = answered_rows(e, request, "InsertDataAuto")) user_id = row0_field(*rows, "Return");
    }
};

class GameAgainstServer : public ::testing::Test {
protected:
    // Order matters: the server is up before the game exists, types are added before finalize, and
    // room_look is created before a test sets its globals, so the saved state it loads cannot
    // overwrite them.
    void SetUp() override {
        server_ = start_local_server(dir_.path());
        game_ = std::make_unique<Game>(loopback_services(dir_.path() / "save", "5f0c2a9e7b31d4c8a6e2"));
        register_shell_types();
        register_shell_globals();
        auto& r = game_->types();
        r.add<PlayStandIn>("test_play_button");
        r.add<ShopStandIn>("test_shop_button");
        r.add<Registrar>("test_registrar");
        r.finalize();
        RoomDef room;
        room.name = "menu";
        room.width = 900, room.height = 505;
        game_->rooms().add(room);
        ASSERT_TRUE(game_->start("menu"));
        game_->create(0, 0, "room_look");
    }
    // The game goes first, so it never runs against a stopped server.
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }

    // Runs frames until `done` holds, for at most a few seconds of loopback
    // round trips.
    bool run_until(const std::function<bool()>& done) { return step_until_answered(*game_, done); }

    // Returns the id the server gave. The instance is looked up afresh by id on each check rather
    // than held by pointer. The global user_idd is left alone, so tests set it themselves.
    std::int64_t register_device() {
        const auto id = game_->create(0, 0, "test_registrar")->id();
        auto reg = [&] { return dynamic_cast<Registrar*>(game_->find_id(id)); };
        EXPECT_TRUE(run_until([&] { return !reg()->user_id.is_none(); }));
        return static_cast<std::int64_t>(reg()->user_id.number());
    }

    // Declared first and so destroyed last: the server's and the game's folders outlive both.
    TempDir dir_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<Game> game_;
};

TEST_F(GameAgainstServer, ServerAcceptsUpdateDataAndStoresTheFigures) {
    const std::int64_t id = register_device();
    ASSERT_GT(id, 0);
    profile_name = "Ali";
    user_idd = static_cast<double>(id);
    // Each figure is different, so a value stored under the wrong field shows up: rec1 560 must
    // come back as score, darajeh_on 4 as minutes.
    coin1 = 1234, air_select = 3, rec1 = 560, profile_avatar = 2, sub_score = 21, darajeh_on = 4;
    game_->create(0, 0, "test_play_button");
    ASSERT_TRUE(run_until([&] { return server_->store().account_by_id(id)->coins == 1234; }));
    const auto acc = *server_->store().account_by_id(id);
    EXPECT_EQ(acc.jet_id, 3);
    EXPECT_EQ(acc.score, 560);
    EXPECT_EQ(acc.avatar_id, 2);
    EXPECT_EQ(acc.stars, 21);
    EXPECT_EQ(acc.minutes, 4);
    EXPECT_EQ(user_idd, Value(static_cast<double>(id)));  // "Return" 1 keeps it
}

TEST_F(GameAgainstServer, UpdateDataForAnAccountTheServerLacksClearsTheUserId) {
    register_device();
    profile_name = "Ali";
    // An id other than the one just registered, so the server finds no account for it.
    user_idd = 987654;
    game_->create(0, 0, "test_play_button");
    ASSERT_TRUE(run_until([&] { return user_idd == Value(0); }));
    EXPECT_EQ(game_->store().load("usse.dat").map, (ValueMap{{"pos", 0}}));
}

// The id reaches the game only through GetData's answer: it starts at 0, and the wait ends once it
// is not. It must then match the registered id both in memory and in the saved file, with the name
// unchanged.
TEST_F(GameAgainstServer, ServerAnswersGetDataWithTheDevicesUserId) {
    const std::int64_t id = register_device();
    profile_name = "Ali";
    user_idd = 0;
    game_->create(0, 0, "test_shop_button");
    ASSERT_TRUE(run_until([&] { return user_idd.number() != 0; }));
    EXPECT_EQ(user_idd.number(), id);
    EXPECT_EQ(game_->store().load("usse.dat").map.at("pos").number(), id);
    EXPECT_EQ(profile_name, Value("Ali"));
}

}  // namespace
}  // namespace sortie::test
