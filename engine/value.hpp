// The game's one value type: a 64-bit real, a text, or the no-value.
// Save files hold maps of these, globals fed by save files hold one each,
// and "missing" is a state the game tests, so it is a value of its own.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

class Value {
public:
    enum class Kind : std::uint8_t { None, Real, Text };

    Value() = default;
    Value(double d) : kind_(Kind::Real), num_(d) {}
    Value(int i) : kind_(Kind::Real), num_(i) {}
    Value(long i) : kind_(Kind::Real), num_(static_cast<double>(i)) {}
    Value(long long i) : kind_(Kind::Real), num_(static_cast<double>(i)) {}
    Value(bool b) : kind_(Kind::Real), num_(b ? 1.0 : 0.0) {}
    Value(std::string s) : kind_(Kind::Text), str_(std::move(s)) {}
    Value(const char* s) : kind_(Kind::Text), str_(s) {}
    Value(std::string_view s) : kind_(Kind::Text), str_(s) {}

    static Value none() { return Value(); }

    Kind kind() const { return kind_; }
    bool is_none() const { return kind_ == Kind::None; }
    bool is_real() const { return kind_ == Kind::Real; }
    bool is_text() const { return kind_ == Kind::Text; }

    // A real as stored; a text or the no-value reads as 0, like the
    // engine's arithmetic on a non-number.
    double real() const { return kind_ == Kind::Real ? num_ : 0.0; }
    // A text as stored; a real is written in the game's number form.
    std::string text() const;
    // A real, or a text that reads fully as a number ("1200"), else 0.
    double number() const;
    // True when the value is a real or a text that reads fully as a number.
    bool is_numeric() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Kind kind_ = Kind::None;
    double num_ = 0.0;
    std::string str_;
};

// Ordered so that a saved map and a dump read the same every time.
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueList = std::vector<Value>;

// The value under `key`, or the no-value when the map lacks it: a key missing
// from a save file or a reply reads as "undefined".
inline Value lookup(const ValueMap& m, std::string_view key) {
    auto it = m.find(key);
    return it == m.end() ? Value() : it->second;
}

// Tolerance used wherever the game compares reals: values that differ only
// by rounding (0.8 lowered by 0.1 eight times) count as equal.
inline constexpr double kEpsilon = 1e-5;
inline bool approx_eq(double a, double b) { return std::fabs(a - b) < kEpsilon; }
inline bool approx_le(double a, double b) { return a < b + kEpsilon; }
inline bool approx_ge(double a, double b) { return a > b - kEpsilon; }

// The engine's number-to-text form: integers without decimals, other values
// with two decimals.
std::string number_text(double d);

}  // namespace sortie
