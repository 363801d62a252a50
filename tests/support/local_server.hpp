// The real game server on a loopback port with a fresh database, for tests
// that let the game speak to it through the engine's real HTTP client.
#pragma once

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/game.hpp"
#include "engine/http.hpp"
#include "server/game_server.hpp"
#include "shell/server_request.hpp"

namespace sortie::test {

// Starts the server on an ephemeral port with its database in `dir`, and
// points the game's network settings (the game server and the secondary web
// server) at it; `c` may carry other settings. Pair with stop_local_server.
inline std::unique_ptr<server::GameServer> start_local_server(const std::filesystem::path& dir,
                                                              server::GameServerConfig c = {}) {
    c.db_target = (dir / "server.db").string();
    c.port = 0;
    c.threads = 2;
    auto srv = std::make_unique<server::GameServer>(c);
    net::NetSettings s = net::default_net_settings();
    s.game_server_port = srv->port();
    s.secondary_server = "http://127.0.0.1:" + std::to_string(srv->port()) + "/";
    override_net_settings(s);
    return srv;
}

// Stops the server (after the games that spoke to it are gone) and puts the
// network settings back.
inline void stop_local_server(std::unique_ptr<server::GameServer>& srv) {
    srv.reset();
    reset_net_settings();
}

// Frames from each request to its reply in the tests that talk to the
// server, as `--reply-frames` gives a scripted run: the same test goes the
// same way on a fast or a loaded machine.
inline constexpr int kLoopbackReplyFrames = 3;

// Test services with the real HTTP client (its replies in lockstep with the
// frames) and the real clock, so requests reach the local server and carry
// real time stamps.
inline Services loopback_services(const std::filesystem::path& save_dir, const std::string& device) {
    Services sv = Services::for_tests(save_dir);
    sv.http = std::make_unique<LockstepHttpClient>(std::make_unique<CurlHttpClient>(), kLoopbackReplyFrames);
    sv.clock = std::make_unique<SystemClock>();
    sv.device_id = device;
    return sv;
}

// Steps the game until `done` holds, leaving the loopback round trips a
// little wall time between frames: ten seconds (or `max_frames`) at most.
inline bool step_until_answered(Game& g, const std::function<bool()>& done, int pause_ms = 1,
                                int max_frames = INT_MAX) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < max_frames && std::chrono::steady_clock::now() < deadline; ++i) {
        g.step();
        if (done()) return true;
        if (pause_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
    }
    return false;
}

}  // namespace sortie::test
