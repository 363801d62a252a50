#include "net/net_settings.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sortie::net {

namespace {

struct DefaultPick {
    TokenSource source;
    int digit;
    int shift;
};

// Keep in step with assets/net.json; the test vector there was made from these.
constexpr const char* kDefaultPool1 = "Q7mK2xW9pL4vT8bN3cR6yH1dZ";
constexpr const char* kDefaultPool2 = "s5Gj0fU2kE9aP7wM4qXr";
constexpr DefaultPick kDefaultPicks[kPickCount] = {
    {TokenSource::pool1, 7, 3},  {TokenSource::device, 10, 0}, {TokenSource::pool2, 8, 5},
    {TokenSource::stamp, 9, 2},  {TokenSource::pool1, 10, 11}, {TokenSource::device, 7, 4},
    {TokenSource::pool2, 9, 0},  {TokenSource::pool1, 8, 14},  {TokenSource::device, 9, 7},
    {TokenSource::stamp, 7, 5},  {TokenSource::pool2, 10, 9},  {TokenSource::pool1, 9, 6},
    {TokenSource::device, 8, 1}, {TokenSource::pool2, 7, 13},  {TokenSource::pool1, 7, 20},
    {TokenSource::stamp, 10, 8}, {TokenSource::device, 10, 3}, {TokenSource::pool2, 8, 17},
    {TokenSource::pool1, 10, 1}, {TokenSource::device, 9, 9},
};

const char* source_name(TokenSource s) {
    switch (s) {
        case TokenSource::pool1: return "pool1";
        case TokenSource::pool2: return "pool2";
        case TokenSource::device: return "device";
        case TokenSource::stamp: return "stamp";
    }
    return "";
}

TokenSource parse_source(const std::string& s) {
    for (TokenSource t : {TokenSource::pool1, TokenSource::pool2, TokenSource::device, TokenSource::stamp})
        if (s == source_name(t)) return t;
    throw std::runtime_error("net settings: unknown pick source \"" + s + "\"");
}

bool letters_and_digits(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

NetSettings default_net_settings() {
    NetSettings s;
    s.pool1 = kDefaultPool1;
    s.pool2 = kDefaultPool2;
    for (std::size_t i = 0; i < kPickCount; ++i)
        s.picks[i] = TokenPick{kDefaultPicks[i].source, kDefaultPicks[i].digit, kDefaultPicks[i].shift};
    return s;
}

NetSettings parse_net_settings(const std::string& text) {
    using nlohmann::json;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("net settings: not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("net settings: the file must hold a JSON object");

    NetSettings s = default_net_settings();
    try {
        if (auto gs = doc.find("game_server"); gs != doc.end()) {
            if (gs->contains("host")) s.game_server_host = gs->at("host").get<std::string>();
            if (gs->contains("port")) {
                const int port = gs->at("port").get<int>();
                if (port < 1 || port > 65535) throw std::runtime_error("net settings: game_server.port out of range");
                s.game_server_port = static_cast<std::uint16_t>(port);
            }
        }
        if (doc.contains("secondary_server")) s.secondary_server = doc.at("secondary_server").get<std::string>();
        if (doc.contains("probe_host")) s.probe_host = doc.at("probe_host").get<std::string>();
        if (auto tk = doc.find("token"); tk != doc.end()) {
            if (tk->contains("pool1")) s.pool1 = tk->at("pool1").get<std::string>();
            if (tk->contains("pool2")) s.pool2 = tk->at("pool2").get<std::string>();
            if (tk->contains("picks")) {
                const json& picks = tk->at("picks");
                if (!picks.is_array() || picks.size() != kPickCount)
                    throw std::runtime_error("net settings: token.picks must list exactly 20 picks");
                for (std::size_t i = 0; i < kPickCount; ++i) {
                    TokenPick p;
                    p.source = parse_source(picks[i].at("from").get<std::string>());
                    p.digit = picks[i].at("digit").get<int>();
                    p.shift = picks[i].value("shift", 0);
                    if (p.digit < 7 || p.digit > 10)
                        throw std::runtime_error("net settings: a pick's digit must be 7 to 10");
                    if (p.shift < 0) throw std::runtime_error("net settings: a pick's shift must not be negative");
                    s.picks[i] = p;
                }
            }
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("net settings: ") + e.what());
    }
    if (s.pool1.size() != kPool1Length || !letters_and_digits(s.pool1))
        throw std::runtime_error("net settings: token.pool1 must be 25 letters and digits");
    if (s.pool2.size() != kPool2Length || !letters_and_digits(s.pool2))
        throw std::runtime_error("net settings: token.pool2 must be 20 letters and digits");
    return s;
}

NetSettings load_net_settings(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return default_net_settings();
        throw std::runtime_error("net settings: cannot read " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parse_net_settings(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(e.what()) + " (in " + path.string() + ")");
    }
}

}  // namespace sortie::net
