// The game server over real HTTP, on SQLite and on PostgreSQL: every
// operation's main path, the refusals, and a database that survives a restart.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "server/admin.hpp"
#include "server/text_rules.hpp"
#include "server_fixture.hpp"

using namespace sortie::test;
using nlohmann::json;

namespace {

// Runs the operations of the game server against a live in-process server, once per storage
// backend. GoogleTest builds a fresh fixture object for each test, so a test starts with its own
// TestServer and its own new database. The helpers build on one another: based_player registers a
// device and then uploads a base, and account reads back what was stored, signed as the owning
// device. Tests send requests through s(), look at status and envelope, and then read the state
// again through a second operation. Time moves for the server when a test calls advance_clock.
class Server : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { start({}); }

    // Called by SetUp with default options, and again by a test that needs other limits. The old
    // server is destroyed before the new one is built, so the two never run side by side.
    // GTEST_SKIP merely returns from this function; it is the call made within SetUp that keeps
    // the test body from running when no PostgreSQL cluster can be had.
    void start(sortie::server::OperationsOptions options) {
        srv_.reset();
        srv_ = std::make_unique<TestServer>(GetParam(), std::move(options));
        if (!srv_->available()) GTEST_SKIP() << "PostgreSQL server binaries are not installed";
    }

    TestServer& s() { return *srv_; }

    // A named player with a stored base.
    std::int64_t based_player(const std::string& device, const std::string& name) {
        const std::int64_t id = s().register_player(device, name);
        auto r = s().upload_base(device, id, kGoodBase);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns an id. The upload uses the default 10000
        // coins, of which 3600 remain after the base's price of 6400.
        EXPECT_EQ(r.status, 200) << r.body;
        return id;
    }

    // Must be signed by the device that owns the id, since another device gets 403 and the call
    // then records a failure. An empty list comes back as a JSON null, so a field compared by the
    // caller does not match and the test fails there.
    json account(const std::string& device, std::int64_t id) {
        auto rows = s().call("/GetDataByUserId", Pairs{{"UserId", std::to_string(id)}} + signing(device), "resGetData");
        return rows.empty() ? json() : rows[0];
    }

    std::unique_ptr<TestServer> srv_;
};

// Each TEST_P below runs twice, and backend_name supplies the suffix, giving names such as
// On/Server.EverythingSurvivesARestart/SQLite that a test filter can pick out.
INSTANTIATE_TEST_SUITE_P(On, Server, testing::Values(Backend::sqlite, Backend::postgres), backend_name);

// Tells an answer the game would parse as a reply from a refusal. Parsing is done without
// exceptions: text that is not JSON gives a discarded value, which is not an object, so the result
// is false. Any JSON object counts, whatever its key.
bool is_envelope(const std::string& body) {
    auto doc = json::parse(body, nullptr, false);
    return doc.is_object();
}

TEST_P(Server, RegistrationGivesOneIdPerDeviceAndGetDataFindsIt) {
    auto first = s().call("/InsertDataAuto", {{"Device_ID", "dev-alpha-0001"}}, "resInsertDataAuto");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(first[0]["Return"].is_number_integer());
    const std::int64_t id = first[0]["Return"];
    // Never a value the game reads as "no id".
    EXPECT_GT(id, 2);
    // Registration is repeatable: the same device gets the id it already has, so a client that
    // lost the first answer can simply ask again.
    auto again = s().call("/InsertDataAuto", {{"Device_ID", "dev-alpha-0001"}}, "resInsertDataAuto");
    EXPECT_EQ(again[0]["Return"], id);
    auto other = s().call("/InsertDataAuto", {{"Device_ID", "dev-beta-0002"}}, "resInsertDataAuto");
    EXPECT_NE(other[0]["Return"], id);

    // No user id is sent here; the account is found from the signed device alone. The name is
    // still empty, because registration only creates the account.
    auto rows = s().call("/GetData", signing("dev-alpha-0001"), "resGetData");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["UserId"], id);
    EXPECT_EQ(rows[0]["Name"], "");
    for (const char* k : {"Coins", "Score", "Stars", "JetID"}) EXPECT_TRUE(rows[0][k].is_number()) << k;

    // A correctly signed device that has no account is not an error: call expects status 200, and
    // the list under the key is empty.
    EXPECT_TRUE(s().call("/GetData", signing("dev-unknown-9"), "resGetData").empty());
}

// The statuses follow a pattern: 400 for a request with an absent or repeated parameter, 401 for a
// signature or time stamp that does not hold, and 403 for a valid signature used on an account of
// another device. Each row is built to fail in one respect, so a wrong status points at the check
// that changed.
TEST_P(Server, SignedRequestsAreRefusedWhenForgedStaleOrForAnotherDevice) {
    const std::int64_t mine = s().register_player("dev-owner-001", "Owner");
    s().register_player("dev-thief-002", "Thief");
    const std::string id = std::to_string(mine);
    const std::int64_t now = unix_now();

    struct Case {
        const char* what;
        std::string path;
        Pairs params;
        int status;
    };
    Pairs forged = signing("dev-owner-001");
    // signing returns Device_ID, TimeStamp and Token in that order, so index 2 is the token.
    // Swapping its first character for A, or for B when it already is A, makes sure the token
    // really differs.
    forged[2].second[0] = forged[2].second[0] == 'A' ? 'B' : 'A';
    Pairs token_of_other_second = signing("dev-owner-001", now);
    // The token still belongs to now while the stamp says one second later, which shows that the
    // token covers the time and cannot be carried over to another stamp.
    token_of_other_second[1].second = std::to_string(now + 1);
    const Case refused[] = {
        {"forged token", "/GetData", forged, 401},
        {"token of another second", "/GetData", token_of_other_second, 401},
        {"13 hours behind", "/GetData", signing("dev-owner-001", now - 13 * 3600), 401},
        {"15 hours ahead", "/GetData", signing("dev-owner-001", now + 15 * 3600), 401},
        {"no token", "/GetData", {{"Device_ID", "dev-owner-001"}, {"TimeStamp", std::to_string(now)}}, 400},
        {"another device's user id", "/GetDataByUserId", Pairs{{"UserId", id}} + signing("dev-thief-002"), 403},
        {"another device's stats", "/UpdateData",
         Pairs{{"Coins", "99999"}, {"JetID", "1"}, {"Score", "1"}, {"AvatarID", "1"}, {"Level", "1"},
               {"Minutes", "1"}, {"Stars", "1"}} + signing("dev-thief-002") + Pairs{{"UserId", id}},
         403},
        {"another device's rename", "/UpdateName",
         Pairs{{"Name", "Stolen"}} + signing("dev-thief-002") + Pairs{{"UserId", id}}, 403},
        {"another device's daily gift", "/getDailyGift", Pairs{{"UserId", id}} + signing("dev-thief-002"), 403},
        {"unsigned daily gift", "/DailyGift", {{"UserId", id}}, 400},
        {"short revenge list", "/SixLastRivalWinner", {{"UserIdDefender", id}}, 400},
        {"parameter twice", "/GetData", signing("dev-owner-001") + Pairs{{"Device_ID", "dev-thief-002"}}, 400},
    };
    for (const Case& c : refused) {
        auto r = s().get(c.path, c.params);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        EXPECT_FALSE(is_envelope(r.body)) << c.what;
    }
    // The window is the world's time zones wide.
    for (std::int64_t stamp : {now + 13 * 3600 + 3500, now - 11 * 3600 - 3500})
        EXPECT_EQ(s().get("/GetData", signing("dev-owner-001", stamp)).status, 200);
    // The refused requests included a rename to "Stolen" signed by the other device. Reading the
    // name afterwards shows that the refusal came before the write and not just in the status. The
    // two accepted stamps above lie 100 seconds inside 14 hours ahead and 12 hours behind (50300
    // and 43100 seconds), which leaves room for the real time that passes while the test runs.
    EXPECT_EQ(account("dev-owner-001", mine)["Name"], "Owner");
}

