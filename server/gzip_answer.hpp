#pragma once
// Gzip answers (gzip_answer.cpp): the few helpers that let one compressed
// text, made once, be shared by many answers that each end differently.
// The top of a ranking is the same for every caller and only the caller's
// own line differs, so the top is deflated once and each answer adds its
// line as a stored block and the trailer, a few bytes of work.

#include <cstdint>
#include <string>
#include <string_view>

namespace sortie::server {

// True when a request's Accept-Encoding value takes gzip: "gzip" (or its old
// name "x-gzip") or "*" listed without a weight of 0, gzip not refused by
// name.
bool accepts_gzip(std::string_view accept_encoding);

// The start of a gzip stream: its header and the text deflated up to a
// byte boundary, the stream left open for more.
struct GzipLead {
    std::string bytes;
    std::uint32_t crc = 0;   // of the text
    std::uint32_t size = 0;  // the text's length, modulo 2^32 as gzip keeps it
};
GzipLead gzip_lead(std::string_view text);

// Ends a stream begun by `lead` with `rest` (at most 65,535 bytes) stored
// as they are, and the trailer. The lead's bytes go before `out`'s.
void append_gzip_end(std::string& out, const GzipLead& lead, std::string_view rest);

}  // namespace sortie::server
