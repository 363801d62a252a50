#include "engine/value.hpp"

#include <charconv>
#include <cstdio>

namespace sortie {

std::string number_text(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    double r = std::round(d);
    char buf[64];
    if (approx_eq(d, r) && std::fabs(r) < 9.2e18) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(r));
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", d);
    }
    return buf;
}

std::string Value::text() const {
    switch (kind_) {
        case Kind::Text: return str_;
        case Kind::Real: return number_text(num_);
        default: return {};
    }
}

static bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    // Blanks round a number do not count, a line end included: a page that
    // answers "113\n" answers 113.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (b < e && blank(*b)) ++b;
    while (e > b && blank(e[-1])) --e;
    if (b == e) return false;
    // One optional sign, then a digit or a point: from_chars alone would
    // also take "+-5", "inf" and "nan", and a player named "Nan" is a name.
    if (*b == '+' && e - b > 1 && b[1] != '-') ++b;
    const char* d = (*b == '-') ? b + 1 : b;
    if (d == e || !((*d >= '0' && *d <= '9') || *d == '.')) return false;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

double Value::number() const {
    if (kind_ == Kind::Real) return num_;
    double d = 0;
    if (kind_ == Kind::Text && parse_number(str_, d)) return d;
    return 0.0;
}

bool Value::is_numeric() const {
    double d;
    return kind_ == Kind::Real || (kind_ == Kind::Text && parse_number(str_, d));
}

bool Value::operator==(const Value& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Real: return approx_eq(num_, o.num_);
        case Kind::Text: return str_ == o.str_;
        default: return true;
    }
}

}  // namespace sortie
