// Talking to the game server and the secondary web server: the three signing
// values, the operations with their parameters in the order the server reads
// them, sending, and reading the reply envelope. Every object that asks the
// server something goes through here, so the game and the server cannot
// drift apart on the form of a request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"
#include "engine/value.hpp"
#include "net/net_settings.hpp"
#include "net/protocol.hpp"

namespace sortie {

class Game;

// The kept request id of a sender with nothing outstanding.
inline constexpr int kNoRequest = -4;

// ---- settings ----------------------------------------------------------------

// The network settings: assets/net.json under the game's data folder, read
// once (the built-in values when the file is missing or unreadable).
const net::NetSettings& net_settings(Game& game);
// For tests: use these settings until reset (a test server's port, say).
void override_net_settings(net::NetSettings settings);
void reset_net_settings();

// ---- the signing values ------------------------------------------------------

// The device's local date and time read as if it were UTC, in whole seconds.
std::int64_t TimeStamp_scrip(Game& game);
// The request token for the current time stamp and device identifier.
std::string tookn_scrip(Game& game);
// The device identifier.
std::string div_scrip(Game& game);

// Online when the probe host of the settings resolves to a text with a "."
// and the game server takes a connection. Blocks (bounded) while the name
// resolves and on the first connection attempt.
bool connectivity_probe(Game& game);
// The platform's own report of a network connection.
bool network_connected(Game& game);

// ---- operations --------------------------------------------------------------

// The operations of the game server and the pages of the secondary web
// server: one table, in net/, that the server routes by as well.
using net::HttpMethod;
using net::Operation;

// nullptr for a name that is no operation.
const Operation* find_operation(std::string_view name);
// The operation's parameter keys in order (the optional ones not included).
std::vector<std::string_view> operation_keys(const Operation& op);

// A value the caller gives for one of the operation's own parameters.
struct Param {
    std::string key;
    Value value;
};

// A request ready to go: the address and, for a POST, its body.
struct ServerRequest {
    HttpMethod method = HttpMethod::Get;
    net::Carrier carrier = net::Carrier::Query;
    std::string url;
    std::string query;  // values in the query: "k=v&k=v" in the operation's order
    std::string body;   // values in the body: the JSON object
};

// Builds `op` from the caller's values, signed with `device` and `stamp`;
// its optional values go after the others, when given. Throws
// std::invalid_argument for an unknown operation, a value the operation does
// not take, or one it needs and was not given: a mistake in the game, never
// something a player can cause.
ServerRequest build_request(const net::NetSettings& settings, std::string_view op,
                            const std::vector<Param>& values, const std::string& device,
                            std::int64_t stamp);

// Builds `op` with this game's device identifier and the time stamp of now,
// sends it and returns the request id.
int send_request(Game& game, std::string_view op, const std::vector<Param>& values);

// Sends a request for a page of the secondary web server ("datatime.php")
// with the caller's values, and returns the request id.
int send_page(Game& game, std::string_view page, const std::vector<Param>& values = {});

// Numbers go out as decimal text, whole numbers without a decimal point;
// texts as they are; the no-value as "".
std::string param_text(const Value& v);

// ---- replies -----------------------------------------------------------------

using ReplyRow = ValueMap;

// The rows of an answered reply to `op`: the event is an HTTP reply with the
// kept id (never kNoRequest), status 0, a text neither empty nor
// "IOException", and that text a JSON object holding the operation's
// envelope key with a list. Anything else is no answer. A row that is not an
// object reads as a row without fields; a nested list or object as the
// no-value.
std::optional<std::vector<ReplyRow>> answered_rows(const AsyncEvent& e, int kept, std::string_view op);

// The reply text of a page request with the kept id and status 0, else
// nullopt. The text is as it came ("" and "IOException" included): each page
// decides what it makes of them.
std::optional<std::string> page_reply(const AsyncEvent& e, int kept);
// True for the HTTP reply to request `kept`, completed or failed.
bool is_reply_to(const AsyncEvent& e, int kept);

// The field of row 0, or the no-value when there is no row 0 or no field.
Value row0_field(const std::vector<ReplyRow>& rows, std::string_view field);

}  // namespace sortie