// Answers read right after each kind of write show that write, however
// often the account was read before it.
TEST_P(Server, EveryWriteShowsInTheNextAnswer) {
    const std::int64_t me = based_player("dev-fresh-me01", "Fresh");
    const std::int64_t rival = based_player("dev-fresh-rv02", "Rival");
    const std::string id = std::to_string(me);
    auto login = [&] { return s().call("/GetData", signing("dev-fresh-me01"), "resGetData").at(0); };
    auto row = [&] { return account("dev-fresh-me01", me); };
    // Both lookups are answered several times before the first write. If an answer were kept and
    // not renewed, the checks below would still see the old figures.
    for (int i = 0; i < 3; ++i) login(), row();

    s().call("/UpdateData", Pairs{{"Coins", "77"}, {"JetID", "2"}, {"Score", "31"}, {"AvatarID", "5"}, {"Level", "2"},
                                  {"Minutes", "3"}, {"Stars", "9"}} + signing("dev-fresh-me01") + Pairs{{"UserId", id}},
             "resUpdateData");
    EXPECT_EQ(login()["Coins"], 77);
    EXPECT_EQ(row()["Score"], 31);

    EXPECT_EQ(s().upload_base("dev-fresh-me01", me, kGoodBase, "9000").status, 200);
    // The coins sent with the upload replace the 77 stored a moment ago, and the price of the base
    // is then taken off: 9000 - 6400 = 2600.
    EXPECT_EQ(login()["Coins"], 9000 - kGoodBasePrice);
    EXPECT_EQ(row()["CityInfo"], kGoodBase);

    EXPECT_EQ(s().call("/UpdateName", Pairs{{"Name", "Renamed"}} + signing("dev-fresh-me01") + Pairs{{"UserId", id}},
                       "resUpdateName").at(0)["Return"], 1);
    EXPECT_EQ(login()["Name"], "Renamed");

    const std::string war = s().call("/StartWar", Pairs{{"UserIdAttacker", id}, {"UserIdDefender", std::to_string(rival)}} +
                                                      signing("dev-fresh-me01"), "resStartWar").at(0)["War_ID"];
    // The server's clock stands still between calls, so without this step the war would begin and
    // end in the same second.
    s().advance_clock(60);
    EXPECT_EQ(s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", id}, {"UserIdDefender", std::to_string(rival)},
                                      {"stateWinLose", "1"}, {"EmotionID", "3"}} + signing("dev-fresh-me01")).status, 200);
    EXPECT_EQ(row()["CourageMedal"], 1);
}

TEST_P(Server, UpdateDataStoresClampedFiguresAndAnswersZeroOnlyForNoAccount) {
    const std::int64_t id = s().register_player("dev-stats-001", "Stats");
    // The account id is a parameter of its own, while the signature stays that of dev-stats-001.
    // This lets the same helper address the own account and an id that does not exist.
    auto send = [&](const Pairs& figures, std::int64_t uid) {
        return s().call("/UpdateData", figures + signing("dev-stats-001") + Pairs{{"UserId", std::to_string(uid)}},
                        "resUpdateData");
    };
    // Figures out of range are brought to a limit instead of being refused: JetID 42 is stored as
    // 10, the 14-digit score as 1000000000, and Stars 12.5 loses its fraction and becomes 12.
    // Coins are the exception below zero, as -500 stays as sent.
    auto r = send({{"Coins", "-500"}, {"JetID", "42"}, {"Score", "99999999999999"}, {"AvatarID", "-3"},
                   {"Level", "42"}, {"Minutes", "7"}, {"Stars", "12.5"}}, id);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["Return"], 1);
    auto row = s().call("/GetData", signing("dev-stats-001"), "resGetData").at(0);
    EXPECT_EQ(row["Coins"], -500);  // a debt the game may hold is kept
    EXPECT_EQ(row["JetID"], 10);
    EXPECT_EQ(row["Score"], 1000000000);
    EXPECT_EQ(row["Stars"], 12);

    // Return 0 inside a normal envelope means that no such account exists. That differs from an id
    // owned by another device, which is refused with 403 in the signing test above.
    auto gone = send({{"Coins", "1"}, {"JetID", "1"}, {"Score", "1"}, {"AvatarID", "1"}, {"Level", "1"},
                      {"Minutes", "1"}, {"Stars", "1"}}, 999999999);
    EXPECT_EQ(gone.at(0)["Return"], 0);
    // Clamping applies to numbers written in plain digits. Exponent notation such as 1e9 is not
    // accepted as a number, and the one bad figure refuses the whole request with 400.
    auto bad = s().get("/UpdateData", Pairs{{"Coins", "1e9"}, {"JetID", "1"}, {"Score", "1"}, {"AvatarID", "1"},
                                            {"Level", "1"}, {"Minutes", "1"}, {"Stars", "1"}} +
                                          signing("dev-stats-001") + Pairs{{"UserId", std::to_string(id)}});
    EXPECT_EQ(bad.status, 400);
}

TEST_P(Server, NamesAreUniqueAndCheckedForTheirCharacters) {
    const std::int64_t a = s().register_player("dev-name-a01", "Falcon");
    const std::int64_t b = s().register_player("dev-name-b02");
    auto rename = [&](const std::string& device, std::int64_t id, const std::string& name) {
        return s().get("/UpdateName", Pairs{{"Name", name}} + signing(device) + Pairs{{"UserId", std::to_string(id)}});
    };
    // Names are compared without regard to case, so "falcon" collides with the "Falcon" of the
    // first account. Two lines further down, an account asking for the name it already holds must
    // not collide with itself.
    EXPECT_EQ(s().rows(rename("dev-name-b02", b, "falcon"), "resUpdateName").at(0)["Return"], 0);  // taken
    EXPECT_EQ(s().rows(rename("dev-name-b02", b, "Hawk_2-x"), "resUpdateName").at(0)["Return"], 1);
    EXPECT_EQ(s().rows(rename("dev-name-a01", a, "Falcon"), "resUpdateName").at(0)["Return"], 1);  // own name
    EXPECT_EQ(account("dev-name-b02", b)["Name"], "Hawk_2-x");

    // Names no account may hold get the game's "taken", which it shows and
    // asks for another; they never reach storage.
    for (const std::string bad : {"Robert'); DROP TABLE accounts;--", "<b>x</b>", "a\"b", "", "   ",
                                  "SixteenCharsLong", "x;y", " lead", "<>", "Ace>"}) {
        // rows also checks for status 200, so a bad name is an ordinary answer with Return 0 and
        // not an HTTP error. The list covers the limits too: "SixteenCharsLong" has 16 characters
        // and is too long, and " lead" is refused for its leading space instead of being trimmed.
        EXPECT_EQ(s().rows(rename("dev-name-b02", b, bad), "resUpdateName").at(0)["Return"], 0) << bad;
    }
    // Leaving out the Name parameter is a malformed request and gives 400, whereas an empty Name,
    // as in the list above, is merely a name that cannot be had and gives 0.
    EXPECT_EQ(s().get("/UpdateName", signing("dev-name-b02") + Pairs{{"UserId", std::to_string(b)}}).status, 400);
    // The first name arrives through the name backup; it is only taken once.
    auto kept = s().http().post(target("/backup/newupdate.php", {{"type", "set_name=79-119-108-"}, {"dev", "dev-name-a01"}}), "", "");
    // The codes 79-119-108- spell "Owl" in the form register_player sends. That account already
    // has a name, so the page answers "kept" instead of "ok" and the name stays "Falcon".
    EXPECT_EQ(kept.body, "kept");
    EXPECT_EQ(account("dev-name-a01", a)["Name"], "Falcon");
    EXPECT_EQ(account("dev-name-b02", b)["Name"], "Hawk_2-x");  // the table is still there
}

