// The signed request: its values, the order of the query, the POST body,
// and when a reply counts as answered.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

#include "engine/assets.hpp"
#include "net/request_token.hpp"
#include "net_fixture.hpp"

namespace sortie::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// "k=v&k=v" back into pairs, values decoded.
Pairs split_query(const std::string& q) {
    // Undoes percent-encoding one byte at a time; a letter such as "ü" comes back as its two UTF-8
    // bytes, C3 and BC.
    auto decode = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A "%" needs two characters after it. One closer to the end is copied as it stands.
            if (s[i] == '%' && i + 2 < s.size()) {
                out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
                // Skips the two hex digits; the loop's own step moves past the "%".
                i += 2;
            } else {
                // A "+" stays a plus sign, since a space is expected as %20.
                out.push_back(s[i]);
            }
        }
        return out;
    };
    Pairs out;
    std::size_t start = 0;
    // The bound includes q.size(), so a "&" at the very end still yields a last, empty pair and
    // does not go unnoticed.
    while (start <= q.size()) {
        auto amp = q.find('&', start);
        std::string part = q.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        // The first "=" divides key from value. Splitting comes before decoding, so an encoded "&"
        // or "=" inside a value cannot cut it in two.
        auto eq = part.find('=');
        out.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

// Keeps the order and any repeated key, so a test can compare the exact sequence sent.
std::vector<std::string> keys_of(const Pairs& p) {
    std::vector<std::string> k;
    for (auto& [a, b] : p) k.push_back(a);
    return k;
}

// Read from the shipped settings file, not copied into the test. A missing file or field throws,
// which fails the test that asked for it.
nlohmann::json shipped_test_vector() {
    std::ifstream in(find_data_root(nullptr) / "assets" / "net.json");
    return nlohmann::json::parse(in).at("test_vector");
}

using ServerRequestTest = NetFixture;

// The shared vector signs the same on both sides: the query the game builds
// carries the token that the server's own check computes from the query's
// device and time stamp.
TEST_F(ServerRequestTest, SharedVectorQueryPassesTheServersCheck) {
    const auto v = shipped_test_vector();
    const std::string device = v.at("device_id");
    const std::int64_t stamp = v.at("timestamp");
    // Device and time stamp are passed in, not taken from the fixture, so the token is the same on
    // each run.
    const auto r = build_request(net_settings(g()), "GetData", {}, device, stamp);
    EXPECT_EQ(r.query, "Device_ID=" + device + "&TimeStamp=" + std::to_string(stamp) + "&Token=" +
                           v.at("token").get<std::string>());
    const Pairs q = split_query(r.query);
    // Stops before the indexing below if the query does not have its three parts.
    ASSERT_EQ(q.size(), 3u);
    // The token is computed again from the decoded text of the query, as a receiver would have it,
    // and from the default settings, not the game's.
    EXPECT_EQ(q[2].second, net::request_token_for_text(net::default_net_settings(), q[0].second, q[1].second));
    EXPECT_EQ(r.url, "http://127.0.0.1:8470/GetData?" + r.query);
}

// --config points the game at a server elsewhere, as it points the server;
// a file that cannot be read leaves the shipped address.
TEST_F(ServerRequestTest, TheConfigFileNamesTheServerAddress) {
    const auto file = save_dir().parent_path() / "other_net.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the request reads it.
    std::ofstream(file) << R"({"game_server": {"host": "127.0.0.1", "port": 18999}})";
    g().services().config = file;
    send_request(g(), "GetData", {});
    ASSERT_NE(http().last(), nullptr);
    // rfind with position 0 is a "starts with" test; the rest of the address changes with device
    // and time.
    EXPECT_EQ(http().last()->url.rfind("http://127.0.0.1:18999/GetData?", 0), 0u) << http().last()->url;

    // The address must fall back to the shipped one, not stay on the port read from the earlier
    // file.
    g().services().config = save_dir().parent_path() / "missing.json";
    send_request(g(), "GetData", {});
    EXPECT_EQ(http().last()->url.rfind("http://127.0.0.1:8470/GetData?", 0), 0u) << http().last()->url;
}

TEST_F(ServerRequestTest, UpdateDataGoesInTheOperationsOrderWhateverTheCallersOrder) {
    const auto r = build_request(net_settings(g()), "UpdateData",
                                 {{"UserId", 42}, {"Stars", 17}, {"Minutes", 3}, {"Level", 2}, {"AvatarID", 5},
                                  {"Score", 900}, {"JetID", 2}, {"Coins", 5000}},
                                 "a1b2c3d4e5f60789", 1718283746);
    const Pairs q = split_query(r.query);
    // The order belongs to the operation: first the seven figures, then the three signature
    // values, then the user id, although the caller gave UserId first.
    EXPECT_EQ(keys_of(q), (std::vector<std::string>{"Coins", "JetID", "Score", "AvatarID", "Level", "Minutes",
                                                    "Stars", "Device_ID", "TimeStamp", "Token", "UserId"}));
    EXPECT_EQ(q[0].second, "5000");
    // The same token as in the time stamp test below, which has the same device and stamp but
    // another operation: the values sent do not enter into it.
    EXPECT_EQ(q[9].second, "WdP3c40H14M4e4d25092");
    EXPECT_EQ(q[10].second, "42");
}

// An optional value goes after the signature and the rest, only when given.
TEST_F(ServerRequestTest, TheAcknowledgementGoesLastAndOnlyWhenGiven) {
    const std::vector<Param> figures{{"UserId", 42}, {"Stars", 17}, {"Minutes", 3}, {"Level", 2},
                                     {"AvatarID", 5}, {"Score", 900}, {"JetID", 2}, {"Coins", 5000}};
    auto with = figures;
    with.push_back({"Applied", "1004"});
    const auto plain = build_request(net_settings(g()), "UpdateData", figures, "a1b2c3d4e5f60789", 1718283746);
    const auto acked = build_request(net_settings(g()), "UpdateData", with, "a1b2c3d4e5f60789", 1718283746);
    // The two addresses match up to the added part, token included, so the acknowledgement is not
    // covered by the signature.
    EXPECT_EQ(acked.url, plain.url + "&Applied=1004");
    EXPECT_EQ(keys_of(split_query(acked.query)).back(), "Applied");
}

// The pages hang under the secondary server's address; the name backup is a
// POST with its values in the query and no body.
TEST_F(ServerRequestTest, PagesGoToTheSecondaryServer) {
    const auto& s = net_settings(g());
    // With no values the page is fetched by GET, and its address carries no "?".
    send_page(g(), "datatime.php");
    ASSERT_NE(http().last(), nullptr);
    EXPECT_EQ(http().last()->method, "GET");
    EXPECT_EQ(http().last()->url, s.secondary_server + "datatime.php");

    // Giving values turns the request into a POST, though they still travel in the query.
    send_page(g(), "backup/newupdate.php", {{"type", "set_name=74-111-115-233-"}, {"dev", "dev-1"}});
    const auto* r = http().last();
    EXPECT_EQ(r->method, "POST");
    EXPECT_EQ(r->url, s.secondary_server + "backup/newupdate.php?" +
                          build_query({{"type", "set_name=74-111-115-233-"}, {"dev", "dev-1"}}));
    EXPECT_EQ(r->body, "");
    // With no body there is no content type to declare, unlike the JSON POST further down.
    EXPECT_TRUE(r->headers.empty());

    // Each kind of row only through its own sender.
    EXPECT_THROW(send_page(g(), "GetData"), std::invalid_argument);
    // A page name alone is not enough: this one is refused by send_page too.
    EXPECT_THROW(send_page(g(), "upload.php"), std::invalid_argument);
    EXPECT_THROW(send_request(g(), "userid.php", {}), std::invalid_argument);
}

TEST_F(ServerRequestTest, EveryValueIsPercentEncoded) {
    const auto r = build_request(net_settings(g()), "UpdateName", {{"Name", "Ali & Bob=1/ü"}, {"UserId", 7}},
                                 "dev", 1700000000);
    // The search starts at 5, just past "Name=". The name's own "&" has become %26, so the first
    // plain "&" found is the one that ends the value.
    EXPECT_EQ(r.query.substr(0, r.query.find('&', 5)), "Name=Ali%20%26%20Bob%3D1%2F%C3%BC");
    EXPECT_EQ(split_query(r.query)[0].second, "Ali & Bob=1/ü");
}

// Covers the number forms a double can take: whole values lose the decimal point, and 1e12 is
// written out without an exponent.
TEST_F(ServerRequestTest, NumbersGoAsDecimalText) {
    EXPECT_EQ(param_text(5000), "5000");
    EXPECT_EQ(param_text(-10), "-10");
    EXPECT_EQ(param_text(1e12), "1000000000000");
    EXPECT_EQ(param_text(2.5), "2.5");
    EXPECT_EQ(param_text(Value("0")), "0");
    // A value that is none becomes empty text, not a word or a zero.
    EXPECT_EQ(param_text(Value()), "");
}

// Our server refuses unsigned requests, so these are signed where their old
// form sent the user id alone; only the registration stays unsigned.
TEST_F(ServerRequestTest, GiftAndRevengeRequestsAreSigned) {
    for (const char* op : {"DailyGift", "getDailyGift"}) {
        const Pairs q = split_query(build_request(net_settings(g()), op, {{"UserId", 9}}, "dev-1", 1700000000).query);
        // Here the user id comes before the signature, where UpdateData has it after: the place is
        // set per operation.
        EXPECT_EQ(keys_of(q), (std::vector<std::string>{"UserId", "Device_ID", "TimeStamp", "Token"})) << op;
    }
    const Pairs six =
        split_query(build_request(net_settings(g()), "SixLastRivalWinner", {{"UserIdDefender", 9}}, "d", 1).query);
    EXPECT_EQ(keys_of(six), (std::vector<std::string>{"UserIdDefender", "Device_ID", "TimeStamp", "Token"}));
    const Pairs reg = split_query(build_request(net_settings(g()), "InsertDataAuto", {}, "dev-1", 1).query);
    // The stamp passed in is not sent; the device id is the whole query.
    EXPECT_EQ(reg, (Pairs{{"Device_ID", "dev-1"}}));
}

// Bad names and values throw before a request exists: an unknown operation, a value the operation
// does not take, and a required one left out.
TEST_F(ServerRequestTest, MistakesInTheCallersValuesAreRefused) {
    const auto& s = net_settings(g());
    EXPECT_THROW(build_request(s, "NoSuchOp", {}, "d", 1), std::invalid_argument);
    EXPECT_THROW(build_request(s, "GetData", {{"UserId", 1}}, "d", 1), std::invalid_argument);
    // The device id is filled in by build_request from its own argument, so a caller may not
    // supply it as a value.
    EXPECT_THROW(build_request(s, "GetData", {{"Device_ID", "other"}}, "d", 1), std::invalid_argument);
    EXPECT_THROW(build_request(s, "gift", {{"UserId", 1}}, "d", 1), std::invalid_argument);  // no GiftCode
}

TEST_F(ServerRequestTest, SignedPostCarriesEveryValueAsTextInAJsonBody) {
    user_idd = 12;
    const int id = send_request(g(), "UpdateCityInfo",
                                {{"UserId", user_idd}, {"CityInfo", "M_1:412:910:1.50:*"}, {"LevelCity", 5},
                                 {"Coins", 6400}});
    // Looked up by the returned id, which is also what a reply is matched with later.
    const auto* r = http().request(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->method, "POST");
    // The path stands alone: for this operation the values are in the body, and none are in the
    // address.
    EXPECT_EQ(target(*r), "/UpdateCityInfo");
    EXPECT_EQ(r->headers, (HttpHeaders{{"Content-Type", "application/json"}}));
    const auto body = nlohmann::json::parse(r->body);
    ASSERT_TRUE(body.is_object());
    // The caller's four values plus Device_ID, TimeStamp and Token.
    EXPECT_EQ(body.size(), 7u);
    // Numbers are sent as text too, so the level 5 goes as "5".
    for (auto& [k, v] : body.items()) EXPECT_TRUE(v.is_string()) << k;
    EXPECT_EQ(body.at("Device_ID"), div_scrip(g()));
    EXPECT_EQ(body.at("Coins"), "6400");
    // The stamp came from the clock when the request was made, so it is read back from the body to
    // compute the token to compare.
    EXPECT_EQ(body.at("Token"),
              net::request_token_for_text(net_settings(g()), div_scrip(g()), body.at("TimeStamp").get<std::string>()));
}

// The device's local time read as UTC: east of UTC the stamp runs ahead of
// the Unix time by the offset, and the token follows that same stamp.
TEST_F(ServerRequestTest, TimeStampIsLocalTimeReadAsUtc) {
    // The clock is set three hours, 10800 seconds, before the wanted stamp; the offset on the next
    // line adds them back.
    clock().set_unix_time(1718283746 - 3 * 3600);
    clock().set_utc_offset(3 * 3600);
    EXPECT_EQ(TimeStamp_scrip(g()), 1718283746);
    // With this device id and the stamp above, the token must equal the one in the UpdateData
    // test.
    g().services().device_id = "a1b2c3d4e5f60789";
    EXPECT_EQ(tookn_scrip(g()), "WdP3c40H14M4e4d25092");
    const int id = send_request(g(), "GetData", {});
    // Searching for both parts joined by "&" also checks that they stand next to each other in the
    // query.
    EXPECT_NE(http().request(id)->url.find("TimeStamp=1718283746&Token=WdP3c40H14M4e4d25092"), std::string::npos);
}

TEST_F(ServerRequestTest, ProbeAsksTheSettingsHost) {
    const std::string host = net_settings(g()).probe_host;
    EXPECT_EQ(host, "127.0.0.1");  // the local game server: no internet needed
    // Names without an address of their own now resolve to empty text, which the probe takes as
    // offline.
    net().set_default_address("");
    EXPECT_FALSE(connectivity_probe(g()));
    net().set_address(host, "127.0.0.1");
    EXPECT_TRUE(connectivity_probe(g()));
    net().set_address(host, "::1");  // an answer without a "." is offline
    EXPECT_FALSE(connectivity_probe(g()));
}

// Builds a reply with the three fields the tests vary: the request's id, the status, where 0 is
// success, and the text received.
AsyncEvent http_event(int id, int status, const std::string& body) {
    AsyncEvent e;
    e.kind = AsyncEvent::Kind::Http;
    e.data["id"] = id;
    e.data["status"] = status;
    e.data["result"] = body;
    return e;
}

// The refused rows take the good reply and change one thing each, so a wrongly accepted row points
// at the check that let it through.
TEST(AnsweredRows, OnlyTheKeptIdWithStatusZeroAndTheRightEnvelopeCount) {
    const std::string good = R"({"resUpdateData":[{"Return":1}]})";
    struct Case {
        const char* what;
        AsyncEvent e;
        // The id the caller kept from sending. With kNoRequest nothing is awaited, even if an
        // event carries that same id.
        int kept;
    };
    const Case none[] = {
        {"another id", http_event(8, 0, good), 7},
        {"nothing kept", http_event(kNoRequest, 0, good), kNoRequest},
        {"failed", http_event(7, -1, good), 7},
        {"empty text", http_event(7, 0, ""), 7},
        {"IOException", http_event(7, 0, "IOException"), 7},
        {"not JSON", http_event(7, 0, "refused: token does not match\n"), 7},
        {"a list", http_event(7, 0, "[1,2]"), 7},
        {"foreign envelope", http_event(7, 0, R"({"resGetData":[{"Return":1}]})"), 7},
        {"envelope not a list", http_event(7, 0, R"({"resUpdateData":{"Return":1}})"), 7},
    };
    for (const auto& c : none) EXPECT_FALSE(answered_rows(c.e, c.kept, "UpdateData").has_value()) << c.what;
    AsyncEvent dialog = http_event(7, 0, good);
    // Everything but the kind still matches, so the id and text alone must not be enough.
    dialog.kind = AsyncEvent::Kind::Dialog;
    EXPECT_FALSE(answered_rows(dialog, 7, "UpdateData").has_value());

    // The unchanged reply is accepted, which shows that the refusals above came from the changes
    // made.
    auto rows = answered_rows(http_event(7, 0, good), 7, "UpdateData");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(row0_field(*rows, "Return"), Value(1));
    // A field that is absent reads as none and does not throw.
    EXPECT_TRUE(row0_field(*rows, "Missing").is_none());
    // The aliases: a user's account answers under "resGetData".
    EXPECT_TRUE(answered_rows(http_event(3, 0, R"({"resGetData":[]})"), 3, "GetDataByUserId").has_value());
    // An empty list still counts as answered: the result has a value, with no rows in it.
    EXPECT_TRUE(answered_rows(http_event(3, 0, R"({"resRanking":[]})"), 3, "CourageRanking").has_value());
    // A row that is no object has no fields, and breaks nothing.
    auto odd = answered_rows(http_event(3, 0, R"({"resGetData":[5,{"UserId":[1]}]})"), 3, "GetData");
    ASSERT_TRUE(odd.has_value());
    // Row 0 is the number 5, so looking up a field in it gives none.
    EXPECT_TRUE(row0_field(*odd, "UserId").is_none());
    // The second row keeps its "UserId" key, but a list is not a value a field can hold, so it
    // reads as none.
    EXPECT_TRUE((*odd)[1].at("UserId").is_none());
}

TEST(PageReply, TextOfTheKeptIdWithStatusZero) {
    EXPECT_EQ(page_reply(http_event(4, 0, "off"), 4), std::optional<std::string>("off"));
    // Empty text is a valid page reply, while answered_rows turns it down.
    EXPECT_EQ(page_reply(http_event(4, 0, ""), 4), std::optional<std::string>(""));
    EXPECT_FALSE(page_reply(http_event(4, -2, ""), 4).has_value());
    EXPECT_FALSE(page_reply(http_event(5, 0, "off"), 4).has_value());
    // As with the rows, nothing kept means nothing answered, even when the ids are equal.
    EXPECT_FALSE(page_reply(http_event(kNoRequest, 0, "off"), kNoRequest).has_value());
}

}  // namespace
}  // namespace sortie::test
