#include "server/text_rules.hpp"

#include <cmath>
#include <cstdlib>

namespace sortie::server {

namespace {
bool alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

bool valid_player_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name)
        if (!alnum(c) && c != ' ' && c != '_' && c != '-' && c != '.') return false;
    return true;
}

std::string name_key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool valid_gift_code(std::string_view code) {
    if (code.empty() || code.size() > kMaxGiftCodeLength) return false;
    for (char c : code)
        if (!alnum(c) && c != '_' && c != '-') return false;
    return true;
}

bool valid_device_id(std::string_view id) {
    if (id.empty() || id.size() > kMaxDeviceIdLength) return false;
    for (char c : id)
        if (!alnum(c) && c != '.' && c != '_' && c != ':' && c != '-') return false;
    return true;
}

std::optional<std::int64_t> parse_whole(std::string_view s) {
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (s.size() == i || s.size() - i > 18) return std::nullopt;
    std::int64_t v = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
        v = v * 10 + (s[k] - '0');
    }
    return i ? -v : v;
}

std::optional<double> parse_decimal(std::string_view s) {
    if (s.empty() || s.size() > 32) return std::nullopt;
    std::size_t i = (s[0] == '-') ? 1 : 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (digits == 0) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
        std::size_t frac = 0;
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac;
        if (frac == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    const double v = std::strtod(std::string(s).c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::int64_t clamp_to(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace sortie::server
