#include "server/gzip_answer.hpp"

#include <zlib.h>

#include <stdexcept>

namespace sortie::server {

namespace {

bool space(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// A weight of zero ("q=0", "q=0.000") refuses the coding; any other weight,
// or none, takes it.
bool refused_by_weight(std::string_view params) {
    while (!params.empty()) {
        const auto semi = params.find(';');
        std::string_view p = trimmed(params.substr(0, semi));
        params = semi == std::string_view::npos ? std::string_view{} : params.substr(semi + 1);
        const auto eq = p.find('=');
        if (eq == std::string_view::npos || !same_letters(trimmed(p.substr(0, eq)), "q")) continue;
        const std::string_view q = trimmed(p.substr(eq + 1));
        if (q.empty() || q[0] != '0') return false;
        for (char c : q.substr(1))
            if (c != '.' && c != '0') return false;
        return true;
    }
    return false;
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

bool accepts_gzip(std::string_view accept_encoding) {
    bool named = false, by_name = false, by_star = false;
    while (!accept_encoding.empty()) {
        const auto comma = accept_encoding.find(',');
        const std::string_view item = accept_encoding.substr(0, comma);
        accept_encoding = comma == std::string_view::npos ? std::string_view{} : accept_encoding.substr(comma + 1);
        const auto semi = item.find(';');
        const std::string_view coding = trimmed(item.substr(0, semi));
        const bool taken = semi == std::string_view::npos || !refused_by_weight(item.substr(semi + 1));
        if (same_letters(coding, "gzip") || same_letters(coding, "x-gzip")) {
            // Named twice, the first naming counts.
            if (!named) by_name = taken;
            named = true;
        } else if (coding == "*") {
            by_star = taken;
        }
    }
    return named ? by_name : by_star;
}

GzipLead gzip_lead(std::string_view text) {
    GzipLead lead;
    // Header: magic, deflate, no flags, no time, no extra flags, Unix.
    lead.bytes.assign("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    z_stream z{};
    // Raw deflate: the gzip header and trailer are written here, since
    // the stream is ended by each answer, not by zlib.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    const std::size_t start = lead.bytes.size();
    // The bound of a finished stream, and room for the flush's empty block.
    lead.bytes.resize(start + deflateBound(&z, static_cast<uLong>(text.size())) + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(lead.bytes.data() + start);
    z.avail_out = static_cast<uInt>(lead.bytes.size() - start);
    // A sync flush ends on a byte boundary with every block closed, so a
    // stored block can follow.
    const int done = deflate(&z, Z_SYNC_FLUSH);
    const bool whole = done == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    lead.bytes.resize(lead.bytes.size() - z.avail_out);
    deflateEnd(&z);
    if (!whole) throw std::runtime_error("deflate did not take the whole text");
    lead.crc = static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    lead.size = static_cast<std::uint32_t>(text.size());
    return lead;
}

void append_gzip_end(std::string& out, const GzipLead& lead, std::string_view rest) {
    if (rest.size() > 0xffff) throw std::length_error("a stored gzip block holds at most 65,535 bytes");
    const auto n = static_cast<std::uint16_t>(rest.size());
    // The last block, stored: its header bits (last, type 0) padded to a
    // byte, then the length and its complement.
    out += '\x01';
    out += static_cast<char>(n & 0xff);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xff);
    out += static_cast<char>((~n >> 8) & 0xff);
    out.append(rest);
    put32(out, static_cast<std::uint32_t>(
                   crc32(lead.crc, reinterpret_cast<const Bytef*>(rest.data()), static_cast<uInt>(rest.size()))));
    put32(out, lead.size + static_cast<std::uint32_t>(rest.size()));
}

}  // namespace sortie::server