TEST_P(Server, BaseUploadIsValidatedAndItsLevelRecomputed) {
    const std::int64_t id = s().register_player("dev-base-001", "Builder");
    // The coin figure has a fraction on purpose. The server counts whole coins, so 10000.5 becomes
    // 10000, and 3600 are left once the base is paid for.
    auto ok = s().upload_base("dev-base-001", id, kGoodBase, "10000.5");
    ASSERT_EQ(s().rows(ok, "resUpdateCityInfo").at(0)["Return"], 1);
    json row = account("dev-base-001", id);
    EXPECT_EQ(row["CityInfo"], kGoodBase);
    EXPECT_EQ(row["LevelCity"], kGoodBaseLevel);  // not the 999 the upload claimed
    EXPECT_EQ(s().call("/GetData", signing("dev-base-001"), "resGetData").at(0)["Coins"], 10000 - kGoodBasePrice);

    // Each entry breaks one rule of the base text: an item name that is not known, a main building
    // too many, a coordinate that is not a number, text that is not an item at all, and positions
    // beyond the left and right sides. The first four extend a good base, so the part before the
    // addition cannot be the cause of the refusal.
    const std::string refused[] = {
        std::string(kGoodBase) + "obj_airplane:10:10:1:*",
        std::string(kGoodBase) + "M_4:10:900:1.50:*",  // a second main building
        std::string(kGoodBase) + "M_1:nan:900:1.50:*",
        std::string(kGoodBase) + "<script>alert(1)</script>",
        // Main items in the margin past the room's side: they would count
        // here and be gone from the attack at once.
        "M_1:-300:910:1.50:*M_1:-300:910:1.50:*M_5:-300:905:1:*M_7:-300:905:1.50:*M_4:-300:900:1.50:*",
        "M_1:412:910:1.50:*M_1:520:910:1.50:*M_5:700.25:905:1:*M_7:900:905:1.50:*M_4:20300:900:1.50:*",
    };
    for (const std::string& city : refused) {
        auto r = s().upload_base("dev-base-001", id, city);
        EXPECT_EQ(r.status, 400) << city;
        EXPECT_FALSE(is_envelope(r.body));
    }
    // Six refused uploads later the stored text is still the first one, so an upload is taken as a
    // whole or not at all; the valid items at the front of a refused text are not kept.
    EXPECT_EQ(account("dev-base-001", id)["CityInfo"], kGoodBase);
    s().register_player("dev-base-002", "Other");
    EXPECT_EQ(s().upload_base("dev-base-002", id, kGoodBase).status, 403);  // someone else's account
}

TEST_P(Server, RivalsAreOtherPlayersWithABaseAndOnlyTheFieldsTheGameReads) {
    const std::int64_t me = based_player("dev-riv-me01", "Hunter");
    s().register_player("dev-riv-nob2", "Nobase");
    // Asks as "Hunter" each time. The loops below repeat the question five times so that a choice
    // that varies from call to call has several chances to return the wrong player.
    auto find = [&] {
        return s().call("/FindRival", signing("dev-riv-me01") + Pairs{{"UserId", std::to_string(me)}, {"Coins", "500"}},
                        "resFindRival");
    };
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(find().empty());  // only me and a player without a base

    const std::int64_t target_id = based_player("dev-riv-tg03", "Target");
    for (int i = 0; i < 5; ++i) {
        auto rows = find();
        ASSERT_EQ(rows.size(), 1u);
        const json& r = rows[0];
        EXPECT_EQ(r["UserId"], target_id);
        EXPECT_EQ(r["Name"], "Target");
        EXPECT_EQ(r["CityInfo"], kGoodBase);
        EXPECT_GT(r["Reward"].get<std::int64_t>(), 0);
        // A multiple of 6 divides evenly by both 2 and 3: a reward of 60, for example, splits into
        // 30 or 20 without a remainder.
        EXPECT_EQ(r["Reward"].get<std::int64_t>() % 6, 0);  // thirds and halves stay whole coins
        std::set<std::string> keys;
        for (auto& [k, _] : r.items()) keys.insert(k);
        // The comparison is with the exact set of keys, so a field added to the answer fails the
        // test just as a dropped one does. Anything that is private to the rival's account, such
        // as the coins, must not appear here.
        EXPECT_EQ(keys, (std::set<std::string>{"UserId", "Name", "CityInfo", "AvatarID", "Reward", "Minutes",
                                               "DefenseMedal"}));
    }

    // The search by name ignores case as well, so "target" finds "Target". The next two searches
    // follow the rule of FindRival: neither the caller nor a player without a base is found. Text
    // that could not be a name gives 400 here, where a rename answers 0.
    auto by_name = s().call("/FindFriendName", signing("dev-riv-me01") + Pairs{{"Name", "target"}}, "resFindFriend");
    ASSERT_EQ(by_name.size(), 1u);
    EXPECT_EQ(by_name[0]["UserId"], target_id);
    EXPECT_TRUE(s().call("/FindFriendName", signing("dev-riv-me01") + Pairs{{"Name", "Hunter"}}, "resFindFriend").empty());
    EXPECT_TRUE(s().call("/FindFriendName", signing("dev-riv-me01") + Pairs{{"Name", "Nobase"}}, "resFindFriend").empty());
    EXPECT_EQ(s().get("/FindFriendName", signing("dev-riv-me01") + Pairs{{"Name", "x' OR '1'='1"}}).status, 400);

    // The code is read from the target's own account, signed by the target's device, and then used
    // by the other player, which is the way a code passes between friends.
    const std::string code = account("dev-riv-tg03", target_id)["RivalCode"];
    auto by_code = s().call("/FindFriend", signing("dev-riv-me01") + Pairs{{"RivalCode", code}}, "resFindFriend");
    ASSERT_EQ(by_code.size(), 1u);
    EXPECT_EQ(by_code[0]["Name"], "Target");
}

