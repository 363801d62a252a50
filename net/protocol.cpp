/*
 * Finds rows of kOperations by name or route and reads the comma-separated key lists they hold.
 * Found rows are pointers into the constant table itself, so callers neither free them nor outlive
 * them.
 */
#include "net/protocol.hpp"

namespace sortie::net {

const Operation* find_operation(std::string_view name) {
    for (const Operation& op : kOperations)
        if (op.name == name) return &op;
    return nullptr;
}

const Operation* operation_at_route(std::string_view route) {
    for (const Operation& op : kOperations)
        if (op.route == route) return &op;
    return nullptr;
}

std::vector<std::string_view> split_keys(std::string_view list) {
    std::vector<std::string_view> keys;
    while (!list.empty()) {
        const auto comma = list.find(',');
        keys.push_back(list.substr(0, comma));
        // The last key has no comma after it. Without this break, npos + 1 would wrap to 0, remove
        // nothing and loop forever.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return keys;
}

namespace {

bool listed(std::string_view list, std::string_view key) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        // Whole keys are compared: "UserId" is not found in "UserIdDefender,Token".
        if (list.substr(0, comma) == key) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool takes_param(const Operation& op, std::string_view key) {
    return listed(op.params, key) || listed(op.optional_params, key);
}

bool is_signing_key(std::string_view key) { return key == "Device_ID" || key == "TimeStamp" || key == "Token"; }

const char* method_text(HttpMethod m) { return m == HttpMethod::Get ? "GET" : "POST"; }

}  // namespace sortie::net
