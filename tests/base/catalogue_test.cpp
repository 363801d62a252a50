// The editor's catalogue: six tabs over 64 slots with the shared table's
// captions, prices and counts; placing a piece from a slot, dragging it into
// the trash, and the books it keeps; at most one symbol.
#include <gtest/gtest.h>

#include <map>

#include "piece_fixture.hpp"

namespace sortie::test {
namespace {

class CatalogueTest : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        open(true);
    }
    // A press on slot n of the active tab, dragged up into the base.
    void buy(int n, double to_x = 450, double to_y = 250) { press_drag_release(slot_centre_x(n), kSlotY, to_x, to_y); }
    std::int64_t last_item(const char* slot_name) { return slot(slot_name)->item.id(); }
};

TEST_F(CatalogueTest, SixTabsOverTheSixtyFourSlotsOfTheTable) {
    std::map<net::CatalogueTab, int> per_tab;
    for (const auto& k : net::kCatalogue) {
        CatalogueSlot* s = slot(std::string(k.slot_name).c_str());
        ASSERT_NE(s, nullptr) << k.slot_name;
        EXPECT_DOUBLE_EQ(s->co, k.price) << k.slot_name;
        EXPECT_DOUBLE_EQ(s->num, k.per_base) << k.slot_name;
        EXPECT_EQ(s->select, 0);
        per_tab[k.tab] += 1;
    }
    EXPECT_EQ(per_tab[net::CatalogueTab::flags], 11);
    EXPECT_EQ(per_tab[net::CatalogueTab::environment], 10);
    EXPECT_EQ(per_tab[net::CatalogueTab::defence], 11);
    EXPECT_EQ(per_tab[net::CatalogueTab::main_items], 11);
    EXPECT_EQ(per_tab[net::CatalogueTab::symbols], 10);
    EXPECT_EQ(per_tab[net::CatalogueTab::other], 11);
    EXPECT_DOUBLE_EQ(slot_centre_x(1), 811);
    EXPECT_DOUBLE_EQ(slot_centre_x(11), 81);
    EXPECT_DOUBLE_EQ(main_select, 1);
}

TEST_F(CatalogueTest, TabsAreHitOnlyInsideTheirBand) {
    struct Case {
        double x, y;
        double* expect_active;
    };
    // (210, 378) lies between "Flags" and "Environmental items": nothing changes.
    const Case cases[] = {{151, 368, &parchm_ass}, {201, 388, &parchm_ass}, {210, 378, &parchm_ass},
                          {271, 367, &parchm_ass}, {271, 389, &parchm_ass}, {630, 378, &nmad_ass},
                          {510, 378, &main_select}, {750, 370, &other_ass}};
    for (const Case& c : cases) {
        tap(c.x, c.y);
        EXPECT_DOUBLE_EQ(*c.expect_active, 1) << c.x << "," << c.y;
        double sum = 0;
        for (const TabRow& t : kTabs) sum += *t.flag;
        EXPECT_DOUBLE_EQ(sum, 1);
        int lit = 0;
        for (const TabRow& t : kTabs)
            lit += g().first_as<CatalogueTabButton>(Kind::find(t.object))->boundSprite;
        EXPECT_EQ(lit, 1);
    }
}

TEST_F(CatalogueTest, APieceFromItsSlotKeepsTheBooksAndTheTrashGivesThemBack) {
    buy(1);  // "Gas tank"
    const auto gas = last_item("item1_min");
    ASSERT_TRUE(alive(gas));
    EXPECT_DOUBLE_EQ(slot("item1_min")->num, 2);
    EXPECT_DOUBLE_EQ(save_item, 500);
    EXPECT_DOUBLE_EQ(levelup, 5);
    ASSERT_TRUE(mpObjects.has_value());
    EXPECT_EQ(mpObjects->count(gas), 1u);
    EXPECT_EQ(P(gas)->place, 0);
    run(3);
    EXPECT_DOUBLE_EQ(no_anim, 1);
    // Picked up where it rests and dropped into the trash zone.
    const Point at = g().room_to_gui(I(gas)->x, I(gas)->y - 20);
    press_drag_release(at.x, at.y, 400, 130);
    EXPECT_FALSE(alive(gas));
    EXPECT_DOUBLE_EQ(slot("item1_min")->num, 3);
    EXPECT_EQ(slot("item1_min")->select, 0);
    EXPECT_DOUBLE_EQ(save_item, 0);
    EXPECT_DOUBLE_EQ(levelup, 0);
    EXPECT_DOUBLE_EQ(no_anim, 0);
    EXPECT_EQ(mpObjects->count(gas), 0u);
}