TEST_P(Server, WarsAreBoundToTheirAttackerEndOnceAndFeedRevengeAndMedals) {
    const std::int64_t att = based_player("dev-war-att1", "Attacker");
    const std::int64_t def = based_player("dev-war-def2", "Defender");
    const std::string a = std::to_string(att), d = std::to_string(def);
    auto start = [&] {
        auto rows = s().call("/StartWar", Pairs{{"UserIdAttacker", a}, {"UserIdDefender", d}} + signing("dev-war-att1"),
                             "resStartWar");
        return rows.at(0)["War_ID"].get<std::string>();
    };
    // The signing device and the claimed UserIdAttacker are separate arguments, so a test can let
    // them disagree. The defender stays fixed to d.
    auto end = [&](const std::string& device, const std::string& war, const std::string& attacker,
                   const std::string& state, const std::string& sticker) {
        return s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", attacker}, {"UserIdDefender", d},
                                        {"stateWinLose", state}, {"EmotionID", sticker}} + signing(device));
    };

    // This war is never reported as ended. The next start closes it, and it turns up again as the
    // oldest entry of the revenge list.
    const std::string left = start();
    EXPECT_EQ(left.size(), 32u);
    const std::string won = start();
    EXPECT_NE(won, left);  // each war its own unguessable id
    // A second start ends the first war, lost: one war at a time.
    EXPECT_EQ(end("dev-war-att1", left, a, "0", "0").status, 409);
    // The refusals go from who to what. A device that does not own the claimed id gets 403; a
    // player who owns the id but did not start this war gets 409. A state other than 0 or 1,
    // sticker 20 and a war id of the wrong form get 400, while an id of the right form that
    // matches no war gets 409. None of them may end the war, since the valid report further down
    // must still succeed.
    EXPECT_EQ(end("dev-war-def2", won, a, "1", "5").status, 403);  // the defender's device, posing
    EXPECT_EQ(end("dev-war-def2", won, d, "1", "5").status, 409);  // the defender as attacker
    EXPECT_EQ(end("dev-war-att1", won, a, "2", "5").status, 400);
    EXPECT_EQ(end("dev-war-att1", won, a, "1", "20").status, 400);
    EXPECT_EQ(end("dev-war-att1", "0", a, "1", "5").status, 400);
    EXPECT_EQ(end("dev-war-att1", std::string(32, 'a'), a, "1", "5").status, 409);
    s().advance_clock(60);  // a war is fought
    EXPECT_EQ(s().rows(end("dev-war-att1", won, a, "1", "5"), "resEndWar").at(0)["Return"], 1);
    // The second report claims the opposite result. It is refused, and the medal counts and the
    // revenge list below confirm that the first result stands.
    auto replay = end("dev-war-att1", won, a, "0", "0");
    EXPECT_EQ(replay.status, 409);
    EXPECT_FALSE(is_envelope(replay.body));

    // A loss is reported with sticker 7 and without moving the clock. The sticker is accepted here
    // but shows as 0 in the revenge list.
    const std::string lost = start();
    EXPECT_EQ(end("dev-war-att1", lost, a, "0", "7").status, 200);

    auto revenge = s().call("/SixLastRivalWinner", Pairs{{"UserIdDefender", d}} + signing("dev-war-def2"),
                            "resSixLastRivalWinner");
    // Three attacks were made on the defender: the abandoned one, the one won and the one lost.
    // All of them are listed, including the war that was closed by a second start.
    ASSERT_EQ(revenge.size(), 3u);
    const std::string attacker_code = account("dev-war-att1", att)["RivalCode"];
    // Newest first; a lost attack carries no sticker and shows as held off.
    EXPECT_EQ(revenge[0], (json{{"Name", "Attacker"}, {"EmotionID", 0}, {"stateWinLose", 1}, {"RivalCode", attacker_code}}));
    // stateWinLose is turned round to the defender's side in this list: the win was reported as 1
    // and reads 0 here, while the two lost attacks read 1.
    EXPECT_EQ(revenge[1], (json{{"Name", "Attacker"}, {"EmotionID", 5}, {"stateWinLose", 0}, {"RivalCode", attacker_code}}));
    EXPECT_EQ(revenge[2], (json{{"Name", "Attacker"}, {"EmotionID", 0}, {"stateWinLose", 1}, {"RivalCode", attacker_code}}));
    EXPECT_EQ(s().get("/SixLastRivalWinner", Pairs{{"UserIdDefender", d}} + signing("dev-war-att1")).status, 403);

    // Of three wars one was won, which gives one courage medal. The defender held off two, the
    // abandoned one and the reported one, yet the defence count is 1 and not 2.
    EXPECT_EQ(account("dev-war-att1", att)["CourageMedal"], 1);
    EXPECT_EQ(account("dev-war-def2", def)["DefenseMedal"], 1);

    // A war against oneself and a war against an id that does not exist are both refused with 400.
    // Starting a war in another player's name is a question of ownership and gives 403.
    for (const Pairs& p : {Pairs{{"UserIdAttacker", a}, {"UserIdDefender", a}},
                           Pairs{{"UserIdAttacker", a}, {"UserIdDefender", "999999999"}}})
        EXPECT_EQ(s().get("/StartWar", p + signing("dev-war-att1")).status, 400);
    EXPECT_EQ(s().get("/StartWar", Pairs{{"UserIdAttacker", d}, {"UserIdDefender", a}} + signing("dev-war-att1")).status, 403);
}

TEST_P(Server, RankingsComeInDisplayOrderWithTheCallersLineLast) {
    struct P {
        const char* device;
        const char* name;
        int score;
    };
    // Registered in the order Low, High, Mid, which matches neither the ranking by score nor its
    // reverse, so a list that merely keeps the order of registration cannot pass.
    const P players[] = {{"dev-rank-001", "Low", 10}, {"dev-rank-002", "High", 900}, {"dev-rank-003", "Mid", 500}};
    std::vector<std::int64_t> ids;
    for (const P& p : players) {
        ids.push_back(based_player(p.device, p.name));
        s().call("/UpdateData", Pairs{{"Coins", "1"}, {"JetID", "3"}, {"Score", std::to_string(p.score)},
                                      {"AvatarID", "4"}, {"Level", "3"}, {"Minutes", "2"}, {"Stars", "9"}} +
                                    signing(p.device) + Pairs{{"UserId", std::to_string(ids.back())}},
                 "resUpdateData");
    }
    // "High" wins a war against "Low": a courage medal for High, none for Low's defence.
    auto war = s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(ids[1])}, {"UserIdDefender", std::to_string(ids[0])}} +
                                         signing("dev-rank-002"), "resStartWar");
    s().advance_clock(60);
    s().get("/EndWar", Pairs{{"War_ID", war[0]["War_ID"]}, {"UserIdAttacker", std::to_string(ids[1])},
                             {"UserIdDefender", std::to_string(ids[0])}, {"stateWinLose", "1"}, {"EmotionID", "3"}} +
                           signing("dev-rank-002"));

    // The caller is "Low", last by score. That makes the caller's own line differ clearly from the
    // top of the list.
    auto ask = [&](const char* op) {
        return s().call(op, Pairs{{"UserId", std::to_string(ids[0])}} + signing("dev-rank-001"), "resRanking");
    };
    auto by_score = ask("/Ranking");
    // Three ranked players and the caller's line make four rows. The caller appears twice, once as
    // a ranked row with all its fields and once at the end with just Score, Name and MyRank.
    ASSERT_EQ(by_score.size(), 4u);
    EXPECT_EQ(by_score[0]["Name"], "High");
    EXPECT_EQ(by_score[1]["Name"], "Mid");
    EXPECT_EQ(by_score[2]["Name"], "Low");
    EXPECT_EQ(by_score[0]["JetID"], 3);
    for (const char* k : {"Score", "Minutes", "AvatarID", "DefenseMedal", "CourageMedal"})
        EXPECT_TRUE(by_score[0][k].is_number()) << k;
    EXPECT_EQ(by_score[3], (json{{"Score", 10}, {"Name", "Low"}, {"MyRank", 3}}));

    auto by_courage = ask("/CourageRanking");
    EXPECT_EQ(by_courage[0]["Name"], "High");
    EXPECT_EQ(by_courage[0]["CourageMedal"], 1);
    // High has one medal, while Low and Mid have none. Low registered before Mid and so takes rank
    // 2, although it is third by score.
    EXPECT_EQ(by_courage.back()["MyRank"], 2);  // ties keep registration order
    EXPECT_EQ(ask("/DefenseRanking").size(), 4u);
}

