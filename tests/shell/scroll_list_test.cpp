// Kinetic scroll lists, with small test cards: the 10-pixel threshold, the
// drag flag that keeps a drag from counting as a tap, the bounds, the fling
// and its friction, and the rows of two lists.
#include "menu_fixture.hpp"

namespace sortie::test {
namespace {

// A card that counts the taps it takes, as the level cards do: none while
// a list is being dragged.
struct TestCard : Instance {
    int taps = 0;
    void on_gesture(const GestureEvent& e) override {
        if (e.type != GestureEvent::Type::Tap || tekan != 0) return;
        Box b = bbox();
        if (e.rx >= b.left && e.rx < b.right && e.ry >= b.top && e.ry < b.bottom) ++taps;
    }
};

class ScrollList : public MenuFixture {
protected:
    static constexpr int kCards = 10;
    static constexpr double kFirstX = 64, kStep = 128, kY = 200;

    void SetUp() override {
        MenuFixture::SetUp();
        g().types().add<TestCard>("test_card").sprite("spr_box32c");
        add_room("list_room");
        start("list_room");
    }

    // Ten cards 32 px wide from x 64, 128 apart: their row spans 48 .. 1232.
    std::vector<std::int64_t> make_cards(double y = kY, int n = kCards) {
        std::vector<std::int64_t> ids;
        for (int i = 0; i < n; ++i) ids.push_back(g().create(kFirstX + kStep * i, y, "test_card")->id());
        return ids;
    }
    void build(const std::vector<std::int64_t>& cards, double friction = 5, double w = 1300) {
        scroolable_horizontal_list_create(g(), cards, g().room_width() - w, w, friction, static_cast<int>(cards.size()));
    }
    KineticScroller& list(int n = 0) { return *static_cast<KineticScroller*>(g().nth("list_scrool_p", n)); }
    double card_x(std::int64_t id) { return g().find_id(id)->x; }
    int taps(std::int64_t id) { return static_cast<TestCard*>(g().find_id(id))->taps; }
};

TEST_F(ScrollList, TenPixelsAreATapAndMoveNothing) {
    auto cards = make_cards();
    build(cards);
    down(0, 64, kY);
    run(1);
    move(0, 74, kY);
    run(1);
    up(0, 74, kY);
    run(1);
    EXPECT_DOUBLE_EQ(card_x(cards[0]), 64);
    EXPECT_DOUBLE_EQ(tekan, 0);
    EXPECT_EQ(played("rail_sound"), 0);
    EXPECT_EQ(taps(cards[0]), 1);
}

TEST_F(ScrollList, ADragNeverCountsAsATap) {
    auto cards = make_cards();
    build(cards);
    down(0, 64, kY);
    run(1);
    move(0, 75, kY);  // 11 px: the list jumps the whole way at once
    run(1);
    EXPECT_DOUBLE_EQ(card_x(cards[0]), 75);
    EXPECT_DOUBLE_EQ(card_x(cards[9]), 64 + 9 * kStep + 11);
    EXPECT_DOUBLE_EQ(tekan, 1);
    EXPECT_EQ(played("rail_sound"), 1);
    // Lifted within the engine's tap time and short of its own drag
    // distance: the engine reports a tap, and the card refuses it.
    up(0, 75, kY);
    run(1);
    EXPECT_EQ(taps(cards[0]), 0);
    run(4);
    EXPECT_DOUBLE_EQ(tekan, 1);
    run(1);
    EXPECT_DOUBLE_EQ(tekan, 0) << "in the fifth frame after the release";
    EXPECT_FALSE(audio().is_sound_playing(g().sound_index("rail_sound")));
}

TEST_F(ScrollList, AFlingStopsAfterTheFramesItsFrictionGives) {
    auto cards = make_cards();
    build(cards);  // friction 5 at 30 frames a second
    down(0, 600, kY);
    run(1);
    move(0, 550, kY);
    run(1);
    move(0, 500, kY);
    run(1);
    EXPECT_DOUBLE_EQ(list().x, -100);
    up(0, 500, kY);
    // 50 px a frame less 5 each frame: 50 + 45 + ... + 5 over ten frames.
    std::vector<double> offsets;
    for (int f = 0; f < 12; ++f) {
        run(1);
        offsets.push_back(list().x);
    }
    EXPECT_DOUBLE_EQ(offsets[0], -150);
    EXPECT_DOUBLE_EQ(offsets[8], -100 - 270);
    EXPECT_DOUBLE_EQ(offsets[9], -100 - 275);
    EXPECT_DOUBLE_EQ(offsets[10], offsets[9]);
    EXPECT_DOUBLE_EQ(offsets[11], offsets[9]);
    // The cards follow a frame behind the offset.
    EXPECT_DOUBLE_EQ(card_x(cards[0]), 64 - 375);
}

TEST_F(ScrollList, APressStopsAFlingAndAStillFingerLeavesItAtRest) {
    auto cards = make_cards();
    build(cards);
    down(0, 600, kY);
    run(1);
    move(0, 540, kY);
    run(1);
    up(0, 540, kY);
    run(2);
    down(0, 300, kY);
    run(1);
    double at = list().x;
    run(2);
    up(0, 300, kY);
    run(5);
    EXPECT_DOUBLE_EQ(list().x, at);
}

TEST_F(ScrollList, TheBoundsHoldTheRow) {
    auto cards = make_cards();
    build(cards);  // offsets allowed: [-400 - 48, 1300 - 1232] = [-448, 68]
    down(0, 100, kY);
    run(1);
    for (double x = 200; x <= 400; x += 100) {
        move(0, x, kY);
        run(1);
    }
    EXPECT_DOUBLE_EQ(list().x, 68);
    run(1);
    EXPECT_DOUBLE_EQ(card_x(cards[9]) + 16, 1300) << "the last card's right edge at maximumX";
    // Back again: nothing moves until the finger is back where the bound was met.
    move(0, 150, kY);
    run(2);
    EXPECT_DOUBLE_EQ(list().x, 50);
    move(0, -2000, kY);
    run(2);
    EXPECT_DOUBLE_EQ(list().x, -448);
    EXPECT_DOUBLE_EQ(card_x(cards[0]) - 16, -400) << "the first card's left edge at minimumX";
}

TEST_F(ScrollList, FrictionIsHeldBetweenOneAndSeven) {
    const std::pair<double, double> cases[] = {{0, 1}, {1, 1}, {5, 5}, {7, 7}, {9, 7}};
    for (auto [given, kept] : cases) {
        build(make_cards(kY, 1), given);
        EXPECT_DOUBLE_EQ(list(g().count("list_scrool_p") - 1).listFriction, kept) << given;
    }
}

TEST_F(ScrollList, TwoListsTakeRowsOneAfterTheOther) {
    auto a = make_cards(100, 4);
    auto b = make_cards(300, 3);
    build(a);
    build(b);
    EXPECT_EQ(list(0).left, 0);
    EXPECT_EQ(list(0).right, 4);
    EXPECT_EQ(list(1).left, 4);
    EXPECT_EQ(list(1).right, 7);
    EXPECT_EQ(objs[5].card.id(), b[1]);
    // Presses count anywhere: both follow one drag.
    down(0, 500, 450);
    run(1);
    move(0, 480, 450);
    run(2);
    EXPECT_DOUBLE_EQ(card_x(a[0]), 44);
    EXPECT_DOUBLE_EQ(card_x(b[0]), 44);
}

TEST_F(ScrollList, ACardThatIsGoneIsSkipped) {
    auto cards = make_cards();
    build(cards);
    g().find_id(cards[3])->destroy();
    run(1);
    down(0, 500, kY);
    run(1);
    move(0, 470, kY);
    run(2);
    EXPECT_DOUBLE_EQ(card_x(cards[4]), 64 + 4 * kStep - 30);
}

}  // namespace
}  // namespace sortie::test
