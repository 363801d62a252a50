#pragma once
// The request token that signs game-server requests: 20 characters picked from
// the two pools, the device identifier and the time stamp's decimal text, at
// positions derived from the 7th to 10th digits of that text. A pick past the
// end of its input adds nothing, so a device identifier shorter than ten
// characters can give a shorter token.

#include <cstdint>
#include <string>
#include <string_view>

#include "net/net_settings.hpp"

namespace sortie::net {

std::string request_token(const NetSettings& settings, std::string_view device_id,
                          std::int64_t timestamp);

// Same, for a time stamp already in its decimal text (the server checks the
// text that the request carried, not a re-formatted number).
std::string request_token_for_text(const NetSettings& settings, std::string_view device_id,
                                   std::string_view stamp_text);

}  // namespace sortie::net
