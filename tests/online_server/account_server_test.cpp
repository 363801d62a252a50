// Online play's account against the game server on a loopback port with a
// fresh database: registration, the first name, the rename, the restore of
// an account onto a new save folder, and an operator's adjustment.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/http.hpp"
#include "engine/object_type.hpp"
#include "online/account.hpp"
#include "online/online_globals.hpp"
#include "online/register.hpp"
#include "server/game_server.hpp"
#include "server/store.hpp"
#include "services/temp_dir.hpp"
#include "shell/register.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

constexpr const char* kDevice = "5f0c2a9e7b31d4c8a6e2";

class OnlineAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = start_local_server(dir_.path());
        register_shell_types();
        register_shell_globals();
        register_online_types();
        TypeRegistry::get().finalize();
        launch("save");
    }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }

    // A new launch of the game on the save folder `folder`, in a menu room.
    void launch(const std::string& folder, const std::string& device = kDevice) {
        game_.reset();
        game_ = std::make_unique<Game>(loopback_services(dir_.path() / folder, device));
        game_->assets().load(find_data_root(nullptr));
        for (const char* name : {"menu", "room4", "room_kebord"}) {
            RoomDef room;
            room.name = name;
            room.width = 900, room.height = 505;
            room.instances.push_back({"room_look", "", 0, 0});
            game_->rooms().add(room);
        }
        ASSERT_TRUE(game_->start("menu"));
        game_->step();
    }

    bool run_until(const std::function<bool()>& done) { return step_until_answered(*game_, done); }
    std::string file_text(const std::string& name, const std::string& key) {
        auto m = game_->store().load(name).map;
        auto it = m.find(key);
        return it == m.end() ? "<missing>" : it->second.text();
    }

    // Registers this device through the account check and names it `name`
    // through the name entry; returns the user id.
    std::int64_t register_and_name(const std::string& name) {
        game_->create(0, 0, "rejster_cek");
        EXPECT_TRUE(run_until([&] { return user_idd.number() != 0; }));
        EXPECT_TRUE(game_->exists("online_rej1"));
        auto* entry = dynamic_cast<NameEntry*>(game_->create(450, 246, "backup_obj1"));
        entry->typed = name;
        entry->save_name();
        const auto id = static_cast<std::int64_t>(user_idd.number());
        EXPECT_TRUE(run_until([&] { return !server_->store().account_by_id(id)->name.empty(); }));
        return id;
    }

    void tap_key(double x, double y) {
        for (auto t : {RawInput::Type::Down, RawInput::Type::Up}) {
            RawInput r;
            r.type = t;
            r.gx = x, r.gy = y;
            game_->inject(r);
            game_->step();
        }
    }

    TempDir dir_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<Game> game_;
};

TEST_F(OnlineAgainstServer, RegistersNamesAndRestoresOntoANewSaveFolder) {
    const std::int64_t id = register_and_name("Maverick");
    ASSERT_GE(id, 100001);
    EXPECT_EQ(file_text("usse.dat", "pos"), std::to_string(id));
    EXPECT_EQ(file_text("457_pro_name.dat", "Damage_su_24"), "Maverick");
    EXPECT_EQ(server_->store().account_by_id(id)->name, "Maverick");

    // The same device on a fresh install: the account check finds the named
    // account and restores it, then the room starts again.
    server::Stats st;
    st.coins = 4321, st.score = 777, st.stars = 12;
    server_->store().update_stats(id, st);
    launch("fresh");
    ASSERT_EQ(user_idd.number(), 0);
    game_->create(0, 0, "rejster_cek");
    ASSERT_TRUE(run_until([&] { return user_idd.number() == static_cast<double>(id); }));
    EXPECT_EQ(profile_name.text(), "Maverick");
    EXPECT_EQ(coin1.number(), 4321);
    EXPECT_EQ(rec1.number(), 777);
    EXPECT_EQ(sub_score.number(), 12);
    EXPECT_EQ(file_text("rank.dat", "pos"), "1");
    EXPECT_FALSE(game_->exists("rejster_cek"));
}

