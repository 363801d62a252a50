// The leaderboard and the free coins headless: the shell's types and ours,
// the game's own pictures, sounds and room files, a fresh save folder. Two
// ways to meet a server: the fake HTTP client of the test services, or the
// real game server on a loopback port with a fresh database, spoken to
// through the engine's real HTTP client.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets.hpp"
#include "engine/file_store.hpp"
#include "engine/http.hpp"
#include "online/gifts.hpp"
#include "server/game_server.hpp"
#include "shell/register.hpp"
#include "shell/saved_state.hpp"
#include "shell/server_request.hpp"
#include "support/game_fixture.hpp"
#include "support/local_server.hpp"

namespace sortie::test {

inline constexpr const char* kTestDevice = "5f0c2a9e7b31d4c8a6e2";

class RankGiftFixture : public GameFixture {
protected:
    void SetUp() override { make(nullptr); }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }

    // The game, against the real server when `with_server`.
    void make(std::unique_ptr<server::GameServer>* with_server) {
        if (with_server) server_ = start_local_server(dir_.path());
        Services sv = Services::for_tests(dir_.path() / "save");
        sv.device_id = kTestDevice;
        if (server_) sv = loopback_services(dir_.path() / "save", kTestDevice);
        game_ = std::make_unique<Game>(std::move(sv));
        register_shell_types();
        register_shell_globals();
        register_online_gift_types();
        const auto root = find_data_root(nullptr);
        std::string err;
        ASSERT_TRUE(g().assets().load(root, &err)) << err;
        ASSERT_TRUE(g().rooms().load(root / "rooms", &err)) << err;
    }
    void with_server() {
        game_.reset();
        make(&server_);
    }

    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    FakeNetwork& network() { return dynamic_cast<FakeNetwork&>(g().network()); }

    // The player as the save files hold them, read by the start-up loader.
    void player(const std::string& name, double user_id, double coins = 5000) {
        g().store().save("usse.dat", {{"pos", user_id}});
        g().store().save("457_pro_name.dat", {{"Damage_su_24", name}, {"Targets", "Buildings"}});
        g().store().save("172_uhh69.krj",
                         {{"Damage_su_24", coins}, {"Damage_su_25", 0}, {"Damage1_star", 3}, {"Targets", "Buildings"}});
    }
    double wallet() { return key("172_uhh69.krj", "Damage_su_24"); }

    template <class T>
    T* one(const char* type) {
        return dynamic_cast<T*>(g().first(type));
    }

    // Closes the message on screen, as its OK button does.
    void dismiss() {
        RawInput r;
        r.type = RawInput::Type::KeyDown;
        r.key = Key::Enter;
        g().inject(r);
        run(1);
    }

    // Frames until `done`, against a server: a few seconds of round trips.
    bool run_until(const std::function<bool()>& done, int max_frames = 100000) {
        return step_until_answered(g(), done, server_ ? 1 : 0, max_frames);
    }

    // An account of the server's own, named, with its figures.
    std::int64_t account(const std::string& device, const std::string& name, const server::Stats& s = {}) {
        auto& st = server_->store();
        auto id = *st.register_device(device, true, std::time(nullptr)).id;
        st.set_first_name(device, name);
        st.update_stats(id, s);
        return id;
    }

    std::unique_ptr<server::GameServer> server_;
};

}  // namespace sortie::test
