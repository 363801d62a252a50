/*
 * Checks and converts text that comes from outside. The valid_ functions and the two parsers
 * change nothing and refuse the whole text when any part of it breaks their rule.
 * clean_player_name instead repairs what it is given, and its result passes valid_player_name. No
 * state is kept between calls.
 */
#include "server/text_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace sortie::server {

namespace {
// Unlike std::isalnum this does not depend on the locale and is defined for negative chars, so the
// bytes of a UTF-8 sequence simply fail all three ranges.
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
    // Only ASCII capitals change, so "Ace-1" and "ACE-1" share the key "ace-1".
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

namespace {

// Plain Latin for U+00C0 to U+017F, sixteen code points a row; "" for signs
// that are no letters.
constexpr std::string_view kLatinPlain[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // U+00C0
    "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "Th", "ss",  // U+00D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // U+00E0
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F0
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",    // U+0100
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",    // U+0110
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",    // U+0120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // U+0130
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",    // U+0140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  // U+0150
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",    // U+0160
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",    // U+0170
};
constexpr char32_t kLatinPlainFirst = 0xC0;
// Ties the table to its range, 192 entries in twelve rows: one entry missing would shift every
// letter after it.
static_assert(std::size(kLatinPlain) == 0x180 - kLatinPlainFirst);

bool name_sign(char32_t c) {
    // The range test must come before the cast: U+0141 narrowed to a char would pass as "A".
    return c < 0x80 && (alnum(static_cast<char>(c)) || c == '_' || c == '-' || c == '.');
}

}  // namespace

// Builds the name in one pass: "  Zoë  Ünal" becomes "Zoe Unal".
std::string clean_player_name(std::u32string_view typed) {
    std::string out;
    for (char32_t c : typed) {
        std::string_view plain;
        char one[1];
        if (name_sign(c)) {
            one[0] = static_cast<char>(c);
            plain = std::string_view(one, 1);
        } else if (c == ' ' || c == '\t' || c == 0xA0) {
            // A space goes in only after another character, so leading spaces vanish and runs
            // become one, even across a character that was dropped.
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
            continue;
        } else if (c >= kLatinPlainFirst && c - kLatinPlainFirst < std::size(kLatinPlain)) {
            plain = kLatinPlain[c - kLatinPlainFirst];
        }
        out += plain;
        if (out.size() >= kMaxNameLength) break;
    }
    // A two-letter replacement can overshoot: 14 characters and "AE" make 16, cut back to 15.
    // Trailing spaces go after the cut, since the cut itself may expose one.
    if (out.size() > kMaxNameLength) out.resize(kMaxNameLength);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? std::string("Pilot") : out;
}

std::string numbered_name(std::string_view name, int n) {
    const std::string number = std::to_string(n);
    // "Thunder Storm X" with 7 is cut to 14 characters, loses the space now at its end and becomes
    // "Thunder Storm7". The min keeps the unsigned subtraction from wrapping should the number
    // ever be longer than the limit.
    std::string out(name.substr(0, kMaxNameLength - std::min(number.size(), kMaxNameLength)));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + number;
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
    // Refuses "" and a lone "-". Eighteen digits stay below the int64 maximum of about 9.2e18, so
    // neither the loop nor the negation can overflow.
    if (s.size() == i || s.size() - i > 18) return std::nullopt;
    std::int64_t v = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
        v = v * 10 + (s[k] - '0');
    }
    return i ? -v : v;
}

// The syntax is checked by hand first because strtod alone would also take "inf", "1e5",
// hexadecimal and leading spaces.
std::optional<double> parse_decimal(std::string_view s) {
    if (s.empty() || s.size() > 32) return std::nullopt;
    std::size_t i = (s[0] == '-') ? 1 : 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (digits == 0) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
        std::size_t frac = 0;
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac;
        // A point needs digits on both sides: "5." fails here, ".5" already above.
        if (frac == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    // strtod reads up to a terminating null, which a string_view need not have, hence the copy.
    const double v = std::strtod(std::string(s).c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::int64_t clamp_to(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace sortie::server
