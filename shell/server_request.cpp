/*
 * Turns an operation name and the caller's values into an HTTP request, and turns the matching
 * HTTP event back into rows or text. Sending looks the operation up in the shared table, fills its
 * parameters in table order, adds the signing values where the table lists them, and returns a
 * request id. The sender keeps that id and passes it to the reply functions, which ignore events
 * for other requests. The network settings, from an override or a cached file, supply the
 * addresses and the input for the token.
 */
#include "shell/server_request.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>

#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/http.hpp"
#include "engine/json_value.hpp"
#include "net/request_token.hpp"

namespace sortie {

namespace {

// An empty slot means no override. Being a function-local static, it is constructed on first use,
// whatever the start-up order of other files.
std::optional<net::NetSettings>& override_slot() {
    static std::optional<net::NetSettings> s;
    return s;
}

std::filesystem::path data_root(Game& game) {
    if (!game.services().data_root.empty()) return game.services().data_root;
    return find_data_root(nullptr);
}

}  // namespace

// ---- settings ----------------------------------------------------------------

const net::NetSettings& net_settings(Game& game) {
    // An override wins before any path is worked out. A reference to it is good only until the
    // override is reset, unlike those to the cached file settings.
    if (override_slot()) return *override_slot();
    // --config names the settings file the game server reads too, so a game
    // and a server on another port can be started from the same file.
    const auto& config = game.services().config;
    const auto path = config.empty() ? data_root(game) / "assets" / "net.json" : config;
    // One entry a file, read once: the references handed out stay good.
    static std::map<std::filesystem::path, net::NetSettings> loaded;
    auto it = loaded.find(path);
    if (it == loaded.end()) {
        net::NetSettings settings;
        try {
            settings = net::load_net_settings(path);
        } catch (const std::exception& e) {
            // A broken file must not keep the game from starting; the
            // built-in values are the shipped ones.
            std::cerr << "sortie: " << path.string() << ": " << e.what() << "; using the built-in network settings\n";
            // The built-in values are cached under this path too, so a broken file is reported
            // once and not read again during this run.
            settings = net::default_net_settings();
        }
        it = loaded.emplace(path, std::move(settings)).first;
    }
    return it->second;
}

void override_net_settings(net::NetSettings settings) { override_slot() = std::move(settings); }
void reset_net_settings() { override_slot().reset(); }

// ---- the signing values ------------------------------------------------------

std::int64_t TimeStamp_scrip(Game& game) { return game.clock().local_timestamp(); }

std::string div_scrip(Game& game) { return game.services().device_id; }

std::string tookn_scrip(Game& game) {
    return net::request_token(net_settings(game), div_scrip(game), TimeStamp_scrip(game));
}

// Online means the probe host resolves and the game server takes a
// connection: with the server on loopback the name always resolves, so only
// the connection tells a stopped or unreachable server.
bool connectivity_probe(Game& game) {
    const net::NetSettings& s = net_settings(game);
    // A failed lookup ends the probe here, without trying to connect to the game server.
    if (game.network().resolve(s.probe_host).find('.') == std::string::npos) return false;
    return game.network().reachable(s.game_server_host, s.game_server_port);
}

bool network_connected(Game& game) { return game.network().connected(); }

// ---- operations --------------------------------------------------------------

const Operation* find_operation(std::string_view name) { return net::find_operation(name); }

std::vector<std::string_view> operation_keys(const Operation& op) { return net::split_keys(op.params); }

// 5.0 becomes "5" and 0.5 stays "0.5". The 9.0e15 limit lies below 2 to the power 53, where
// doubles still hold every whole number exactly, and keeps the cast within long long. Larger
// numbers, infinities and NaN take the to_chars path.
std::string param_text(const Value& v) {
    if (v.is_text()) return v.text();
    if (!v.is_real()) return "";
    const double d = v.real();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
        return std::to_string(static_cast<long long>(d));
    }
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits easily in 64 characters, and it does not depend on the locale.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Works only from its arguments, with no clock or device lookup, so the same settings, values,
// device and stamp give the same request.
ServerRequest build_request(const net::NetSettings& settings, std::string_view name,
                            const std::vector<Param>& values, const std::string& device, std::int64_t stamp) {
    const Operation* op = find_operation(name);
    if (!op) throw std::invalid_argument("no server operation named " + std::string(name));
    // Refuses stray values before anything is built. The signing keys are refused even where the
    // operation lists them, because they must come from device and stamp.
    for (const Param& p : values)
        if (!net::takes_param(*op, p.key) || net::is_signing_key(p.key))
            throw std::invalid_argument(std::string(name) + " takes no value " + p.key + " from its sender");
    // If a key was given twice, the first value is used.
    auto given = [&](std::string_view k) -> const Param* {
        for (const Param& p : values)
            if (p.key == k) return &p;
        return nullptr;
    };

    // One text serves both the TimeStamp parameter and the token, so the token is computed over
    // exactly the characters that are sent.
    const std::string stamp_text = std::to_string(stamp);
    std::vector<std::pair<std::string, std::string>> kv;
    // A value that is given but is the no-value counts as given and goes out as empty text; only a
    // key absent from the list throws.
    for (auto k : net::split_keys(op->params)) {
        std::string text;
        if (k == "Device_ID") text = device;
        else if (k == "TimeStamp") text = stamp_text;
        else if (k == "Token") text = net::request_token_for_text(settings, device, stamp_text);
        else if (const Param* p = given(k)) text = param_text(p->value);
        else throw std::invalid_argument(std::string(name) + " needs a value for " + std::string(k));
        kv.emplace_back(std::string(k), std::move(text));
    }
    // An optional key that was not given is left out altogether, not sent empty.
    for (auto k : net::split_keys(op->optional_params))
        if (const Param* p = given(k)) kv.emplace_back(std::string(k), param_text(p->value));

    ServerRequest r;
    r.method = op->method;
    r.carrier = op->carrier;
    // The secondary server's base address ends in "/", the route begins with one.
    r.url = op->site == net::Site::Pages
                ? settings.secondary_server + std::string(op->route.substr(1))
                : "http://" + settings.game_server_host + ":" + std::to_string(settings.game_server_port) +
                      std::string(op->route);
    if (op->carrier == net::Carrier::Query) {
        r.query = build_query(kv);
        // Without parameters the address gets no trailing "?".
        if (!r.query.empty()) r.url += "?" + r.query;
    } else {
        // Every member as text, in the same order the table gives.
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        for (auto& [k, v] : kv) body[k] = v;
        // Text that is not valid UTF-8 gets replacement characters; the default handler would
        // throw instead.
        r.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return r;
}

namespace {

// For a GET, or a POST whose values travel in the query, the address already carries everything,
// so that POST has an empty body.
int send_built(Game& game, const ServerRequest& r) {
    if (r.method == HttpMethod::Get) return game.http().get(r.url);
    if (r.carrier == net::Carrier::JsonBody) return game.http().post(r.url, r.body, {{"Content-Type", "application/json"}});
    return game.http().post(r.url, "");
}

}  // namespace

// An unknown name passes the site check and is then refused by build_request. Pages are turned
// away here because they must go out through send_page, without device or stamp.
int send_request(Game& game, std::string_view op, const std::vector<Param>& values) {
    const Operation* o = find_operation(op);
    if (o && o->site != net::Site::GameServer)
        throw std::invalid_argument(std::string(op) + " is a page of the secondary server");
    return send_built(game, build_request(net_settings(game), op, values, div_scrip(game), TimeStamp_scrip(game)));
}

int send_page(Game& game, std::string_view page, const std::vector<Param>& values) {
    const Operation* o = find_operation(page);
    if (!o || o->site != net::Site::Pages) throw std::invalid_argument("no page named " + std::string(page));
    // The pages are never signed.
    return send_built(game, build_request(net_settings(game), page, values, "", 0));
}

// ---- replies -----------------------------------------------------------------

namespace {

// The reply text of an HTTP event with the kept id and status 0.
const Value* completed_text(const AsyncEvent& e, int kept) {
    // The returned pointer points into the event's own data, so it must not outlive the event. The
    // kNoRequest test comes first so that a sender with nothing outstanding can match no event.
    if (e.kind != AsyncEvent::Kind::Http || kept == kNoRequest) return nullptr;
    auto id = e.data.find("id");
    auto status = e.data.find("status");
    auto result = e.data.find("result");
    if (id == e.data.end() || status == e.data.end() || result == e.data.end()) return nullptr;
    if (!id->second.is_real() || id->second.real() != kept) return nullptr;
    if (!status->second.is_real() || status->second.real() != 0) return nullptr;
    return &result->second;
}

}  // namespace

// An empty list in the envelope gives an empty vector, which is still an answer; callers must tell
// it apart from nullopt.
std::optional<std::vector<ReplyRow>> answered_rows(const AsyncEvent& e, int kept, std::string_view name) {
    const Operation* op = find_operation(name);
    if (!op || op->envelope.empty()) return std::nullopt;
    const Value* text = completed_text(e, kept);
    if (!text || !text->is_text()) return std::nullopt;
    const std::string& body = text->text();
    if (body.empty() || body == "IOException") return std::nullopt;

    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so fails the next test.
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto it = doc.find(op->envelope);
    if (it == doc.end() || !it->is_array()) return std::nullopt;
    std::vector<ReplyRow> rows;
    rows.reserve(it->size());
    // A row that does not convert still takes its place as an empty one, so row numbers match the
    // server's list.
    for (const auto& row : *it) rows.push_back(map_from_json(row).value_or(ReplyRow{}));
    return rows;
}

std::optional<std::string> page_reply(const AsyncEvent& e, int kept) {
    const Value* text = completed_text(e, kept);
    if (!text) return std::nullopt;
    return text->text();
}

// Looks at neither status nor result, so it also matches a failure, for which answered_rows and
// page_reply give nullopt.
bool is_reply_to(const AsyncEvent& e, int kept) {
    if (e.kind != AsyncEvent::Kind::Http || kept == kNoRequest) return false;
    auto id = e.data.find("id");
    return id != e.data.end() && id->second.is_real() && id->second.real() == kept;
}

Value row0_field(const std::vector<ReplyRow>& rows, std::string_view field) {
    if (rows.empty()) return Value();
    return lookup(rows.front(), field);
}

}  // namespace sortie
