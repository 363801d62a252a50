/*
 * Builds a token by walking the picks in order, each adding one character or none. The number form
 * only turns the stamp into decimal text for the text form.
 */
#include "net/request_token.hpp"

#include <string>

namespace sortie::net {

std::string request_token_for_text(const NetSettings& settings, std::string_view device_id,
                                   std::string_view stamp_text) {
    std::string token;
    token.reserve(kPickCount);
    for (const TokenPick& pick : settings.picks) {
        // A digit of 0 wraps to a huge index here, which the size check below skips.
        const std::size_t digit_index = static_cast<std::size_t>(pick.digit - 1);
        if (digit_index >= stamp_text.size()) continue;
        const char d = stamp_text[digit_index];
        if (d < '0' || d > '9') continue;
        const int digit = d - '0';

        std::string_view input;
        std::size_t span = 10;
        switch (pick.source) {
            case TokenSource::pool1: input = settings.pool1; span = settings.pool1.size(); break;
            case TokenSource::pool2: input = settings.pool2; span = settings.pool2.size(); break;
            case TokenSource::device: input = device_id; break;
            case TokenSource::stamp: input = stamp_text; break;
        }
        // An empty pool would mean a division by zero below.
        if (span == 0) continue;
        // Digit 7 with shift 20 gives 27: index 2 in a pool of 25, index 7 in the device
        // identifier.
        const std::size_t position = static_cast<std::size_t>(digit + pick.shift) % span;  // 0-based
        if (position < input.size()) token.push_back(input[position]);
    }
    return token;
}

std::string request_token(const NetSettings& settings, std::string_view device_id,
                          std::int64_t timestamp) {
    return request_token_for_text(settings, device_id, std::to_string(timestamp));
}

}  // namespace sortie::net
