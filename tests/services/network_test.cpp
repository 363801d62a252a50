/*
 * Checks both sources of network state and name lookup: FakeNetwork, which answers from what a
 * test sets, and SystemNetwork, which asks the real machine. The fake's steps share one object, so
 * the state and addresses set early decide the later answers and the final call count. The real
 * one is held to answers that need no outside server.
 */
#include <gtest/gtest.h>

#include "engine/network.hpp"

using namespace sortie;
using namespace std::chrono_literals;

TEST(FakeNetwork, AnswersWhatItIsTold) {
    FakeNetwork net;
    EXPECT_TRUE(net.connected());
    EXPECT_NE(net.resolve("probe.example").find('.'), std::string::npos);
    net.set_address("probe.example", "10.1.2.3");
    EXPECT_EQ(net.resolve("probe.example"), "10.1.2.3");
    net.set_address("v6.example", "::1");
    EXPECT_EQ(net.resolve("v6.example"), "::1");
    net.set_online(false);
    EXPECT_FALSE(net.connected());
    EXPECT_EQ(net.resolve("probe.example"), "");
    net.set_online(true);
    net.set_connected(false);  // a resolver answer without an interface, if a test wants it
    EXPECT_EQ(net.resolve("probe.example"), "10.1.2.3");
    // Five lookups were made above; the one that answered "" while offline counts as well.
    EXPECT_EQ(net.resolve_calls(), 5);
}

// Loopback answers even on a machine with no interface up: the game server
// may live there.
TEST(SystemNetwork, ResolvesLiteralsAndLocalhost) {
    SystemNetwork net;
    EXPECT_EQ(net.resolve("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(net.resolve("localhost"), "127.0.0.1");
    EXPECT_EQ(net.resolve(""), "");
    // The .invalid top-level domain is reserved, so this name has no address; a failed lookup
    // gives an empty string.
    EXPECT_EQ(net.resolve("no-such-host.invalid"), "");
}

TEST(SystemNetwork, AnswerIsCachedBriefly) {
    SystemNetwork::Options o;
    o.cache_ttl = 60s;
    SystemNetwork net(o);
    if (!net.connected()) GTEST_SKIP() << "no network interface up on this machine";
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(net.resolve("localhost"), "127.0.0.1");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(net.resolve("localhost"), "127.0.0.1");
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
}
