// Tables from a name to a number (types, sprites, fonts, sounds), looked up
// by string_view many times a frame: the lookup hashes the view itself, so a
// name longer than a short string's room costs no allocation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sortie {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

}  // namespace sortie
