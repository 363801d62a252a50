// The offline guard with the shipped network settings and the system's own
// resolver: while the game server on its loopback port takes connections the
// player stays; once it is stopped the guard says so and sends the player to
// the main menu.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "server/game_server.hpp"
#include "services/temp_dir.hpp"
#include "shell/register.hpp"
#include "shell/server_request.hpp"
#include "shell/shell_globals.hpp"
#include "shell/startup.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

class OfflineGuardAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = start_local_server(dir_.path());
        Services sv = loopback_services(dir_.path() / "save", "0c4d2e6f8a1b3c5d7e9f");
        // The real resolver and connection test, each answer fresh.
        SystemNetwork::Options no_cache;
        no_cache.cache_ttl = std::chrono::milliseconds(0);
        sv.network = std::make_unique<SystemNetwork>(no_cache);
        game_ = std::make_unique<Game>(std::move(sv));
        register_shell_types();
        register_shell_globals();
        TypeRegistry::get().finalize();
        for (const char* name : {"an_online_screen", kMainMenuRoom}) {
            RoomDef room;
            room.name = name;
            room.width = 900, room.height = 505;
            if (room.name == "an_online_screen") room.instances.push_back({"enternt_chik", "", 0, 0, {}});
            game_->rooms().add(room);
        }
        ASSERT_TRUE(game_->start("an_online_screen"));
    }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }
    // Frames until the room is the main menu, each with a moment of wall time
    // for the connection test running beside the game; -1 when it never is.
    int frames_to_menu(int limit) {
        for (int n = 1; n <= limit; ++n) {
            game_->step();
            if (game_->room_name() == kMainMenuRoom) return n;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }

    TempDir dir_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<Game> game_;
};

TEST_F(OfflineGuardAgainstServer, TheShippedProbeHostStillTellsAStoppedServer) {
    // The shipped settings probe the loopback address, which always resolves.
    EXPECT_EQ(net_settings(*game_).probe_host, net::default_net_settings().probe_host);
    EXPECT_TRUE(connectivity_probe(*game_));
    EXPECT_EQ(frames_to_menu(30), -1) << "the server is up: the player stays";
    EXPECT_FALSE(game_->dialogs().showing());

    server_.reset();  // the server stops; the settings still name its port
    EXPECT_GT(frames_to_menu(600), 0);
    EXPECT_EQ(game_->room_name(), kMainMenuRoom);
    EXPECT_EQ(game_->dialogs().prompt(), "The internet is down");
    EXPECT_FALSE(connectivity_probe(*game_));
}

}  // namespace
}  // namespace sortie::test