TEST_F(OnlineAgainstServer, AnAccentedFirstNameIsStoredCleanedAndTheDeviceTakesTheServersName) {
    // Another device holds "Jose".
    launch("other", "0a1b2c3d4e5f60718293");
    register_and_name("Jose");
    launch("save");
    game_->create(0, 0, "draw_profile");
    game_->create(0, 0, "load_data_user");
    // Typed with an accent: each character's code goes out, the server takes
    // the accent off and numbers the name, and the device follows it.
    const std::int64_t id = register_and_name("Jos\u00e9");
    EXPECT_EQ(server_->store().account_by_id(id)->name, "Jose2");
    ASSERT_TRUE(run_until([&] { return profile_name.text() == "Jose2"; }));
    EXPECT_EQ(file_text("457_pro_name.dat", "Damage_su_24"), "Jose2");
}

TEST_F(OnlineAgainstServer, RenamesAndAsksAgainForATakenName) {
    const std::int64_t id = register_and_name("Maverick");
    // Another device holds "Goose".
    launch("other", "0a1b2c3d4e5f60718293");
    register_and_name("Goose");
    launch("save");
    ASSERT_EQ(user_idd.number(), static_cast<double>(id));

    game_->create(690, 438, "key_rej_obj");
    text = "Goose";
    tap_key(690, 438);
    EXPECT_TRUE(game_->exists("load_plase"));
    ASSERT_TRUE(run_until([&] { return game_->dialogs().prompt() == "Please choose another name"; }));
    EXPECT_FALSE(game_->exists("load_plase"));
    EXPECT_EQ(server_->store().account_by_id(id)->name, "Maverick");

    tap_key(540, 367);  // the message box's OK
    ASSERT_EQ(game_->dialogs().prompt(), "");
    for (int i = 0; i < 21; ++i) game_->step();  // the confirm key's lock
    text = "Iceman";
    tap_key(690, 438);
    ASSERT_TRUE(run_until([&] { return game_->room_name() == "room4"; }));
    EXPECT_EQ(server_->store().account_by_id(id)->name, "Iceman");
    EXPECT_EQ(file_text("457_pro_name.dat", "Damage_su_24"), "Iceman");
}

TEST_F(OnlineAgainstServer, AnOperatorsCreditArrivesOnce) {
    const std::int64_t id = register_and_name("Maverick");
    coin1 = 1000;
    server::Stats st;
    st.coins = 1000;
    server_->store().update_stats(id, st);
    server_->store().order_adjustment(id, server::AdjustmentKind::credit, 250, std::time(nullptr));
    game_->create(0, 0, "draw_profile");
    game_->create(0, 0, "load_data_user");
    ASSERT_TRUE(run_until([&] { return file_text(kCoinWallet, "Damage_su_24") == "1250"; }));
    // The game acknowledges the order in the report of its new balance.
    ASSERT_TRUE(run_until([&] { return server_->store().account_by_id(id)->coins == 1250; }));
    EXPECT_FALSE(server_->store().hand_out_adjustment(id, std::time(nullptr)));
    // Should the order come again (an acknowledgement lost), the marker
    // keeps it from paying twice.
    static const server::Statement kReopen{"UPDATE adjustments SET settled_at = NULL"};
    server_->store().db().transact(true, [](server::Connection& c) { c.execute(kReopen, {}); });
    for (int i = 0; i < 3; ++i) {
        game_->create(0, 0, "draw_profile");
        const auto load = game_->create(0, 0, "load_data_user")->id();
        ASSERT_TRUE(run_until([&] { return cite_creat_ok == 1 && game_->find_id(load); }));
        game_->destroy_all("draw_profile");
        game_->step();
    }
    EXPECT_EQ(file_text(kCoinWallet, "Damage_su_24"), "1250");
    EXPECT_EQ(coin1.number(), 1250);
}

}  // namespace
}  // namespace sortie::test
