// The protocol table that the game builds its requests from and the server
// routes by: its rows are well formed, and the server serves exactly them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "net/protocol.hpp"
#include "server_fixture.hpp"

using namespace sortie::test;
namespace net = sortie::net;

namespace {

TEST(ProtocolTable, RowsAreWellFormed) {
    std::set<std::string_view> names, routes;
    for (const net::Operation& op : net::kOperations) {
        SCOPED_TRACE(std::string(op.name));
        EXPECT_TRUE(names.insert(op.name).second) << "name twice";
        EXPECT_TRUE(routes.insert(op.route).second) << "route twice";
        ASSERT_FALSE(op.route.empty());
        EXPECT_EQ(op.route.front(), '/');
        EXPECT_EQ(net::find_operation(op.name), &op);
        EXPECT_EQ(net::operation_at_route(op.route), &op);
        // The game reads the game server's answers from their envelope and
        // the pages' as plain text.
        EXPECT_EQ(op.envelope.empty(), op.site == net::Site::Pages);
        // A body of JSON members only comes with a POST.
        if (op.carrier == net::Carrier::JsonBody) {
            EXPECT_EQ(op.method, net::HttpMethod::Post);
        }
        std::set<std::string_view> keys;
        for (auto k : net::split_keys(op.params)) EXPECT_TRUE(!k.empty() && keys.insert(k).second) << k;
        for (auto k : net::split_keys(op.optional_params)) {
            EXPECT_TRUE(!k.empty() && keys.insert(k).second) << k;
            EXPECT_FALSE(net::is_signing_key(k)) << "a signature is never optional";
        }
        // Signed means all three signing values, or only the device's
        // identifier for the one operation that registers it.
        const bool stamp = keys.count("TimeStamp") > 0, token = keys.count("Token") > 0;
        EXPECT_EQ(stamp, token);
        if (token) {
            EXPECT_TRUE(keys.count("Device_ID"));
        }
    }
    EXPECT_EQ(net::find_operation("getdata"), nullptr);
    EXPECT_EQ(net::operation_at_route("/upload.php"), nullptr);
    EXPECT_FALSE(net::takes_param(*net::find_operation("GetData"), "UserId"));
    EXPECT_TRUE(net::takes_param(*net::find_operation("UpdateData"), "Applied"));
}

class ServerRoutes : public testing::Test {
protected:
    TestServer s{Backend::sqlite};
};

// Every row is served on its route with its method, and refused with the
// other one; the server knows no path beyond the table's.
TEST_F(ServerRoutes, EveryOperationOfTheTableIsRoutedAndNothingElse) {
    std::vector<std::string> table;
    for (const net::Operation& op : net::kOperations) table.emplace_back(op.route);
    std::sort(table.begin(), table.end());
    EXPECT_EQ(s.server().operations().routes(), table);

    for (const net::Operation& op : net::kOperations) {
        SCOPED_TRACE(std::string(op.name));
        const std::string route(op.route);
        const HttpResponse right =
            op.method == net::HttpMethod::Get ? s.http().get(route) : s.http().post(route, "", "");
        EXPECT_NE(right.status, 404);
        EXPECT_NE(right.status, 405);
        EXPECT_NE(right.status, 500) << right.body;
        const HttpResponse wrong =
            op.method == net::HttpMethod::Get ? s.http().post(route, "", "") : s.http().get(route);
        EXPECT_EQ(wrong.status, 405);
    }
    for (const char* path : {"/", "/getdata", "/GetData/", "/GetData.php", "/upload.php", "/map/upload.php",
                             "/backup/", "/backup/upload.php", "/index.html"}) {
        EXPECT_EQ(s.http().get(path).status, 404) << path;
        EXPECT_EQ(s.http().post(path, "", "").status, 404) << path;
    }
}

}  // namespace