// The answer is written out piece by piece (the kept top, then the caller's
// row), yet it reads as the compact document the game parses: no stray
// comma while nobody is ranked, the same text again from the kept top.
TEST_P(Server, RankingAnswersAreCompactDocumentsWhileNobodyIsRanked) {
    const std::int64_t lone = s().register_player("dev-rank-lone1");
    for (const char* op : {"/Ranking", "/DefenseRanking", "/CourageRanking"})
        for (int ask = 0; ask < 2; ++ask) {
            const auto r = s().get(op, Pairs{{"UserId", std::to_string(lone)}} + signing("dev-rank-lone1"));
            // An account without a name is not listed, so the caller's line stands alone and still
            // carries rank 1. The text is compared character by character, which catches a stray
            // comma or space that a parser might let pass.
            EXPECT_EQ(r.body, R"({"resRanking":[{"MyRank":1,"Name":"","Score":0}]})") << op;
        }
}

TEST_P(Server, RankingAnswersAreCompactDocumentsWithRankedPlayers) {
    const std::int64_t named = s().register_player("dev-rank-named", "Quill");
    for (const char* op : {"/Ranking", "/DefenseRanking", "/CourageRanking"})
        for (int ask = 0; ask < 2; ++ask) {
            const auto r = s().get(op, Pairs{{"UserId", std::to_string(named)}} + signing("dev-rank-named"));
            const auto doc = json::parse(r.body, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << op << ": " << r.body;
            // Writing the parsed document out again gives compact text with keys in sorted order.
            // Equality therefore holds only if the server's hand-assembled answer has the same
            // spacing and key order.
            EXPECT_EQ(r.body, doc.dump()) << op;
            const auto& rows = doc["resRanking"];
            ASSERT_EQ(rows.size(), 2u) << r.body;
            EXPECT_EQ(rows[0]["Name"], "Quill");
            EXPECT_EQ(rows[1], (json{{"MyRank", 1}, {"Name", "Quill"}, {"Score", 0}}));
        }
}

// A caller whose client takes gzip (the game's does) gets a full page
// deflated, and it reads as the very answer a client without it gets.
TEST_P(Server, ARankingTakenAsGzipReadsAsThePlainAnswer) {
    const sortie::server::Statement seed{
        "INSERT INTO accounts (device_id, name, name_key, rival_code, score, defense_medals, courage_medals, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"};
    // The players are written straight to the database, past the server's operations, and before
    // the first ranking is asked for. The test thus does not depend on a kept top noticing rows
    // that no operation announced.
    s().store().db().transact(true, [&](sortie::server::Connection& c) {
        for (int i = 0; i < 120; ++i) {
            const std::string name = "Flyer" + std::to_string(i);
            // name_key has to be the value the server itself derives from the name. The medal
            // counts i % 7 and i % 5 repeat, so the two medal rankings hold many ties, and both
            // answers must order them alike.
            c.execute(seed, {"dev-flyer-" + std::to_string(i), name, sortie::server::name_key(name),
                             "flyer" + std::to_string(i), std::int64_t{1000 + i * 13}, std::int64_t{i % 7},
                             std::int64_t{i % 5}});
        }
    });
    const std::int64_t me = s().register_player("dev-gzip-me01", "Caller");
    const std::int64_t lone = s().register_player("dev-gzip-lone");  // no name: never ranked
    (void)lone;
    for (const char* op : {"/Ranking", "/DefenseRanking", "/CourageRanking"})
        for (int ask = 0; ask < 2; ++ask) {
            // The query is built once, so the two requests carry the same stamp and token and
            // differ only in the coding offered.
            const Pairs q = Pairs{{"UserId", std::to_string(me)}} + signing("dev-gzip-me01");
            const auto plain = s().get(op, q);
            const auto packed = s().get_offering_gzip(op, q);
            EXPECT_EQ(plain.content_encoding, "") << op;
            EXPECT_EQ(packed.content_encoding, "gzip") << op;
            // Vary must be present on the plain answer too. It tells a cache that the same address
            // has two forms; without it, a cached plain or packed page could be handed to a client
            // that asked for the other.
            EXPECT_EQ(plain.vary, "Accept-Encoding") << op;
            EXPECT_EQ(packed.vary, "Accept-Encoding") << op;
            EXPECT_EQ(packed.content_type, plain.content_type) << op;
            EXPECT_EQ(packed.body, plain.body) << op;
            // Of the 120 seeded players the page shows 100, and the caller's line makes 101. The
            // body was already inflated by get_offering_gzip, while sent_bytes keeps the size
            // before that for the comparison below.
            EXPECT_EQ(s().rows(packed, "resRanking").size(), 101u) << op;
            EXPECT_LT(packed.sent_bytes, plain.body.size() / 3) << op;
        }
}

// libcurl set up as the game's HTTP client sets it (every coding it knows
// offered, inflated on arrival) reads the compressed page as the plain one.
TEST_P(Server, TheGamesHttpClientReadsACompressedRankingAsThePlainOne) {
    const sortie::server::Statement seed{
        "INSERT INTO accounts (device_id, name, name_key, rival_code, score, created_at) VALUES (?, ?, ?, ?, ?, 0)"};
    s().store().db().transact(true, [&](sortie::server::Connection& c) {
        for (int i = 0; i < 100; ++i) {
            const std::string name = "Wing" + std::to_string(i);
            c.execute(seed, {"dev-wing-" + std::to_string(i), name, sortie::server::name_key(name),
                             "wing" + std::to_string(i), std::int64_t{500 + i}});
        }
    });
    const std::int64_t me = s().register_player("dev-curl-me01", "Reader");
    const std::string url = "http://127.0.0.1:" + std::to_string(s().port()) +
                            target("/Ranking", Pairs{{"UserId", std::to_string(me)}} + signing("dev-curl-me01"));
    CURL* e = curl_easy_init();
    ASSERT_NE(e, nullptr);
    std::string body;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // The unary plus turns the lambda into a plain function pointer, which is needed because
    // curl_easy_setopt takes variable arguments and would otherwise be passed the lambda object.
    // libcurl may deliver the body in several pieces, hence the append, and it aborts the transfer
    // when the returned count differs from the size it handed over.
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, size * n);
        return size * n;
    });
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(e);
    curl_off_t wire = 0;
    // Counts the bytes received before inflating, so it can be compared with the plain size. It
    // must be read before the handle is cleaned up, and the assertion on rc comes after the
    // cleanup so that a failed transfer still frees the handle.
    curl_easy_getinfo(e, CURLINFO_SIZE_DOWNLOAD_T, &wire);
    curl_easy_cleanup(e);
    ASSERT_EQ(rc, CURLE_OK) << curl_easy_strerror(rc);
    const auto plain = s().get("/Ranking", Pairs{{"UserId", std::to_string(me)}} + signing("dev-curl-me01"));
    EXPECT_EQ(body, plain.body);
    EXPECT_LT(static_cast<std::size_t>(wire), plain.body.size() / 3);
}

