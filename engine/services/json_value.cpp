/*
 * Converts engine values, maps and lists to JSON and back, as nlohmann trees or as text. The text
 * functions wrap the tree functions with dump() and parse(). Elements without a counterpart turn
 * into null or none, while a wrong outer type or unparsable text gives nullopt.
 */
#include "engine/json_value.hpp"

#include <cmath>

namespace sortie {

using nlohmann::json;

json to_json(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Real: {
            double d = v.real();
            // JSON has no NaN or infinity, so both become null.
            if (!std::isfinite(d)) return nullptr;
            // Whole numbers below 2^53 are written as integers, so 3.0 gives 3. From there on a
            // double can no longer hold every integer.
            if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
                return static_cast<std::int64_t>(d);
            return d;
        }
        case Value::Kind::Text: return v.text();
        default: return nullptr;
    }
}

// Booleans become 1 or 0, so they do not come back as booleans. Null, arrays and objects become
// none.
Value value_from_json(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return Value(j.get<bool>() ? 1.0 : 0.0);
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return Value(j.get<double>());
        case json::value_t::string: return Value(j.get_ref<const std::string&>());
        default: return Value::none();
    }
}

json map_to_json(const ValueMap& m) {
    json j = json::object();
    for (const auto& [k, v] : m) j[k] = to_json(v);
    return j;
}

std::optional<ValueMap> map_from_json(const json& j) {
    if (!j.is_object()) return std::nullopt;
    ValueMap m;
    for (auto it = j.begin(); it != j.end(); ++it) m.emplace(it.key(), value_from_json(it.value()));
    return m;
}

json list_to_json(const ValueList& l) {
    json j = json::array();
    for (const auto& v : l) j.push_back(to_json(v));
    return j;
}

std::optional<ValueList> list_from_json(const json& j) {
    if (!j.is_array()) return std::nullopt;
    ValueList l;
    l.reserve(j.size());
    for (const auto& e : j) l.push_back(value_from_json(e));
    return l;
}

static std::string dump(const json& j) {
    // Invalid UTF-8 is replaced with U+FFFD; the default handler would throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

static json parse(std::string_view text) {
    // allow_exceptions = false: a bad text gives a discarded value.
    return json::parse(text.begin(), text.end(), nullptr, false);
}

std::string map_to_json_text(const ValueMap& m) { return dump(map_to_json(m)); }
std::string list_to_json_text(const ValueList& l) { return dump(list_to_json(l)); }

std::optional<ValueMap> map_from_json_text(std::string_view text) {
    json j = parse(text);
    if (j.is_discarded()) return std::nullopt;
    return map_from_json(j);
}

std::optional<ValueList> list_from_json_text(std::string_view text) {
    json j = parse(text);
    if (j.is_discarded()) return std::nullopt;
    return list_from_json(j);
}

// nlohmann finds this pair by argument lookup, which lets Value convert to and from json
// implicitly.
void to_json(json& j, const Value& v) { j = to_json(v); }
void from_json(const json& j, Value& v) { v = value_from_json(j); }

}  // namespace sortie
