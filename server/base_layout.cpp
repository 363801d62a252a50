#include "server/base_layout.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

#include "server/base_catalogue.hpp"

namespace sortie::server {

namespace {

// The editor writes integers bare and other values with two decimals; accept
// plain decimals only, so "nan", "inf", "1e999" and hex never get through.
bool parse_plain_decimal(std::string_view s, double& out) {
    if (s.empty() || s.size() > 24) return false;
    std::size_t i = 0;
    if (s[0] == '-') i = 1;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++int_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac_digits;
        if (frac_digits == 0) return false;
    }
    if (i != s.size() || int_digits == 0) return false;
    out = std::strtod(std::string(s).c_str(), nullptr);
    return std::isfinite(out);
}

LayoutVerdict refuse(std::string why) {
    LayoutVerdict v;
    v.reason = std::move(why);
    return v;
}

}  // namespace

LayoutVerdict check_base_layout(std::string_view text) {
    if (text.size() > kMaxLayoutLength) return refuse("layout text too long");

    std::array<int, kCatalogueSize> counts{};
    LayoutVerdict v;
    int symbols = 0, main_items = 0, counted = 0;

    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('*', pos);
        if (end == std::string_view::npos) return refuse("text after the last record");
        const std::string_view record = text.substr(pos, end - pos);
        pos = end + 1;

        std::array<std::string_view, 4> fields;
        std::size_t f = 0, start = 0;
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (record[i] != ':') continue;
            if (f == fields.size()) return refuse("record with more than four fields");
            fields[f++] = record.substr(start, i - start);
            start = i + 1;
        }
        if (f != fields.size() || start != record.size()) return refuse("record without its four fields");

        const PieceKind* kind = find_piece_kind(fields[0]);
        if (!kind) return refuse("unknown piece type");
        double x, y, scale;
        if (!parse_plain_decimal(fields[1], x) || !parse_plain_decimal(fields[2], y) ||
            !parse_plain_decimal(fields[3], scale))
            return refuse("field is not a plain number");
        if (x < -kBaseRoomMargin || x > kBaseRoomWidth + kBaseRoomMargin || y < -kBaseRoomMargin ||
            y > kBaseRoomHeight + kBaseRoomMargin)
            return refuse("piece outside the base room");
        if (scale == 0 || std::fabs(scale) > kMaxPieceScale) return refuse("piece scale out of range");

        const std::size_t index = static_cast<std::size_t>(kind - kCatalogue);
        if (++counts[index] > kind->per_base) return refuse("more pieces of a kind than its slot holds");
        if (kind->family == PieceFamily::symbol && ++symbols > 1) return refuse("more than one symbol");
        if (kind->family == PieceFamily::main_item) ++main_items;
        if (kind->counted_in_editor) ++counted;
        v.level_city += kind->level_points;
        v.price += kind->price;
        ++v.pieces;
    }
    // The editor itself refuses such bases; one that arrives anyway would give
    // its attacker a war with nothing to destroy.
    if (main_items < 1) return refuse("no main item");
    if (counted <= 4) return refuse("four or fewer counted pieces");
    v.ok = true;
    return v;
}

}  // namespace sortie::server
