/*
 * Builds the network settings by laying a JSON file over built-in defaults. load_net_settings
 * reads the file and hands its text to parse_net_settings, which starts from default_net_settings
 * and replaces just the values the file names. Hosts, ports and picks are checked as they are
 * read, the two pools after merging. Every refusal is thrown as a std::runtime_error, to which the
 * loader adds the path, while a file that does not exist simply gives the defaults.
 */
#include "net/net_settings.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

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
// The order matters, as row i becomes pick i. A row too many does not compile, but a row too few
// does: the last pick would be zero-filled, with a digit of 0 where the parser demands 7 to 10.
constexpr DefaultPick kDefaultPicks[kPickCount] = {
    {TokenSource::pool1, 7, 3},  {TokenSource::device, 10, 0}, {TokenSource::pool2, 8, 5},
    {TokenSource::stamp, 9, 2},  {TokenSource::pool1, 10, 11}, {TokenSource::device, 7, 4},
    {TokenSource::pool2, 9, 0},  {TokenSource::pool1, 8, 14},  {TokenSource::device, 9, 7},
    {TokenSource::stamp, 7, 5},  {TokenSource::pool2, 10, 9},  {TokenSource::pool1, 9, 6},
    {TokenSource::device, 8, 1}, {TokenSource::pool2, 7, 13},  {TokenSource::pool1, 7, 20},
    {TokenSource::stamp, 10, 8}, {TokenSource::device, 10, 3}, {TokenSource::pool2, 8, 17},
    {TokenSource::pool1, 10, 1}, {TokenSource::device, 9, 9},
};

// These are the spellings the JSON uses in a pick's "from". parse_source compares against them, so
// a new source needs a case here and a place in that function's list.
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

// A whole number in [lo, hi], checked before it is narrowed: 2^32 + p must
// not reach port p, nor p + 0.7 be taken as p.
int whole_in(const nlohmann::json& v, const char* what, long long lo, long long hi) {
    if (!v.is_number()) throw std::runtime_error(std::string("net settings: ") + what + " must be a number");
    // The parser keeps a number written with a point or an exponent as a float, so 8080.0 arrives
    // here and is accepted as 8080.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range test comes first because converting a double that does not fit a long long is
        // undefined; the cast runs only for values already inside. Written as a negation, the test
        // also turns away NaN.
        if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != static_cast<double>(static_cast<long long>(d)))
            throw std::runtime_error(std::string("net settings: ") + what + " must be a whole number from " +
                                     std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(d);
    }
    // Non-negative integers are parsed as unsigned. They are compared with hi while still
    // unsigned, so a value too large for a long long is rejected before the signed cast; this
    // relies on hi not being negative. With hi at 65535, 4294967376 is refused instead of
    // narrowing to port 80.
    const bool in_range = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(hi) &&
                                                       static_cast<long long>(v.get<unsigned long long>()) >= lo
                                                 : v.get<long long>() >= lo && v.get<long long>() <= hi;
    if (!in_range)
        throw std::runtime_error(std::string("net settings: ") + what + " must be a whole number from " +
                                 std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(v.get<long long>());
}

// A bare host name or address: a path, a query or a port in it would be
// pasted into every request's address.
std::string host_of(const nlohmann::json& v, const char* what) {
    if (!v.is_string()) throw std::runtime_error(std::string("net settings: ") + what + " must be a text");
    const std::string h = v.get<std::string>();
    // 253 characters is the longest a DNS name can be in text form.
    bool ok = !h.empty() && h.size() <= 253;
    if (ok && h.front() == '[') {
        // An IPv6 literal in brackets.
        ok = h.size() > 2 && h.back() == ']';
        // Looks only at the characters between the brackets, and stops at the first bad one.
        // Colons are allowed here because the brackets keep them apart from a port; in the plain
        // form below, "host:8080" fails on its colon.
        for (std::size_t i = 1; ok && i + 1 < h.size(); ++i) {
            const char c = h[i];
            ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
        }
    } else {
        for (char c : h)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-'))
                ok = false;
    }
    if (!ok)
        throw std::runtime_error(std::string("net settings: ") + what +
                                 " must be a bare host name or address, with no port or path");
    return h;
}

}  // namespace

// The constants are copied without the length and character checks that parse_net_settings makes.
// When there is no settings file they are used as they stand, so an edited pool has to meet those
// rules by itself.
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

    // Starting from the defaults is what makes the keys optional: a file that holds only a port
    // changes only the port.
    NetSettings s = default_net_settings();
    try {
        if (auto gs = doc.find("game_server"); gs != doc.end()) {
            if (gs->contains("host")) s.game_server_host = host_of(gs->at("host"), "game_server.host");
            // The cast to 16 bits loses nothing, as whole_in has already kept the value within 1
            // to 65535.
            if (gs->contains("port"))
                s.game_server_port = static_cast<std::uint16_t>(whole_in(gs->at("port"), "game_server.port", 1, 65535));
        }
        if (doc.contains("secondary_server")) s.secondary_server = doc.at("secondary_server").get<std::string>();
        if (doc.contains("probe_host")) s.probe_host = host_of(doc.at("probe_host"), "probe_host");
        if (auto tk = doc.find("token"); tk != doc.end()) {
            if (tk->contains("pool1")) s.pool1 = tk->at("pool1").get<std::string>();
            if (tk->contains("pool2")) s.pool2 = tk->at("pool2").get<std::string>();
            if (tk->contains("picks")) {
                const json& picks = tk->at("picks");
                // The list is replaced whole or not at all; a shorter one would leave default
                // picks mixed in behind the file's own.
                if (!picks.is_array() || picks.size() != kPickCount)
                    throw std::runtime_error("net settings: token.picks must list exactly 20 picks");
                for (std::size_t i = 0; i < kPickCount; ++i) {
                    TokenPick p;
                    // "from" and "digit" are required, and at() throws when one is missing. Only
                    // "shift" may be left out, and then counts as 0.
                    p.source = parse_source(picks[i].at("from").get<std::string>());
                    p.digit = whole_in(picks[i].at("digit"), "a pick's digit", 7, 10);
                    // The shift only turns a position round a pool of at most 25
                    // letters; the bound keeps the token builder's sum in range.
                    p.shift = picks[i].contains("shift") ? whole_in(picks[i].at("shift"), "a pick's shift", 0, kMaxShift) : 0;
                    s.picks[i] = p;
                }
            }
        }
    } catch (const json::exception& e) {
        // Missing keys and wrong types found by the library end up here and leave as
        // runtime_error, the one type the loader catches. The errors thrown by the helpers are not
        // json exceptions and pass by unchanged.
        throw std::runtime_error(std::string("net settings: ") + e.what());
    }
    // Checked after merging, so the rule holds whether the pool came from the file or from the
    // defaults.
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
        // Only a file that is not there gives the defaults. One that exists but will not open is
        // an error, so that a configured server is not silently swapped for the default one. The
        // error_code form keeps the lookup itself from throwing.
        if (!std::filesystem::exists(path, ec)) return default_net_settings();
        throw std::runtime_error("net settings: cannot read " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // An empty file does not count as a missing one: its empty text is not valid JSON and is
        // reported as an error.
        return parse_net_settings(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(e.what()) + " (in " + path.string() + ")");
    }
}

}  // namespace sortie::net
