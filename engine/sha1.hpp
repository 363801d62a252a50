// Digests of texts, through libcrypto.
#pragma once

#include <string>
#include <string_view>

namespace sortie {

// SHA-1 of the bytes of `data`, 40 lowercase hex digits.
std::string sha1_hex(std::string_view data);
// SHA-256, 64 lowercase hex digits.
std::string sha256_hex(std::string_view data);
// HMAC-SHA256 of `data` under `key`, 64 lowercase hex digits.
std::string hmac_sha256_hex(std::string_view key, std::string_view data);

}  // namespace sortie
