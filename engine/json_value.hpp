// JSON forms of the value type: how save files, state dumps and server
// replies turn into values and back.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/value.hpp"

namespace sortie {

// The no-value is null; a real that holds a whole number (below 2^53) is
// written as a JSON integer so a dump reads "5000", not "5000.0"; a real
// that is not finite has no JSON form and is written as null.
nlohmann::json to_json(const Value& v);
// bool -> 1 or 0, null -> no-value, number -> real, string -> text (the
// text "0" stays a text: the game tells it from the number 0); arrays and
// objects have no value form and give the no-value.
Value value_from_json(const nlohmann::json& j);

nlohmann::json map_to_json(const ValueMap& m);
// nullopt unless j is an object; members that are arrays or objects read
// as the no-value.
std::optional<ValueMap> map_from_json(const nlohmann::json& j);

nlohmann::json list_to_json(const ValueList& l);
// nullopt unless j is an array.
std::optional<ValueList> list_from_json(const nlohmann::json& j);

// Compact text, keys in map order; bytes that are not UTF-8 are written as
// U+FFFD rather than failing.
std::string map_to_json_text(const ValueMap& m);
// nullopt when the text is not JSON or not a JSON object. Never throws.
std::optional<ValueMap> map_from_json_text(std::string_view text);
std::string list_to_json_text(const ValueList& l);
std::optional<ValueList> list_from_json_text(std::string_view text);

// Hooks for nlohmann's own conversions, so `nlohmann::json j = value;` and
// `j.get<Value>()` work too.
void to_json(nlohmann::json& j, const Value& v);
void from_json(const nlohmann::json& j, Value& v);

}  // namespace sortie