// A short ranking gains nothing by compression and goes out as it is, to
// a client that offers gzip too.
TEST_P(Server, AShortRankingGoesOutUncompressed) {
    const std::int64_t named = s().register_player("dev-gzip-short", "Quill");
    const auto r = s().get_offering_gzip("/Ranking", Pairs{{"UserId", std::to_string(named)}} + signing("dev-gzip-short"));
    // The helper offers gzip here as well, so an empty coding means that the server chose not to
    // compress. The page has just one ranked row and the caller's line.
    EXPECT_EQ(r.content_encoding, "");
    const auto rows = s().rows(r, "resRanking");
    ASSERT_EQ(rows.size(), 2u) << r.body;
    EXPECT_EQ(rows[1], (json{{"MyRank", 1}, {"Name", "Quill"}, {"Score", 0}}));
}

// The top of each ranking is kept between requests, yet what a player does
// shows in the very next answer: a score that climbs into a full page from
// below it, one that falls out of it, a new name, a medal won.
TEST_P(Server, ARankingShowsEachChangeOfItsRowsInTheNextAnswer) {
    // A full page of players ahead of the two who play.
    const sortie::server::Statement seed{
        "INSERT INTO accounts (device_id, name, name_key, rival_code, score, created_at) VALUES (?, ?, ?, ?, ?, 0)"};
    s().store().db().transact(true, [&](sortie::server::Connection& c) {
        for (int i = 0; i < 100; ++i) {
            const std::string name = "Ahead" + std::to_string(i);
            // Scores run from 1000 to 1099, so the hundred seeded players fill the page. Climber
            // and Keeper start at 0 and lie below it.
            c.execute(seed, {"dev-ahead-" + std::to_string(i), name, sortie::server::name_key(name),
                             "ahead" + std::to_string(i), std::int64_t{1000 + i}});
        }
    });
    const std::int64_t me = based_player("dev-page-me01", "Climber");
    const std::int64_t rival = based_player("dev-page-rv02", "Keeper");
    auto ask = [&](const char* op) {
        // Compressed first, the form the game gets: it is made anew with the
        // kept top, and says what the plain answer says.
        const auto packed = s().get_offering_gzip(op, Pairs{{"UserId", std::to_string(me)}} + signing("dev-page-me01"));
        EXPECT_EQ(packed.content_encoding, "gzip") << op;
        auto rows = s().call(op, Pairs{{"UserId", std::to_string(me)}} + signing("dev-page-me01"), "resRanking");
        EXPECT_EQ(rows.size(), 101u);
        // Both forms are compared row by row at each stage of the test, so a compressed copy left
        // over from before a change would be noticed.
        EXPECT_EQ(s().rows(packed, "resRanking"), rows) << op;
        return rows;
    };
    auto score = [&](const char* value) {
        s().call("/UpdateData", Pairs{{"Coins", "1"}, {"JetID", "2"}, {"Score", value}, {"AvatarID", "1"}, {"Level", "1"},
                                      {"Minutes", "1"}, {"Stars", "1"}} +
                                    signing("dev-page-me01") + Pairs{{"UserId", std::to_string(me)}},
                 "resUpdateData");
    };
    EXPECT_EQ(ask("/Ranking")[0]["Name"], "Ahead99");

    // 5000 passes the best seeded score of 1099 and lifts the player from outside the page to the
    // first row. This is the case where the changed row was not in the kept top before.
    score("5000");
    auto rows = ask("/Ranking");
    EXPECT_EQ(rows[0]["Name"], "Climber");
    EXPECT_EQ(rows[0]["Score"], 5000);
    EXPECT_EQ(rows[0]["JetID"], 2);

    s().call("/UpdateName", Pairs{{"Name", "Summit"}} + signing("dev-page-me01") + Pairs{{"UserId", std::to_string(me)}},
             "resUpdateName");
    // A rename changes no score and no position, but the name is part of the row, so the kept top
    // has to be renewed for it as well.
    EXPECT_EQ(ask("/Ranking")[0]["Name"], "Summit");

    score("0");
    rows = ask("/Ranking");
    EXPECT_EQ(rows[0]["Name"], "Ahead99");
    // The loop stops at index 99 because row 100 is the caller's own line, which does carry the
    // name "Summit".
    for (int i = 0; i < 100; ++i) EXPECT_NE(rows[i]["Name"], "Summit") << i;

    // Nobody has a medal yet, so the page consists of ties at 0 and the first row shows 0. A
    // single medal is then enough to bring the player to the top.
    EXPECT_EQ(ask("/CourageRanking")[0]["CourageMedal"], 0);
    auto war = s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(me)}, {"UserIdDefender", std::to_string(rival)}} +
                                         signing("dev-page-me01"), "resStartWar");
    s().advance_clock(60);
    s().get("/EndWar", Pairs{{"War_ID", war.at(0)["War_ID"]}, {"UserIdAttacker", std::to_string(me)},
                             {"UserIdDefender", std::to_string(rival)}, {"stateWinLose", "1"}, {"EmotionID", "3"}} +
                           signing("dev-page-me01"));
    rows = ask("/CourageRanking");
    EXPECT_EQ(rows[0]["Name"], "Summit");
    EXPECT_EQ(rows[0]["CourageMedal"], 1);
}

