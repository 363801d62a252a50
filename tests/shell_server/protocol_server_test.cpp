// Every operation of the protocol table as the game builds and sends it,
// answered by the game server on a loopback port: the two agree on each
// route, method, parameter and envelope.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.hpp"
#include "engine/game.hpp"
#include "engine/http.hpp"
#include "net/protocol.hpp"
#include "services/temp_dir.hpp"
#include "shell/server_request.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

// A real game server and a game with the real HTTP client run side by side, and one test sends a
// call for each row of the operation table through `exchange`, which waits for the reply with the
// matching id. The call list pairs each operation name with a function that makes its parameters,
// and the player id and war id taken from early replies feed later calls, so the order of the list
// matters. At the end the server's store is read directly to confirm what the calls left behind.
constexpr const char* kDevice = "7c1e0b5d9a3f42e8b6d0";
constexpr const char* kRivalDevice = "0d9e8f7a6b5c4d3e2f1a";
// Eight records, each closed by `*`, in two literals that join into one string. The rival gets
// this base straight through the store, and the player uploads the same one with UpdateCityInfo.
constexpr const char* kBase = "M_1:412:910:1.50:*M_1:520:910:1.50:*M_5:700.25:905:1:*M_7:900:905:1.50:*"
                              "M_4:1200:900:1.50:*N_3:1400:902:-1:*B_4:1500:910:1:*F_2:1600:880:-1:*";

// Ids are 64-bit integers but travel as a Value made from a double, which holds whole numbers
// exactly up to 2^53.
Value n(std::int64_t v) { return Value(static_cast<double>(v)); }

class ProtocolAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        // The server comes first because starting it redirects the network settings, so they
        // already name its port when the game is built.
        server_ = start_local_server(dir_.path());
        Services sv = Services::for_tests(dir_.path() / "save");
        // Replaces the test client with one that really connects. It is not put in lockstep with
        // the frames, because this test steps no frames and collects its replies by wall time.
        sv.http = std::make_unique<CurlHttpClient>();
        sv.clock = std::make_unique<SystemClock>();
        sv.device_id = kDevice;
        game_ = std::make_unique<Game>(std::move(sv));
    }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }

    // Sends one operation the way the game does and waits for its reply.
    HttpReply exchange(const net::Operation& op, const std::vector<Param>& values) {
        const int id = op.site == net::Site::Pages ? send_page(*game_, op.name, values)
                                                   : send_request(*game_, op.name, values);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<HttpReply> replies;
        while (std::chrono::steady_clock::now() < deadline) {
            game_->http().wait(std::chrono::milliseconds(50));
            game_->http().poll(replies);
            for (const HttpReply& r : replies)
                if (r.id == id) return r;
        }
        // A fatal ASSERT can't be used in a function that returns a value, so the timeout is
        // recorded here and an empty reply goes back to the caller.
        ADD_FAILURE() << "no reply to " << op.name;
        return {};
    }

    // Declared first and so destroyed last, after the server and the game that were given paths
    // inside it.
    TempDir dir_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<Game> game_;
};

