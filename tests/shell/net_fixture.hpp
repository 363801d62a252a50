// The shell fixture with the fakes of the network side at hand: the HTTP
// client that records requests and answers when told, the resolver, and the
// clock.
#pragma once

#include <string>

#include "engine/http.hpp"
#include "engine/json_value.hpp"
#include "engine/network.hpp"
#include "shell/server_request.hpp"
#include "shell_fixture.hpp"

namespace sortie::test {

class NetFixture : public ShellFixture {
protected:
    void SetUp() override {
        reset_net_settings();
        ShellFixture::SetUp();
    }
    void TearDown() override { reset_net_settings(); }

    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    FakeNetwork& net() { return dynamic_cast<FakeNetwork&>(g().network()); }
    FixedClock& clock() { return dynamic_cast<FixedClock&>(g().clock()); }

    // The path and query of a request, without scheme and host.
    static std::string target(const FakeHttpClient::Request& r) {
        const auto slash = r.url.find('/', r.url.find("://") + 3);
        return slash == std::string::npos ? r.url : r.url.substr(slash);
    }
    // The requests sent so far to one path ("/UpdateData").
    int sent_to(const std::string& path) {
        int n = 0;
        for (const auto& r : http().requests()) {
            const std::string t = target(r);
            if (t == path || t.rfind(path + "?", 0) == 0) ++n;
        }
        return n;
    }
    const FakeHttpClient::Request* last_to(const std::string& path) {
        const FakeHttpClient::Request* found = nullptr;
        for (const auto& r : http().requests()) {
            const std::string t = target(r);
            if (t == path || t.rfind(path + "?", 0) == 0) found = &r;
        }
        return found;
    }

    // Answers request `id` and runs the frame that delivers it.
    void answer(int id, int status, const std::string& body) {
        http().reply(id, status, body);
        run(1);
    }

    static std::string rows_json(const std::string& key, const std::string& rows) {
        return "{\"" + key + "\":[" + rows + "]}";
    }
};

}  // namespace sortie::test