TEST_P(Server, DailyGiftOncePerDayAndGiftCodesOncePerPlayer) {
    const std::int64_t a = s().register_player("dev-gift-a01", "Ann");
    const std::int64_t b = s().register_player("dev-gift-b02", "Bob");
    const std::int64_t c = s().register_player("dev-gift-c03", "Cid");
    // The reply key is passed in because it differs between the two operations. /DailyGift only
    // says whether a gift is waiting and /getDailyGift takes it: the first check answers 1 and
    // leaves the gift in place, and after the taking both answer 0. The clock stands still, so the
    // day cannot change halfway.
    auto daily = [&](const char* op, const char* key) {
        return s().call(op, Pairs{{"UserId", std::to_string(a)}} + signing("dev-gift-a01"), key).at(0)["Return"];
    };
    EXPECT_EQ(daily("/DailyGift", "resDailyGift"), 1);
    EXPECT_EQ(daily("/getDailyGift", "resgetDailyGift"), 1);
    EXPECT_EQ(daily("/DailyGift", "resDailyGift"), 0);
    // A retry (its first answer lost) gets no second spin.
    EXPECT_EQ(daily("/getDailyGift", "resgetDailyGift"), 0);
    EXPECT_EQ(daily("/DailyGift", "resDailyGift"), 0);

    std::ostringstream out, err;
    // The arguments are the code, its coins and the number of players who may use it. Success is a
    // return value of 0; the amounts tried next, 2 among them, must be refused with another value.
    ASSERT_EQ(sortie::server::run_admin_command(s().store(), {"add-gift-code", "SPRING-24", "750", "2"}, out, err), 0);
    for (const char* coins : {"2", "0", "-4", "x"})
        EXPECT_NE(sortie::server::run_admin_command(s().store(), {"add-gift-code", "BAD", coins, "1"}, out, err), 0);
    EXPECT_NE(sortie::server::run_admin_command(s().store(), {"add-gift-code", "a'b", "10", "1"}, out, err), 0);

    auto redeem = [&](const std::string& device, std::int64_t id, const std::string& code) {
        return s().get("/gift", Pairs{{"UserId", std::to_string(id)}, {"GiftCode", code}} + signing(device));
    };
    auto ret = [&](const HttpResponse& r) { return s().rows(r, "resGift").at(0)["Return"].get<std::int64_t>(); };
    // Two uses are available. Ann takes one, her second try gives 0 without using up the other,
    // Bob takes it, and nothing is left for Cid. If a repeated try were counted, Bob would come
    // away empty-handed.
    EXPECT_EQ(ret(redeem("dev-gift-a01", a, "SPRING-24")), 750);
    EXPECT_EQ(ret(redeem("dev-gift-a01", a, "SPRING-24")), 0);  // used by this player
    EXPECT_EQ(ret(redeem("dev-gift-b02", b, "SPRING-24")), 750);
    EXPECT_EQ(ret(redeem("dev-gift-c03", c, "SPRING-24")), 0);  // its two uses are gone
    EXPECT_EQ(ret(redeem("dev-gift-c03", c, "WINTER")), 0);
    EXPECT_EQ(ret(redeem("dev-gift-c03", c, "")), 0);
    // A code that cannot exist is a wrong code; stray spaces at its ends are
    // what a typist leaves.
    EXPECT_EQ(ret(redeem("dev-gift-c03", c, "x' OR 1=1 --")), 0);
    EXPECT_EQ(ret(redeem("dev-gift-c03", c, "<img src=x>")), 0);
    EXPECT_EQ(ret(redeem("dev-gift-c03", c, "WIN TER")), 0);
    ASSERT_EQ(sortie::server::run_admin_command(s().store(), {"add-gift-code", "AUTUMN", "300", "5"}, out, err), 0);
    EXPECT_EQ(ret(redeem("dev-gift-c03", c, " AUTUMN ")), 300);
    // As with names, an absent parameter is a malformed request with status 400, while an empty
    // code is just a wrong code and gives 0.
    EXPECT_EQ(s().get("/gift", Pairs{{"UserId", std::to_string(c)}} + signing("dev-gift-c03")).status, 400);
}

TEST_P(Server, AdjustmentsReachANamedAccountOnceEach) {
    const std::int64_t id = s().register_player("dev-adj-0001", "Adjusted");
    const std::int64_t unnamed = s().register_player("dev-adj-0002");
    std::ostringstream out, err;
    // Puts an order in through the same admin command an operator uses. The ASSERT leaves only
    // this lambda, so the test goes on after a failure, and the message shows what the command
    // wrote to err.
    auto order = [&](std::vector<std::string> words) {
        words.insert(words.begin(), "adjust");
        ASSERT_EQ(sortie::server::run_admin_command(s().store(), words, out, err), 0) << err.str();
    };
    // With no order waiting, HackerCoin reads 1. The four orders that follow for this account are
    // handed out one at a time, in the order they were given.
    EXPECT_EQ(account("dev-adj-0001", id)["HackerCoin"], 1);
    order({std::to_string(id), "credit", "250"});
    order({std::to_string(id), "debit", "40"});
    order({std::to_string(id), "restore"});
    order({std::to_string(id), "reset-all"});
    order({std::to_string(unnamed), "credit", "10"});

    // The game applies each order and reports its figures with the order's
    // code; the next order goes out after that.
    auto applied = [&](const json& row, std::int64_t coins) {
        // An order is confirmed by sending back its code. A credit, a debit or a full reset is
        // named by its HackerCoin value; a restore leaves HackerCoin at 1, the value for no order,
        // so it is recognised by "REST" in nun instead.
        const std::string code = row["nun"] == "REST" ? "REST" : std::to_string(row["HackerCoin"].get<std::int64_t>());
        s().call("/UpdateData", Pairs{{"Coins", std::to_string(coins)}, {"JetID", "0"}, {"Score", "0"},
                                      {"AvatarID", "0"}, {"Level", "0"}, {"Minutes", "0"}, {"Stars", "0"}} +
                                    signing("dev-adj-0001") + Pairs{{"UserId", std::to_string(id)}, {"Applied", code}},
                 "resUpdateData");
        return row;
    };
    // The coins reported are what the game would hold after each order: 250 after the credit, then
    // 250 - 40 = 210 after the debit. A debit arrives as a negative amount in nun.
    const json credit = applied(account("dev-adj-0001", id), 250);
    const json debit = applied(account("dev-adj-0001", id), 210);
    EXPECT_EQ(credit["nun"], 250);
    EXPECT_EQ(debit["nun"], -40);
    // An ordinary order must not draw one of these values as its code. Further down, 1 stands for
    // no order and 777 for the full reset, so a credit with such a code would be taken for
    // something else.
    std::set<std::int64_t> reserved{1, 555, 666, 777, 999};
    for (const json& r : {credit, debit}) {
        EXPECT_EQ(reserved.count(r["HackerCoin"].get<std::int64_t>()), 0u);
    }
    EXPECT_NE(credit["HackerCoin"], debit["HackerCoin"]);  // each order its own code
    const json restore = applied(account("dev-adj-0001", id), 210);
    EXPECT_EQ(restore["nun"], "REST");
    EXPECT_EQ(restore["HackerCoin"], 1);
    EXPECT_EQ(applied(account("dev-adj-0001", id), 0)["HackerCoin"], 777);
    const json after = account("dev-adj-0001", id);
    EXPECT_EQ(after["HackerCoin"], 1);  // a full reset is not repeated
    EXPECT_EQ(after["nun"], 0);

    // The 10 coins ordered for this account are still waiting. The row shows the value for no
    // order, because the account was registered without a name.
    EXPECT_EQ(account("dev-adj-0002", unnamed)["HackerCoin"], 1);  // kept until it has a name
    EXPECT_NE(sortie::server::run_admin_command(s().store(), {"adjust", "424242", "credit", "5"}, out, err), 0);
}

