// The fuzz body run over a fixed number of mutated layouts and replies, so
// every build checks it (the libFuzzer target runs it longer where clang is
// the compiler).
#include <gtest/gtest.h>

#include <random>

#include "fuzz/base_texts_fuzz.hpp"

namespace sortie::fuzz {
namespace {

TEST(BaseTextsFuzz, MutatedLayoutsAndRepliesNeverCrashAndRoundTrip) {
    const std::string seeds[] = {
        "M_1:412:910:1.50:*N_1:600.25:902:-1:*",
        "B_4:10:900:1:*B_4:20:900:-1.20:*T_11:5:5:1:*",
        R"({"resGetData":[{"CityInfo":"M_1:1:2:1:*","LevelCity":5}]})",
        R"({"resUpdateCityInfo":[{"Return":1}]})",
    };
    const std::string alphabet = "MNBFKT_0123456789:*.-e{}[]\",";
    std::mt19937 rng(20);
    for (int round = 0; round < 20000; ++round) {
        std::string t = seeds[round % 4];
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int k = 0; k < edits; ++k) {
            const std::size_t at = t.empty() ? 0 : rng() % t.size();
            switch (rng() % 4) {
                case 0: if (!t.empty()) t[at] = alphabet[rng() % alphabet.size()]; break;
                case 1: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                case 2: if (!t.empty()) t.erase(at, 1); break;
                case 3: t += t.substr(0, std::min<std::size_t>(t.size(), 40)); break;
            }
        }
        check_texts(t);
    }
    SUCCEED();
}

}  // namespace
}  // namespace sortie::fuzz