TEST_F(CatalogueTest, ASoldOutSlotIgnoresPressesUntilOneIsDeleted) {
    coin1 = 5000;
    for (int i = 0; i < 4; ++i) buy(1, 300 + 150 * i);
    EXPECT_DOUBLE_EQ(slot("item1_min")->num, 0);
    EXPECT_EQ(count("M_1"), 3);
    EXPECT_DOUBLE_EQ(save_item, 1500);
    // Straight from the slot into the trash: nothing is left on the books.
    I(last_item("item1_min"))->destroy();
    run(1);
    EXPECT_DOUBLE_EQ(slot("item1_min")->num, 1);
    buy(1, 900, 250);
    EXPECT_EQ(count("M_1"), 3);
}

TEST_F(CatalogueTest, ThePriceTestsAgainstTheCoinsLeft) {
    struct Case {
        const char* slot;
        net::CatalogueTab tab;
        double coins, reserved;
        bool usable;
    };
    const Case cases[] = {
        {"item1_min", net::CatalogueTab::main_items, 500, 0, true},   // exactly the coins left
        {"item1_min", net::CatalogueTab::main_items, 499, 0, false},  // one coin short
        {"item1_min", net::CatalogueTab::main_items, 1000, 501, false},
        {"item2_def", net::CatalogueTab::defence, 2000, 1500, false},  // balance less reserved
        {"item4_def", net::CatalogueTab::defence, 2000, 1500, true},   // balance alone
        {"item1_min", net::CatalogueTab::symbols, 5000, 0, false},     // another tab
    };
    for (const Case& c : cases) {
        select_tab(c.tab);
        coin1 = c.coins;
        save_item = c.reserved;
        EXPECT_EQ(slot(c.slot)->usable(), c.usable) << c.slot << " " << c.coins << " " << c.reserved;
    }
}

TEST_F(CatalogueTest, OneSymbolABase) {
    select_tab(net::CatalogueTab::symbols);
    buy(3);
    ASSERT_EQ(count("N_1"), 1);
    const auto symbol = last_item("item3_moj");
    EXPECT_DOUBLE_EQ(nmad_ok, 1);
    EXPECT_DOUBLE_EQ(levelup, 5);
    EXPECT_DOUBLE_EQ(save_item, 1000);
    // A symbol dragged straight out of its slot faces left.
    EXPECT_DOUBLE_EQ(I(symbol)->image_xscale, -1);
    buy(5);
    EXPECT_EQ(count("N_1"), 1);
    EXPECT_EQ(g().dialogs().showing(), true);
    EXPECT_EQ(slot("item5_moj")->select, 0);
    RawInput ok;
    ok.type = RawInput::Type::KeyDown;
    ok.key = Key::Enter;
    g().inject(ok);  // the player closes the message
    run(1);
    EXPECT_FALSE(g().dialogs().showing());
    I(symbol)->destroy();
    run(1);
    EXPECT_DOUBLE_EQ(nmad_ok, 0);
    EXPECT_DOUBLE_EQ(save_item, 0);
    EXPECT_DOUBLE_EQ(no_anim, 0);  // never counted
    buy(5);
    EXPECT_EQ(count("N_1"), 1);
}

TEST_F(CatalogueTest, APressOnTheEmptyEleventhPlaceOfATenSlotTabCreatesNothing) {
    select_tab(net::CatalogueTab::symbols);
    const int before = g().instance_count();
    tap(slot_centre_x(11), kSlotY);
    EXPECT_EQ(g().instance_count(), before);
}

TEST_F(CatalogueTest, ARebuiltPieceStaysPutUntilTheFirstReleaseThenSettles) {
    const auto id = make("M_7", 1200, 200);
    P(id)->place = 0;
    run(20);
    EXPECT_DOUBLE_EQ(I(id)->y, 200);  // gravity 0 until a release
    EXPECT_DOUBLE_EQ(slot("item5_min")->num, 2);  // it took its count like a new one
    tap(100, 100);  // on empty sky: selects nothing, deletes nothing
    run(60);
    EXPECT_TRUE(alive(id));
    EXPECT_NEAR(I(id)->y, kGroundY, 6);
}

}  // namespace
}  // namespace sortie::test
