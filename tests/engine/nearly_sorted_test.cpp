// The sort for lists that come out nearly in order: whatever order a list
// comes in, it ends as a full sort leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/nearly_sorted.hpp"
#include "engine/random.hpp"

namespace sortie::test {
namespace {

// A key with ties and the place it came in, as the engine's orders break ties.
using Item = std::pair<int, int>;
bool by_key_then_place(const Item& a, const Item& b) { return a.first < b.first || (a.first == b.first && a.second < b.second); }

std::vector<Item> numbered(const std::vector<int>& keys) {
    std::vector<Item> v;
    for (int k : keys) v.push_back({k, static_cast<int>(v.size())});
    return v;
}

TEST(NearlySorted, EndsAsAFullSortDoes) {
    Random rnd(17);
    auto keys = [&](int n, const std::function<int(int)>& f) {
        std::vector<int> k;
        for (int i = 0; i < n; ++i) k.push_back(f(i));
        return k;
    };
    struct Case {
        std::string name;
        std::vector<int> keys;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one", {5}},
        {"in order", keys(500, [](int i) { return i; })},
        {"backwards", keys(500, [](int i) { return -i; })},
        {"all equal", keys(300, [](int) { return 3; })},
        {"neighbours swapped", keys(1000, [](int i) { return i % 2 ? i - 1 : i + 1; })},
        {"a few far out of place", keys(1000, [](int i) { return i % 97 == 0 ? 1000 - i : i; })},
        {"drifted a little", keys(2000, [&](int i) { return 3 * i + static_cast<int>(rnd.real(-8, 8)); })},
        {"shuffled", keys(2000, [&](int) { return static_cast<int>(rnd.real(0, 100)); })},
    };
    for (const Case& c : cases) {
        auto got = numbered(c.keys), want = got;
        sort_nearly_sorted(got, by_key_then_place);
        std::sort(want.begin(), want.end(), by_key_then_place);
        EXPECT_EQ(got, want) << c.name;
    }
}

}  // namespace
}  // namespace sortie::test
