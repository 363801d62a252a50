#pragma once
// What the server accepts as names, gift codes, device identifiers and
// numbers from outside. Everything else is refused before it reaches storage
// or another player's screen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sortie::server {

inline constexpr std::size_t kMaxNameLength = 15;  // the rename keyboard's limit
inline constexpr std::size_t kMaxGiftCodeLength = 32;
inline constexpr std::size_t kMaxDeviceIdLength = 64;

// Latin letters, digits, space, "_", "-" and "."; 1 to 15 characters, no space
// at either end. No quotes, brackets or markup characters.
bool valid_player_name(std::string_view name);
// The key that makes names unique regardless of letter case.
std::string name_key(std::string_view name);

// The name to store for a first name typed into the system's own text
// dialog, which may hold anything: accented Latin letters lose their accents,
// other characters that no name may hold are left out, spaces are folded and
// the length is cut to the limit. Never empty: "Pilot" when nothing is left.
std::string clean_player_name(std::u32string_view typed);
// `name` with the number `n` added, cut so that both fit the limit.
std::string numbered_name(std::string_view name, int n);

bool valid_gift_code(std::string_view code);  // letters, digits, "_" and "-"
bool valid_device_id(std::string_view id);    // letters, digits, ".", "_", ":" and "-"

// A whole number in plain decimal ("-12", "340"), at most 18 digits.
std::optional<std::int64_t> parse_whole(std::string_view s);
// A plain decimal that may carry a fraction ("12.5"); never "nan", "inf" or
// an exponent.
std::optional<double> parse_decimal(std::string_view s);

std::int64_t clamp_to(std::int64_t v, std::int64_t lo, std::int64_t hi);

}  // namespace sortie::server
