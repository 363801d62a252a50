/*
 * Turns a list of base pieces into layout text and reads such text back under the catalogue's
 * limits. Writing goes from write_layout through append_layout_record to layout_number, which
 * fixes how numbers are spelt. Reading cuts the text at each star, splits the record at its
 * colons, finds the piece kind, then parses, rounds and checks its numbers before counting it
 * against the limits. The first failed check ends the read through refuse, so a caller gets either
 * the whole base or a message with no pieces.
 */
#include "net/base_layout_text.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sortie::net {

namespace {

// Plain decimals only, so "nan", "inf", "1e999", hex and stray signs never
// get through as numbers.
bool parse_plain_decimal(std::string_view s, double& out) {
    if (s.empty() || s.size() > 24) return false;
    std::size_t i = 0;
    if (s[0] == '-') i = 1;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++int_digits;
    // A point needs digits on both sides: "5." and ".5" are both refused, and so is a lone "-".
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac_digits;
        if (frac_digits == 0) return false;
    }
    if (i != s.size() || int_digits == 0) return false;
    // The view points into the middle of the layout and has no terminating zero, so strtod gets a
    // copy that ends where the field ends.
    out = std::strtod(std::string(s).c_str(), nullptr);
    return std::isfinite(out);
}

LayoutRead refuse(std::string message) {
    LayoutRead r;
    r.message = std::move(message);
    return r;
}

}  // namespace

std::string layout_number(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[48];
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        // Works in whole hundredths so that rounding can carry: 3.999 becomes 400 and prints
        // "4.00". The sign is printed apart because -0.75 gives 75 / 100 = 0, which would lose it.
        const long long c = std::llround(v * 100);
        const long long a = c < 0 ? -c : c;
        std::snprintf(buf, sizeof buf, "%s%lld.%02lld", c < 0 ? "-" : "", a / 100, a % 100);
    }
    return buf;
}

void append_layout_record(std::string& text, std::string_view type, double x, double y, double xscale) {
    text += type;
    text += ':';
    text += layout_number(x);
    text += ':';
    text += layout_number(y);
    text += ':';
    text += layout_number(xscale);
    // The last number needs its own colon before the star, since the reader closes a field only at
    // a colon. A gas tank at 1200, 350.5 with scale 1 gives "M_1:1200:350.50:1:*".
    text += ":*";
}

std::string write_layout(const std::vector<LayoutPiece>& pieces) {
    std::string text;
    // A piece without a kind is dropped silently. No limit is checked here, so a list that breaks
    // the catalogue's rules still gives text, which read_layout then refuses.
    for (const LayoutPiece& p : pieces)
        if (p.kind) append_layout_record(text, p.kind->type, p.x, p.y, p.xscale);
    return text;
}

LayoutRead read_layout(std::string_view text) {
    if (text.size() > kMaxLayoutLength) return refuse("The base is too large to be rebuilt");

    std::array<int, kCatalogueSize> counts{};
    int symbols = 0;
    LayoutRead r;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('*', pos);
        // The last record needs its star too, so a text cut off partway is refused rather than
        // read short.
        if (end == std::string_view::npos) return refuse("The base ends in a broken record");
        const std::string_view record = text.substr(pos, end - pos);
        pos = end + 1;

        std::array<std::string_view, 4> fields;
        std::size_t f = 0, start = 0;
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (record[i] != ':') continue;
            if (f == fields.size()) return refuse("The base holds a record with too many fields");
            fields[f++] = record.substr(start, i - start);
            start = i + 1;
        }
        // The last colon must also be the record's last character. "M_1:0:0:1" closes only three
        // fields and is refused, as is the empty record between two stars.
        if (f != fields.size() || start != record.size())
            return refuse("The base holds a record without its four fields");

        LayoutPiece p;
        p.kind = find_piece_kind(fields[0]);
        if (!p.kind) return refuse("The base holds a piece that is not in the catalogue");
        if (!parse_plain_decimal(fields[1], p.x) || !parse_plain_decimal(fields[2], p.y) ||
            !parse_plain_decimal(fields[3], p.xscale))
            return refuse("The base holds a position that is not a number");
        // Kept to a hundredth, as the writer keeps them: a size that rounds to
        // nothing is no size, and what is accepted writes back the same.
        for (double* v : {&p.x, &p.y, &p.xscale}) *v = std::round(*v * 100) / 100;
        if (p.x < -kBaseRoomMargin || p.x > kBaseRoomWidth + kBaseRoomMargin || p.y < -kBaseRoomMargin ||
            p.y > kBaseRoomHeight + kBaseRoomMargin)
            return refuse("The base holds a piece outside the base");
        // The margin is for what may rest past an edge; a main item there
        // destroys itself in its first step, so it would be counted by the
        // server and stand nowhere in the attack.
        if (p.kind->family == PieceFamily::main_item &&
            (p.x < 0 || p.x > kBaseRoomWidth || p.y < 0 || p.y > kBaseRoomHeight))
            return refuse("The base holds a main item outside the base");
        if (p.xscale == 0 || std::fabs(p.xscale) > kMaxPieceScale)
            return refuse("The base holds a piece of an impossible size");
        // Counted before comparing: the second "M_4" makes 2, above its limit of 1.
        if (++counts[piece_index(*p.kind)] > p.kind->per_base)
            return refuse("The base holds more pieces of a kind than the catalogue sells");
        // Each of the ten symbols has its own limit of one, which alone would let ten different
        // ones through; this count runs across the whole family.
        if (p.kind->family == PieceFamily::symbol && ++symbols > 1)
            return refuse("The base holds more than one symbol");
        if (static_cast<int>(r.pieces.size()) >= kMaxPieces) return refuse("The base holds too many pieces");
        r.pieces.push_back(p);
    }
    // Set only once every record has passed. Empty text skips the loop and arrives here with no
    // pieces.
    r.ok = true;
    return r;
}

}  // namespace sortie::net
