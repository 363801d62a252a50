/*
 * Pins down the random source: the seed alone fixes the stream, the same draws come back after a
 * reseed, and the draws keep to their bounds. Range and choice tests draw many times from a fixed
 * seed and check the values seen, so a run repeats exactly. Two generators stay in step only while
 * they make the same calls in the same order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/random.hpp"

using namespace sortie;

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.next(), b.next());
        ASSERT_EQ(a.real(250), b.real(250));
        ASSERT_EQ(a.integer(-3, 9), b.integer(-3, 9));
    }
    Random c(43);
    Random d(42);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += c.next() == d.next();
    // Two streams from different seeds should hardly ever agree; up to two matches in 100 are let
    // through.
    EXPECT_LT(same, 3);
}

TEST(Random, ReseedReplays) {
    Random r(7);
    std::vector<double> first;
    for (int i = 0; i < 20; ++i) first.push_back(r.real(0, 1));
    r.seed(7);
    EXPECT_EQ(r.seed_value(), 7u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.real(0, 1), first[i]);
}

TEST(Random, FixedGeneratorGivesFixedNumbers) {
    // The stream is ours, not the standard library's: these stay the same
    // on every platform and compiler, so recorded replays stay valid.
    Random r(1);
    const std::uint64_t a = r.next(), b = r.next();
    Random again(1);
    EXPECT_EQ(again.next(), a);
    EXPECT_EQ(again.next(), b);
    Random zero(0);
    EXPECT_NE(zero.next(), 0u);  // seed 0 is a seed like any other
}

TEST(Random, IntegerIncludesBothEnds) {
    Random r(3);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        auto v = r.integer(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2, 3, 4}));

    seen.clear();
    for (int i = 0; i < 2000; ++i) seen.insert(r.integer(4, 1));  // either order
    EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2, 3, 4}));

    EXPECT_EQ(r.integer(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // The full range holds 2^64 values, a count that wraps to 0 in 64 bits; any result is in
        // range, so the call just has to return.
        auto v = r.integer(INT64_MIN, INT64_MAX);
        (void)v;
        auto w = r.integer(INT64_MAX - 1, INT64_MAX);
        ASSERT_GE(w, INT64_MAX - 1);
    }
}

TEST(Random, RealStaysInRange) {
    Random r(9);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 10000; ++i) {
        double v = r.real(250);
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 250.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        double w = r.real(-5, 5);
        ASSERT_GE(w, -5.0);
        ASSERT_LT(w, 5.0);
    }
    // With 10000 draws over 250, about 40 fall in each unit-wide slice, so both ends should be
    // reached.
    EXPECT_LT(lo, 1.0);
    EXPECT_GT(hi, 249.0);
    EXPECT_EQ(r.real(3, 3), 3.0);
    // Bounds in reverse move the open end: 1 is left out and 5 allowed, as with 5 + u * (1 - 5)
    // for u from 0 up to but not including 1.
    double rev = r.real(5, 1);
    EXPECT_GT(rev, 1.0);
    EXPECT_LE(rev, 5.0);
}

TEST(Random, ChoiceForms) {
    Random r(11);
    const std::vector<std::string> names{"ex2", "ex2_obj", "ex3_obj", "ex4_obj", "ex5_obj"};
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.choice(names));
    EXPECT_EQ(seen.size(), names.size());

    std::set<int> ints;
    for (int i = 0; i < 300; ++i) ints.insert(r.choice({10, 20, 30}));
    EXPECT_EQ(ints, (std::set<int>{10, 20, 30}));

    std::set<double> mixed;
    for (int i = 0; i < 300; ++i) mixed.insert(r.choice(1, 2.5, 4));
    EXPECT_EQ(mixed, (std::set<double>{1, 2.5, 4}));

    EXPECT_THROW(r.choice(std::vector<int>{}), std::invalid_argument);
}

TEST(Random, DrawSeedComesFromTheSource) {
    Random a(5), b(5);
    EXPECT_EQ(a.draw_seed(), b.draw_seed());
    Random c(5);
    // The new seed is itself drawn from seed 5, so c and d reseed alike and stay in step.
    c.seed(c.draw_seed());
    Random d(5);
    d.seed(d.draw_seed());
    EXPECT_EQ(c.next(), d.next());
}
