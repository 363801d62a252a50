#include "engine/random.hpp"

#include <cmath>

namespace sortie {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed(std::uint64_t s) {
    seed_ = s;
    std::uint64_t x = s;
    for (auto& w : s_) w = splitmix64(x);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::real(double lo, double hi) {
    if (lo == hi) return lo;
    const double u = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
    double r = lo + u * (hi - lo);
    // Rounding can land on hi itself for wide ranges; hi is never drawn.
    if (r == hi) r = std::nextafter(hi, lo);
    return r;
}

std::uint64_t Random::below(std::uint64_t n) {
    // Rejection of the short top slice keeps every outcome equally likely.
    const std::uint64_t limit = -n % n;  // 2^64 mod n
    std::uint64_t r;
    do r = next();
    while (r < limit);
    return r % n;
}

std::int64_t Random::integer(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    const std::uint64_t off = span == 0 ? next() : below(span);  // span 0: the whole 64-bit range
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + off);
}

}  // namespace sortie
