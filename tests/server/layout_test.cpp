// The checks an uploaded base layout text must pass before other players'
// games rebuild it.

#include <gtest/gtest.h>

#include <string>

#include "server/base_layout.hpp"

using sortie::server::check_base_layout;

namespace {

// Five main items, just enough pieces for a base to pass, so a test can append one record and know
// that record decides the outcome. Each record is type, x, y and scale, closed by ":*".
const std::string kFiveMains = "M_1:412:910:1.50:*M_1:520:910:1.50:*M_5:700.25:905:1:*M_7:900:905:1.50:*"
                               "M_4:1200:900:1.50:*";

// Records carry their own ending, so copies join without a separator.
std::string repeat(const std::string& record, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += record;
    return s;
}

}  // namespace

TEST(BaseLayout, AcceptedBaseHasItsLevelPointsAndPriceRecomputed) {
    // The nine records give nine terms in each sum below: level points 31, price 11120. The
    // assertion stops the test on a refusal, before the figures are compared.
    auto v = check_base_layout(kFiveMains + "N_3:1400:902:-1:*T_1:100:800:1:*T_3:120:800:1:*B_3:300:900:1:*");
    ASSERT_TRUE(v.ok) << v.reason;
    EXPECT_EQ(v.level_city, 5 + 5 + 2 + 4 + 5 + 5 + 1 + 0 + 4);
    EXPECT_EQ(v.price, 500 + 500 + 300 + 1500 + 2000 + 1000 + 60 + 60 + 5200);
    EXPECT_EQ(v.pieces, 9);
}

TEST(BaseLayout, SlotCountsAreTheLimit) {
    // Five M_5 fit their slot; a sixth does not.
    const std::string four_m1_fillers = "M_1:1:900:1.50:*M_2:2:900:1.60:*M_3:3:900:1.60:*M_4:4:900:1.50:*";
    // The fillers hold no M_5, whereas kFiveMains already has one and would reach six with these
    // five. Four fillers plus five M_5 also clear the minimum of five pieces, leaving the slot
    // count as the only thing that changes in the next line.
    EXPECT_TRUE(check_base_layout(four_m1_fillers + repeat("M_5:700:905:1:*", 5)).ok);
    EXPECT_FALSE(check_base_layout(four_m1_fillers + repeat("M_5:700:905:1:*", 6)).ok);
    // kFiveMains has no B_4, so all ten places are still free and the eleventh is the one refused.
    EXPECT_TRUE(check_base_layout(kFiveMains + repeat("B_4:10:900:1:*", 10)).ok);
    EXPECT_FALSE(check_base_layout(kFiveMains + repeat("B_4:10:900:1:*", 11)).ok);
}

TEST(BaseLayout, RefusedTexts) {
    struct Case {
        const char* why;
        std::string text;
    };
    // Only ok is checked, not the reason, so a new case should break one rule alone. That is why
    // most texts start from kFiveMains: a lone bad record would be refused for too few pieces
    // anyway.
    const Case cases[] = {
        {"empty base", ""},
        {"foreign type", kFiveMains + "obj_airplane:100:100:1:*"},
        {"type of another kind", kFiveMains + "mig23_obj:100:100:1:*"},
        {"two symbols", kFiveMains + "N_1:10:900:1:*N_2:20:900:-1:*"},
        {"not a number", kFiveMains + "T_1:abc:900:1:*"},
        {"nan", kFiveMains + "T_1:nan:900:1:*"},
        {"infinity", kFiveMains + "T_1:inf:900:1:*"},
        {"exponent", kFiveMains + "T_1:1e5:900:1:*"},
        {"hexadecimal", kFiveMains + "T_1:0x10:900:1:*"},
        {"far right of the room", kFiveMains + "T_1:99999:900:1:*"},
        {"far above the room", kFiveMains + "T_1:100:-5000:1:*"},
        {"main items in the margin left of the room",
         "M_1:-300:910:1.50:*M_1:-300:910:1.50:*M_5:-300:905:1:*M_7:-300:905:1.50:*M_4:-300:900:1.50:*"},
        {"a main item in the margin right of the room", kFiveMains + "M_5:20200:905:1:*"},
        {"zero scale", kFiveMains + "T_1:100:900:0:*"},
        {"huge scale", kFiveMains + "T_1:100:900:400:*"},
        {"three fields", kFiveMains + "T_1:100:900:*"},
        {"five fields", kFiveMains + "T_1:100:900:1:7:*"},
        {"text after the last record", kFiveMains + "T_1:100:900:1:"},
        {"no main item", repeat("B_10:100:900:1:*", 2) + "B_3:1:900:1:*B_11:3:900:1:*"},
        {"four counted pieces", "M_1:1:900:1.50:*M_1:2:900:1.50:*M_2:3:900:1.60:*M_5:4:900:1:*"},
        {"too long", kFiveMains + std::string(20000, ' ')},
        {"markup", kFiveMains + "<script>:1:1:1:*"},
        {"quote", kFiveMains + "M_1':1:1:1:*"},
    };
    for (const Case& c : cases) EXPECT_FALSE(check_base_layout(c.text).ok) << c.why;
}

// One M_1, two B_10, one B_3 and one B_11 make exactly five. The same four defences without the
// M_1 are the "no main item" case above, which is refused.
TEST(BaseLayout, CountedDefencesCountTowardTheFive) {
    // One main item and four counted defences: as the editor's counter has it.
    EXPECT_TRUE(check_base_layout("M_1:1:900:1.50:*B_10:2:900:1:*B_10:3:900:1:*B_3:4:900:1:*B_11:5:900:1:*").ok);
}