TEST_P(Server, SecondaryPagesAndOperatorSettings) {
    // These pages are plain GET requests without a signature or an envelope, and their bodies are
    // compared as raw text.
    auto page = [&](const std::string& p) { return s().http().get(p); };
    auto t = page("/datatime.php");
    EXPECT_EQ(t.status, 200);
    EXPECT_FALSE(t.body.empty());
    EXPECT_NE(t.body, "IOException");
    EXPECT_EQ(page("/version_gog.php").body, "112");
    EXPECT_EQ(page("/userid.php").body, "on");

    std::ostringstream out, err;
    ASSERT_EQ(sortie::server::run_admin_command(s().store(), {"set-version", "113"}, out, err), 0);
    ASSERT_EQ(sortie::server::run_admin_command(s().store(), {"set-switch", "off"}, out, err), 0);
    EXPECT_NE(sortie::server::run_admin_command(s().store(), {"set-switch", "Off"}, out, err), 0);
    // The new values are served by the running server without a restart. The switch takes the
    // exact word, so the refused "Off" leaves it at "off".
    EXPECT_EQ(page("/version_gog.php").body, "113");
    EXPECT_EQ(page("/userid.php").body, "off");

    // The developer upload pages are not served.
    for (const char* p : {"/upload.php", "/map/upload.php"}) EXPECT_EQ(s().http().post(p, "x", "text/plain").status, 404);
    // /GetData exists but is not offered for POST, which gives 405, whereas the unknown paths
    // above give 404.
    EXPECT_EQ(s().http().post("/GetData", "", "").status, 405);

    ASSERT_EQ(sortie::server::run_admin_command(s().store(), {"list-accounts"}, out, err), 0);
}

TEST_P(Server, NewAccountsAreLimitedPerAddress) {
    sortie::server::OperationsOptions limited;
    limited.registrations_per_minute = 3;
    // Replaces the server made by SetUp. The clock of the new one stands still too, so the minute
    // never runs out during the test, and all requests come from the same loopback address and
    // share one allowance.
    start(limited);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s().get("/InsertDataAuto", {{"Device_ID", "dev-lim-" + std::to_string(i)}}).status, 200);
    auto refused = s().get("/InsertDataAuto", {{"Device_ID", "dev-lim-9"}});
    EXPECT_EQ(refused.status, 429);
    EXPECT_FALSE(is_envelope(refused.body));
    // A device already registered still gets its id back.
    EXPECT_EQ(s().get("/InsertDataAuto", {{"Device_ID", "dev-lim-1"}}).status, 200);
    // The allowance is used up at this point, yet a malformed device id gives 400 and not 429, so
    // its form is judged first.
    EXPECT_EQ(s().get("/InsertDataAuto", {{"Device_ID", "bad device!"}}).status, 400);
}

TEST_P(Server, EverythingSurvivesARestart) {
    const std::int64_t att = based_player("dev-keep-att", "Keeper");
    const std::int64_t def = based_player("dev-keep-def", "Kept");
    auto war = s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(att)}, {"UserIdDefender", std::to_string(def)}} +
                                         signing("dev-keep-att"), "resStartWar")[0]["War_ID"].get<std::string>();
    // Kept as a lambda because the same report is sent twice, before the restart, where it counts,
    // and after it, where it must be refused. Each call signs anew with the current time.
    auto end_war = [&] {
        return s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", std::to_string(att)},
                                        {"UserIdDefender", std::to_string(def)}, {"stateWinLose", "1"}, {"EmotionID", "9"}} +
                                      signing("dev-keep-att"));
    };
    s().advance_clock(60);
    ASSERT_EQ(end_war().status, 200);
    std::ostringstream out, err;
    sortie::server::run_admin_command(s().store(), {"add-gift-code", "KEEP", "100", "5"}, out, err);
    sortie::server::run_admin_command(s().store(), {"set-switch", "off"}, out, err);
    sortie::server::run_admin_command(s().store(), {"adjust", std::to_string(def), "credit", "77"}, out, err);
    s().get("/gift", Pairs{{"UserId", std::to_string(att)}, {"GiftCode", "KEEP"}} + signing("dev-keep-att"));
    s().get("/getDailyGift", Pairs{{"UserId", std::to_string(att)}} + signing("dev-keep-att"));

    // Only the game server is rebuilt. The database and the options are kept, including the clock
    // with the minute it was moved, so the server comes back on the same day and the daily gift
    // must still count as taken.
    s().restart();

    EXPECT_EQ(s().call("/InsertDataAuto", {{"Device_ID", "dev-keep-att"}}, "resInsertDataAuto")[0]["Return"], att);
    const json row = account("dev-keep-att", att);
    EXPECT_EQ(row["Name"], "Keeper");
    EXPECT_EQ(row["CityInfo"], kGoodBase);
    EXPECT_EQ(row["CourageMedal"], 1);
    EXPECT_EQ(end_war().status, 409);  // still ended
    EXPECT_EQ(s().call("/SixLastRivalWinner", Pairs{{"UserIdDefender", std::to_string(def)}} + signing("dev-keep-def"),
                       "resSixLastRivalWinner").size(), 1u);
    // Four of the code's five uses are left, so the 0 can only mean that the server remembers this
    // player's use of it.
    EXPECT_EQ(s().call("/gift", Pairs{{"UserId", std::to_string(att)}, {"GiftCode", "KEEP"}} + signing("dev-keep-att"),
                       "resGift")[0]["Return"], 0);
    EXPECT_EQ(s().call("/DailyGift", Pairs{{"UserId", std::to_string(att)}} + signing("dev-keep-att"), "resDailyGift")[0]["Return"], 0);
    EXPECT_EQ(s().http().get("/userid.php").body, "off");
    // The credit was never confirmed with Applied, so it is still waiting and is handed out after
    // the restart.
    EXPECT_EQ(account("dev-keep-def", def)["nun"], 77);
    // New accounts go on from where the ids stopped.
    EXPECT_GT(s().register_player("dev-keep-new"), def);
}

// The test tools sign their requests with the binary's token command.
TEST(OperatorCommands, TokenCommandPrintsTheSharedVector) {
    // Runs the built server program itself, with a device and a fixed time stamp as arguments.
    // With both fixed, the token printed has to be the same on each run.
    const std::string cmd = std::string(SORTIE_SERVER_BINARY) + " token a1b2c3d4e5f60789 1718283746";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[128] = {};
    ASSERT_NE(fgets(buf, sizeof buf, p), nullptr);
    EXPECT_EQ(pclose(p), 0);
    // fgets keeps the line end, so the comparison also covers the newline. The exit status is
    // checked through pclose, since output alone would not show a command that printed its token
    // and then failed.
    EXPECT_EQ(std::string(buf), "WdP3c40H14M4e4d25092\n");
}

// The PostgreSQL cluster is shared by the tests, each of which gets its own database in it. It is
// therefore stopped once, after the last test, and not by the fixture.
class PgEnvironment : public testing::Environment {
public:
    void TearDown() override { PgCluster::stop_shared(); }
};
// Initialising this variable registers the environment before main runs the tests. GoogleTest
// takes ownership of the object and deletes it, so nothing here may do so.
const auto* const kPgEnvironment = testing::AddGlobalTestEnvironment(new PgEnvironment);

}  // namespace
