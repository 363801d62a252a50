// The shared request token and the settings file the game and the server read.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "net/net_settings.hpp"
#include "net/request_token.hpp"

using namespace sortie::net;

#ifndef SORTIE_ASSETS_DIR
#error "the tests need SORTIE_ASSETS_DIR"
#endif

namespace {

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The vector both sides are held to; the game's signing client must give the
// same token for the same pair.
TEST(RequestToken, SharedVectorMatchesTheShippedSettings) {
    const auto path = std::filesystem::path(SORTIE_ASSETS_DIR) / "net.json";
    const NetSettings file = load_net_settings(path);
    const auto doc = nlohmann::json::parse(read_file(path));
    const auto& v = doc.at("test_vector");
    const std::string expected = v.at("token");
    EXPECT_EQ(expected, "WdP3c40H14M4e4d25092");
    EXPECT_EQ(request_token(file, v.at("device_id").get<std::string>(), v.at("timestamp").get<std::int64_t>()),
              expected);
    // The built-in values are the shipped ones, so a missing file changes nothing.
    EXPECT_EQ(request_token(default_net_settings(), "a1b2c3d4e5f60789", 1718283746), expected);
}

TEST(RequestToken, DependsOnEveryInputAndShortensForShortDevices) {
    const NetSettings s = default_net_settings();
    const std::string base = request_token(s, "a1b2c3d4e5f60789", 1718283746);
    EXPECT_EQ(base.size(), 20u);
    EXPECT_NE(request_token(s, "a1b2c3d4e0f60789", 1718283746), base);  // tenth device character
    EXPECT_EQ(request_token(s, "a1b2c3d4e5f6078X", 1718283746), base);  // past the tenth: unused
    EXPECT_NE(request_token(s, "a1b2c3d4e5f60789", 1718283747), base);  // tenth stamp digit
    // Picks past the end of a short device identifier add nothing.
    EXPECT_EQ(request_token(s, "abc", 1718283746), "WP3c0Hb4M44d209");
    EXPECT_EQ(request_token(s, "", 1718283746).size(), 20u - 6u);
}

TEST(NetSettings, MissingFileGivesTheBuiltInValues) {
    const NetSettings s = load_net_settings("/nonexistent/sortie/net.json");
    EXPECT_EQ(s.game_server_host, "127.0.0.1");
    EXPECT_EQ(s.game_server_port, 8470);
    EXPECT_EQ(s.pool1.size(), 25u);
    EXPECT_EQ(s.pool2.size(), 20u);
}

TEST(NetSettings, PartialFileKeepsTheRest) {
    const NetSettings s = parse_net_settings(R"({"game_server": {"port": 9000}, "probe_host": "probe.test"})");
    EXPECT_EQ(s.game_server_port, 9000);
    EXPECT_EQ(s.game_server_host, "127.0.0.1");
    EXPECT_EQ(s.probe_host, "probe.test");
    EXPECT_EQ(s.pool1, default_net_settings().pool1);
}

TEST(NetSettings, MalformedFilesAreRefusedWithAReason) {
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"game_server": {"port": 70000}})",
        R"({"token": {"pool1": "short"}})",
        R"({"token": {"pool2": "s5Gj0fU2kE9aP7wM4q-r"}})",
        R"({"token": {"picks": [{"from": "pool1", "digit": 7}]}})",
        // Numbers are checked whole, before they are narrowed.
        R"({"game_server": {"port": 4294015226}})",   // 2^32 + 47930
        R"({"game_server": {"port": -4294919366}})",
        R"({"game_server": {"port": 18446744073709599546}})",
        R"({"game_server": {"port": 47930.7}})",
        R"({"game_server": {"port": 1e10}})",
        R"({"game_server": {"port": "8470"}})",
        // A host is a host: no port, path or query pasted into the address.
        R"({"game_server": {"host": "127.0.0.1:47930/evil?"}})",
        R"({"game_server": {"host": "example.org/x"}})",
        R"({"game_server": {"host": "a b"}})",
        R"({"game_server": {"host": ""}})",
        R"({"probe_host": "probe.test:80"})",
    };
    for (const char* text : bad) EXPECT_THROW(parse_net_settings(text), std::runtime_error) << text;
    for (const char* good : {R"({"game_server": {"port": 47930.0, "host": "game.example-1.org"}})",
                             R"({"game_server": {"host": "[::1]"}})"})
        EXPECT_NO_THROW(parse_net_settings(good)) << good;

    nlohmann::json doc = nlohmann::json::parse(read_file(std::filesystem::path(SORTIE_ASSETS_DIR) / "net.json"));
    doc["token"]["picks"][3]["digit"] = 6;
    EXPECT_THROW(parse_net_settings(doc.dump()), std::runtime_error);
    doc["token"]["picks"][3]["digit"] = 9.5;
    EXPECT_THROW(parse_net_settings(doc.dump()), std::runtime_error);
    doc["token"]["picks"][3]["digit"] = 9;
    // A shift so large the token builder's sum would overflow.
    doc["token"]["picks"][3]["shift"] = 2147483647;
    EXPECT_THROW(parse_net_settings(doc.dump()), std::runtime_error);
    doc["token"]["picks"][3]["shift"] = -1;
    EXPECT_THROW(parse_net_settings(doc.dump()), std::runtime_error);
    doc["token"]["picks"][3]["shift"] = kMaxShift;
    EXPECT_NO_THROW(parse_net_settings(doc.dump()));
    doc["token"]["picks"][3]["from"] = "clock";
    EXPECT_THROW(parse_net_settings(doc.dump()), std::runtime_error);
}