TEST_F(ProtocolAgainstServer, EveryOperationTheGameBuildsIsAnsweredInItsEnvelope) {
    // A rival with a base, for the war.
    auto& store = server_->store();
    const std::int64_t rival = *store.register_device(kRivalDevice, true, 0).id;
    store.set_first_name(kRivalDevice, "Rival");
    store.store_base(rival, kBase, 26, 20000);

    std::int64_t me = 0;
    std::string war;
    // In the order a player meets them: registered, named, a base stored,
    // then the rest. Each takes its values from the answers before it.
    using Values = std::function<std::vector<Param>()>;
    // Each entry is a function that reads `me` and `war` by reference when its turn comes. Plain
    // values would be fixed while the list is built, with `me` still 0 and `war` empty.
    const std::vector<std::pair<std::string, Values>> calls = {
        {"InsertDataAuto", [] { return std::vector<Param>{}; }},
        {"backup/newupdate.php",
         [] { return std::vector<Param>{{"type", "set_name=80-105-108-111-116-65-"}, {"dev", kDevice}}; }},
        {"GetData", [] { return std::vector<Param>{}; }},
        {"GetDataByUserId", [&] { return std::vector<Param>{{"UserId", n(me)}}; }},
        {"UpdateData",
         [&] {
             return std::vector<Param>{{"Coins", 5000}, {"JetID", 1},   {"Score", 120}, {"AvatarID", 2},
                                       {"Level", 1},    {"Minutes", 1}, {"Stars", 3},   {"UserId", n(me)}};
         }},
        {"UpdateName", [&] { return std::vector<Param>{{"Name", "PilotB"}, {"UserId", n(me)}}; }},
        {"UpdateCityInfo",
         [&] {
             return std::vector<Param>{{"UserId", n(me)}, {"CityInfo", kBase}, {"LevelCity", 26}, {"Coins", 20000}};
         }},
        {"FindRival", [&] { return std::vector<Param>{{"UserId", n(me)}, {"Coins", 20000}}; }},
        {"FindFriendName", [] { return std::vector<Param>{{"Name", "Rival"}}; }},
        {"FindFriend", [] { return std::vector<Param>{{"RivalCode", "nosuchcode"}}; }},
        {"StartWar", [&] { return std::vector<Param>{{"UserIdAttacker", n(me)}, {"UserIdDefender", n(rival)}}; }},
        {"EndWar",
         [&] {
             return std::vector<Param>{{"War_ID", war},        {"UserIdAttacker", n(me)}, {"UserIdDefender", n(rival)},
                                       {"stateWinLose", 0},    {"EmotionID", 0}};
         }},
        {"SixLastRivalWinner", [&] { return std::vector<Param>{{"UserIdDefender", n(me)}}; }},
        {"Ranking", [&] { return std::vector<Param>{{"UserId", n(me)}}; }},
        {"DefenseRanking", [&] { return std::vector<Param>{{"UserId", n(me)}}; }},
        {"CourageRanking", [&] { return std::vector<Param>{{"UserId", n(me)}}; }},
        {"gift", [&] { return std::vector<Param>{{"UserId", n(me)}, {"GiftCode", "NOSUCHCODE"}}; }},
        {"DailyGift", [&] { return std::vector<Param>{{"UserId", n(me)}}; }},
        {"getDailyGift", [&] { return std::vector<Param>{{"UserId", n(me)}}; }},
        {"datatime.php", [] { return std::vector<Param>{}; }},
        {"version_gog.php", [] { return std::vector<Param>{}; }},
        {"userid.php", [] { return std::vector<Param>{}; }},
    };

    // The calls cover the table, each row once.
    std::multiset<std::string> called, table;
    // Multisets keep repeats, so a row called twice fails just as a new table row without a call
    // does.
    for (const auto& [name, values] : calls) called.insert(name);
    for (const net::Operation& op : net::kOperations) table.insert(std::string(op.name));
    EXPECT_EQ(called, table);

    for (const auto& [name, values] : calls) {
        SCOPED_TRACE(name);
        const net::Operation* op = net::find_operation(name);
        ASSERT_NE(op, nullptr);
        const HttpReply r = exchange(*op, values());
        // A failed ASSERT ends the whole test and not just this round, which suits a chain where
        // later calls need the ids from earlier replies.
        ASSERT_EQ(r.status, 0) << "the exchange failed";
        ASSERT_EQ(r.http_status, 200) << r.body;
        if (op->envelope.empty()) {
            EXPECT_FALSE(r.body.empty());
            // Parsing with exceptions off gives a discarded value for text that isn't JSON, and
            // that is no object either, so plain text passes while an enveloped answer fails.
            EXPECT_FALSE(nlohmann::json::parse(r.body, nullptr, false).is_object()) << "a page answers plain text";
            continue;
        }
        const auto doc = nlohmann::json::parse(r.body, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << r.body;
        ASSERT_EQ(doc.size(), 1u) << r.body;
        ASSERT_TRUE(doc.contains(op->envelope) && doc.at(op->envelope).is_array()) << r.body;
        const auto& rows = doc.at(op->envelope);
        if (name == "InsertDataAuto") me = rows.at(0).at("Return").get<std::int64_t>();
        if (name == "StartWar") war = rows.at(0).at("War_ID").get<std::string>();
        // GetData runs after the name page and before UpdateName, so it must see the first name;
        // the store check after the loop sees the second.
        if (name == "GetData") {
            EXPECT_EQ(rows.at(0).at("Name"), "PilotA");
        }
    }
    EXPECT_GT(me, 0);
    EXPECT_EQ(server_->store().account_by_id(me)->name, "PilotB");
    EXPECT_TRUE(server_->store().account_by_id(me)->has_base);
}

}  // namespace
}  // namespace sortie::test
