// The game's one source of random numbers. A seed and an input script
// replay the same game, so every draw of game logic comes from here and the
// distributions are our own code over a fixed generator (xoshiro256**,
// seeded through splitmix64): no draw depends on the standard library's
// distribution code or on the clock.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace sortie {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { this->seed(seed); }

    void seed(std::uint64_t s);
    std::uint64_t seed_value() const { return seed_; }

    // 64 random bits.
    std::uint64_t next();
    // A real in [lo, hi); lo when lo == hi; (hi, lo] when hi < lo.
    double real(double lo, double hi);
    // A real in [0, hi).
    double real(double hi) { return real(0.0, hi); }
    // A whole number from lo to hi, both ends included, in either order.
    std::int64_t integer(std::int64_t lo, std::int64_t hi);

    // One element, each equally likely. Throws std::invalid_argument when empty.
    template <class T>
    const T& choice(const std::vector<T>& items) {
        if (items.empty()) throw std::invalid_argument("Random::choice of nothing");
        return items[index(items.size())];
    }
    template <class T>
    T choice(std::initializer_list<T> items) {
        if (items.size() == 0) throw std::invalid_argument("Random::choice of nothing");
        return *(items.begin() + index(items.size()));
    }
    // choice(a, b, c...): one of two or more arguments.
    template <class A, class B, class... Rest>
    std::common_type_t<std::decay_t<A>, std::decay_t<B>, std::decay_t<Rest>...> choice(A&& a, B&& b,
                                                                                       Rest&&... rest) {
        using R = std::common_type_t<std::decay_t<A>, std::decay_t<B>, std::decay_t<Rest>...>;
        return choice<R>({R(std::forward<A>(a)), R(std::forward<B>(b)), R(std::forward<Rest>(rest))...});
    }

    // A fresh seed drawn from this source itself, for where the game
    // reseeds afresh: the replay stays the same.
    std::uint64_t draw_seed() { return next(); }

private:
    std::size_t index(std::size_t n) { return static_cast<std::size_t>(below(n)); }
    // Uniform in [0, n), n > 0, without modulo bias.
    std::uint64_t below(std::uint64_t n);

    std::uint64_t seed_ = 1;
    std::uint64_t s_[4] = {};
};

}  // namespace sortie
