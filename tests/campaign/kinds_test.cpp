// The campaign's numbered type names: built from their number, nothing
// outside their range, and the level cards' table naming each card by its
// own level.
#include <gtest/gtest.h>

#include <string_view>

#include "campaign/kinds.hpp"
#include "campaign/level_cards.hpp"

namespace sortie {
namespace {

// Checked where the code compiles, as the tables that use them are.
static_assert(kinds::kMapPoints[1] == "level_click_1");
static_assert(kinds::kHeliLevelCards[10] == "level10_hader_hava");

TEST(NumberedKinds, EachNameIsBuiltFromItsNumberAndANumberOutsideTheRangeNamesNothing) {
    // Read at run time: the number comes from a variable, as a saved level does.
    struct Case {
        const kinds::NumberedKinds<77>* jet;
        const kinds::NumberedKinds<10>* heli;
        int n;
        std::string_view want;
    };
    const Case cases[] = {
        {&kinds::kMapPoints, nullptr, 1, "level_click_1"},
        {&kinds::kMapPoints, nullptr, 10, "level_click_10"},
        {&kinds::kMapPoints, nullptr, 77, "level_click_77"},
        {&kinds::kMapPoints, nullptr, 0, ""},
        {&kinds::kMapPoints, nullptr, 78, ""},
        {&kinds::kMapPoints, nullptr, -1, ""},
        {&kinds::kJetLevelCards, nullptr, 9, "level1_hader9"},
        {&kinds::kJetLevelCards, nullptr, 77, "level1_hader77"},
        {nullptr, &kinds::kHeliLevelCards, 1, "level1_hader_hava"},
        {nullptr, &kinds::kHeliLevelCards, 10, "level10_hader_hava"},
        {nullptr, &kinds::kHeliLevelCards, 11, ""},
    };
    for (const Case& c : cases) {
        volatile int n = c.n;
        const std::string_view got = c.jet ? (*c.jet)[n] : (*c.heli)[n];
        EXPECT_EQ(got, c.want) << "number " << c.n;
    }
}

TEST(NumberedKinds, EveryLevelCardRowIsNamedByItsOwnCampaignAndLevel) {
    int jet = 0, heli = 0;
    for (const LevelCardRow& r : kLevelCards) {
        const std::string_view want = r.heli ? kinds::kHeliLevelCards[r.level] : kinds::kJetLevelCards[r.level];
        EXPECT_EQ(r.type, want) << "level " << r.level << (r.heli ? " of the helicopter campaign" : "");
        ++(r.heli ? heli : jet);
    }
    EXPECT_EQ(jet, kinds::kJetLevelCards.size());
    EXPECT_EQ(heli, kinds::kHeliLevelCards.size());
}

}  // namespace
}  // namespace sortie
